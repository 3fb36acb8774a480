// The end totem on a level of the test's own that records what the totem asks of it: the enemies
// calmed once within 400 points, the hero stopped once within 64, his touch begun only once he
// stands still, and at the touch's frame the level completed or the hero struck down by the mode
// and the boss. The effect's figure is not there, nor, in one case, the hero's touch: the totem
// then does at once what their frames would have started, so that a level still ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/EngineFixture.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/IObstacleWorld.h"
#include "Game/Foundation/ObstacleContext.h"
#include "Game/Foundation/ObstacleFactory.h"
#include "Game/Obstacles/EndTotem.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Support/ScreenSetUp.h"

using namespace game;

namespace {

class RecordingLevel : public IObstacleWorld {
public:
    engine::CCSize GetTileSize() override { return engine::CCSize(36, 36); }
    int GetZone() override { return zone; }
    engine::ccColor3B GetLevelColor(int, unsigned) override { return engine::ccColor3B{255, 255, 255}; }
    void InsertCollisionEntity(std::shared_ptr<PhxEntity>, TileMap*) override {}
    std::unique_ptr<PhxEntity> CreateHeroTrigger(const std::string&, bool) override { return nullptr; }
    BatchNodeLayer* GetObjectLayer() override { return nullptr; }
    void AddObject(TileMap*, GameObject*, int) override {}
    std::string Describe(const GroundObject&) override { return ""; }
    void AddParticles(ParticleSystemQuad*, int) override {}

    int GetGameMode() override { return mode; }
    bool IsBossKilled() override { return bossKilled; }
    int GetPauseCount() override { return 0; }
    void CalmEnemies() override { ++calms; }
    void CompleteLevel() override { ++completions; }

    bool HasHero() override { return true; }
    engine::CCPoint GetHeroPosition() override { return hero; }
    void StopHero() override { ++stops; }
    bool IsHeroAtRest() override { return atRest; }
    FTCAnimationHandle* PlayHeroTouch() override {
        ++touches;
        return withTouch ? &touch : nullptr;
    }
    FTCCharacter* GetHeroFigure() override { return nullptr; }
    void StrikeHero(IAttacker* attacker) override {
        ++strikes;
        killer = attacker;
    }

    int zone = LevelForest;
    int mode = kModeAdventure;
    bool bossKilled = false;
    bool withTouch = true;
    engine::CCPoint hero{0, 0};
    bool atRest = false;
    FTCAnimationHandle touch;
    int calms = 0, stops = 0, touches = 0, completions = 0, strikes = 0;
    IAttacker* killer = nullptr;
};

class EndTotemTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsWorld::Reset();
    }
    void TearDown() override {
        EngineTest::TearDown();  // the totems go with the autorelease pool, their sensors with them
        PhysicsWorld::Destroy();
    }
    // A totem at x 1000 of the level, made by the factory as the level's placement makes it.
    EndTotem* Totem() {
        auto context = std::make_unique<ObstacleContext>(engine::CCSize(2, 4), LevelForest, false, true, "", nullptr,
                                                         engine::CCPoint(1000, 100), false);
        context->world = &m_level;
        auto* totem = dynamic_cast<EndTotem*>(ObstacleFactory::Instance()->CreateById(EndTotem::kKindId, context));
        if (totem != nullptr) totem->setPosition(engine::CCPoint(1000, 100));
        return totem;
    }
    // The hero at x, one level step.
    void HeroAt(EndTotem* totem, float x) {
        m_level.hero = engine::CCPoint(x, 100);
        totem->Update(1.0f / 60);
    }

    RecordingLevel m_level;
};

TEST_F(EndTotemTest, ItCalmsTheEnemiesOnceAndStopsTheHeroOnceAsHeNears) {
    EndTotem* totem = Totem();
    ASSERT_NE(totem, nullptr);
    HeroAt(totem, 590);
    EXPECT_EQ(m_level.calms, 0);
    HeroAt(totem, 601);  // 399 points before it
    EXPECT_EQ(m_level.calms, 1);
    HeroAt(totem, 930);
    EXPECT_EQ(m_level.stops, 0);
    HeroAt(totem, 940);  // 60 points
    HeroAt(totem, 950);
    EXPECT_EQ(m_level.stops, 1);
    EXPECT_EQ(m_level.calms, 1);
    // He touches it only once he stands still, and only once.
    EXPECT_EQ(m_level.touches, 0);
    m_level.atRest = true;
    HeroAt(totem, 955);
    HeroAt(totem, 955);
    EXPECT_EQ(m_level.touches, 1);
    EXPECT_TRUE(totem->IsTouchStarted());
    EXPECT_EQ(m_level.completions + m_level.strikes, 0) << "before the touch's frame";
}

TEST_F(EndTotemTest, AtTheTouchsFrameTheModeAndTheBossDecideBetweenTheLevelsEndAndTheLightning) {
    struct Case {
        const char* name;
        int mode;
        bool bossKilled;
        bool withTouch;  // the hero has his touch
        bool completes;  // else struck down
    };
    const Case cases[] = {
        {"adventure", IObstacleWorld::kModeAdventure, false, true, true},
        {"survival, boss killed", IObstacleWorld::kModeSurvival, true, true, true},
        {"survival, boss escaped", IObstacleWorld::kModeSurvival, false, true, false},
        {"survival, boss escaped, no touch", IObstacleWorld::kModeSurvival, false, false, false},
        {"adventure, no touch", IObstacleWorld::kModeAdventure, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_level = RecordingLevel();
        m_level.mode = c.mode;
        m_level.bossKilled = c.bossKilled;
        m_level.withTouch = c.withTouch;
        m_level.atRest = true;
        EndTotem* totem = Totem();
        ASSERT_NE(totem, nullptr);
        HeroAt(totem, 950);
        EXPECT_EQ(totem->IsActive(), c.completes);  // its particles' flag
        ASSERT_EQ(m_level.touches, 1);
        if (c.withTouch) {
            m_level.touch.FireFrame(EndTotem::kTouchFrame - 1, 0.0f);
            EXPECT_EQ(m_level.completions + m_level.strikes, 0);
            m_level.touch.FireFrame(EndTotem::kTouchFrame, 0.0f);
            m_level.touch.FireFrame(EndTotem::kTouchFrame, 0.0f);  // a frame shown twice counts once
        }
        EXPECT_EQ(m_level.completions, c.completes ? 1 : 0);
        EXPECT_EQ(m_level.strikes, c.completes ? 0 : 1);
        if (!c.completes) {
            EXPECT_EQ(m_level.killer, static_cast<IAttacker*>(totem));
        }
        EXPECT_TRUE(totem->IsEffectFrameHandled());
    }
}

}  // namespace

namespace {

// Each zone dresses the totem's head with its own particles: how many systems, where each sits
// against the head (design points plus head heights) and how the second differs from the first.
TEST_F(EndTotemTest, EachZoneDressesTheHeadWithItsOwnParticles) {
    testsupport::ScopedResourceFiles files(QUILL_RESOURCES_DIR, {"ipad"});
    TextureManager::Instance().AddToGroup(2, "forest");
    struct Case {
        int zone;
        int systems;
        float firstRise, firstRiseHeads, secondRise, secondRiseHeads;
        unsigned secondTotal;  // 0: as many as the first
        bool secondSpinsBack;
        bool secondBlue;  // starts {0, 0.5, 0.95, 1}, ends {0.5, 0.5, 0.95, 1}
    };
    const Case cases[] = {
        {LevelCity, 2, 0, -0.5f, 0, -0.3f, 50, false, false},
        {LevelForest, 2, 0, 0, 0, 0, 0, false, false},
        {LevelCave, 2, -5, 0, -5, 0, 0, true, true},
        {LevelSwamp, 1, 5, 0, 0, 0, 0, false, false},
        {LevelCommon, 0, 0, 0, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        m_level = RecordingLevel();
        m_level.zone = c.zone;
        EndTotem* totem = Totem();
        ASSERT_NE(totem, nullptr);
        ASSERT_NE(totem->GetHead(), nullptr);
        const float head = totem->GetHead()->getContentSize().height;
        ASSERT_GT(head, 0.0f);
        ParticleSystemQuad* first = totem->GetParticles(0);
        ParticleSystemQuad* second = totem->GetParticles(1);
        EXPECT_EQ((first != nullptr) + (second != nullptr), c.systems);
        const float headY = 100 + totem->GetHeadOffset().y;
        if (first == nullptr) continue;
        EXPECT_FLOAT_EQ(first->getPositionY(), headY + c.firstRise + c.firstRiseHeads * head);
        if (second == nullptr) continue;
        EXPECT_FLOAT_EQ(second->getPositionY(), headY + c.secondRise + c.secondRiseHeads * head);
        EXPECT_EQ(second->getTotalParticles(), c.secondTotal != 0 ? c.secondTotal : first->getTotalParticles());
        EXPECT_EQ(second->getTangentialAccel(),
                  c.secondSpinsBack ? -first->getTangentialAccel() : first->getTangentialAccel());
        if (c.secondBlue) {
            EXPECT_FLOAT_EQ(second->getStartColor().g, 0.5f);
            EXPECT_FLOAT_EQ(second->getStartColor().b, 0.95f);
            EXPECT_FLOAT_EQ(second->getEndColor().r, 0.5f);
        } else {
            EXPECT_EQ(second->getStartColor().r, first->getStartColor().r);
        }
    }
    TextureManager::Instance().ReleaseGroup(2);
}

}  // namespace
