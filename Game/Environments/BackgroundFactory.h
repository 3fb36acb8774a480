#pragma once
// Turns a background kind into a zone background: 0 forest, 1 city, 2 cave, 3 swamp (the zones'
// level types count differently: a zone's row names its background, see KindNamed). Each
// background registers itself from its own file. Used by the zone levels and by the shop's
// running preview, which holds the parallax node at (0, 0).
#include <string>

namespace game {

class BackgroundLayer;

namespace BackgroundFactory {

constexpr unsigned kForest = 0;
constexpr unsigned kCity = 1;
constexpr unsigned kCave = 2;
constexpr unsigned kSwamp = 3;
constexpr unsigned kNoKind = ~0u;

// Makes an autoreleased background, or null.
using Creator = BackgroundLayer* (*)();

// Stores the creator under the kind and the name (a later call replaces it). Always true.
bool Register(unsigned kind, const std::string& name, Creator creator);
// The kind registered under the name; kNoKind when none is.
unsigned KindNamed(const std::string& name);

// Autoreleased and not yet set up (the caller adds it, gives it its camera source and calls
// Init); null for an unknown kind or when the layer cannot be initialised.
BackgroundLayer* Create(unsigned kind);

}  // namespace BackgroundFactory
}  // namespace game
