#pragma once
#include "Game/Environments/BackgroundLayer.h"

namespace game {

class CityBackground : public BackgroundLayer {
public:
    static CityBackground* create() { return CreateBackground<CityBackground>(); }

    void Init() override;

private:
    friend class BackgroundLayer;
    CityBackground() = default;
};

}  // namespace game
