/*
 * Holds one constant row per zone and finds rows by zone number. The rows are made on the first
 * call of All and stay unchanged until the program ends, so pointers and references from Find and
 * Get can be kept. Get builds on Find and replaces its null with a fallback row that All does not
 * list. The ground builders are stored as plain function pointers: making the rows builds no
 * tiles.
 */
#include "Game/LevelFramework/ZoneTable.h"

#include "Game/Foundation/SoundLists.h"
#include "Game/LevelFramework/ZoneGroundSets.h"

namespace game {
namespace ZoneTable {
namespace {

// Designated initialisers have to follow the order in which ZoneDescription declares its fields; a
// field left out keeps its declared default, which for an obstacle flag is false. Totem heights
// add points and head heights: on a head 40 points high, the city's first system (-0.5 heads) sits
// 20 points below the centre and the second (-0.3) 12 below. The forest has to name secondZ to get
// a second system, since the default -1 means one only.
std::vector<ZoneDescription> MakeRows() {
    // Names and sounds are held as pointers and spans, not copied: what they point at has to
    // outlive the rows, as string literals do.
    return {
        {.zone = LevelCity,
         .name = "city",
         .background = "city",
         .colors = {{38, 54, 66}, {38, 54, 66}, {38, 54, 66}},
         .ambientSounds = CityAmbientSounds,
         .groundSet = ZoneGroundSets::Paved,
         .plants = "decor_shrub_",
         .obstacles = {.steelBridges = true,
                       .stoneBridges = true,
                       .brokenHouses = true,
                       .benches = true,
                       .flowerpots = true,
                       .wheelsAskew = true,
                       .totem = {.file = "particles/totem_city.plist",
                                 .firstZ = 0,
                                 .secondZ = 4,
                                 .firstRiseHeads = -0.5f,
                                 .secondRiseHeads = -0.3f,
                                 .secondTotalParticles = 50}}},
        {.zone = LevelForest,
         .name = "forest",
         .background = "forest",
         .colors = {{73, 46, 2}, {111, 58, 14}, {73, 46, 2}},
         .ambientSounds = ForestAmbientSounds,
         .groundSet = ZoneGroundSets::Meadow,
         .plants = "decor_bushes_",
         .obstacles = {.woodenBridges = true,
                       .stoneBridges = true,
                       .brokenHouses = true,
                       .wheelsAskew = true,
                       .totem = {.file = "particles/totem_forest.plist", .firstZ = 4, .secondZ = 0}}},
        {.zone = LevelCave,
         .name = "cave",
         .background = "cave",
         .colors = {{28, 58, 77}, {90, 141, 150}, {28, 58, 77}},
         .ambientSounds = CaveAmbientSounds,
         .groundSet = ZoneGroundSets::Rock,
         .plants = "decor_musroom_",
         .obstacles = {.woodenBridges = true,
                       .stoneBridges = true,
                       .simpleHouses = true,
                       .caveCarriages = true,
                       .flowerpots = true,
                       .totem = {.file = "particles/totem_cave.plist",
                                 .firstZ = 0,
                                 .secondZ = 0,
                                 .firstRise = -5.0f,
                                 .secondRise = -5.0f,
                                 .secondSpinsBack = true,
                                 .secondRecoloured = true,
                                 .secondStartColor = {0.0f, 0.5f, 0.95f, 1.0f},
                                 .secondEndColor = {0.5f, 0.5f, 0.95f, 1.0f}}}},
        {.zone = LevelSwamp,
         .name = "swamp",
         .background = "swamp",
         .colors = {{6, 41, 41}, {46, 115, 97}, {6, 41, 41}},
         .ambientSounds = SwampAmbientSounds,
         .groundSet = ZoneGroundSets::Meadow,
         .plants = "decor_reeds_",
         .obstacles = {.woodenBridges = true,
                       .stiltBridges = true,
                       .brokenHouses = true,
                       .simpleHouses = true,
                       .totem = {.file = "particles/totem_swamp.plist", .firstZ = 0, .secondZ = -1, .firstRise = 5.0f}}},
    };
}

// A level of no zone (a test's, or one set up before any zone): no sheet, ground or background,
// and the obstacles such a level has always built.
ZoneDescription NoZone() {
    // The defaults leave groundSet null, the sounds empty and the totem without a file, so whoever
    // reads this row has to test groundSet before calling it.
    ZoneDescription none;
    ZoneObstacleLooks& looks = none.obstacles;
    looks.woodenBridges = looks.stoneBridges = looks.brokenHouses = looks.flowerpots = looks.wheelsAskew = true;
    return none;
}

}  // namespace

const std::vector<ZoneDescription>& All() {
    static const std::vector<ZoneDescription> rows = MakeRows();
    return rows;
}

const ZoneDescription* Find(int zone) {
    // The number is compared, not used as an index, so a negative or too large one just finds
    // nothing. If two rows had the same zone, the first would win.
    for (const ZoneDescription& row : All())
        if (row.zone == zone) return &row;
    return nullptr;
}

const ZoneDescription& Get(int zone) {
    static const ZoneDescription none = NoZone();
    const ZoneDescription* row = Find(zone);
    // The fallback does not carry the number asked for: its zone stays LevelLast.
    return row != nullptr ? *row : none;
}

}  // namespace ZoneTable
}  // namespace game
