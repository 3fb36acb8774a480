#pragma once
// A hero running the states under test: the real state of every id in `Real` (made by the hero
// state factory), a scripted stand-in for every other id (recording the events offered to it, free
// to change to anything), a skeleton whose animations run a few frames each, bodies built for a
// tile of 1 x 1 m in a fresh world, and test enemies the hero's registry queries find.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/SoundManager.h"
#include "HeroFixture.h"

namespace herotest {

// A hero whose skeleton the test builds.
class StatesHero : public game::Character {
public:
    using Character::Character;
    // Takes over the figure (released with the hero).
    void UseFigure(game::FTCCharacter* figure) { m_skeleton = figure; }
};

// The test enemies, also in range when the gap between the two characters' facing edges is within
// the attacker's reach, with the hero's questions answered per enemy. (What the real kinds answer,
// and the run state asking the real registry, is tested with the bosses: EnemyAnswersTest.)
class StateEnemies : public TestEnemies {
public:
    bool IsInAttackRange(game::CharacterBase* attacker, game::CharacterBase* target, float range) override {
        const float reach = range > 0.0f ? range : attacker->GetAttackRange();
        const float gap = std::abs(target->getPosition().x - attacker->getPosition().x) -
                          (target->getContentSize().width + attacker->getContentSize().width) / 2;
        return gap <= reach;
    }
    void ResetAllToIdle() override { ++resets; }
    bool AllowsAirAttack(game::CharacterBase* enemy) override { return airAttack.count(enemy) == 0; }
    bool StopsHero(game::CharacterBase* enemy) override { return notStopping.count(enemy) == 0; }
    bool IsAnyInRange(game::CharacterBase* target) override {
        for (TestEnemy* enemy : list)
            if (IsInAttackRange(enemy, target, 0.0f)) return true;
        return false;
    }

    int resets = 0;
    std::set<game::CharacterBase*> airAttack;    // enemies that refuse air attacks
    std::set<game::CharacterBase*> notStopping;  // enemies that do not stop the run
};

class HeroStatesTest : public progresstest::ServicesTest {
public:  // the tables' set-up functions reach the helpers
    static constexpr float Step = 0.0166f;  // the level's fixed step (seconds)
    // Frames of every test animation (one frame per 1/60 s).
    static constexpr int FigureFrames = 4;

    // The ids whose real states run; every other id is scripted.
    const std::set<CharacterStateId> Real = {game::CharStateMove, game::CharStateHit, game::CharStateJump,
                                             game::CharStateFall, game::CharStateBattleIdle,
                                             game::CharStateRunningIdle, game::CharStateResurrection};

    void SetUp() override {
        ServicesTest::SetUp();
        m_director = engine::CCDirector::sharedDirector();
        m_director->resetForTesting();
        m_director->setRenderer(&m_renderer);
        game::PhysicsWorld::Reset();
        m_savedTile = game::TileMap::TileSizeInMetres;
        game::TileMap::TileSizeInMetres = engine::CCSize(1.0f, 1.0f);
        game::RunStatistics::Instance().Reset(false);
        game::SoundManager::Instance().StopAllEffects();
        events.clear();
        scripted.clear();
        hero = std::make_unique<StatesHero>(nullptr);
        hero->CreateBodies();
        hero->SetRunSpeed(game::Character::RunSpeed);
        BuildFigure();
    }
    void TearDown() override {
        // The probe's follower holds the hero in the scheduler; the test owns him outright.
        m_director->getScheduler()->unscheduleAllForTarget(hero.get());
        hero.reset();
        enemies.reset();
        m_enemyObjects.clear();
        game::PhysicsWorld::Reset();
        game::TileMap::TileSizeInMetres = m_savedTile;
        m_director->resetForTesting();
        m_director->setRenderer(nullptr);
        ServicesTest::TearDown();
    }

    // Files every state; `start` (scripted) is current, not entered.
    // A fresh hero for the next case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }
    void BuildStates(CharacterStateId start = game::CharStateStartGame) {
        for (CharacterStateId id : game::HeroStateFactory::HeroStateIds()) {
            std::unique_ptr<game::CharacterFSMState> state;
            if (Real.count(id) != 0) {
                state = game::HeroStateFactory::Create(id, hero.get());
                ASSERT_NE(state, nullptr) << id;
            } else {
                auto scripted = std::make_unique<ScriptedState>(id, &events);
                this->scripted[id] = scripted.get();
                state = std::move(scripted);
            }
            hero->GetStateMachine().AddState(std::move(state), id == start);
        }
    }
    // Enters `id` from the scripted state `from` (which becomes the previous state).
    void EnterFrom(CharacterStateId from, CharacterStateId id, const std::shared_ptr<void>& data = nullptr) {
        BuildStates(from);
        ASSERT_TRUE(hero->SetState(id, data));
        ASSERT_EQ(hero->GetCurrentStateId(), id);
    }
    template <class T>
    T* State(CharacterStateId id) {
        return dynamic_cast<T*>(hero->GetStateMachine().GetState(id));
    }

    b2Body* Body() { return hero->GetBody(); }
    b2Vec2 Velocity() { return Body()->GetLinearVelocity(); }
    void SetVelocity(float vx, float vy) { Body()->SetLinearVelocity(b2Vec2(vx, vy)); }
    void MoveBody(float x, float y) { Body()->SetTransform(b2Vec2(x, y), 0.0f); }
    // Level steps of the hero (states, skeleton, cooldown; no physics step).
    void Tick(int steps = 1) {
        for (int i = 0; i < steps; ++i) hero->Update(Step);
    }
    // The skeleton animation that plays now.
    std::string Playing() {
        game::FTCCharacter* figure = hero->GetSkeleton();
        return figure != nullptr ? figure->GetState().name : std::string();
    }
    // Runs the skeleton until the playing animation has ended (or another has started).
    void FinishAnimation() {
        const std::string name = Playing();
        for (int i = 0; i < FigureFrames + 2 && Playing() == name; ++i) hero->GetSkeleton()->Update(Step);
    }
    // An enemy at `x` design points right of the hero, on his footing.
    TestEnemy* AddEnemy(float x) {
        if (!enemies) enemies = std::make_unique<StateEnemies>();
        m_enemyObjects.push_back(std::make_unique<TestEnemy>(engine::CCPoint(hero->getPosition().x + x, hero->getPosition().y)));
        enemies->list.push_back(m_enemyObjects.back().get());
        return m_enemyObjects.back().get();
    }
    // Offers events recorded for the scripted state of the id.
    int EventsTo(CharacterStateId id, CharacterEvents event) {
        int count = 0;
        for (const auto& [to, what] : events) count += to == id && what == static_cast<int>(event);
        return count;
    }

    std::unique_ptr<StatesHero> hero;
    std::unique_ptr<StateEnemies> enemies;
    std::vector<std::pair<int, int>> events;
    std::map<CharacterStateId, ScriptedState*> scripted;

private:
    void BuildFigure() {
        auto* figure = new game::FTCCharacter();
        static const struct {
            int id;
            const char* name;
            int hitFrame;
            float reach;
        } variants[] = {
            {1, "running_stand", 0, 0},           {2, "walking_battle_idle", 0, 0},
            {3, "running_hit", 0, 0},             {4, "running_move", 0, 0},
            {6, "running_move_start", 0, 0},      {7, "running_move_end", 0, 0},
            {8, "running_hit", 0, 0},             {15, "running_jump", 0, 0},
            {16, "running_jump_fall", 0, 0},      {17, "running_fall", 0, 0},
            {18, "running_fall_move", 0, 0},      {19, "running_fall_move_small", 0, 0},
            {20, "running_hit", 0, 0},            {22, "running_slide_hit", 0, 0},
            {24, "running_jump_block", 0, 0},     {30, "running_stand_attack", 1, 60},
            {31, "walking_attack", 1, 60},        {32, "running_move_attack_a", 1, 50},
            {33, "running_move_attack_b", 1, 50}, {34, "running_jump_fall_attack", 1, 50},
            {35, "running_jump_attack", 1, 50},   {36, "running_fall_attack", 1, 50},
        };
        for (const auto& v : variants) {
            hero->AddAnimation(v.id, v.name, v.hitFrame, v.reach);
            game::FTCAnimationInfo info;
            info.frameCount = std::string(v.name) == "running_move" ? 40 : FigureFrames;
            figure->Animations().Add(v.name, info);
        }
        hero->UseFigure(figure);
    }

    engine::CCDirector* m_director = nullptr;
    engine::NullRenderer m_renderer;
    engine::CCSize m_savedTile;
    std::vector<std::unique_ptr<TestEnemy>> m_enemyObjects;
};

}  // namespace herotest
