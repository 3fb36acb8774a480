#pragma once
// The tier-1 crystal (kind 1, "crystal1"): worth 1, animation "ignis_1b".
#include "Game/Pickables/Crystal.h"

namespace game {

class CrystalTier1 : public Crystal {
public:
    static constexpr int kKind = 1;
    static constexpr const char* kName = "crystal1";

    CrystalTier1(const PickableDescriptor& descriptor, std::unique_ptr<PickableContext>& context)
        : Crystal(descriptor, context, "ignis_1b") {}

    static bool Register();
};

}  // namespace game
