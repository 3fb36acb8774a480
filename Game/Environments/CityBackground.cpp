#include "Game/Environments/CityBackground.h"

#include "Game/Foundation/StringUtils.h"

namespace game {

void CityBackground::Init() {
    BackgroundLayer::Init();
    engine::ccglClearColor(224.f / 255.f, 238.f / 255.f, 245.f / 255.f, 1.f);
    std::vector<std::string> buildings;
    for (int n = 1; n <= 19; ++n) buildings.push_back("back_buildings_" + StringUtils::IntToStringPadded(n, 2) + ".png");
    AddLayer(std::make_unique<ParallaxDesc>(1.f, engine::CCPoint(0.95f, 1.f), 1, 0, 2, buildings, 150.f, 50.f));
}

}  // namespace game
