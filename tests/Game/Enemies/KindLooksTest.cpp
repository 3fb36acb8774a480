// What single kinds do beyond the common fight: the goblin's helmet gives way to a chieftain's head,
// the troll's stones fall the harder the nearer the target and its head bleeds once, the dark
// eldar's bow follows its fist (mirrored with it) and is held out in that hand as it shoots, and its
// blade goes between hip and hand; the carriage's bomb goblin throws his grenade from the hand that
// holds it; the zombie's flies follow its torso and leave with it; the kinds that carry a weapon
// draw it in every animation and strike the way they look.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "Game/Bosses/CarriageGoblinAttacker.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Enemies/Kinds/DarkEldar.h"
#include "Game/Enemies/Kinds/Goblin.h"
#include "Game/Enemies/Kinds/Troll.h"
#include "Game/Enemies/Kinds/Zombie.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Scenes/Resolution.h"

using namespace game;
using enemytest::EnemyLevelTest;

namespace {

using KindLooksTest = EnemyLevelTest;

// A drawing that steps nothing: what a step taken by hand left for the drawing is done.
void DrawWithoutStep() {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    director->pause();
    director->drawSceneWithDelta(1.0f / 60.0f);
    director->resume();
}

size_t OverlaysWithId(FTCCharacter* figure, int id) {
    size_t count = 0;
    for (const auto& overlay : figure->Overlays().GetAll()) count += overlay->id == id ? 1u : 0u;
    return count;
}

TEST(TrollStonesTest, AStoneFallsTheHarderTheNearerItsTarget) {
    struct Case {
        float distance;
        CharacterAnimationId throwing;
        float gravity;
    };
    const Case cases[] = {
        {0.0f, AnimEnemyAttackA, 0.7f},   {144.0f, AnimEnemyAttackA, 0.7f}, {240.0f, AnimEnemyAttackA, 0.5f},
        {384.0f, AnimEnemyAttackA, 0.2f}, {500.0f, AnimEnemyAttackA, 0.2f}, {120.0f, AnimEnemyAttackB, 0.7f},
        {200.0f, AnimEnemyAttackB, 0.5f}, {320.0f, AnimEnemyAttackB, 0.2f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Troll::StoneGravity(c.distance, c.throwing), c.gravity, 1e-5f) << c.distance << " " << c.throwing;
}

TEST_F(KindLooksTest, TheKindsThatCarryAWeaponDrawItInEveryAnimationAndStrikeTheWayTheyLook) {
    // Their weapon skins go on these parts; nothing of theirs puts the weapon away, so it is drawn
    // from the start, through the swing that lands the blow, and in guard.
    struct Case {
        int kind;
        const char* weapon;
    };
    const Case cases[] = {
        {EnemyOrc, "enemy_orc_sword"},   {EnemySkeleton, "enemy_orc_sword"},          {EnemyOgre, "enemy_ogre_mace"},
        {EnemySkeletalOgre, "enemy_ogre_mace"}, {EnemyDarkKnight, "enemy_darknight_sword"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Enemy* enemy = Spawn(c.kind, 300.0f);
        ASSERT_NE(enemy, nullptr);
        Steps(2);
        FTCSprite* weapon = enemy->GetSkeleton()->GetPart(c.weapon);
        ASSERT_NE(weapon, nullptr);
        EXPECT_TRUE(weapon->isVisible()) << "battle idle";
        for (CharacterAnimationId id : {AnimAttackHead, AnimAttackTorso, AnimBlock, AnimRun}) {
            ASSERT_NE(enemy->PlayAnimation(id), nullptr) << id;
            Steps(1);
            EXPECT_TRUE(weapon->isVisible()) << id;
            EXPECT_GT(weapon->getOpacity(), 0) << id;
        }
        // Unflipped it looks left, at a hero coming from the left: its blows land there, and the
        // same blows land on its right when it turns.
        for (bool flipped : {false, true}) {
            enemy->SetFlipped(flipped);
            for (CharacterAnimationId id : {AnimAttackHead, AnimAttackTorso}) {
                const std::shared_ptr<CharacterAnimation> swing = enemy->GetRandomAnimation(id);
                ASSERT_NE(swing, nullptr) << id;
                enemy->GetSkeleton()->ShowFrame(enemy->GetAnimationHitFrame(swing), swing->name);
                const float reach = weapon->boundingBox().getMidX() * enemy->getScaleX();
                if (flipped) EXPECT_GT(reach, 0.0f) << swing->name;
                else EXPECT_LT(reach, 0.0f) << swing->name;
            }
        }
        level->GetObjectRegistry().RemoveObject(enemy);
        Steps(2);
    }
}

TEST_F(KindLooksTest, AGoblinChieftainShowsItsHeadInsteadOfItsHelmet) {
    Enemy* goblin = Spawn(EnemyGoblin, 300.0f);
    ASSERT_NE(goblin, nullptr);
    FTCCharacter* figure = goblin->GetSkeleton();
    goblin->MakeChieftain();
    for (const auto& overlay : figure->Overlays().GetAll()) {
        if (overlay->id == Goblin::HelmetOverlayId) {
            EXPECT_FALSE(overlay->sprite->isVisible());
        }
    }
    EXPECT_EQ(OverlaysWithId(figure, 0), 1u);
    // Only the helmet and the chieftain's looks are drawn.
    EXPECT_EQ(static_cast<Goblin*>(goblin)->CreateOverlay(7)->entries.size(), 0u);
}

TEST_F(KindLooksTest, ATrollsFirstMaceSwingBloodiesItsHeadOnceAndItsThrowsBringTheMaceForward) {
    auto* troll = static_cast<Troll*>(Spawn(EnemyTroll, 300.0f));
    ASSERT_NE(troll, nullptr);
    FTCCharacter* figure = troll->GetSkeleton();
    const size_t before = OverlaysWithId(figure, 0);
    figure->PlayAnimation("troll_battle_attack_c");
    troll->OnAnimationFrame(figure, 11);
    EXPECT_FALSE(troll->IsHeadBloodShown());
    troll->OnAnimationFrame(figure, 12);
    EXPECT_TRUE(troll->IsHeadBloodShown());
    troll->OnAnimationFrame(figure, 12);
    EXPECT_EQ(OverlaysWithId(figure, 0), before + 1);
    // A throw's start (through the figure's report) brings the mace in front of the arm.
    troll->PlayAnimation(AnimEnemyAttackB);
    EXPECT_EQ(figure->GetPart("enemy_ogre_mace")->getZOrder(), 26);
}

TEST_F(KindLooksTest, TheDarkEldarsBowFollowsItsFistMirroredAndItsBladeGoesBetweenHipAndHand) {
    auto* eldar = static_cast<DarkEldar*>(Spawn(EnemyDarkEldar, 300.0f));
    ASSERT_NE(eldar, nullptr);
    FTCCharacter* bow = eldar->GetBow();
    ASSERT_NE(bow, nullptr);
    ASSERT_NE(bow->getParent(), nullptr);
    ASSERT_NE(eldar->GetSkeleton()->GetPart("enemy_darknight_fist"), nullptr);
    for (bool flipped : {false, true}) {
        eldar->SetFlipped(flipped);
        eldar->Update(1.0f / 60.0f);
        DrawWithoutStep();
        // After the step and its drawing the bow is on the fist; the part, asked for, shows the step's pose.
        FTCSprite* fist = eldar->GetSkeleton()->GetPart("enemy_darknight_fist");
        const float sign = eldar->getScaleX() < 0.0f ? -1.0f : 1.0f;
        EXPECT_NEAR(bow->getPositionX(), eldar->getPositionX() + sign * fist->getPositionX(), 1e-3f) << flipped;
        EXPECT_NEAR(bow->getPositionY(), eldar->getPositionY() + fist->getPositionY(), 1e-3f);
        EXPECT_EQ(bow->getScaleX(), eldar->getScaleX());
        EXPECT_NEAR(bow->getRotation(), sign * (fist->getRotation() - 115.0f), 1e-3f);
    }
    // The blade hangs at the hip until a blow takes it into the hand; a shot puts it back.
    EXPECT_FALSE(eldar->IsWeaponVisible());
    EXPECT_EQ(OverlaysWithId(eldar->GetSkeleton(), DarkEldar::HipWeaponOverlay), 1u);
    eldar->GetSkeleton()->PlayAnimation("eldar_battle_attack_c");
    eldar->OnAnimationFrame(eldar->GetSkeleton(), 14);
    EXPECT_TRUE(eldar->IsWeaponVisible());
    eldar->GetSkeleton()->PlayAnimation("eldar_battle_attack_a");
    EXPECT_EQ(bow->GetState().name, "bow_shot");
    eldar->OnAnimationFrame(eldar->GetSkeleton(), 2);
    EXPECT_FALSE(eldar->IsWeaponVisible());
    EXPECT_EQ(eldar->CreateOverlay(5), nullptr);
    // Taken out of the level, it takes its bow along.
    eldar->retain();
    level->GetObjectRegistry().RemoveObject(eldar);
    Steps(2);
    EXPECT_EQ(eldar->GetBow(), nullptr);
    eldar->release();
}

// The figures at the content scale the game shows the pack at, so that their pictures and their
// key frames are in the same points.
class KindLooksOnScreenTest : public EnemyLevelTest {
protected:
    void SetUp() override {
        EnemyLevelTest::SetUp();
        engine::CCDirector::sharedDirector()->setContentScaleFactor(
            static_cast<float>(ChooseResolution(768.0f).width) / kDesignWidth);
        engine::CCSpriteFrameCache* frames = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
        frames->removeSpriteFrames();
        frames->addSpriteFramesWithFile("characters.plist");
        frames->addSpriteFramesWithFile("ui.plist");
        FTCPrototypeCache::Clear();
    }
    void TearDown() override {
        EnemyLevelTest::TearDown();
        engine::CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
    }
    // The box round a part's picture, in world space.
    static engine::CCRect WorldBox(FTCSprite* part) {
        const engine::CCSize size = part->getContentSize();
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const engine::CCPoint& corner : {engine::CCPoint(0, 0), engine::CCPoint(size.width, 0),
                                              engine::CCPoint(0, size.height), engine::CCPoint(size.width, size.height)}) {
            const engine::CCPoint at = part->convertToWorldSpace(corner);
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            bottom = std::min(bottom, at.y);
            top = std::max(top, at.y);
        }
        return engine::CCRect(left, bottom, right - left, top - bottom);
    }
};

TEST_F(KindLooksOnScreenTest, TheDarkEldarShootsWithItsBowHeldOutInItsHandBesideItsBody) {
    // The bow is drawn behind the figures: as the arrow leaves, it is held out upright in the fist
    // towards the hero, clear of the body, where it shows; turned round, it is the mirror image.
    auto* eldar = static_cast<DarkEldar*>(Spawn(EnemyDarkEldar, 300.0f));
    ASSERT_NE(eldar, nullptr);
    Steps(2);
    FTCCharacter* figure = eldar->GetSkeleton();
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "turned round" : "looking left");
        eldar->SetFlipped(flipped);
        ASSERT_NE(eldar->PlayAnimation(AnimEnemyAttackA), nullptr);
        figure->ShowFrame(eldar->GetAnimationHitFrame(eldar->GetRandomAnimation(AnimEnemyAttackA)), "eldar_battle_attack_a");
        eldar->Update(0.0f);
        DrawWithoutStep();
        FTCSprite* bow = eldar->GetBow()->GetPart("bow_body");
        FTCSprite* torso = figure->GetPart("enemy_darknight_torso");
        FTCSprite* fist = figure->GetPart("enemy_darknight_fist");
        ASSERT_TRUE(bow != nullptr && torso != nullptr && fist != nullptr);
        const engine::CCRect held = WorldBox(bow), body = WorldBox(torso);
        // Unflipped, the eldar looks left, at a hero coming from the left.
        if (flipped)
            EXPECT_GT(held.getMinX(), body.getMaxX()) << "the bow stands out before the body";
        else
            EXPECT_LT(held.getMaxX(), body.getMinX()) << "the bow stands out before the body";
        EXPECT_GT(held.size.height, 2.0f * held.size.width) << "upright across the level arm";
        // In the hand: the far end of the fist's limb, where its picture ends.
        const engine::CCSize limb = fist->getContentSize();
        const engine::CCPoint hand = fist->convertToWorldSpace(engine::CCPoint(0.5f * limb.width, 0.2f * limb.height));
        EXPECT_NEAR(held.getMidX(), hand.x, 0.5f * held.size.width + 1.0f);
        EXPECT_NEAR(held.getMidY(), hand.y, 0.25f * held.size.height);
    }
}

TEST_F(KindLooksOnScreenTest, TheCarriagesBombGoblinHasHisGrenadeInTheHandHeThrowsItWith) {
    // His lit grenade is drawn on the bomb he holds: through his throw it stays in the hand that
    // swings, whose fist the grenade flies from. A plain goblin wears his bomb at the belt.
    Enemy* goblin = Spawn(CarriageGoblinAttacker::kEnemyType, 300.0f);
    ASSERT_NE(goblin, nullptr);
    Steps(2);
    FTCCharacter* figure = goblin->GetSkeleton();
    FTCSprite* fist = figure->GetPart("enemy_goblin_fist");
    ASSERT_NE(fist, nullptr);
    engine::CCSprite* grenade = nullptr;
    for (const auto& overlay : figure->Overlays().GetAll())
        if (overlay->id == CarriageGoblinAttacker::kGrenadeOverlayId) grenade = overlay->sprite;
    ASSERT_NE(grenade, nullptr);
    figure->Overlays().SetVisible(CarriageGoblinAttacker::kGrenadeOverlayId, true);
    const auto centre = [](engine::CCNode* node) {
        const engine::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(engine::CCPoint(0.5f * size.width, 0.5f * size.height));
    };
    const auto hand = [&] {
        const engine::CCSize limb = fist->getContentSize();
        return fist->convertToWorldSpace(engine::CCPoint(0.5f * limb.width, 0.2f * limb.height));
    };
    ASSERT_NE(goblin->PlayAnimation(AnimEnemyAttackB), nullptr);
    const std::string throwing = figure->GetState().name;
    const float width = grenade->getContentSize().width;
    for (int frame : {0, 5, 12, 19}) {
        figure->ShowFrame(frame, throwing);
        figure->Overlays().Update();
        EXPECT_LT(engine::ccpDistance(centre(grenade), hand()), 0.75f * width) << throwing << " frame " << frame;
    }

    Enemy* plain = Spawn(EnemyGoblin, 360.0f);
    ASSERT_NE(plain, nullptr);
    Steps(1);
    FTCSprite* bomb = plain->GetSkeleton()->GetPart("enemy_goblin_trap");
    FTCSprite* torso = plain->GetSkeleton()->GetPart("enemy_goblin_torso");
    ASSERT_TRUE(bomb != nullptr && torso != nullptr);
    EXPECT_LT(engine::ccpDistance(centre(bomb), centre(torso)), torso->getContentSize().height) << "at his belt";
}

TEST_F(KindLooksTest, TheZombiesFliesFollowItsTorsoAndGoWithIt) {
    auto* zombie = dynamic_cast<Zombie*>(Spawn(EnemyZombie, 300.0f));
    ASSERT_NE(zombie, nullptr);
    ParticleSystemQuad* flies = zombie->GetFlies();
    ASSERT_NE(flies, nullptr);
    flies->retain();
    EXPECT_NE(flies->getParent(), nullptr);
    Steps(3);
    FTCSprite* torso = zombie->GetSkeleton()->GetPart("enemy_orc_torso");
    ASSERT_NE(torso, nullptr);
    const engine::CCPoint expected = zombie->getPosition() + torso->getPosition();
    EXPECT_NEAR(flies->getPositionX(), expected.x, 0.01f);
    EXPECT_NEAR(flies->getPositionY(), expected.y, 0.01f);
    // The level lets go of the zombie: the flies leave the level with it.
    zombie->retain();
    level->GetObjectRegistry().RemoveObject(zombie);
    Steps(2);
    EXPECT_EQ(zombie->GetFlies(), nullptr);
    EXPECT_EQ(flies->getParent(), nullptr);
    zombie->release();
    flies->release();
}

}  // namespace
