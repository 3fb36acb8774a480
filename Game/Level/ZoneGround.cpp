/*
 * Builds ground decorations and tile sets, and sets up the sheet, colours and sounds of a zone's
 * level. The decoration helpers all go through Decoration with ranges of their own, and
 * MeadowTileSet combines such a list with tile names into three groups. It also refills the
 * pattern registry, shared state that BuildTerrainPatterns replaces as a whole. SetUpLevel works
 * on one fixed texture group, so an earlier zone's sheet has to leave it before the new one is
 * added.
 */
#include "Game/Level/ZoneGround.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/NameTables.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Level/LevelBase.h"
#include "Game/Level/TilePattern.h"

namespace game {
namespace ZoneGround {


TileDecoration Decoration(const std::string& name, int rotationMin, int rotationMax, float scaleMin, float scaleMax,
                          bool sway, float yA, float yB) {
    TileDecoration d;
    d.name = name;
    d.minRotation = rotationMin;
    d.maxRotation = rotationMax;
    d.minScale = scaleMin;
    d.maxScale = scaleMax;
    d.sway = sway;
    d.randomFlip = true;
    d.offsetA = yA;
    d.offsetB = yB;
    return d;
}

TileDecoration TintedDecoration(const std::string& name, bool sway, const engine::ccColor3B& tint) {
    TileDecoration d = Decoration(name, -10, 10, 0.5f, 1.0f, sway, 0.f, 0.f);
    d.tint = tint;
    d.tinted = true;
    d.centred = true;
    return d;
}

std::vector<TileDecoration> Swords(float top) {
    std::vector<TileDecoration> swords;
    for (int i = 1; i <= 5; ++i) {
        // Swords(0) gives sword 03 the bounds 0 and -12, and the other four 0 and -14.
        const float deep = i == 3 ? -12.f : -14.f;
        swords.push_back(Decoration("decor_sword_" + StringUtils::IntToStringPadded(i, 2) + ".png", -30, 30, 0.5f, 0.7f,
                                    false, top, deep));
    }
    return swords;
}

std::vector<TileDecoration> MeadowGrass() {
    auto grass = [](int n) { return "decor_grass_" + StringUtils::IntToStringPadded(n, 2) + ".png"; };
    std::vector<TileDecoration> list;
    // The first four share one set of ranges and the rest each depart from it: 05 turns less, 08
    // hardly turns and can shrink to 0.4, and 09 is the one that does not sway.
    for (int n = 1; n <= 4; ++n) list.push_back(Decoration(grass(n), -30, 30, 0.7f, 1.0f, true, -1.f, -2.f));
    list.push_back(Decoration(grass(5), -10, 10, 0.7f, 1.0f, true, -1.f, -2.f));
    list.push_back(Decoration(grass(6), -30, 30, 0.7f, 1.0f, true, 0.f, -2.f));
    list.push_back(Decoration(grass(7), -30, 30, 0.7f, 1.0f, true, 0.f, -1.f));
    list.push_back(Decoration(grass(8), -1, 0, 0.4f, 1.0f, true, 0.f, -1.f));
    list.push_back(Decoration(grass(9), -3, 3, 0.5f, 1.0f, false, 0.f, -1.f));
    return list;
}

std::vector<TileDecoration> Fenwax(int first, int last) {
    std::vector<TileDecoration> list;
    // Both ends are included: Fenwax(2, 4) gives 02, 03 and 04. A first above last gives an empty
    // list.
    for (int n = first; n <= last; ++n)
        list.push_back(Decoration("decor_fenwax_" + StringUtils::IntToStringPadded(n, 2) + ".png", -30, 30, 0.7f, 1.0f,
                                  false, 0.f, -1.f));
    return list;
}

std::unique_ptr<std::vector<TileGroup>> MeadowTileSet(const std::vector<std::string>& grass,
                                                      const std::vector<std::string>& hill,
                                                      const std::vector<std::string>& roots,
                                                      const std::vector<TileDecoration>& decorations) {
    auto groups = std::make_unique<std::vector<TileGroup>>();
    TileGroup meadow(0, false);
    meadow.AddTiles(grass);
    // Edge tiles are keyed by the neighbouring group: 1 is the hill, whose own edge back to 0 uses
    // the start tiles.
    meadow.SetEdgeTiles(1, StringUtils::NumberedFrames("tile_grass_end_", 1, 3));
    meadow.AddDecorations(decorations);
    // push_back copies the group, so its tiles, edges and decorations have to be complete by now.
    groups->push_back(meadow);
    TileGroup hills(1, false);
    hills.AddTiles(hill);
    hills.SetEdgeTiles(0, StringUtils::NumberedFrames("tile_grass_start_", 1, 3));
    hills.AddDecorations(decorations);
    groups->push_back(hills);
    TileGroup underside(2, true);
    underside.AddTiles(roots);
    groups->push_back(underside);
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
    // p_2 and g_2 have no middle pieces: the start c31 is followed directly by the end, c10 for p
    // and c12 for g.
    TilePatterns::Add(TilePattern("p_2").AddVariants(TilePatterns::Enumerate({c31}, none, {c10}, 2)));
    TilePatterns::RegisterByLength("p", TilePatterns::Enumerate({a32, b31, a32}, middles, {a20, d10}, 6));
    TilePatterns::Add(TilePattern("g_2").AddVariants(TilePatterns::Enumerate({c31}, none, {c12}, 2)));
    const std::vector<TileDesc> plainStarts = {a32, b31};
    TilePatterns::RegisterByLength("g", TilePatterns::Enumerate(plainStarts, middles, {a23, a13}, 6));
    TilePatterns::RegisterByLength("s", TilePatterns::Enumerate(plainStarts, middles, {a10}, 6));
    const std::vector<TileDesc> innerStarts = {b32, b31};
    TilePatterns::RegisterByLength("gi", TilePatterns::Enumerate(innerStarts, middles, {a23, a13}, 6));
    TilePatterns::RegisterByLength("pi", TilePatterns::Enumerate(innerStarts, middles, {a20, d10}, 6));
    TilePatterns::RegisterByLength("si", TilePatterns::Enumerate(innerStarts, middles, {a10}, 6));
}

void PrefetchSheet(int32_t levelType) {
    // Each zone's sheet is named as its level type ("city", "forest", "cave", "swamp").
    if (levelType < LevelCity || levelType > LevelSwamp) return;
    // The range test above comes before the cast and relies on the zone types being consecutive,
    // with LevelCity first and LevelSwamp last; a zone type outside that range would get no
    // prefetch.
    TextureManager::Instance().PrefetchSheet(LevelTypeMap.GetName(static_cast<LevelType>(levelType), ""));
}

void SetUpLevel(LevelBase& level, const std::string& sheet, const engine::ccColor3B colors[3],
                const char* const* sounds, size_t soundCount) {
    // The zones' sheets share their frame names: the sheet of an earlier zone goes first, or its
    // pictures would stand in for this zone's (and a sheet loaded before would not load again).
    TextureManager& textures = TextureManager::Instance();
    const ResourceList* held = textures.GetGroup(kZoneTextureGroup);
    // Nothing is released when the group is missing or holds exactly this sheet. A group with this
    // sheet and another name is released whole, and the sheet is added again below.
    if (held != nullptr && !(held->names.size() == 1 && held->names.front() == sheet))
        textures.ReleaseGroup(kZoneTextureGroup);
    textures.AddToGroupWithFormat(kZoneTextureGroup, sheet, engine::kCCTexture2DPixelFormat_RGBA8888);
    // An array parameter is a plain pointer, so nothing checks that the caller passes three
    // colours, yet all three are read.
    for (int i = 0; i < 3; ++i) level.SetColor(i, colors[i]);
    for (size_t i = 0; i < soundCount; ++i) level.AddAmbientSound(sounds[i]);
}

}  // namespace ZoneGround
}  // namespace game
