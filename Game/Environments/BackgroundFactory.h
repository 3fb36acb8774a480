#pragma once
// Turns a background kind into a zone background: 0 forest, 1 city, 2 cave, 3 swamp (the zones'
// level types count differently, so every caller maps its own zone). Used by the zone levels and
// by the shop's running preview, which holds the parallax node at (0, 0).
namespace game {

class BackgroundLayer;

namespace BackgroundFactory {

constexpr unsigned kForest = 0;
constexpr unsigned kCity = 1;
constexpr unsigned kCave = 2;
constexpr unsigned kSwamp = 3;

// Autoreleased and not yet set up (the caller adds it, gives it its camera source and calls
// Init); null for an unknown kind or when the layer cannot be initialised.
BackgroundLayer* Create(unsigned kind);

}  // namespace BackgroundFactory
}  // namespace game
