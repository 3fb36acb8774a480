#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/StateMachine.h"
#include "HeroStatesFixture.h"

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

// From-state, every state its transition set lets it change to, and, where the real state's own
// check stands in for its set, what that state answers as the hero builds it.
struct TransitionRow {
    int from;
    const char* allowed;
    const char* realAllowed = nullptr;  // null: as the set
};
const TransitionRow kTransitions[] = {
    {1, "1 2 3 5 6 7 8 9 10 11 13 16"},
    {2, "13 16"},
    {3, "1 2 7 8 10 11 13 16"},
    {5, "1 2 3 4 6 7 8 9 10 11 13 16"},  // no 5: a swipe up in the jump arrives as an event
    {6, "1 2 3 4 5 7 9 11 13 16"},
    {7, "1 2 3 4 5 6 8 9 10 11 13 16"},  // 5 also refused after the air jump, until landed
    {8, "1 2 3 16"},                     // 5 only once the climb allows a jump
    {9, "2 3 7 10 11 16"},
    {10, "1 2 3 4 5 6 8 9 10 16"},
    {11, "1 2 3 5 6 7 9 16"},
    {13, "1 2 10 14 16"},
    // Standing up does not consult its set: it refuses only 11 while a revive is pending.
    {14, "1 2 7 10 11 16", "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17"},
    {15, "1 15"},
    {16, "1"},
};

TEST(HeroTransitions, EveryChangeTheSetsAllowOrRefuse) {
    for (const TransitionRow& row : kTransitions) {
        const int from = row.from;
        const std::set<int> allowed = Ids(row.allowed);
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
    // A state never entered with data has none.
    EXPECT_EQ(hero.probes[CharStateBattleIdle]->GetData(), nullptr);
    EXPECT_EQ(hero.probes[CharStateBattleIdle]->GetDataAs<GenericData<int>>(), nullptr);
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

// Level triggers hand over state ids read from their files, so any int may be asked for: ids on
// either side of the ranges looked up by position behave as the rest.
TEST(StateMachine, IdsOutsideTheUsualRangeAreFiledAndJudgedAlike) {
    const auto id = [](int value) { return static_cast<CharacterStateId>(value); };
    std::string log;
    auto first = std::make_unique<ProbeState>(CharStateMove, &log);
    for (int target : {-1, 0, 31, 32, 63, 64, 70}) first->AddTransition(id(target));
    struct Row {
        int target;
        bool allowed;
    };
    for (const Row& row : {Row{-1, true}, Row{-2, false}, Row{0, true}, Row{1, false}, Row{31, true}, Row{32, true},
                           Row{33, false}, Row{62, false}, Row{63, true}, Row{64, true}, Row{65, false},
                           Row{70, true}, Row{1000, false}})
        EXPECT_EQ(first->HasTransition(id(row.target)), row.allowed) << row.target;
    EXPECT_EQ(first->GetTransitions(), (std::set<CharacterStateId>{id(-1), id(0), id(31), id(32), id(63), id(64), id(70)}));
    // One given only the usual ids refuses the others.
    ProbeState plain(CharStateJump, &log);
    plain.AddTransition(CharStateMove);
    EXPECT_FALSE(plain.HasTransition(id(70)));
    EXPECT_FALSE(plain.HasTransition(id(-1)));
    EXPECT_EQ(plain.GetTransitions(), (std::set<CharacterStateId>{CharStateMove}));

    StateMachine machine;
    CharacterFSMState* move = first.get();
    machine.AddState(std::move(first), true);
    for (int filed : {31, 32, 70}) {
        auto state = std::make_unique<ProbeState>(id(filed), &log);
        state->AddTransition(CharStateMove);
        machine.AddState(std::move(state), false);
    }
    for (int filed : {31, 32, 70}) {
        ASSERT_NE(machine.GetState(id(filed)), nullptr) << filed;
        EXPECT_EQ(machine.GetState(id(filed))->GetId(), id(filed));
        EXPECT_TRUE(machine.ChangeState(id(filed)));
        EXPECT_EQ(machine.GetCurrentStateId(), id(filed));
        EXPECT_TRUE(machine.ChangeState(CharStateMove));
    }
    EXPECT_EQ(log, "X1 E31 X31 E1 X1 E32 X32 E1 X1 E70 X70 E1 ");
    // Allowed without a filed state: accepted, nothing changes.
    for (int unfiled : {-1, 0, 63, 64}) {
        EXPECT_EQ(machine.GetState(id(unfiled)), nullptr) << unfiled;
        EXPECT_TRUE(machine.ChangeState(id(unfiled))) << unfiled;
        EXPECT_EQ(machine.GetCurrentState(), move);
    }
    EXPECT_FALSE(machine.ChangeState(id(65)));
    EXPECT_EQ(machine.GetState(id(-40)), nullptr);
}


// A state that notes when it goes.
class GoingState : public CharacterFSMState {
public:
    GoingState(int id, std::string* log) : CharacterFSMState(static_cast<CharacterStateId>(id)), m_log(log) {}
    ~GoingState() override { *m_log += "D" + std::to_string(GetId()) + " "; }

private:
    std::string* m_log;
};

// Whatever order they were filed in, the states go from the highest id down with their machine;
// a second state of a filed id goes at once, and the first one stays found.
TEST(StateMachine, StatesGoFromTheHighestIdDownAndARefusedOneAtOnce) {
    std::string log;
    {
        StateMachine machine;
        machine.Reserve(2);  // fewer than it gets
        for (int filed : {3, 70, 1, 40, 2}) machine.AddState(std::make_unique<GoingState>(filed, &log), filed == 3);
        CharacterFSMState* forty = machine.GetState(static_cast<CharacterStateId>(40));
        machine.AddState(std::make_unique<GoingState>(40, &log), false);
        EXPECT_EQ(log, "D40 ");
        EXPECT_EQ(machine.GetState(static_cast<CharacterStateId>(40)), forty);
        for (int filed : {1, 2, 3, 40, 70}) EXPECT_EQ(machine.GetState(static_cast<CharacterStateId>(filed))->GetId(), filed);
        log.clear();
    }
    EXPECT_EQ(log, "D70 D40 D3 D2 D1 ");
}

// Each state registers itself from its own file: one the linker dropped would leave the hero without it.
TEST(HeroStateFactory, EveryStateTheHeroBuildsIsRegistered) {
    for (CharacterStateId id : HeroStateFactory::HeroStateIds()) {
        EXPECT_TRUE(HeroStateFactory::IsRegistered(id)) << "state " << static_cast<int>(id);
    }
}

// The same table against the hero's real states, filed as the hero files them (only the states the
// factory makes; an id without one is allowed or refused all the same). Rows whose state is not
// built yet wait and run once the factory makes it.
class RealHeroTransitions : public herotest::HeroStatesTest {
protected:
    void FileRealStates(CharacterStateId current) {
        for (CharacterStateId id : HeroStateFactory::HeroStateIds()) {
            if (auto state = HeroStateFactory::Create(id, hero.get()))
                hero->GetStateMachine().AddState(std::move(state), id == current);
        }
    }
};

TEST_F(RealHeroTransitions, EveryChangeTheRealStatesAllowOrRefuse) {
    std::string waiting;
    for (const TransitionRow& row : kTransitions) {
        const auto from = static_cast<CharacterStateId>(row.from);
        if (!HeroStateFactory::IsRegistered(from)) {
            waiting += std::to_string(row.from) + " ";
            continue;
        }
        const std::set<int> allowed = Ids(row.realAllowed != nullptr ? row.realAllowed : row.allowed);
        for (int to = 0; to <= 17; ++to) {
            SCOPED_TRACE("from " + std::to_string(row.from) + " to " + std::to_string(to));
            Restart();
            FileRealStates(from);
            StateMachine& machine = hero->GetStateMachine();
            ASSERT_EQ(machine.GetCurrentStateId(), from);
            const auto target = static_cast<CharacterStateId>(to);
            const bool expected = allowed.count(to) != 0;
            const bool filed = machine.GetState(target) != nullptr;
            EXPECT_EQ(hero->SetState(target), expected);
            if (expected && filed) {
                // Left for the target, whose entry may move on at once (death hands over to the ragdoll).
                ASSERT_NE(machine.GetPreviousState(), nullptr);
                if (machine.GetCurrentStateId() == target) {
                    EXPECT_EQ(machine.GetPreviousStateId(), from);
                }
            } else {
                EXPECT_EQ(machine.GetCurrentStateId(), from);
                EXPECT_EQ(machine.GetPreviousState(), nullptr);
            }
        }
    }
    RecordProperty("rows_waiting_for_their_state", waiting);
}

}  // namespace
}  // namespace game
