// Quitting from the main menu by the back key (Escape in the window), as a player does: the quit
// question, then its accept button, which ends the application's loop through the desktop's
// platform service; nothing else ends this run.
#include <gtest/gtest.h>

#include "App/OnlineLaunch.h"
#include "Game/WholeGame/PlayThrough.h"

namespace {

using namespace playthrough;

game::MessageBox* Question() { return dynamic_cast<game::MessageBox*>(Popup()); }

TEST_F(PlayThrough, TheBackKeyInTheMenuAsksWhetherToQuitAndYesEndsTheGame) {
    app::InstallPlatformService();  // its exit ends the main loop, as in the desktop game
    constexpr int kFrames = 60 * 60;
    auto* player = new Player(m_pictures);
    player->Add({"menu after the logo and splash", [] { return MainPage() != nullptr; }, [] {}, [] { return true; }});
    player->Add({"the back key", [] { return MainPage() != nullptr && Popup() == nullptr; }, [=] { player->Back(); },
                 [] { return Question() != nullptr; }});
    player->Add({"the back key again closes the question", [] { return Question() != nullptr; },
                 [=] { player->Back(); }, [] { return Popup() == nullptr && MainPage() != nullptr; }});
    player->Add({"the back key once more", [] { return MainPage() != nullptr && Popup() == nullptr; },
                 [=] { player->Back(); }, [] { return Question() != nullptr; }});
    // Only the game's own exit ends the run from here.
    player->Add({"yes, quit", [] { return Question() != nullptr; },
                 [=] { player->Tap(Question()->GetAcceptButton()); }, [] { return false; }, kFrames, false});
    Run(player, kFrames);
    const std::vector<std::string> expected = {"menu after the logo and splash", "the back key",
                                               "the back key again closes the question", "the back key once more"};
    EXPECT_TRUE(player->failure.empty()) << player->failure;
    EXPECT_EQ(player->reached, expected);
    EXPECT_LT(player->Frame(), kFrames - 60 * 10) << "the game did not end when the player said yes";
    player->release();
}

}  // namespace
