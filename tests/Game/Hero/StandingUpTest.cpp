// Getting up after the ragdoll: the animation by how the root part lies, the hand-over to the run,
// the revive that waits for the end of the animation, the put-back without a knock-down, and
// characters without the two animations.
#include "Game/Assets/FTCSprite.h"
#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Hero/StandingUp.h"
#include "HeroStatesFixture.h"
#include "TestCharacter.h"

using namespace game;
using namespace ::herotest;

namespace {

// An enemy with a figure of the test's own.
class FigureEnemy : public game::herotest::TestCharacter {
public:
    // Swaps in a figure built by the test. The caller keeps its own pointer to the same object, so
    // it can add animations to the figure and step it afterwards.
    void UseFigure(game::FTCCharacter* figure) { m_skeleton = figure; }
};

// One animation needs two entries that share a name: the character maps the id to the name, and
// the figure maps the name to a clip of the given frame count.
void AddFigureAnimation(CharacterBase& character, FTCCharacter& figure, int id, const char* name, int frames) {
    character.AddAnimation(id, name, 0, 0.0f);
    FTCAnimationInfo info;
    info.frameCount = frames;
    figure.Animations().Add(name, info);
}

// Runs the real standing-up state among scripted neighbours, with a bare sprite as the ragdoll's
// root part. A test that wants the two animations adds them before StandUp, because the state
// picks one as it is entered.
class StandingUpTest : public HeroStatesTest {
public:
    void SetUp() override {
        HeroStatesTest::SetUp();
        auto* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
        // The frame has to be in the cache before the sprite is created, since the sprite is
        // looked up by this name. It has no texture, only a size.
        cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(nullptr, engine::CCRect(0, 0, 20, 40)), RootName);
        m_root = FTCSprite::create(RootName);
        // Held for the whole test, because the entry data carries this pointer; TearDown releases
        // it.
        m_root->retain();
    }
    void TearDown() override {
        m_root->release();
        // The cache is shared and outlives the fixture, so the test's frame is taken out again.
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName(RootName);
        HeroStatesTest::TearDown();
    }
    // The hero's figure gets up from the back and the front in a few frames.
    void AddStandUpAnimations() {
        AddFigureAnimation(*hero, *hero->GetSkeleton(), AnimStandUpBack, "running_standup_back", FigureFrames);
        AddFigureAnimation(*hero, *hero->GetSkeleton(), AnimStandUpFront, "running_standup_front", FigureFrames);
    }
    // Every call turns the one shared root sprite, so data made earlier sees the newest rotation
    // too.
    std::shared_ptr<StandingUpData> Data(float value, float rotation) {
        m_root->setRotation(rotation);
        auto data = std::make_shared<StandingUpData>();
        data->rootPart = m_root;
        data->value = value;
        return data;
    }
    // Every other state scripted; the ragdoll (scripted) hands over to the real state 14.
    void StandUp(float value, float rotation) {
        for (CharacterStateId id : HeroStateFactory::HeroStateIds()) {
            std::unique_ptr<CharacterFSMState> state;
            if (id == CharStateStandingUp) {
                state = HeroStateFactory::Create(id, hero.get());
                ASSERT_NE(state, nullptr);
            } else {
                auto stand_in = std::make_unique<ScriptedState>(id, &events);
                // The raw pointer is noted before the move below gives the state to the machine.
                scripted[id] = stand_in.get();
                state = std::move(stand_in);
            }
            // The ragdoll is current from the start, so the change below leaves it as it would
            // after a real fall.
            hero->GetStateMachine().AddState(std::move(state), id == CharStateRagdoll);
        }
        ASSERT_TRUE(hero->SetState(CharStateStandingUp, Data(value, rotation)));
    }
    StandingUp* Standing() { return State<StandingUp>(CharStateStandingUp); }

    static constexpr const char* RootName = "test_ragdoll_root";
    FTCSprite* m_root = nullptr;  // the ragdoll's root part
};

TEST_F(StandingUpTest, TheRootPartsRotationPicksTheAnimationAndItsEndRunsOn) {
    struct Case {
        float rotation;
        const char* animation;
    };
    // Taken modulo 360, -270 is 90, -90 is 270 and 360 is 0. The angles between 0 and 180 (90,
    // 179) give the front animation; 0 and 180 themselves and 270 give the back one.
    const Case cases[] = {
        {90.0f, "running_standup_front"}, {-270.0f, "running_standup_front"}, {179.0f, "running_standup_front"},
        {270.0f, "running_standup_back"}, {-90.0f, "running_standup_back"},   {0.0f, "running_standup_back"},
        {180.0f, "running_standup_back"}, {360.0f, "running_standup_back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        // A machine keeps the first state filed under an id, so each rotation needs a fresh one
        // before StandUp files its states.
        Restart();
        AddStandUpAnimations();
        StandUp(0.2f, c.rotation);
        EXPECT_EQ(Playing(), c.animation);
        // Stops short of the last frame, to show that the hand-over comes from the animation's end
        // and not from the entry.
        Tick(FigureFrames - 2);
        EXPECT_EQ(hero->GetCurrentStateId(), CharStateStandingUp) << "still getting up";
        FinishAnimation();
        EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);
    }
}

TEST_F(StandingUpTest, ARevivalWhileGettingUpWaitsForTheEndOfTheAnimation) {
    AddStandUpAnimations();
    StandUp(0.5f, 0.0f);
    EXPECT_FALSE(Standing()->IsResurrectionPending());
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::Resurrect));
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::Resurrect));  // twice is once
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::Attack));
    EXPECT_TRUE(Standing()->IsResurrectionPending());
    // This is the one change the state refuses while the revive waits.
    EXPECT_FALSE(hero->SetState(CharStateRunningIdle)) << "no stand while a revive waits";
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateStandingUp);
    FinishAnimation();
    // The same animation end that otherwise leads to the run now leads to the resurrection.
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateResurrection);
    EXPECT_FALSE(Standing()->IsResurrectionPending()) << "cleared when carried out";

    // A new entry starts without one; without it the stand is allowed.
    ASSERT_TRUE(hero->SetState(CharStateRagdoll));
    // The data is passed again because an entry without data clears what the last one brought.
    ASSERT_TRUE(hero->SetState(CharStateStandingUp, Data(0.5f, 0.0f)));
    EXPECT_FALSE(Standing()->IsResurrectionPending());
    EXPECT_TRUE(Standing()->CanChangeTo(CharStateRunningIdle));
    EXPECT_TRUE(Standing()->CanChangeTo(CharStateHit));
}

TEST_F(StandingUpTest, PutBackWithoutAKnockDownHeIsUpAtTheStandsFirstFrame) {
    AddStandUpAnimations();
    // A rotation of 90 would pick the front animation, but the knock-down of 0 comes first and the
    // plain stand plays.
    StandUp(0.0f, 90.0f);
    EXPECT_EQ(Playing(), "running_stand");
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateStandingUp);
    // The change to the run comes with the first tick, not inside the entry, hence the check of
    // the state before it.
    Tick();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);
}

TEST_F(StandingUpTest, WithoutTheTwoAnimationsTheHeroRunsAndAnEnemyFightsAtOnce) {
    // The knock-down is above 0, so this is not the put-back case: the missing animations alone
    // send the hero on, within the entry itself.
    StandUp(0.3f, 90.0f);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);

    // An enemy: the two answers of the rotation swap, and it returns to battle idle with 0.4.
    struct Case {
        bool animations;
        float rotation;
        const char* animation;  // empty: none plays
    };
    // Mirrors the hero's table: 90 gives the back animation here, 0 and 270 the front one. In the
    // first row the rotation plays no part, as there is nothing to pick from.
    const Case cases[] = {
        {false, 90.0f, ""},
        {true, 90.0f, "enemy_standup_back"},
        {true, 0.0f, "enemy_standup_front"},
        {true, 270.0f, "enemy_standup_front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        FigureEnemy enemy;
        auto* figure = new FTCCharacter();
        enemy.UseFigure(figure);
        if (c.animations) {
            AddFigureAnimation(enemy, *figure, AnimStandUpBack, "enemy_standup_back", FigureFrames);
            AddFigureAnimation(enemy, *figure, AnimStandUpFront, "enemy_standup_front", FigureFrames);
        }
        std::vector<std::pair<int, int>> log;
        auto lying = std::make_unique<ScriptedState>(CharStateRagdoll, &log);
        auto fighting = std::make_unique<ScriptedState>(CharStateBattleIdle, &log);
        // Kept so that the data of the entry can be read once the machine owns the state.
        ScriptedState* battleIdle = fighting.get();
        enemy.GetStateMachine().AddState(std::move(lying), true);
        enemy.GetStateMachine().AddState(std::move(fighting), false);
        enemy.GetStateMachine().AddState(std::make_unique<StandingUp>(&enemy), false);
        ASSERT_TRUE(enemy.SetState(CharStateStandingUp, Data(0.3f, c.rotation)));
        if (c.animations) {
            EXPECT_EQ(enemy.GetCurrentStateId(), CharStateStandingUp);
            EXPECT_EQ(figure->GetState().name, c.animation);
            // Only the figure is stepped, so the end of its animation must bring the change. The
            // bound of two extra frames ends the loop if it never comes, and the assertion below
            // then fails.
            for (int i = 0; i < FigureFrames + 2 && enemy.GetCurrentStateId() == CharStateStandingUp; ++i)
                figure->Update(Step);
        }
        ASSERT_EQ(enemy.GetCurrentStateId(), CharStateBattleIdle);
        // The cast checks no type; it relies on the state handing over a float record. The null
        // check catches an entry without data.
        auto data = std::static_pointer_cast<GenericData<float>>(battleIdle->GetData());
        ASSERT_NE(data, nullptr);
        EXPECT_FLOAT_EQ(data->value, StandingUp::EnemyBattleIdleData);
    }
}

}  // namespace
