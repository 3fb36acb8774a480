/*
 * Registers kind B under a name that kind A uses too, with a callback returning true and a maker
 * that leaves the context alone.
 */
#include "tests/Game/Foundation/RegistryFixtures.h"

#include "Game/Foundation/NameTables.h"

namespace testfixtures {
namespace {
const char* const kNames[] = {"testhouse"};

bool RegisterB() {
    return TestKindFactory::Instance()->Register(
        kKindB, [](std::unique_ptr<TestKindContext>&) { return new TestKind{kKindB}; },
        game::StringUtils::ToVector(kNames), [] { return true; });
}
}  // namespace

const bool g_registeredB = RegisterB();

}  // namespace testfixtures
