#pragma once
// The sprite overlays of one figure: pictures glued to its parts (a helmet, a grenade in the hand)
// that follow each part's place, turn, depth and opacity.
#include <memory>
#include <string>
#include <vector>

#include "Engine/engine.h"

namespace game {

class FTCCharacter;
class FTCSprite;

struct SpriteOverlay {
    int id = 0;
    engine::CCSprite* sprite = nullptr;
    FTCSprite* part = nullptr;
    engine::CCPoint offset;  // in the part's unrotated frame
    float angle = 0.f;       // degrees added to the part's rotation
    bool reorder = false;    // kept one z step above the part
};

struct OverlayEntry {
    OverlayEntry(const std::string& part, const engine::CCPoint& offset, const engine::CCPoint& secondPoint, float angle,
                 bool reorder, const std::string& frame);
    std::string part;
    engine::CCPoint offset;
    engine::CCPoint secondPoint;
    float angle = 0.f;
    bool reorder = false;
    std::string frame;  // empty: the settings' frame
    bool sizeToPart = true;
};

struct OverlaySettings {
    OverlaySettings(int id, const std::string& animation, const std::string& frame);
    void AddEntry(const OverlayEntry& entry) { entries.push_back(entry); }
    int id = 0;
    std::string animation;  // the parts are measured in this animation's first frame
    std::string frame;
    std::vector<OverlayEntry> entries;
};

class FTCOverlays {
public:
    explicit FTCOverlays(FTCCharacter& figure) : m_figure(figure) {}
    FTCOverlays(const FTCOverlays&) = delete;
    FTCOverlays& operator=(const FTCOverlays&) = delete;

    // Glues the settings' pictures to the figure's parts as they stand in the first frame of the
    // settings' animation; the figure's playback is left as it was. A missing part or picture is
    // skipped (the picture with a log line).
    void Add(const std::shared_ptr<OverlaySettings>& settings);
    // Places the overlays on their parts, posing the parts first when their pose is pending.
    void Update();
    // Places the overlays on their parts as they stand (the figure's posing calls it).
    void Place() const;
    void SetVisible(int id, bool visible);
    void SetOpacity(GLubyte opacity);
    const std::vector<std::shared_ptr<SpriteOverlay>>& GetAll() const { return m_overlays; }
    bool IsEmpty() const { return m_overlays.empty(); }
    // Design points: how far an overlay's picture may reach beyond the figure's origin.
    float GetReach() const { return m_reach; }

private:
    FTCCharacter& m_figure;
    std::vector<std::shared_ptr<SpriteOverlay>> m_overlays;
    float m_reach = 0.f;
};

}  // namespace game
