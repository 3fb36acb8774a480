// The registry's questions on orcs placed by hand in a level: the nearest enemy ahead and whether
// it is in reach, the attack range with and without an explicit range, where an enemy walks to
// strike, and the movement zones that keep enemies or take them out of the level.
#include <gtest/gtest.h>

#include <optional>

#include "EnemyFixture.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;
using engine::CCPoint;

namespace {

class EnemyRegistryTest : public enemytest::EnemyLevelTest {
protected:
    // An orc (or another kind) at a point, still: no state runs for it.
    Enemy* OrcAt(float x, float y, int kind = EnemyOrc) {
        Enemy* orc = Spawn(kind, 0.0f);
        if (orc == nullptr) return nullptr;
        orc->SetFrozen(true);
        orc->setPosition(CCPoint(x, y));
        orc->SyncBodyToNode();
        return orc;
    }
    // A zombie pushed from 80 points ahead against the hero until the two are pressed together, and
    // left still there; null when it never gets there.
    Enemy* ZombiePressedAgainstTheHero() {
        hero->SetState(CharStateBattleIdle);
        Enemy* zombie = OrcAt(hero->getPositionX() + 80.0f, hero->getPositionY(), EnemyZombie);
        if (zombie == nullptr) return nullptr;
        const bool pressed = StepUntil([&] {
            zombie->GetBody()->SetLinearVelocity(b2Vec2(-2.0f, 0.0f));
            return EnemyRegistry::ArePressedTogether(zombie, hero);
        }, 120);
        zombie->GetBody()->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        return pressed ? zombie : nullptr;
    }
    EnemyRegistry& registry = EnemyRegistry::Instance();
};

TEST_F(EnemyRegistryTest, TheNearestAheadCountsFromTheHerosPlaceAndItsReachFromTheirEdges) {
    bool inRange = true;
    EXPECT_EQ(registry.FindNearestAhead(hero, inRange), nullptr);
    EXPECT_FALSE(inRange);
    EXPECT_FALSE(registry.IsAnyInRange(hero));

    const CCPoint at = hero->getPosition();
    Enemy* behind = OrcAt(at.x - 1.0f, at.y);
    Enemy* level = OrcAt(at.x, at.y);
    Enemy* far = OrcAt(at.x + 300.0f, at.y);
    ASSERT_TRUE(behind && level && far);
    EXPECT_EQ(registry.FindNearestAhead(hero, inRange), level);  // level with the hero counts as ahead
    level->SetDead(true);
    EXPECT_EQ(registry.FindNearestAhead(hero, inRange), far);
    EXPECT_FALSE(inRange);
    // Reach: the hero's 45 points, the enemy's factor 1.5 on the square, from his right edge to its left.
    const float edge = at.x + hero->getContentSize().width / 2.0f + far->getContentSize().width / 2.0f;
    far->setPosition(CCPoint(edge + 55.0f, at.y));
    EXPECT_EQ(registry.FindNearestAhead(hero, inRange), far);
    EXPECT_TRUE(inRange);
    far->setPosition(CCPoint(edge + 56.0f, at.y));
    registry.FindNearestAhead(hero, inRange);
    EXPECT_FALSE(inRange);
}

TEST_F(EnemyRegistryTest, AnExplicitRangeIsNotScaledAndTheGapRunsBetweenTheFacingEdges) {
    const CCPoint at = hero->getPosition();
    Enemy* orc = OrcAt(at.x + 300.0f, at.y);
    ASSERT_NE(orc, nullptr);
    const CCPoint gap = EnemyRegistry::GetGap(orc, hero);
    EXPECT_FLOAT_EQ(gap.x, 300.0f - orc->getContentSize().width / 2.0f - hero->getContentSize().width / 2.0f);
    EXPECT_FLOAT_EQ(EnemyRegistry::GetGap(hero, orc).x, -gap.x);
    EXPECT_TRUE(registry.IsInAttackRange(orc, hero, gap.x));
    EXPECT_FALSE(registry.IsInAttackRange(orc, hero, gap.x - 0.5f));
    EXPECT_FALSE(registry.IsInAttackRange(orc, hero, 0.0f));  // its own 45 points, screen-scaled
}

TEST_F(EnemyRegistryTest, TheRunningHeroStopsAtAWideEnemyHeRunsIntoAndOneAStepOffIsOutOfReach) {
    // The ogre's contact box (twice its 30 points) meets the hero's with its edge further off than
    // his reach on this screen: pressed together, he reaches it.
    Enemy* ogre = OrcAt(hero->getPositionX() + 150.0f, hero->getPositionY(), EnemyOgre);
    ASSERT_NE(ogre, nullptr);
    ASSERT_EQ(hero->GetCurrentStateId(), CharStateMove);
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateId() == CharStateBattleIdle; }, 120));
    const float stoppedAt = hero->getPositionX();
    Steps(60);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateBattleIdle);
    EXPECT_NEAR(hero->getPositionX(), stoppedAt, 5.0f) << "he pushed it along";
    const float gap = -EnemyRegistry::GetGap(hero, ogre).x;
    EXPECT_GT(gap, hero->GetAttackRange() * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode));
    EXPECT_TRUE(registry.IsInAttackRange(hero, ogre, 0.0f)) << "gap " << gap;
    // An explicit range is the range, pressed or not.
    EXPECT_FALSE(registry.IsInAttackRange(hero, ogre, gap - 1.0f));
    // Some steps apart their boxes are not pressed together.
    ogre->setPosition(CCPoint(ogre->getPositionX() + 40.0f, ogre->getPositionY()));
    ogre->SyncBodyToNode();
    EXPECT_FALSE(registry.IsInAttackRange(hero, ogre, 0.0f)) << "gap " << -EnemyRegistry::GetGap(hero, ogre).x;
}

TEST_F(EnemyRegistryTest, AnEnemyTooCloseStepsBackAndOneInReachKeepsItsPlace) {
    const CCPoint at = hero->getPosition();
    const float edges = hero->getContentSize().width / 2.0f + 10.0f;  // the orc is 20 wide
    Enemy* orc = OrcAt(at.x + edges + 5.0f, at.y);
    ASSERT_NE(orc, nullptr);
    CCPoint direction;
    // 5 points from the hero's edge, within its minimum distance of 10: back to exactly 10.
    std::optional<CCPoint> point = registry.FindAttackPosition(hero, orc, direction);
    ASSERT_TRUE(point.has_value());
    EXPECT_FLOAT_EQ(point->x, at.x + edges + 10.0f);
    EXPECT_EQ(direction.x, 1.0f);
    // 30 points away: within its reach of 45, it stays.
    orc->setPosition(CCPoint(at.x + edges + 30.0f, at.y));
    orc->SyncBodyToNode();
    point = registry.FindAttackPosition(hero, orc, direction);
    ASSERT_TRUE(point.has_value());
    EXPECT_FLOAT_EQ(point->x, orc->getPositionX());
    EXPECT_EQ(direction.x, 0.0f);
    // A gap of exactly 400 is still worth approaching; beyond it nothing is.
    orc->setPosition(CCPoint(at.x + edges + 400.0f, at.y));
    orc->SyncBodyToNode();
    EXPECT_TRUE(registry.FindAttackPosition(hero, orc, direction).has_value());
    EXPECT_EQ(direction.x, -1.0f);
    orc->setPosition(CCPoint(at.x + edges + 400.5f, at.y));
    orc->SyncBodyToNode();
    EXPECT_FALSE(registry.FindAttackPosition(hero, orc, direction).has_value());
}

TEST_F(EnemyRegistryTest, AZombiePressedAgainstTheHeroReachesHimAndComesNoNearer) {
    // Its reach of 30 is shorter than the room the hero's contact box keeps before it.
    Enemy* zombie = ZombiePressedAgainstTheHero();
    ASSERT_NE(zombie, nullptr);
    Steps(5);  // the push settles
    ASSERT_TRUE(EnemyRegistry::ArePressedTogether(zombie, hero));
    const CCPoint gap = EnemyRegistry::GetGap(zombie, hero);
    ASSERT_GT(gap.x * gap.x + gap.y * gap.y, 30.0f * 30.0f);
    EXPECT_TRUE(registry.IsInAttackRange(zombie, hero, 0.0f));
    EXPECT_TRUE(registry.IsAnyInRange(hero));
    CCPoint direction(1.0f, 1.0f);
    std::optional<CCPoint> point = registry.FindAttackPosition(hero, zombie, direction);
    ASSERT_TRUE(point.has_value());
    EXPECT_FLOAT_EQ(point->x, zombie->getPositionX());
    EXPECT_EQ(direction.x, 0.0f);
    // An explicit range is the range asked for.
    EXPECT_FALSE(registry.IsInAttackRange(zombie, hero, 5.0f));

    // A little way off it is out of reach again and walks in.
    zombie->setPosition(CCPoint(zombie->getPositionX() + 10.0f, zombie->getPositionY()));
    zombie->SyncBodyToNode();
    EXPECT_FALSE(EnemyRegistry::ArePressedTogether(zombie, hero));
    EXPECT_FALSE(registry.IsInAttackRange(zombie, hero, 0.0f));
    point = registry.FindAttackPosition(hero, zombie, direction);
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(direction.x, -1.0f);
}

TEST_F(EnemyRegistryTest, PressedTogetherFollowsAnEnemyMovedBetweenStepsAndOneOutOfTheWorld) {
    Enemy* zombie = ZombiePressedAgainstTheHero();
    ASSERT_NE(zombie, nullptr);
    const CCPoint pressed = zombie->getPosition();
    // Moved with no step between the questions, in and out of the world.
    struct Move {
        float dx;  // design points from where it stood pressed
        bool enabled;
        bool pressed;
    };
    for (const Move& move : {Move{300.0f, true, false}, Move{0.0f, true, true}, Move{10.0f, true, false},
                             Move{0.0f, false, true}, Move{300.0f, false, false}, Move{0.0f, true, true}}) {
        zombie->GetBody()->SetEnabled(move.enabled);
        zombie->setPosition(CCPoint(pressed.x + move.dx, pressed.y));
        zombie->SyncBodyToNode();
        EXPECT_EQ(EnemyRegistry::ArePressedTogether(zombie, hero), move.pressed)
            << move.dx << (move.enabled ? "" : " out of the world");
        EXPECT_EQ(EnemyRegistry::ArePressedTogether(hero, zombie), move.pressed) << move.dx;
    }
    // Moved by the world's step.
    zombie->setPosition(CCPoint(pressed.x + 40.0f, pressed.y));
    zombie->SyncBodyToNode();
    Steps(1);
    ASSERT_FALSE(EnemyRegistry::ArePressedTogether(zombie, hero));
    EXPECT_TRUE(StepUntil([&] {
        zombie->GetBody()->SetLinearVelocity(b2Vec2(-2.0f, 0.0f));
        return EnemyRegistry::ArePressedTogether(zombie, hero);
    }, 120));
}

TEST_F(EnemyRegistryTest, ZonesKeepTheirEnemiesTheOlderWinsAndOneOutsideIsTakenOut) {
    const CCPoint at = hero->getPosition();
    Enemy* inBoth = OrcAt(at.x + 200.0f, at.y);
    Enemy* outside = OrcAt(at.x + 600.0f, at.y);
    ASSERT_TRUE(inBoth && outside);
    TileMap* older = reinterpret_cast<TileMap*>(0x10);
    TileMap* newer = reinterpret_cast<TileMap*>(0x20);
    registry.AddZone(older, CCPoint(at.x + 100.0f, at.y), engine::CCSize(200.0f, 100.0f));
    registry.AddZone(newer, CCPoint(at.x + 150.0f, at.y), engine::CCSize(200.0f, 100.0f));
    registry.AssignZones({inBoth, outside});
    ASSERT_NE(registry.GetZone(inBoth), nullptr);
    EXPECT_FLOAT_EQ(registry.GetZone(inBoth)->getMinX(), at.x + 100.0f);
    EXPECT_FALSE(registry.Contains(outside));
    Steps(2);  // the level takes it out at its next step

    // The segment's zones go with it; the enemy lives on without one.
    registry.RemoveZonesOf(older);
    EXPECT_EQ(registry.GetZone(inBoth), nullptr);
    EXPECT_TRUE(registry.Contains(inBoth));
    registry.RemoveZonesOf(newer);
    EXPECT_EQ(registry.GetZoneCount(), 0u);
}

// A patrolling enemy hemmed in by neighbours one width away on both sides has nowhere to go; the
// same neighbours dead leave it its target, on whichever side that lies.
TEST_F(EnemyRegistryTest, PatrolSearchesMeetOnlyLivingNeighbours) {
    const CCPoint at(hero->getPositionX() + 300.0f, hero->getPositionY());
    Enemy* patrol = OrcAt(at.x, at.y);
    ASSERT_NE(patrol, nullptr);
    const float width = patrol->getContentSize().width;
    Enemy* right = OrcAt(at.x + width, at.y);
    Enemy* left = OrcAt(at.x - width, at.y);
    ASSERT_TRUE(right && left);
    TileMap* segment = reinterpret_cast<TileMap*>(0x10);
    registry.AddZone(segment, CCPoint(at.x - 400.0f, at.y), engine::CCSize(800.0f, 100.0f));
    registry.AssignZones({patrol, right, left});
    ASSERT_NE(registry.GetZone(patrol), nullptr);

    struct Case {
        const char* what;
        bool dead;
        float target;  // the current target's x, from the patrolling enemy
    } cases[] = {
        {"living, target right", false, 150.0f},
        {"living, target left", false, -150.0f},
        {"dead, target right", true, 150.0f},
        {"dead, target left", true, -150.0f},
    };
    for (const Case& c : cases) {
        right->SetDead(c.dead);
        left->SetDead(c.dead);
        CCPoint direction(5.0f, 5.0f);
        const std::optional<CCPoint> found =
            registry.FindPatrolPosition(patrol, CCPoint(at.x + c.target, at.y), direction);
        if (!c.dead) {
            EXPECT_FALSE(found.has_value()) << c.what;
            EXPECT_FLOAT_EQ(direction.x, 0.0f) << c.what;
            continue;
        }
        ASSERT_TRUE(found.has_value()) << c.what;
        EXPECT_FLOAT_EQ(found->x, at.x + c.target) << c.what;
        EXPECT_FLOAT_EQ(direction.x, c.target > 0.0f ? 1.0f : -1.0f) << c.what;
    }
    registry.RemoveZonesOf(segment);
}

}  // namespace
