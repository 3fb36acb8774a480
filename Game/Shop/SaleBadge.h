#pragma once
// The pulsing "sale" picture on shop rows, tabs and the main menu's shop button. It pulses from
// its creation on, also while hidden; its owner shows it while a sale is on.
#include "Engine/engine.h"

namespace game {

class SaleBadge : public engine::CCSprite {
public:
    static constexpr const char* kFrame = "sale_badge.png";

    // At `position` (points of the parent's space); null when the frame is in no loaded sheet.
    static SaleBadge* create(const engine::CCPoint& position);
    bool init(engine::CCSpriteFrame* frame, const engine::CCPoint& position);
};

}  // namespace game
