#include "Game/Settings/ISecurePersister.h"

#include "Game/Foundation/Singleton.h"

namespace game {
namespace {
GlobalOwner<ISecurePersister> g_secureStore;
unsigned g_generation = 0;
}  // namespace

ISecurePersister* ISecurePersister::Instance() { return g_secureStore.Get(); }

void ISecurePersister::SetInstance(std::unique_ptr<ISecurePersister> store) {
    g_secureStore.Reset(std::move(store));
    ++g_generation;
}

unsigned ISecurePersister::InstanceGeneration() { return g_generation; }

}  // namespace game
