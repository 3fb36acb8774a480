/*
 * Picks who answers the hero's questions about enemies: the installed registry, then the default,
 * then an empty one.
 */
#include "Game/Characters/IEnemyQueries.h"

namespace game {

namespace {

// Overrides just the pure virtuals; the base class bodies answer the rest, such as a null nearest
// enemy.
class NoEnemies final : public IEnemyQueries {
public:
    bool IsAnyInRange(CharacterBase*) override { return false; }
    void DragRagdolls(const engine::CCPoint&) override {}
    void StopRagdollDrags() override {}
};

NoEnemies g_noEnemies;
IEnemyQueries* g_installed = nullptr;
IEnemyQueries* g_default = nullptr;

}  // namespace

IEnemyQueries& IEnemyQueries::Instance() {
    if (g_installed != nullptr) return *g_installed;
    return g_default != nullptr ? *g_default : g_noEnemies;
}

void IEnemyQueries::SetInstance(IEnemyQueries* queries) { g_installed = queries; }

void IEnemyQueries::SetDefault(IEnemyQueries* queries) { g_default = queries; }

}  // namespace game
