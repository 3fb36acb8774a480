/*
 * Checks that VideoRecorder configures the video client, routes delegate slots to registered
 * callbacks, fills in the share view and passes recording calls on. The fake client keeps a list
 * of calls and the last texts, level and score it was given, and the tests compare these. Expected
 * titles and bodies are built from the same TextManager entries, so the tests depend on the chosen
 * language but not on the wording. Text manager, game mode and level index are singletons shared
 * between tests.
 */
#include <gtest/gtest.h>

#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Services/VideoRecorder.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Texts/TextManager.h"
#include "Platform/ServiceSettings.h"
#include "Support/FakeServiceClients.h"

using game::VideoRecorder;
using game::VideoRecorderDelegate;

namespace {

// Expects userData to point to an int counter; out may be null. The 42 tells a call that arrived
// from the 0 of a slot with nothing to call, and the 7 shows that out was passed through.
int CountCalls(void* userData, VideoRecorderDelegate*, void* out) {
    ++*static_cast<int*>(userData);
    if (out) *static_cast<int*>(out) = 7;
    return 42;
}

}  // namespace

TEST(VideoRecorder, InitConfiguresTheClientInOrderAndInstallsADelegate) {
    testsupport::ScopedFakeClients clients;
    VideoRecorder::Init();
    const std::vector<std::string> expected = {
        "notifications:on", "facebook_app:" + platform::Settings().videoFacebookAppId, "exclusions", "fps:30",
        "max_length:300",   "quality:0",                                            "delegate"};
    EXPECT_EQ(clients.video.calls, expected);
    // Compared position by position: 0 to 3, 7 and 10 are true, the other seven false. A flag that
    // moves by one place fails the test.
    EXPECT_EQ(clients.video.exclusions, (std::vector<bool>{true, true, true, true, false, false, false, true, false,
                                                           false, true, false, false}));
    ASSERT_NE(VideoRecorder::Instance().Delegate(), nullptr);
    // The client must hold the same object that Instance() returns, because pairs set on it later
    // have to be seen by the client's slots.
    EXPECT_EQ(clients.video.delegate, VideoRecorder::Instance().Delegate());
    EXPECT_FALSE(VideoRecorder::IsEnabled());  // the desktop has no recorder
    // IsEnabled asks the client at the time of the call, so the change shows without a new Init.
    clients.video.enabled = true;
    EXPECT_TRUE(VideoRecorder::IsEnabled());
}

TEST(VideoRecorder, DelegateSlotsReachTheirPairsOnlyWithUserData) {
    testsupport::ScopedFakeClients clients;
    VideoRecorder::Init();
    VideoRecorderDelegate* delegate = VideoRecorder::Instance().Delegate();
    int first = 0, second = 0, out = 0;
    EXPECT_EQ(clients.video.FireSlot(5), 0);  // nothing registered
    // Slot numbers are not pair numbers: pair 2 answers to slot 5, while slot 2 still returns 0
    // below.
    delegate->SetPair(2, &second, CountCalls);
    EXPECT_EQ(clients.video.FireSlot(5, &out), 42);
    EXPECT_EQ(out, 7);
    EXPECT_EQ(clients.video.FireSlot(2), 0);
    delegate->SetPair(1, &first, CountCalls);
    // Slots 0 to 15 are fired once each. The second counter goes from 1 to 2 and the first from 0
    // to 1, so exactly one slot reaches each pair.
    for (int slot = 0; slot < 16; ++slot) clients.video.FireSlot(slot);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // The function stays set, but a null userData alone stops the call; CountCalls would otherwise
    // write through the null pointer.
    delegate->SetPair(2, nullptr, CountCalls);  // cleared user data: skipped
    EXPECT_EQ(clients.video.FireSlot(5), 0);
}

TEST(VideoRecorder, ShareViewTitlesAndTexts) {
    testsupport::ScopedFakeClients clients;
    game::TextManager::Instance().SetLanguage(game::LanguageEnglish);
    auto& texts = game::TextManager::Instance();
    const std::string link = platform::Settings().storeLink;

    // The level index counts from zero, so 11 appears as "12" in both the title and the level.
    VideoRecorder::ShowShareView(VideoRecorder::ModeAdventure, 11, 0, 1234);
    std::string title = texts.Text(26, 1);
    // ReplaceAll changes its first argument in place and also returns it; this call uses the
    // former, the email check below the latter.
    game::StringUtils::ReplaceAll(title, "{value}", "12");
    EXPECT_EQ(clients.video.texts.title, title);
    EXPECT_EQ(clients.video.level, "12");
    EXPECT_DOUBLE_EQ(clients.video.score, 1234);
    std::string body = texts.Text(26, 8);
    EXPECT_EQ(clients.video.texts.emailBody, game::StringUtils::ReplaceAll(body, "{store_link}", link));
    // If ReplaceAll did nothing, both sides of the check above would keep the placeholder and
    // still match. This line catches that.
    EXPECT_EQ(clients.video.texts.emailBody.find("{store_link}"), std::string::npos);
    EXPECT_EQ(clients.video.texts.videoSiteTags, texts.Text(26, 3));
    EXPECT_EQ(clients.video.calls.back(), "show");

    // Survival puts the distance in the title, cut to whole metres and not rounded: 845.9 becomes
    // "845 m". The level is a fixed text here.
    VideoRecorder::ShowShareView(VideoRecorder::ModeSurvival, 0, 845.9f, 77);
    title = texts.Text(26, 0);
    game::StringUtils::ReplaceAll(title, "{value}", "845 m");
    EXPECT_EQ(clients.video.texts.title, title);
    EXPECT_EQ(clients.video.level, "survival level");
}

TEST(VideoRecorder, ShareViewScoreIsTheWholeRunScore) {
    // A run's score is unsigned; one past the int range reaches the client unchanged.
    testsupport::ScopedFakeClients clients;
    game::TextManager::Instance().SetLanguage(game::LanguageEnglish);
    // Above the largest 32-bit int, 2,147,483,647, so a pass through int would come out negative.
    // A double holds all 32-bit whole numbers exactly.
    const uint32_t score = 3000000000u;
    VideoRecorder::ShowShareView(VideoRecorder::ModeSurvival, 0, 10.f, score);
    EXPECT_DOUBLE_EQ(clients.video.score, 3000000000.0);
}

TEST(VideoRecorder, ShareViewOfTheRunThatEnded) {
    testsupport::ScopedFakeClients clients;
    game::TextManager::Instance().SetLanguage(game::LanguageEnglish);
    game::GameController::Instance().SetMode(game::GameController::kModeAdventure);
    game::LevelSession::Instance().SetAdventureLevelIndex(4);
    // Takes no arguments: mode, level index and score come from the singletons, so the mode and
    // index have to be set first. Index 4 is shown as "5".
    game::LevelSession::Instance().ShowShareViewOfTheRun();
    EXPECT_EQ(clients.video.level, "5");
    EXPECT_DOUBLE_EQ(clients.video.score, game::RunStatistics::Instance().GetScore());

    game::GameController::Instance().SetMode(game::GameController::kModeSurvival);
    game::LevelSession::Instance().ShowShareViewOfTheRun();
    EXPECT_EQ(clients.video.level, "survival level");
    // The index lives in a singleton that outlasts this test, so it is set back to 0.
    game::LevelSession::Instance().SetAdventureLevelIndex(0);
}

TEST(VideoRecorder, RecordingCallsPassThrough) {
    testsupport::ScopedFakeClients clients;
    // Init is not called first, so the recording calls must work without it and add no other calls
    // to the list.
    VideoRecorder::StartRecording();
    VideoRecorder::PauseRecording();
    VideoRecorder::ResumeRecording();
    VideoRecorder::StopRecording();
    EXPECT_EQ(clients.video.calls, (std::vector<std::string>{"start", "pause", "resume", "stop"}));
}
