/*
 * Holds a figure still until a contact springs it, then lets its own animation decide when to
 * strike. OnBeginContact stores the victim and sets m_sprung; from then on Update advances the
 * figure, and its frame callback reaches OnFrame, which attacks on the chosen frame. m_sprung is
 * never cleared, so the trap works once. The look supplied by the subclass sets the figure, sizes,
 * timing and the handling of a disarmed trap.
 */
#include "Game/Traps/SpringTrap.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr int kKeepPlaying = 8;

}  // namespace

SpringTrap::SpringTrap(const TrapDescriptor& descriptor, std::unique_ptr<TrapContext>& context,
                       const SpringTrapLook& look)
    : Trap(descriptor, context), m_look(look) {}

bool SpringTrap::init() {
    if (!Trap::init()) return false;
    FTCCharacter* figure = FTCPrototypeCache::Create(m_look.figure, m_look.figure, FTCCharacter::kLoadBinary, nullptr);
    if (m_context && m_context->preload) return false;  // the figure is cached now
    if (figure != nullptr) {
        SetSprite(figure);
        if (FTCAnimationHandle* handle =
                figure->PlayAnimation(m_look.animation, kKeepPlaying, 0.0f, engine::CCPoint(0.0f, 0.0f), 0)) {
            handle->frameCallback = FTCAnimationCallback(this, &SpringTrap::OnFrame);
        }
        // A step of zero time poses the figure without moving the animation on.
        figure->Update(0.0f);
        if (m_layer != nullptr) m_layer->AddSprite(figure, 2, 1);
    }
    m_spriteOffset = m_look.spriteOffset;
    m_entity = std::make_unique<PhxEntity>(PhxKindTrigger, this);
    ILevelObjectHost* host = ILevelObjectHost::Current();
    // Half sizes count in tiles: 0.5 with the fallback tile of 1.125 m gives 0.5625 m. The centre
    // is already in metres and is not scaled.
    const float tile = host != nullptr ? ScreenUtils::ScreenToPhysicsVector(host->GetTileSize()).width : 1.125f;
    PhxCharacterTrigger body(b2Vec2(m_look.halfSize.x * tile, m_look.halfSize.y * tile), m_look.centre, true);
    m_entity->CreateBody(body);
    return true;
}

void SpringTrap::Update(float dt) {
    if (m_sprung) {
        if (FTCCharacter* figure = GetFigure()) figure->Update(dt);
    }
}

void SpringTrap::OnBeginContact(PhxEntity*, b2Contact* contact) {
    if (m_look.armedToSpring) {
        if (!m_armed) return;
        m_victim = GetContactCharacter(contact);
        if (m_victim == nullptr || m_sprung) return;
    } else {
        if (m_sprung) return;
        m_victim = GetContactCharacter(contact);
        if (m_victim == nullptr) return;
    }
    m_sprung = true;
    SoundManager::Instance().PlayEffect(m_look.sound);
}

void SpringTrap::OnFrame(void*, FTCAnimationEventArgs& args) {
    // A trap that may spring while disarmed is checked here instead, so it snaps shut but does no
    // harm.
    if (!m_look.armedToSpring && !m_armed) return;
    if (m_victim == nullptr || !m_sprung || WasHit(m_victim) || args.frame != m_look.attackFrame) return;
    MarkHit(m_victim);
    Attack(m_victim, kKnockDown, nullptr);
    if (ShouldShowBlood()) ShowBlood();
}

void SpringTrap::ShowBlood() {
    FTCCharacter* figure = GetFigure();
    if (figure == nullptr) return;
    engine::CCSpriteFrameCache* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    for (const auto& [name, part] : figure->GetParts()) {
        engine::CCSpriteFrame* frame = cache->spriteFrameByName((name + m_look.bloodSuffix).c_str());
        // Only the rectangle changes, not the texture, so a blood frame has to lie on the same
        // texture as its part. Parts without such a frame keep their look.
        if (frame != nullptr && part != nullptr)
            part->setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    }
}

}  // namespace game
