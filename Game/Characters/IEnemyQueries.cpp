#include "Game/Characters/IEnemyQueries.h"

namespace game {

namespace {

class NoEnemies final : public IEnemyQueries {
public:
    bool IsAnyInRange(CharacterBase*) override { return false; }
    void DragRagdolls(const engine::CCPoint&) override {}
    void StopRagdollDrags() override {}
};

NoEnemies g_noEnemies;
IEnemyQueries* g_installed = nullptr;

}  // namespace

IEnemyQueries& IEnemyQueries::Instance() { return g_installed != nullptr ? *g_installed : g_noEnemies; }

void IEnemyQueries::SetInstance(IEnemyQueries* queries) { g_installed = queries; }

}  // namespace game
