/*
 * Registers kind A under two names while statics are initialised; its maker empties the caller's
 * context, which it gets by reference, before it returns the new object.
 */
#include "tests/Game/Foundation/RegistryFixtures.h"

#include "Game/Foundation/NameTables.h"

namespace testfixtures {
namespace {
const char* const kNames[] = {"testhouse", "kinda"};

bool RegisterA() {
    return TestKindFactory::Instance()->Register(
        kKindA,
        [](std::unique_ptr<TestKindContext>& context) {
            context.reset();
            return new TestKind{kKindA};
        },
        game::StringUtils::ToVector(kNames), {});
}
}  // namespace

const bool g_registeredA = RegisterA();

}  // namespace testfixtures
