/*
 * Chooses ground tile names one at a time, keeping for each line of ground, surface and underside
 * apart, its current tile group and how many tiles that group has supplied. A line starts with a
 * random group of its layer, runs on it for a while, then gives an edge tile and moves to the
 * group that edge leads to.
 */
#include "Game/Level/GroundTiles.h"

#include <iterator>

#include "Game/Foundation/Random.h"

namespace game {
namespace {

struct LineState {
    TileGroup group;
    int32_t supplied = 0;
};

struct State {
    std::unique_ptr<std::vector<TileGroup>> installed;
    std::map<int32_t, LineState> lines[2];  // [0] surface, [1] underside
};

State& GetState() {
    static State state;
    return state;
}

// Returns a reference into the list, or to a static empty string when the list is empty.
const std::string& Pick(const std::vector<std::string>& names) {
    static const std::string none;
    if (names.empty()) return none;
    return names[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(names.size())))];
}

}  // namespace

void GroundTiles::SetTileGroups(std::unique_ptr<std::vector<TileGroup>> groups) {
    std::unique_ptr<std::vector<TileGroup>> previous = std::move(GetState().installed);
    // Lines already begun keep their old group until an edge tile or ResetGenerators ends it.
    GetState().installed = std::move(groups);
    // The lines hold copies of their groups, so destroying the old list leaves nothing dangling.
}

const std::vector<TileGroup>* GroundTiles::GetTileGroups() { return GetState().installed.get(); }

void GroundTiles::ResetGenerators() {
    GetState().lines[0].clear();
    GetState().lines[1].clear();
}

const TileGroup* GroundTiles::CurrentGroup(int32_t lineKey, bool underside) {
    // The pointer looks into the map: adding other lines leaves it valid, ResetGenerators does
    // not.
    auto& lines = GetState().lines[underside ? 1 : 0];
    auto it = lines.find(lineKey);
    return it != lines.end() ? &it->second.group : nullptr;
}

std::string GroundTiles::ChooseGroundTile(int32_t lineKey, bool underside) {
    State& state = GetState();
    if (!state.installed || state.installed->empty()) return "";
    auto& lines = state.lines[underside ? 1 : 0];
    auto it = lines.find(lineKey);
    if (it == lines.end()) {
        std::vector<const TileGroup*> ofLayer;
        for (const TileGroup& g : *state.installed) {
            if (g.IsUnderside() == underside) ofLayer.push_back(&g);
        }
        if (ofLayer.empty()) return "";
        const TileGroup* first = ofLayer[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(ofLayer.size())))];
        it = lines.emplace(lineKey, LineState{*first, 0}).first;
    }
    LineState& line = it->second;
    // Drawn anew on each call. With a run of 30 to 40, the count must reach 31 before an edge is
    // possible, so at least 31 ordinary tiles come first. A group without edges never ends.
    const int32_t threshold = Random::Int(line.group.GetMinRun(), line.group.GetMaxRun());
    const auto& edges = line.group.GetEdgeTiles();
    if (threshold >= line.supplied || edges.empty()) {
        ++line.supplied;
        return Pick(line.group.GetTiles());
    }
    auto edge = edges.begin();
    std::advance(edge, Random::Int(0, static_cast<int32_t>(edges.size())));
    // Copied, because replacing the line below destroys the group this name and the edge iterator
    // come from; the break is needed for the same reason. If no installed group has the wanted
    // kind, the line stays as it is.
    const std::string tile = Pick(edge->second);
    for (const TileGroup& g : *state.installed) {
        if (g.GetKind() == edge->first) {
            line = LineState{g, 0};
            break;
        }
    }
    return tile;
}

}  // namespace game
