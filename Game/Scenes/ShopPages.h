#pragma once
// The menu pages of the shop scene (about, options, character, achievements) live beside the shop,
// so neither folder may name the other: this layer, above both, hands the pages to the shop scene
// by id and answers what the pages ask of the scenes above them (another page, the preview's
// outfit, the tutorial run).

namespace game {

// Before the shop scene loads (it builds its pages then). Doing it again changes nothing.
void InstallShopPages();

}  // namespace game
