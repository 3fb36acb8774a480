#pragma once
// A popup's button from the interface sheet's pair of frames `base` + "_off.png" (normal) and
// `base` + "_on.png" (pressed). Without the frames (sheet not loaded) the button is an invisible
// 44 x 44 point item, so the popup still works.
#include <string>

#include "Engine/engine.h"

namespace game {

engine::CCMenuItem* CreatePopupButton(const std::string& base, engine::CCObject* target,
                                      engine::SEL_MenuHandler selector);

}  // namespace game
