/*
 * Turns one row of the zone table into the ground, picture, colours and sounds of a level.
 * PrefetchSheet asks for the picture early, by the same row name that SetUpLevel later puts in the
 * texture group. CreateTileSet returns the row's tile groups and refills the shared pattern
 * registry on the way, so the two are renewed together.
 */
#include "Game/Level/Zone/ZoneGround.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Tiles/TilePattern.h"

namespace game {
namespace ZoneGround {

std::unique_ptr<std::vector<TileGroup>> CreateTileSet(const ZoneDescription& zone) {
    // A row whose groundSet is null gives an empty vector, not a null pointer.
    auto groups = zone.groundSet != nullptr ? zone.groundSet(zone) : std::make_unique<std::vector<TileGroup>>();
    BuildTerrainPatterns();
    return groups;
}

void BuildTerrainPatterns() {
    const TileDesc a30("A_30_", 3, true), c31("C_31_", 4, true), c10("C_10_", 2, false), c12("C_12_", 2, false);
    const TileDesc a32("A_32_", 3, true), b31("B_31_", 3, true), b32("B_32_", 3, true), a22("A_22_", 6, false);
    const TileDesc a11("A_11_", 3, false), a21("A_21_", 3, false), a12("A_12_", 3, false), a20("A_20_", 3, false);
    const TileDesc d10("D_10_", 3, false), a23("A_23_", 3, false), a13("A_13_", 3, false), a10("A_10_", 3, false);
    const std::vector<TileDesc> middles = {a22, a11, a21, a12};
    const std::vector<TileDesc> none;

    TilePatterns::Clear();
    TilePatterns::Add(TilePattern("p_1").AddVariant({a30}));
    TilePatterns::Add(TilePattern("p_2").AddVariants(TilePatterns::Enumerate({c31}, none, {c10}, 2)));
    TilePatterns::RegisterByLength("p", TilePatterns::Enumerate({a32, b31, a32}, middles, {a20, d10}, 6));
    TilePatterns::Add(TilePattern("g_2").AddVariants(TilePatterns::Enumerate({c31}, none, {c12}, 2)));
    const std::vector<TileDesc> plainStarts = {a32, b31};
    // The families differ in their end pieces: g closes with a23 or a13, s with a10, p with a20 or
    // d10. Those with an i in their name keep these ends but start from b32 where the plain ones
    // start from a32.
    TilePatterns::RegisterByLength("g", TilePatterns::Enumerate(plainStarts, middles, {a23, a13}, 6));
    TilePatterns::RegisterByLength("s", TilePatterns::Enumerate(plainStarts, middles, {a10}, 6));
    const std::vector<TileDesc> innerStarts = {b32, b31};
    TilePatterns::RegisterByLength("gi", TilePatterns::Enumerate(innerStarts, middles, {a23, a13}, 6));
    TilePatterns::RegisterByLength("pi", TilePatterns::Enumerate(innerStarts, middles, {a20, d10}, 6));
    TilePatterns::RegisterByLength("si", TilePatterns::Enumerate(innerStarts, middles, {a10}, 6));
}

void PrefetchSheet(int32_t levelType) {
    if (const ZoneDescription* zone = ZoneTable::Find(levelType)) TextureManager::Instance().PrefetchSheet(zone->name);
}

void SetUpLevel(LevelBase& level, const ZoneDescription& zone) {
    const std::string sheet = zone.name;
    // The zones' sheets share their frame names: the sheet of an earlier zone goes first, or its
    // pictures would stand in for this zone's (and a sheet loaded before would not load again).
    TextureManager& textures = TextureManager::Instance();
    const ResourceList* held = textures.GetGroup(kZoneTextureGroup);
    // A group that holds just this sheet is kept, so setting up the same zone again does not drop
    // its picture; with "city" held and "forest" wanted, the group is released. The size test
    // comes first because front() on an empty list is undefined.
    if (held != nullptr && !(held->names.size() == 1 && held->names.front() == sheet))
        textures.ReleaseGroup(kZoneTextureGroup);
    textures.AddToGroupWithFormat(kZoneTextureGroup, sheet, engine::kCCTexture2DPixelFormat_RGBA8888);
    for (int i = 0; i < 3; ++i) level.SetColor(i, zone.colors[i]);
    for (const char* sound : zone.ambientSounds) level.GetAmbience().AddSound(sound);
}

}  // namespace ZoneGround
}  // namespace game
