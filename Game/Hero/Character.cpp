/*
 * Builds the hero's bodies, states, animations and target zones, moves him each step, and settles
 * the blows he takes and deals. Update runs the state machine first and then lets the figure
 * follow the active body, except while he climbs or lies as a ragdoll. Contacts arrive in
 * OnBeginContact and OnPreSolve; a projectile's hit becomes an AttackData for OnAttacked, which
 * checks immortality and blocking and books the damage in RunStatistics. His own strikes start in
 * StartAttack and go on in the animation's frame and end callbacks, which share the hit frame, the
 * hit flag and the stored completion.
 */
#include "Game/Hero/Character.h"

#include <cmath>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/SoundLists.h"
#include "Game/Characters/AttackData.h"
#include "Game/Characters/CharacterAnimation.h"
#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/IBlockingState.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Characters/IFallState.h"
#include "Game/Characters/IProjectileOwner.h"
#include "Game/Characters/IResurrectionPending.h"
#include "Game/Characters/ICharacterWorld.h"
#include "Game/Characters/RagdollDesc.h"
#include "Game/Characters/TargetZone.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/PhxCharacter.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxSensor.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/SvgLoader/PolygonShape.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Characters/TrapAttacker.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr uint16_t HeroCategory = 0x0040;
// Box2D lets two fixtures meet only when each one's mask holds the other's category. This mask
// lacks 0x0080, so the main outline passes through the push boxes.
constexpr uint16_t HeroMask = 0xCE02;
constexpr uint16_t PushBoxBits = 0x0080;  // hero and enemies push against each other's boxes only

// The hero's body descriptions: dynamic, upright, damped, plus the bevelled box the hero adds.
class HeroBodyDesc : public PhxCharacter {
public:
    HeroBodyDesc() : PhxCharacter(1.0f) {}
    void AddPolygonWithRadius(const std::vector<b2Vec2>& points, float radius) {
        auto shape = std::make_unique<b2PolygonShape>();
        const bool valid = Phx::SetPolygon(*shape, points.data(), static_cast<int>(points.size()));
        // The constructor gives the shape Box2D's default skin radius, which is replaced here.
        // Whether the outline was valid is passed on with the shape, not acted on here.
        shape->m_radius = radius;
        AddShape(std::move(shape), valid);
    }
    void Material(float friction, float restitution, float density, uint16_t category, uint16_t mask) {
        // This writes to the current fixture, so call it right after adding the shape it is meant
        // for. Group 0 leaves the decision to the category and mask bits.
        b2FixtureDef& f = CurrentFixture();
        f.friction = friction;
        f.restitution = restitution;
        f.density = density;
        f.filter.categoryBits = category;
        f.filter.maskBits = mask;
        f.filter.groupIndex = 0;
    }
};

template <size_t N>
const char* PickSound(const char* const (&list)[N]) {
    // The index relies on Random::Int leaving out its upper bound, as N would lie behind the
    // array.
    return list[Random::Int(0, static_cast<int32_t>(N))];
}

void PlaySound(const std::string& name) { SoundManager::Instance().PlayEffect(name); }

engine::CCPoint ToScreen(const b2Vec2& metres) { return ScreenUtils::PhysicsToScreen(engine::CCPoint(metres.x, metres.y)); }

void ApplyPush(b2Body* body, const b2Vec2& push) {
    // Pushing at the centre of mass adds no spin, and the last argument wakes a sleeping body.
    if (body != nullptr && body->GetType() == b2_dynamicBody) body->ApplyLinearImpulse(push, body->GetWorldCenter(), true);
}

// The two fixtures of a contact, the hero's first: the one on the run body, else the one on the
// body he is using.
std::pair<b2Fixture*, b2Fixture*> HeroFixtureFirst(b2Contact* contact, b2Body* run, b2Body* current) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // Box2D decides which fixture is A, so the hero can be either. When neither lies on the run
    // body, as during a slide, the body in use decides.
    if (b->GetBody() == run || (a->GetBody() != run && b->GetBody() == current)) return {b, a};
    return {a, b};
}

// A push drawn across first, then up: two draws as arguments of one call run in no fixed order.
b2Vec2 DrawAcrossThenUp(float xLow, float xHigh, float yLow, float yHigh) {
    const float x = Random::Float(xLow, xHigh);
    const float y = Random::Float(yLow, yHigh);
    return b2Vec2(x, y);
}

}  // namespace

Character::Character(BatchNodeLayer* layer) : CharacterBase("hero", layer, false, false) {}

Character::~Character() {
    // Each sprite was retained when it was made, so it is released here. Removing it with cleanup
    // also stops its actions, one of which may hold a callback with a pointer to this hero.
    for (engine::CCSprite*& sprite : m_immortalitySprites) {
        if (sprite == nullptr) continue;
        sprite->removeFromParentAndCleanup(true);
        sprite->release();
        sprite = nullptr;
    }
    m_attackCompletion = nullptr;
    m_slideBody.reset();
    m_runBody.reset();
}

// The hero is returned autoreleased: the caller must retain him or add him to a parent to keep
// him. When init fails he is deleted at once and the result is null.
Character* Character::create(BatchNodeLayer* layer) {
    auto* hero = new Character(layer);
    if (!hero->init()) {
        delete hero;
        return nullptr;
    }
    hero->autorelease();
    return hero;
}

// --- Building ---

bool Character::init() {
    if (!CharacterBase::init()) return false;
    CreateBodies();
    CreateStates();

    // An id may have several rows: 30 and 31 have three variants each, with their own hit frame
    // and reach. That is why StartAttack asks for the hit frame by id and by the name of the
    // variant that plays.
    static const struct {
        int id;
        const char* name;
        int hitFrame;
        float reach;
    } animations[] = {
        {1, "running_stand", 0, 0},
        {2, "walking_battle_idle", 0, 0},
        {3, "running_hit", 0, 0},
        {4, "running_move", 0, 0},
        {6, "running_move_start", 0, 0},
        {7, "running_move_end", 0, 0},
        {8, "running_hit", 0, 0},
        {9, "running_climb_2a", 0, 0},
        {10, "running_climb_2b", 0, 0},
        {11, "running_climb_3a", 0, 0},
        {12, "running_climb_4a", 0, 0},
        {13, "running_climb_5a", 0, 0},
        {14, "running_move_jump", 0, 0},
        {15, "running_jump", 0, 0},
        {16, "running_jump_fall", 0, 0},
        {17, "running_fall", 0, 0},
        {18, "running_fall_move", 0, 0},
        {19, "running_fall_move_small", 0, 0},
        {20, "running_hit", 0, 0},
        {21, "running_slide", 0, 0},
        {22, "running_slide_hit", 0, 0},
        {23, "running_block", 0, 0},
        {24, "running_jump_block", 0, 0},
        {25, "running_ragdoll", 0, 0},
        {27, "running_standup_back", 0, 0},
        {28, "running_standup_front", 0, 0},
        {29, "running_touch", 0, 0},
        {30, "running_stand_attack", 8, 60},
        {30, "running_stand_attack_b", 7, 50},
        {30, "running_stand_attack_c", 8, 40},
        {31, "walking_attack", 8, 60},
        {31, "walking_attack_b", 7, 50},
        {31, "walking_attack_c", 8, 40},
        {32, "running_move_attack_a", 1, 50},
        {33, "running_move_attack_b", 1, 50},
        {34, "running_jump_fall_attack", 4, 50},
        {35, "running_jump_attack", 4, 50},
        {36, "running_fall_attack", 4, 50},
    };
    for (const auto& row : animations) AddAnimation(row.id, row.name, row.hitFrame, row.reach);

    // GetHitImpulse switches on these zone ids, 1 to 3, to choose the bone and the push, so a
    // change here needs one there.
    AddTargetZone(1, "hero_head", 1.5f, 39);
    AddTargetZone(2, "hero_torso", 1.3f, 40);
    AddTargetZone(3, "hero_ass", 1.0f, 41);

    const float visibleWidth = ScreenUtils::GetScreenSize().width;
    // Both parts are shares of the width, the vertical one too: a visible width of 1000 gives
    // (200, 150).
    m_cameraAnchor = engine::CCPoint(0.2f * visibleWidth, 0.15f * visibleWidth);
    m_runSpeed = RunSpeed;

    if (FTCCharacter* figure = GetSkeleton()) figure->Fade().To(0.0f, 0, nullptr);
    return true;
}

void Character::CreateBodies() {
    const engine::CCSize tile = ICharacterWorld::Current().GetTileSizeInMetres();
    const float w = tile.width;
    const float h = tile.height;

    // Setting the size rebuilds nothing for the hero (CreatePhysics stays empty): he builds his two
    // bodies right here.
    const engine::CCPoint size = ScreenUtils::PhysicsToScreen(engine::CCPoint(1.5f * w, 3.6f * h));
    setContentSize(engine::CCSize(size.x, size.y));

    m_slideBody.reset();
    m_runBody = std::make_unique<PhxEntity>(PhxKindHero, this);
    {
        HeroBodyDesc run;
        // Half sizes: the outline is 1.5 tiles wide and 3.6 high, the same as the content size.
        // Its centre lies 1.85 tile heights up and half its height is 1.8, so the body's origin
        // sits just below his feet. Corners 2 and 1, the lower ones, are bevelled.
        AddBevelledBox(run, 0.75f * w, 1.8f * h, {{2, 0.1f}, {1, 0.1f}}, b2Vec2(0.01f * w, 1.8f * h + 0.05f * h));
        run.Material(0.01f, 0.0f, 10.0f, HeroCategory, HeroMask);
        run.AddBox(1.5f * w, 1.8f * h, b2Vec2(0.2f * w, 1.8f * h + 0.01f * h), 0.0f);
        // With density 0 this second fixture adds no mass; the run body's weight comes from the
        // bevelled outline alone.
        run.Material(0.2f, 0.0f, 0.0f, PushBoxBits, PushBoxBits);
        m_runBody->CreateBody(run);
    }
    m_slideBody = std::make_unique<PhxEntity>(PhxKindHero, this);
    {
        HeroBodyDesc slide;
        // Lying down he is 3 tiles wide and 1.2 high, bevelled at the two right-hand corners,
        // which lead when he moves right.
        AddBevelledBox(slide, 1.5f * w, 0.6f * h, {{2, 0.3f}, {3, 0.3f}}, b2Vec2(0.0f, 0.65f * h));
        slide.Material(0.0f, 0.0f, 0.0f, HeroCategory, HeroMask);
        // The run body is the one in use at first; UseSlideBody and UseRunBody swap the two later,
        // so that one of them is active at a time.
        m_slideBody->SetActive(false);
        m_slideBody->CreateBody(slide);
    }
}

void Character::CreateStates() {
    for (CharacterStateId id : HeroStateFactory::HeroStateIds()) {
        // An id for which the factory returns nothing is skipped, and the flag is true for
        // CharStateStartGame alone.
        if (auto state = HeroStateFactory::Create(id, this))
            m_stateMachine.AddState(std::move(state), id == CharStateStartGame);
    }
}

std::shared_ptr<FTCSettings> Character::LoadSettings() { return FTCSettings::Load("hero"); }

void Character::SetupOutfit(FTCCharacter* figure) {
    if (figure != nullptr) {
        for (const auto& [slot, product] : CharacterData::Instance().GetOutfit()) {
            const EquipmentInfo& info = EquipmentCatalogue::Instance()[product];
            const std::string prefix = GroundObject::GetProperty(info.parts, kPartSkin, std::string());
            // A product without a skin property changes nothing. Skins go on in the outfit's slot
            // order, so where two cover the same part the order counts.
            if (!prefix.empty()) figure->Skin().Apply(prefix);
        }
    }
    // This comes after the skins because CreateOverlay reads the sword's frame name from the
    // figure as it is dressed at that moment. It is done even without a figure.
    ApplyOverlay(2);
}

std::shared_ptr<OverlaySettings> Character::CreateOverlay(int id) {
    if (id != 2) return nullptr;
    auto settings = std::make_shared<OverlaySettings>(2, "running_ragdoll", "");
    std::string frame;
    // Without a figure or a sword part the frame name stays empty and the entry is still added.
    if (FTCCharacter* figure = GetSkeleton()) {
        if (FTCSprite* sword = figure->GetPart("hero_sword")) frame = sword->GetFrameName();
    }
    settings->AddEntry(OverlayEntry("hero_torso", engine::CCPoint(-4, -1), engine::CCPoint(0, 0), 80.0f, false, frame));
    return settings;
}

void Character::PrepareRagdoll(unsigned flags, RagdollDesc& description) {
    // There are three cases. A hidden sword is left out. In a fall he survives, the sword is fixed
    // to the forearm and is no part of its own. In death it stays a part but loses its joint, so
    // it comes away from the hand.
    if (!IsWeaponVisible()) {
        description.RemovePart("hero_sword");
    } else if ((flags & CharacterRagdoll::kModeDeath) == 0) {
        description.AttachPart("hero_forearm", "hero_sword");
        description.RemovePart("hero_sword");
    } else {
        description.RemoveJoint("hero_sword");
    }
}

std::unique_ptr<BodyDesc> Character::CreateSensor() {
    const engine::CCSize tile = ICharacterWorld::Current().GetTileSizeInMetres();
    const float w = tile.width;
    const float h = tile.height;
    // The centre's y is scaled by the tile width too: that is where the probe has always sat.
    return std::make_unique<PhxSensor>(b2Vec2(0.1f * w, 1.5f * h), b2Vec2(0.4f * w, -0.65f * w), 10.0f, HeroCategory,
                                       0x0200, 1.0f);
}

void Character::AddBevelledBox(BodyDesc& description, float halfWidth, float halfHeight,
                               const std::vector<Bevel>& bevels, const b2Vec2& centre) {
    // The corners run counter-clockwise from the upper left: 0 upper left, 1 lower left, 2 lower
    // right, 3 upper right. Box2D wants this winding, and the bevel indices refer to it.
    const b2Vec2 corners[4] = {{-halfWidth, halfHeight}, {-halfWidth, -halfHeight}, {halfWidth, -halfHeight},
                               {halfWidth, halfHeight}};
    // Each corner's two cut directions, in outline order; the lower corners cut twice as far sideways.
    const b2Vec2 directions[4][2] = {
        {{1, 0}, {0, -1}}, {{0, 0.5f}, {1, 0}}, {{-1, 0}, {0, 0.5f}}, {{0, -1}, {-1, 0}}};
    float sizes[4] = {0, 0, 0, 0};
    for (const Bevel& bevel : bevels) {
        // Other indices are ignored, and a corner listed twice keeps its last size.
        if (bevel.first >= 0 && bevel.first < 4) sizes[bevel.first] = bevel.second;
    }
    std::vector<b2Vec2> points;
    for (int i = 0; i < 4; ++i) {
        const b2Vec2 corner = centre + corners[i];
        if (sizes[i] > 0.0f) {
            // A cut corner becomes two points. Corner 2 with size 0.1 gives one point 0.1 to its
            // left and one 0.05 above it. The order must follow the outline, or the polygon would
            // cross itself. Four cut corners make eight points, Box2D's usual limit.
            points.push_back(corner + sizes[i] * directions[i][0]);
            points.push_back(corner + sizes[i] * directions[i][1]);
        } else {
            points.push_back(corner);
        }
    }
    // Only the hero's own description can take a skin radius; others get the same points as an
    // ordinary polygon.
    if (auto* hero = dynamic_cast<HeroBodyDesc*>(&description)) {
        hero->AddPolygonWithRadius(points, 0.01f);
    } else {
        description.AddPolygon(points);
    }
}

// --- Per step ---

void Character::Update(float dt) {
    m_stateMachine.Update(dt);
    RunStatistics& stats = RunStatistics::Instance();
    stats.SetDistance(getPosition().x);
    // The state is read after the machine has run, so a change made in this step already decides
    // whether the figure follows the body.
    const CharacterStateId state = GetCurrentStateId();
    if (state != CharStateClimb && state != CharStateRagdoll) {
        if (b2Body* body = GetBody()) setPosition(ToScreen(body->GetPosition()));
    }
    CharacterBase::Update(dt);
    UpdateImmortalityEffect(stats.IsImmortal());
    if (m_attackCooldown > 0.0f) m_attackCooldown -= dt;
}

// --- Bodies and position ---

PhxEntity* Character::GetPhysicsEntity(int index) const {
    // Null is a regular answer that callers must expect: index 2 has an entity only while a
    // ragdoll exists.
    switch (index) {
        case 0: return m_runBody.get();
        case 1: return m_slideBody.get();
        case 2: return GetRagdoll() ? GetRagdoll()->GetSensorEntity() : nullptr;
        default: return nullptr;
    }
}

namespace {

// Hands the motion from one body to the other, so that a slide begins and ends without a jump or a
// loss of speed. The source's place, angle and velocity are read from its body after it has been
// made inactive. If one entity has no body, the activity is still swapped but nothing is copied.
void SwitchBody(PhxEntity* from, PhxEntity* to) {
    if (from == nullptr || to == nullptr) return;
    b2Body* source = from->GetBody();
    from->SetActive(false);
    to->SetActive(true);
    b2Body* target = to->GetBody();
    if (source == nullptr || target == nullptr) return;
    PhysicsWorld::SetTransform(target, source->GetPosition(), source->GetAngle());
    if (target->GetType() != b2_staticBody) PhysicsWorld::SetLinearVelocity(target, source->GetLinearVelocity());
}

}  // namespace

void Character::UseSlideBody() { SwitchBody(m_runBody.get(), m_slideBody.get()); }

void Character::UseRunBody() { SwitchBody(m_slideBody.get(), m_runBody.get()); }

bool Character::OverlapsAABB(const b2AABB& box) {
    b2Body* body = GetBody();
    if (body == nullptr || body->GetFixtureList() == nullptr) return false;
    // Only the first fixture in the body's list is measured. The comparisons are strict, so boxes
    // that just touch count as overlapping: one ending at x = 2 meets one beginning at 2.
    const b2AABB mine = PhysicsWorld::FixtureBounds(body->GetFixtureList());
    return !(mine.upperBound.x < box.lowerBound.x || mine.lowerBound.x > box.upperBound.x ||
             mine.upperBound.y < box.lowerBound.y || mine.lowerBound.y > box.upperBound.y);
}

// In the ragdoll state Update leaves his position where it was, so the torso's offset is added to
// follow the part that really moves. In other states the active body gives the point, and the
// figure's position serves when there is no body.
engine::CCPoint Character::GetFocusPosition() {
    if (GetCurrentStateId() == CharStateRagdoll) {
        // Asked every step while he lies: the part is kept, and only its place is worked out.
        engine::CCPoint point = getPosition();
        FTCCharacter::PartPlace torso;
        if (FTCCharacter* figure = GetSkeleton(); figure != nullptr && figure->GetPartPlace(m_focusTorso, torso))
            point = point + torso.position;
        return point;
    }
    if (b2Body* body = GetBody()) return ToScreen(body->GetPosition());
    return getPosition();
}

engine::CCPoint Character::GetTorsoPosition() {
    FTCCharacter* figure = GetSkeleton();
    if (figure == nullptr) return getPosition();
    // The lookup is done once and the pointer kept, so the figure must go on owning that part. A
    // missing part is looked up again on each call, and the figure's own position is returned.
    if (m_torsoPart == nullptr) m_torsoPart = figure->GetPart("hero_torso");
    figure->EnsurePosed();  // the part is kept, not asked for again
    engine::CCPoint point = figure->getPosition();
    if (m_torsoPart != nullptr) point = point + m_torsoPart->getPosition();
    return point;
}

// --- Contacts, blows, damage ---

bool Character::IsVulnerable() {
    // The projectile branch of OnBeginContact tests the same two states and immortality, and
    // OnPreSolve uses this result for the same contacts. Keep them in step, or a projectile could
    // hit without being solid, or the reverse.
    const CharacterStateId state = GetCurrentStateId();
    if (state == CharStateClimb || state == CharStateResurrection) return false;
    return !RunStatistics::Instance().IsImmortal();
}

void Character::OnBeginContact(PhxEntity* other, b2Contact* contact) {
    if (other == nullptr) return;
    if (other->GetKind() == PhxKindProjectile) {
        const CharacterStateId state = GetCurrentStateId();
        if (state == CharStateClimb || state == CharStateResurrection) return;
        if (RunStatistics::Instance().IsImmortal()) {
            PulseImmortalityEffect();
            return;
        }
        // A projectile whose owner doesn't implement IProjectileOwner does no harm.
        auto* attackType = dynamic_cast<IProjectileOwner*>(other->GetOwner());
        if (attackType == nullptr) return;
        IAttacker* attacker = attackType->GetProjectileAttacker();
        auto data = std::make_shared<AttackData>();
        data->target = this;
        data->attacker = attacker;
        data->zone = SelectTargetZone(this);
        b2Body* projectile = other->GetBody();
        const float y = projectile != nullptr ? ToScreen(projectile->GetPosition()).y : getPosition().y;
        // The point is relative to the hero: for a projectile at height 300 and a hero at 220 it
        // is 80 less ProjectileHitDrop. Without a projectile body it is just minus the drop.
        data->point = engine::CCPoint(0.0f, y - ProjectileHitDrop - getPosition().y);
        data->knockDown = attackType->GetKnockDown();
        // The owner hears of the hit before OnAttacked settles the damage, and it hears of it even
        // when the blow ends up blocked.
        attackType->OnProjectileHit(other, data);
        OnAttacked(attacker, data);
        return;
    }
    // The state is queued, not switched here, since Box2D reports contacts during its step, when
    // bodies can't be created or destroyed.
    if (other->GetKind() == PhxKindBoundary) QueueState(CharStateDeath);
}

void Character::CastFallState(CharacterFSMState* state) {
    // The state is stored beside the result of its cast, so a null result also counts as known for
    // that state: it has no fall interface.
    m_fallCastOf = state;
    m_fallState = dynamic_cast<IFallState*>(state);
}

void Character::OnPreSolve(PhxEntity* other, b2Contact* contact) {
    if (other == nullptr || contact == nullptr) return;
    if (other->GetKind() == PhxKindProjectile) {
        // Box2D enables a contact again at each step, so the choice has to be made anew on every
        // call.
        contact->SetEnabled(IsVulnerable());
        return;
    }
    if (other->GetKind() != PhxKindEnemy) return;
    // A contact that is already off has been decided, and one that doesn't touch must neither bump
    // the enemy nor raise an event.
    if (!contact->IsTouching() || !contact->IsEnabled()) return;
    auto* enemy = dynamic_cast<CharacterBase*>(other->GetOwner());
    if (enemy != nullptr && enemy != this) ResolveEnemyContact(enemy, contact);
}

void Character::ResolveEnemyContact(CharacterBase* enemy, b2Contact* contact) {
    IEnemyQueries& enemies = IEnemyQueries::Instance();
    if (!enemies.IsSolidToHero(enemy)) {
        contact->SetEnabled(false);
        return;
    }
    const CharacterStateId state = GetCurrentStateId();
    const CharacterStateId previous = m_stateMachine.GetPreviousStateId();
    // Stopping means that he stands or blocks right after a jump, a fall or a running idle. The
    // previous state matters: the same stance reached from another state leaves the enemy solid.
    const bool stopping = (state == CharStateBlock || state == CharStateBattleIdle || state == CharStateRunningIdle) &&
                          (previous == CharStateJump || previous == CharStateFall || previous == CharStateRunningIdle);
    // A ragdoll counts as airborne, but a state with a fall interface overrules this with its own
    // ground test.
    bool airborne = state == CharStateRagdoll;
    if (IFallState* fall = GetCurrentFallState()) airborne = !fall->IsOnGround();

    b2Body* run = m_runBody ? m_runBody->GetBody() : nullptr;
    const auto [mine, theirs] = HeroFixtureFirst(contact, run, GetBody());
    // The lower edges are compared so that only an enemy standing on about the same level holds
    // him up, not one on a ledge above or below.
    const float myBottom = PhysicsWorld::FixtureBounds(mine).lowerBound.y;
    const float theirBottom = PhysicsWorld::FixtureBounds(theirs).lowerBound.y;
    const bool sameFooting = std::fabs(myBottom - theirBottom) < FootingTolerance;
    // The enemy is solid only if all four hold: same level, not stopping, not airborne, enemy
    // alive. In the other cases they pass through each other, and the code below may move the
    // enemy away.
    contact->SetEnabled(sameFooting && !stopping && !airborne && !enemy->IsDead());

    if (!stopping && !airborne) return;
    const float heroX = getPosition().x;
    const float enemyX = enemy->getPosition().x;
    // With the enemy at x = 500 and a margin of 20, a stopping hero beyond 480 already overlaps
    // him: the enemy is bumped and no event is raised. Short of 480 the second test raises
    // EnemyBelow and bumps with the other flag. An airborne hero beyond 480 who isn't stopping
    // causes neither.
    if (stopping && heroX > enemyX - EnemyMargin) {
        enemies.Bump(enemy, false);
        return;
    }
    if (heroX < enemyX - EnemyMargin) {
        SetEvent(CharacterEvents::EnemyBelow);
        enemies.Bump(enemy, true);
    }
}

void Character::OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& data) {
    RunStatistics& stats = RunStatistics::Instance();
    // A zone is required because its factor scales the damage below; a dead hero takes no more
    // blows.
    if (data == nullptr || stats.IsDead() || data->zone == nullptr) return;
    const CharacterStateId state = GetCurrentStateId();
    if (state == CharStateResurrection) return;
    if (state == CharStateStandingUp) {
        auto* standing = dynamic_cast<IResurrectionPending*>(GetCurrentState());
        // While he stands up, only a pending resurrection shields him; an ordinary rise leaves him
        // open.
        if (standing != nullptr && standing->IsResurrectionPending()) return;
    }
    // An immortal hero still answers with effect and sound, but returns before any damage is
    // booked.
    if (stats.IsImmortal()) {
        PulseImmortalityEffect();
        ShowBlockEffect(data);
        PlaySound("hero_immortal_hit");
        return;
    }
    const bool ignoresBlock = attacker != nullptr && attacker->IgnoresBlock();
    bool blocked = false;
    if (!ignoresBlock && !data->unblockable) {
        if (auto* blocking = dynamic_cast<IBlockingState*>(GetCurrentState())) blocked = blocking->IsBlocking();
    }
    // On a climb only an attacker that ignores blocks can reach him. The blow's own unblockable
    // flag isn't enough here, though it does get past a block on the ground.
    if (state == CharStateClimb && !ignoresBlock) return;

    const int attackerDamage = attacker != nullptr ? attacker->GetDamage() : 0;
    // The cast cuts the fraction: a factor of 1.5 and a damage of 5 give 7.5, so 7. A block
    // multiplies by 0. Without an attacker the damage is 0, and so is any result below 1.
    const int damage = static_cast<int>(data->zone->damageFactor * static_cast<float>(attackerDamage) * (blocked ? 0.0f : 1.0f));
    const int amount = damage >= 1 ? damage : 0;
    // Both calls are made for an amount of 0 too, so a blocked blow is still reported.
    stats.TakeDamage(amount);
    OnDamaged(amount, blocked);

    if (blocked) {
        PlaySound(PickSound(SwordBlockSounds));
        ShowBlockEffect(data);
    } else {
        PlaySound(PickSound(HeroHitSounds));
        ShowBloodEffect(data);
    }

    // Death is tested after the damage is booked and goes before the hurt reactions. The data
    // travels with the state so that the state can use the blow that killed him.
    if (stats.IsDead()) {
        QueueState(CharStateDeath, data);
        PlaySound(PickSound(HeroDieSounds));
    } else if (damage >= 1) {
        // A blow with knock-down force changes his state; a lighter one only raises an event and
        // leaves the answer to the current state. A blow without damage does neither.
        if (data->knockDown > 0.0f)
            QueueState(CharStateHit, data);
        else
            SetEvent(CharacterEvents::Hit);
        ICharacterWorld::Current().OnHeroHurt();
    }
}

int Character::GetDamage() { return static_cast<int>(RunStatistics::Instance().GetDamage()); }

// Chooses the push and the bone it acts on, by who struck. A velocity from the attacker replaces
// the one drawn for an enemy's blow, while several trap kinds use their own push regardless. A
// missing attacker fails both casts and ends in the fallback.
b2Vec2 Character::GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) {
    IAttacker* attacker = attack.attacker;
    std::optional<b2Vec2> own;
    if (attacker != nullptr) own = attacker->GetPushVelocity(attack);
    std::string boneName = "hero_torso";
    // The lambda reads boneName when it is called, so a case must set the name first. If the
    // ragdoll has no such bone, the caller's bone stays as it was.
    auto finish = [&](const b2Vec2& impulse) {
        if (CharacterRagdollBone* named = GetRagdollBone(boneName)) bone = named;
        return impulse;
    };
    // The attacker's own velocity goes first; without one the base class decides.
    auto fallback = [&]() -> b2Vec2 {
        if (own) return finish(*own);
        return CharacterBase::GetHitImpulse(attack, fatal, bone);
    };
    CharacterRagdoll* ragdoll = GetRagdoll();
    auto* character = dynamic_cast<CharacterBase*>(attacker);
    if (character != nullptr && character->IsEnemy()) {
        b2Vec2 drawn;
        // A missing zone counts as 0 and takes the fallback, as does an unknown one. For the other
        // three, a lower hit lifts him more: up to 0.5 at the head, but 2 to 4 in zone 3.
        switch (attack.zone ? attack.zone->zone : 0) {
            case 1: boneName = "hero_head"; drawn = DrawAcrossThenUp(1.5f, 3.0f, 0.0f, 0.5f); break;
            case 2: boneName = "hero_torso"; drawn = DrawAcrossThenUp(2.0f, 4.0f, 0.0f, 1.0f); break;
            case 3: boneName = "hero_ass"; drawn = DrawAcrossThenUp(0.5f, 2.0f, 2.0f, 4.0f); break;
            default: return fallback();
        }
        // The draw has been made even if the attacker's velocity replaces it, but the bone chosen
        // by the zone is kept in both cases.
        return finish(own ? *own : drawn);
    }
    if (auto* trap = dynamic_cast<TrapAttacker*>(attacker)) {
        auto breakJoints = [&](int count, float force, float delay) {
            // Joints break only when the blow is fatal and a ragdoll exists.
            if (fatal && ragdoll != nullptr) ragdoll->BreakRandomJoints(count, force, delay);
        };
        const float heroX = getPosition().x;
        const float trapX = trap->GetPosition().x;
        switch (trap->GetKindId()) {
            case 0:
                breakJoints(2, 90.0f, 0.2f);
                return fallback();
            case 1:
                breakJoints(5, 90.0f, 0.1f);
                // A trap at or behind his x throws him forward; one ahead of him gives no push,
                // and the zero is returned as a real result, not as a fallback.
                return finish(trapX <= heroX ? b2Vec2(2.0f, 0.0f) : b2Vec2(0.0f, 0.0f));
            case 2:
                boneName = "hero_ass";
                breakJoints(3, 75.0f, 0.2f);
                return finish(trapX <= heroX ? b2Vec2(2.0f, 0.0f) : b2Vec2(0.0f, 0.0f));
            case 4: {
                // Height of the trap above his middle. With the hero at y = 100, a height of 120
                // and the trap at 170, d is 170 - 160 = 10 and the torso takes the push. Above 30
                // it is the head, and from -20 down the thigh.
                const float d = trap->GetPosition().y - (getPosition().y + getContentSize().height / 2.0f);
                boneName = d > 30.0f ? "hero_head" : d > 0.0f ? "hero_torso" : d > -20.0f ? "hero_ass" : "hero_thigh";
                b2Body* body = GetBody();
                // A hero who rises faster than 10 is pushed down by 5, while any other gets a lift
                // of 2.
                const bool risingFast = body != nullptr && body->GetLinearVelocity().y > 10.0f;
                return finish(b2Vec2(-static_cast<float>(Random::Int(3, 5)), risingFast ? -5.0f : 2.0f));
            }
            case 5:
                breakJoints(2, 50.0f, 0.2f);
                return finish(b2Vec2(Random::Float(-3.0f, -2.0f), -1.0f));
            case 6:
                boneName = "hero_ass";
                breakJoints(4, 50.0f, 0.2f);
                return finish(b2Vec2(Random::Float(1.0f, 2.0f), -1.0f));
            default:
                return fallback();
        }
    }
    return fallback();
}

// --- Immortality effect ---

void Character::UpdateImmortalityEffect() { UpdateImmortalityEffect(RunStatistics::Instance().IsImmortal()); }

void Character::ShowImmortalityEffect(bool immortal) {
    if (immortal) {
        if (m_immortalitySprites[0] == nullptr) {
            // Both sprites are made before either is stored, so the array holds two or none, and
            // testing the first entry answers for both.
            engine::CCSprite* made[2] = {TextureManager::Instance().CreateSprite("immortal.png", 1),
                                         TextureManager::Instance().CreateSprite("immortal.png", 1)};
            if (made[0] == nullptr || made[1] == nullptr) return;  // no frame: no effect (both autoreleased)
            for (int i = 0; i < 2; ++i) {
                engine::CCSprite* sprite = made[i];
                if (m_layer != nullptr) m_layer->AddSprite(sprite, 3, 1);
                sprite->setScale(m_immortalityScale);
                sprite->setFlipY(i == 1);
                // The hero's own reference keeps the sprite alive whatever its parent does; the
                // destructor gives it back.
                sprite->retain();
                m_immortalitySprites[i] = sprite;
            }
            AnimateImmortalityEffect();
        }
        if (!m_immortalitySprites[0]->isVisible()) {
            for (engine::CCSprite* sprite : m_immortalitySprites) sprite->setVisible(true);
        }
        // The place is set on every call while he is immortal, so the pair follows the torso;
        // creation and showing happen only on a change.
        const engine::CCPoint at = GetTorsoPosition() - m_immortalityOffset;
        m_immortalitySprites[0]->setPosition(at);
        m_immortalitySprites[1]->setPosition(at);
    } else if (m_immortalitySprites[0] != nullptr && m_immortalitySprites[0]->isVisible()) {
        for (engine::CCSprite* sprite : m_immortalitySprites) sprite->setVisible(false);
    }
}

void Character::AnimateImmortalityEffect() {
    if (m_immortalitySprites[0] == nullptr || m_immortalitySprites[1] == nullptr) return;
    using namespace engine;
    // The two sprites run in opposition: one turns 10 degrees one way while the other turns back,
    // and one fades to 60 while the other rises to 255. Each loop takes 0.6 seconds.
    for (int i = 0; i < 2; ++i) {
        CCSprite* sprite = m_immortalitySprites[i];
        // The old loops must go first, or each restart would add another set on top.
        sprite->stopAllActions();
        const bool first = i == 0;
        CCActionInterval* rotate = CCRotateBy::create(0.6f, first ? 10.0f : -10.0f);
        CCActionInterval* fade = CCSequence::createWithTwoActions(CCFadeTo::create(0.3f, first ? 60 : 255),
                                                                  CCFadeTo::create(0.3f, first ? 255 : 60));
        CCActionInterval* scale = CCSequence::createWithTwoActions(CCScaleTo::create(0.3f, m_immortalityScale + 0.05f),
                                                                   CCScaleTo::create(0.3f, m_immortalityScale - 0.05f));
        sprite->runAction(CCRepeatForever::create(rotate));
        sprite->runAction(CCRepeatForever::create(fade));
        sprite->runAction(CCRepeatForever::create(scale));
    }
}

void Character::PulseImmortalityEffect() {
    if (m_immortalitySprites[0] == nullptr || m_immortalitySprites[1] == nullptr) return;
    using namespace engine;
    for (CCSprite* sprite : m_immortalitySprites) {
        sprite->stopAllActions();
        // The sprites swell by 0.5 and shrink back in 0.2 seconds; the endless loops were stopped
        // above, as they would fight over the scale, and the callback starts them again. A hit
        // during a pulse begins a new one from the current size.
        sprite->runAction(CCSequence::create(CCScaleTo::create(0.1f, m_immortalityScale + 0.5f),
                                             CCScaleTo::create(0.1f, m_immortalityScale),
                                             CCCallFunc::create([this]() { AnimateImmortalityEffect(); }), nullptr));
    }
}

void Character::HideImmortalityEffect() {
    for (engine::CCSprite* sprite : m_immortalitySprites) {
        if (sprite == nullptr) continue;
        // Without this the endless fade would bring the opacity up again after the fade-out.
        sprite->stopAllActions();
        sprite->runAction(engine::CCFadeOut::create(0.3f));
    }
}

// --- Strikes ---

float Character::AttackCooldownTime() {
    const int32_t agility = CharacterData::Instance().GetAgility();
    // Agility 10 gives 0.25 seconds and 20 gives 0.125. Zero or less counts as 10, which avoids
    // dividing by zero.
    return 10.0f / static_cast<float>(agility > 0 ? agility : 10) * 0.25f;
}

bool Character::StartAttack(int openAnimationId, int guardedAnimationId, const b2Vec2& push,
                            std::function<void()> completion) {
    // A new strike may also begin while one is running, provided that one has already landed; this
    // is how strikes are chained.
    if (!CanAttack() && !HasAttackHit()) return false;
    bool inRange = false;
    IEnemyQueries& enemies = IEnemyQueries::Instance();
    CharacterBase* nearest = enemies.FindNearestAhead(this, inRange);
    CharacterBase* target = inRange ? nearest : nullptr;

    // The flag is cleared before the animation starts, so the new strike's frame callback may land
    // its own blow.
    m_attackHasHit = false;
    m_attackPush = push;
    m_attackCompletion = std::move(completion);
    m_attacking = true;
    SetWeaponVisible(true);

    if (target != nullptr) {
        // A target that can block gets one chance in 101 to raise its guard now, before the strike
        // picks its animation.
        if (target->HasAnimation(AnimBlock) && Random::Int(0, 101) == 0 && !enemies.SkipsBlock(target))
            target->SetState(CharStateBlock);
        // A target that has just begun to block counts as guarded. With no target in range the
        // value of the strike before is kept.
        m_targetWasOpen = target->GetCurrentStateId() != CharStateBlock;
    }
    int id = guardedAnimationId;
    // The open animation needs an open target that can be bumped, or no target at all; the rest
    // get the guarded one.
    if (m_targetWasOpen) id = (target != nullptr && !enemies.IsBumpEnabled(target)) ? guardedAnimationId : openAnimationId;

    FTCAnimationHandle* handle = PlayAnimation(id, FTCCharacter::kKeepWhenSame, AttackBlend, engine::CCPoint(0, 0), 0);
    m_hitFrame = handle != nullptr ? GetAnimationHitFrame(id, handle->name) : 0;
    if (handle != nullptr) {
        handle->frameCallback = FTCAnimationCallback(this, &Character::OnAttackFrame);
        handle->endCallback = FTCAnimationCallback(this, &Character::OnAttackEnd);
    }
    PlaySound(SwordAttackSounds[Random::Int(0, AttackSoundCount)]);
    return true;
}

void Character::OnAttackFrame(void*, FTCAnimationEventArgs& event) {
    // The test is "at or past" the hit frame, so a skipped frame doesn't lose the blow. As long as
    // no enemy is in range, each later frame tries again.
    if (m_attackHasHit || event.frame < m_hitFrame) return;
    bool inRange = false;
    IEnemyQueries& enemies = IEnemyQueries::Instance();
    // The enemy is looked up again because he may have moved since the start of the strike, so the
    // one hit need not be the one aimed at.
    CharacterBase* enemy = enemies.FindNearestAhead(this, inRange);
    if (enemy == nullptr || !inRange) return;

    auto data = std::make_shared<AttackData>();
    data->target = enemy;
    data->attacker = this;
    data->zone = SelectTargetZone(enemy);
    float reach = 0.0f;
    // The cast relies on the event carrying the CharacterAnimation row that was played; without
    // data the reach is 0.
    if (auto* variant = static_cast<CharacterAnimation*>(event.data.get())) reach = variant->reach;
    const float height = enemy->getContentSize().height;
    // A reach above the enemy's height drops to 0.3 of that height: 60 against a height of 50
    // gives 15, against 100 it stays 60.
    data->point = engine::CCPoint(0.0f, reach > height ? 0.3f * height : reach);
    data->knockDown = 0.0f;
    enemy->OnAttacked(this, data);

    // Both fighters get the same push, so they move on together. A target that was guarded at the
    // start isn't pushed, and neither is the hero.
    if (m_targetWasOpen && enemies.IsBumpEnabled(enemy)) {
        ApplyPush(GetBody(), m_attackPush);
        ApplyPush(enemy->GetBody(), m_attackPush);
    }
    m_attackHasHit = true;
}

void Character::OnAttackEnd(void*, FTCAnimationEventArgs&) { OnAttackEnd(); }

void Character::OnAttackEnd() {
    // The strike is closed and the cooldown set before the completion runs, because a strike
    // started there sets its own values, which must not be overwritten.
    m_attacking = false;
    m_attackCooldown = AttackCooldownTime();
    if (m_attackCompletion) {
        // The completion may start the next strike, which replaces the stored function.
        std::function<void()> completion = m_attackCompletion;
        completion();
    }
}

// Ends a strike without calling the completion, and puts the figure's playing speed back to 1 in
// case the strike had changed it.
void Character::FinishAttack() {
    if (FTCCharacter* figure = GetSkeleton()) figure->GetState().speed = 1.0f;
    m_attacking = false;
    m_attackCooldown = AttackCooldownTime();
}

}  // namespace game
