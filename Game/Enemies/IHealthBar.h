#pragma once
// The small bar over an enemy that shows its hit points. The interface layer installs the maker;
// without one enemies have no bar.
#include <functional>

#include "Engine/engine.h"

namespace game {

class IHealthBar {
public:
    virtual ~IHealthBar() = default;
    // The bar's node (the enemy attaches it over itself).
    virtual engine::CCNode* GetNode() = 0;
    virtual void SetMaximum(float maximum) = 0;
    virtual void SetValue(float value) = 0;

    // Makes a bar of that maximum, its node autoreleased; null when no maker is installed.
    using Maker = std::function<IHealthBar*(float maximum)>;
    static IHealthBar* Make(float maximum);
    static void SetMaker(Maker maker);
};

}  // namespace game
