#pragma once
// A small factory family for the tests, filled from two source files while statics are
// initialised, as the game's kinds fill their factories.
#include <memory>

#include "Game/Foundation/KindRegistry.h"
#include "Game/Foundation/Singleton.h"

namespace testfixtures {

struct TestKind {
    int kind;
};
struct TestKindContext {
    int tag = 0;
};

class TestKindFactory : public game::KindRegistry<TestKind, std::unique_ptr<TestKindContext>&> {
public:
    static TestKindFactory* Instance() { return game::HeldInstance<TestKindFactory>(); }
};

inline constexpr int kKindA = 11;
inline constexpr int kKindB = 12;
extern const bool g_registeredA;
extern const bool g_registeredB;

}  // namespace testfixtures
