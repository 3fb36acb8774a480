#pragma once
// Figures from the generated pack: its character sheet in a texture group of the test's own, the
// screen at 32 points per metre, the figure caches emptied and a physics world; all of it put
// back when the test ends, so that the next test of the program finds none of it.
#include <memory>
#include <string>

#include "Engine/EngineFixture.h"
#include "Game/Assets/AssetsFixture.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"

namespace game::herotest {

struct PackFigureWorld {
    int textureGroup;
    float resourceScale;   // ScreenUtils::ResourceScale while the test runs
    b2Vec2 gravity;
    float contentScale = 1.0f;  // the director's content scale factor while the test runs
};

class PackFigureTest : public enginetest::EngineTest {
protected:
    explicit PackFigureTest(PackFigureWorld world) : m_world(world) {}
    void SetUp() override {
        EngineTest::SetUp();
        director()->setContentScaleFactor(m_world.contentScale);
        m_files = std::make_unique<assetstest::FixtureFiles>(std::string(QUILL_RESOURCES_DIR) + "/ipad/");
        m_savedScale = ScreenUtils::ResourceScale;
        ScreenUtils::ResetForTesting();
        ScreenUtils::Init();  // 32 points per metre
        ScreenUtils::ResourceScale = m_world.resourceScale;
        TextureManager::Instance().AddToGroupWithFormat(m_world.textureGroup, "characters",
                                                        engine::kCCTexture2DPixelFormat_RGBA8888);
        // Figures and settings of other tests' packs are not this pack's.
        FTCPrototypeCache::Clear();
        FTCSettings::ClearCache();
        PhysicsWorld::Reset();
        PhysicsWorld::World()->SetGravity(m_world.gravity);
    }
    void TearDown() override {
        PhysicsWorld::Destroy();
        FTCPrototypeCache::Clear();
        FTCSettings::ClearCache();
        engine::CCPoolManager::sharedPoolManager()->pop();
        TextureManager::Instance().ReleaseGroup(m_world.textureGroup);
        ScreenUtils::ResourceScale = m_savedScale;
        ScreenUtils::ResetForTesting();
        m_files.reset();
        director()->setContentScaleFactor(1.0f);
        EngineTest::TearDown();
    }

private:
    PackFigureWorld m_world;
    std::unique_ptr<assetstest::FixtureFiles> m_files;
    float m_savedScale = 1.0f;
};

}  // namespace game::herotest
