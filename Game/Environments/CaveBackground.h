#pragma once
#include "Game/Environments/BackgroundLayer.h"

namespace game {

class CaveBackground : public BackgroundLayer {
public:
    static CaveBackground* create() { return CreateBackground<CaveBackground>(); }

    void Init() override;

private:
    friend class BackgroundLayer;
    CaveBackground() = default;
};

}  // namespace game
