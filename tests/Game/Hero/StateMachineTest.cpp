#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "Game/Hero/HeroStateFactory.h"
#include "Game/Hero/StateMachine.h"

namespace game {
namespace {

// Records what the machine does to it; a test can hook its OnEnter.
class ProbeState : public CharacterFSMState {
public:
    ProbeState(CharacterStateId id, std::string* log) : CharacterFSMState(id), m_log(log) {}
    void Update(float) override { Log("U"); }
    void OnEnter() override {
        Log("E");
        if (onEnter) onEnter();
    }
    void OnExit() override { Log("X"); }
    std::function<void()> onEnter;

private:
    void Log(const char* what) { *m_log += what + std::to_string(GetId()) + " "; }
    std::string* m_log;
};

// Every hero state, each with the hero's transition set; `current` is made current.
struct HeroMachine {
    explicit HeroMachine(CharacterStateId current) {
        for (CharacterStateId id : HeroStateFactory::HeroStateIds()) {
            auto state = std::make_unique<ProbeState>(id, &log);
            HeroStateFactory::FillTransitions(*state);
            probes[id] = state.get();
            machine.AddState(std::move(state), id == current);
        }
    }
    std::string log;
    std::map<CharacterStateId, ProbeState*> probes;
    StateMachine machine;
};

std::set<int> Ids(const char* text) {
    std::set<int> ids;
    std::istringstream in(text);
    for (int id; in >> id;) ids.insert(id);
    return ids;
}

// From-state, then every state it may change to.
const std::pair<int, const char*> kAllowed[] = {
    {1, "1 2 3 5 6 7 8 9 10 11 13 16"},  {2, "13 16"},
    {3, "1 2 7 8 10 11 13 16"},          {5, "1 2 3 4 6 7 8 9 10 11 13 16"},
    {6, "1 2 3 4 5 7 9 11 13 16"},       {7, "1 2 3 4 5 6 8 9 10 11 13 16"},
    {8, "1 2 3 16"},                     {9, "2 3 7 10 11 16"},
    {10, "1 2 3 4 5 6 8 9 10 16"},       {11, "1 2 3 5 6 7 9 16"},
    {13, "1 2 10 14 16"},                {14, "1 2 7 10 11 16"},
    {15, "1 15"},                        {16, "1"},
};

TEST(HeroTransitions, EveryChangeTheSetsAllowOrRefuse) {
    for (const auto& [from, allowedText] : kAllowed) {
        const std::set<int> allowed = Ids(allowedText);
        for (int to = 0; to <= 17; ++to) {
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to));
            HeroMachine hero(static_cast<CharacterStateId>(from));
            const bool expected = allowed.count(to) != 0;
            const bool filed = hero.probes.count(static_cast<CharacterStateId>(to)) != 0;
            EXPECT_EQ(hero.machine.ChangeState(static_cast<CharacterStateId>(to)), expected);
            if (expected && filed) {
                EXPECT_EQ(hero.machine.GetCurrentStateId(), to);
                EXPECT_EQ(hero.machine.GetPreviousStateId(), from);
                EXPECT_EQ(hero.log, "X" + std::to_string(from) + " E" + std::to_string(to) + " ");
            } else {
                // Refused, or allowed without a state (4): nothing happens.
                EXPECT_EQ(hero.machine.GetCurrentStateId(), from);
                EXPECT_EQ(hero.machine.GetPreviousStateId(), CharStateInvalid);
                EXPECT_EQ(hero.log, "");
            }
        }
    }
}

TEST(HeroTransitions, FactoryKnowsExactlyTheHeroIds) {
    for (int id = 0; id <= 17; ++id) {
        const bool heroState = id != 0 && id != 4 && id != 12 && id <= 16;
        EXPECT_EQ(!HeroStateFactory::AllowedTransitions(static_cast<CharacterStateId>(id)).empty(), heroState) << id;
        if (!heroState) {
            EXPECT_EQ(HeroStateFactory::Create(static_cast<CharacterStateId>(id), nullptr), nullptr) << id;
        }
    }
}

TEST(StateMachine, QueuedChangesLastWinsAndRunBeforeTheUpdate) {
    HeroMachine hero(CharStateMove);
    hero.machine.QueueState(CharStateJump);
    hero.machine.QueueState(CharStateSlide);
    hero.machine.Update(0.0166f);
    EXPECT_EQ(hero.log, "X1 E6 U6 ");
    EXPECT_FALSE(hero.machine.HasPending());

    // A queued change the current state refuses is dropped; the state still updates.
    HeroMachine block(CharStateBlock);
    block.machine.QueueState(CharStateMove);
    block.machine.Update(0.0166f);
    EXPECT_EQ(block.log, "U9 ");
    block.machine.Update(0.0166f);
    EXPECT_EQ(block.log, "U9 U9 ");
}

TEST(StateMachine, RequestQueuedWhileAQueuedChangeEntersIsDiscarded) {
    HeroMachine hero(CharStateMove);
    hero.probes[CharStateJump]->onEnter = [&] { hero.machine.QueueState(CharStateFall); };
    hero.machine.QueueState(CharStateJump);
    hero.machine.Update(0.0166f);
    hero.machine.Update(0.0166f);
    EXPECT_EQ(hero.log, "X1 E5 U5 U5 ");
}

TEST(StateMachine, ChangeInsideOnEnterNestsAndTheOuterCallAnswersTrue) {
    HeroMachine hero(CharStateMove);
    hero.probes[CharStateHit]->onEnter = [&] { hero.machine.ChangeState(CharStateRagdoll); };
    EXPECT_TRUE(hero.machine.ChangeState(CharStateHit));
    EXPECT_EQ(hero.machine.GetCurrentStateId(), CharStateRagdoll);
    EXPECT_EQ(hero.machine.GetPreviousStateId(), CharStateHit);
    EXPECT_EQ(hero.log, "X1 E3 X3 E13 ");
}

TEST(StateMachine, ReEntryAndEntryData) {
    HeroMachine hero(CharStateBattleIdle);
    auto frame = std::make_shared<GenericData<int>>(7);
    EXPECT_TRUE(hero.machine.ChangeState(CharStateBattleIdle, frame));
    EXPECT_EQ(hero.log, "X10 E10 ");
    EXPECT_EQ(hero.machine.GetPreviousState(), hero.machine.GetCurrentState());
    EXPECT_EQ(hero.probes[CharStateBattleIdle]->GetDataAs<GenericData<int>>()->value, 7);
    // An entry without data clears the data of the last one.
    EXPECT_TRUE(hero.machine.ChangeState(CharStateBattleIdle));
    EXPECT_EQ(hero.probes[CharStateBattleIdle]->GetData(), nullptr);
}

TEST(StateMachine, AddStateKeepsTheFirstStateOfAnId) {
    std::string log;
    StateMachine machine;
    auto first = std::make_unique<ProbeState>(CharStateMove, &log);
    first->AddTransition(CharStateJump);
    CharacterFSMState* kept = first.get();
    machine.AddState(std::move(first), true);
    EXPECT_EQ(machine.GetPreviousStateId(), CharStateInvalid);
    machine.AddState(std::make_unique<ProbeState>(CharStateMove, &log), true);
    EXPECT_EQ(machine.GetCurrentState(), kept);
    EXPECT_EQ(machine.GetState(CharStateMove), kept);
    EXPECT_TRUE(kept->HasTransition(CharStateJump));
    machine.Update(0.0166f);
    EXPECT_EQ(log, "U1 ");  // the first current state never got an OnEnter
    EXPECT_FALSE(StateMachine().ChangeState(CharStateMove));  // nothing current yet
}

}  // namespace
}  // namespace game
