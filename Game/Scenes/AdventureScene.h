#pragma once
// The adventure mode's world map as a scene: one page, the map, from which the player picks a
// level. Opened from the main menu, after the closing story and from an adventure level's quit,
// always through the loader; it leaves to the main menu.
#include "Game/UI/BasicScene.h"
#include "Game/UI/ILoadable.h"

namespace game {

class MapLayer;

class AdventureScene : public BasicScene, public ILoadable {
public:
    static constexpr int kTextureGroup = 8;  // the "adventure" sheet
    static constexpr float kFadeSeconds = 0.3f;

    // Lets go of the last zone's sheets and the cached segments, then opens the map under the
    // splash.
    static void Show();
    // Back to the main menu.
    static void Leave();
    static AdventureScene* create();

    int GetStepCount() override { return 1; }
    void LoadStep(int step) override;
    void OnLoaded() override;
    void Retain() override { retain(); }
    void Release() override { release(); }

    void OnPopupShown(PopupWindow* popup) override;
    void OnPopupClosed(int result) override;
    void OnBackKey() override;

    MapLayer* GetMap() const { return m_map; }

private:
    AdventureScene() = default;
    MapLayer* m_map = nullptr;  // a child of the scene
};

}  // namespace game
