// The start of a run: the invisible wait, the lightning teleport with the fade-in, the pause
// registry holding the fade, and nothing else happening meanwhile.
#include "Game/Assets/AssetsFixture.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Hero/HeroStartGame.h"
#include "Game/Foundation/PauseRegistry.h"
#include "LiveStateFixture.h"

using namespace game;
using namespace livestatetest;

namespace {

class HeroStartGameTest : public LiveStateTest {
protected:
    void SetUp() override {
        LiveStateTest::SetUp();
        hero->GiveFigure({{"running_stand", 40}});
        hero->AddAnimation(AnimStand, "running_stand");
        hero->Figure()->onEnter();  // the figure runs its fade actions as it does on the level
        BuildMachine({CharStateStartGame}, CharStateStartGame);
        GameController::Instance().Resume();
    }
    void TearDown() override {
        while (GameController::Instance().IsPaused()) GameController::Instance().Resume();
        hero->Figure()->onExit();
        LiveStateTest::TearDown();
    }
    HeroStartGame* Start() { return State<HeroStartGame>(CharStateStartGame); }
    // The engine's scheduled work (the fade action) for `seconds`, in level steps.
    void RunActions(float seconds) {
        for (float t = 0; t < seconds; t += kStep) engine::CCDirector::sharedDirector()->getScheduler()->update(kStep);
    }
    // Level steps with the engine's scheduled work, as the level does them.
    void Play(int steps) {
        for (int i = 0; i < steps; ++i) {
            Step();
            RunActions(kStep);
        }
    }
    int Registered() const { return PauseRegistry::Instance().GetCount(); }
};

TEST_F(HeroStartGameTest, UntilTheLevelAsksForTheStartTheHeroWaitsStillAndNoTimeCounts) {
    Body()->SetLinearVelocity(b2Vec2(3.0f, 2.0f));
    Play(60);
    EXPECT_EQ(Current(), CharStateStartGame);
    EXPECT_FALSE(Start()->IsReady());
    EXPECT_EQ(Start()->GetStartTime(), 0.0f);
    EXPECT_FALSE(Start()->HasTeleportStarted());
    EXPECT_FLOAT_EQ(Body()->GetLinearVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(Body()->GetLinearVelocity().y, 0.0f);
}

TEST_F(HeroStartGameTest, TheHeroFadesInAfterHalfASecondFrozenUntilThenAndTheFadeSetsHimRunning) {
    hero->SetWeaponVisible(true);
    const int registered = Registered();
    ASSERT_TRUE(hero->SetState(CharStateStartGame));
    EXPECT_EQ(Registered(), registered + 1);
    EXPECT_TRUE(Start()->IsReady());
    EXPECT_FALSE(hero->IsWeaponVisible());
    EXPECT_EQ(hero->Figure()->getOpacity(), 0);
    EXPECT_EQ(hero->Playing(), "running_stand");
    EXPECT_TRUE(hero->Figure()->GetState().paused);  // held on frame 0

    // 30 steps make 0.498 s; the 31st passes half a second.
    Play(30);
    EXPECT_FALSE(Start()->HasTeleportStarted());
    EXPECT_EQ(hero->Figure()->GetState().currentFrame, 0);
    EXPECT_EQ(hero->Figure()->getOpacity(), 0);
    Play(1);
    EXPECT_TRUE(Start()->HasTeleportStarted());
    EXPECT_FALSE(hero->Figure()->GetState().paused);
    Play(15);
    EXPECT_GT(hero->Figure()->getOpacity(), 0);
    EXPECT_LT(hero->Figure()->getOpacity(), 255);
    EXPECT_EQ(Current(), CharStateStartGame);
    for (int i = 0; i < 30 && Current() == CharStateStartGame; ++i) Play(1);
    EXPECT_EQ(Current(), CharStateMove);
    EXPECT_EQ(hero->Figure()->getOpacity(), 255);
    EXPECT_EQ(scripted[CharStateMove]->entries, 1);
    EXPECT_EQ(Registered(), registered);
}

TEST_F(HeroStartGameTest, PausingTheLevelHoldsTheFadeAndTheRunStartsOnlyAfterTheResume) {
    ASSERT_TRUE(hero->SetState(CharStateStartGame));
    Play(32);
    ASSERT_TRUE(Start()->HasTeleportStarted());
    // A pass of the registry with the counter still at 0 changes nothing.
    Start()->Pause();
    RunActions(0.1f);
    const GLubyte opacity = hero->Figure()->getOpacity();
    EXPECT_GT(opacity, 0);

    GameController::Instance().Pause();
    PauseRegistry::Instance().PauseAll();
    RunActions(2.0f);  // the level takes no steps while paused
    EXPECT_EQ(hero->Figure()->getOpacity(), opacity);
    EXPECT_EQ(Current(), CharStateStartGame);
    // A resume while another pause still holds the level keeps the hold.
    GameController::Instance().Pause();
    GameController::Instance().Resume();
    Start()->Resume();
    RunActions(1.0f);
    EXPECT_EQ(Current(), CharStateStartGame);

    GameController::Instance().Resume();
    PauseRegistry::Instance().ResumeAll();
    RunActions(1.0f);
    EXPECT_EQ(Current(), CharStateMove);
}

TEST_F(HeroStartGameTest, NothingElseCanHappenDuringTheStart) {
    ASSERT_TRUE(hero->SetState(CharStateStartGame));
    for (CharacterStateId id : HeroStateFactory::HeroStateIds()) {
        if (id == CharStateMove || id == CharStateStartGame) continue;
        EXPECT_FALSE(hero->SetState(id)) << id;
    }
    for (CharacterEvents event : {CharacterEvents::Attack, CharacterEvents::Hit, CharacterEvents::SwipeUp,
                                  CharacterEvents::SwipeDown, CharacterEvents::Block, CharacterEvents::GroundContact})
        EXPECT_FALSE(hero->SetEvent(event)) << static_cast<int>(event);
    EXPECT_EQ(Current(), CharStateStartGame);
    EXPECT_TRUE(Start()->IsReady());
}

TEST_F(HeroStartGameTest, TheLightningPlaysBackwardsOverTheHeroAndGoesWithTheState) {
    assetstest::FixtureFiles files(std::string(QUILL_RESOURCES_DIR) + "/ipad/");
    TextureManager textures;  // the figure's sheet, for the batch it goes into
    textures.AddAllToGroup(1, {"characters"});
    hero->setPosition(engine::CCPoint(120.0f, 80.0f));
    ASSERT_TRUE(hero->SetState(CharStateStartGame));
    FTCCharacter* lightning = Start()->GetLightning();
    ASSERT_NE(lightning, nullptr);
    lightning->retain();
    ASSERT_NE(layer->GetBatchNode(4, nullptr), nullptr);  // the game layer's batch of depth 4
    EXPECT_EQ(lightning->getParent(), layer->GetBatchNode(4, nullptr));
    EXPECT_FALSE(lightning->isVisible());
    EXPECT_TRUE(lightning->GetState().reverse);
    EXPECT_FLOAT_EQ(lightning->getPositionX(), 120.0f);
    EXPECT_FLOAT_EQ(lightning->getPositionY(), 80.0f);
    Play(31);
    EXPECT_TRUE(lightning->isVisible());
    EXPECT_EQ(lightning->GetState().name, "totem_teleport");
    const int frame = lightning->GetState().currentFrame;
    Play(2);
    EXPECT_LT(lightning->GetState().currentFrame, frame);  // from the last frame towards the first
    // The state ends before the lightning has finished: it goes all the same.
    ASSERT_TRUE(hero->SetState(CharStateMove));
    EXPECT_EQ(Start()->GetLightning(), nullptr);
    EXPECT_EQ(lightning->getParent(), nullptr);
    lightning->release();
    FTCPrototypeCache::Clear();
    textures.ReleaseGroup(1);
}

}  // namespace
