#pragma once
// The survival leaderboard: submits the player's best survival score to the cloud scoreboard
// and to the game-centre leaderboard, remembers a submission not yet confirmed (retried at
// the next Facebook id or game-centre achievements load), and loads the cloud scoreboard's
// top rows for the leaderboard page. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "Game/Settings/CloudCollection.h"
#include "Game/Settings/CloudConvertors.h"
#include "Game/Progress/ISynchronizable.h"
#include "Game/Services/GameServices.h"
#include "Game/Progress/IFacebook.h"
#include "Platform/Cloud/CloudReplies.h"
#include "Platform/LifeToken.h"

namespace game {

class CloudStorage;

// Keys of the "leaderboard" collection.
enum LeaderboardItem : int32_t {
    LeaderboardBestScore = 0,  // best score the cloud scoreboard accepted, decimal text
    LeaderboardScoreId = 1,    // the scoreboard's id of the player's score; empty = none yet
    LeaderboardDisplayName = 2,
    LeaderboardUserId = 3,
};

class LeaderboardService final : public ISynchronizable, public IFacebookListener {
public:
    using Items = CloudCollection<LeaderboardItem, std::string, StringConvertor<LeaderboardItem, -1>>;
    static constexpr const char* kGameName = "Quillmoor_Survival";
    static constexpr const char* kGameCenterBoard = "com.tandrell.quillmoor.leaderboard.survival";
    static constexpr int kTopRankers = 20;

    static LeaderboardService& Instance();
    LeaderboardService();
    ~LeaderboardService() override;

    void Init();
    void SubmitScore(int score);
    void RequestScores(ScoresCallback result, ScoresErrorCallback error);
    void RetryGameCenterSubmit();
    void OnGameCenterScoreSubmitted();

    CloudStorage* GetStorage() override { return m_storage.get(); }
    void OnCloudData(const Json::Value& document) override;
    void OnSynchronized() override {}
    void OnUserInfo(const std::string& userId, const std::string& userName) override;

    int LastScore() const { return m_lastScore; }
    bool CloudPending() const { return m_cloudPending; }
    bool GameCenterPending() const { return m_gameCenterPending; }
    std::string Item(LeaderboardItem key) const;

private:
    void OnScoreSaved(const platform::ScoreBoardReply& reply);
    void OnUserScores(const platform::ScoreBoardReply& reply);
    void OnTopRankers(const platform::ScoreBoardReply& reply);
    void OnPlayerRank(const platform::ScoreBoardReply& reply);
    void SaveNewScore();
    void Deliver();
    template <class Handler>
    platform::ScoreBoardCallback Reply(Handler handler);

    std::unique_ptr<CloudStorage> m_storage;
    Items* m_items = nullptr;
    std::string m_userId;
    std::string m_userName;
    int m_lastScore = 0;
    bool m_cloudPending = false;
    bool m_gameCenterPending = false;
    int m_gameCenterScore = 0;  // the best score handed to game centre in this launch
    std::vector<Score> m_rows;
    ScoresCallback m_result;
    ScoresErrorCallback m_error;
    platform::LifeToken m_life;
};

}  // namespace game
