#include "Game/Hero/HeroController.h"

#include <algorithm>
#include <cmath>

#include "Game/Hero/Character.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Characters/IFallState.h"
#include "Game/Level/GameController.h"
#include "Game/Services/IPlatformService.h"

namespace game {

namespace {

constexpr float AttackLifetime = 0.3f;  // seconds
constexpr float CommandLifetime = 0.8f;
constexpr int SwipeFlag = 3;
constexpr float LookDownOffset = 110.0f;  // design points
constexpr float LookUpOffset = 80.0f;
constexpr float LookPeriod = 3.0f;  // seconds per look direction

bool IsGrounded(CharacterFSMState* state) {
    auto* fall = dynamic_cast<IFallState*>(state);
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
    m_history.clear();
    m_panDuration = 0.0f;
    m_panElapsed = 0.0f;
    m_lookActive = false;
    m_lookTimer = 0.0f;
    m_lookSign = 0.0f;
}

void HeroController::Update(float dt) {
    AgeCommands(dt);
    ExecuteCommand();
    if (m_hero != nullptr) FollowHero(dt);
    if (!m_simulator && !IsButtonControl()) UpdateHold(m_hold);
}

void HeroController::OnSwipe(int direction) {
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
    return m_buttonControl ? m_buttonControl() : GameController::Instance().IsButtonControl();
}

void HeroController::OnHoldEnded() {
    m_hold = false;
    m_commands.clear();
}

void HeroController::QueueSwipe(int direction) {
    if (!m_commands.empty() && m_commands.back().flag == SwipeFlag) return;
    m_commands.push_back({HeroCommandSwipe, 0.0f, CommandLifetime, SwipeFlag, direction});
}

void HeroController::QueueCommand(int flag, int type, bool clearFirst) {
    if (clearFirst) m_commands.clear();
    m_commands.push_back({type, 0.0f, type == HeroCommandAttack ? AttackLifetime : CommandLifetime, flag, 0});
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
    CharacterFSMState* state = m_hero->GetCurrentState();
    const bool grounded = IsGrounded(state);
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
            if (command.value == SwipeDown) {
                // In the air a swipe down is never tried as a slide.
                if (grounded) removed = m_hero->SetState(CharStateSlide);
                if (!removed) removed = m_hero->SetEvent(CharacterEvents::SwipeDown);
            } else if (command.value == SwipeUp) {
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
        if (id != CharStateRunningIdle) {
            const bool enemyInRange = Enemies().IsAnyInRange(m_hero);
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
    if (duration > 0.0f) {
        m_panDuration = duration;
        m_panTarget = point;
        m_panElapsed = 0.0f;
        m_panStart = m_camera != nullptr ? m_camera->getPosition() : engine::CCPoint(0.0f, 0.0f);
    } else if (m_camera != nullptr) {
        m_camera->setPosition(point);
    }
}

void HeroController::FollowHero(float dt) {
    if (m_camera == nullptr) return;
    engine::CCPoint position = m_camera->getPosition();
    const engine::CCPoint focus = m_hero->GetFocusPosition();
    const engine::CCPoint anchor = m_hero->GetCameraAnchor();
    const CharacterStateId id = m_hero->GetCurrentStateId();
    engine::CCPoint target(focus.x - anchor.x, -(focus.y - anchor.y));

    bool looking = false;
    if (lookDirection != 0 && (id == CharStateBlock || id == CharStateRunningIdle)) {
        UpdateLookOffset(lookDirection, dt, target);
        looking = true;
    } else {
        m_lookActive = false;
    }

    const float dy = target.y - position.y;
    if (dy > 0.0f) {
        const float k = (id == CharStateRagdoll || id == CharStateFall) ? 20.0f : (looking ? 0.5f : 2.0f);
        position.y = std::min(target.y, position.y + k * dy * dt);
    } else {
        const float k = looking ? 0.5f : std::clamp(std::fabs(dy) / 130.0f, 0.4f, 1.0f);
        position.y = std::max(target.y, position.y + k * dy * dt);
    }

    if (m_panDuration != 0.0f) {
        position.x = target.x;
        m_history.clear();
    } else {
        m_history.push_back(target);
        while (m_history.size() > HistorySize) m_history.erase(m_history.begin());
        float mean = 0.0f;
        for (const engine::CCPoint& p : m_history) mean += p.x;
        mean /= static_cast<float>(m_history.size());
        const float dx = mean - position.x;
        // The speed grows with the square of the distance and never passes the mean.
        if (dx > 0.0f)
            position.x = std::min(mean, position.x + 0.6f * dx * dx * dt);
        else
            position.x = std::max(mean, position.x - 0.6f * dx * dx * dt);
    }

    UpdatePan(dt, position);
    m_camera->setPosition(position);
}

void HeroController::UpdateLookOffset(int direction, float dt, engine::CCPoint& target) {
    bool addOffset = true;
    if (!m_lookActive) {
        m_lookActive = true;
        m_lookTimer = 0.0f;
        m_lookSign = direction == 4 ? 1.0f : -1.0f;
    } else if (m_lookTimer >= LookPeriod) {
        m_lookSign = -m_lookSign;
        m_lookTimer = 0.0f;
        addOffset = false;
    }
    if (addOffset) target.y += m_lookSign > 0.0f ? LookDownOffset : -LookUpOffset;
    m_lookTimer += dt;
}

void HeroController::UpdatePan(float dt, engine::CCPoint& position) {
    if (m_panElapsed < m_panDuration) {
        const float t = m_panElapsed / m_panDuration;
        position = engine::CCPoint(m_panStart.x * (1.0f - t) + m_panTarget.x * t,
                                   m_panStart.y * (1.0f - t) + m_panTarget.y * t);
        m_panElapsed += dt;
    } else {
        m_panDuration = 0.0f;
        m_panElapsed = 0.0f;
    }
}

}  // namespace game
