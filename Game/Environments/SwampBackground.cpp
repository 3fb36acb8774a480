#include "Game/Environments/SwampBackground.h"

#include "Game/Foundation/StringUtils.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

void SwampBackground::Init() {
    BackgroundLayer::Init();
    std::vector<std::string> decor;
    for (int n = 1; n <= 20; ++n) decor.push_back("swamp_decor_" + StringUtils::IntToStringPadded(n, 2) + ".png");
    const float y = ScreenUtils::GetScreenSize().height - 1550.f * ScreenUtils::ResourceScale - 1.f;
    AddLayer(std::make_unique<ParallaxDesc>(1.f, engine::CCPoint(0.9f, 1.f), 4, 0, 2, decor, y, 30.f));
}

}  // namespace game
