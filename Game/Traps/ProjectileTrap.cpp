/*
 * Flies an arrow sprite by an engine action and makes a sensor body follow it. init builds both in
 * a switched-off state, OnTriggered sets m_shot, and the next Update calls Launch, then copies the
 * sprite's place to the body on each step. Contacts of that body strike characters. The trap also
 * enters itself in the host's threat list, and must leave it before it dies.
 */
#include "Game/Traps/ProjectileTrap.h"

#include <algorithm>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// A character struck in this state leaves no blood on the arrow, though Attack is still called for
// it.
constexpr int kBlockState = 9;
std::vector<std::string> g_arrowSprites;

}  // namespace

ProjectileTrap::ProjectileTrap(const TrapDescriptor& descriptor, std::unique_ptr<TrapContext>& context)
    : Trap(descriptor, context) {
    if (g_arrowSprites.empty()) g_arrowSprites = {"arrow_01.png", "arrow_02.png"};
}

ProjectileTrap::~ProjectileTrap() {
    // Repeats the call in OnRemove, for a trap that is destroyed without having been removed.
    if (ILevelObjectHost* host = ILevelObjectHost::Current()) host->RemoveThreat(this);
    if (m_bloodSprite != nullptr) m_bloodSprite->release();
}

bool ProjectileTrap::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<ProjectileTrap>(kKind), {"projectile"}, nullptr);
}

bool ProjectileTrap::init() {
    if ((m_context && m_context->preload) || !Trap::init()) return false;
    const auto index = static_cast<size_t>(Random::Int(0, static_cast<int32_t>(g_arrowSprites.size())));
    SetSprite(CreateSprite(g_arrowSprites[index]));
    ILevelObjectHost* host = ILevelObjectHost::Current();
    if (BatchNodeLayer* layer = host != nullptr ? host->GetObjectLayer() : nullptr) layer->AddSprite(m_sprite, 2, 4);
    // Invisibility doubles as the mark of an arrow not yet launched: Update calls Launch while the
    // sprite is hidden.
    m_sprite->setVisible(false);
    const engine::CCSize size = ScreenUtils::ScreenToPhysicsVector(m_sprite->getContentSize());
    m_entity = std::make_unique<PhxEntity>(PhxKindTrigger, this);
    // Each side counts as at least 0.05 m before halving, so a very thin sprite still gives a
    // shape of 0.025 m to either side of its centre.
    PhxCharacterTrigger body(b2Vec2(std::max(size.width, 0.05f) * 0.5f, std::max(size.height, 0.05f) * 0.5f),
                             b2Vec2(0.0f, 0.0f), true);
    m_entity->CreateBody(body);
    // Kept off until Launch, so the hidden arrow cannot strike anyone.
    if (b2Body* b = m_entity->GetBody()) PhysicsWorld::SetEnabled(b, false);
    m_bloodSprite = CreateSprite("arrow_Blood.png");
    m_bloodSprite->setAnchorPoint(engine::CCPoint(0.0f, 0.0f));
    // The blood has no parent until the first bloody hit, so this reference keeps it alive until
    // then.
    m_bloodSprite->retain();
    if (host != nullptr) host->AddThreat(this);
    return true;
}

void ProjectileTrap::setPosition(const engine::CCPoint& position) {
    // The arrow lives in the level's layer: only the node and the trigger follow the trap.
    engine::CCSprite* arrow = m_sprite;
    // Hidden from the base call and put back straight after it; a return between the two would
    // lose the arrow.
    m_sprite = nullptr;
    Trap::setPosition(position);
    m_sprite = arrow;
    CreateTrigger(position, m_context ? m_context->localPosition : engine::CCPoint(0.0f, 0.0f));
}

// Starts at a random height between the hero's y and the hero's y plus height; without a hero the
// trap's own y is used.
void ProjectileTrap::Launch() {
    ILevelObjectHost* host = ILevelObjectHost::Current();
    CharacterBase* hero = host != nullptr ? host->GetHero() : nullptr;
    const float heroY = hero != nullptr ? hero->getPositionY() : getPositionY();
    const float heroHeight = hero != nullptr ? hero->getContentSize().height : 0.0f;
    m_sprite->setPosition(engine::CCPoint(getPositionX() + ScreenUtils::GetScreenSize().width,
                                          heroY + Random::Float(0.0f, 1.0f) * heroHeight));
    const float r = Random::Float(0.0f, 1.0f);
    // Covers 10 m in 10 / (10 + r) seconds, which makes the speed 10 + r: r = 0.5 gives about
    // 0.952 s, or 10.5 m/s. The move is relative, so repeating it carries the arrow on without a
    // jump.
    m_sprite->runAction(engine::CCRepeatForever::create(
        engine::CCMoveBy::create(10.0f / (10.0f + r), ScreenUtils::PhysicsToScreen(engine::CCPoint(-10.0f, 0.0f)))));
    m_sprite->setVisible(true);
    if (m_entity) {
        if (b2Body* b = m_entity->GetBody()) PhysicsWorld::SetEnabled(b, true);
    }
}

void ProjectileTrap::Update(float) {
    if (!m_shot || m_sprite == nullptr) return;
    if (!m_sprite->isVisible()) {
        Launch();
        ShowWarningSign(false);
    }
    if (b2Body* b = m_entity ? m_entity->GetBody() : nullptr) {
        const engine::CCPoint metres = ScreenUtils::ScreenToPhysics(m_sprite->getPosition());
        // Sprites turn clockwise in degrees and bodies counter-clockwise in radians, hence the
        // sign: 90 becomes about -1.57.
        PhysicsWorld::SetTransform(b, b2Vec2(metres.x, metres.y), -m_sprite->getRotation() * 3.1415927f / 180.0f);
    }
}

engine::CCPoint ProjectileTrap::GetArrowPosition() const {
    if (m_shot && m_entity) {
        if (b2Body* b = m_entity->GetBody())
            return ScreenUtils::PhysicsToScreen(engine::CCPoint(b->GetPosition().x, b->GetPosition().y));
    }
    return getPosition();
}

void ProjectileTrap::OnBeginContact(PhxEntity* other, b2Contact* contact) {
    Trap::OnBeginContact(other, contact);
    if (!m_armed) return;
    CharacterBase* character = GetContactCharacter(contact);
    if (character == nullptr || WasHit(character) || !Touches(contact, m_entity.get())) return;
    // Marked before the attack, so later contacts with the same character stop at the WasHit test.
    MarkHit(character);
    if (ShouldShowBlood() && m_bloodSprite->getParent() == nullptr && character->GetCurrentStateId() != kBlockState &&
        m_sprite != nullptr)
        m_sprite->addChild(m_bloodSprite);
    Attack(character, kKnockDown, nullptr);
}

void ProjectileTrap::OnPause(bool paused) {
    SetArmed(!paused);
    if (m_sprite != nullptr) m_sprite->pauseSchedulerAndActions();
}

void ProjectileTrap::OnResume(bool running) {
    SetArmed(running);
    if (m_sprite != nullptr) m_sprite->resumeSchedulerAndActions();
}

bool ProjectileTrap::IsThreatTo(CharacterBase& character) {
    return IsTriggered() && GetArrowPosition().x > character.getPositionX();
}

void ProjectileTrap::OnRemove() {
    if (ILevelObjectHost* host = ILevelObjectHost::Current()) host->RemoveThreat(this);
    Trap::OnRemove();
    if (m_bloodSprite != nullptr) {
        m_bloodSprite->release();
        // Cleared so that the destructor does not release the sprite a second time.
        m_bloodSprite = nullptr;
    }
}

namespace {
const bool registered = ProjectileTrap::Register();
}  // namespace

}  // namespace game
