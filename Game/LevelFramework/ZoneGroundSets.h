#pragma once
// The zones' ground tile sets, built from a zone's row: numbered frame names, the ground
// decorations by their look, and the three layouts of ground the zones use.
#include <memory>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/LevelFramework/TileGroup.h"

namespace game {

struct ZoneDescription;

namespace ZoneGroundSets {

// One ground decoration: rotation and scale ranges, sway, y bounds (either order); every one is
// mirrored at random.
TileDecoration Decoration(const std::string& name, int rotationMin, int rotationMax, float scaleMin, float scaleMax,
                          bool sway, float yA, float yB);
// The same, tinted and centred.
TileDecoration TintedDecoration(const std::string& name, bool sway, const engine::ccColor3B& tint);
// The zone's three plants ("<plants>01.png" to "03.png"), tinted with its colour 1.
std::vector<TileDecoration> Plants(const ZoneDescription& zone, bool sway);

// Swords 01 to 05: their y bounds end at `deep` (03 at `deep` + 2) from `top`.
std::vector<TileDecoration> Swords(float top);
// Grass 01 to 09 as the meadows plant them.
std::vector<TileDecoration> MeadowGrass();
// Fenwax first to last.
std::vector<TileDecoration> Fenwax(int first, int last);

// Grass (0) and hill (1) on the surface, turning into each other through the grass end and start
// tiles, and roots (2) below (the forest, the swamp).
std::unique_ptr<std::vector<TileGroup>> Meadow(const ZoneDescription& zone);
// Grass (0) and long runs of paving (3) on the surface, bricks (2) below (the city).
std::unique_ptr<std::vector<TileGroup>> Paved(const ZoneDescription& zone);
// One rock group (3) that never changes, bricks (2) below (the cave).
std::unique_ptr<std::vector<TileGroup>> Rock(const ZoneDescription& zone);

}  // namespace ZoneGroundSets
}  // namespace game
