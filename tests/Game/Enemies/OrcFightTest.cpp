// Every ground kind in front of the running hero on fixture ground: they stop him and strike,
// his block stops their blow, his strikes hit them, a knock-down throws them into their ragdoll
// from which they get up into battle idle, and they die once, counted with their rewards, and
// leave the level; the kill counts once for the run and the kind's achievement.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Enemies/RangedAttackType.h"
#include "Game/LevelFramework/ProjectileDef.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Hero/TestCharacter.h"
#include "Game/UI/TouchDriver.h"

using namespace game;
using enemytest::EnemyLevelTest;

namespace {

// How the hero meets the kind. The hero's contact box keeps an enemy at about 40 points between
// their facing edges while he runs or stands (further for a wide kind, whose contact box is twice its
// width): on this screen a wide kind stands beyond his reach of 45, and he reaches it because the two
// are pressed together; a kind of shorter reach walks up to him until its blows reach, and the
// zombie, whose reach of 30 falls short of his contact box, strikes him pressed against him.
enum class Meeting { Running, Standing, Landing, Held };

struct FightCase {
    int kind;
    Meeting meeting;
};

void PrintTo(const FightCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class OrcFightTest : public EnemyLevelTest, public testing::WithParamInterface<FightCase> {};

TEST_P(OrcFightTest, TheKindStopsTheHeroStrikesIsBlockedIsHitKnockedDownAndKilledOnce) {
    const int kind = GetParam().kind;
    const Meeting meeting = GetParam().meeting;
    if (meeting == Meeting::Standing || meeting == Meeting::Held) hero->SetState(CharStateBattleIdle);
    // The held hero does not run on.
    auto keep = [&] {
        if (meeting == Meeting::Held && hero->GetCurrentStateId() == CharStateMove) hero->SetState(CharStateBattleIdle);
    };
    if (meeting == Meeting::Landing) {
        ASSERT_TRUE(hero->SetState(CharStateJump));
    }
    Enemy* enemy = Spawn(kind, meeting == Meeting::Running || meeting == Meeting::Landing ? 200.0f : 120.0f);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(enemy->GetBody(), nullptr);
    ASSERT_NE(enemy->GetSkeleton(), nullptr);
    enemy->retain();  // read to the end, whatever the level does with it
    struct Release {
        Enemy* enemy;
        ~Release() {
            if (enemy != nullptr) enemy->release();
        }
    } release{enemy};
    // Here the kinds that also throw fight by hand (their throws have a test of their own).
    for (RangedAttackType* ranged : AttackTypesOf<RangedAttackType>(enemy)) ranged->SetEnabled(false);
    enemy->SetAttackEnergy(enemy->GetDescriptor().energyMax);
    RunStatistics& stats = RunStatistics::Instance();

    // It waits in its zone of fight and strikes the hero, who has stopped before it.
    const int health = stats.GetHealth();
    ASSERT_TRUE(StepUntil([&] { keep(); return stats.GetHealth() < health; }, 600))
        << "enemy " << enemy->GetCurrentStateId() << " hero " << hero->GetCurrentStateId() << " gap "
        << -EnemyRegistry::GetGap(hero, enemy).x;
    EXPECT_LT(enemy->GetAttackEnergy(), enemy->GetDescriptor().energyNeeded);
    // (The yeti's second blow knocks him down: he gets up first, with no blow of it on the way.)
    enemy->SetAttackEnergy(0.0f);
    Steps(5);
    EXPECT_TRUE(StepUntil([&] { keep(); return hero->GetCurrentStateId() == CharStateBattleIdle; }, 600))
        << "hero " << hero->GetCurrentStateId() << " at " << hero->getPositionX() << " enemy at " << enemy->getPositionX();

    // The hero's hold blocks the next blow: on the desktop one finger held on the screen (the
    // HUD's hold area), without which the hold logic sets a blocking hero back to battle idle.
    uitest::TouchDriver finger;
    const engine::CCPoint low(100.0f, 60.0f);
    finger.Begin(0, low);
    Steps(12);  // past the hold threshold
    hero->SetState(CharStateBlock);
    ASSERT_EQ(hero->GetCurrentStateId(), CharStateBlock);
    enemy->SetAttackEnergy(enemy->GetDescriptor().energyMax);
    const int blocked = stats.GetHealth();
    ASSERT_TRUE(StepUntil([&] { keep(); return enemy->GetCurrentStateId() == CharStateAttack; }, 300))
        << "enemy " << enemy->GetCurrentStateId() << " at " << enemy->getPositionX() << " hero "
        << hero->GetCurrentStateId() << " at " << hero->getPositionX();
    ASSERT_TRUE(StepUntil([&] { return enemy->GetCurrentStateId() != CharStateAttack; }, 300));
    EXPECT_EQ(stats.GetHealth(), blocked);
    finger.End(0, low);
    Steps(30);  // the commands the hold queued run out
    hero->SetState(CharStateBattleIdle);

    // A strike of the hero hits it when it does not block: hit points fall, it plays its hit.
    enemy->SetAttackEnergy(0.0f);
    enemy->setPosition(engine::CCPoint(hero->getPositionX() + 75.0f, enemy->getPositionY()));
    enemy->SyncBodyToNode();
    enemy->SetState(CharStateBattleIdle);
    ASSERT_TRUE(StepUntil([&] { return hero->CanAttack(); }, 120));
    const int before = enemy->GetHitPoints();
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::Attack))
        << "hero " << hero->GetCurrentStateId() << " gap " << enemy->getPositionX() - hero->getPositionX();
    ASSERT_TRUE(StepUntil([&] { return enemy->GetHitPoints() < before || enemy->GetCurrentStateId() == CharStateBlock; }, 120));
    if (enemy->GetHitPoints() < before) {
        EXPECT_EQ(enemy->GetCurrentStateId(), CharStateHit);
    }

    // A knock-down throws it into its ragdoll; it gets up into battle idle.
    enemy->SetState(CharStateBattleIdle);
    enemy->OnAttacked(hero, HeroBlow(enemy, TargetZoneTorso, 0.5f));
    EXPECT_EQ(enemy->GetCurrentStateId(), CharStateHit);
    Steps(1);
    EXPECT_EQ(enemy->GetCurrentStateId(), CharStateRagdoll) << "previous " << enemy->GetStateMachine().GetPreviousStateId();
    EXPECT_TRUE(enemy->IsRagdollActive());
    ASSERT_TRUE(StepUntil([&] { return enemy->GetCurrentStateId() == CharStateBattleIdle; }, 1200))
        << "state " << enemy->GetCurrentStateId() << " at " << enemy->getPositionX() << ", " << enemy->getPositionY()
        << " hero at " << hero->getPositionX() << ", " << hero->getPositionY();
    EXPECT_FALSE(enemy->IsRagdollActive());

    // Killed: counted once with its rewards, however many blows still reach it.
    const int kills = stats.GetKillCount(static_cast<EnemyType>(kind));
    const float counted = KillAchievementProgress(kind);
    const int crystals = stats.GetCrystals();
    auto fatal = HeroBlow(enemy, TargetZoneHead);
    for (int i = 0; i < 20 && !enemy->IsDead(); ++i) enemy->OnAttacked(hero, fatal);
    ASSERT_TRUE(enemy->IsDead());
    EXPECT_EQ(enemy->GetHitPoints(), 0);
    enemy->OnAttacked(hero, fatal);
    EXPECT_EQ(stats.GetKillCount(static_cast<EnemyType>(kind)), kills + 1);
    // The kind's kill achievement counts it too.
    if (counted >= 0.0f) {
        EXPECT_EQ(KillAchievementProgress(kind), counted + 1.0f);
    }
    EXPECT_EQ(stats.GetCrystals(), crystals + 2 * enemy->GetDescriptor().GetCrystalReward(enemy->GetLevel(), false));
    EXPECT_EQ(enemy->GetCurrentStateId(), CharStateDeath);
    Steps(2);
    EXPECT_EQ(enemy->GetCurrentStateId(), CharStateRagdoll);

    // The dead enemy fades away (unless the hero has run on and its segment went first); the level
    // lets go of it with its segment, and the registry with it.
    ASSERT_TRUE(StepUntil([&] { return enemy->GetBody() == nullptr || enemy->getParent() == nullptr; }, 1200))
        << "state " << enemy->GetCurrentStateId() << " at " << enemy->getPositionX() << " hero " << hero->getPositionX();
    // He runs on; an enemy of the level's own segments that knocked him down meanwhile lets him get
    // up first (a hero sent running from his ragdoll would lie there for good).
    const int lying = hero->GetCurrentStateId();
    if (lying != CharStateRagdoll && lying != CharStateStandingUp && lying != CharStateHit) hero->SetState(CharStateMove);
    ASSERT_TRUE(RunOnUntil([&] { return enemy->getParent() == nullptr; }, 3000, enemy))
        << "hero at " << hero->getPositionX() << " state " << hero->GetCurrentStateId();
    release.enemy = nullptr;
    enemy->release();
    EXPECT_FALSE(EnemyRegistry::Instance().Contains(enemy));
}

INSTANTIATE_TEST_SUITE_P(Ground, OrcFightTest,
                         testing::Values(FightCase{EnemyOrc, Meeting::Running}, FightCase{EnemySkeleton, Meeting::Running},
                                         FightCase{EnemyGoblin, Meeting::Running}, FightCase{EnemyTroll, Meeting::Running},
                                         FightCase{EnemyDarkEldar, Meeting::Running}, FightCase{EnemyOgre, Meeting::Running},
                                         FightCase{EnemySkeletalOgre, Meeting::Running}, FightCase{EnemyYeti, Meeting::Running},
                                         FightCase{EnemyDarkKnight, Meeting::Running}, FightCase{EnemyZombie, Meeting::Running}));

// A kind that has walked up against the standing hero stays put: it neither keeps walking into him
// nor flickers between its walk and its battle idle, whether its reach ends just short of his contact
// box or well short of it (the zombie), and it strikes him from there.
class StandingHeroTest : public EnemyLevelTest, public testing::WithParamInterface<int> {};

TEST_P(StandingHeroTest, AKindPressedAgainstTheStandingHeroStaysPutAndStrikes) {
    const int kind = GetParam();
    hero->SetState(CharStateRunningIdle);  // he stops where he is
    Enemy* enemy = Spawn(kind, 150.0f);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(enemy->GetSkeleton(), nullptr);
    const std::string walk = enemy->GetRandomAnimation(AnimRun)->name;
    enemy->SetAttackEnergy(0.0f);  // it comes up without striking
    ASSERT_TRUE(StepUntil([&] {
        enemy->SetAttackEnergy(0.0f);
        return EnemyRegistry::ArePressedTogether(enemy, hero);
    }, 300)) << "gap " << -EnemyRegistry::GetGap(hero, enemy).x;
    Steps(10);  // its walk blends out
    const float heroAt = hero->getPositionX();
    int walking = 0;
    for (int i = 0; i < 120; ++i) {
        enemy->SetAttackEnergy(0.0f);
        step();
        if (enemy->GetSkeleton()->GetState().name == walk) ++walking;
    }
    EXPECT_EQ(walking, 0) << "frames of its walk, pressed against him";
    EXPECT_NEAR(hero->getPositionX(), heroAt, 1.0f) << "it pushed him along";
    enemy->SetAttackEnergy(enemy->GetDescriptor().energyMax);
    EXPECT_TRUE(StepUntil([&] { return enemy->GetCurrentStateId() == CharStateAttack; }, 300))
        << "enemy " << enemy->GetCurrentStateId() << " hero " << hero->GetCurrentStateId();
}

INSTANTIATE_TEST_SUITE_P(Ground, StandingHeroTest, testing::Values(EnemyOrc, EnemySkeleton, EnemyYeti, EnemyZombie));

using EnemyLifeTest = EnemyLevelTest;

TEST_F(EnemyLifeTest, TheHeroStrikingAnEnemyDeadAdvancesTheQuestOfItsKind) {
    GameQuests& quests = GameQuests::Instance();
    ASSERT_TRUE(quests.IsTracking());  // a survival run
    // Quests are drawn until one counts the kills of a ground kind.
    const int kinds[] = {EnemyOrc, EnemySkeleton, EnemyGoblin, EnemyTroll, EnemyDarkEldar, EnemyOgre,
                         EnemySkeletalOgre, EnemyYeti, EnemyDarkKnight, EnemyZombie};
    auto kindOfActiveQuest = [&]() -> int {
        for (int kind : kinds)
            if (quests.GetActive().Contains(static_cast<QuestID>(EnemyFactory::Instance().GetDescriptor(kind).killQuestId)))
                return kind;
        return -1;
    };
    quests.FillSlots(10, 100000, QuestInvalid);
    for (int i = 0; i < 300 && kindOfActiveQuest() < 0; ++i) {
        const QuestID first = quests.GetActive().begin()->first;
        quests.ReplaceQuest(first, 10, 100000);
    }
    const int kind = kindOfActiveQuest();
    ASSERT_GE(kind, 0);
    const QuestID quest = static_cast<QuestID>(EnemyFactory::Instance().GetDescriptor(kind).killQuestId);
    const float before = quests.Get(quest);

    hero->SetState(CharStateBattleIdle);
    Enemy* enemy = Spawn(kind, 75.0f);
    ASSERT_NE(enemy, nullptr);
    for (RangedAttackType* ranged : AttackTypesOf<RangedAttackType>(enemy)) ranged->SetEnabled(false);
    // Worn down to its last hit point by hand; the hero's own strike ends it.
    TargetZone scratch;  // a blow of one hit point
    scratch.zone = TargetZoneTorso;
    scratch.damageFactor = 1.5f / static_cast<float>(hero->GetDamage());
    auto blow = HeroBlow(enemy);
    blow->zone = &scratch;
    for (int i = 0; i < 1000 && enemy->GetHitPoints() > 1; ++i) enemy->OnAttacked(hero, blow);
    ASSERT_EQ(enemy->GetHitPoints(), 1);
    enemy->SetState(CharStateBattleIdle);
    EXPECT_EQ(quests.Get(quest), before);
    enemy->retain();
    struct Release {
        Enemy* enemy;
        ~Release() { enemy->release(); }
    } release{enemy};
    ASSERT_TRUE(StepUntil([&] {
        enemy->SetAttackEnergy(0.0f);
        if (enemy->GetCurrentStateId() == CharStateBlock) enemy->SetState(CharStateBattleIdle);
        if (!enemy->IsDead() && hero->CanAttack()) hero->SetEvent(CharacterEvents::Attack);
        return enemy->IsDead();
    }, 600)) << "hero " << hero->GetCurrentStateId() << " enemy " << enemy->GetCurrentStateId() << " gap "
             << enemy->getPositionX() - hero->getPositionX();
    EXPECT_EQ(quests.Get(quest), before + 1.0f);
    Steps(10);
    EXPECT_EQ(quests.Get(quest), before + 1.0f);  // once
}

TEST_F(EnemyLifeTest, AChieftainHasTheVariantsNumbersAndItsKillsCountAsChieftains) {
    Enemy* orc = Spawn(EnemyOrc, 300.0f);
    ASSERT_NE(orc, nullptr);
    orc->MakeChieftain();
    EXPECT_EQ(orc->GetHitPoints(), 170);
    EXPECT_EQ(orc->GetMaxHitPoints(), 170);
    EXPECT_EQ(orc->GetDamage(), 19);
    EXPECT_TRUE(orc->IsChieftain());
    const int crystals = RunStatistics::Instance().GetCrystals();
    auto blow = HeroBlow(orc, TargetZoneHead);
    while (!orc->IsDead()) orc->OnAttacked(hero, blow);
    EXPECT_EQ(RunStatistics::Instance().GetChieftainKillCount(EnemyOrc), 1);
    // A run's crystals count twice.
    EXPECT_EQ(RunStatistics::Instance().GetCrystals(), crystals + 2 * 8);
}

TEST_F(EnemyLifeTest, ABlowDealsTheZonesShareAndABlockedOneNothing) {
    Enemy* orc = Spawn(EnemyOrc, 300.0f);
    ASSERT_NE(orc, nullptr);
    herotest::TestAttacker attacker;
    attacker.damage = 15;
    TargetZone half;
    half.zone = TargetZoneTorso;
    half.damageFactor = 0.5f;
    auto blow = std::make_shared<AttackData>();
    blow->target = orc;
    blow->attacker = &attacker;
    blow->zone = &half;
    orc->OnAttacked(&attacker, blow);
    EXPECT_EQ(orc->GetHitPoints(), 85 - 7);
    orc->SetState(CharStateBattleIdle);
    ASSERT_TRUE(orc->SetState(CharStateBlock));
    orc->OnAttacked(&attacker, blow);
    EXPECT_EQ(orc->GetHitPoints(), 85 - 7);
    EXPECT_EQ(orc->GetCurrentStateId(), CharStateBlock);
    // An attacker that ignores blocks gets through.
    attacker.ignoresBlock = true;
    orc->OnAttacked(&attacker, blow);
    EXPECT_EQ(orc->GetHitPoints(), 85 - 14);
}

TEST_F(EnemyLifeTest, AnEnemyDestroyedWhileItsBlowIsOnTheWayIsNotTouchedAfterwards) {
    Enemy* orc = Spawn(EnemyOrc, 60.0f);
    ASSERT_NE(orc, nullptr);
    orc->retain();
    auto blow = HeroBlow(orc);
    orc->OnAttacked(hero, blow);
    // The level lets go of it, with its hit state's entry data still holding the blow.
    level->GetObjectRegistry().RemoveObject(orc);
    Steps(2);
    EXPECT_TRUE(EnemyRegistry::Instance().Contains(orc));
    orc->release();
    EXPECT_FALSE(EnemyRegistry::Instance().Contains(orc));
    bool inRange = false;
    EXPECT_EQ(EnemyRegistry::Instance().FindNearestAhead(hero, inRange), nullptr);
    Steps(10);
}

}  // namespace
