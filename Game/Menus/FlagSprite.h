#pragma once
// The banner of one adventure level on the world map: a pennant that says whether the level is
// completed, open or locked (a variant for each world's boss level), the level number, the stars
// won, the dotted path that leads to it, the padlock in front of a world that still needs stars,
// and the avatar of the best-scoring friend. A short tap on it (or on its padlock) calls the
// selection callback. The path of a level that was just unlocked appears dot by dot.
//
// The banner's origin is its foot. Its dots and padlock go on the banner's parent (the map image),
// so they share the map's coordinates.
#include <string>
#include <vector>

#include "Engine/engine.h"

namespace game {

class TouchArea;

class FlagSprite : public engine::CCNodeRGBA {
public:
    using SelectionCallback = void (*)(void* target, FlagSprite* sender, int* levelIndex);

    static constexpr float kTapSeconds = 0.2f;       // a press held this long is no tap
    static constexpr float kTapDistanceSq = 100.f;   // nor one that moved 10 points
    static constexpr float kDotSeconds = 0.2f;       // one path dot revealed every

    static FlagSprite* create(int levelIndex);
    bool init(int levelIndex);
    void onEnter() override;
    void onExit() override;
    // The tap clock and the path reveal.
    void update(float dt) override;

    // Set by the map before Refresh. A lock dot is where the padlock of a closed world stands.
    void AddPathDot(const engine::CCPoint& point, bool isLockDot);
    void SetLock(const engine::CCPoint& position) {
        m_lockPosition = position;
        m_hasLock = true;
    }
    void SetSelection(void* target, SelectionCallback callback) {
        m_selectionTarget = target;
        m_selection = callback;
    }
    // Builds the banner from the level's progress; once, after the banner is on the map image.
    void Refresh();
    // Shows (or changes) the avatar of the friend with the best score on this level.
    void UpdateFriends();

    // The touch areas' callbacks (the point in GL coordinates).
    void OnPress(const engine::CCPoint& point);
    void OnRelease(const engine::CCPoint& point);

    int GetLevelIndex() const { return m_levelIndex; }
    int GetLevelState() const { return m_levelState; }
    bool IsWorldOpen() const { return m_worldOpen; }
    bool HasLock() const { return m_hasLock; }
    int GetLockDotIndex() const { return m_lockDotIndex; }
    const std::vector<engine::CCSprite*>& GetDotSprites() const { return m_dotSprites; }
    bool IsRevealing() const { return m_dotsAnimating; }
    TouchArea* GetBannerArea() const { return m_bannerArea; }
    TouchArea* GetLockArea() const { return m_lockArea; }
    engine::CCSprite* GetBannerImage() const { return m_banner; }
    engine::CCSprite* GetPadlock() const { return m_padlock; }
    int GetStarCount() const { return m_stars; }
    const std::string& GetFriendId() const { return m_friendId; }

private:
    TouchArea* MakeTouchArea(const engine::CCSize& size, const engine::CCPoint& position);

    int m_levelIndex = 0;
    std::vector<engine::CCPoint> m_dotPositions;
    std::vector<engine::CCSprite*> m_dotSprites;  // children of the map image
    int m_lockDotIndex = -1;
    TouchArea* m_bannerArea = nullptr;
    engine::CCPoint m_pressPoint;
    float m_pressTime = 0.f;
    int m_levelState = 0;
    bool m_dotsAnimating = false;
    float m_dotTimer = 0.f;
    int m_nextDot = 0;
    bool m_worldOpen = false;
    engine::CCPoint m_lockPosition;
    bool m_hasLock = false;
    TouchArea* m_lockArea = nullptr;
    engine::CCSprite* m_banner = nullptr;
    engine::CCSprite* m_padlock = nullptr;  // a child of the map image
    int m_stars = 0;
    engine::CCSprite* m_avatar = nullptr;
    std::string m_friendId;
    void* m_selectionTarget = nullptr;
    SelectionCallback m_selection = nullptr;
};

}  // namespace game
