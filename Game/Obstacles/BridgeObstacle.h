#pragma once
// The common base of the bridges over the ground's gaps: one row of parts laid out over the
// bridge's width by the complex-obstacle layout, with one walkable box under the parts that exist.
// The level data may say that a number of tiles is missing at the left ("brokenleft") or at the
// right ("brokenright") end: the bridge then builds only the remaining span, tells the kind which
// part stands at the broken edge so that it can dress it, and sizes its box to that span. Nothing
// breaks at run time.
//
// Each kind describes its row once per level (the variants carry the zone's tint): the family
// keeps them by kind name until the factory's next refresh, which the kinds' conditions mark by
// emptying the cache.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Obstacles/ComplexObstacle.h"

namespace game {

class BridgeObstacle : public ComplexObstacle {
public:
    static constexpr const char* kFamilyName = "bridge";
    static constexpr float kPi = 3.1415927f;

    explicit BridgeObstacle(std::unique_ptr<ObstacleContext>& context) : ComplexObstacle(context) {}

    // The broken state from the props, the kind's row over the width, then the box under the
    // remaining span. False when nothing of the bridge would remain.
    bool init() override;
    // Mirrored, the picture is moved back over the remaining span.
    void SetFlipped(bool flipped) override;
    // A bridge spans exactly the place it was given.
    bool IsSizeFixed() const override { return true; }

    // The family's variants, by kind name.
    static std::map<std::string, std::vector<LayoutVariant>>& VariantCache();

    int GetWidthInTiles() const { return m_widthTiles; }
    int GetFirstTile() const { return m_firstTile; }
    int GetEndTile() const { return m_endTile; }
    bool IsBrokenLeft() const { return m_brokenLeft; }
    bool IsBrokenRight() const { return m_brokenRight; }
    float GetRemainingFraction() const { return m_remaining; }
    float GetArcAngle() const { return m_arcAngle; }
    const engine::ccColor3B& GetTint() const { return m_tint; }
    // The grid column of the broken-edge part, or -1 when no part was one.
    int GetEdgeColumn() const { return m_edgeColumn; }

protected:
    // Reads the kind's own props; the broken state is known by then.
    virtual void OnPropertiesRead() {}
    // Appends the kind's row (after storing the zone's tint).
    virtual void BuildLayoutVariants(std::vector<LayoutVariant>& variants) {}
    // The sprite of one part, or null to leave its place empty.
    virtual engine::CCSprite* CreateBridgePartSprite(const Part& part, const std::string& frame,
                                                     const engine::CCPoint& grid, bool brokenEdge) = 0;

    // Skips the missing tiles and marks the broken-edge part before the kind makes the sprite.
    engine::CCSprite* CreatePartSprite(const Part& part, const SpriteOption& option, const engine::CCPoint& grid) final;

    void SetTint(const engine::ccColor3B& tint) { m_tint = tint; }
    // The part being made is the broken edge.
    bool IsCurrentPartEdge() const { return m_currentIsEdge; }
    // The grid column of the part being made over the width.
    float GetCurrentPartPosition() const { return m_partPosition; }

private:
    int m_widthTiles = 0;
    int m_firstTile = 0;
    int m_endTile = 0;
    int m_spanSum = 0;  // first tile + end tile: twice the remaining span's centre column
    bool m_brokenLeft = false;
    bool m_brokenRight = false;
    float m_remaining = 1.0f;
    float m_arcAngle = 0.0f;
    bool m_edgeMade = false;
    bool m_currentIsEdge = false;
    float m_partPosition = 0.0f;
    int m_edgeColumn = -1;
    engine::ccColor3B m_tint{255, 255, 255};
};

}  // namespace game
