/*
 * Carries the wings, the leave flag and the buzz for flying kinds that supply their own
 * StepFlight. Each Update runs the base enemy, then the flight, then places the wings on the
 * torso, so they follow the position just reached. Last it brings the shared near list up to date
 * and starts or stops the buzz by whether that list is empty.
 */
#include "Game/Enemies/Kinds/Wasp.h"

#include <algorithm>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Assets/BatchNodeLayer.h"

namespace game {

namespace {
constexpr int kWingsDepth = 4;
constexpr int kWingsLayerDepth = 0;
}  // namespace

// Covers a wasp that never went through OnRemove, such as one whose init failed after the wings
// were retained. After OnRemove m_wings is null, so nothing is released twice.
Wasp::~Wasp() {
    LeaveNearList();
    if (m_wings != nullptr) {
        m_wings->removeFromParentAndCleanup(true);
        m_wings->release();
    }
}

bool Wasp::init() {
    // A preload keeps nothing but the cache: the run's first wasp does not read the wings' files.
    FTCCharacter* wings = FTCPrototypeCache::Create("wasp_wings", "wasp_wings", FTCCharacter::kLoadBinary,
                                                     FTCSettings::Load("wasp_wings"));
    if (wings != nullptr && !IsPreload()) {
        m_wings = wings;
        m_wings->retain();
        m_wings->setScale(m_looks.wingsScale);
    }
    if (!Enemy::init()) return false;
    if (m_wings != nullptr && GetLayer() != nullptr) GetLayer()->AddSprite(m_wings, kWingsDepth, kWingsLayerDepth);
    return true;
}

void Wasp::Update(float dt) {
    Enemy::Update(dt);
    if (GetCurrentStateId() != CharStateHit && !IsDead()) StepFlight(dt);
    FTCCharacter* figure = GetSkeleton();
    // The torso alone is worked out, not the whole figure's pose, which waits for the drawing.
    FTCCharacter::PartPlace torso;
    if (m_wings != nullptr && figure != nullptr && figure->GetPartPlace(m_torso, torso)) {
        // Lying, the wings keep their pose and fade and turn with the torso.
        if (GetCurrentStateId() == CharStateRagdoll) {
            m_wings->StopAnimation();
            m_wings->setOpacity(torso.opacity);
            m_wings->setRotation(torso.rotation);
        } else {
            m_wings->PlayAnimation("wings_move", FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame);
            m_wings->Update(dt);
        }
        engine::CCPoint offset = torso.position + m_looks.wingsOffset;
        // A figure facing the other way is mirrored, so an offset of 8 to the right becomes 8 to
        // the left.
        if (getScaleX() < 0.0f) offset.x = -offset.x;
        m_wings->setPosition(getPosition() + offset);
    }

    CharacterBase* hero = IEnemyWorld::Instance().GetHero();
    bool near = false;
    if (hero != nullptr && !IsDead()) {
        const engine::CCPoint d = hero->getPosition() - getPosition();
        // Squares are compared, which saves the root: a gap of (300, 250) gives 152500, below
        // 160000, and is near.
        near = d.x * d.x + d.y * d.y < NearHero * NearHero;
    }
    // The flag keeps a wasp from entering the list twice while it stays near.
    if (near && !m_nearHero) {
        m_nearList.push_back(this);
        m_nearHero = true;
    } else if (!near) {
        LeaveNearList();
    }
    UpdateBuzz();
}

void Wasp::OnRemove() {
    Enemy::OnRemove();
    if (m_wings != nullptr) {
        m_wings->removeFromParentAndCleanup(true);
        m_wings->release();
        m_wings = nullptr;
    }
    // The wasp must be off the list before UpdateBuzz looks, or the last one would keep the buzz
    // going.
    LeaveNearList();
    UpdateBuzz();
}

void Wasp::ResetToIdle() {
    Enemy::ResetToIdle();
    // The flight does not start over: RangedWasp::Next answers this flag with its leave state.
    m_leaving = true;
}

// The first call sets the start and so returns 0; flying left of it gives a negative distance.
float Wasp::FlownSinceStart() {
    if (!m_startKnown) {
        m_startPoint = getPosition();
        m_startKnown = true;
    }
    return getPositionX() - m_startPoint.x;
}

void Wasp::PlayFlight() { PlayAnimation(AnimRun, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, 0.2f); }

void Wasp::LeaveNearList() {
    if (!m_nearHero) return;
    m_nearList.erase(std::remove(m_nearList.begin(), m_nearList.end(), this), m_nearList.end());
    m_nearHero = false;
}

void Wasp::UpdateBuzz() {
    SoundManager& sounds = SoundManager::Instance();
    if (m_nearList.empty())
        sounds.StopOwnedEffect(SoundOwnerKey(), m_looks.buzzSound);
    else
        sounds.PlayOwnedEffect(SoundOwnerKey(), m_looks.buzzSound, true);
}

}  // namespace game
