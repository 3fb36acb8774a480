/*
 * Gives each test the same start: the services are built on a running engine, the recording host
 * becomes the level's current one, and the run and both power-up timers are set back. Magnet and
 * Immortality keep static state that would pass from one test to the next, so TearDown sets them
 * back as well.
 */
#pragma once
// Pickables on a level of their own: the engine with the null renderer, the progress services (run
// statistics, inventory), a fresh physics world and a recording level host.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Engine/EngineFixture.h"
#include "Support/Catalogues.h"
#include "Support/FakeLevelHost.h"
#include "Game/Physics/GameObject.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Pickables/Immortality.h"
#include "Game/Pickables/Magnet.h"
#include "Game/Pickables/PickableFactory.h"
#include "Game/Progress/FakeRunContext.h"
#include "Game/Progress/ProgressEnv.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Texts/TextManager.h"

namespace pickabletest {

class PickableTest : public enginetest::EngineTest {
protected:
    static void SetUpTestSuite() { testsupport::LoadCatalogues(); }
    void SetUp() override {
        EngineTest::SetUp();
        game::StartProgressServices();
        game::PhysicsWorld::Reset();
        game::ILevelObjectHost::SetCurrent(&host);
        game::RunStatistics::Instance().Reset(false);
        game::Magnet::Reset();
        game::Immortality::Reset();
    }
    void TearDown() override {
        // The pools are emptied and the host is withdrawn while the services and the engine are
        // still up; those two go last, in the reverse of their start.
        game::PickableFactory::Instance()->ClearPools();
        game::ILevelObjectHost::SetCurrent(nullptr);
        game::Magnet::Reset();
        game::Immortality::Reset();
        game::RunStatistics::Instance().SetImmortal(false);
        game::DestroyProgressServices();
        EngineTest::TearDown();
    }
    game::RunStatistics& run() { return game::RunStatistics::Instance(); }

    // Built before SetUp and destroyed after TearDown, in reverse order, so the host set as
    // current stays valid for the whole test.
    progresstest::Device device;
    testsupport::ScopedPlatformService platform;
    progresstest::ScopedClock clock;
    progresstest::FakeRunContext context;
    testsupport::FakeLevelHost host;
};

}  // namespace pickabletest
