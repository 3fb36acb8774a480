#include "Game/Environments/BackgroundFactory.h"

#include "Engine/engine.h"
#include "Game/Environments/CaveBackground.h"
#include "Game/Environments/CityBackground.h"
#include "Game/Environments/ForestBackground.h"
#include "Game/Environments/SwampBackground.h"

namespace game {
namespace BackgroundFactory {

BackgroundLayer* Create(unsigned kind) {
    switch (kind) {
        case kForest: return ForestBackground::create();
        case kCity: return CityBackground::create();
        case kCave: return CaveBackground::create();
        case kSwamp: return SwampBackground::create();
        default:
            engine::CCLog("BackgroundFactory: no background of kind %u", kind);
            return nullptr;
    }
}

}  // namespace BackgroundFactory
}  // namespace game
