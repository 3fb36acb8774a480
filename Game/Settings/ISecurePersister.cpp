#include "Game/Settings/ISecurePersister.h"

#include "Game/Foundation/Singleton.h"
#include "Game/Settings/SaveWriter.h"

namespace game {
namespace {
GlobalOwner<ISecurePersister> g_secureStore;
unsigned g_generation = 0;
}  // namespace

ISecurePersister* ISecurePersister::Instance() { return g_secureStore.Get(); }

void ISecurePersister::SetInstance(std::unique_ptr<ISecurePersister> store) {
    // The writes queued before use the store they were made with.
    SaveWriter::WaitForAll();
    g_secureStore.Reset(std::move(store));
    ++g_generation;
}

unsigned ISecurePersister::InstanceGeneration() { return g_generation; }

}  // namespace game
