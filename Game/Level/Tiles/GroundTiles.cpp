#include "Game/Level/Tiles/GroundTiles.h"

#include <iterator>

#include "Game/Foundation/Random.h"

namespace game {
namespace {

// A line points into the list its group came from and shares it, so that installing another list
// leaves the line's group in place without a copy of every name list at each change of group.
struct LineState {
    std::shared_ptr<const std::vector<TileGroup>> list;
    const TileGroup* group = nullptr;
    int32_t supplied = 0;
};

struct State {
    std::shared_ptr<const std::vector<TileGroup>> installed;
    std::map<int32_t, LineState> lines[2];  // [0] surface, [1] underside
};

State& GetState() {
    static State state;
    return state;
}

const std::string& Pick(const std::vector<std::string>& names) {
    static const std::string none;
    if (names.empty()) return none;
    return names[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(names.size())))];
}

}  // namespace

void GroundTiles::SetTileGroups(std::unique_ptr<std::vector<TileGroup>> groups) {
    // The lines share the list they draw from: the old list goes with the last line using it.
    GetState().installed = std::move(groups);
}

const std::vector<TileGroup>* GroundTiles::GetTileGroups() { return GetState().installed.get(); }

void GroundTiles::ResetGenerators() {
    GetState().lines[0].clear();
    GetState().lines[1].clear();
}

const TileGroup* GroundTiles::CurrentGroup(int32_t lineKey, bool underside) {
    auto& lines = GetState().lines[underside ? 1 : 0];
    auto it = lines.find(lineKey);
    return it != lines.end() ? it->second.group : nullptr;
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
        it = lines.emplace(lineKey, LineState{state.installed, first, 0}).first;
    }
    LineState& line = it->second;
    const TileGroup& group = *line.group;
    const int32_t threshold = Random::Int(group.GetMinRun(), group.GetMaxRun());
    const auto& edges = group.GetEdgeTiles();
    if (threshold >= line.supplied || edges.empty()) {
        ++line.supplied;
        return Pick(group.GetTiles());
    }
    auto edge = edges.begin();
    std::advance(edge, Random::Int(0, static_cast<int32_t>(edges.size())));
    std::string tile = Pick(edge->second);
    for (const TileGroup& g : *state.installed) {
        if (g.GetKind() == edge->first) {
            line = LineState{state.installed, &g, 0};
            break;
        }
    }
    return tile;
}

}  // namespace game
