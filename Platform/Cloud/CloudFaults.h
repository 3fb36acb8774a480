#pragma once
// Faults that tests inject into the cloud stand-ins: each names an operation and how its next
// reply goes wrong.
namespace platform {

enum class CloudOperation {
    Insert,
    UpdateById,
    FindById,
    FindByKeyValue,
    FindByQuery,
    SaveScore,
    EditScore,
    ScoresByUser,
    TopRankers,
    UserRanking,
    Count
};

struct CloudFault {
    enum class Kind {
        TimeOut,         // no HTTP answer: status -1
        ServerError,     // status 500, error code 1500
        AppError,        // status 404 with `appErrorCode`
        MalformedReply,  // success, but every returned document's text does not parse
        WrongTypes,      // success, but every member of every returned document has the wrong type
        NeverAnswer,     // no reply is ever delivered
    };
    Kind kind = Kind::TimeOut;
    int appErrorCode = 0;
    // For TimeOut, ServerError and NeverAnswer: whether the store still carried the request out
    // (a write committed whose answer was lost). The reply-shaping faults always carry it out.
    bool executed = false;
};

}  // namespace platform
