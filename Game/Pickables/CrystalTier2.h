#pragma once
// The tier-2 crystal (kind 2, "crystal2"): worth 2, animation "ignis_2b".
#include "Game/Pickables/Crystal.h"

namespace game {

class CrystalTier2 : public Crystal {
public:
    static constexpr int kKind = 2;
    static constexpr const char* kName = "crystal2";

    CrystalTier2(const PickableDescriptor& descriptor, std::unique_ptr<PickableContext>& context)
        : Crystal(descriptor, context, "ignis_2b") {}

    static bool Register();
};

}  // namespace game
