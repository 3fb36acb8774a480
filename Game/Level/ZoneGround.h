#pragma once
// What the four zones' ground tile sets share: numbered frame names, the ground decorations by
// their look, the zone set-up every level does alike, and the named terrain patterns (the same
// for every zone: their pieces are looked up in whichever zone sheet is loaded).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/LevelFramework/TileGroup.h"

namespace game {

class LevelBase;
struct LevelContext;

namespace ZoneGround {

// The level factory's maker of a zone's level: the level built on `context`, initialised and
// autoreleased, or null (and nothing kept) when its init fails.
template <class Zone>
LevelBase* MakeLevel(std::unique_ptr<LevelContext>& context) {
    auto* level = new Zone(std::move(context));
    if (!level->init()) {
        delete level;
        return nullptr;
    }
    level->autorelease();
    return level;
}

// The texture group that holds the current zone's sheet.
constexpr int kZoneTextureGroup = 2;

// One ground decoration: rotation and scale ranges, sway, y bounds (either order); every one is
// mirrored at random.
TileDecoration Decoration(const std::string& name, int rotationMin, int rotationMax, float scaleMin, float scaleMax,
                          bool sway, float yA, float yB);
// The same, tinted and centred.
TileDecoration TintedDecoration(const std::string& name, bool sway, const engine::ccColor3B& tint);

// Swords 01 to 05: their y bounds end at `deep` (03 at `deep` + 2) from `top`.
std::vector<TileDecoration> Swords(float top);

// Grass 01 to 09 as the forest and the swamp plant them.
std::vector<TileDecoration> MeadowGrass();
// Fenwax first to last.
std::vector<TileDecoration> Fenwax(int first, int last);
// The forest's and the swamp's groups: grass (0) and hill (1) on the surface, turning into each
// other through the grass end and start tiles, and roots (2) below.
std::unique_ptr<std::vector<TileGroup>> MeadowTileSet(const std::vector<std::string>& grass,
                                                      const std::vector<std::string>& hill,
                                                      const std::vector<std::string>& roots,
                                                      const std::vector<TileDecoration>& decorations);

// Clears the pattern registry and fills it with the 31 named terrain patterns.
void BuildTerrainPatterns();

// Starts decoding the zone's sheet (the level's biggest picture) in the background, for the zone
// that is about to be set up; nothing for a type that is no zone.
void PrefetchSheet(int32_t levelType);

// The sheet into the zone's texture group (32-bit colour), the tint colours and ambient sounds.
void SetUpLevel(LevelBase& level, const std::string& sheet, const engine::ccColor3B colors[3],
                const char* const* sounds, size_t soundCount);

}  // namespace ZoneGround
}  // namespace game
