/*
 * Registers the trap with the factory during static initialisation, gives it a thin trigger body
 * and, on the first contact that counts, toggles its linked targets. m_fired latches that contact,
 * so later ones return at once.
 */
#include "Game/Traps/TrapTrigger.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/SoundManager.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

bool TrapTrigger::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<TrapTrigger>(kKind), {"traptrigger"}, nullptr);
}

bool TrapTrigger::init() {
    if ((m_context && m_context->preload) || !Trap::init()) return false;
    SetSprite(CreateSprite("trap_trigger_01.png"));
    if (m_layer != nullptr) m_layer->AddSprite(m_sprite, 2, 1);
    m_entity = std::make_unique<PhxEntity>(PhxKindTrigger, this);
    ILevelObjectHost* host = ILevelObjectHost::Current();
    // Without a host the fallback tile of 1.125 gives a body of 1.35 by 0.05625 physics units.
    const float tile = host != nullptr ? ScreenUtils::ScreenToPhysicsVector(host->GetTileSize()).width : 1.125f;
    PhxCharacterTrigger body(b2Vec2(1.2f * tile, 0.05f * tile), b2Vec2(0.0f, 0.0f), false);
    m_entity->CreateBody(body);
    return true;
}

void TrapTrigger::OnBeginContact(PhxEntity*, b2Contact* contact) {
    if (m_fired || !Touches(contact, m_entity.get())) return;
    m_fired = true;
    SoundManager::Instance().PlayEffect("trigger_hit");
    if (m_sprite != nullptr)
        m_sprite->runAction(engine::CCEaseOut::create(
            engine::CCMoveBy::create(1.0f, engine::CCPoint(0.0f, -m_sprite->getContentSize().height)), 2.0f));
    for (Trap* target : m_targets) {
        // The plate itself may be in the list and then skips the live check; a removed target is
        // passed over before it is touched.
        if (target != this && !IsLive(target)) continue;
        target->SetArmed(!target->IsArmed());
    }
}

namespace {
// The constant exists for its initialiser, which runs Register at start-up.
const bool registered = TrapTrigger::Register();
}  // namespace

}  // namespace game
