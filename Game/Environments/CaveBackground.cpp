#include "Game/Environments/CaveBackground.h"

#include "Game/Utils/ScreenUtils.h"

namespace game {

void CaveBackground::Init() {
    BackgroundLayer::Init();
    AddLayer(std::make_unique<ParallaxDesc>(1.f, engine::CCPoint(0.9f, 1.f), 1, 0, 2,
                                            std::vector<std::string>{"sun.png"}, ScreenUtils::GetScreenSize().height, 0.f));
}

}  // namespace game
