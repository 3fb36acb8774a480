/*
 * Builds the totem at the end of a level and runs the closing scene with the hero. init stacks the
 * sprites and makes the particles, sensor and effect figure; setPosition then places them from the
 * offsets init stored. Update stops the approaching hero, waits until he rests and starts his
 * touch animation. A frame of that animation leads to OnTouched, which picks teleport or lightning
 * by the particle state, and a frame of the effect then completes the level or strikes the hero.
 * One-way flags keep each step from happening twice.
 */
#include "Game/Obstacles/EndTotem.h"

#include <cmath>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/IObstacleWorld.h"
#include "Game/Foundation/ObstacleFactory.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/LevelFramework/ZoneTable.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

const int g_registered = EndTotem::Register();

constexpr const char* kEffectKey = "lighting";           // cache key of the effect figure
constexpr const char* kEffectFigure = "lightning_effect";
constexpr float kTouchBlend = 0.2f;    // seconds
constexpr float kFadeOut = 0.1f;       // seconds
constexpr float kHoldInvisible = 0.5f;
constexpr float kTeleportScale = 1.1f;

engine::CCSprite* FrameSprite(const char* frame) { return TextureManager::Instance().CreateSprite(frame, 1); }

// Accepts null and nodes without a parent, so the destructor can repeat it on nodes OnRemove has
// already taken out.
void Detach(engine::CCNode* node) {
    if (node != nullptr && node->getParent() != nullptr) node->removeFromParentAndCleanup(true);
}

}  // namespace

int EndTotem::Register() {
    ObstacleFactory::Instance()->Register(
        kKindId,
        [](std::unique_ptr<ObstacleContext>& context) -> Obstacle* {
            auto* totem = new EndTotem(context);
            if (!totem->init()) {
                delete totem;
                return nullptr;
            }
            totem->autorelease();
            return totem;
        },
        {"endtotem"}, {});
    return 1;
}

EndTotem::EndTotem(std::unique_ptr<ObstacleContext>& context) : Obstacle(context) {
    // Paired with the Remove in the destructor, which also runs when init fails and the creator
    // deletes the totem.
    PauseRegistry::Instance().Add(this, false);
}

EndTotem::~EndTotem() {
    PauseRegistry::Instance().Remove(this);
    // Must come before the totem is gone: the hero's animation handle may still hold a callback
    // bound to this object.
    ForgetTouch();
    for (ParticleSystemQuad*& system : m_particles) {
        if (system == nullptr) continue;
        Detach(system);
        // Balances the retain in CreateParticles; the pointer stayed valid after OnRemove only
        // because of that reference.
        system->release();
        system = nullptr;
    }
    if (m_effect != nullptr) {
        Detach(m_effect);
        m_effect->release();
        m_effect = nullptr;
    }
    m_sensor.reset();
}

bool EndTotem::init() {
    if (!CCNode::init()) return false;
    const engine::CCSize tile = GetTileSize();
    // Half the object's width, so all pieces share one vertical centre line.
    const float x0 = GetContext().size.width * tile.width / 2;
    BatchNodeLayer* layer = GetContext().layer;
    const auto add = [layer](engine::CCSprite* sprite) {
        if (sprite != nullptr && layer != nullptr) layer->AddSprite(sprite, 0, kLayerDepth);
    };

    engine::CCSprite* heel = FrameSprite("totem_heel.png");
    // A missing heel counts as height 0, and the pieces above it move down accordingly.
    const float hh = heel != nullptr ? heel->getContentSize().height : 0.0f;
    if (heel != nullptr) {
        SetSprite(heel);
        SetSpriteOffset(engine::CCPoint(x0, hh / 2));
        add(heel);
    }
    m_base = FrameSprite("tile_base.png");
    if (m_base != nullptr) {
        const engine::CCSize size = m_base->getContentSize();
        // Stretches the picture to 2 by 3 tiles whatever its own size: with 32-point tiles, a
        // 16-point-wide frame gets a horizontal scale of 64 / 16 = 4. The checks avoid dividing by
        // zero.
        if (size.width > 0) m_base->setScaleX(2 * tile.width / size.width);
        if (size.height > 0) m_base->setScaleY(3 * tile.height / size.height);
        m_base->setColor(engine::ccColor3B{0, 0, 0});
        m_baseOffset = engine::CCPoint(x0, hh + 1.5f * tile.height);
        add(m_base);
    }
    m_head = FrameSprite("totem_head.png");
    const float hd = m_head != nullptr ? m_head->getContentSize().height : 0.0f;
    // Offsets are to sprite centres. With a heel 40 high, 32-point tiles and a head 60 high, the
    // base is centred at 40 + 48 = 88 and covers 40 to 136, and the head is centred at 136 + 30 =
    // 166.
    m_headOffset = engine::CCPoint(x0, hh + 3 * tile.height + hd / 2);
    add(m_head);

    CreateParticles(x0, m_headOffset.y, hd);

    const engine::CCSize metres = ScreenUtils::ScreenToPhysicsVector(tile);
    m_sensor = std::make_unique<PhxEntity>(PhxKindEndTotem, this);
    PhxCharacterTrigger sensor(b2Vec2(2 * metres.width, metres.height), b2Vec2(0.0f, 0.0f), true);
    // The body is created without a position of its own; setPosition moves it to the totem.
    m_sensor->CreateBody(sensor);

    m_effect = FTCPrototypeCache::Create(kEffectKey, kEffectFigure, FTCCharacter::kLoadBinary, nullptr);
    if (m_effect != nullptr) {
        // The totem keeps its own reference, so the figure outlives its removal from the layer in
        // OnRemove until the destructor releases it.
        m_effect->retain();
        if (IObstacleWorld* world = GetWorld())
            if (BatchNodeLayer* objects = world->GetObjectLayer()) objects->AddSprite(m_effect, 0, kEffectDepth);
        // Stays hidden until OnTouched starts one of its animations.
        m_effect->setVisible(false);
    }
    SetParticlesVisible(true);
    return true;
}

void EndTotem::CreateParticles(float x0, float yh, float hd) {
    // The look follows the running level's zone; the zone in the context is used only when there
    // is no world.
    const TotemParticlesLook& look =
        ZoneTable::Get(GetWorld() != nullptr ? GetWorld()->GetZone() : GetContext().zoneKind).obstacles.totem;
    if (look.file == nullptr) return;
    // A negative secondZ means the zone has a single particle system. A system that cannot be
    // created leaves its slot unfilled, which is why later loops test for null.
    const int count = look.secondZ < 0 ? 1 : 2;
    for (int i = 0; i < count; ++i) {
        ParticleSystemQuad* system = ParticleSystemQuad::create(look.file);
        if (system == nullptr) continue;
        system->retain();
        m_particles[i] = system;
        if (IObstacleWorld* world = GetWorld()) world->AddParticles(system, i == 0 ? look.firstZ : look.secondZ);
    }
    // The rise has a fixed part and a part in head heights: with yh 166, firstRise 10,
    // firstRiseHeads 0.5 and a head 60 high, the system sits at 166 + 10 + 30 = 206.
    m_particleOffsets[0] = engine::CCPoint(x0, yh + look.firstRise + look.firstRiseHeads * hd);
    if (count == 2) m_particleOffsets[1] = engine::CCPoint(x0, yh + look.secondRise + look.secondRiseHeads * hd);
    if (ParticleSystemQuad* second = m_particles[1]) {
        if (look.secondTotalParticles > 0) second->setTotalParticles(look.secondTotalParticles);
        // Flipping the sign makes the second system swirl against the direction set in its file.
        if (look.secondSpinsBack) second->setTangentialAccel(-second->getTangentialAccel());
        if (look.secondRecoloured) {
            second->setStartColor(look.secondStartColor);
            second->setEndColor(look.secondEndColor);
        }
    }
    for (ParticleSystemQuad* system : m_particles) {
        if (system == nullptr) continue;
        // Has to follow AddParticles, because the parent is looked up here; a system that was not
        // added gets a null reference node.
        engine::CCNode* batch = system->getParent();
        system->referenceNode = batch != nullptr ? batch->getParent() : nullptr;
        system->setPositionType(engine::kCCPositionTypeFree);
    }
}

// Needs the offsets from init. The sprites are placed from the context's position, while
// particles, effect and sensor follow the position passed in, so the two must be kept apart when
// this is changed.
void EndTotem::setPosition(const engine::CCPoint& position) {
    Obstacle::setPosition(position);
    const engine::CCPoint& origin = GetContext().position;
    const auto at = [](const engine::CCPoint& base, const engine::CCPoint& offset) {
        return engine::CCPoint(base.x + offset.x, base.y + offset.y);
    };
    if (m_head != nullptr) m_head->setPosition(at(origin, m_headOffset));
    if (m_base != nullptr) m_base->setPosition(at(origin, m_baseOffset));
    if (m_sprite != nullptr) m_sprite->setPosition(at(origin, m_spriteOffset));
    for (int i = 0; i < 2; ++i)
        if (m_particles[i] != nullptr) m_particles[i]->setPosition(at(position, m_particleOffsets[i]));
    if (m_effect != nullptr) m_effect->setPosition(at(position, m_headOffset));
    if (m_sensor != nullptr && m_sensor->GetBody() != nullptr) {
        const engine::CCPoint p = ScreenUtils::ScreenToPhysics(position);
        PhysicsWorld::SetTransform(m_sensor->GetBody(), b2Vec2(p.x, p.y), 0.0f);
    }
}

// The flag records the state even when the zone has no particles, because OnTouched reads it to
// choose the ending.
void EndTotem::SetParticlesVisible(bool visible) {
    if (visible == m_particlesVisible) return;
    for (ParticleSystemQuad* system : m_particles)
        if (system != nullptr) system->setVisible(visible);
    m_particlesVisible = visible;
}

void EndTotem::Update(float dt) {
    IObstacleWorld* world = GetWorld();
    if (world == nullptr) return;
    // Refreshed before the touch logic, so an ending chosen in this update uses the current boss
    // state. Adventure mode counts as active from the start.
    SetParticlesVisible(world->IsBossKilled() || world->GetGameMode() == IObstacleWorld::kModeAdventure);
    // Comes before the hero check so that the effect keeps animating when there is no hero.
    if (m_effect != nullptr) m_effect->Update(dt);
    if (!world->HasHero()) return;
    // Only the horizontal distance counts, from either side.
    const float d = std::fabs(world->GetHeroPosition().x - getPositionX());
    if (!m_stopRequested && d < kStopDistance) {
        world->StopHero();
        m_stopRequested = true;
    }
    // Stopping may take several updates; the touch starts once the hero is at rest, and only after
    // this totem has asked for the stop.
    if (m_stopRequested && !m_touchStarted && world->IsHeroAtRest()) {
        m_touchStarted = true;
        m_touchHandle = world->PlayHeroTouch();
        if (m_touchHandle != nullptr)
            m_touchHandle->frameCallback = FTCAnimationCallback(this, &EndTotem::TouchAnim_AnimationFrame);
        else
            OnTouched(*world);  // a hero without his touch: no frame will come to wait for
    }
    // Independent of the stop and touch steps, with a distance and flag of its own.
    if (d < kCalmDistance && !m_enemiesCalmed) {
        world->CalmEnemies();
        m_enemiesCalmed = true;
    }
}

void EndTotem::TouchAnim_AnimationFrame(void*, FTCAnimationEventArgs& args) {
    // The callback comes for other frames too; only kTouchFrame counts, and only the first time.
    if (m_touchFrameHandled || args.frame != kTouchFrame) return;
    if (IObstacleWorld* world = GetWorld()) OnTouched(*world);
}

void EndTotem::OnTouched(IObstacleWorld& world) {
    if (m_touchFrameHandled) return;
    m_touchFrameHandled = true;
    // Read once, so the animation, its callback and the sound all belong to the same ending.
    const bool active = m_particlesVisible;
    if (m_effect == nullptr) {
        // Without the effect's figure there is no frame of it to wait for: what it would start
        // happens at once, so that the level still ends.
        if (active)
            TakeHeroAway(world);
        else
            StrikeDown(world);
        return;
    }
    FTCAnimationHandle* handle = m_effect->PlayAnimation(active ? "totem_teleport" : "lightning_effect", 0, 0.0f,
                                                         engine::CCPoint(0, 0), 0);
    if (handle != nullptr)
        handle->frameCallback = active ? FTCAnimationCallback(this, &EndTotem::TeleportAnim_AnimationFrame)
                                       : FTCAnimationCallback(this, &EndTotem::LightningAnim_AnimationFrame);
    m_effect->setVisible(true);
    if (active) {
        // The teleport plays where the hero stands; the lightning stays at the head, where
        // setPosition put the effect.
        m_effect->setPosition(world.GetHeroPosition());
        m_effect->setScale(kTeleportScale);
        SoundManager::Instance().PlayEffect("teleport_hit");
    } else {
        SoundManager::Instance().PlayEffect("totem_lighting");
    }
}

void EndTotem::LightningAnim_AnimationFrame(void*, FTCAnimationEventArgs& args) {
    if (m_effectFrameHandled || args.frame != kLightningFrame) return;
    if (IObstacleWorld* world = GetWorld()) StrikeDown(*world);
}

void EndTotem::TeleportAnim_AnimationFrame(void*, FTCAnimationEventArgs& args) {
    if (m_effectFrameHandled || args.frame != kTeleportFrame) return;
    if (IObstacleWorld* world = GetWorld()) TakeHeroAway(*world);
}

void EndTotem::StrikeDown(IObstacleWorld& world) {
    // Set before the call so that a repeated frame cannot strike again; it also lets Pause and
    // Resume act on the hero's figure.
    m_effectFrameHandled = true;
    world.StrikeHero(this);
}

void EndTotem::TakeHeroAway(IObstacleWorld& world) {
    m_effectFrameHandled = true;
    FTCCharacter* figure = world.GetHeroFigure();
    if (figure == nullptr) {
        world.CompleteLevel();
        return;
    }
    // The level outlives its totem's fades: the callbacks hold the level, not the totem.
    IObstacleWorld* level = &world;
    // Two fades in a row: 0.1 to reach opacity 0, then 0.5 from 0 to 0, which changes nothing
    // visible and serves as a delay. The level completes after about 0.6 seconds.
    figure->Fade().To(kFadeOut, 0, [level, figure] {
        figure->Fade().To(kHoldInvisible, 0, [level] { level->CompleteLevel(); });
    });
}

void EndTotem::Pause() {
    IObstacleWorld* world = GetWorld();
    // Before the effect frame has been handled the totem leaves the hero's figure alone.
    if (!m_effectFrameHandled || world == nullptr || world->GetPauseCount() < 1) return;
    if (FTCCharacter* figure = world->GetHeroFigure()) figure->pauseSchedulerAndActions();
}

void EndTotem::Resume() {
    IObstacleWorld* world = GetWorld();
    // With nested pauses the figure stays held while the count is above 0, so only the last resume
    // frees it.
    if (!m_effectFrameHandled || world == nullptr || world->GetPauseCount() > 0) return;
    if (FTCCharacter* figure = world->GetHeroFigure()) figure->resumeSchedulerAndActions();
}

void EndTotem::ForgetTouch() {
    if (m_touchHandle == nullptr) return;
    IObstacleWorld* world = GetWorld();
    FTCCharacter* figure = world != nullptr ? world->GetHeroFigure() : nullptr;
    // The handle is not owned here and may be gone once the hero plays something else. The pointer
    // is therefore only compared, and written through only when the figure still holds that same
    // handle.
    if (figure != nullptr && figure->GetState().handle.get() == m_touchHandle)
        m_touchHandle->frameCallback = FTCAnimationCallback();
    m_touchHandle = nullptr;
}

void EndTotem::OnRemove() {
    ForgetTouch();
    Detach(m_head);
    Detach(m_base);
    // Head and base were never retained, so removal may free them; clearing the pointers makes a
    // later setPosition skip them. Particles and effect keep theirs for the destructor to release.
    m_head = m_base = nullptr;
    for (ParticleSystemQuad* system : m_particles) Detach(system);
    Detach(m_effect);
    GameObject::OnRemove();
}

}  // namespace game
