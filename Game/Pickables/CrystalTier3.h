#pragma once
// The tier-3 crystal (kind 3, "crystal3"): worth 3, animation "ignis_3b".
#include "Game/Pickables/Crystal.h"

namespace game {

class CrystalTier3 : public Crystal {
public:
    static constexpr int kKind = 3;
    static constexpr const char* kName = "crystal3";

    CrystalTier3(const PickableDescriptor& descriptor, std::unique_ptr<PickableContext>& context)
        : Crystal(descriptor, context, "ignis_3b") {}

    static bool Register();
};

}  // namespace game
