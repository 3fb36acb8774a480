#pragma once
// What the tests of single hero states share: a hero with his two bodies in a fresh world, a
// figure made in code (a torso, a weapon part and the animations a test names, one frame per
// level step), and a machine that holds the real state under test next to scripted stand-ins for
// every other id (they accept every change and record the events offered to them).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Hero/Character.h"
#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Characters/CharacterState.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Progress/ServicesFixture.h"
#include "Game/Utils/ScreenUtils.h"

namespace livestatetest {

using game::CharacterEvents;
using game::CharacterStateId;

constexpr float kStep = 0.0166f;  // the level's fixed step, seconds

// Accepts every change and records the events offered to it.
class ScriptedState : public game::CharacterFSMState {
public:
    ScriptedState(CharacterStateId id, std::vector<std::pair<int, int>>* log) : game::CharacterFSMState(id), m_log(log) {}
    bool SetEvent(CharacterEvents event) override {
        m_log->push_back({GetId(), static_cast<int>(event)});
        return false;
    }
    bool CanChangeTo(CharacterStateId) override { return true; }
    void OnEnter() override { ++entries; }

    int entries = 0;

private:
    std::vector<std::pair<int, int>>* m_log;
};

// The hero with a figure made in code instead of one read from files.
class LiveHero : public game::Character {
public:
    explicit LiveHero(game::BatchNodeLayer* layer) : Character(layer) {}

    // The figure has the parts "torso", "arm", "hand" and "weapon" (in the hand, above the arm
    // above the torso) and the named animations (frame counts), each frame lasting one level
    // step. The weapon part makes the weapon's visibility recorded.
    void GiveFigure(const std::map<std::string, int>& animations) {
        auto* figure = new game::FTCCharacter();
        figure->init();
        auto* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
        int z = 0;
        for (const char* name : {"torso", "arm", "hand", "weapon"}) {
            if (cache->spriteFrameByName(name) == nullptr)
                cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(nullptr, engine::CCRect(0, 0, 20, 40)),
                                      name);
            figure->AddPart(game::FTCSprite::create(name), name, z++);
        }
        figure->GetPart("arm")->setPosition(engine::CCPoint(0, 30));
        figure->GetPart("hand")->setPosition(engine::CCPoint(0, 60));
        figure->GetPart("weapon")->setPosition(engine::CCPoint(10, 60));
        for (const auto& [name, frames] : animations) {
            game::FTCAnimationInfo info;
            info.frameCount = frames;
            info.frameTime = kStep;
            figure->Animations().Add(name, info);
        }
        m_skeleton = figure;  // the one reference goes with the character
        m_skeleton->SetDelegate(&m_skeletonDelegate);
        m_weaponPartName = "weapon";
    }
    // A ragdoll of three bones (torso, arm, hand) with the weapon riding on the hand; the hand's
    // joint breaks on death. Needs the figure.
    void GiveRagdoll() {
        m_ragdollSettings = std::make_shared<game::FTCSettings>("", 1.0f);
        m_ragdollSettings->root = "torso";
        m_ragdollSettings->boneParts = {{"torso", {"arm"}}, {"arm", {"hand"}}, {"hand", {"weapon"}}};
        m_ragdollSettings->partBones = {{"arm", "torso"}, {"hand", "arm"}, {"weapon", "hand"}};
        for (const char* name : {"torso", "arm", "hand"}) {
            game::FTCBoneSettings bone;
            bone.scale = engine::CCPoint(1, 1);
            bone.lowerAngle = -0.5f;
            bone.upperAngle = 0.5f;
            bone.flags.set(game::JointFlagBreakOnDead, std::string(name) == "hand");
            m_ragdollSettings->bones[name] = bone;
        }
        m_ragdoll = std::make_unique<game::CharacterRagdoll>(*this);
    }
    std::shared_ptr<game::FTCSettings> LoadSettings() override { return m_ragdollSettings; }
    game::FTCCharacter* Figure() const { return m_skeleton; }
    // The name of the running animation of the figure ("" when none).
    std::string Playing() const { return m_skeleton ? m_skeleton->GetState().name : std::string(); }

private:
    std::shared_ptr<game::FTCSettings> m_ragdollSettings;
};

// Answers the enemy questions the states ask: one enemy ahead, in range or not.
class ScriptedEnemies : public game::IEnemyQueries {
public:
    bool IsAnyInRange(game::CharacterBase*) override { return threat; }
    void DragRagdolls(const engine::CCPoint&) override {}
    void StopRagdollDrags() override {}
    game::CharacterBase* FindNearestAhead(game::CharacterBase* character, bool& inRange) override {
        inRange = enemyInRange;
        return enemyAhead;
    }

    game::CharacterBase* enemyAhead = nullptr;
    bool enemyInRange = false;
    bool threat = false;
};

class LiveStateTest : public progresstest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        m_director = engine::CCDirector::sharedDirector();
        m_director->resetForTesting();
        m_director->setRenderer(&m_renderer);
        game::ScreenUtils::ResetForTesting();
        game::ScreenUtils::Init();
        game::PhysicsWorld::Reset();
        game::PhysicsWorld::World()->SetGravity(b2Vec2(0, 0));
        m_savedTile = game::TileMap::TileSizeInMetres;
        game::TileMap::TileSizeInMetres = engine::CCSize(1.0f, 1.0f);
        game::RunStatistics::Instance().Reset(false);
        game::IEnemyQueries::SetInstance(&enemies);
        layer = game::BatchNodeLayer::create();
        layer->retain();
        hero = std::make_unique<LiveHero>(layer);
        hero->CreateBodies();
        hero->SetRunSpeed(game::Character::RunSpeed);
    }
    void TearDown() override {
        hero.reset();
        layer->release();
        game::IEnemyQueries::SetInstance(nullptr);
        game::PhysicsWorld::Reset();
        game::TileMap::TileSizeInMetres = m_savedTile;
        m_director->resetForTesting();
        m_director->setRenderer(nullptr);
        ServicesTest::TearDown();
    }

    // Files the real states of `live` and scripted ones for every other hero id; `current` is
    // made current without being entered.
    void BuildMachine(const std::set<CharacterStateId>& live, CharacterStateId current) {
        for (CharacterStateId id : game::HeroStateFactory::HeroStateIds()) {
            std::unique_ptr<game::CharacterFSMState> state;
            if (live.count(id) != 0) {
                state = game::HeroStateFactory::Create(id, hero.get());
            } else {
                auto standIn = std::make_unique<ScriptedState>(id, &events);
                scripted[id] = standIn.get();
                state = std::move(standIn);
            }
            ASSERT_NE(state, nullptr) << id;
            hero->GetStateMachine().AddState(std::move(state), id == current);
        }
    }
    template <typename T>
    T* State(CharacterStateId id) {
        return dynamic_cast<T*>(hero->GetStateMachine().GetState(id));
    }
    CharacterStateId Current() const { return hero->GetCurrentStateId(); }
    b2Body* Body() const { return hero->GetBody(); }
    // Level steps of the hero: his machine, then his figure or ragdoll, then his cooldown.
    void Step(int times = 1) {
        for (int i = 0; i < times; ++i) hero->Update(kStep);
    }
    // The start frame a scripted state 1 was entered with (-1 when it got none).
    int RunStartFrame() const {
        auto* data = hero->GetStateMachine().GetState(game::CharStateMove)->GetDataAs<game::GenericData<int>>();
        return data ? data->value : -1;
    }
    int Events(CharacterStateId id, CharacterEvents event) const {
        int count = 0;
        for (const auto& [state, value] : events) count += state == id && value == static_cast<int>(event);
        return count;
    }

    game::BatchNodeLayer* layer = nullptr;  // the hero's game layer
    std::unique_ptr<LiveHero> hero;
    ScriptedEnemies enemies;
    std::vector<std::pair<int, int>> events;
    std::map<CharacterStateId, ScriptedState*> scripted;

private:
    engine::CCDirector* m_director = nullptr;
    engine::NullRenderer m_renderer;
    engine::CCSize m_savedTile;
};

}  // namespace livestatetest
