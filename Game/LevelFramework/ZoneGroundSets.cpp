/*
 * Builds the ground of a zone as a fresh list of tile groups, from fixed frame names and two
 * values of the zone's row: its plant prefix and its colour 1. Control starts in Meadow, Paved or
 * Rock, which the zone rows store as their groundSet; they join the small decoration lists, give
 * them to the surface groups and add the group that lies below. No state is kept between calls, so
 * the caller owns the whole result. A group is copied into the list, so it has to be complete
 * before it is pushed.
 */
#include "Game/LevelFramework/ZoneGroundSets.h"

#include "Game/Foundation/StringUtils.h"
#include "Game/LevelFramework/ZoneTable.h"

namespace game {
namespace ZoneGroundSets {

// The other decoration functions here all go through this one. The y values are stored unsorted;
// where they differ, the callers here pass the higher one first, such as -1 and -2.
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
    // The colour and the flag are set together; untinted decorations leave both at their defaults.
    d.tint = tint;
    d.tinted = true;
    d.centred = true;
    return d;
}

std::vector<TileDecoration> Plants(const ZoneDescription& zone, bool sway) {
    std::vector<TileDecoration> plants;
    // The forest's prefix gives decor_bushes_01.png to decor_bushes_03.png. Index 1 is the middle
    // one of the three colours: {111, 58, 14} for the forest, not the {73, 46, 2} on either side
    // of it.
    for (const std::string& name : StringUtils::NumberedFrames(zone.plants, 1, 3))
        plants.push_back(TintedDecoration(name, sway, zone.colors[1]));
    return plants;
}

std::vector<TileDecoration> Swords(float top) {
    std::vector<TileDecoration> swords;
    for (int i = 1; i <= 5; ++i) {
        // The lower bound does not follow `top`: with -8 (Meadow) or -7 (Paved and Rock) it stays
        // at -14, and at -12 for sword 3.
        const float deep = i == 3 ? -12.f : -14.f;
        swords.push_back(Decoration("decor_sword_" + StringUtils::IntToStringPadded(i, 2) + ".png", -30, 30, 0.5f, 0.7f,
                                    false, top, deep));
    }
    return swords;
}

std::vector<TileDecoration> MeadowGrass() {
    auto grass = [](int n) { return "decor_grass_" + StringUtils::IntToStringPadded(n, 2) + ".png"; };
    std::vector<TileDecoration> list;
    for (int n = 1; n <= 4; ++n) list.push_back(Decoration(grass(n), -30, 30, 0.7f, 1.0f, true, -1.f, -2.f));
    // From here on the frames differ one by one: 5 turns within 10 instead of 30, 8 and 9 stay
    // almost upright but may shrink further than the rest, and 9 is the only one that does not
    // sway.
    list.push_back(Decoration(grass(5), -10, 10, 0.7f, 1.0f, true, -1.f, -2.f));
    list.push_back(Decoration(grass(6), -30, 30, 0.7f, 1.0f, true, 0.f, -2.f));
    list.push_back(Decoration(grass(7), -30, 30, 0.7f, 1.0f, true, 0.f, -1.f));
    list.push_back(Decoration(grass(8), -1, 0, 0.4f, 1.0f, true, 0.f, -1.f));
    list.push_back(Decoration(grass(9), -3, 3, 0.5f, 1.0f, false, 0.f, -1.f));
    return list;
}

std::vector<TileDecoration> Fenwax(int first, int last) {
    std::vector<TileDecoration> list;
    // Both ends are included: 1 and 3 give three decorations, and a `first` above `last` gives an
    // empty list.
    for (int n = first; n <= last; ++n)
        list.push_back(Decoration("decor_fenwax_" + StringUtils::IntToStringPadded(n, 2) + ".png", -30, 30, 0.7f, 1.0f,
                                  false, 0.f, -1.f));
    return list;
}

namespace {

// `more` has to be another vector than `list`: inserting a vector's own range into itself is
// undefined.
void Append(std::vector<TileDecoration>& list, const std::vector<TileDecoration>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

// The bricks every zone without roots hangs below its surface.
TileGroup Bricks() {
    TileGroup bricks(2, true);
    bricks.AddTiles(StringUtils::NumberedFrames("brick_", 1, 16));
    return bricks;
}

}  // namespace

std::unique_ptr<std::vector<TileGroup>> Meadow(const ZoneDescription& zone) {
    // Five swords, nine grasses and three plants. Grass and hill get the same list, so the
    // planting does not change where one turns into the other.
    std::vector<TileDecoration> decorations = Swords(-8.f);
    Append(decorations, MeadowGrass());
    Append(decorations, Plants(zone, true));
    std::vector<std::string> hill = StringUtils::NumberedFrames("tile_hill_", 1, 7);
    for (const std::string& turf : StringUtils::NumberedFrames("tile_turf_", 1, 4)) hill.push_back(turf);

    auto groups = std::make_unique<std::vector<TileGroup>>();
    TileGroup meadow(0, false);
    meadow.AddTiles(StringUtils::NumberedFrames("tile_grass_", 1, 15));
    // The first argument is the number of the neighbouring group: grass (0) ends towards 1, and
    // the hills (1) name 0 for the way back. Renumbering a group means changing the call on the
    // other side too.
    meadow.SetEdgeTiles(1, StringUtils::NumberedFrames("tile_grass_end_", 1, 3));
    meadow.AddDecorations(decorations);
    groups->push_back(meadow);
    TileGroup hills(1, false);
    hills.AddTiles(hill);
    hills.SetEdgeTiles(0, StringUtils::NumberedFrames("tile_grass_start_", 1, 3));
    hills.AddDecorations(decorations);
    groups->push_back(hills);
    TileGroup underside(2, true);
    underside.AddTiles(StringUtils::NumberedFrames("tile_root_", 1, 7));
    groups->push_back(underside);
    return groups;
}

std::unique_ptr<std::vector<TileGroup>> Paved(const ZoneDescription& zone) {
    std::vector<TileDecoration> decorationsA = Swords(-7.f);
    // The grasses reach one point deeper than the same frames in MeadowGrass: -3 instead of -2
    // here, and likewise for 06 and 08 below.
    for (const std::string& name : StringUtils::NumberedFrames("decor_grass_", 1, 2))
        decorationsA.push_back(Decoration(name, -30, 30, 0.7f, 1.0f, true, -1.f, -3.f));
    Append(decorationsA, Fenwax(1, 6));
    Append(decorationsA, Plants(zone, true));
    std::vector<TileDecoration> decorationsB;
    decorationsB.push_back(Decoration("decor_grass_06.png", -30, 30, 0.7f, 1.0f, true, 0.f, -3.f));
    decorationsB.push_back(Decoration("decor_grass_08.png", -1, 0, 0.4f, 1.0f, true, 0.f, -2.f));
    Append(decorationsB, Fenwax(1, 6));

    auto groups = std::make_unique<std::vector<TileGroup>>();
    TileGroup grass(0, false);
    grass.AddTiles(StringUtils::NumberedFrames("tile_grass_", 1, 15));
    grass.SetEdgeTiles(3, StringUtils::NumberedFrames("tile_grass_end_", 1, 3));
    grass.AddDecorations(decorationsA);
    // Grass takes both lists, so Fenwax 1 to 6 is handed to it twice; the stone gets only the
    // first list.
    grass.AddDecorations(decorationsB);
    groups->push_back(grass);
    // A group's number is not its place in the list: stone is number 3 but stands second, before
    // the bricks with number 2.
    TileGroup stone(3, false);
    stone.SetRun(30, 40);
    stone.AddTiles(StringUtils::NumberedFrames("tile_", 1, 19));
    stone.SetEdgeTiles(0, StringUtils::NumberedFrames("tile_grass_start_", 1, 3));
    stone.AddDecorations(decorationsA);
    groups->push_back(stone);
    groups->push_back(Bricks());
    return groups;
}

std::unique_ptr<std::vector<TileGroup>> Rock(const ZoneDescription& zone) {
    std::vector<TileDecoration> decorations = Swords(-7.f);
    Append(decorations, Fenwax(1, 3));
    // The cave's plants are the only ones built without sway.
    Append(decorations, Plants(zone, false));

    auto groups = std::make_unique<std::vector<TileGroup>>();
    // No edge tiles are set, as there is no second surface group to turn into.
    TileGroup stone(3, false);
    stone.AddTiles(StringUtils::NumberedFrames("tile_", 1, 31));
    stone.AddDecorations(decorations);
    groups->push_back(stone);
    groups->push_back(Bricks());
    return groups;
}

}  // namespace ZoneGroundSets
}  // namespace game
