// The scorpion in front of the hero: it comes in through its boss segment's placeholder, runs
// ahead of him keeping its gap, strikes with its ordinary blow and, once armed, with an
// unblockable special; the hero cuts its two claws off one after the other (each falls away as a
// body), kills it (legs and body together, counted once) and nothing of it stays; in a second run
// the hero is too slow and it runs off faster and faster.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "BossFixture.h"
#include "Game/Bosses/Scorpion.h"
#include "Game/Bosses/ScorpionAttack.h"
#include "Game/Bosses/ScorpionLegs.h"
#include "Game/Bosses/ScorpionBlow.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;
using bosstest::BossLevelTest;

namespace {

using ScorpionTest = BossLevelTest;

TEST_F(ScorpionTest, KeepsItsGapStrikesLosesBothClawsAndDiesWithItsLegsOnce) {
    Boss* boss = MeetBoss(BossScorpion, 260.0f);
    ASSERT_NE(boss, nullptr) << "hero at " << hero->getPositionX();
    auto* scorpion = dynamic_cast<Scorpion*>(boss);
    ASSERT_NE(scorpion, nullptr);
    GameController& controller = GameController::Instance();
    RunStatistics& stats = RunStatistics::Instance();
    EXPECT_EQ(boss->GetName(), "Boss::Scorpion");
    EXPECT_FALSE(boss->ShowsAlertIcon());
    EXPECT_GT(controller.GetBossCountdown().GetBudget(), 300.0f);
    EXPECT_LE(controller.GetBossCountdown().GetBudget(), 350.0f);
    ScorpionLegs* legs = scorpion->GetLegs();
    ASSERT_NE(legs, nullptr);
    EXPECT_EQ(legs->GetName(), "Boss::ScorpionLegs");
    EXPECT_EQ(scorpion->GetClawsLeft(), 2);
    // Claws of int(250 + 25 x level) hit points, a special of int(100 + 25 x level).
    const int clawHp = std::min(500, 250 + 25 * boss->GetLevel());
    const int specialDamage = std::min(500, 100 + 25 * boss->GetLevel());
    EXPECT_EQ(scorpion->GetClawHitPointsMax(), clawHp);

    // It runs ahead of the running hero and holds him off at its distance: it strikes him when
    // he comes near (its ordinary blow, knock-down 1.0, throws him), runs off, and stops well
    // ahead of a hero who lies there, until he runs again.
    const auto chase = [&](int frames, const std::function<bool()>& until) {
        for (int i = 0; i < frames; ++i) {
            if (until()) return true;
            step();
            const CharacterStateId id = hero->GetCurrentStateId();
            if (id == CharStateBattleIdle || id == CharStateRunningIdle) hero->SetState(CharStateMove);
        }
        return until();
    };
    KeepHeroAlive();
    const int kept = stats.GetHealth();
    hero->SetState(CharStateMove);
    float nearest = 1e9f, farthest = 0.0f;
    bool thrown = false;
    chase(300, [&] {
        const float gap = boss->getPositionX() - hero->getPositionX();
        nearest = std::min(nearest, gap);
        farthest = std::max(farthest, gap);
        thrown = thrown || hero->GetCurrentStateId() == CharStateRagdoll;
        return false;
    });
    EXPECT_GT(nearest, 60.0f);
    EXPECT_LT(farthest, 380.0f);
    EXPECT_TRUE(thrown);
    EXPECT_LT(stats.GetHealth(), kept);
    EXPECT_EQ(legs->getPosition().x, boss->getPositionX()) << "the legs stand under the body";

    // The hero's block stops its ordinary blow.
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateId() == CharStateBattleIdle ||
                                       hero->GetCurrentStateId() == CharStateMove; }, 1500));
    auto blow = std::make_shared<AttackData>();
    blow->target = hero;
    blow->attacker = boss;
    blow->zone = boss->SelectTargetZone(hero);
    hero->SetState(CharStateBattleIdle);
    ASSERT_TRUE(hero->SetState(CharStateBlock));
    int health = stats.GetHealth();
    hero->OnAttacked(boss, blow);
    EXPECT_EQ(stats.GetHealth(), health);
    hero->SetState(CharStateBattleIdle);

    // Eight seconds on, the special arms; the next blow is the sweep or the stamp, unblockable,
    // with the special damage.
    ScorpionAttack* attack = scorpion->GetScorpionAttack();
    ASSERT_NE(attack, nullptr);
    scorpion->SetSpecialTimer(8.5f);
    ASSERT_TRUE(StepUntil([&] { return attack->IsSpecialArmed(); }, 600));
    EXPECT_TRUE(scorpion->HasSpecialDamage());
    EXPECT_EQ(boss->GetDamage(), specialDamage);
    boss->SetAttackEnergy(boss->GetDescriptor().energyMax);
    hero->SetState(CharStateMove);
    ASSERT_TRUE(chase(1500, [&] { return !attack->IsSpecialArmed(); }))
        << "boss " << boss->GetCurrentStateId() << " gap " << boss->getPositionX() - hero->getPositionX();
    const std::shared_ptr<AttackData>& special = attack->GetData();
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(special->unblockable);
    EXPECT_TRUE(special->knockDown == ScorpionBlow::kSweepKnockDown ||
                special->knockDown == ScorpionBlow::kStampKnockDown)
        << special->knockDown;
    // The hero's block does not stop it.
    auto through = std::make_shared<AttackData>(*special);
    through->target = hero;
    through->knockDown = 0.0f;
    hero->SetState(CharStateBattleIdle);
    ASSERT_TRUE(hero->SetState(CharStateBlock));
    health = stats.GetHealth();
    hero->OnAttacked(boss, through);
    EXPECT_GE(health - stats.GetHealth(), specialDamage) << "the special damage, on the zone it aims at";
    hero->SetState(CharStateBattleIdle);
    ASSERT_TRUE(chase(900, [&] { return boss->GetCurrentStateId() != CharStateAttack; }));
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateId() == CharStateBattleIdle ||
                                       hero->GetCurrentStateId() == CharStateMove; }, 1500));

    // The hero's blows cut the front claw, then the back one; a blow beyond the claw's hit
    // points does not carry over.
    boss->SetState(CharStateBattleIdle);
    const int hp = boss->GetHitPoints();
    boss->OnAttacked(hero, HeroBlow(boss, TargetZoneHead));
    const int damage = hp - boss->GetHitPoints();
    ASSERT_GT(damage, 0);
    EXPECT_EQ(scorpion->GetClawHitPoints(), clawHp - damage);
    for (int i = 0; i < 100 && scorpion->GetClawsLeft() == 2; ++i) {
        boss->SetState(CharStateBattleIdle);
        boss->OnAttacked(hero, HeroBlow(boss, TargetZoneHead));
    }
    ASSERT_EQ(scorpion->GetClawsLeft(), 1);
    EXPECT_EQ(scorpion->GetClawHitPoints(), clawHp);
    ASSERT_EQ(scorpion->GetSeveredClaws().size(), 1u);
    b2Body* claw = scorpion->GetSeveredClaws().front()->GetBody();
    ASSERT_NE(claw, nullptr);
    const float clawY = claw->GetPosition().y;
    Steps(10);
    EXPECT_NE(claw->GetPosition().y, clawY) << "the severed claw falls away";
    ASSERT_EQ(scorpion->GetClawSprites().size(), 1u);
    engine::CCSprite* clawSprite = scorpion->GetClawSprites().begin()->second;
    const engine::CCPoint clawAt = ScreenUtils::PhysicsToScreen(engine::CCPoint(claw->GetPosition().x, claw->GetPosition().y));
    EXPECT_NEAR(clawSprite->getPositionX(), clawAt.x, 20.0f);
    // A plain blow makes it flinch and take up the fight again; one that knocks down throws it.
    boss->SetState(CharStateBattleIdle);
    boss->OnAttacked(hero, HeroBlow(boss, TargetZoneHead));
    EXPECT_EQ(boss->GetCurrentStateId(), CharStateHit);
    ASSERT_TRUE(StepUntil([&] { return boss->GetCurrentStateId() == CharStateBattleIdle; }, 300));
    boss->OnAttacked(hero, HeroBlow(boss, TargetZoneHead, 1.0f));
    EXPECT_TRUE(StepUntil([&] { return boss->GetCurrentStateId() == CharStateRagdoll; }, 5));
    ASSERT_TRUE(StepUntil([&] { return boss->GetCurrentStateId() == CharStateBattleIdle; }, 1200))
        << "it stands up: " << boss->GetCurrentStateId();
    for (int i = 0; i < 100 && scorpion->GetClawsLeft() == 1; ++i) {
        boss->SetState(CharStateBattleIdle);
        boss->OnAttacked(hero, HeroBlow(boss, TargetZoneHead));
    }
    ASSERT_EQ(scorpion->GetClawsLeft(), 0);
    EXPECT_FALSE(attack->IsSpecialArmed());
    // Without claws the special never arms again.
    scorpion->SetSpecialTimer(9.0f);
    Steps(2);
    EXPECT_FALSE(attack->IsSpecialArmed());

    // Killed: the legs die with it, the boss kill counts once with its rewards and the countdown
    // stops.
    const int kills = stats.GetBossKillCount(BossScorpion);
    const int crystals = stats.GetCrystals();
    for (int i = 0; i < 400 && !boss->IsDead(); ++i) {
        boss->SetState(CharStateBattleIdle);
        boss->OnAttacked(hero, HeroBlow(boss, TargetZoneHead));
    }
    ASSERT_TRUE(boss->IsDead());
    EXPECT_TRUE(legs->IsDead());
    boss->OnAttacked(hero, HeroBlow(boss, TargetZoneHead));
    EXPECT_EQ(stats.GetBossKillCount(BossScorpion), kills + 1);
    EXPECT_GT(stats.GetCrystals(), crystals);
    EXPECT_TRUE(controller.GetBossCountdown().IsKilled());
    RunFurther(400.0f);
    Steps(2);
    EXPECT_FALSE(controller.GetBossCountdown().IsTimedOut());
    // The hero runs on and it goes once off screen, legs and claws with it.
    Hold(false);
    hero->SetState(CharStateMove);
    ASSERT_TRUE(StepUntil([&] { return IsGone(boss); }, 4000)) << "hero at " << hero->getPositionX();
    EXPECT_FALSE(EnemyRegistry::Instance().Contains(legs));
}

TEST_F(ScorpionTest, PushesTheHeroByItsBlow) {
    Boss* boss = BringBoss(BossScorpion, 200.0f);
    ASSERT_NE(boss, nullptr);
    struct Case {
        float knockDown;
        b2Vec2 push;
    } cases[] = {{ScorpionBlow::kOrdinaryKnockDown, {5.0f, 1.0f}},
                 {ScorpionBlow::kSweepKnockDown, {7.0f, 1.0f}},
                 {ScorpionBlow::kStampKnockDown, {0.0f, -6.0f}}};
    for (const Case& c : cases) {
        AttackData data;
        data.knockDown = c.knockDown;
        std::optional<b2Vec2> push = boss->GetPushVelocity(data);
        ASSERT_TRUE(push.has_value());
        EXPECT_FLOAT_EQ(push->x, c.push.x) << c.knockDown;
        EXPECT_FLOAT_EQ(push->y, c.push.y) << c.knockDown;
    }
    // A hero rising fast is pushed down instead; the stamp pushes down whatever he does.
    hero->GetBody()->SetLinearVelocity(b2Vec2(0.0f, 8.0f));
    AttackData data;
    data.knockDown = ScorpionBlow::kOrdinaryKnockDown;
    EXPECT_FLOAT_EQ(boss->GetPushVelocity(data)->y, -4.0f);
    data.knockDown = ScorpionBlow::kStampKnockDown;
    EXPECT_FLOAT_EQ(boss->GetPushVelocity(data)->y, -6.0f);
}

TEST_F(ScorpionTest, TheHeroFacesAndStrikesTheBodyNotTheLegsUnderIt) {
    Boss* boss = BringBoss(BossScorpion, 200.0f);
    ASSERT_NE(boss, nullptr);
    auto* scorpion = dynamic_cast<Scorpion*>(boss);
    ASSERT_NE(scorpion, nullptr);
    ScorpionLegs* legs = scorpion->GetLegs();
    ASSERT_NE(legs, nullptr);
    // The legs are an enemy the hero may aim at like any other; standing on the body's own spot,
    // they never come nearer than the body.
    EXPECT_TRUE(legs->IsTargetable());
    bool inRange = false;
    Enemy* nearest = nullptr;
    for (float dx = 200.0f; dx > 0.0f && !inRange; dx -= 10.0f) {
        boss->setPosition(engine::CCPoint(hero->getPositionX() + dx, hero->getPositionY()));
        boss->SyncBodyToNode();
        Steps(1);
        ASSERT_EQ(legs->getPosition(), boss->getPosition());
        nearest = dynamic_cast<Enemy*>(EnemyRegistry::Instance().FindNearestAhead(hero, inRange));
        ASSERT_EQ(nearest, boss) << "at " << dx;
    }
    ASSERT_TRUE(inRange);
    // His blow lands on the body; the legs, one hit point, stand.
    const int hp = boss->GetHitPoints();
    FTCAnimationEventArgs frame;
    frame.frame = 100;
    hero->OnAttackFrame(nullptr, frame);
    EXPECT_LT(boss->GetHitPoints(), hp);
    EXPECT_FALSE(legs->IsDead());
}

TEST_F(ScorpionTest, ItsBlowMissesAHeroWhoseFeetAreMoreThan50AboveItsOwn) {
    Boss* boss = BringBoss(BossScorpion, 100.0f);
    ASSERT_NE(boss, nullptr);
    auto* scorpion = dynamic_cast<Scorpion*>(boss);
    ASSERT_NE(scorpion, nullptr);
    ScorpionBlow* jab = nullptr;
    for (const auto& type : scorpion->GetScorpionAttack()->GetAttackTypes())
        if (auto* blow = dynamic_cast<ScorpionBlow*>(type.get()); blow != nullptr && blow->GetAnimationId() == 39) jab = blow;
    ASSERT_NE(jab, nullptr);
    // The hero is aimed at his own point, the place of his feet; it does not matter how tall he is.
    struct Case {
        float above;
        bool hits;
    } cases[] = {{0.0f, true}, {49.0f, true}, {50.0f, true}, {51.0f, false}, {-30.0f, true}};
    for (const Case& c : cases) {
        hero->setPosition(engine::CCPoint(hero->getPositionX(), boss->getPositionY() + c.above));
        AttackData data;
        data.target = hero;
        data.attacker = boss;
        data.knockDown = ScorpionBlow::kOrdinaryKnockDown;
        EXPECT_EQ(jab->OnHitFrame(data), c.hits) << c.above << " above";
    }
}

TEST_F(ScorpionTest, TooSlowAHeroLetsItRunOffFasterAndFasterAndNothingOfItStays) {
    const int kills = RunStatistics::Instance().GetBossKillCount(BossScorpion);
    Boss* boss = MeetBoss(BossScorpion, 300.0f);
    ASSERT_NE(boss, nullptr);
    auto* scorpion = dynamic_cast<Scorpion*>(boss);
    ASSERT_NE(scorpion, nullptr);
    ScorpionLegs* legs = scorpion->GetLegs();
    GameController& controller = GameController::Instance();
    hero->SetState(CharStateBattleIdle);
    Steps(30);
    RunFurther(360.0f);
    Steps(2);
    EXPECT_TRUE(controller.GetBossCountdown().IsTimedOut());
    EXPECT_TRUE(scorpion->IsLeaving());
    const float speed = scorpion->GetSpeed();
    Steps(60);
    EXPECT_NEAR(scorpion->GetSpeed() - speed, 14.0f, 1.0f) << "14 m/s more each second";
    ASSERT_TRUE(StepUntil([&] { return IsGone(boss); }, 1200));
    EXPECT_FALSE(EnemyRegistry::Instance().Contains(legs));
    EXPECT_EQ(RunStatistics::Instance().GetBossKillCount(BossScorpion), kills);
}

}  // namespace
