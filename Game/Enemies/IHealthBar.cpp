/*
 * Keeps one replaceable maker, empty until set, and builds every health bar through it, or returns
 * null.
 */
#include "Game/Enemies/IHealthBar.h"

namespace game {

namespace {
IHealthBar::Maker& Installed() {
    static IHealthBar::Maker maker;
    return maker;
}
}  // namespace

IHealthBar* IHealthBar::Make(float maximum) { return Installed() ? Installed()(maximum) : nullptr; }

void IHealthBar::SetMaker(Maker maker) { Installed() = std::move(maker); }

}  // namespace game
