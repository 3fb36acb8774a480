#pragma once
// A blow of a boss that aims at no zone of its target's own: the blow carries its zone with it, so
// the zone lives as long as anyone (the target's hit and ragdoll states) still holds the blow.
#include <memory>

#include "Game/Characters/AttackData.h"
#include "Game/Characters/TargetZone.h"

namespace game {

inline std::shared_ptr<AttackData> MakeZonedAttack(const TargetZone& zone) {
    struct Holder {
        AttackData data;
        TargetZone zone;
    };
    auto holder = std::make_shared<Holder>();
    holder->zone = zone;
    holder->data.zone = &holder->zone;
    return std::shared_ptr<AttackData>(holder, &holder->data);
}

}  // namespace game
