#pragma once
// The world map page of the adventure scene: a large painted map the player drags around, with a
// banner per adventure level, dotted paths between them, padlocks before the worlds that need
// more stars, the total stars, a back and a centre button. A tap on an open level opens its
// detail popup, whose play button starts the level (the story first for a world's first level);
// a tap on a locked one says why it is locked (the stars its world needs, or the level before it).
//
// Positions on the map come from three SVG drawings ("map_path.svg" for the dots,
// "map_banners.svg" for the banners, "map_locks.svg" for the padlocks and the end lock), 2770
// units high, scaled to the map image.
#include <map>
#include <vector>

#include "Game/UI/BaseMenuPage.h"

namespace game {

class BackButton;
class CCMenuItemSpriteSheet;
class FlagSprite;
class LevelDetailPopup;
class TouchArea;
class TouchMoveNode;
struct PopupResult;

class MapLayer : public BaseMenuPage {
public:
    static constexpr float kSvgHeight = 2770.f;
    static constexpr float kFriendsSeconds = 15.f;
    static constexpr float kControlsSeconds = 0.3f;
    static constexpr float kControlsDrop = 100.f;  // points the controls move down under a popup
    static constexpr float kCentreSeconds = 0.5f;

    static MapLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The friends' refresh and the end lock's tap clock.
    void update(float dt) override;
    void Show(int sceneMode, bool reshow) override;
    void Hide() override;

    void OnButton(engine::CCObject* sender);
    // A banner's tap (or a closed world's padlock's).
    void OnLevelSelected(int levelIndex);
    void OnDetailClosed(PopupResult* result);
    void HideControls();
    void RestoreControls();
    void OnEndLockTouched(const engine::CCPoint& point);
    void OnEndLockTapped(const engine::CCPoint& point);

    // Where the drag layer stands for a world (1-based).
    engine::CCPoint GetWorldPosition(int world);
    int GetCurrentWorld() const { return m_currentWorld; }
    TouchMoveNode* GetDragLayer() const { return m_drag; }
    engine::CCSprite* GetMapImage() const { return m_mapImage; }
    const std::vector<FlagSprite*>& GetBanners() const { return m_banners; }
    BackButton* GetBackButton() const { return m_back; }
    CCMenuItemSpriteSheet* GetCentreButton() const { return m_centre; }
    LevelDetailPopup* GetDetailPopup() const { return m_detail; }
    TouchArea* GetEndLockArea() const { return m_endLock; }
    engine::CCNode* GetOverlay() const { return m_overlay; }
    float GetMapScale() const { return m_scale; }

private:
    void BuildBannersAndPaths();

    engine::CCNodeRGBA* m_overlay = nullptr;
    TouchMoveNode* m_drag = nullptr;
    BackButton* m_back = nullptr;
    CCMenuItemSpriteSheet* m_centre = nullptr;
    engine::CCSprite* m_mapImage = nullptr;
    std::vector<FlagSprite*> m_banners;  // children of the map image, by level index
    std::map<int, engine::CCPoint> m_worldPositions;
    int m_currentWorld = 1;
    float m_friendsTimer = 0.f;
    LevelDetailPopup* m_detail = nullptr;  // the last one opened (retained while open)
    engine::CCPoint m_savedMenuPosition;
    engine::CCPoint m_savedOverlayPosition;
    TouchArea* m_endLock = nullptr;
    float m_endLockPressTime = 0.f;
    engine::CCPoint m_endLockPressPoint;
    float m_scale = 1.f;  // SVG units to map-image points
};

}  // namespace game
