/*
 * Builds sensor bodies from level objects and turns the hero's contacts with them into queued
 * state changes, zone lists, tutorial calls or a death blackout. Place creates the entity and
 * hands it to the host, while the placer keeps the record that the entity points to as its owner.
 * OnContact mostly records what was touched; Update later retries the queue against the hero's
 * current state and drops zones he no longer overlaps. The death zone runs on its own path, from a
 * fade action to OnDeathZone. Entities hold a shared link back, so their destruction clears the
 * raw trigger pointers kept here.
 */
#include "Game/LevelFramework/CharacterTriggerPlacer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/NameTables.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// GroundObject property keys read here.
constexpr int PropertyName = 0;
constexpr int PropertySize = 5;
constexpr int PropertyFrom = 6;
constexpr int PropertyTo = 7;
constexpr int PropertyCode = 11;
constexpr int PropertyTileSize = 18;

constexpr float BlackoutFade = 0.4f;  // seconds
constexpr float BlackoutHide = 0.2f;  // seconds
constexpr int BlackoutZ = 10;

std::string Lower(std::string text) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The first fixture's bounds of a trigger body.
bool TriggerBounds(PhxEntity* trigger, b2AABB& box) {
    b2Body* body = trigger != nullptr ? trigger->GetBody() : nullptr;
    // Callers treat false like a missed overlap, so a trigger without a body or fixture drops out
    // of the queue and the zone lists.
    if (body == nullptr || body->GetFixtureList() == nullptr) return false;
    box = PhysicsWorld::FixtureBounds(body->GetFixtureList());
    return true;
}

void Report(const std::string& reason, const std::string& object) {
    ReportErrorToPlatform(std::runtime_error(reason), "Placing trigger: " + object, "CharacterTriggerPlacer::Place",
                          __LINE__);
}

// The object and its segment's file for reports; "name" at (x, y) for an obstacle's own trigger.
std::string Describe(ITriggerPlacerHost& host, const GroundObject& object) {
    if (object.segment != nullptr) return host.DescribeSegmentObject(object);
    return "\"" + GroundObject::GetProperty(object.properties, PropertyName, "") + "\" at (" +
           StringUtils::IntToString(static_cast<int>(object.position.x)) + ", " +
           StringUtils::IntToString(static_cast<int>(object.position.y)) + ")";
}

// Names the placer acts on: its own three and those of the trigger table.
bool IsKnownTriggerName(const std::string& name) {
    if (name == "climb" || name == "death" || name == "slidereset") return true;
    // An unknown name falls back to TriggerDefault, so the value is turned back into a name and
    // compared; only a name from the table survives the round trip.
    return TriggerTypeMap.GetName(TriggerTypeMap.GetValue(name, TriggerDefault), "") == name;
}

}  // namespace

// Outlives the placer only as a cleared pointer, so entities never call a placer that is gone.
struct CharacterTriggerPlacer::Link {
    CharacterTriggerPlacer* placer = nullptr;
};

// A trigger's entity that tells the placer when it goes.
class CharacterTriggerPlacer::TriggerEntity : public PhxEntity {
public:
    TriggerEntity(IContactListener* owner, std::shared_ptr<Link> link)
        : PhxEntity(PhxKindTrigger, owner), m_link(std::move(link)) {}
    ~TriggerEntity() override {
        // The entity may be destroyed after the placer, in which case the shared link holds null
        // and nothing is called.
        if (m_link->placer != nullptr) m_link->placer->ForgetTrigger(this);
    }

private:
    std::shared_ptr<Link> m_link;
};

CharacterTriggerPlacer::CharacterTriggerPlacer(ITriggerPlacerHost* host)
    : m_host(host), m_link(std::make_shared<Link>()) {
    m_link->placer = this;
    PauseRegistry::Instance().Add(this, false);
}

CharacterTriggerPlacer::~CharacterTriggerPlacer() {
    PauseRegistry::Instance().Remove(this);
    m_link->placer = nullptr;
    if (m_blackout != nullptr) {
        m_blackout->stopAllActions();  // a running fade would call back into this placer
        // Balances the retain made when the first death zone created the layer.
        m_blackout->release();
    }
}

void CharacterTriggerPlacer::Place(const std::shared_ptr<GroundObject>& object) {
    if (!object) return;
    std::unique_ptr<PhxEntity> entity;
    try {
        // Two handlers are needed: a string literal thrown during the build, such as the one for a
        // malformed size, is not a std::exception.
        entity = CreateTrigger(object);
    } catch (const char* message) {
        Report(std::string(message) + " (size " + GroundObject::GetProperty(object->properties, PropertyTileSize, "") +
                   ")",
               Describe(*m_host, *object));
        return;
    } catch (const std::exception& error) {
        Report(error.what(), Describe(*m_host, *object));
        return;
    }
    // Here an entity without a segment is destroyed on return, though its record stays in
    // m_triggers.
    if (object->segment == nullptr || !entity) return;
    m_host->InsertCollisionEntity(std::shared_ptr<PhxEntity>(std::move(entity)), object->segment);
}

std::unique_ptr<PhxEntity> CharacterTriggerPlacer::CreateTrigger(const std::shared_ptr<GroundObject>& object) {
    const GroundObject::Properties properties = object->properties;
    const std::string name = Lower(GroundObject::GetProperty(properties, PropertyName, ""));

    auto record = std::make_shared<TriggerUserData>();
    record->type = ParseTriggerType(name, record);
    if (!IsKnownTriggerName(name)) Report("unknown trigger name: a plain trigger without a target", Describe(*m_host, *object));
    record->position = object->position;
    int code = 0;
    // Text that does not parse leaves the record's code at its initial value.
    if (StringUtils::FromString(code, GroundObject::GetProperty(properties, PropertyCode, "0"), std::dec))
        record->code = code;

    auto entity = std::make_unique<TriggerEntity>(record.get(), m_link);
    // The entity gets only a raw pointer to the record, so this list must keep the record alive
    // for later contacts.
    m_triggers.push_back(record);

    // A restart point needs no body: its position is stored under the segment, replacing an
    // earlier one, and the unused entity is destroyed on return. A hero still in the start state
    // is moved there at once.
    if (record->type == TriggerResetPosition) {
        m_resetPositions[object->segment] = record;
        if (m_host->GetHeroStateId() == CharStateStartGame) m_host->PlaceHero(object->position);
        return nullptr;
    }

    // The box, in metres, relative to the object's position.
    const engine::CCSize tile = m_host->GetTileSizeInMetres();
    // Half extents and centre of the plain box. With a tile of 1 by 1 metre it spans 0.75 to 1.05
    // in x and 0.37 to 0.97 in y; the tall box below spans 0.8 to 1.0 and -0.5 to 0.9.
    b2Vec2 half(0.15f * tile.width, 0.3f * tile.height);
    b2Vec2 offset(0.9f * tile.width, 0.3f * tile.height + 0.37f * tile.height);
    if (GroundObject::GetProperty(properties, PropertySize, "") == "2") {  // the tall climb box
        half.Set(0.1f * tile.width, 0.7f * tile.height);
        offset.y = 0.7f * tile.height - 0.5f * tile.height;
    }
    if (record->type != TriggerDefault) {
        // Zones cover the object's rectangle.
        const engine::CCSize tiles = StringUtils::ParseSize(GroundObject::GetProperty(properties, PropertyTileSize, ""));
        const engine::CCSize points = m_host->GetTileSize();
        const engine::CCSize h = ScreenUtils::ScreenToPhysicsVector(
            engine::CCSize(tiles.width * points.width * 0.5f, tiles.height * points.height * 0.5f));
        half.Set(h.width, h.height);
        // An offset equal to the half size puts the rectangle's minimum corner on the object's
        // position. A size of 4 by 2 tiles of 50 points has half extents of 100 by 50 points
        // before conversion.
        offset.Set(h.width, h.height);
    }

    auto lookUpStates = [&](const std::string& text, std::vector<int>& out) {
        for (const std::string& piece : StringUtils::Split(text, ";")) {
            if (piece.empty()) continue;
            const int state = CharacterStateMap.GetValue(Lower(piece), CharStateInvalid);
            if (state == CharStateInvalid)
                Report("unknown state name \"" + piece + "\" counts as no state", Describe(*m_host, *object));
            // An unknown name is still added as CharStateInvalid, so the list is not empty and
            // keeps restricting the trigger instead of accepting every state.
            out.push_back(state);
        }
    };
    lookUpStates(GroundObject::GetProperty(properties, PropertyFrom, ""), record->fromStates);
    const std::string to = GroundObject::GetProperty(properties, PropertyTo, "");
    if (!to.empty()) {
        // This list serves only to report unknown names; the target state comes from looking up
        // the whole text. Without the property, the target set by ParseTriggerType stays.
        std::vector<int> target;
        lookUpStates(to, target);
        record->toState = CharacterStateMap.GetValue(Lower(to), CharStateInvalid);
    }

    PhxCharacterTrigger desc(half, b2Vec2(0.0f, 0.0f), true);
    entity->CreateBody(desc);
    const engine::CCPoint at = ScreenUtils::ScreenToPhysics(object->position);
    // The fixture is centred on the body, so the offset goes into the body's position.
    PhysicsWorld::SetTransform(entity->GetBody(), b2Vec2(at.x + offset.x, at.y + offset.y), 0.0f);

    // One handler per hero entity means that a single trigger can report several contacts for one
    // pass of the hero.
    for (int i = 0; i < 3; ++i) {
        if (PhxEntity* hero = m_host->GetHeroEntity(i))
            entity->AddContactHandlerForEntity(
                hero, [this](b2Contact* contact, PhxEntity* trigger, PhxEntity* other) { OnContact(contact, trigger, other); });
    }
    return entity;
}

// Expects a lower-case name. The states set here are defaults: CreateTrigger later appends the
// object's own from-states and may replace the target.
int CharacterTriggerPlacer::ParseTriggerType(const std::string& name, const std::shared_ptr<TriggerUserData>& record) {
    if (name == "climb") {
        record->toState = CharStateClimb;
    } else if (name == "death") {
        record->toState = CharStateDeath;
    } else if (name == "slidereset") {
        record->fromStates.push_back(CharStateSlide);
        record->toState = CharStateMove;
    }
    return TriggerTypeMap.GetValue(name, TriggerDefault);
}

void CharacterTriggerPlacer::OnContact(b2Contact* contact, PhxEntity* trigger, PhxEntity*) {
    auto* record = dynamic_cast<TriggerUserData*>(trigger->GetOwner());
    if (record == nullptr) return;
    switch (record->type) {
        case TriggerDefault: {
            const int state = m_host->GetHeroStateId();
            const auto& from = record->fromStates;
            // An empty list accepts every state. The check uses the state at contact and is not
            // repeated when Update applies the entry.
            if (!from.empty() && std::find(from.begin(), from.end(), state) == from.end()) return;
            auto entry = std::make_shared<UpdateTriggerObject>();
            entry->toState = record->toState;
            // The trigger pointer lets Update test the overlap again and lets ForgetTrigger cancel
            // the climb if the entity goes first.
            if (record->toState == CharStateClimb) entry->climbData = std::make_shared<ClimbData>(ClimbData{contact, trigger});
            entry->heroWasStanding = state == CharStateRunningIdle;
            m_pending.push_back(entry);
            break;
        }
        case TriggerDeadZone: {
            // Further contacts during the fade are ignored; otherwise a second fade and a second
            // restart would be started.
            if (m_blackoutRunning) return;
            if (m_blackout == nullptr) {
                m_blackout = engine::CCLayerColor::create(engine::ccc4(0, 0, 0, 255));
                m_blackout->retain();
                if (engine::CCNode* hud = m_host->GetHudLayer()) hud->addChild(m_blackout, BlackoutZ);
            }
            // The layer is reused, so it must be made transparent again before fading in.
            m_blackout->setOpacity(0);
            m_blackout->runAction(engine::CCSequence::create(engine::CCFadeIn::create(BlackoutFade),
                                                             engine::CCCallFunc::create([this] { OnDeathZone(); }),
                                                             nullptr));
            m_blackoutRunning = true;
            m_host->SetRunDead();
            break;
        }
        case TriggerNoControlZone: m_noControlZones.push_back(trigger); break;
        case TriggerLookoutUpDown:
        case TriggerLookoutDownUp: m_lookoutZones.push_back(trigger); break;
        case TriggerTutorialStart: m_host->OnTutorialStart(); break;
        case TriggerTutorialFinish: m_host->OnTutorialFinish(); break;
        case TriggerTutorialFailed: m_host->OnTutorialFailed(); break;
        case TriggerTutorialCheckpoint: m_host->OnTutorialCheckpoint(0); break;
        case TriggerCustom:
            // The prompt shows once per record, however often the hero touches the trigger.
            if (record->fired) return;
            m_host->ShowTutorialPrompt(record->code);
            record->fired = true;
            break;
        default: break;
    }
}

void CharacterTriggerPlacer::Update(float) {
    // The index advances only when an entry stays, since an erase moves the next one into its
    // place. The copied pointer keeps the entry alive after the erase.
    for (size_t i = 0; i < m_pending.size();) {
        const std::shared_ptr<UpdateTriggerObject> e = m_pending[i];
        const int state = m_host->GetHeroStateId();
        // An entry queued while the hero stood waits until he leaves that state.
        if (e->heroWasStanding && state == CharStateRunningIdle) {
            ++i;
            continue;
        }
        if (e->toState == CharStateClimb) {
            // A climb waits for the rising part of a jump to end, but is dropped below once the
            // hero is outside the trigger's box.
            if (state == CharStateJump && m_host->IsHeroJumpRising()) {
                ++i;
                continue;
            }
            b2AABB box;
            PhxEntity* trigger = e->climbData ? e->climbData->trigger : nullptr;
            if (!TriggerBounds(trigger, box) || !m_host->HeroOverlaps(box)) {
                m_pending.erase(m_pending.begin() + static_cast<long>(i));
                continue;
            }
        }
        const bool accepted =
            m_host->SetHeroState(e->toState, e->toState == CharStateClimb ? std::shared_ptr<void>(e->climbData) : nullptr);
        // A refused change is tried again on the next step. An accepted climb also stays queued
        // until RequestClimb has been called or the overlap ends; other accepted changes leave at
        // once.
        if (accepted && (e->toState != CharStateClimb || m_climbRequested))
            m_pending.erase(m_pending.begin() + static_cast<long>(i));
        else
            ++i;
    }
    // A request counts for one pass only, whether it came before the loop or during it.
    m_climbRequested = false;

    ThinZones(m_noControlZones);
    // Set on every step, so control returns in the same step in which the last zone is dropped.
    m_host->SetHeroInputEnabled(m_noControlZones.empty());
    ThinZones(m_lookoutZones);
    int look = 0;
    // The zone touched earliest among those still overlapped decides the direction.
    if (!m_lookoutZones.empty())
        if (auto* record = dynamic_cast<TriggerUserData*>(m_lookoutZones.front()->GetOwner())) look = record->type;
    m_host->SetHeroLookDirection(look);
}

void CharacterTriggerPlacer::ThinZones(std::vector<PhxEntity*>& zones) {
    if (zones.empty()) return;  // the usual case, every step
    // Repeated entries for one trigger give the same test result, so they leave together.
    zones.erase(std::remove_if(zones.begin(), zones.end(),
                               [this](PhxEntity* zone) {
                                   b2AABB box;
                                   return !TriggerBounds(zone, box) || !m_host->HeroOverlaps(box);
                               }),
                zones.end());
}

void CharacterTriggerPlacer::OnDeathZone() {
    TileMap* segment = m_host->GetCurrentSegment();
    engine::CCPoint restart;
    // The segment's own restart point comes first, then the segment's start.
    if (const std::optional<engine::CCPoint> point = GetRestartPoint(segment)) {
        restart = *point;
    } else if (segment != nullptr) {
        restart = m_host->GetSegmentStart(segment);
    } else {
        // No segment to go back to: the hero stays where he fell.
        b2Body* body = m_host->GetHeroBody();
        restart = body != nullptr ? ScreenUtils::PhysicsToScreen(engine::CCPoint(body->GetPosition().x, body->GetPosition().y))
                                  : engine::CCPoint(0.0f, 0.0f);
    }
    m_host->StandHeroUp();
    if (b2Body* body = m_host->GetHeroBody()) {
        const engine::CCPoint metres = ScreenUtils::ScreenToPhysics(restart);
        PhysicsWorld::SetTransform(body, b2Vec2(metres.x, metres.y), 0.0f);
        // Without this the hero would keep his falling speed at the restart point.
        if (body->GetType() != b2_staticBody) body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    const engine::CCPoint anchor = m_host->GetHeroScreenAnchor();
    m_host->MoveCameraTo(0.0f, engine::CCPoint(anchor.x + restart.x, anchor.y - restart.y));
    m_host->OnGameOver();
    // Cleared last, so contacts caused by the move cannot start another fade. The layer stays
    // opaque until HideIndicator.
    m_blackoutRunning = false;
}

std::optional<engine::CCPoint> CharacterTriggerPlacer::GetRestartPoint(TileMap* segment) const {
    if (segment == nullptr) return std::nullopt;
    auto reset = m_resetPositions.find(segment);
    if (reset == m_resetPositions.end()) return std::nullopt;
    return reset->second->position;
}

void CharacterTriggerPlacer::HideIndicator() {
    if (m_blackout != nullptr && m_blackout->getOpacity() != 0) m_blackout->runAction(engine::CCFadeOut::create(BlackoutHide));
}

void CharacterTriggerPlacer::Pause() {
    // Pauses can nest: with two open, closing one leaves the count at 1, and Resume keeps the fade
    // held until it reaches 0.
    if (m_blackoutRunning && m_blackout != nullptr && m_host->GetPauseCount() >= 1) m_blackout->pauseSchedulerAndActions();
}

void CharacterTriggerPlacer::Resume() {
    if (m_blackoutRunning && m_blackout != nullptr && m_host->GetPauseCount() <= 0) m_blackout->resumeSchedulerAndActions();
}

void CharacterTriggerPlacer::ForgetTrigger(PhxEntity* trigger) {
    // Cleared before the erase because the climb data is shared with the hero's state change, and
    // another holder must see null rather than a dangling pointer.
    for (auto& entry : m_pending)
        if (entry->climbData && entry->climbData->trigger == trigger) entry->climbData->trigger = nullptr;
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [](const auto& e) { return e->climbData && e->climbData->trigger == nullptr; }),
                    m_pending.end());
    m_noControlZones.erase(std::remove(m_noControlZones.begin(), m_noControlZones.end(), trigger), m_noControlZones.end());
    m_lookoutZones.erase(std::remove(m_lookoutZones.begin(), m_lookoutZones.end(), trigger), m_lookoutZones.end());
}

}  // namespace game
