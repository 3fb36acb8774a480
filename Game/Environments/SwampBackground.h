#pragma once
#include "Game/Environments/BackgroundLayer.h"

namespace game {

class SwampBackground : public BackgroundLayer {
public:
    static SwampBackground* create() { return CreateBackground<SwampBackground>(); }

    void Init() override;

private:
    friend class BackgroundLayer;
    SwampBackground() = default;
};

}  // namespace game
