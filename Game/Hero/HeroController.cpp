// The hero controller: the player's gestures become timed commands tried against the hero's state
// machine each fixed step, and the level camera follows the hero.
#include "Game/Hero/HeroController.h"

#include <algorithm>

#include "Game/Hero/Character.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Characters/IFallState.h"
#include "Game/Characters/ICharacterWorld.h"
#include "Game/Services/IPlatformService.h"

namespace game {

namespace {

constexpr float AttackLifetime = 0.3f;  // seconds
constexpr float CommandLifetime = 0.8f;
constexpr int SwipeFlag = 3;

bool IsGrounded(Character& hero) {
    IFallState* fall = hero.GetCurrentFallState();
    return fall == nullptr || fall->IsOnGround();
}

}  // namespace

HeroController* HeroController::Instance() {
    static HeroController controller;
    return &controller;
}

HeroController::HeroController() {
    IPlatformService* platform = IPlatformService::Instance();
    m_simulator = platform != nullptr && platform->GetDeviceClass() == 1;
    Clear();
}

void HeroController::Reset() {
    inputEnabled = attackEnabled = stopBlockEnabled = swipeEnabled = true;
    Clear();
}

void HeroController::Clear() {
    m_hold = false;
    m_stoppedByHold = false;
    lookDirection = 0;
    m_cameraFollow.Clear();
}

void HeroController::Update(float dt) {
    AgeCommands(dt);
    ExecuteCommand();
    if (m_hero != nullptr) FollowHero(dt);
    if (!m_simulator && !IsButtonControl()) UpdateHold(m_hold);
}

void HeroController::OnSwipe(SwipeDirection direction) {
    if (inputEnabled) QueueSwipe(direction);
}

void HeroController::OnTap(const engine::CCPoint&) {
    if (m_hero != nullptr && m_hero->IsRagdollActive()) m_hero->StopRagdollDrag();
    Enemies().StopRagdollDrags();
    QueueCommand(1, HeroCommandAttack, false);
}

void HeroController::OnTouchMoved(const engine::CCPoint& point) {
    // The world point under the finger: the game layer sits at (-P.x, P.y).
    const engine::CCPoint camera = m_camera != nullptr ? m_camera->getPosition() : engine::CCPoint(0.0f, 0.0f);
    const engine::CCPoint target(point.x + camera.x, point.y - camera.y);
    if (m_hero != nullptr && m_hero->IsRagdollActive()) m_hero->DragRagdoll(target);
    Enemies().DragRagdolls(target);
}

IEnemyQueries& HeroController::Enemies() const { return m_enemies != nullptr ? *m_enemies : IEnemyQueries::Instance(); }

bool HeroController::IsButtonControl() const {
    return m_buttonControl ? m_buttonControl() : ICharacterWorld::Current().IsButtonControl();
}

void HeroController::OnHoldEnded() {
    m_hold = false;
    m_commands.clear();
}

void HeroController::QueueSwipe(SwipeDirection direction) {
    if (!m_commands.empty() && m_commands.back().flag == SwipeFlag) return;
    m_commands.push_back({HeroCommandSwipe, 0.0f, CommandLifetime, SwipeFlag, direction});
}

void HeroController::QueueCommand(int flag, int type, bool clearFirst) {
    if (clearFirst) m_commands.clear();
    m_commands.push_back({type, 0.0f, type == HeroCommandAttack ? AttackLifetime : CommandLifetime, flag, SwipeDirection::None});
}

void HeroController::AgeCommands(float dt) {
    for (HeroCommand& command : m_commands) command.time += dt;
    m_commands.erase(std::remove_if(m_commands.begin(), m_commands.end(),
                                    [](const HeroCommand& c) { return c.time > c.lifetime; }),
                     m_commands.end());
}

void HeroController::ExecuteCommand() {
    if (m_commands.empty() || m_hero == nullptr) return;
    const HeroCommand command = m_commands.front();
    // The footing is only asked for by the commands that care (not a strike, the most queued).
    const bool grounded = command.type != HeroCommandAttack && IsGrounded(*m_hero);
    bool removed = false;
    switch (command.type) {
        case HeroCommandStop:
            if (stopBlockEnabled && grounded) {
                m_hero->SetState(CharStateRunningIdle);
                removed = true;  // whether or not the change was accepted
            }
            break;
        case HeroCommandBlock:
            if (stopBlockEnabled) {
                removed = m_hero->SetEvent(CharacterEvents::Block);
                if (!removed && grounded) removed = m_hero->SetState(CharStateBlock);
            }
            break;
        case HeroCommandAttack:
            if (attackEnabled) removed = m_hero->SetEvent(CharacterEvents::Attack);
            break;
        case HeroCommandSwipe:
            if (!swipeEnabled || command.flag != SwipeFlag) break;
            if (command.direction == SwipeDirection::Down) {
                // In the air a swipe down is never tried as a slide.
                if (grounded) removed = m_hero->SetState(CharStateSlide);
                if (!removed) removed = m_hero->SetEvent(CharacterEvents::SwipeDown);
            } else if (command.direction == SwipeDirection::Up) {
                removed = m_hero->SetState(CharStateJump);
                if (!removed) removed = m_hero->SetEvent(CharacterEvents::SwipeUp);
            }
            break;
        default:
            break;
    }
    // A state change can run code that empties the queue (the hold ending, a reset).
    if (removed && !m_commands.empty()) m_commands.erase(m_commands.begin());
}

void HeroController::UpdateHold(bool held) {
    if (m_hero == nullptr) return;
    const CharacterStateId id = m_hero->GetCurrentStateId();
    if (inputEnabled && held) {
        // A hero held standing guards as soon as an enemy comes into range: the hold is kept
        // down, he must not stand still under the blow.
        const bool enemyInRange = Enemies().IsAnyInRange(m_hero);
        if (id != CharStateRunningIdle || enemyInRange) {
            QueueCommand(1, enemyInRange ? HeroCommandBlock : HeroCommandStop, true);
            m_stoppedByHold = true;
        }
    } else if (inputEnabled) {
        if (id == CharStateRunningIdle)
            m_hero->SetState(CharStateMove);
        else if (id == CharStateBlock)
            m_hero->SetState(CharStateBattleIdle);
        else if (id == CharStateJump || id == CharStateFall)
            m_hero->SetEvent(CharacterEvents::TouchReleased);
        m_stoppedByHold = false;
    } else if (!held && m_stoppedByHold && id == CharStateRunningIdle) {
        m_hero->SetState(CharStateMove);
        m_stoppedByHold = false;
    }
}

void HeroController::MoveCameraTo(float duration, const engine::CCPoint& point) {
    m_cameraFollow.MoveTo(m_camera, duration, point);
}

void HeroController::FollowHero(float dt) {
    m_cameraFollow.Follow(m_camera, m_hero->GetFocusPosition(), m_hero->GetCameraAnchor(), m_hero->GetCurrentStateId(),
                          lookDirection, dt);
}

}  // namespace game
