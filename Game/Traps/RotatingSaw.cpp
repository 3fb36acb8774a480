/*
 * Each step turns one stored angle into the blade's place, the arm's rotation and the sensor's
 * position, so all three agree. Hits, the outline body and decals stay with the base saw, whose
 * update runs first and therefore sees the blade where the previous step left it. The arm is a
 * start piece with the end piece as its child, separate from the pooled arm of the base trap.
 * Arming gates both the orbit and the request for the idle loop.
 */
#include "Game/Traps/RotatingSaw.h"

#include <cmath>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Traps/RotatingTrap.h"

namespace game {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPieceFlags = FTCCharacter::kLoop | FTCCharacter::kNoSeamInterpolation;
constexpr float kPoseSeconds = 0.1f;

FTCCharacter* NewPiece(const char* animation) {
    // The piece comes back without a reference of its own for the caller: one that must outlast
    // its parent has to be retained.
    FTCCharacter* piece = FTCPrototypeCache::Create(RotatingTrap::kPieceFigure, RotatingTrap::kPieceFigure,
                                                     FTCCharacter::kLoadBinary, nullptr);
    if (piece == nullptr) return nullptr;
    piece->PlayAnimation(animation, kPieceFlags, 0.0f, engine::CCPoint(0.0f, 0.0f), 0);
    return piece;
}

}  // namespace

// Balances the retain in init. The end piece needs no release, because its parent holds it.
RotatingSaw::~RotatingSaw() {
    if (m_startPiece != nullptr) m_startPiece->release();  // it stays with its segment's layer
}

bool RotatingSaw::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<RotatingSaw>(kKind), {"rotatingsaw"}, nullptr);
}

bool RotatingSaw::init() {
    if (m_context && m_context->preload) return false;
    if (!Saw::init()) return false;
    m_armLength = kArmLength;
    m_angle = 0.0;
    m_orbitSpeed = m_descriptor.GetParameter(1).ValueAt(m_level);
    m_counterClockwise = m_properties.count("ccw") != 0;
    // This runs after the "ccw" check and overrides it.
    if (m_properties.count("randomrotation") != 0) m_counterClockwise = Random::Int(0, 101) < 51;

    m_startPiece = NewPiece("construction_start_complet");
    // Without a start piece the end piece is not made either, but the blade still circles, since
    // the orbit needs only the angle and the arm length.
    if (m_startPiece != nullptr) {
        m_startPiece->retain();
        if (m_layer != nullptr) m_layer->AddSprite(m_startPiece, 1, 1);
        m_startPiece->Update(kPoseSeconds);
        m_endPiece = NewPiece("construction_end_complet");
        if (m_endPiece != nullptr) {
            m_startPiece->addChild(m_endPiece);
            m_endPiece->setPosition(engine::CCPoint(0.0f, static_cast<float>(m_armLength)));
            m_endPiece->Update(kPoseSeconds);
        }
        TintParts(m_startPiece);
        TintParts(m_endPiece);
    }
    // Must follow Saw::init, which reads the flag from the properties. A counter-clockwise saw may
    // thus start at a positive angle and fall through zero before it settles in the negative
    // range.
    if (m_randomInitialRotation) m_angle = Random::Float(0.0f, static_cast<float>(2.0 * kPi));
    return true;
}

// Blade and sensor land on the pivot here; the next Update carries them out to the end of the arm.
void RotatingSaw::setPosition(const engine::CCPoint& position) {
    Saw::setPosition(position);
    if (m_startPiece != nullptr && m_context) m_startPiece->setPosition(m_context->localPosition);
}

void RotatingSaw::Update(float dt) {
    Saw::Update(dt);
    if (m_armed) SoundManager::Instance().PlayOwnedEffect(IdleSoundOwner(), IdleSound(), true);
    if (m_startPiece != nullptr) m_startPiece->Update(dt);
    if (m_endPiece != nullptr) m_endPiece->Update(dt);
    if (m_sawSprite != nullptr && m_context) {
        const engine::CCPoint& local = m_context->localPosition;
        // Sine goes to x and cosine to y, so angle 0 is straight up and a growing angle turns
        // clockwise: at pi/2 the blade is 83 points right of the pivot and the arm's rotation
        // below is 90 degrees.
        m_sawSprite->setPosition(engine::CCPoint(local.x + static_cast<float>(m_armLength * std::sin(m_angle)),
                                                 local.y + static_cast<float>(m_armLength * std::cos(m_angle))));
    }
    if (m_startPiece != nullptr) m_startPiece->setRotation(static_cast<float>(m_angle) * 180.0f / static_cast<float>(kPi));
    // Has to come after the sprite has moved, because the world position is worked out from the
    // sprite.
    MoveSensorTo(SawWorldPosition());
    if (m_armed) {
        const float direction = m_counterClockwise ? -1.0f : 1.0f;
        // The remainder keeps the sign: a counter-clockwise saw's angle stays in (-2 pi, 0].
        m_angle = std::fmod(static_cast<float>(m_angle + m_orbitSpeed * direction * dt), static_cast<float>(2.0 * kPi));
    }
}

void RotatingSaw::OnRemove() {
    Saw::OnRemove();
    // The owner key is shared, so this ends the loop for the other turning traps too; a rotating
    // saw that is still armed asks for it again in its next Update.
    SoundManager::Instance().StopOwnedEffect(IdleSoundOwner(), IdleSound());
}

void RotatingSaw::SetArmed(bool armed) {
    Saw::SetArmed(armed);
    if (m_startPiece != nullptr) m_startPiece->GetState().paused = !armed;
    if (m_endPiece != nullptr) m_endPiece->GetState().paused = !armed;
}

namespace {
const bool registered = RotatingSaw::Register();
}  // namespace

}  // namespace game
