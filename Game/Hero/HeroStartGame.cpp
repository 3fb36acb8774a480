/*
 * Runs the start in two stages timed by m_startTime: entry hides the hero's figure and prepares an
 * invisible lightning figure, and Update starts the lightning and the fade together once the delay
 * is over. With a figure to fade, the fade's callback changes to the run state. Pause and Resume
 * hold that fade by the game's pause counter, and exit leaves the pause registry and gives the
 * lightning back.
 */
#include "Game/Hero/HeroStartGame.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/ICharacterWorld.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Foundation/PauseRegistry.h"

namespace game {

namespace {

const char* const kLightningKey = "lighting";  // the cache key the figure has always had
const char* const kLightningFigure = "lightning_effect";
const char* const kTeleportAnimation = "totem_teleport";
constexpr int kLightningLayerDepth = 4;
constexpr int kLightningDepthInBatch = 0;

const bool kRegistered = HeroStateFactory::Register(CharStateStartGame, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroStartGame>(id, owner);
});

}  // namespace

HeroStartGame::~HeroStartGame() {
    // OnExit does this too; repeated here, it covers a state destroyed while still current, whose
    // pointer the registry would otherwise keep.
    PauseRegistry::Instance().Remove(this);
    if (m_lightning != nullptr) m_lightning->release();  // the layer may still hold it
}

void HeroStartGame::OnEnter() {
    PauseRegistry::Instance().Add(this, false);
    m_ready = false;
    m_teleportStarted = false;
    m_startTime = 0.0f;

    m_owner->PlayAnimation(AnimStand, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, 0.0f,
                           engine::CCPoint(0, 0), 0);
    FTCCharacter* figure = m_owner->GetSkeleton();
    if (figure != nullptr) {
        // Frozen on the first frame of a stand pose until the teleport starts.
        if (auto stand = m_owner->GetRandomAnimation(AnimStand)) figure->ShowFrame(0, stand->name);
    }
    m_owner->SetWeaponVisible(false);
    if (figure != nullptr) figure->Fade().To(0.0f, 0, nullptr);

    m_lightning = FTCPrototypeCache::Create(kLightningKey, kLightningFigure, FTCCharacter::kLoadBinary, nullptr);
    if (m_lightning != nullptr) {
        // The state's own reference, which keeps the figure alive whatever the layer does.
        // RemoveLightning or the destructor gives it back, and the null set after the release
        // keeps that to once.
        m_lightning->retain();
        if (BatchNodeLayer* layer = m_owner->GetLayer())
            layer->AddSprite(m_lightning, kLightningDepthInBatch, kLightningLayerDepth);
        m_lightning->setVisible(false);
        m_lightning->setPosition(m_owner->getPosition());
        m_lightning->GetState().reverse = true;
    }
    m_ready = true;
}

void HeroStartGame::Update(float dt) {
    FTCCharacter* figure = m_owner->GetSkeleton();
    if (m_ready) {
        m_startTime += dt;
        // With steps of 0.2 s the time reads 0.2, 0.4, 0.6, so the third update starts the
        // teleport; the flag stops later updates from starting it again.
        if (m_startTime > TeleportDelay && !m_teleportStarted) {
            m_teleportStarted = true;
            if (m_lightning != nullptr) {
                m_lightning->PlayAnimation(kTeleportAnimation, 0, 0.0f, engine::CCPoint(0, 0), 0);
                m_lightning->setVisible(true);
            }
            if (figure != nullptr) {
                // The callback holds the hero rather than the state, so it does not depend on this
                // object when the fade ends.
                Character* hero = m_owner;
                figure->Fade().To(FadeInTime, 255, [hero] { hero->SetState(CharStateMove); });
                figure->GetState().paused = false;  // the stand animation runs from here
            } else {
                // With no figure there is no fade to call back, so the change has to come from
                // here.
                m_owner->SetState(CharStateMove);
                return;
            }
        }
    }

    b2Body* body = m_owner->GetBody();
    if (body != nullptr && body->GetType() != b2_staticBody) PhysicsWorld::SetLinearVelocity(body, b2Vec2(0, 0));
    if (figure != nullptr) figure->Overlays().Update();
    if (m_lightning != nullptr) m_lightning->Update(dt);
}

void HeroStartGame::OnExit() {
    PauseRegistry::Instance().Remove(this);
    RemoveLightning();
}

void HeroStartGame::RemoveLightning() {
    if (m_lightning == nullptr) return;
    m_lightning->removeFromParentAndCleanup(true);
    m_lightning->release();
    m_lightning = nullptr;
}

void HeroStartGame::Pause() {
    if (ICharacterWorld::Current().GetPauseCounter() < 1) return;
    if (FTCCharacter* figure = m_owner->GetSkeleton()) figure->pauseSchedulerAndActions();
}

void HeroStartGame::Resume() {
    // With two overlapping pauses the counter is 2; the first release leaves 1 and is ignored
    // here, the second leaves 0 and lets the fade run on.
    if (ICharacterWorld::Current().GetPauseCounter() > 0) return;
    if (FTCCharacter* figure = m_owner->GetSkeleton()) figure->resumeSchedulerAndActions();
}

}  // namespace game
