// What one test leaves in the program's long-lived state no longer reaches the next: the world
// reset between tests gives every piece back as a new process has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "App/DesktopServiceClients.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCLoader.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Services/VideoRecorder.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Settings/Persister.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Texts/TextLanguages.h"
#include "Game/Texts/TextManager.h"
#include "Game/Traps/RotatingTrap.h"
#include "Platform/MainThreadDispatcher.h"
#include "Support/GameWorld.h"

namespace {

namespace fs = std::filesystem;

using ProgramStateReset = testsupport::GameWorldTest;

// Each case goes through the same cycle: leave something behind, make sure it can be seen, reset,
// look again, and start a world for the next case. All cases share one data folder, so only the
// state in memory is renewed between them.
TEST_F(ProgramStateReset, NothingOneTestLeavesReachesTheNext) {
    const std::string notAFile = m_data.str() + "told.dat";
    fs::create_directories(notAFile);
    // Returns how many reports a single load adds, as a difference, because the platform's list
    // keeps growing. The first load of the folder's path adds 1 and a second adds 0, as the path
    // was already told about; after a reset the answer must be 1 again.
    auto loadNotAFile = [&] {
        const size_t before = m_platform->reports.size();
        game::Persister("told.dat").Load();
        return m_platform->reports.size() - before;
    };

    struct Case {
        const char* what;
        std::function<void()> leave;  // what a test leaves behind
        std::function<bool()> asNew;  // what a new process finds
        bool inNextWorld = false;     // looked at once the next test's world started, else right after the reset
    };
    const Case cases[] = {
        {"the language", [] { game::TextManager::Instance().SetLanguage(game::lang::German); },
         [] { return game::TextManager::Instance().Language() == 0; }},
        {"the player's profile and friends",
         [] {
             game::FacebookUser::Set("1001", "ann");
             game::FacebookFriends::Map()["2002"] = "bob";
             game::FacebookLoginPending() = true;
         },
         [] {
             // One leftover of the three is enough to fail the check after the reset.
             return game::FacebookUser::Id().empty() && game::FacebookFriends::Map().empty() &&
                    !game::FacebookLoginPending();
         }},
        {"a save path told about once (a folder where the file goes)", [&] { loadNotAFile(); },
         [&] { return loadNotAFile() == 1; }, true},
        {"a figure's load errors", [] { game::FTCLoader::LoadAnimationsXml("no/such/figure", nullptr, nullptr); },
         [] { return game::FTCLoader::GetErrors().empty(); }},
        {"the animation numbers", [] { game::FTCSprite::AnimationKey("left by a test"); },
         [] { return game::FTCSprite::AnimationKey("the first name of a process") == 0; }},
        {"the pooled arms of the rotating traps", [] { game::RotatingTrap::ReturnArm(7, std::make_unique<game::Chain>()); },
         [] { return game::RotatingTrap::GetPooledArmCount(7) == 0; }},
        {"the video recorder's delegate", [] { game::VideoRecorder::Init(); },
         [] { return game::VideoRecorder::Instance().Delegate() == nullptr; }},
        {"a reply still waiting", [] { platform::PostToMainThread([] {}); },
         [] { return platform::MainThreadDispatcher::Instance().Pending() == 0; }},
        {"a setting of the launch", [] { game::GameSettings::Instance().SetSoundEnabled(false); },
         [] { return game::GameSettings::Instance().GetSoundEnabled(); }},
    };
    for (const Case& c : cases) {
        c.leave();
        // Proves that the case can fail at all. The check may itself change state: asking for an
        // animation key gives the name a number, which is above 0 here because another name was
        // numbered earlier, and 0 once the reset has emptied the table.
        ASSERT_FALSE(c.asNew()) << c.what << ": the case leaves nothing to reset";
        testsupport::ResetGameWorld();
        // The save path case has to wait: the reset leaves the writable folder empty, so its file
        // name leads to the blocked path only after the next world has set the folder.
        if (!c.inNextWorld) {
            EXPECT_TRUE(c.asNew()) << c.what;
        }
        EXPECT_TRUE(game::GetWritableFolder().empty()) << c.what;
        // Also gives the next case a running world to leave its state in.
        testsupport::StartGameWorld(m_data.str(), 1);
        if (c.inNextWorld) {
            EXPECT_TRUE(c.asNew()) << c.what;
        }
    }
}

// The director's reset unschedules everything, the reply pump too: the next launch starts it
// again, and the replies of its clients reach the game.
TEST_F(ProgramStateReset, RepliesReachTheGameInTheLaunchAfterAReset) {
    // Stands for the earlier launch. The second Start below must schedule the pump anew, even
    // though it was already started once in this process.
    app::MainThreadPump::Start();
    testsupport::ResetGameWorld();
    testsupport::StartGameWorld(m_data.str(), 1);
    app::MainThreadPump::Start();
    bool replied = false;
    platform::PostToMainThread([&] { replied = true; });
    // Posting only queues the reply; this one frame of the scheduler has to run the pump that
    // delivers it.
    engine::CCDirector::sharedDirector()->getScheduler()->update(1.f / 60);
    EXPECT_TRUE(replied);
    // The queued reply refers to a local variable, so it must not stay in the queue beyond this
    // test if the pump failed to run it.
    platform::MainThreadDispatcher::Instance().Clear();
}

}  // namespace
