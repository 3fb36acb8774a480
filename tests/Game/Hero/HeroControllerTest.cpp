#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Characters/IFallState.h"

namespace game {
namespace {

constexpr float Step = 0.0166f;

// A hero state with the hero's transition set that takes the events it is told to take and
// records every event it is offered; jump and fall are airborne until told they landed.
class ScriptedState : public CharacterFSMState, public IFallState {
public:
    ScriptedState(CharacterStateId id, std::vector<std::pair<int, int>>* events)
        : CharacterFSMState(id), m_events(events) {
        HeroStateFactory::FillTransitions(*this);
    }
    bool SetEvent(CharacterEvents event) override {
        m_events->push_back({GetId(), static_cast<int>(event)});
        return handled.count(event) != 0;
    }
    bool IsOnGround() override { return onGround; }
    std::set<CharacterEvents> handled;
    bool onGround = true;

private:
    std::vector<std::pair<int, int>>* m_events;
};

class TestEnemies : public IEnemyQueries {
public:
    bool IsAnyInRange(CharacterBase*) override { return inRange; }
    void DragRagdolls(const engine::CCPoint&) override {}
    void StopRagdollDrags() override {}
    bool inRange = false;
};

class GroundState : public CharacterFSMState {
public:
    GroundState(CharacterStateId id, std::vector<std::pair<int, int>>* events) : CharacterFSMState(id), m_events(events) {
        HeroStateFactory::FillTransitions(*this);
    }
    bool SetEvent(CharacterEvents event) override {
        m_events->push_back({GetId(), static_cast<int>(event)});
        return handled.count(event) != 0;
    }
    std::set<CharacterEvents> handled;

private:
    std::vector<std::pair<int, int>>* m_events;
};

// A hero with every state, `current` current, driven by its own controller.
struct Rig {
    explicit Rig(CharacterStateId current) {
        controller.SetSimulator(false);
        controller.SetHero(&hero);
        controller.SetEnemies(&enemies);
        controller.Reset();
        for (CharacterStateId id : HeroStateFactory::HeroStateIds()) {
            if (id == CharStateJump || id == CharStateFall) {
                auto state = std::make_unique<ScriptedState>(id, &events);
                airborne[id] = state.get();
                hero.GetStateMachine().AddState(std::move(state), id == current);
            } else {
                auto state = std::make_unique<GroundState>(id, &events);
                ground[id] = state.get();
                hero.GetStateMachine().AddState(std::move(state), id == current);
            }
        }
    }

    HeroController controller;
    Character hero{nullptr};
    TestEnemies enemies;
    std::vector<std::pair<int, int>> events;  // (state, event) offered
    std::map<CharacterStateId, ScriptedState*> airborne;
    std::map<CharacterStateId, GroundState*> ground;
};

using Ev = CharacterEvents;

struct CommandCase {
    const char* name;
    CharacterStateId start;
    bool airborne;             // the jump or fall state has not landed
    std::set<Ev> handled;      // events the current state takes
    void (*queue)(HeroController&);
    bool attack, stopBlock, swipe;
    CharacterStateId expectedState;
    std::vector<std::pair<int, int>> expectedEvents;
    size_t expectedQueue;      // commands left after one step
};

void Tap(HeroController& c) { c.OnTap({0, 0}); }
void Up(HeroController& c) { c.OnSwipe(SwipeDirection::Up); }
void Down(HeroController& c) { c.OnSwipe(SwipeDirection::Down); }
// The hold in front of an enemy in range queues a block; with input then off, the hold logic
// does not queue it again.
void Block(HeroController& c) {
    static TestEnemies threat;
    threat.inRange = true;
    c.SetEnemies(&threat);
    c.UpdateHold(true);
    c.inputEnabled = false;
}

// The footing is read from whichever state is current, through every change: a swipe down slides
// on the ground, and in the air it is offered to the jump or the fall instead.
TEST(HeroController, TheFootingFollowsEveryChangeOfState) {
    Rig rig(CharStateMove);
    EXPECT_EQ(rig.hero.GetCurrentFallState(), nullptr);
    const CharacterStateId path[] = {CharStateJump, CharStateMove, CharStateFall, CharStateJump, CharStateMove};
    for (CharacterStateId id : path) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(rig.hero.GetStateMachine().ChangeState(id));
        const bool inTheAir = id == CharStateJump || id == CharStateFall;
        IFallState* expected = inTheAir ? static_cast<IFallState*>(rig.airborne[id]) : nullptr;
        EXPECT_EQ(rig.hero.GetCurrentFallState(), expected);
        if (inTheAir) rig.airborne[id]->onGround = false;
        rig.events.clear();
        rig.controller.OnSwipe(SwipeDirection::Down);
        rig.controller.Update(Step);
        if (inTheAir) {
            EXPECT_EQ(rig.hero.GetCurrentStateId(), id);
            ASSERT_FALSE(rig.events.empty());
            EXPECT_EQ(rig.events.front(), (std::pair<int, int>{id, static_cast<int>(Ev::SwipeDown)}));
        } else {
            EXPECT_EQ(rig.hero.GetCurrentStateId(), CharStateSlide);
        }
        rig.controller.OnHoldEnded();  // drops a swipe left waiting
    }
}

TEST(HeroController, CommandsAgainstTheHerosStates) {
    const CommandCase cases[] = {
        {"tap taken by the state", CharStateMove, false, {Ev::Attack}, Tap, true, true, true, CharStateMove, {{1, 0}}, 0},
        {"tap refused waits", CharStateMove, false, {}, Tap, true, true, true, CharStateMove, {{1, 0}}, 1},
        {"tap with attacks off", CharStateMove, false, {Ev::Attack}, Tap, false, true, true, CharStateMove, {}, 1},
        {"swipe up jumps", CharStateMove, false, {}, Up, true, true, true, CharStateJump, {}, 0},
        {"swipe up in a jump boosts it", CharStateJump, true, {Ev::SwipeUp}, Up, true, true, true, CharStateJump, {{5, 4}}, 0},
        {"swipe up refused waits", CharStateJump, true, {}, Up, true, true, true, CharStateJump, {{5, 4}}, 1},
        {"swipe down slides", CharStateMove, false, {}, Down, true, true, true, CharStateSlide, {}, 0},
        {"swipe down in the air is an event", CharStateFall, true, {Ev::SwipeDown}, Down, true, true, true, CharStateFall, {{7, 5}}, 0},
        {"swipe down on landed fall slides", CharStateFall, false, {}, Down, true, true, true, CharStateSlide, {}, 0},
        {"swipes off", CharStateMove, false, {}, Down, true, true, false, CharStateMove, {}, 1},
        {"block taken by the state", CharStateFall, true, {Ev::Block}, Block, true, true, true, CharStateFall, {{7, 9}}, 0},
        {"block refused on the ground blocks", CharStateMove, false, {}, Block, true, true, true, CharStateBlock, {{1, 9}}, 0},
        {"block refused in the air waits", CharStateFall, true, {}, Block, true, true, true, CharStateFall, {{7, 9}}, 1},
        {"blocks off", CharStateMove, false, {Ev::Block}, Block, true, false, true, CharStateMove, {}, 1},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig f(c.start);
        if (f.airborne.count(c.start)) {
            f.airborne[c.start]->onGround = !c.airborne;
            f.airborne[c.start]->handled = c.handled;
        } else {
            f.ground[c.start]->handled = c.handled;
        }
        f.controller.attackEnabled = c.attack;
        f.controller.stopBlockEnabled = c.stopBlock;
        f.controller.swipeEnabled = c.swipe;
        c.queue(f.controller);
        f.controller.Update(Step);
        EXPECT_EQ(f.hero.GetCurrentStateId(), c.expectedState);
        // Events from the hold logic (touch released in the air) are not part of the command.
        std::vector<std::pair<int, int>> commandEvents;
        for (auto e : f.events)
            if (e.second != static_cast<int>(Ev::TouchReleased)) commandEvents.push_back(e);
        EXPECT_EQ(commandEvents, c.expectedEvents);
        EXPECT_EQ(f.controller.GetCommands().size(), c.expectedQueue);
    }
}

TEST(HeroController, StopWaitsForTheLandingAndIsDroppedWhenRefused) {
    Rig r(CharStateJump);
    auto& controller = r.controller;
    auto& hero = r.hero;
    auto& airborne = r.airborne;
    airborne[CharStateJump]->onGround = false;
    controller.OnHoldBegan();
    controller.UpdateHold(true);  // no enemy in range: a stop
    ASSERT_EQ(controller.GetCommands().size(), 1u);
    EXPECT_EQ(controller.GetCommands()[0].type, HeroCommandStop);
    controller.inputEnabled = false;  // keep the hold logic from refreshing the queue
    controller.Update(Step);
    EXPECT_EQ(hero.GetCurrentStateId(), CharStateJump);
    airborne[CharStateJump]->onGround = true;
    controller.Update(Step);
    EXPECT_EQ(hero.GetCurrentStateId(), CharStateRunningIdle);
    EXPECT_TRUE(controller.GetCommands().empty());

    // Resurrection leads only to move: the stop is refused and still removed.
    Rig refused(CharStateResurrection);
    refused.controller.inputEnabled = false;
    refused.controller.UpdateHold(false);
    refused.controller.inputEnabled = true;
    refused.controller.UpdateHold(true);
    refused.controller.inputEnabled = false;
    refused.controller.Update(Step);
    EXPECT_EQ(refused.hero.GetCurrentStateId(), CharStateResurrection);
    EXPECT_TRUE(refused.controller.GetCommands().empty());
}

TEST(HeroController, QueueingAndLifetimes) {
    Rig r(CharStateJump);
    auto& controller = r.controller;
    auto& hero = r.hero;
    auto& airborne = r.airborne;
    auto& enemies = r.enemies;
    (void)airborne;
    (void)enemies;
    airborne[CharStateJump]->onGround = false;
    controller.swipeEnabled = false;
    Up(controller);
    Down(controller);  // dropped: a swipe is last in the queue
    EXPECT_EQ(controller.GetCommands().size(), 1u);
    Tap(controller);
    Down(controller);  // queued behind the tap
    ASSERT_EQ(controller.GetCommands().size(), 3u);
    EXPECT_EQ(controller.GetCommands()[2].direction, SwipeDirection::Down);
    // The front swipe waits; the tap behind it expires after 0.3 s, the swipes after 0.8 s.
    controller.inputEnabled = false;
    for (int i = 0; i < 20; ++i) controller.Update(Step);
    EXPECT_EQ(controller.GetCommands().size(), 2u);
    for (int i = 0; i < 30; ++i) controller.Update(Step);
    EXPECT_TRUE(controller.GetCommands().empty());
    EXPECT_EQ(hero.GetCurrentStateId(), CharStateJump);
}

TEST(HeroController, HoldLogic) {
    Rig r(CharStateMove);
    auto& controller = r.controller;
    auto& hero = r.hero;
    auto& airborne = r.airborne;
    auto& enemies = r.enemies;
    (void)airborne;
    (void)enemies;
    enemies.inRange = true;
    controller.OnHoldBegan();
    controller.Update(Step);  // the block queued by the hold runs next step
    controller.Update(Step);
    EXPECT_EQ(hero.GetCurrentStateId(), CharStateBlock);
    EXPECT_TRUE(controller.IsStoppedByHold());
    controller.OnHoldEnded();
    controller.Update(Step);  // a blocking hero with no hold goes to battle idle
    EXPECT_EQ(hero.GetCurrentStateId(), CharStateBattleIdle);
    EXPECT_FALSE(controller.IsStoppedByHold());

    // Standing still with no hold: running again; in the air: touch released every step.
    Rig standing(CharStateRunningIdle);
    standing.controller.Update(Step);
    EXPECT_EQ(standing.hero.GetCurrentStateId(), CharStateMove);
    Rig jumping(CharStateJump);
    jumping.controller.Update(Step);
    jumping.controller.Update(Step);
    const std::vector<std::pair<int, int>> released = {{5, 8}, {5, 8}};
    EXPECT_EQ(jumping.events, released);

    // Held standing, no enemy near: he stands. An enemy then comes into range while the hold is
    // still down: he guards, with no second press.
    Rig held(CharStateMove);
    held.controller.OnHoldBegan();
    held.controller.Update(Step);
    held.controller.Update(Step);
    ASSERT_EQ(held.hero.GetCurrentStateId(), CharStateRunningIdle);
    held.controller.Update(Step);
    EXPECT_EQ(held.hero.GetCurrentStateId(), CharStateRunningIdle);
    held.enemies.inRange = true;
    held.controller.Update(Step);
    held.controller.Update(Step);
    EXPECT_EQ(held.hero.GetCurrentStateId(), CharStateBlock);

    // Button-control mode: the two-finger hold does nothing.
    Rig buttons(CharStateMove);
    buttons.controller.SetButtonControlQuery([] { return true; });
    buttons.controller.OnHoldBegan();
    buttons.controller.Update(Step);
    EXPECT_TRUE(buttons.controller.GetCommands().empty());

    // Stopped by the hold, then input taken away (a no-control zone): the release still sets him
    // running, and only then.
    Rig zone(CharStateMove);
    zone.controller.OnHoldBegan();
    zone.controller.Update(Step);
    zone.controller.Update(Step);
    ASSERT_EQ(zone.hero.GetCurrentStateId(), CharStateRunningIdle);
    zone.controller.inputEnabled = false;
    zone.controller.Update(Step);
    EXPECT_EQ(zone.hero.GetCurrentStateId(), CharStateRunningIdle);
    zone.controller.OnHoldEnded();
    zone.controller.Update(Step);
    EXPECT_EQ(zone.hero.GetCurrentStateId(), CharStateMove);
    EXPECT_FALSE(zone.controller.IsStoppedByHold());
}

TEST(HeroController, WithoutEnemiesOfItsOwnTheHoldAsksTheInstalledRegistry) {
    Rig r(CharStateMove);
    r.controller.SetEnemies(nullptr);
    TestEnemies registry;
    registry.inRange = true;
    IEnemyQueries::SetInstance(&registry);
    r.controller.UpdateHold(true);
    IEnemyQueries::SetInstance(nullptr);
    ASSERT_EQ(r.controller.GetCommands().size(), 1u);
    EXPECT_EQ(r.controller.GetCommands()[0].type, HeroCommandBlock);
    r.controller.UpdateHold(true);  // no registry installed: no enemy
    EXPECT_EQ(r.controller.GetCommands()[0].type, HeroCommandStop);
}

// The camera when it starts at the target that holds the hero at his anchor.
struct CameraRig : Rig {
    explicit CameraRig(CharacterStateId current) : Rig(current) {
        controller.SetSimulator(true);  // no hold logic: the hero keeps his state
        controller.SetCamera(&camera);
        hero.setPosition(engine::CCPoint(500.0f, 300.0f));
        const engine::CCPoint anchor = hero.GetCameraAnchor();
        target = engine::CCPoint(500.0f - anchor.x, -(300.0f - anchor.y));
        camera.setPosition(target);
    }
    float Height() const { return camera.getPosition().y - target.y; }
    engine::CCNode camera;
    engine::CCPoint target;
};

TEST(HeroController, CameraRisesFastestAfterAFallingOrThrownHero) {
    const struct {
        CharacterStateId state;
        float rate;  // share of the gap closed per second
    } cases[] = {{CharStateFall, 20.0f}, {CharStateRagdoll, 20.0f}, {CharStateJump, 2.0f}, {CharStateMove, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        CameraRig r(c.state);
        r.camera.setPosition(engine::CCPoint(r.target.x, r.target.y - 100.0f));
        r.controller.Update(Step);
        EXPECT_NEAR(r.Height(), -100.0f + c.rate * 100.0f * Step, 1e-3f);
    }
}

TEST(HeroController, APanRunsFromTheCameraToItsTargetThenTheFollowTakesUpAtOnce) {
    CameraRig r(CharStateMove);
    const engine::CCPoint end(r.target.x + 300.0f, r.target.y + 50.0f);
    r.controller.MoveCameraTo(0.15f, end);
    r.controller.Update(Step);
    EXPECT_FLOAT_EQ(r.camera.getPosition().x, r.target.x);  // t = 0 in the first step
    for (int i = 0; i < 4; ++i) r.controller.Update(Step);
    const float t = 4 * Step / 0.15f;
    EXPECT_NEAR(r.camera.getPosition().x, r.target.x + 300.0f * t, 1e-2f);
    EXPECT_NEAR(r.camera.getPosition().y, r.target.y + 50.0f * t, 1e-2f);
    for (int i = 0; i < 5; ++i) r.controller.Update(Step);
    EXPECT_GT(r.camera.getPosition().x, r.target.x + 290.0f);
    // The step that ends the pan takes the hero's target, and the emptied history keeps it there.
    r.controller.Update(Step);
    EXPECT_FLOAT_EQ(r.camera.getPosition().x, r.target.x);
    r.controller.Update(Step);
    EXPECT_FLOAT_EQ(r.camera.getPosition().x, r.target.x);
}

TEST(HeroController, LookOutZonesAlternateTheViewWhileTheHeroStandsOrBlocks) {
    const struct {
        CharacterStateId state;
        int direction;
        float first;  // sign of the first look: +1 down (the hero shows higher), -1 up, 0 none
    } cases[] = {
        {CharStateRunningIdle, 4, 1.0f},
        {CharStateBlock, 3, -1.0f},
        {CharStateMove, 4, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        CameraRig r(c.state);
        r.controller.lookDirection = c.direction;
        for (int i = 0; i < 60; ++i) r.controller.Update(Step);
        const float afterOne = r.Height();
        for (int i = 0; i < 120; ++i) r.controller.Update(Step);
        const float afterThree = r.Height();
        for (int i = 0; i < 60; ++i) r.controller.Update(Step);
        if (c.first == 0.0f) {
            EXPECT_FLOAT_EQ(r.Height(), 0.0f);
            continue;
        }
        // Slowly toward 110 points down or 80 up, then the other way after 3 s.
        EXPECT_GT(afterOne * c.first, 10.0f);
        EXPECT_GT(afterThree * c.first, afterOne * c.first);
        EXPECT_LT(r.Height() * c.first, afterThree * c.first);
        EXPECT_FLOAT_EQ(r.camera.getPosition().x, r.target.x);
    }
}

TEST(HeroController, CameraHoldsTheHeroAtTheAnchorWithoutOvershoot) {
    Rig r(CharStateMove);
    auto& controller = r.controller;
    auto& hero = r.hero;
    auto& airborne = r.airborne;
    auto& enemies = r.enemies;
    (void)airborne;
    (void)enemies;
    engine::CCNode camera;
    controller.SetCamera(&camera);
    hero.setPosition(engine::CCPoint(500.0f, 300.0f));
    const engine::CCPoint anchor = hero.GetCameraAnchor();
    const engine::CCPoint target(500.0f - anchor.x, -(300.0f - anchor.y));
    float lastX = camera.getPosition().x;
    for (int i = 0; i < 600; ++i) {
        controller.Update(Step);
        EXPECT_LE(camera.getPosition().x, target.x + 1e-3f);
        EXPECT_GE(camera.getPosition().x, lastX - 1e-3f);
        EXPECT_GE(camera.getPosition().y, target.y - 1e-3f);  // downwards at least 0.4 of the gap per second
        lastX = camera.getPosition().x;
    }
    EXPECT_NEAR(camera.getPosition().x, target.x, 0.5f);
    EXPECT_NEAR(camera.getPosition().y, target.y, 0.02f * std::fabs(target.y));

    // A pan of duration 0 moves at once; a timed pan ends at its target.
    controller.MoveCameraTo(0.0f, engine::CCPoint(10.0f, 20.0f));
    EXPECT_EQ(camera.getPosition().x, 10.0f);
    controller.MoveCameraTo(0.15f, engine::CCPoint(100.0f, 20.0f));
    controller.Update(Step);
    EXPECT_NEAR(camera.getPosition().x, 10.0f, 1e-3f);  // t = 0 in the first pan step
}

}  // namespace
}  // namespace game
