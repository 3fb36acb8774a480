// The options page played from a first launch: the music switched off there (it stops at once and
// stays off at the next launch), and a launch on a device that prefers another language shows the
// menus in it. The game takes its language from the device at every launch; there is no choice of
// language inside the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Audio/SimpleAudioEngine.h"
#include "Game/Menus/OptionsMenu.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/WholeGame/PlayThrough.h"

namespace {

using namespace playthrough;

game::OptionsMenu* OptionsPage() {
    auto* shop = RunningAs<game::ShopScene>();
    return shop != nullptr ? dynamic_cast<game::OptionsMenu*>(shop->GetCurrentPage()) : nullptr;
}

bool MusicPlaying() { return engine::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying(); }

// The main menu's login caption.
std::string LoginCaption() {
    game::MainMenu* page = MainPage();
    if (page == nullptr || page->GetFacebookButton() == nullptr) return {};
    auto* label = dynamic_cast<engine::CCLabelBMFont*>(page->GetFacebookButton()->GetLabel()->getLabel());
    return label != nullptr ? label->getString() : std::string();
}

TEST_F(PlayThrough, MusicSwitchedOffInTheOptionsStaysOffAndAnotherDeviceLanguageShowsInTheMenus) {
    auto* player = new Player(m_pictures);
    bool musicAtMenu = false;
    std::string englishCaption;
    player->Add({"menu after the logo and splash", [] { return MainPage() != nullptr; },
                 [&] {
                     musicAtMenu = MusicPlaying();
                     englishCaption = LoginCaption();
                 },
                 [] { return true; }});
    player->Add({"the options button", [] { return MainPage() != nullptr; },
                 [=] { player->Tap(MainPage()->GetOptionsButton()); }, [] { return OptionsPage() != nullptr; }});
    player->Add({"music off", [] { return OptionsPage() != nullptr; },
                 [=] { player->Tap(OptionsPage()->GetMusicToggle()); },
                 [] { return !game::GameSettings::Instance().GetMusicEnabled(); }});
    bool musicAfterToggle = true;
    player->Add({"back to the menu", [] { return OptionsPage() != nullptr; },
                 [&, player] {
                     musicAfterToggle = MusicPlaying();
                     player->Tap(OptionsPage()->GetBackButton());
                 },
                 [] { return MainPage() != nullptr; }});
    Run(player, 60 * 60);
    const std::vector<std::string> expected = {"menu after the logo and splash", "the options button", "music off",
                                               "back to the menu"};
    EXPECT_TRUE(player->failure.empty()) << player->failure;
    EXPECT_EQ(player->reached, expected);
    player->release();
    EXPECT_TRUE(musicAtMenu) << "the menu plays its music";
    EXPECT_FALSE(musicAfterToggle) << "switched off, the music stops at once";
    EXPECT_EQ(englishCaption, "Login");

    // The next launch, on a device that prefers German: the music stays off, the menus speak German
    // (the options page's own captions too).
    auto german = std::make_unique<testsupport::FakePlatformService>();
    german->language = game::LanguageGerman;
    game::IPlatformService::SetInstance(std::move(german));
    auto* again = new Player(Relaunch("second-launch"));
    bool musicAtSecondMenu = true;
    std::string germanCaption;
    again->Add({"menu after the logo and splash", [] { return MainPage() != nullptr; },
                [&] {
                    musicAtSecondMenu = MusicPlaying();
                    germanCaption = LoginCaption();
                },
                [] { return true; }});
    bool toggleShowsOff = false;
    again->Add({"the options button", [] { return MainPage() != nullptr; },
                [=] { again->Tap(MainPage()->GetOptionsButton()); },
                [&] {
                    if (OptionsPage() == nullptr) return false;
                    toggleShowsOff = OptionsPage()->GetMusicToggle()->getSelectedIndex() != 0;
                    return true;
                }});
    Run(again, 60 * 40);
    EXPECT_TRUE(again->failure.empty()) << again->failure;
    again->release();
    EXPECT_FALSE(game::GameSettings::Instance().GetMusicEnabled());
    EXPECT_FALSE(musicAtSecondMenu) << "no menu music at the next launch";
    EXPECT_TRUE(toggleShowsOff) << "the options page shows the music off";
    EXPECT_EQ(germanCaption, game::TextManager::Instance().Text(1, 7));
    EXPECT_EQ(germanCaption, "Anmelden");
}

}  // namespace
