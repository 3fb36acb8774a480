#include "Game/Settings/ISecurePersister.h"

#include "Game/Foundation/Singleton.h"

namespace game {
namespace {
GlobalOwner<ISecurePersister> g_secureStore;
}  // namespace

ISecurePersister* ISecurePersister::Instance() { return g_secureStore.Get(); }

void ISecurePersister::SetInstance(std::unique_ptr<ISecurePersister> store) { g_secureStore.Reset(std::move(store)); }

}  // namespace game
