/*
 * Plants a pike sprite and a matching sensor, and stabs each character that touches it. Everything
 * random is settled in init, which gives the picture and the sensor the same tilt and offset.
 * Contacts then go through the base class's hit list, so a character is struck a single time,
 * while the blood, once shown, stays.
 */
#include "Game/Traps/Spear.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Physics/PhxCharacterTrigger.h"

namespace game {
namespace {

int WholeDegrees(const PropertyMap& properties, const char* key, const char* fallback) {
    int value = 0;
    StringUtils::FromString(value, Properties::Get(properties, key, fallback));
    return value;
}

}  // namespace

bool Spear::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<Spear>(kKind), {"spear"}, nullptr);
}

bool Spear::init() {
    if ((m_context && m_context->preload) || !Trap::init()) return false;
    SetSprite(CreateSprite("pike_01.png"));
    if (m_layer != nullptr) m_layer->AddSprite(m_sprite, 2, 1);
    m_bloodSprite = CreateSprite("pike_01_Blood.png");
    m_bloodSprite->setVisible(false);
    m_bloodSprite->setAnchorPoint(engine::CCPoint(0.0f, 0.0f));
    m_sprite->addChild(m_bloodSprite);
    m_entity = std::make_unique<PhxEntity>(PhxKindTrigger, this);
    // The first vector holds half sizes, so the sensor is 0.2 by 1.6 metres.
    PhxCharacterTrigger body(b2Vec2(0.1f, 0.8f), b2Vec2(0.0f, 0.0f), true);
    m_entity->CreateBody(body);

    const int minimum = WholeDegrees(m_properties, "minrot", "-10");
    const int maximum = WholeDegrees(m_properties, "maxrot", "10");
    m_tilt = Random::Float(static_cast<float>(minimum), static_cast<float>(maximum));
    m_sprite->setRotation(m_tilt);
    const float dx = Random::Float(-5.0f, 5.0f);
    const float dy = Random::Float(-5.0f, 5.0f);
    // One offset serves both, so the sensor stays on the picture.
    m_spriteOffset = m_bodyOffset = engine::CCPoint(dx, dy);
    // Clockwise degrees become counter-clockwise radians: a tilt of 10 gives about -0.1745.
    m_bodyAngle = -m_tilt * 3.1415927f / 180.0f;
    return true;
}

void Spear::SetFlippedY(bool flipped) {
    if (!flipped) return;
    if (m_sprite != nullptr) m_sprite->setFlipY(true);
    // Flipping a cocos2d sprite does not flip its children, so the blood has to be turned
    // separately.
    if (m_bloodSprite != nullptr) m_bloodSprite->setFlipY(true);
}

void Spear::OnBeginContact(PhxEntity*, b2Contact* contact) {
    if (!m_armed) return;
    CharacterBase* character = GetContactCharacter(contact);
    if (character == nullptr || WasHit(character)) return;
    if (!Touches(contact, m_entity.get())) return;
    // Marked before the attack, so further contacts of the same character stop at WasHit.
    MarkHit(character);
    if (ShouldShowBlood() && m_bloodSprite != nullptr) m_bloodSprite->setVisible(true);
    Attack(character, kKnockDown, nullptr);
}

namespace {
const bool registered = Spear::Register();
}  // namespace

}  // namespace game
