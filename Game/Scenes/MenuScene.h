#pragma once
// The hub of the scene flow: opened at start-up through the loading screen (the maker's logo and
// the splash first) and after every return from play. It loads in ten steps; the first menu scene
// of a launch (and the first after a change of language) also loads what the whole game keeps:
// the shared sheets, the segments, the shop scene, the trap outlines, the sounds and the pools.
// Once it runs it shows the main menu, tells the ad scheduler, starts the game services on its
// first frame and turns the cloud synchronisation's state into popups.
#include <vector>

#include "Game/Foundation/GameEnums.h"
#include "Game/UI/BasicScene.h"
#include "Game/UI/ILoadable.h"

namespace game {

class BaseMenuPage;
class CloudController;
class MessageBox;
class PopupWindow;
struct PopupResult;

class MenuScene : public BasicScene, public ILoadable {
public:
    static constexpr int kStepCount = 10;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kMusicGroup = 1;
    // The first menu after start-up or a language change sends the launch event, the others the
    // main-menu event.
    static constexpr int kAdEventLaunch = 0;
    static constexpr int kAdEventMainMenu = 1;

    // A new scene, which becomes the one the synchronisation notices refer to; null when the
    // scene cannot be set up.
    static MenuScene* create();
    // Opens a new menu scene through the loader with the given loader flags.
    static void Show(int loaderFlags);
    // After a change of language: everything loads again in the new language (a new shop scene
    // with new pages), under the splash.
    static void Reload();
    // The menu scene created last, or null.
    static MenuScene* Current();
    // True until the first menu scene of the launch (or after Reload) has run its first frame:
    // the long-lived loading steps run only while it is set.
    static bool IsFirstShow();
    // A new launch: the first show and the connection notice are due again.
    static void ResetForLaunch();

    ~MenuScene() override;

    // ILoadable
    int GetStepCount() override;
    void LoadStep(int step) override;
    void OnLoaded() override;
    void Retain() override { retain(); }
    void Release() override { release(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void OnPopupShown(PopupWindow* popup) override;
    void OnPopupClosed(int result) override;
    void OnBackKey() override;

    // The cloud controller's reports while this scene is on stage.
    void OnSyncConflict(const std::vector<SyncCollectionId>& keys);
    void OnSyncCompleted();

    BaseMenuPage* GetCurrentPage() const { return m_page; }
    int GetStepsDone() const { return m_stepsDone; }
    PopupWindow* GetSyncWaitingPopup() const { return m_syncWaiting; }
    PopupWindow* GetSyncDialog() const { return m_syncDialog; }
    const std::vector<SyncCollectionId>& GetConflictKeys() const { return m_conflictKeys; }

private:
    MenuScene() = default;
    void InstallCloudHandlers();
    void UpdateSyncPopups();
    void ResolveConflicts();
    void OpenCloudChoice();
    void OnNewerVersionNoticeClosed(PopupResult* result);
    void OnCloudChoice(PopupResult* result);

    BaseMenuPage* m_page = nullptr;           // a child of the scene, from the last step
    PopupWindow* m_syncWaiting = nullptr;     // "Synchronizing..." while open (retained)
    PopupWindow* m_syncDialog = nullptr;      // the newer-version notice or the choice (retained)
    bool m_adEventSent = false;
    std::vector<SyncCollectionId> m_conflictKeys;
    int m_stepsDone = 0;
};

}  // namespace game
