// The five power-ups: what a collection does, the magnet's pull and the two timers.
#include "Game/LevelFramework/GroundObject.h"
#include "Game/LevelFramework/LevelKindHooks.h"
#include "Game/Pickables/Crystal.h"
#include "Game/Pickables/ExtraScore.h"
#include "Game/Pickables/Healing.h"
#include "Game/Pickables/Immortality.h"
#include "Game/Pickables/Magnet.h"
#include "Game/Pickables/MegaCrystal.h"
#include "Game/Pickables/PickableLoader.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/Inventory.h"
#include "PickablesFixture.h"

using namespace game;
using pickabletest::PickableTest;

namespace {

// One step of the timers in seconds. The step counts expected below follow from it: 15 / 0.0166 is
// 903.6, so 904 steps use up 15 s.
constexpr float kStep = 0.0166f;

// Makes the inventory hold exactly this many of a product, since an upgrade's level is its count
// there. Add alone would pile up: level 5 set after level 2 would read as 7. For a boost the count
// is how many the player owns.
void SetLevel(EProducts upgrade, int level) {
    Inventory& inventory = Inventory::Instance();
    inventory.Remove(upgrade, inventory.GetCount(upgrade));
    inventory.Add(upgrade, level);
}

// Creates a pickable through the factory with an empty context of its own. The static_cast checks
// nothing, so the name must be one the factory builds as Kind.
template <class Kind>
Kind* Take(const char* name) {
    return static_cast<Kind*>(PickableFactory::Instance()->Create(name, std::make_unique<PickableContext>()));
}

}  // namespace

// Both timers follow one rule: in these cases 15 s plus 3 s for each upgrade level, doubled in
// mode 0. Level 2 in mode 1 gives 15 + 6 = 21, and level 5 in mode 0 gives (15 + 15) * 2 = 60.
TEST_F(PickableTest, DurationsGrowWithTheUpgradeAndDoubleInAdventure) {
    struct Case {
        int level;
        int mode;
        float seconds;
    };
    const Case cases[] = {{0, 1, 15.0f}, {0, 0, 30.0f}, {5, 1, 30.0f}, {5, 0, 60.0f}, {2, 1, 21.0f}};
    for (const Case& c : cases) {
        SetLevel(ProductUpgradeMagnet, c.level);
        SetLevel(ProductUpgradeImmortality, c.level);
        host.mode = c.mode;
        EXPECT_FLOAT_EQ(Magnet::GetDuration(), c.seconds) << c.level << " " << c.mode;
        EXPECT_FLOAT_EQ(Immortality::GetDuration(), c.seconds);
    }
}

// Collects by calling OnBeginContact directly, so no physics step is involved. One run is used
// throughout, which is why the bonus count and the score grow from one power-up to the next.
TEST_F(PickableTest, EveryPowerUpCountsOneBonusAndHidesItself) {
    PickableLoader loader(&host);
    loader.Reset();
    SetLevel(ProductUpgradeMegaCrystal, 5);
    auto* mega = Take<MegaCrystal>("mega");
    ASSERT_NE(mega, nullptr);
    EXPECT_EQ(mega->GetName(), "GameObject");
    mega->OnBeginContact(nullptr, nullptr);
    // A second contact with the same object must change nothing: the amount, the bonus count and
    // the exact lists of effects and crystals below are those of one collection.
    mega->OnBeginContact(nullptr, nullptr);
    EXPECT_EQ(mega->GetAmount(), 200);
    EXPECT_EQ(run().GetCrystals(), 200);  // raw: not doubled
    EXPECT_EQ(run().GetPickedCrystals(), 200);
    EXPECT_EQ(run().GetBonusCount(), 1);
    EXPECT_EQ(context.effects, (std::vector<std::string>{"pick_bonus", "pick_crystal"}));
    EXPECT_EQ(context.hudCrystals, std::vector<int32_t>{200});

    SetLevel(ProductUpgradeExtraScore, 0);
    auto* score = Take<ExtraScore>("extrascore");
    score->OnBeginContact(nullptr, nullptr);
    EXPECT_EQ(score->GetAmount(), 200);
    // The level is raised between two objects: the next one gives 450 where the first gave 200.
    SetLevel(ProductUpgradeExtraScore, 5);
    score = Take<ExtraScore>("extrascore");
    score->OnBeginContact(nullptr, nullptr);
    EXPECT_EQ(score->GetAmount(), 450);
    // 200 + 450 = 650, so the mega crystal adds nothing to the score. The bonus count of 3 is the
    // mega crystal and the two scores.
    EXPECT_EQ(run().GetScore(), 650u);
    EXPECT_EQ(run().GetBonusCount(), 3);
}

// With 300 health missing, 50 at level 0 leaves 250, 150 at level 5 leaves 100, and the last
// pickup, which could give 150, is cut to 100.
TEST_F(PickableTest, HealingRestoresWhatIsMissingUpToItsAmount) {
    PickableLoader loader(&host);
    loader.Reset();
    const int full = CharacterData::Instance().GetHealth();
    auto* healing = Take<Healing>("healing");
    healing->OnBeginContact(nullptr, nullptr);  // at full health
    // With nothing to restore the amount is 0 and no popup appears, yet the pickup still counts as
    // a bonus.
    EXPECT_EQ(healing->GetAmount(), 0);
    EXPECT_TRUE(host.lifePopups.empty());
    EXPECT_EQ(run().GetBonusCount(), 1);

    run().TakeDamage(300);
    healing = Take<Healing>("healing");
    healing->OnBeginContact(nullptr, nullptr);
    EXPECT_EQ(healing->GetAmount(), 50);
    SetLevel(ProductUpgradeHealing, 5);
    healing = Take<Healing>("healing");
    healing->OnBeginContact(nullptr, nullptr);
    EXPECT_EQ(healing->GetAmount(), 150);
    healing = Take<Healing>("healing");
    healing->OnBeginContact(nullptr, nullptr);
    EXPECT_EQ(healing->GetAmount(), 100);  // only what was missing
    EXPECT_EQ(run().GetHealth(), full);
    EXPECT_EQ(host.lifePopups, (std::vector<int>{50, 150, 100}));
}

TEST_F(PickableTest, TheMagnetPullsCrystalsAheadWithinRangeForItsDuration) {
    PickableLoader loader(&host);
    loader.Reset();
    host.hero = reinterpret_cast<CharacterBase*>(&host);  // only tested for presence
    host.torso = engine::CCPoint(1000.0f, 100.0f);
    struct Case {
        engine::CCPoint at;
        bool pulled;
    };
    // A crystal is pulled when it is less than 200 from the torso and not behind it in x. An x
    // equal to the torso's still counts: the two at 1000 are 150 above and 150 below, while 999 is
    // already behind.
    const Case cases[] = {{{1200.0f, 100.0f}, false},  // exactly 200 away
                          {{1199.0f, 100.0f}, true},  {{1000.0f, 250.0f}, true},  // straight above
                          {{1000.0f, -50.0f}, true},  {{999.0f, 100.0f}, false}};  // behind the torso
    std::vector<Pickable*> crystals;
    for (const Case& c : cases) {
        loader.CreatePickable(std::make_shared<GroundObject>(GroundObject::Pick, c.at, c.at, nullptr,
                                                             GroundObject::Properties{{0, "crystal1"}}));
        // The loader hands the new object to the host, so the last entry in added is the one just
        // made. The order stays that of cases, which the check by index below relies on.
        crystals.push_back(static_cast<Pickable*>(host.added.back()));
    }
    loader.CreatePickable(std::make_shared<GroundObject>(GroundObject::Pick, engine::CCPoint(1050.0f, 100.0f),
                                                         engine::CCPoint(), nullptr,
                                                         GroundObject::Properties{{0, "healing"}}));
    // This healing lies 50 ahead of the torso, well within reach, and must still stay where it is:
    // the magnet pulls crystals, not power-ups.
    auto* powerUp = static_cast<Pickable*>(host.added.back());
    auto* magnet = Take<Magnet>("magnet");
    magnet->OnBeginContact(nullptr, nullptr);
    EXPECT_FLOAT_EQ(Magnet::GetRemaining(), 15.0f);
    // The pull is done by the timer's step, for what is within reach at that moment.
    Magnet::UpdateTimer(kStep);
    for (size_t i = 0; i < crystals.size(); ++i) EXPECT_EQ(crystals[i]->IsFlying(), cases[i].pulled) << i;
    EXPECT_FALSE(powerUp->IsFlying());

    // A 15 s magnet pulls on 904 steps.
    int pulling = 1;
    // The step above already counts as the first. After 903 steps about 0.01 s is left, so one
    // more step pulls and takes the timer just below 0.
    while (Magnet::GetRemaining() > 0.0f) {
        Magnet::UpdateTimer(kStep);
        ++pulling;
    }
    EXPECT_EQ(pulling, 904);
    EXPECT_LE(Magnet::GetRemaining(), 0.0f);
    // The overshoot of about -0.006 s stays until this step, which brings the timer to 0.
    Magnet::UpdateTimer(kStep);
    EXPECT_FLOAT_EQ(Magnet::GetRemaining(), 0.0f);

    // A delayed start fills the timer on its 121st step; 0 never starts it.
    Magnet::StartDelayed(0.0f);
    Magnet::UpdateTimer(kStep);
    EXPECT_FLOAT_EQ(Magnet::GetRemaining(), 0.0f);
    Magnet::StartDelayed(2.0f);
    int steps = 0;
    // 120 steps make 1.992 s, so the 121st is the first to pass the 2 s delay. The bound of 500
    // ends the loop should the timer never start.
    while (Magnet::GetRemaining() <= 0.0f && steps < 500) {
        Magnet::UpdateTimer(kStep);
        ++steps;
    }
    EXPECT_EQ(steps, 121);
    // A second magnet restarts the full duration; nothing adds up.
    for (int i = 0; i < 100; ++i) Magnet::UpdateTimer(kStep);
    // The 100 steps have used 1.66 s and left about 13.34 s; adding up would give 28.34 instead of
    // 15.
    Take<Magnet>("magnet")->OnBeginContact(nullptr, nullptr);
    EXPECT_FLOAT_EQ(Magnet::GetRemaining(), 15.0f);
}

// Crystal's list of uncollected crystals has to follow what happens in the level: a crystal that
// was dropped or collected must be off the list and must not start to fly.
TEST_F(PickableTest, TheMagnetLeavesCrystalsTheLevelDroppedOrThatWereCollected) {
    PickableLoader loader(&host);
    loader.Reset();
    host.hero = reinterpret_cast<CharacterBase*>(&host);
    host.torso = engine::CCPoint(1000.0f, 100.0f);
    std::vector<Crystal*> crystals;
    for (int i = 0; i < 4; ++i) {
        const engine::CCPoint at(1010.0f + 10.0f * static_cast<float>(i), 100.0f);  // all within reach
        loader.CreatePickable(std::make_shared<GroundObject>(GroundObject::Pick, at, at, nullptr,
                                                             GroundObject::Properties{{0, "crystal1"}}));
        crystals.push_back(static_cast<Crystal*>(host.added.back()));
    }
    host.Drop(crystals[0]);  // the first and the last leave: each one's place in the list is taken
    host.Drop(crystals[3]);
    crystals[1]->OnBeginContact(nullptr, nullptr);
    // Of the four, two were dropped and one was collected, so crystals[2] alone remains. A removal
    // that mixed up the places would leave a wrong one here.
    EXPECT_EQ(Crystal::GetUncollected(), std::vector<Crystal*>{crystals[2]});
    Take<Magnet>("magnet")->OnBeginContact(nullptr, nullptr);
    Magnet::UpdateTimer(kStep);
    EXPECT_FALSE(crystals[0]->IsFlying());
    EXPECT_FALSE(crystals[1]->IsFlying());
    EXPECT_TRUE(crystals[2]->IsFlying());
    EXPECT_FALSE(crystals[3]->IsFlying());
    EXPECT_EQ(run().GetPickedCrystals(), 1);

    // Handed out again, a dropped crystal is pulled like a new one; the pools' clearing empties the list.
    crystals[0]->Activate(std::make_unique<PickableContext>());
    // 100 ahead of the torso. The magnet taken above is still running, so the next step pulls this
    // crystal without another pickup.
    crystals[0]->setPosition(engine::CCPoint(1100.0f, 100.0f));
    Magnet::UpdateTimer(kStep);
    EXPECT_TRUE(crystals[0]->IsFlying());
    PickableFactory::Instance()->ClearPools();
    EXPECT_TRUE(Crystal::GetUncollected().empty());
}

// The step sets the flag by the time it finds on entry and then takes its own length off. Step 904
// finds about 0.01 s and still sets the flag; step 905 finds nothing left and clears it.
TEST_F(PickableTest, ImmortalityHoldsTheFlagFromTheNextStepToTheStepThatUsesItUp) {
    PickableLoader loader(&host);
    loader.Reset();
    Immortality::UpdateTimer(kStep);
    EXPECT_FALSE(run().IsImmortal());
    Take<Immortality>("immortality")->OnBeginContact(nullptr, nullptr);
    EXPECT_FALSE(run().IsImmortal());  // this step's flag is already set
    int immortal = 0;
    // The bound is well above the 904 steps expected, so a flag that is never cleared fails the
    // count instead of hanging the test.
    for (int i = 0; i < 2000; ++i) {
        Immortality::UpdateTimer(kStep);
        if (!run().IsImmortal()) break;
        ++immortal;
    }
    EXPECT_EQ(immortal, 904);
    EXPECT_FLOAT_EQ(Immortality::GetRemaining(), 0.0f);
    // Damage is ignored while the flag is set.
    Immortality::StartDelayed(-1.0f);
    // A negative delay starts nothing, just as 0 does for the magnet.
    Immortality::UpdateTimer(kStep);
    EXPECT_FALSE(run().IsImmortal());
    Immortality::StartDelayed(0.02f);
    // 0.02 s is longer than one step and shorter than two: 0.0034 s is left after this one.
    Immortality::UpdateTimer(kStep);
    Immortality::UpdateTimer(kStep);  // the delay ran out: the time is filled
    EXPECT_FALSE(run().IsImmortal());
    Immortality::UpdateTimer(kStep);
    EXPECT_TRUE(run().IsImmortal());
    const int health = run().GetHealth();
    run().TakeDamage(100);
    EXPECT_EQ(run().GetHealth(), health);
}

// A start boost the player owns is spent once, on a start after the delay; without one nothing
// starts and nothing is spent. Each power-up spends only its own boost.
TEST_F(PickableTest, EachPowerUpSpendsItsOwnStartBoost) {
    // The functions of both power-ups are static and have the same signatures, so plain function
    // pointers let one set of checks run on either.
    struct Case {
        const char* name;
        EProducts boost;
        EProducts otherBoost;
        void (*spend)(float seconds);
        float (*remaining)();
        void (*step)(float dt);
    };
    const Case cases[] = {
        {"magnet", ProductBoostMagnet, ProductBoostImmortality, &Magnet::SpendStartBoost, &Magnet::GetRemaining,
         &Magnet::UpdateTimer},
        {"immortality", ProductBoostImmortality, ProductBoostMagnet, &Immortality::SpendStartBoost,
         &Immortality::GetRemaining, &Immortality::UpdateTimer},
    };
    Inventory& inventory = Inventory::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both timers are static, so time left from the case before would still be running.
        Magnet::Reset();
        Immortality::Reset();
        SetLevel(c.boost, 0);
        SetLevel(c.otherBoost, 1);
        c.spend(0.05f);
        // Ten steps make 0.166 s, well past the 0.05 s delay, so a start made without a boost
        // would show by now.
        for (int i = 0; i < 10; ++i) c.step(kStep);
        EXPECT_FLOAT_EQ(c.remaining(), 0.0f) << "no boost of its own";
        EXPECT_EQ(inventory.GetCount(c.otherBoost), 1);

        SetLevel(c.boost, 2);
        c.spend(0.05f);
        // One of the two boosts is spent by the call itself, not when the delay ends.
        EXPECT_EQ(inventory.GetCount(c.boost), 1);
        c.step(kStep);
        EXPECT_FLOAT_EQ(c.remaining(), 0.0f) << "before the delay";
        // Three steps make 0.0498 s, just short of the delay. With the one above these make four,
        // which pass it.
        for (int i = 0; i < 3; ++i) c.step(kStep);
        EXPECT_GT(c.remaining(), 0.0f) << "after the delay";
        EXPECT_EQ(inventory.GetCount(c.otherBoost), 1);
        SetLevel(c.boost, 0);
        SetLevel(c.otherBoost, 0);
    }
}

// The level reaches the power-ups only through the hooks they register: one call of each moment
// reaches both timers.
TEST_F(PickableTest, TheLevelsHooksSpendStepAndResetEveryTimedPowerUp) {
    Magnet::Reset();
    Immortality::Reset();
    SetLevel(ProductBoostMagnet, 1);
    SetLevel(ProductBoostImmortality, 1);
    LevelKindHookRegistry::RunBoosts(0.05f);
    Inventory& inventory = Inventory::Instance();
    EXPECT_EQ(inventory.GetCount(ProductBoostMagnet), 0);
    EXPECT_EQ(inventory.GetCount(ProductBoostImmortality), 0);
    // Four steps pass the 0.05 s delay, so both times are running before their values are noted.
    for (int i = 0; i < 4; ++i) LevelKindHookRegistry::RunStep(kStep);
    const float magnet = Magnet::GetRemaining();
    const float immortality = Immortality::GetRemaining();
    EXPECT_GT(magnet, 0.0f);
    EXPECT_GT(immortality, 0.0f);
    LevelKindHookRegistry::RunStep(kStep);
    // One RunStep must step each timer exactly once; a hook registered twice would take off two
    // steps.
    EXPECT_FLOAT_EQ(Magnet::GetRemaining(), magnet - kStep);
    EXPECT_FLOAT_EQ(Immortality::GetRemaining(), immortality - kStep);

    // A load ends both, and a start still waiting does not come afterwards.
    LevelKindHookRegistry::RunBoosts(0.0f);
    // Both boosts are spent, so the RunBoosts call above has none to use and the waiting starts
    // are set by hand.
    Magnet::StartDelayed(0.05f);
    Immortality::StartDelayed(0.05f);
    LevelKindHookRegistry::RunLoad();
    EXPECT_FLOAT_EQ(Magnet::GetRemaining(), 0.0f);
    EXPECT_FLOAT_EQ(Immortality::GetRemaining(), 0.0f);
    // These 0.166 s are well past the 0.05 s delay, so a start that outlived the load would fill
    // its timer here.
    for (int i = 0; i < 10; ++i) LevelKindHookRegistry::RunStep(kStep);
    EXPECT_FLOAT_EQ(Magnet::GetRemaining(), 0.0f);
    EXPECT_FLOAT_EQ(Immortality::GetRemaining(), 0.0f);
}
