/*
 * Sends the hero from an entrance to one of its linked exits in steps spread over several updates.
 * OnAction picks the exit and starts the fade; the next Update pans the camera; when the fade
 * ends, a flag lets Update move the hero and play the exit's effect. m_used blocks a second start
 * until the move is finished. Partners are plain pointers that may vanish with their segment, so
 * IsLive is asked again at each step.
 */
#include "Game/Traps/Teleport.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr int kLoopNoSeam = 0x22;
constexpr int kIgnisSwitch = 6;
constexpr float kIgnisSpeed = 2.5f;

FTCCharacter* Figure() {
    return FTCPrototypeCache::Create(Teleport::kFigure, Teleport::kFigure, FTCCharacter::kLoadBinary, nullptr);
}

CharacterBase* Hero() {
    ILevelObjectHost* host = ILevelObjectHost::Current();
    return host != nullptr ? host->GetHero() : nullptr;
}

}  // namespace

// Gives back the references taken in init. After OnRemove both pointers are null, so nothing is
// released twice.
Teleport::~Teleport() {
    if (m_actionSprite != nullptr) m_actionSprite->release();
    if (m_ignis != nullptr) m_ignis->release();
}

bool Teleport::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<Teleport>(kKind), {"teleport"}, nullptr);
}

bool Teleport::init() {
    if (!Trap::init()) return false;
    FTCCharacter* portal = Figure();
    if (m_context && m_context->preload) return false;  // the figure is cached now
    if (portal == nullptr) return true;                 // no art: a teleport that sends nowhere visible
    SetSprite(portal);
    if (m_layer != nullptr) m_layer->AddSprite(portal, 2, 4);
    m_entity = std::make_unique<PhxEntity>(PhxKindTrigger, this);
    ILevelObjectHost* host = ILevelObjectHost::Current();
    const float tile = host != nullptr ? ScreenUtils::ScreenToPhysicsVector(host->GetTileSize()).width : 1.125f;
    // Half sizes in tiles: with the fallback tile they are about 0.62 by 0.45 metres.
    PhxCharacterTrigger body(b2Vec2(0.55f * tile, 0.4f * tile), b2Vec2(0.0f, 0.0f), false);
    m_entity->CreateBody(body);
    portal->PlayAnimation(IsExit() ? "teleport_idle_out" : "teleport_idle_in", kLoopNoSeam, 0.0f,
                          engine::CCPoint(0.0f, 0.0f), 0);
    if ((m_actionSprite = Figure()) != nullptr) {
        // The extra reference lets this class use the pointer whatever becomes of the parent;
        // OnRemove or the destructor returns it.
        m_actionSprite->retain();
        portal->addChild(m_actionSprite);
        m_actionSprite->PlayAnimation("teleport_action_out", 0, 0.0f, engine::CCPoint(0.0f, 0.0f), 0);
        m_actionSprite->setVisible(false);
    }
    // Without the switch m_ignis stays null, which is why each later use tests it.
    if (!GraphicsSwitches::IsOn(kIgnisSwitch)) return true;
    if ((m_ignis = Figure()) != nullptr) {
        m_ignis->retain();
        m_ignis->PlayAnimation("teleport_ignis", kLoopNoSeam, 0.0f, engine::CCPoint(0.0f, 0.0f), 0);
        if (m_layer != nullptr) m_layer->AddSprite(m_ignis, 2, 1);
        // Entrance and exit share one animation; the exit plays it backwards.
        m_ignis->GetState().reverse = IsExit();
        m_ignis->GetState().speed = kIgnisSpeed;
    }
    return true;
}

void Teleport::setPosition(const engine::CCPoint& position) {
    Trap::setPosition(position);
    // This figure sits in the layer beside the portal, not under it, so position and flip have to
    // be passed on by hand. The action sprite is a child and follows by itself.
    if (m_ignis != nullptr && m_context) m_ignis->setPosition(m_context->localPosition);
}

void Teleport::SetFlippedY(bool flipped) {
    if (!flipped) return;
    if (m_sprite != nullptr) m_sprite->setScaleY(-1.0f);
    if (m_ignis != nullptr) m_ignis->setScaleY(-1.0f);
    m_flippedY = true;
}

void Teleport::AddPartner(Teleport* other) {
    // Links to null or to another entrance are dropped, so the list holds nothing but exits.
    if (other != nullptr && other->IsExit()) m_exitPartners.push_back(other);
}

// The arrival point lies kArrivalLead to the left of the portal. A flipped portal also lowers it
// by the hero's height: y = 500 and a height of 100 give 400.
engine::CCPoint Teleport::ArrivalFor(const CharacterBase* hero) const {
    const float drop = m_flippedY && hero != nullptr ? hero->getContentSize().height : 0.0f;
    return engine::CCPoint(getPositionX() - kArrivalLead, getPositionY() - drop);
}

void Teleport::OnAction(PhxEntity*, b2Contact* contact) {
    if (m_used || !Touches(contact, m_entity.get()) || IsExit()) return;
    // An entrance without an exit of its name has nowhere to send the hero: it stays idle.
    std::vector<Teleport*> exits;
    for (Teleport* exit : m_exitPartners)
        if (IsLive(exit)) exits.push_back(exit);
    CharacterBase* hero = Hero();
    if (exits.empty() || hero == nullptr) return;
    // Set after the checks, so a failed attempt leaves the entrance ready for the next one.
    m_used = true;
    SoundManager::Instance().PlayEffect("teleport_hit");
    m_target = exits[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(exits.size())))];
    m_heroHidden = false;
    // The callback does no more than raise a flag; the move itself waits for Update. A hero
    // without a skeleton has nothing to fade and counts as hidden at once.
    if (FTCCharacter* figure = hero->GetSkeleton())
        figure->Fade().To(kFadeOutSeconds, 0, [this] {
            if (IsLive(this)) m_heroHidden = true;  // the teleport may have gone with its segment
        });
    else
        m_heroHidden = true;
    m_panPending = true;
    PlayAction(false);
}

void Teleport::PanCamera() {
    ILevelObjectHost* host = ILevelObjectHost::Current();
    if (host == nullptr || !IsLive(m_target)) return;
    // The pan takes as long as the fade-out, so the camera travels while the hero disappears.
    host->MoveCameraToHeroAt(kFadeOutSeconds, m_target->ArrivalFor(host->GetHero()));
}

void Teleport::Update(float dt) {
    if (m_panPending) {
        m_panPending = false;
        PanCamera();
    }
    // Hero and target are looked up afresh, as either may have gone during the fade. The flags are
    // cleared in both cases, so the entrance can be used again.
    if (m_heroHidden) {
        CharacterBase* hero = Hero();
        if (hero != nullptr && IsLive(m_target)) {
            hero->TeleportTo(m_target, m_target->IsFlippedY());
            if (FTCCharacter* figure = hero->GetSkeleton()) {
                // Starts from fully transparent, so the hero fades in at the exit instead of
                // popping up.
                figure->setOpacity(0);
                figure->Fade().To(kFadeInSeconds, 255, nullptr);
            }
            m_target->PlayAction(true);
        }
        m_used = false;
        m_heroHidden = false;
    }
    for (FTCCharacter* figure : {Portal(), m_actionSprite, m_ignis})
        if (figure != nullptr) figure->Update(dt);
}

void Teleport::PlayAction(bool exit) {
    if (m_actionSprite == nullptr) return;
    m_actionSprite->setVisible(true);
    // Plays once and hides itself through the end callback; if no handle comes back, no callback
    // is set.
    if (FTCAnimationHandle* handle = m_actionSprite->PlayAnimation(exit ? "teleport_action_out" : "teleport_action_in",
                                                                   0, 0.0f, engine::CCPoint(0.0f, 0.0f), 0))
        handle->endCallback = FTCAnimationCallback(this, &Teleport::HideAction);
}

void Teleport::HideAction(void*, FTCAnimationEventArgs&) {
    if (m_actionSprite != nullptr) m_actionSprite->setVisible(false);
}

void Teleport::OnRemove() {
    Trap::OnRemove();
    for (FTCCharacter** figure : {&m_actionSprite, &m_ignis}) {
        if (*figure == nullptr) continue;
        // Detached before the release, while our own reference still keeps the figure alive.
        if ((*figure)->getParent() != nullptr) (*figure)->removeFromParentAndCleanup(true);
        (*figure)->release();
        *figure = nullptr;
    }
}

namespace {
const bool registered = Teleport::Register();
}  // namespace

}  // namespace game
