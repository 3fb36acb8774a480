#pragma once
// The scene behind the shop and the secondary menu pages (options, about, character,
// achievements): one per launch, pushed over the running scene whenever one of its pages is
// wanted. Behind the page the hero, in his outfit, runs on a short piece of ground in front of the
// background of the world last played, and now and then stops to strike.
//
// Pages are registered by id (RegisterPage, from a static object of the page's own file or of the
// layer that knows the page) and built when the scene loads; ShowPage puts one on stage. The page's
// back handler leaves the shop through the leave callback.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Assets/FTCCharacter.h"
#include "Game/LevelFramework/ICameraContainer.h"
#include "Game/UI/BasicScene.h"
#include "Game/UI/ILoadable.h"

namespace game {

class BackgroundLayer;
class BaseMenuPage;
class Camera;
class IShopPreviewGround;
class MenuTouchController;

class ShopScene : public BasicScene, public ILoadable, public ICameraContainer {
public:
    static constexpr int kPageAbout = 0;
    static constexpr int kPageOptions = 1;
    static constexpr int kPageShop = 2;
    static constexpr int kPageCharacter = 3;
    static constexpr int kPageAchievements = 4;
    static constexpr int kPagePreRun = kPageShop;
    static constexpr int kPageZ = 10;
    static constexpr int kHeroZ = 10;

    // The modes a page is shown in (the first argument of its Show).
    static constexpr int kModeMainMenu = 1;
    static constexpr int kModeBeforeSurvival = 2;
    static constexpr int kModeBeforeAdventure = 3;
    static constexpr int kModeRunStart = 4;
    static constexpr int kModeFromLevelMenu = 5;

    // Builds a page; `levelIndex` is the scene's level index when it loads (-1: none).
    using PageCreator = BaseMenuPage* (*)(int levelIndex);
    // The creator of a page id; a later registration of the id replaces it. Returns true.
    static bool RegisterPage(int pageId, PageCreator creator);

    // Created on first use, kept until DestroyInstance (a language change, exit).
    static ShopScene* Instance();
    // The scene if one exists; never creates one.
    static ShopScene* Current();
    static void DestroyInstance();
    // Starts decoding the preview's sheet of the zone (a level type) on a worker, for a load that
    // will set that environment.
    static void PrefetchPreviewSheet(int levelType);

    ~ShopScene() override;

    // --- Loading (the menu scene runs it while it loads) ----------------------------------------
    int GetStepCount() override { return 1; }
    // Builds the hero preview, the camera, the touch controller and every registered page.
    void LoadStep(int step) override;
    void OnLoaded() override;
    void Retain() override { retain(); }
    void Release() override { release(); }
    bool IsLoaded() const { return m_loaded; }

    // The preview's world for a mode and a level type (5: the world last played); rebuilt only
    // when it changes, and built only once the scene has loaded. Callers pass levelIndex -1.
    void SetEnvironment(int mode, int levelType, int levelIndex);
    // Puts the page of that id on stage (shown in the scene's mode). Before the scene has loaded
    // there are no pages: the pre-run shop then lets the run begin at once.
    void ShowPage(int page);
    // Called once, the next time a page leaves the shop; null: none. Whoever pushes the shop sets
    // it before ShowPage. With none set, leaving pops the shop off the director's stack.
    void SetCloseCallback(std::function<void()> callback) { m_onClose = std::move(callback); }
    // Leaves the shop: the current page is hidden and the close callback runs.
    void Close();

    // The shop page's balance and character lines; nothing before the scene has loaded.
    void RefreshCharacterInfo();
    void RefreshCrystals();
    // Dresses the hero preview in the previewed piece, then in the equipped outfit.
    void UpdateHeroOutfit();
    // Every part of the preview shows its own frame again.
    void ResetHeroOutfit();
    void ReleaseBackground();

    // --- Scene ------------------------------------------------------------------------------------
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void OnPopupShown(PopupWindow* popup) override;
    void OnPopupClosed(int result) override;
    void OnBackKey() override;
    engine::CCNode* GetCamera() override;

    int GetMode() const { return m_mode; }
    int GetLevelType() const { return m_environment; }
    int GetBackgroundKind() const { return m_backgroundKind; }
    // The id of the page last asked for (-1: none).
    int GetPage() const { return m_page; }
    BaseMenuPage* GetCurrentPage() const { return m_currentPage; }
    // The page of that id, or null.
    BaseMenuPage* GetPageById(int pageId) const;
    MenuTouchController* GetTouchController() const { return m_touchController; }
    FTCCharacter* GetHeroPreview() const { return m_hero; }
    BackgroundLayer* GetBackground() const { return m_background; }
    engine::CCSprite* GetDecoration() const { return m_decoration; }
    // How many times the preview's background was built (the preview is rebuilt only on a change).
    int GetBackgroundBuilds() const { return m_backgroundBuilds; }

private:
    ShopScene();
    void BuildBackground();
    void BuildHeroPreview();
    void UpdatePreview(float dt);
    void OnPreviewAttackEnd(void* sender, FTCAnimationEventArgs& args);
    static void OnPageLeave(void* target, void* sender, void* args);

    Camera* m_camera = nullptr;  // a child
    int m_environment = 5;
    int m_backgroundKind = 1;
    int m_levelIndex = -1;
    MenuTouchController* m_touchController = nullptr;  // a child
    std::map<int, BaseMenuPage*> m_pages;              // retained
    BaseMenuPage* m_currentPage = nullptr;
    int m_mode = kModeMainMenu;
    std::unique_ptr<IShopPreviewGround> m_ground;
    engine::CCSprite* m_decoration = nullptr;  // a child
    BackgroundLayer* m_background = nullptr;   // a child
    float m_previewTimer = 0.f;
    int m_attacksLeft = 0;
    std::vector<std::string> m_attackNames;
    FTCCharacter* m_hero = nullptr;  // a child
    std::function<void()> m_onClose;

    bool m_loaded = false;
    int m_page = -1;
    bool m_closePending = false;
    bool m_onStage = false;  // entered, its fade-in done
    int m_backgroundBuilds = 0;
};

}  // namespace game
