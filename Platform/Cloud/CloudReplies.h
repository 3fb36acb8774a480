#pragma once
// What the cloud document store and the cloud scoreboard answer. The shapes follow what the game's
// handlers read: an HTTP status (-1 when no HTTP answer arrived), the service's own error code
// (0 on success), and the documents or scores of a successful answer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Error codes of the cloud kit that the game tells apart.
namespace cloud_error {
inline constexpr int kNone = 0;
inline constexpr int kNoDocument = 2601;       // storage: nothing stored under the id / key / query
inline constexpr int kNoScores = 3010;         // scoreboard: the user has no score in the game
inline constexpr int kScoreIdUnknown = 3020;   // scoreboard: edit of a score id that does not exist
inline constexpr int kScoreEditRefused = 1600; // scoreboard: edit refused (injected in tests)
inline constexpr int kServerError = 1500;      // a server fault (status 500)
inline constexpr int kBadRequest = 1400;       // a request the store cannot serve (status 400)
}  // namespace cloud_error

// HTTP statuses of the stand-in.
namespace cloud_status {
inline constexpr int kNoAnswer = -1;
inline constexpr int kOk = 200;
inline constexpr int kBadRequest = 400;
inline constexpr int kNotFound = 404;
inline constexpr int kServerError = 500;
}  // namespace cloud_status

// One stored JSON document: its text exactly as it was stored, and the store's id for it.
struct CloudDocument {
    std::string json;
    std::string docId;
};

struct StorageReply {
    int httpStatus = cloud_status::kNoAnswer;
    int appErrorCode = cloud_error::kNone;
    std::string dbName;
    std::string collectionName;  // the collection the request named
    int requestNumber = -1;      // echoed for queries, -1 otherwise
    std::vector<CloudDocument> documents;

    bool Succeeded() const { return httpStatus == cloud_status::kOk && appErrorCode == cloud_error::kNone; }
};

// One scoreboard row.
struct ScoreRecord {
    std::string userName;
    int rank = 0;  // 1-based where the request ranks, 0 otherwise
    std::string scoreId;
    double value = 0.0;
    std::int64_t createdOn = 0;  // seconds since 1970 UTC
    std::vector<std::string> attachedDocuments;  // JSON texts of the attached documents
};

struct ScoreBoardReply {
    int httpStatus = cloud_status::kNoAnswer;
    int appErrorCode = cloud_error::kNone;
    std::vector<ScoreRecord> scores;

    bool Succeeded() const { return httpStatus == cloud_status::kOk && appErrorCode == cloud_error::kNone; }
};

using StorageCallback = std::function<void(const StorageReply&)>;
using ScoreBoardCallback = std::function<void(const ScoreBoardReply&)>;

}  // namespace platform
