// The goblin carriage ahead of the running hero: it comes in through its boss segment's
// placeholder with its two goblins riding, keeps its distance and waits for a hero who stands, has
// the bomb goblin throw on its orders; blows on the goblins wear the carriage down; with the bomb
// goblin dead the ogre throws bombs, the hero jumps onto the seat, rides, fights the coachman and is
// thrown off; with both dead the carriage crashes, the ogre fights on foot and charges through a
// hero who got ahead, and is killed once with the run's boss kill. In a second run the hero is too
// slow and it drives off untouchable. Either way nothing of it stays.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "BossFixture.h"
#include "Game/Bosses/BossSpawner.h"
#include "Game/Bosses/CarriageGoblinAttacker.h"
#include "Game/Bosses/CarriageGoblinCoach.h"
#include "Game/Bosses/GoblinCarriage.h"
#include "Game/Bosses/IBossWorld.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/LevelFramework/ProjectileDef.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Pickables/Healing.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;
using bosstest::BossLevelTest;
using bosstest::Drawn;
using bosstest::FixedBlow;
using bosstest::DrawnBox;

namespace {

size_t InFlight(const RangedAttackType* attack) { return attack != nullptr ? attack->GetProjectiles().size() : 0; }

// The healing power-ups under a node (a boss segment has one, where a thrown hero may land).
void FindHealing(engine::CCNode* node, std::vector<Healing*>& found) {
    if (auto* healing = dynamic_cast<Healing*>(node)) found.push_back(healing);
    if (node == nullptr || node->getChildren() == nullptr) return;
    for (unsigned i = 0; i < node->getChildren()->count(); ++i)
        FindHealing(dynamic_cast<engine::CCNode*>(node->getChildren()->objectAtIndex(i)), found);
}

class GoblinCarriageTest : public BossLevelTest {
protected:
    float Gap(const Boss* boss) const { return boss->getPositionX() - hero->getPositionX(); }
    // The hero's body moves to a point `dx`, `dy` design points from the carriage.
    void PutHeroBy(const Boss* boss, float dx, float dy) {
        const engine::CCPoint metres =
            ScreenUtils::ScreenToPhysics(boss->getPosition() + engine::CCPoint(dx, dy));
        hero->GetBody()->SetTransform(b2Vec2(metres.x, metres.y), 0.0f);
        hero->SyncNodeToBody();
    }
    // The hero is on his feet again (a bomb or a blow may have thrown him) and takes the state.
    void Recover(CharacterStateId state) {
        KeepHeroAlive();
        ASSERT_TRUE(StepUntil([&] { return Standing(); }, 900)) << "hero " << hero->GetCurrentStateId();
        hero->SetState(state);
    }
    bool Standing() const {
        const CharacterStateId id = hero->GetCurrentStateId();
        return id != CharStateRagdoll && id != CharStateStandingUp && id != CharStateHit;
    }
};

TEST_F(GoblinCarriageTest, DrivesWithItsGoblinsLosesThemCrashesFightsOnFootAndDiesOnce) {
    Boss* boss = MeetBoss(BossGoblinCarriage, 330.0f);
    ASSERT_NE(boss, nullptr) << "hero at " << hero->getPositionX();
    auto* carriage = dynamic_cast<GoblinCarriage*>(boss);
    ASSERT_NE(carriage, nullptr);
    GameController& controller = GameController::Instance();
    RunStatistics& stats = RunStatistics::Instance();
    CarriageGoblinAttacker* attacker = carriage->GetAttacker();
    CarriageGoblinCoach* coach = carriage->GetCoach();
    ASSERT_NE(attacker, nullptr);
    ASSERT_NE(coach, nullptr);
    EXPECT_FALSE(boss->ShowsAlertIcon());
    EXPECT_GT(controller.GetBossCountdown().GetBudget(), 200.0f);
    // Level 1: the ogre's own values, and the goblins' from the carriage's row.
    EXPECT_EQ(boss->GetMaxHealth(), 950);
    EXPECT_EQ(boss->GetDamage(), 100);
    EXPECT_EQ(attacker->GetMaxHitPoints(), 350);
    EXPECT_EQ(attacker->GetDamage(), 75);
    EXPECT_EQ(coach->GetMaxHitPoints(), 350);
    for (Enemy* goblin : {static_cast<Enemy*>(attacker), static_cast<Enemy*>(coach)}) {
        EXPECT_EQ(goblin->GetName(), "Enemy::Goblin");
        EXPECT_FALSE(goblin->CountsAsKill());
        EXPECT_FALSE(goblin->ShowsAlertIcon());
        EXPECT_TRUE(goblin->IsFrozen());
        EXPECT_TRUE(EnemyRegistry::Instance().Contains(goblin));
    }
    EXPECT_FALSE(attacker->GetThrowGrenade()->IsEnabled()) << "no grenade until one is lit";

    // It races ahead of the running hero with the goblins on its seat.
    Steps(240);
    KeepHeroAlive();
    EXPECT_GT(Gap(boss), 200.0f);
    EXPECT_LT(Gap(boss), 420.0f);
    EXPECT_NEAR(coach->getPositionX(), carriage->GetSeatPoint().x + 18.0f, 10.0f);
    EXPECT_NEAR(attacker->getPositionY(), carriage->GetSeatPoint().y, 10.0f);
    EXPECT_LT(boss->getScaleX(), 0.0f) << "it faces the way it drives";

    // A hero who stands makes it wait at a standstill, the coachman smoking; it drives on when he runs.
    Recover(CharStateBattleIdle);
    ASSERT_TRUE(StepUntil([&] { return carriage->GetState() == GoblinCarriage::Wait && carriage->GetSpeed() < 0.0f; }, 600))
        << "state " << carriage->GetState() << " speed " << carriage->GetSpeed();
    EXPECT_TRUE(coach->IsSmoking());
    EXPECT_EQ(boss->GetSkeleton()->GetState().name, "skeleton_ogre_idle");
    Recover(CharStateMove);
    ASSERT_TRUE(StepUntil([&] { return carriage->GetState() == GoblinCarriage::Cruise && carriage->GetSpeed() > 0.0f; }, 300));
    EXPECT_FALSE(coach->IsSmoking());

    // Its order sends the bomb goblin to throw at the hero (never while the coachman lashes).
    carriage->SetDrivingState(GoblinCarriage::Cruise, 100.0f);
    ASSERT_TRUE(StepUntil([&] { return Gap(boss) < 320.0f; }, 900)) << "gap " << Gap(boss);
    carriage->HurryOrders();
    ASSERT_TRUE(StepUntil([&] { return InFlight(attacker->GetThrowA()) + InFlight(attacker->GetThrowB()) > 0; }, 300))
        << "attacker " << attacker->GetCurrentStateId() << " gap " << Gap(boss);

    // Blows on him are the carriage's wounds; every second one sends it cruising again.
    const int hp = boss->GetHitPoints();
    carriage->SetDrivingState(GoblinCarriage::Lash, 100.0f);
    FixedBlow small(hero, 10);
    attacker->OnAttacked(&small, HeroBlow(attacker));
    EXPECT_EQ(boss->GetHitPoints(), hp - 10);
    EXPECT_EQ(carriage->GetState(), GoblinCarriage::Lash);
    attacker->OnAttacked(&small, HeroBlow(attacker));
    EXPECT_EQ(boss->GetHitPoints(), hp - 20);
    EXPECT_EQ(carriage->GetState(), GoblinCarriage::Cruise);

    // The bomb goblin dies: the ogre throws bombs in bursts, and the seat is open to the hero.
    FixedBlow killAttacker(hero, attacker->GetHitPoints());
    attacker->OnAttacked(&killAttacker, HeroBlow(attacker));
    ASSERT_TRUE(attacker->IsDead());
    EXPECT_EQ(carriage->GetState(), GoblinCarriage::Cruise);
    Steps(2);
    ASSERT_NE(carriage->GetBoardingSensor(), nullptr);
    EXPECT_TRUE(carriage->GetBoardingSensor()->IsActive());
    KeepHeroAlive();
    carriage->HurryBombs();
    ASSERT_TRUE(StepUntil([&] { return InFlight(carriage->GetBombAttack()) + InFlight(carriage->GetGrenadeAttack()) > 0; }, 600))
        << "gap " << Gap(boss) << " state " << carriage->GetState();

    // He jumps and, coming down near the carriage, is pulled onto the seat and rides along.
    Recover(CharStateMove);
    ASSERT_TRUE(hero->SetState(CharStateJump));
    ASSERT_TRUE(StepUntil([&] { return IBossWorld::Instance().IsHeroComingDown(); }, 120));
    PutHeroBy(boss, -60.0f, 120.0f);
    ASSERT_TRUE(StepUntil([&] { return carriage->IsBoarding(); }, 10)) << "hero " << hero->GetCurrentStateId();
    ASSERT_TRUE(StepUntil([&] { return carriage->IsOnBoard(); }, 60));
    EXPECT_EQ(carriage->GetState(), GoblinCarriage::Riding);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateBattleIdle);
    Steps(30);
    EXPECT_TRUE(carriage->IsOnBoard());
    EXPECT_NEAR(hero->getPositionX(), carriage->GetSeatPoint().x - 18.0f, 40.0f) << "held on the seat";

    // The ogre throws nothing at a rider; what he threw before has landed.
    ASSERT_TRUE(StepUntil([&] { return InFlight(carriage->GetBombAttack()) + InFlight(carriage->GetGrenadeAttack()) == 0 &&
                                       carriage->GetBombTrackers().empty(); }, 900));
    EXPECT_TRUE(carriage->IsOnBoard());
    // He fights the coachman: a lash at the first or second blow, and the blow after it throws him
    // off half a second later, struck for the value of the carriage's strike.
    FixedBlow tap(hero, 5);
    int blows = 0;
    while (carriage->GetState() != GoblinCarriage::ThrowOff && blows < 3) {
        coach->OnAttacked(&tap, HeroBlow(coach));
        ++blows;
    }
    ASSERT_EQ(carriage->GetState(), GoblinCarriage::ThrowOff);
    EXPECT_GE(blows, 2);
    EXPECT_FALSE(coach->IsDead());
    // His health as it is in a run, so that a power-up he lands on heals him by what it says.
    stats.RefreshHealth();
    std::vector<Healing*> healing;
    FindHealing(engine::CCDirector::sharedDirector()->getRunningScene(), healing);
    std::vector<Healing*> unused;
    for (Healing* power : healing)
        if (!power->IsCollected()) unused.push_back(power);
    const int health = stats.GetHealth();
    ASSERT_TRUE(StepUntil([&] { return !carriage->IsOnBoard(); }, 60));
    int healed = 0;
    for (Healing* power : unused) healed += power->IsCollected() ? power->GetAmount() : 0;
    EXPECT_EQ(health - stats.GetHealth() + healed, 100);
    KeepHeroAlive();
    EXPECT_TRUE(carriage->GetState() == GoblinCarriage::Wait || carriage->GetState() == GoblinCarriage::Cruise);

    // The coachman dies: the carriage crashes, the hero is thrown down unhurt, the seat goes.
    Recover(CharStateBattleIdle);
    FixedBlow killCoach(hero, coach->GetHitPoints());
    coach->OnAttacked(&killCoach, HeroBlow(coach));
    ASSERT_TRUE(coach->IsDead());
    const int before = stats.GetHealth();
    ASSERT_TRUE(StepUntil([&] { return carriage->IsCrashed(); }, 30));
    EXPECT_EQ(stats.GetHealth(), before);
    EXPECT_EQ(carriage->GetPlatform(), nullptr);
    EXPECT_EQ(carriage->GetBoardingSensor(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return carriage->IsOnFoot(); }, 300));
    EXPECT_FALSE(boss->IsFrozen()) << "on foot he fights as an enemy";

    // A hero who gets ahead is charged through and hit once for the charge's value.
    Recover(CharStateBattleIdle);
    PutHeroBy(boss, 200.0f, 0.0f);
    const int beforeCharge = stats.GetHealth();
    ASSERT_TRUE(StepUntil([&] { return carriage->IsCharging(); }, 10));
    ASSERT_TRUE(StepUntil([&] { return carriage->HasChargeHit(); }, 300)) << "gap " << Gap(boss);
    // The blow lands as he passes the hero: once he is ahead, by less than half his width.
    EXPECT_GT(Gap(boss), 0.0f);
    EXPECT_LT(Gap(boss), 0.5f * boss->getContentSize().width);
    EXPECT_EQ(beforeCharge - stats.GetHealth(), 125);
    ASSERT_TRUE(StepUntil([&] { return !carriage->IsCharging(); }, 600)) << "gap " << Gap(boss);
    EXPECT_GT(Gap(boss), 300.0f);

    // Killed by blows on the ogre: counted once with its rewards, and the countdown stops.
    const int kills = stats.GetBossKillCount(BossGoblinCarriage);
    const int crystals = stats.GetCrystals();
    FixedBlow fatal(hero, 10000);
    boss->OnAttacked(&fatal, HeroBlow(boss));
    ASSERT_TRUE(boss->IsDead());
    boss->OnAttacked(&fatal, HeroBlow(boss));
    EXPECT_EQ(stats.GetBossKillCount(BossGoblinCarriage), kills + 1);
    EXPECT_GT(stats.GetCrystals(), crystals);
    EXPECT_TRUE(controller.GetBossCountdown().IsKilled());
    EXPECT_TRUE(boss->IsFinished());
    RunFurther(400.0f);
    Steps(2);
    EXPECT_FALSE(controller.GetBossCountdown().IsTimedOut());

    // The hero runs on; the carriage and its goblins go once it is off screen.
    Hold(false);
    Recover(CharStateMove);
    ASSERT_TRUE(StepUntil([&] { return IsGone(boss); }, 4000)) << "hero at " << hero->getPositionX() << " state " << hero->GetCurrentStateId();
    EXPECT_FALSE(EnemyRegistry::Instance().Contains(attacker));
    EXPECT_FALSE(EnemyRegistry::Instance().Contains(coach));
}

TEST_F(GoblinCarriageTest, TheOgrePullsTheCartTheGoblinsRideInItAndTheBombGoblinComesInReachOnlyToLash) {
    Boss* boss = MeetBoss(BossGoblinCarriage, 330.0f);
    ASSERT_NE(boss, nullptr) << "hero at " << hero->getPositionX();
    auto* carriage = dynamic_cast<GoblinCarriage*>(boss);
    ASSERT_NE(carriage, nullptr);
    CarriageGoblinAttacker* attacker = carriage->GetAttacker();
    ASSERT_NE(attacker, nullptr);
    Steps(60);

    // The ogre goes first and pulls: the cart is behind him, on the hero's side, joined to him by
    // its shafts, and the goblins ride in it, the bomb goblin at its back.
    const DrawnBox ogre = Drawn(*boss, "enemy_ogre_torso");
    const DrawnBox cart = Drawn(*boss, "enemy_ogre_coach");
    const DrawnBox shafts = Drawn(*boss, "enemy_ogre_shafts");
    ASSERT_FALSE(ogre.Empty() || cart.Empty() || shafts.Empty());
    EXPECT_LT(cart.right, ogre.left);
    EXPECT_LE(shafts.left, cart.right + 2.0f);
    EXPECT_GE(shafts.right, ogre.left - 2.0f);
    const engine::CCPoint seat = carriage->GetSeatPoint();
    EXPECT_GT(seat.x, cart.left);
    EXPECT_LT(seat.x, cart.right);
    for (Enemy* goblin : {static_cast<Enemy*>(attacker), static_cast<Enemy*>(carriage->GetCoach())}) {
        const char* who = goblin == attacker ? "the bomb goblin" : "the coachman";
        const DrawnBox body = Drawn(*goblin);
        ASSERT_FALSE(body.Empty());
        const float middle = 0.5f * (body.left + body.right);
        EXPECT_GT(middle, cart.left) << who;
        EXPECT_LT(middle, cart.right) << who;
        EXPECT_GT(body.bottom, cart.bottom) << who << ": in the cart, not under it";
        EXPECT_LT(body.bottom, cart.top) << who << ": in the cart, not above it";
        EXPECT_GT(body.top, cart.top) << who << ": seen over its side";
    }
    EXPECT_LT(attacker->getPositionX(), carriage->GetCoach()->getPositionX());

    // Falling back to its lashing distance it brings the bomb goblin within the hero's blows;
    // cruising or waiting, it keeps him out of them.
    struct Case {
        float behind;  // the hero's distance behind the ogre
        bool reached;
    } cases[] = {{160.0f, true}, {180.0f, true}, {300.0f, false}, {320.0f, false}};
    for (const Case& c : cases) {
        PutHeroBy(boss, -c.behind, 0.0f);
        Steps(1);
        bool near = false;
        const Enemy* nearest = EnemyRegistry::Instance().FindNearestEnemyAhead(hero, near);
        EXPECT_EQ(nearest == attacker && near, c.reached) << c.behind << " behind, gap " << Gap(boss);
    }
}

// The carriage reads its seat every step, as its figure's frames advance with their poses left for
// the drawing: the read leaves the pose to the drawing (posing the whole figure in the step had
// cost more than the rest of the carriage's step), and gives the point its posed seat gives.
TEST_F(GoblinCarriageTest, TheSeatIsReadWithoutPosingTheFigureWhereThePosedSeatIs) {
    Boss* boss = MeetBoss(BossGoblinCarriage, 330.0f);
    ASSERT_NE(boss, nullptr) << "hero at " << hero->getPositionX();
    auto* carriage = dynamic_cast<GoblinCarriage*>(boss);
    ASSERT_NE(carriage, nullptr);
    FTCCharacter* figure = boss->GetSkeleton();
    ASSERT_NE(figure, nullptr);
    Steps(60);
    for (int frame = 0; frame < 30; ++frame) {
        figure->Update(1.0f / 60.0f);
        ASSERT_TRUE(figure->IsPosePending()) << frame;
        const engine::CCPoint read = carriage->GetSeatPoint();
        EXPECT_TRUE(figure->IsPosePending()) << frame << ": the read posed the whole figure";
        figure->EnsurePosed();
        const engine::CCPoint posed = carriage->GetSeatPoint();
        EXPECT_EQ(read.x, posed.x) << frame;
        EXPECT_EQ(read.y, posed.y) << frame;
    }
}

// What the driving carriage and its bomb goblin give a hero they hit: a push to the right of a few
// whole units and a lift (the hero's vertical speed is 0 here, so neither turns it down).
TEST_F(GoblinCarriageTest, TheCarriageAndItsBombGoblinPushTheHeroTheirOwnWays) {
    auto* carriage = dynamic_cast<GoblinCarriage*>(BossSpawner::Spawn(BossGoblinCarriage));
    ASSERT_NE(carriage, nullptr);
    ASSERT_NE(carriage->GetAttacker(), nullptr);
    hero->GetBody()->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    struct Case {
        const char* who;
        Enemy* pusher;
        std::set<float> pushes;  // every x it gives, and nothing else
        float lift;
    };
    const Case cases[] = {{"the carriage", carriage, {2.0f, 3.0f, 4.0f}, 3.0f},
                          {"its bomb goblin", carriage->GetAttacker(), {3.0f, 4.0f}, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        std::set<float> seen;
        AttackData blow;
        blow.target = hero;
        blow.attacker = c.pusher;
        for (int i = 0; i < 200; ++i) {
            const std::optional<b2Vec2> push = c.pusher->GetPushVelocity(blow);
            ASSERT_TRUE(push.has_value());
            seen.insert(push->x);
            EXPECT_EQ(push->y, c.lift);
        }
        EXPECT_EQ(seen, c.pushes);
    }
}

TEST_F(GoblinCarriageTest, TheBombGoblinLightsAGrenadeAndGrenadesHurtOnlyNearTheHero) {
    Boss* boss = MeetBoss(BossGoblinCarriage, 330.0f);
    ASSERT_NE(boss, nullptr);
    auto* carriage = dynamic_cast<GoblinCarriage*>(boss);
    ASSERT_NE(carriage, nullptr);
    CarriageGoblinAttacker* attacker = carriage->GetAttacker();
    ASSERT_NE(attacker, nullptr);
    RunStatistics& stats = RunStatistics::Instance();

    // The end of a throw leaves a lit grenade in his hand: only the grenade throw is left to him,
    // and once it is thrown its wick burns in flight; then the ordinary throws come back.
    carriage->SetDrivingState(GoblinCarriage::Cruise, 100.0f);
    ASSERT_TRUE(StepUntil([&] { return Gap(boss) < 320.0f; }, 900)) << "gap " << Gap(boss);
    attacker->MakeGrenadeReady();
    carriage->HurryOrders();
    ASSERT_TRUE(StepUntil([&] { return attacker->IsHoldingGrenade(); }, 600)) << "attacker " << attacker->GetCurrentStateId();
    EXPECT_FALSE(attacker->GetThrowA()->IsEnabled());
    EXPECT_FALSE(attacker->GetThrowB()->IsEnabled());
    EXPECT_TRUE(attacker->GetThrowGrenade()->IsEnabled());
    KeepHeroAlive();
    carriage->SetDrivingState(GoblinCarriage::Cruise, 100.0f);
    ASSERT_TRUE(StepUntil([&] { return !attacker->GetBombTrackers().empty(); }, 900)) << "gap " << Gap(boss);
    const float burn = attacker->GetBombTrackers().front()->GetBurnTime();
    EXPECT_GE(burn, 0.3f);
    EXPECT_LE(burn, 2.0f);
    ASSERT_TRUE(StepUntil([&] { return !attacker->IsHoldingGrenade(); }, 60)) << "the end of his grenade throw";
    EXPECT_TRUE(attacker->GetThrowA()->IsEnabled());
    EXPECT_FALSE(attacker->GetThrowGrenade()->IsEnabled());
    // It blows up (or hits the hero) and its explosion lingers two seconds before it is gone; the
    // hero is out of his reach meanwhile, so that he lights no other.
    PutHeroBy(boss, -(attacker->GetAttackRange() + 150.0f), 0.0f);
    ASSERT_TRUE(StepUntil([&] {
        if (Standing() && hero->GetCurrentStateId() != CharStateBattleIdle) hero->SetState(CharStateBattleIdle);
        return attacker->GetBombTrackers().empty();
    }, 300));
    PutHeroBy(boss, -300.0f, 0.0f);

    // An explosion hurts the hero only within its reach, by the grenade's value, through his block.
    struct Case {
        float dx;
        bool blocking;
        int damage;
    } cases[] = {{30.0f, false, 125}, {30.0f, true, 125}, {120.0f, false, 0}};
    for (const Case& c : cases) {
        Recover(CharStateBattleIdle);
        if (c.blocking) {
            ASSERT_TRUE(hero->SetState(CharStateBlock));
        }
        engine::CCSprite* sprite = engine::CCSprite::create();
        sprite->setPosition(hero->getPosition() + engine::CCPoint(c.dx, 0.0f));
        Projectile grenade(sprite, nullptr, 0);
        BombTracker tracker(&grenade, carriage, carriage->GetGrenadeFactor(), 0.3f, nullptr);
        const int health = stats.GetHealth();
        tracker.Update(0.2f);
        tracker.Update(0.2f);
        EXPECT_FALSE(tracker.HasExploded()) << "its wick still burns";
        tracker.Update(0.2f);
        EXPECT_TRUE(tracker.HasExploded());
        EXPECT_TRUE(grenade.hit) << "its throw takes it out";
        EXPECT_EQ(health - stats.GetHealth(), c.damage) << c.dx << (c.blocking ? " blocking" : "");
        EXPECT_FALSE(tracker.IsDisposed());
        tracker.Update(2.0f);
        tracker.Update(0.1f);
        EXPECT_TRUE(tracker.IsDisposed());
    }
    // A bomb without a wick that hits him throws him only a little.
    auto bombHit = std::make_shared<AttackData>();
    bombHit->knockDown = RangedAttackType::KnockDown;
    carriage->GetBombAttack()->OnProjectileHit(nullptr, bombHit);
    EXPECT_FLOAT_EQ(bombHit->knockDown, 0.4f);

    // Killed with a lit grenade in his hand, he lets it go.
    Recover(CharStateBattleIdle);
    attacker->MakeGrenadeReady();
    carriage->SetDrivingState(GoblinCarriage::Cruise, 100.0f);
    carriage->HurryOrders();
    ASSERT_TRUE(StepUntil([&] { return attacker->IsHoldingGrenade(); }, 900));
    FixedBlow fatal(hero, attacker->GetHitPoints());
    attacker->OnAttacked(&fatal, HeroBlow(attacker));
    ASSERT_TRUE(StepUntil([&] { return attacker->GetCurrentStateId() == CharStateRagdoll; }, 120));
    Steps(1);
    EXPECT_FALSE(attacker->IsHoldingGrenade());
}

TEST_F(GoblinCarriageTest, TooSlowAHeroLetsItDriveOffUntouchableAndNothingOfItStays) {
    const int kills = RunStatistics::Instance().GetBossKillCount(BossGoblinCarriage);
    Boss* boss = MeetBoss(BossGoblinCarriage, 330.0f);
    ASSERT_NE(boss, nullptr);
    auto* carriage = dynamic_cast<GoblinCarriage*>(boss);
    ASSERT_NE(carriage, nullptr);
    CarriageGoblinAttacker* attacker = carriage->GetAttacker();
    CarriageGoblinCoach* coach = carriage->GetCoach();
    GameController& controller = GameController::Instance();
    Steps(30);
    RunFurther(260.0f);
    Steps(2);
    EXPECT_TRUE(controller.GetBossCountdown().IsTimedOut());
    EXPECT_FALSE(controller.GetBossCountdown().IsKilled());
    EXPECT_EQ(carriage->GetState(), GoblinCarriage::LeaveState);
    // Blows reach neither it nor, through them, its goblins' wounds.
    const int hp = boss->GetHitPoints();
    boss->OnAttacked(hero, HeroBlow(boss));
    attacker->OnAttacked(hero, HeroBlow(attacker));
    coach->OnAttacked(hero, HeroBlow(coach));
    EXPECT_EQ(boss->GetHitPoints(), hp);
    ASSERT_TRUE(StepUntil([&] { return IsGone(boss); }, 3000)) << "gap " << boss->getPositionX() - hero->getPositionX();
    EXPECT_FALSE(EnemyRegistry::Instance().Contains(attacker));
    EXPECT_FALSE(EnemyRegistry::Instance().Contains(coach));
    EXPECT_EQ(RunStatistics::Instance().GetBossKillCount(BossGoblinCarriage), kills);
}

TEST_F(GoblinCarriageTest, OutrunWhileTheHeroRidesItStrikesHimOffAndDrivesAway) {
    Boss* boss = MeetBoss(BossGoblinCarriage, 330.0f);
    ASSERT_NE(boss, nullptr);
    auto* carriage = dynamic_cast<GoblinCarriage*>(boss);
    ASSERT_NE(carriage, nullptr);
    CarriageGoblinAttacker* attacker = carriage->GetAttacker();
    FixedBlow killAttacker(hero, attacker->GetHitPoints());
    attacker->OnAttacked(&killAttacker, HeroBlow(attacker));
    ASSERT_TRUE(attacker->IsDead());
    Recover(CharStateMove);
    ASSERT_TRUE(hero->SetState(CharStateJump));
    ASSERT_TRUE(StepUntil([&] { return IBossWorld::Instance().IsHeroComingDown(); }, 120));
    PutHeroBy(boss, -60.0f, 120.0f);
    ASSERT_TRUE(StepUntil([&] { return carriage->IsOnBoard(); }, 90));
    KeepHeroAlive();
    const int health = RunStatistics::Instance().GetHealth();
    RunFurther(300.0f);
    Steps(2);
    EXPECT_TRUE(GameController::Instance().GetBossCountdown().IsTimedOut());
    EXPECT_EQ(carriage->GetState(), GoblinCarriage::LeaveState);
    EXPECT_FALSE(carriage->IsOnBoard());
    EXPECT_EQ(health - RunStatistics::Instance().GetHealth(), 100) << "struck off for the strike's value";
    Recover(CharStateMove);
    ASSERT_TRUE(StepUntil([&] { return IsGone(boss); }, 3000)) << "gap " << Gap(boss);
}

TEST_F(GoblinCarriageTest, TheBlowThatTakesItsLastHitPointEndsItOnAGoblinAsOnTheOgre) {
    Boss* boss = BringBoss(BossGoblinCarriage, 300.0f);
    ASSERT_NE(boss, nullptr);
    auto* carriage = dynamic_cast<GoblinCarriage*>(boss);
    ASSERT_NE(carriage, nullptr);
    ASSERT_EQ(boss->GetLevel(), 1);
    ASSERT_EQ(boss->GetMaxHealth(), 950);
    RunStatistics& stats = RunStatistics::Instance();
    GameController& controller = GameController::Instance();
    const int kills = stats.GetBossKillCount(BossGoblinCarriage);
    CarriageGoblinAttacker* attacker = carriage->GetAttacker();
    CarriageGoblinCoach* coach = carriage->GetCoach();
    // Two blows of 270 on each goblin: 1080 of its 950, the last one on the coachman.
    FixedBlow heavy(hero, 270);
    struct Blow {
        Enemy* on;
        int hpLeft;
    } blows[] = {{attacker, 680}, {attacker, 410}, {coach, 140}, {coach, 0}};
    for (const Blow& blow : blows) {
        ASSERT_FALSE(boss->IsDead());
        blow.on->OnAttacked(&heavy, HeroBlow(blow.on));
        EXPECT_EQ(boss->GetHitPoints(), blow.hpLeft);
    }
    EXPECT_TRUE(attacker->IsDead());
    EXPECT_TRUE(coach->IsDead());
    EXPECT_TRUE(boss->IsDead());
    EXPECT_EQ(boss->GetHealth(), 0);
    EXPECT_TRUE(controller.GetBossCountdown().IsKilled());
    EXPECT_TRUE(boss->IsFinished());
    EXPECT_EQ(stats.GetBossKillCount(BossGoblinCarriage), kills + 1);
    // Dead, it neither crashes and throws the hero down nor dies again.
    bool thrown = false;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        thrown = thrown || hero->GetCurrentStateId() == CharStateHit || hero->GetCurrentStateId() == CharStateRagdoll;
    }
    EXPECT_FALSE(thrown);
    EXPECT_FALSE(carriage->IsCrashed());
    boss->OnAttacked(&heavy, HeroBlow(boss));
    attacker->OnAttacked(&heavy, HeroBlow(attacker));
    EXPECT_EQ(stats.GetBossKillCount(BossGoblinCarriage), kills + 1);
    EXPECT_EQ(boss->GetHitPoints(), 0);
}

}  // namespace
