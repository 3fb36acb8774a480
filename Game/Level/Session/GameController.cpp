// The level's fixed step as the game controller runs it: the physics world and its boundary bodies,
// the input, the floor under the hero, the boss countdown and the tutorial director.
#include "Game/Level/Session/GameController.h"

#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Hero/Character.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Characters/IThreat.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Input/SwipeTracker.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr int kGraphicsSwitchPhysics = 9;

std::unique_ptr<PhxEntity> MakeStaticBox(int kind, float halfWidth, float halfHeight, float x, float y) {
    auto entity = std::make_unique<PhxEntity>(kind, nullptr);
    PhxEnvironment description(halfWidth, halfHeight, x, y);
    entity->CreateBody(description);
    return entity;
}

LevelBase* CurrentLevel() { return LevelSession::Instance().GetCurrentLevel(); }

}  // namespace

GameController& GameController::Instance() {
    static GameController controller;
    return controller;
}

// The physics world's holder is made first, so that it goes after the controller at exit and the
// boundary bodies are destroyed while their world still exists.
GameController::GameController() { PhysicsWorld::Generation(); }

GameController::~GameController() = default;

int GameController::IterationCount() { return GraphicsSwitches::IsOn(kGraphicsSwitchPhysics) ? 8 : 4; }

void GameController::Init(bool tutorial) {
    // The boundary bodies of the previous level belong to the world that goes now.
    m_wall.reset();
    m_floor.reset();
    PhysicsWorld::Reset();

    m_floor = MakeStaticBox(PhxKindBoundary, 10000.f, 0.5f, 5000.f, -10.f);
    if (b2Body* body = m_floor->GetBody()) m_floorOrigin = body->GetPosition();
    m_wall = MakeStaticBox(PhxKindGround, 1.f, 2000.f, -1.f, 1000.f);

    // A level left from a menu or a popup leaves its pauses behind; the new level starts running.
    m_pauseCounter = 0;
    PauseRegistry::Instance().Remove(this);
    PauseRegistry::Instance().Add(this, true);

    CharacterData::Instance().ClearLevelUp();
    if (m_heroInput != nullptr) m_heroInput->Reset();
    SwipeTracker::Instance().Reset();

    m_bossCountdown.Reset();
    m_tutorial.Reset();

    GameQuests::Instance().SetTracking(m_mode == kModeSurvival);
    LevelSegmentStreamer::Instance().SetFrontListener(this, &GameController::OnFrontSegmentMoved);
    if (tutorial) m_tutorial.Build();
    SwipeTracker::Instance().SetEnabled(!IsButtonControl());
}

void GameController::Cleanup() {
    m_wall.reset();
    m_floor.reset();
    PauseRegistry::Instance().Remove(this);
}

void GameController::OnFrontSegmentMoved(void* context, LevelSegmentStreamer*, const engine::CCPoint& metres) {
    auto* controller = static_cast<GameController*>(context);
    if (controller == nullptr || controller->m_wall == nullptr) return;
    if (b2Body* body = controller->m_wall->GetBody()) PhysicsWorld::SetTransform(body, b2Vec2(metres.x, metres.y), 0.f);
}

void GameController::Update(float dt) {
    const int iterations = IterationCount();
    PhysicsWorld::Step(dt, iterations, iterations);

    SwipeTracker::Instance().Update(dt);
    if (m_heroInput != nullptr) m_heroInput->Update(dt);

    if (m_hero != nullptr && m_floor != nullptr && m_hero->GetCurrentStateId() == CharStateMove) {
        b2Body* body = m_hero->GetBody();
        b2Body* floor = m_floor->GetBody();
        if (body != nullptr && floor != nullptr) {
            // Left alone when already there: a move re-fits the floor's proxy and makes the next step
            // look for new contacts first.
            const b2Vec2 place(m_floorOrigin.x, body->GetPosition().y - kFloorDepth);
            if (!(floor->GetPosition() == place) || floor->GetAngle() != 0.f)
                PhysicsWorld::SetTransform(floor, place, 0.f);
        }
    }

    m_bossCountdown.Update(m_mode, m_tutorial.IsRunning());
    m_tutorial.Update(dt, m_hero);
}

bool GameController::IsButtonControl() const {
    return GameSettings::Instance().GetButtonControl() && !m_tutorial.IsRunning();
}

bool GameController::HasThreatAhead(CharacterBase* character) {
    if (character == nullptr) return false;
    if (LevelBase* level = CurrentLevel()) {
        for (IThreat* threat : level->GetObjectHost().GetThreats())
            if (threat->IsThreatTo(*character)) return true;
    }
    return IEnemyQueries::Instance().IsAnyInRange(character);
}

void GameController::SetHeroInput(IHeroInput* input) {
    m_heroInput = input;
    SwipeTracker::Instance().SetHeroInput(input);
}

}  // namespace game
