/*
 * Submits the player's score to the cloud scoreboard and to game centre, and builds the ranking
 * list for a page. SubmitScore edits the known score record, or looks the player's records up
 * first; OnUserScores and OnScoreSaved take the replies and store the record's id and value. The
 * pending flags are mirrored in the secure store, so an unconfirmed submission outlives the
 * process. RequestScores starts a separate chain: OnTopRankers, then OnPlayerRank when the player
 * is not among the top rows. Init has to run before any submission, because the reply handlers
 * write to the collection it creates.
 */
#include "Game/Progress/LeaderboardService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Foundation/StringUtils.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/CloudController.h"
#include "Game/Settings/CloudStorage.h"
#include "Game/Settings/SecureSettings.h"
#include "Game/Texts/TextManager.h"
#include "Game/Utils/JsonCompat.h"
#include "Platform/Cloud/CloudKit.h"
#include "Platform/MainThreadDispatcher.h"

namespace game {
namespace {

const char* const kLastKey = "leaderboard_last";
const char* const kSubmitKey = "leaderboard_submit";
const char* const kSubmitGameCenterKey = "leaderboard_submit_gc";
const char* const kCannotLoad = "Cannot load leaderboards.";

// A scoreboard value as the game's int (out-of-range values are held at the limits).
int ToInt(double value) {
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // Casting a double outside the int range is undefined as well, so the limits are applied
    // first: 3e9 becomes 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The display name another player stored in their "leaderboard" document, if any. Other
// players' documents are not trusted: anything unexpected keeps the id as the name.
bool NameFromDocument(const std::string& text, std::string& name) {
    try {
        Json::Value root;
        if (!json::Parse(text, root)) return false;
        const Json::Value& entries = json::Member(json::Member(root, "leaderboard"), "a");
        if (!entries.isObject() || !entries.isMember("2")) return false;
        // The name is assigned only once the text has been obtained, so an exception before that
        // leaves the caller's id in place.
        name = json::AsText(entries["2"]);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

platform::ScoreBoardService* Board() { return platform::CloudKit::ScoreBoard(); }

}  // namespace

LeaderboardService& LeaderboardService::Instance() {
    static LeaderboardService service;
    return service;
}

LeaderboardService::LeaderboardService() = default;

// The listener list does not own its entries and outlives this service, so the pointer has to be
// taken out here.
LeaderboardService::~LeaderboardService() { FacebookListeners::Remove(this); }

template <class Handler>
platform::ScoreBoardCallback LeaderboardService::Reply(Handler handler) {
    // Wraps a member handler as a scoreboard callback. The life token is checked before the
    // service is touched, so an answer that arrives after its destruction is dropped. As
    // unanswered requests never reach a handler, a pending flag stays set after one.
    return [this, alive = m_life.Watch(), handler](const platform::ScoreBoardReply& reply) {
        // No HTTP answer at all: every handler ignores it.
        if (alive.expired() || reply.httpStatus == platform::cloud_status::kNoAnswer) return;
        (this->*handler)(reply);
    };
}

// Gives an empty text before Init has created the collection, just as for an entry that is not
// set.
std::string LeaderboardService::Item(LeaderboardItem key) const { return m_items ? m_items->Get(key, "") : ""; }

void LeaderboardService::Init() {
    m_storage = std::make_unique<CloudStorage>("leadeboard.cloud");
    m_items = m_storage->Add(std::make_unique<Items>("leaderboard"));
    m_storage->LoadLocal();
    // OnUserInfo decides by the last score and the cloud flag, so they are restored before the
    // service starts listening below.
    m_cloudPending = SecureSettings::GetInt(kSubmitKey, 0) > 0;
    m_gameCenterPending = SecureSettings::GetInt(kSubmitGameCenterKey, 0) > 0;
    m_lastScore = SecureSettings::GetInt(kLastKey, 0);
    CloudController::Instance().AddSynchronizable(SyncLeaderboard, this, false);
    // The service outlives a launch: Init again in the process listens once, after the listeners
    // this launch made before it, as in a new process.
    FacebookListeners::Remove(this);
    FacebookListeners::Add(this);
    if (platform::ScoreBoardService* board = Board())
        board->Initialize(CloudController::ApiKey(), CloudController::SecretKey());
}

void LeaderboardService::OnCloudData(const Json::Value& document) {
    if (m_storage) m_storage->ReplaceFrom(document);
}

void LeaderboardService::OnUserInfo(const std::string& userId, const std::string& userName) {
    m_userId = userId;
    m_userName = userName;
    // Only an empty display name is filled in; one that came from the local file or the cloud is
    // kept.
    if (m_items && Item(LeaderboardDisplayName).empty()) {
        m_items->Set(LeaderboardDisplayName, userName, "");
        m_items->Set(LeaderboardUserId, userId, "");
        m_items->ResetNeedsSync();
    }
    // With no last score, the character's best is offered to the cloud. Otherwise only an
    // unconfirmed submission is repeated: a last score of 1200 is sent again while pending, and
    // left alone once confirmed.
    if (m_lastScore == 0) {
        m_lastScore = CharacterData::Instance().GetBestScore();
        m_cloudPending = true;
    } else if (!m_cloudPending) {
        return;
    }
    SubmitScore(m_lastScore);
}

void LeaderboardService::SubmitScore(int score) {
    int best = 0;
    StringUtils::FromString(best, m_items ? m_items->Get(LeaderboardBestScore, "0") : std::string("0"));
    // The cloud part needs a known user id and a score above the stored best: with 900 stored,
    // 1200 is sent, but 900 is not. The game centre part below runs in either case.
    if (best < score && !m_userId.empty()) {
        m_lastScore = score;
        m_cloudPending = true;
        // Score and flag are stored before the request goes out, so if the process ends before the
        // reply, the next Init finds the submission still pending.
        SecureSettings::SetInt(kLastKey, score);
        SecureSettings::SetInt(kSubmitKey, 1);
        if (platform::ScoreBoardService* board = Board()) {
            // With a known record id the value is edited in place. Without one, the player's
            // records are looked up first, so that an existing record is reused instead of a
            // second one being created.
            const std::string scoreId = Item(LeaderboardScoreId);
            if (!scoreId.empty())
                board->EditScoreValueById(scoreId, static_cast<double>(score), Reply(&LeaderboardService::OnScoreSaved));
            else
                board->GetScoresByUser(kGameName, m_userId, Reply(&LeaderboardService::OnUserScores));
        }
    }
    if (ILeaderboards* leaderboards = GameServices::Instance().Leaderboards()) {
        // Keeps the highest score handed over in this launch, for RetryGameCenterSubmit to draw
        // on.
        m_gameCenterScore = std::max(m_gameCenterScore, score);
        m_gameCenterPending = true;
        SecureSettings::SetInt(kSubmitGameCenterKey, 1);
        leaderboards->SubmitScore(kGameCenterBoard, score, true);
    }
}

// Sends the last score rather than a parameter, so SubmitScore has to set it before any request
// whose reply can lead here.
void LeaderboardService::SaveNewScore() {
    if (platform::ScoreBoardService* board = Board())
        board->SaveUserScore(kGameName, m_userId, static_cast<double>(m_lastScore),
                             Reply(&LeaderboardService::OnScoreSaved));
}

void LeaderboardService::OnScoreSaved(const platform::ScoreBoardReply& reply) {
    const int code = reply.appErrorCode;
    // The stored record id cannot be used for editing. It is dropped and the score is saved as a
    // new record, whose reply comes back to this method with the new id.
    if (code == platform::cloud_error::kScoreIdUnknown || code == platform::cloud_error::kScoreEditRefused) {
        m_items->Set(LeaderboardScoreId, "", "");
        SaveNewScore();
        return;
    }
    // Any other failure leaves the cloud flag set, so the next OnUserInfo submits the score again.
    if (!reply.Succeeded() || reply.scores.empty()) return;
    const platform::ScoreRecord& saved = reply.scores.front();
    m_items->Set(LeaderboardScoreId, saved.scoreId, "");
    // The best is taken from the record in the reply, not from the score that was sent;
    // SubmitScore compares later scores with it.
    m_items->Set(LeaderboardBestScore, StringUtils::IntToString(ToInt(saved.value)), "");
    m_cloudPending = false;
    SecureSettings::SetInt(kSubmitKey, 0);
    m_storage->SaveLocal(false);
    CloudController::Instance().Synchronize(SyncLeaderboard, false);
}

void LeaderboardService::OnUserScores(const platform::ScoreBoardReply& reply) {
    // The player has no record yet, so there is nothing to edit and one is created.
    if (reply.appErrorCode == platform::cloud_error::kNoScores) {
        SaveNewScore();
        return;
    }
    if (!reply.Succeeded() || reply.scores.empty()) return;
    const platform::ScoreRecord& first = reply.scores.front();
    m_items->Set(LeaderboardScoreId, first.scoreId, "");
    m_items->Set(LeaderboardBestScore, StringUtils::IntToString(ToInt(first.value)), "");
    // With the id and value now stored, this call takes the edit path instead of looking up again.
    // If the record holds 1000 and the last score is 1200, it is edited to 1200; if it holds 1500,
    // the cloud part is skipped.
    SubmitScore(m_lastScore);
    m_storage->SaveLocal(false);
}

void LeaderboardService::RetryGameCenterSubmit() {
    if (!m_gameCenterPending) return;
    // The last score only follows the cloud submissions (it stays 0 without a Facebook id), so
    // the retry sends the best of it, the scores handed to game centre in this launch and the
    // player's best, rather than an older or empty score that would be confirmed in its place.
    const int score = std::max({m_lastScore, m_gameCenterScore, CharacterData::Instance().GetBestScore()});
    if (ILeaderboards* leaderboards = GameServices::Instance().Leaderboards())
        leaderboards->SubmitScore(kGameCenterBoard, score, true);
}

// Clears the flag and its stored copy, so retries do nothing, in this launch or the next, until
// another score is submitted.
void LeaderboardService::OnGameCenterScoreSubmitted() {
    m_gameCenterPending = false;
    SecureSettings::SetInt(kSubmitGameCenterKey, 0);
}

void LeaderboardService::RequestScores(ScoresCallback result, ScoresErrorCallback error) {
    m_result = std::move(result);
    m_error = std::move(error);
    // OnTopRankers appends its rows, so those of an earlier request have to go first.
    m_rows.clear();
    platform::ScoreBoardService* board = Board();
    if (!board) {
        // No scoreboard to ask: the page hears so at the next frame, like any answer.
        platform::PostToMainThread([this, alive = m_life.Watch()] {
            if (!alive.expired() && m_error) m_error(TextManager::Instance().Text(1, 37));
        });
        return;
    }
    // Comes before the ranking query so that its records carry the players' documents, from which
    // OnTopRankers reads the display names.
    board->AttachDocuments(CloudController::Instance().GetDatabaseName(), "leaderboard");
    board->GetTopNRankers(kGameName, kTopRankers, Reply(&LeaderboardService::OnTopRankers));
}

void LeaderboardService::Deliver() {
    if (m_result) m_result(m_rows);
}

void LeaderboardService::OnTopRankers(const platform::ScoreBoardReply& reply) {
    if (!reply.Succeeded()) {
        if (m_error) m_error(TextManager::Instance().Text(1, 37));
        return;
    }
    bool ownRow = false;
    int position = 0;
    for (const platform::ScoreRecord& record : reply.scores) {
        Score row;
        // Ranks are counted from 1 in the order of the reply.
        row.rank = ++position;
        row.score = ToInt(record.value);
        // Scores are saved under the Facebook id, so the record's user name is compared with the
        // id, not with the display name. It also serves as the row's name until a document
        // supplies a better one.
        row.own = record.userName == m_userId;
        row.name = record.userName;
        if (!record.attachedDocuments.empty()) NameFromDocument(record.attachedDocuments.front(), row.name);
        ownRow = ownRow || row.own;
        m_rows.push_back(std::move(row));
    }
    if (ownRow) {
        Deliver();
        return;
    }
    // The player is not among the top rows. Delivery waits for this second answer, so the page
    // gets the complete list in one call.
    if (platform::ScoreBoardService* board = Board())
        board->GetUserRanking(kGameName, m_userId, Reply(&LeaderboardService::OnPlayerRank));
}

void LeaderboardService::OnPlayerRank(const platform::ScoreBoardReply& reply) {
    if (!reply.Succeeded()) {
        // Without the player's own rank the top rows are still worth showing; it is an error only
        // when there are none.
        if (m_rows.empty()) {
            if (m_error) m_error(kCannotLoad);
            return;
        }
        Deliver();
        return;
    }
    if (!reply.scores.empty()) {
        const platform::ScoreRecord& own = reply.scores.front();
        // The own row goes after the top rows with the rank from the reply, not its position: a
        // player ranked 812 stands right below the last top row, still marked 812.
        m_rows.push_back(Score{m_userName, own.rank, ToInt(own.value), true});
    }
    Deliver();
}

}  // namespace game
