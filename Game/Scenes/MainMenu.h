#pragma once
// The page of the menu scene: two large animated cards (survival starts an endless run, adventure
// opens the world map), a row of small buttons at the bottom right that push the shop scene with
// one of its pages (options, shop, character and statistics, achievements) and ask for more
// games, and the social-network login at the bottom left. The back key asks whether to quit.
#include "Game/UI/BaseMenuPage.h"

namespace game {

class CCMenuItemSpriteLabel;
class CCMenuItemSpriteSheet;
class MessageBox;
struct PopupResult;

class MainMenu : public BaseMenuPage {
public:
    // Shop-scene pages the small buttons open.
    static constexpr int kPageOptions = 1;
    static constexpr int kPageShop = 2;
    static constexpr int kPageCharacter = 3;
    static constexpr int kPageAchievements = 4;
    static constexpr int kTextureGroup = 1;   // the "mainmenu" sheet
    static constexpr float kShopFadeSeconds = 0.4f;
    static constexpr float kFacebookCaptionWidth = 65.f;  // design points

    static MainMenu* create();
    bool init() override;
    void onEnter() override;
    // The menu takes touches from here on (after the scene's transition): a moment of the stats.
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Keeps the login caption in step with the social-network session.
    void update(float dt) override;
    // Asks whether to quit.
    void OnBack() override;

    // (Re)builds the card layer under the buttons.
    void BuildCards();
    // Every button's selector.
    void OnButton(engine::CCObject* sender);
    // Pushes the shop scene over the menu scene and shows its page.
    void OpenShopPage(int pageId);
    // The shop page's back: pops the shop scene.
    void ReturnFromShop();
    // The "internet connection is required" notice when there is no network; null when there is.
    MessageBox* CheckNetwork();

    CCMenuItemSpriteSheet* GetSurvivalCard() const { return m_survival; }
    CCMenuItemSpriteSheet* GetAdventureCard() const { return m_adventure; }
    CCMenuItemSpriteSheet* GetOptionsButton() const { return m_options; }
    CCMenuItemSpriteSheet* GetShopButton() const { return m_shop; }
    CCMenuItemSpriteSheet* GetAchievementsButton() const { return m_achievements; }
    CCMenuItemSpriteSheet* GetStatisticsButton() const { return m_statistics; }
    CCMenuItemSpriteLabel* GetFacebookButton() const { return m_facebook; }
    CCMenuItemSpriteSheet* GetMoreGamesButton() const { return m_moreGames; }
    engine::CCNode* GetSaleBadge() const { return m_saleBadge; }
    bool IsSwitching() const { return m_switching; }

private:
    void BuildCard(engine::CCNode* button, bool survival);
    void OnQuitResult(PopupResult* result);

    CCMenuItemSpriteSheet* m_survival = nullptr;
    CCMenuItemSpriteSheet* m_adventure = nullptr;
    CCMenuItemSpriteSheet* m_options = nullptr;
    CCMenuItemSpriteSheet* m_shop = nullptr;
    CCMenuItemSpriteSheet* m_achievements = nullptr;
    CCMenuItemSpriteSheet* m_statistics = nullptr;
    CCMenuItemSpriteLabel* m_facebook = nullptr;
    CCMenuItemSpriteSheet* m_moreGames = nullptr;
    engine::CCNodeRGBA* m_cards = nullptr;  // child of the page at z 5
    engine::CCNode* m_saleBadge = nullptr;  // child of the shop button
    bool m_switching = false;
};

}  // namespace game
