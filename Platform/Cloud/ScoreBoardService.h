#pragma once
// The cloud scoreboard as the leaderboard uses it. Every call returns at once; its reply reaches the
// callback later, on the main thread.
#include <string>

#include "Platform/Cloud/CloudReplies.h"

namespace platform {

class ScoreBoardService {
public:
    virtual ~ScoreBoardService() = default;

    virtual void Initialize(const std::string& apiKey, const std::string& secretKey) = 0;

    // Stores a new score (every save is kept); the reply holds that score.
    virtual void SaveUserScore(const std::string& game, const std::string& userName, double value,
                               ScoreBoardCallback callback) = 0;
    // Sets the value of an existing score; unknown id -> kScoreIdUnknown.
    virtual void EditScoreValueById(const std::string& scoreId, double value,
                                    ScoreBoardCallback callback) = 0;
    // The user's scores, best first; none -> kNoScores.
    virtual void GetScoresByUser(const std::string& game, const std::string& userName,
                                 ScoreBoardCallback callback) = 0;
    // Asks that the top-rankers replies carry, for each score, the documents of `collection` in
    // `db` whose "facebookId" is the score's user. Stays in force until changed.
    virtual void AttachDocuments(const std::string& db, const std::string& collection) = 0;
    // Each user's best score, best first, at most `count`; ranks from 1. No scores -> success with
    // an empty list.
    virtual void GetTopNRankers(const std::string& game, int count, ScoreBoardCallback callback) = 0;
    // The user's best score with its rank among all users' bests; none -> kNoScores.
    virtual void GetUserRanking(const std::string& game, const std::string& userName,
                                ScoreBoardCallback callback) = 0;
};

}  // namespace platform
