#pragma once
// The tier-4 crystal (kind 4, "crystal4"): worth 4, animation "ignis_4b".
#include "Game/Pickables/Crystal.h"

namespace game {

class CrystalTier4 : public Crystal {
public:
    static constexpr int kKind = 4;
    static constexpr const char* kName = "crystal4";

    CrystalTier4(const PickableDescriptor& descriptor, std::unique_ptr<PickableContext>& context)
        : Crystal(descriptor, context, "ignis_4b") {}

    static bool Register();
};

}  // namespace game
