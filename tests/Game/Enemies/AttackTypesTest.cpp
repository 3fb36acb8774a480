// The attack types that strike from afar. A ranged attack can strike only within its band of
// distances, launches at the hit frame without a direct blow, keeps its projectiles until they hit
// or leave the screen (right and top at once, left and bottom with a margin), and lets none of
// them outlive it. A melee-from-distance attack carries its attacker toward the target until the
// hit frame and back afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EnemyFixture.h"
#include "Game/Enemies/Behaviours/StandardAttack.h"
#include "Game/Enemies/MeleeFromDistance.h"
#include "Game/Enemies/RangedAttackType.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/LevelFramework/ProjectileDef.h"
#include "Game/LevelFramework/SpearProjectile.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;
using enemytest::EnemyLevelTest;

namespace {

float GapLength(CharacterBase* a, CharacterBase* b) {
    const engine::CCPoint gap = EnemyRegistry::GetGap(a, b);
    return std::sqrt(gap.x * gap.x + gap.y * gap.y);
}

std::unique_ptr<ProjectileDef> Spear() {
    return std::make_unique<SpearProjectile>("enemy_goblin_spear.png", "enemy_orc_arm", engine::CCPoint(0.3f, 0.3f),
                                             engine::CCPoint(-0.3f, 0.0f), 180.0f, 10.0f, 0.0f);
}

// Counts the callbacks of a ranged attack and keeps what they were told.
struct Recorder {
    int launched = 0, removed = 0, hit = 0;
    Projectile* lastProjectile = nullptr;
    AttackData* lastAttack = nullptr;

    static void Launched(void* self, RangedAttackType*, RangedAttackType::ProjectileEventArgs& args) {
        auto* r = static_cast<Recorder*>(self);
        ++r->launched;
        r->lastProjectile = args.projectile;
        r->lastAttack = args.attack;
    }
    static void Removed(void* self, RangedAttackType*, RangedAttackType::ProjectileEventArgs& args) {
        auto* r = static_cast<Recorder*>(self);
        ++r->removed;
        r->lastProjectile = args.projectile;
        r->lastAttack = args.attack;
    }
    static void Hit(void* self, RangedAttackType*, RangedAttackType::ProjectileEventArgs& args) {
        auto* r = static_cast<Recorder*>(self);
        ++r->hit;
        r->lastProjectile = args.projectile;
        r->lastAttack = args.attack;
    }
    void Attach(RangedAttackType& attack) {
        attack.onLaunched = {this, &Recorder::Launched};
        attack.onRemoved = {this, &Recorder::Removed};
        attack.onHit = {this, &Recorder::Hit};
    }
};

class AttackTypesTest : public EnemyLevelTest {
protected:
    void SetUp() override {
        EnemyLevelTest::SetUp();
        if (HasFatalFailure()) return;
        // The hero stands; nothing else moves the two while the attack types are driven by hand.
        hero->SetState(CharStateBattleIdle);
        shooter = Spawn(EnemyOrc, 150.0f);
        ASSERT_NE(shooter, nullptr);
        shooter->SetFrozen(true);
        blow.attacker = shooter;
        blow.target = hero;
    }
    // Moves the projectile's body so that its sprite stands at the screen point, and steps the attack.
    // The area test reads the sprite's corner, a sprite's size away at most: the points below keep
    // well clear of the edges.
    void PlaceOnScreen(RangedAttackType& attack, Projectile& projectile, const engine::CCPoint& screen) {
        engine::CCNode* parent = projectile.sprite->getParent();
        ASSERT_NE(parent, nullptr);
        const engine::CCPoint metres = ScreenUtils::ScreenToPhysics(parent->convertToNodeSpace(screen));
        b2Body* body = projectile.entity->GetBody();
        PhysicsWorld::SetTransform(body, b2Vec2(metres.x, metres.y), 0.0f);
        PhysicsWorld::SetLinearVelocity(body, b2Vec2(0.0f, 0.0f));
        attack.Update(0.0f);
    }

    Enemy* shooter = nullptr;
    AttackData blow;
};

TEST_F(AttackTypesTest, ARangedAttackStrikesOnlyWithinItsBandEdgesIncludedAndNotWhileDisabled) {
    const float gap = GapLength(shooter, hero);
    ASSERT_GT(gap, 10.0f);
    struct Case {
        float minRange, maxRange;
        bool can;
    };
    const Case cases[] = {
        {gap, gap, true}, {0.0f, gap, true}, {gap, 1000.0f, true}, {gap + 1.0f, 1000.0f, false},
        {0.0f, gap - 1.0f, false}, {0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        RangedAttackType attack(shooter, Spear(), c.minRange, c.maxRange, AnimAttackHead);
        EXPECT_EQ(attack.CanAttack(blow), c.can) << c.minRange << ".." << c.maxRange;
        attack.SetEnabled(false);
        EXPECT_FALSE(attack.CanAttack(blow));
    }
    // Its animation is the shooter's for its id.
    RangedAttackType attack(shooter, Spear(), 0.0f, 1000.0f, AnimAttackHead);
    attack.Prepare(blow);
    ASSERT_NE(attack.GetAnimation(), nullptr);
    EXPECT_EQ(attack.GetAnimation()->id, AnimAttackHead);
}

TEST_F(AttackTypesTest, ALaunchedProjectileFliesAndLeavesTheScreenRightAtOnceLeftWithItsMargin) {
    RangedAttackType attack(shooter, Spear(), 0.0f, 1000.0f, AnimAttackHead);
    Recorder recorder;
    recorder.Attach(attack);
    const engine::CCSize screen = ScreenUtils::GetScreenSize();

    // No direct blow; the callback sees the projectile and the blow.
    EXPECT_FALSE(attack.OnHitFrame(blow));
    ASSERT_EQ(attack.GetProjectiles().size(), 1u);
    EXPECT_EQ(recorder.launched, 1);
    EXPECT_EQ(recorder.lastProjectile, attack.GetProjectiles()[0].get());
    EXPECT_EQ(recorder.lastAttack, &blow);
    // Its body names the attack as its contact owner, through which the hero finds the shooter.
    Projectile& spear = *attack.GetProjectiles()[0];
    auto* owner = dynamic_cast<IProjectileOwner*>(spear.entity->GetOwner());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetProjectileAttacker(), shooter);
    EXPECT_FLOAT_EQ(owner->GetKnockDown(), 0.2f);

    // It flies toward the hero.
    const float startX = spear.entity->GetBody()->GetPosition().x;
    for (int i = 0; i < 5; ++i) {
        PhysicsWorld::Step(1.0f / 60.0f, 8, 3);
        attack.Update(1.0f / 60.0f);
    }
    ASSERT_EQ(attack.GetProjectiles().size(), 1u);
    EXPECT_LT(spear.entity->GetBody()->GetPosition().x, startX);

    // While it is in view or within the left margin the shooter must stay, or the spear would vanish mid-flight.
    for (const float x : {screen.width / 2.0f, 0.0f, -100.0f}) {
        PlaceOnScreen(attack, spear, engine::CCPoint(x, screen.height / 2.0f));
        ASSERT_EQ(attack.GetProjectiles().size(), 1u) << x;
        EXPECT_FALSE(attack.AllowsRemoval()) << x;
    }
    // Beyond the margin it is removed, and the shooter may go.
    PlaceOnScreen(attack, spear, engine::CCPoint(-200.0f, screen.height / 2.0f));
    EXPECT_TRUE(attack.GetProjectiles().empty());
    EXPECT_TRUE(attack.AllowsRemoval());
    EXPECT_EQ(recorder.removed, 1);
    EXPECT_EQ(recorder.lastAttack, nullptr);

    // Past the right edge or the top it goes in the same step; the bottom has the margin too.
    for (const engine::CCPoint& out : {engine::CCPoint(screen.width + 40.0f, 100.0f),
                                       engine::CCPoint(100.0f, screen.height + 40.0f),
                                       engine::CCPoint(100.0f, -200.0f)}) {
        attack.OnHitFrame(blow);
        ASSERT_EQ(attack.GetProjectiles().size(), 1u);
        PlaceOnScreen(attack, *attack.GetProjectiles()[0], engine::CCPoint(100.0f, -100.0f));
        ASSERT_EQ(attack.GetProjectiles().size(), 1u) << "kept at the bottom margin";
        PlaceOnScreen(attack, *attack.GetProjectiles()[0], out);
        EXPECT_TRUE(attack.GetProjectiles().empty()) << out.x << ", " << out.y;
    }
    EXPECT_EQ(recorder.removed, 4);
}

TEST_F(AttackTypesTest, AHitProjectileGoesAtTheNextStepAfterItsHitCallback) {
    RangedAttackType attack(shooter, Spear(), 0.0f, 1000.0f, AnimAttackHead);
    Recorder recorder;
    recorder.Attach(attack);
    attack.OnHitFrame(blow);
    attack.OnHitFrame(blow);
    ASSERT_EQ(attack.GetProjectiles().size(), 2u);
    Projectile* first = attack.GetProjectiles()[0].get();
    auto data = std::make_shared<AttackData>();
    attack.OnProjectileHit(first->entity.get(), data);
    EXPECT_EQ(recorder.hit, 1);
    EXPECT_EQ(recorder.lastProjectile, first);
    EXPECT_EQ(recorder.lastAttack, data.get());
    EXPECT_TRUE(first->hit);
    EXPECT_EQ(recorder.removed, 0);
    attack.Update(0.0f);
    ASSERT_EQ(attack.GetProjectiles().size(), 1u);
    EXPECT_EQ(recorder.removed, 1);
    EXPECT_FALSE(attack.GetProjectiles()[0]->hit);
    // An entity of the shooter's own that is none of the projectiles: the callback alone, with no projectile.
    PhxEntity stranger(PhxKindProjectile, &attack);
    attack.OnProjectileHit(&stranger, data);
    EXPECT_EQ(recorder.hit, 2);
    EXPECT_EQ(recorder.lastProjectile, nullptr);
    EXPECT_EQ(attack.GetProjectiles().size(), 1u);
}

TEST_F(AttackTypesTest, AProjectileKilledByItsOwnStepGoesWithoutTheAreaTest) {
    // A definition that kills its projectile in its own step, as a bomb that bursts does.
    struct Bursting : SpearProjectile {
        Bursting()
            : SpearProjectile("enemy_goblin_spear.png", "enemy_orc_arm", engine::CCPoint(0.3f, 0.3f),
                              engine::CCPoint(0.0f, 0.0f), 180.0f, 1.0f, 0.0f) {}
        void Update(float dt, Projectile& projectile) override {
            SpearProjectile::Update(dt, projectile);
            if (++steps == 3) Kill(projectile);
        }
        void OnRemove(Projectile&) override { ++removed; }
        int steps = 0;
        int removed = 0;
    };
    auto owned = std::make_unique<Bursting>();
    Bursting* definition = owned.get();
    RangedAttackType attack(shooter, std::move(owned), 0.0f, 1000.0f, AnimAttackHead);
    attack.OnHitFrame(blow);
    attack.Update(0.0f);
    attack.Update(0.0f);
    EXPECT_EQ(attack.GetProjectiles().size(), 1u);
    attack.Update(0.0f);
    EXPECT_TRUE(attack.GetProjectiles().empty());
    EXPECT_EQ(definition->removed, 1);
}

TEST_F(AttackTypesTest, AnAttackDestroyedWhileItsProjectilesFlyTakesThemWithoutRemovalCallbacks) {
    Recorder recorder;
    engine::CCSprite* sprite = nullptr;
    {
        RangedAttackType attack(shooter, Spear(), 0.0f, 1000.0f, AnimAttackHead);
        recorder.Attach(attack);
        attack.OnHitFrame(blow);
        attack.OnHitFrame(blow);
        sprite = attack.GetProjectiles()[0]->sprite;
        sprite->retain();
        ASSERT_NE(sprite->getParent(), nullptr);
    }
    EXPECT_EQ(recorder.removed, 0);
    EXPECT_EQ(sprite->getParent(), nullptr);
    sprite->release();
    // The world steps on without the bodies.
    PhysicsWorld::Step(1.0f / 60.0f, 8, 3);
    Steps(2);
}

// The melee-from-distance attack, driven by hand while the attacker is in its attack state.
class MeleeFromDistanceTest : public AttackTypesTest {
protected:
    void SetUp() override {
        AttackTypesTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(shooter->SetState(CharStateAttack));
    }
    b2Vec2 Own() const { return shooter->GetBody()->GetPosition(); }
};

TEST_F(MeleeFromDistanceTest, ItStrikesAtAnyGapUpToItsRangeAndOnlyForAnEnemy) {
    const float gap = GapLength(shooter, hero);
    EXPECT_TRUE(MeleeFromDistance(gap, AnimAttackHead, 0.7f).CanAttack(blow));
    EXPECT_TRUE(MeleeFromDistance(gap + 100.0f, AnimAttackHead, 0.7f).CanAttack(blow));
    EXPECT_FALSE(MeleeFromDistance(gap - 1.0f, AnimAttackHead, 0.7f).CanAttack(blow));
    // The hero as the attacker: no, and preparing does nothing.
    AttackData heroBlow;
    heroBlow.attacker = hero;
    heroBlow.target = shooter;
    MeleeFromDistance attack(1000.0f, AnimAttackHead, 0.7f);
    EXPECT_FALSE(attack.CanAttack(heroBlow));
    attack.Prepare(heroBlow);
    EXPECT_FALSE(attack.IsActive());
    EXPECT_EQ(attack.GetAnimation(), nullptr);
}

TEST_F(MeleeFromDistanceTest, TheAttackerGoesMostOfTheWayUntilTheHitAndBackAboveWhereItStarted) {
    MeleeFromDistance attack(1000.0f, AnimAttackHead, 0.7f);
    attack.Prepare(blow);
    ASSERT_TRUE(attack.IsActive());
    ASSERT_NE(attack.GetAnimation(), nullptr);
    const std::string name = attack.GetAnimation()->name;
    FTCCharacter* figure = shooter->GetSkeleton();
    const float frame = figure->GetFrameDuration(name);
    const int hitFrame = attack.GetAnimation()->hitFrame;
    const int frames = figure->Animations().GetFrameCount(name);
    ASSERT_GT(hitFrame, 0);
    ASSERT_GT(frames, hitFrame);
    const b2Vec2 origin = Own();
    const b2Vec2 target = hero->GetBody()->GetPosition();
    EXPECT_GT(attack.GetAimOffset().y, 0.0f);

    // The first step leaves it where it is.
    const float dt = frame / 2.0f;
    attack.Update(dt);
    EXPECT_NEAR(Own().x, origin.x, 1e-4f);
    EXPECT_NEAR(Own().y, origin.y, 1e-4f);
    // At the hit frame it has covered 0.7 of the way to the aim point.
    while (attack.IsApproaching()) attack.Update(dt);
    const b2Vec2 aim = target + attack.GetAimOffset();
    EXPECT_NEAR(Own().x, origin.x + 0.7f * (aim.x - origin.x), 0.02f);
    EXPECT_NEAR(Own().y, origin.y + 0.7f * (aim.y - origin.y), 0.02f);
    // The hero runs on by a metre: the way back ends a metre further on, raised by the aim's height.
    PhysicsWorld::SetTransform(hero->GetBody(), target + b2Vec2(1.0f, 0.0f), 0.0f);
    for (int i = 0; i < 2 * (frames - hitFrame) + 4; ++i) attack.Update(dt);
    EXPECT_NEAR(Own().x, origin.x + 1.0f, 1e-3f);
    EXPECT_NEAR(Own().y, origin.y + attack.GetAimOffset().y, 1e-3f);
}

// The approach follows its share of the time, elapsed / time to hit, also on the step that passes
// the hit: a step that ends past it carries the attacker past 0.7 of the way by the same share.
TEST_F(MeleeFromDistanceTest, TheStepThatPassesTheHitGoesOnByItsShareOfTime) {
    const b2Vec2 start = Own();
    for (const float stepShare : {0.6f, 0.75f, 0.4f}) {
        SCOPED_TRACE(stepShare);
        PhysicsWorld::SetTransform(shooter->GetBody(), start, 0.0f);
        MeleeFromDistance attack(1000.0f, AnimAttackHead, 0.7f);
        attack.Prepare(blow);
        ASSERT_NE(attack.GetAnimation(), nullptr);
        const float timeToHit = shooter->GetSkeleton()->GetFrameDuration(attack.GetAnimation()->name) *
                                static_cast<float>(attack.GetAnimation()->hitFrame);
        ASSERT_GT(timeToHit, 0.0f);
        const b2Vec2 origin = Own();
        const b2Vec2 aim = hero->GetBody()->GetPosition() + attack.GetAimOffset();
        const float dt = stepShare * timeToHit;
        float elapsed = 0.0f;
        float share = 0.0f;
        while (attack.IsApproaching()) {
            share = elapsed / timeToHit;
            attack.Update(dt);
            elapsed += dt;
        }
        ASSERT_GT(share, 1.0f);
        EXPECT_GT(std::fabs(aim.x - origin.x), 1.0f);
        EXPECT_NEAR(Own().x, origin.x + share * 0.7f * (aim.x - origin.x), 1e-3f);
        EXPECT_NEAR(Own().y, origin.y + share * 0.7f * (aim.y - origin.y), 1e-3f);
        attack.OnAttackEnd();
    }
}

TEST_F(MeleeFromDistanceTest, OutOfItsAttackStateTheAttackerStaysWhereItIs) {
    MeleeFromDistance attack(1000.0f, AnimAttackHead, 0.7f);
    attack.Prepare(blow);
    const float dt = shooter->GetSkeleton()->GetFrameDuration(attack.GetAnimation()->name);
    for (int i = 0; i < 4; ++i) attack.Update(dt);
    shooter->SetState(CharStateBattleIdle);
    const b2Vec2 at = Own();
    for (int i = 0; i < 4; ++i) attack.Update(dt);
    EXPECT_EQ(Own().x, at.x);
    EXPECT_EQ(Own().y, at.y);
    // The end of the attack makes it idle.
    attack.OnAttackEnd();
    EXPECT_FALSE(attack.IsActive());
}

// The enemy steps its attack types with a step of their own, not only a test by hand: a held
// gargoyle, whose states do not step, is carried toward the hero by its own step.
TEST_F(MeleeFromDistanceTest, AHeldAttackersOwnStepCarriesItTowardTheTarget) {
    Enemy* gargoyle = Spawn(EnemyGargoyle, 200.0f);
    ASSERT_NE(gargoyle, nullptr);
    gargoyle->SetFrozen(true);
    StandardAttack* behaviour = AttackBehaviour(gargoyle);
    ASSERT_NE(behaviour, nullptr);
    MeleeFromDistance* attack = nullptr;
    for (const auto& type : behaviour->GetAttackTypes())
        if (attack == nullptr) attack = dynamic_cast<MeleeFromDistance*>(type.get());
    ASSERT_NE(attack, nullptr);
    ASSERT_TRUE(gargoyle->SetState(CharStateAttack));
    AttackData swoop;
    swoop.attacker = gargoyle;
    swoop.target = hero;
    attack->Prepare(swoop);
    ASSERT_TRUE(attack->IsApproaching());
    const b2Vec2 target = hero->GetBody()->GetPosition();
    const float before = (gargoyle->GetBody()->GetPosition() - target).Length();
    for (int i = 0; i < 600 && attack->IsApproaching(); ++i) gargoyle->Update(1.0f / 60.0f);
    EXPECT_FALSE(attack->IsApproaching());
    EXPECT_LT((gargoyle->GetBody()->GetPosition() - target).Length(), 0.6f * before);
}

}  // namespace
