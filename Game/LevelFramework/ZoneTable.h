#pragma once
// The zones (city, forest, cave, swamp) as data: one row each says everything that differs from
// zone to zone: the sheet, ground tile set, background, tint colours and ambient sounds, and how
// the obstacles look and which of them the zone builds. Every file that needs to know about a
// zone reads its row here; a new zone is one more row.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "Engine/engine.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/LevelFramework/TileGroup.h"

namespace game {

struct ZoneDescription;

// The texture group that holds the sheet of the zone shown last (by a level or the shop's preview).
constexpr int kZoneTextureGroup = 2;

// Builds a zone's ground tile groups (in set order) from its row.
using GroundSetBuilder = std::unique_ptr<std::vector<TileGroup>> (*)(const ZoneDescription& zone);

// The end totem's particles on its head. Each system sits `rise` design points plus `riseHeads`
// head heights above the head's centre.
struct TotemParticlesLook {
    const char* file = nullptr;  // null: no particles
    int firstZ = 0;
    int secondZ = -1;  // -1: one system only
    float firstRise = 0.0f;
    float firstRiseHeads = 0.0f;
    float secondRise = 0.0f;
    float secondRiseHeads = 0.0f;
    int secondTotalParticles = 0;  // 0 keeps the file's count
    bool secondSpinsBack = false;  // turns its tangential acceleration around
    bool secondRecoloured = false;
    engine::ccColor4F secondStartColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::ccColor4F secondEndColor{0.0f, 0.0f, 0.0f, 0.0f};
};

// What the zone's obstacles build and how they look.
struct ZoneObstacleLooks {
    bool steelBridges = false;
    bool woodenBridges = false;
    bool stoneBridges = false;
    bool stiltBridges = false;   // the swamp's wooden bridge on poles
    bool brokenHouses = false;
    bool simpleHouses = false;   // a house placeholder takes the simple house where the zone has it
    bool benches = false;        // on 2-tile-high places at least 4 wide
    bool caveCarriages = false;  // on 3 x 4 places
    bool flowerpots = false;     // on 2-tile-high places at least 4 wide that may shrink
    bool wheelsAskew = false;    // cart wheels of the cage and the gallows mirrored at random, the cage's tilted
    TotemParticlesLook totem;
};

struct ZoneDescription {
    LevelType zone = LevelLast;
    // The zone's sheet, its level's factory name and its data folder ("release/<name>").
    const char* name = "";
    // The name the zone's background registered under.
    const char* background = "";
    engine::ccColor3B colors[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    std::span<const char* const> ambientSounds;
    GroundSetBuilder groundSet = nullptr;
    // The prefix of the three tinted plant frames on the ground ("<prefix>01.png" …), coloured with colour 1.
    const char* plants = "";
    ZoneObstacleLooks obstacles;
};

namespace ZoneTable {

// Every zone, in LevelType order.
const std::vector<ZoneDescription>& All();
// The zone's row, or null for a type that is no zone.
const ZoneDescription* Find(int zone);
// The zone's row, or the row of no zone (no background, sheet or ground; the obstacles a level
// with no zone builds) for a type that is no zone.
const ZoneDescription& Get(int zone);

}  // namespace ZoneTable
}  // namespace game
