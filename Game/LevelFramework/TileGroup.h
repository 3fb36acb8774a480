#pragma once
// The records of a zone's ground tile set: groups of interchangeable ground tiles with how long a
// run lasts and which edge tiles lead to which other group, and the decorations that may stand on
// a surface group. Plain values: copying one copies all its lists.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Engine/engine.h"

namespace game {

// One decoration sprite that may be placed on a surface tile.
struct TileDecoration {
    std::string name;          // sprite frame name
    int32_t minRotation = 0;   // degrees, drawn from [min, max)
    int32_t maxRotation = 0;
    float minScale = 1.f;      // drawn from [min, max)
    float maxScale = 1.f;
    bool sway = false;         // sways without end
    bool randomFlip = false;   // mirrored with a chance of 51 in 101
    float offsetA = 0.f;       // vertical offset in points, drawn between the two (either order)
    float offsetB = 0.f;
    engine::ccColor3B tint{255, 255, 255};
    bool tinted = false;       // coloured with the tint
    bool centred = false;      // anchor (0.5, 0.5) instead of the bottom centre (0.5, 0)
};

class TileGroup {
public:
    // `underside` groups hang below a ground cell (roots and the like); surface groups stand on it.
    TileGroup(int32_t kind, bool underside) : m_kind(kind), m_underside(underside) {}

    // Appends the names in order (repeating a name raises its chance).
    void AddTiles(const std::vector<std::string>& names) { m_tiles.insert(m_tiles.end(), names.begin(), names.end()); }
    // The edge tiles that lead into the group of `nextKind`, replacing a list set before for it.
    void SetEdgeTiles(int32_t nextKind, const std::vector<std::string>& names) { m_edgeTiles[nextKind] = names; }
    void SetRun(int32_t minRun, int32_t maxRun) {
        m_minRun = minRun;
        m_maxRun = maxRun;
    }
    void AddDecorations(const std::vector<TileDecoration>& decorations) {
        m_decorations.insert(m_decorations.end(), decorations.begin(), decorations.end());
    }

    int32_t GetKind() const { return m_kind; }
    bool IsUnderside() const { return m_underside; }
    int32_t GetMinRun() const { return m_minRun; }
    int32_t GetMaxRun() const { return m_maxRun; }
    const std::vector<std::string>& GetTiles() const { return m_tiles; }
    const std::map<int32_t, std::vector<std::string>>& GetEdgeTiles() const { return m_edgeTiles; }
    const std::vector<TileDecoration>& GetDecorations() const { return m_decorations; }

private:
    int32_t m_kind;
    bool m_underside;
    int32_t m_minRun = 4;   // a run lasts minRun + 1 to maxRun tiles
    int32_t m_maxRun = 12;
    std::vector<std::string> m_tiles;
    std::map<int32_t, std::vector<std::string>> m_edgeTiles;
    std::vector<TileDecoration> m_decorations;
};

}  // namespace game
