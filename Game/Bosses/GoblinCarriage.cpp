/*
 * Runs a boss fight in two phases: a carriage racing the hero with two goblins on its seat, then,
 * once both are dead, a crash and an ogre fighting on foot. Each step steers the carriage, sets
 * the goblins and the seat's platform in place, and then handles boarding, the crash and the bombs
 * in that order. The driving state is shared by all of these and is also changed by blows on the
 * goblins. Those blows come back through the two hit methods and are taken from the carriage's own
 * hit points as well, so it can die before it ever crashes.
 */
#include "Game/Bosses/GoblinCarriage.h"

#include <algorithm>
#include <cmath>

#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Bosses/CarriageGoblinAttacker.h"
#include "Game/Bosses/CarriageGoblinCoach.h"
#include "Game/Bosses/IBossWorld.h"
#include "Game/Bosses/ZonedAttack.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/OgreFigure.h"
#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/BombProjectile.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

using engine::CCPoint;
using engine::CCSize;

namespace {

// Initialising this constant enters the carriage in the boss factory, so nothing else here has to
// call Register.
const bool kRegistered = GoblinCarriage::Register();

constexpr int kSoundGroup = 2;
constexpr float kBlend = 0.2f;
constexpr int kRunFlags = FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame;
constexpr int kAnimDrive = AnimRun;   // walk pace, and after the crash his walk
constexpr int kAnimGallop = 5;        // above 7 m/s, and after the crash his charge
constexpr int kAnimStandStill = 43;
constexpr int kAnimTrip = 15;
constexpr int kZoneAnimation = 17;    // his own blows name no attack of the hero
const CCPoint kSensorOffset(18.0f, 5.0f);

// The point turned by a part's rotation (degrees, clockwise as the parts turn).
CCPoint Rotated(const CCPoint& point, float degrees) {
    // The minus turns clockwise degrees into the counterclockwise angle the formula expects. The
    // point (10, 0) turned by 90 degrees becomes (0, -10), which is straight down.
    const float radians = -degrees * static_cast<float>(M_PI) / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return CCPoint(point.x * c - point.y * s, point.x * s + point.y * c);
}

b2Vec2 ToMetres(const CCPoint& points) {
    const CCPoint metres = ScreenUtils::ScreenToPhysics(points);
    return b2Vec2(metres.x, metres.y);
}

// The angle is set to 0 as well, so the platform and the sensor stay level however the seat tilts.
void MoveBody(b2Body* body, const b2Vec2& to) {
    if (body != nullptr) body->SetTransform(to, 0.0f);
}

}  // namespace

bool GoblinCarriage::Register() {
    return BossFactory::Instance().Register(BossGoblinCarriage, [](std::unique_ptr<BossContext>& context) {
        return BossFactory::CreateKind<GoblinCarriage>(BossGoblinCarriage, context);
    });
}

GoblinCarriage::GoblinCarriage(const BossDescriptor& descriptor, std::unique_ptr<BossContext>& context)
    : Boss(descriptor, context, "ogre") {}

GoblinCarriage::~GoblinCarriage() {
    // The goblins may outlive the carriage by a moment (their parent lets them go after it): their
    // blows reach no one from now on.
    if (m_attacker != nullptr) m_attacker->Detach();
    if (m_coach != nullptr) m_coach->Detach();
    // The attacks and the trackers were built with a pointer to this carriage. The attacks go
    // first, while the list that OnGrenadeRemoved searches is still filled.
    m_grenadeAttack.reset();
    m_bombAttack.reset();
    m_bombTrackers.clear();
    m_boardingSensor.reset();
    m_platform.reset();
}

std::shared_ptr<FTCSettings> GoblinCarriage::LoadSettings() { return FTCSettings::Load("skeletalogre"); }

bool GoblinCarriage::init() {
    // Each goblin gets a context of its own, filled from the carriage's preload flag, layer and
    // level.
    const auto makeGoblin = [this](int type) {
        auto context = std::make_unique<EnemyContext>();
        context->preload = m_context->preload;
        context->layer = m_context->layer;
        context->level = m_context->level;
        return EnemyFactory::Instance().Create(type, context);
    };
    // The cast gives null when the factory returns nothing or another type. The rest of the class
    // therefore tests both goblins before using them and counts a missing one as not alive.
    m_attacker = dynamic_cast<CarriageGoblinAttacker*>(makeGoblin(CarriageGoblinAttacker::kEnemyType));
    m_coach = dynamic_cast<CarriageGoblinCoach*>(makeGoblin(CarriageGoblinCoach::kEnemyType));
    // Preloading: the goblins' figures are cached now; the carriage's own follow in Enemy::init.
    if (m_context->preload) {
        Enemy::init();
        return false;
    }
    if (!Enemy::init()) return false;

    const float damage = m_descriptor.Damage(GetLevel());
    // Blows on the hero are built from damage factors, so the configured values are divided by the
    // base damage: a value of 60 over a base of 40 gives 1.5. A base of 0 gives a factor of 0
    // instead of a division by zero.
    const auto factor = [&](int id) { return damage > 0.0f ? GetAttackValue(id) / damage : 0.0f; };
    m_strikeFactor = factor(kStrikeAttack);
    m_chargeFactor = factor(kChargeAttack);
    m_grenadeFactor = factor(kGrenadeAttack);

    AddAnimation(AnimStand, "ogre_battle_idle");
    AddAnimation(kAnimStandStill, "skeleton_ogre_idle");
    AddAnimation(kAnimDrive, "skeleton_ogre_walk");
    AddAnimation(kAnimGallop, "skeleton_ogre_run");
    AddAnimation(AnimAttackHead, "ogre_battle_attack_a", 8, 40.0f);
    AddAnimation(AnimAttackTorso, "ogre_battle_attack_b", 18, 30.0f);
    for (const FigureAnimationRow& row : ogrefigure::kReactions) AddAnimation(row.id, row.name);
    AddAnimation(kAnimTrip, "skeleton_ogre_trip");
    for (const FigureAnimationRow& row : ogrefigure::kStandUps) AddAnimation(row.id, row.name);
    AddTargetZone(TargetZoneHead, "enemy_ogre_head", 1.5f, AnimAttackHead);
    AddTargetZone(TargetZoneTorso, "enemy_ogre_torso", 1.2f, AnimAttackHead);
    AddTargetZone(TargetZoneLegs, "enemy_ogre_ass", 1.0f, AnimAttackTorso);

    setContentSize(CCSize(30.0f, 80.0f));
    // Has to follow setContentSize, since the area is worked out from that size.
    SetVisibleArea(false);

    if (m_attacker != nullptr) {
        addChild(m_attacker);
        m_attacker->Attach(this, static_cast<int>(GetAttackValue(kAttackerHitPoints)),
                           static_cast<int>(GetAttackValue(kAttackerDamage)));
        m_attackerOffset = CCPoint(-5.0f, 0.0f);
        // The draw order is changed in whichever parent holds the figure, which need not be the
        // goblin itself.
        if (FTCCharacter* figure = m_attacker->GetSkeleton(); figure != nullptr && figure->getParent() != nullptr)
            figure->getParent()->reorderChild(figure, 3);
    }
    if (m_coach != nullptr) {
        addChild(m_coach);
        m_coach->Attach(this, static_cast<int>(GetAttackValue(kCoachHitPoints)));
        m_coachOffset = CCPoint(18.0f, 5.0f);
        if (FTCCharacter* figure = m_coach->GetSkeleton(); figure != nullptr && figure->getParent() != nullptr)
            figure->getParent()->reorderChild(figure, 3);
    }
    HideHealthBar();

    // Rows are indexed by state and hold the state, distance band, duration, speed limits and
    // acceleration limits. Cruise thus keeps 300 to 310 points from the hero for 8 to 11 seconds,
    // at a speed of 5 to 11, with an acceleration between -2 and 20. Drive looks a row up by the
    // current state, so every state needs its own.
    m_stateParams[Cruise] = {Cruise, 300.0f, 310.0f, 8.0f, 11.0f, 5.0f, 11.0f, -2.0f, 20.0f};
    m_stateParams[Lash] = {Lash, 160.0f, 180.0f, 3.0f, 4.0f, 5.0f, 11.0f, -2.0f, 50.0f};
    // Braking to a little below 0 is what makes a waiting carriage count as standing.
    m_stateParams[Wait] = {Wait, 310.0f, 320.0f, 0.0f, 0.0f, -0.01f, 11.0f, -20.0f, 20.0f};
    // Leaving, it drives at least a window and its margin ahead, so that it is surely off screen
    // (and removed) wherever the hero stands on the screen.
    const float leaveDistance = std::max(600.0f, ScreenUtils::GetScreenSize().width + 300.0f);
    m_stateParams[LeaveState] = {LeaveState, leaveDistance, leaveDistance, 0.0f, 0.0f, 8.0f, 15.0f, -10.0f, 200.0f};
    // With a band of 0 to 0 any gap counts as too wide, so Drive brakes towards the lowest speed,
    // 4 here and 8 while riding, unless the hero is in front.
    m_stateParams[Boarding] = {Boarding, 0.0f, 0.0f, 0.0f, 0.0f, 4.0f, 11.0f, -20.0f, 50.0f};
    m_stateParams[Riding] = {Riding, 0.0f, 0.0f, 0.0f, 0.0f, 8.0f, 9.0f, -20.0f, 50.0f};
    // Equal limits make Drive clamp the speed to exactly 13 on its first step in this state,
    // whatever the acceleration.
    m_stateParams[ThrowOff] = {ThrowOff, 0.0f, 0.0f, 0.0f, 0.0f, 13.0f, 13.0f, 0.0f, 250.0f};

    m_platform = std::make_unique<PhxEntity>(PhxKindGround, nullptr);
    PhxEnvironment platform(0.8f, 0.1f, 0.0f, 0.0f);
    m_platform->CreateBody(platform);
    m_boardingSensor = std::make_unique<PhxEntity>(PhxKindTrigger, nullptr);
    PhxCharacterTrigger sensor(b2Vec2(0.2f, 0.2f), b2Vec2(0.0f, 0.0f), true);
    m_boardingSensor->CreateBody(sensor);
    // Stays off until UpdateBoarding switches it on, which needs the attacker dead and the coach
    // alive.
    m_boardingSensor->SetActive(false);
    // Inside the physics step only noted: the boarding step acts on it.
    m_boardingSensor->AddContactHandlerForKind(PhxKindHero,
                                               [this](b2Contact*, PhxEntity*, PhxEntity*) { m_sensorTouched = true; });

    struct Throw {
        std::unique_ptr<RangedAttackType>* slot;
        const char* sprite;
        float gravity;
    };
    // Bomb and grenade differ only in sprite and gravity. They share the launch and hit callbacks,
    // so those have to tell the two apart by the sender or by whether a tracker exists.
    for (const Throw& t : {Throw{&m_bombAttack, "enemy_goblin_trap.png", 0.5f}, Throw{&m_grenadeAttack, "enemy_goblin_grenade.png", 0.6f}}) {
        auto bomb = std::make_unique<BombProjectile>(t.sprite, kSeatPart, 0.3f, 15.0f, 2.0f, -10.0f, t.gravity, 10.0f);
        *t.slot = std::make_unique<RangedAttackType>(this, std::move(bomb), 150.0f, 350.0f, AnimEnemyAttackA);
        (*t.slot)->onLaunched = RangedAttackType::Callback{this, &GoblinCarriage::OnBombLaunched};
        (*t.slot)->onHit = RangedAttackType::Callback{this, &GoblinCarriage::OnBombHit};
        (*t.slot)->SetKeepArea(ThrowKeepArea());
    }
    // Only grenades get trackers, so only their removal has to be reported.
    m_grenadeAttack->onRemoved = RangedAttackType::Callback{this, &GoblinCarriage::OnGrenadeRemoved};

    SoundManager& sounds = SoundManager::Instance();
    for (const char* name : {"goblincarriage_throw_bomb", "goblincarriage_throw", "goblincarriage_lash",
                             "goblincarriage_bomb_explosion", "goblincarriage_onboard", "goblincarriage_crash"})
        sounds.AddToGroup(kSoundGroup, name);
    return true;
}

engine::CCRect GoblinCarriage::ThrowKeepArea() {
    // The carriage races at the right edge of the screen and beyond it: what it throws from there
    // flies on until it has passed that margin too.
    const CCSize window = ScreenUtils::GetScreenSize();
    const float margin = RangedAttackType::KeepMargin;
    // The rectangle takes an origin and a size, so the margin added to the width only makes up for
    // the shifted origin. It spans from -margin to the window's width plus kRightMargin, and from
    // -margin up to the window's height.
    return engine::CCRect(-margin, -margin, window.width + margin + kRightMargin, window.height + margin);
}

// Both rectangles start left of and below the window, and their sizes count from there. With a 30
// by 80 carriage the crashed area runs from -30 to 30 points short of nothing, that is, exactly to
// the window's right edge, while the driving area starts at -160.
void GoblinCarriage::SetVisibleArea(bool crashed) {
    const CCSize size = getContentSize();
    const CCSize window = ScreenUtils::GetScreenSize();
    // On the carriage it is in play well behind and ahead of the screen, as it races the hero.
    m_visibleRect = crashed ? engine::CCRect(-size.width, -size.height, window.width + size.width, window.height + size.height)
                            : engine::CCRect(-160.0f, -size.height, window.width + kRightMargin, window.height + size.height);
}

bool GoblinCarriage::AttackerAlive() const { return m_attacker != nullptr && !m_attacker->IsDead(); }
bool GoblinCarriage::CoachAlive() const { return m_coach != nullptr && !m_coach->IsDead(); }

CCPoint GoblinCarriage::GetSeatPoint() const {
    float rotation = 0.0f;
    return GetSeat(rotation);
}

// Always writes the rotation, which stays 0 on the fallbacks. Without a figure the result is the
// carriage's own position, and without the seat part it is the figure's, so callers get a usable
// point in either case.
CCPoint GoblinCarriage::GetSeat(float& rotation) const {
    rotation = 0.0f;
    FTCCharacter* figure = GetSkeleton();
    if (figure == nullptr) return getPosition();
    // Read every step: the seat's place in the pose of the frame shown, worked out for the seat
    // alone, so that the step does not pose the whole carriage before the drawing does.
    FTCSprite* seat = figure->Skeleton().Find(m_seatPart);
    FTCCharacter::PartPlace place;
    if (seat == nullptr || !figure->GetPartPlace(m_seatPart, place)) return figure->getPosition();
    rotation = place.rotation;
    // The middle of the seat's picture, wherever its sheet puts the part's anchor; mirrored, as
    // the carriage faces right.
    const engine::CCSize size = seat->getContentSize();
    // Anchors are fractions of the size. For a part at (40, 60), unrotated, 20 by 10 in size and
    // anchored at (0, 0), the middle is (50, 65), and mirroring makes it (-50, 65) from the
    // figure's position.
    const CCPoint anchor = seat->getAnchorPoint();
    const CCPoint middle =
        place.position + Rotated(CCPoint((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height), place.rotation);
    return CCPoint(-middle.x, middle.y) + figure->getPosition();
}

void GoblinCarriage::SetBodyVelocity(float x) {
    b2Body* body = GetBody();
    if (body == nullptr || body->GetType() == b2_staticBody) return;
    // A speed of 0 does not wake a sleeping body, so a standing carriage may stay asleep.
    if (x != 0.0f) body->SetAwake(true);
    // It drives level, but one brought in above the road still comes down onto it.
    const float fall = std::min(0.0f, body->GetLinearVelocity().y);
    // Only downward motion is kept: a vertical speed of -4 stays, while 3 becomes 0, so a bump
    // cannot lift the carriage.
    body->SetLinearVelocity(b2Vec2(x, fall));
}

void GoblinCarriage::SetPlaybackSpeed(float speed) {
    if (FTCCharacter* figure = GetSkeleton()) figure->GetState().speed = speed;
}

// --- Every step ---------------------------------------------------------------------------------

void GoblinCarriage::Update(float dt) {
    Boss::Update(dt);
    // Read once, before the goblins' own updates: one that dies in them is still set on the seat
    // this step, while UpdateCrash asks again and sees the death.
    const bool goblinAlive = AttackerAlive() || CoachAlive();
    if (goblinAlive && !IsDead() && m_hero != nullptr) {
        // Applies the speed worked out in the previous step. What Drive computes now reaches the
        // body on the next one.
        SetBodyVelocity(m_speed);
        SetFlipped(true);
        Drive(dt);
    }
    if (m_attacker != nullptr) m_attacker->Update(dt);
    if (m_coach != nullptr) m_coach->Update(dt);

    float rotation = 0.0f;
    const CCPoint seat = GetSeat(rotation);
    if (goblinAlive) {
        if (m_coach != nullptr) {
            m_coach->setPosition(seat + Rotated(m_coachOffset, rotation));
            m_coach->SetFlipped(true);
        }
        if (m_attacker != nullptr) m_attacker->setPosition(seat + Rotated(m_attackerOffset, rotation));
        OrderAttacker(dt);
        if (m_platform != nullptr) MoveBody(m_platform->GetBody(), ToMetres(seat));
    }
    // The three calls below use the hero without testing him, so they must stay behind this check.
    if (m_hero == nullptr) return;
    UpdateBoarding(seat, dt);
    UpdateCrash(dt);
    UpdateBombs(dt);
}

// Picks the state from the hero's pace, an acceleration from the distance, and then the speed and
// the animation. Only m_speed is changed here, and Update passes it on to the body.
void GoblinCarriage::Drive(float dt) {
    const float heroX = m_hero->getPositionX();
    const float x = getPositionX();
    const float d = std::fabs(heroX - x);
    b2Body* heroBody = m_hero->GetBody();
    const float heroSpeed = heroBody != nullptr ? heroBody->GetLinearVelocity().x : 0.0f;
    // A hero slower than 1 m/s makes the carriage wait, except in the states that boarding,
    // riding, throwing off or leaving must see through. Once he moves again, waiting gives way to
    // cruising.
    if (std::fabs(heroSpeed) < 1.0f) {
        if (m_state != LeaveState && m_state != Boarding && m_state != Riding && m_state != ThrowOff) m_state = Wait;
    } else if (m_state == Wait) {
        m_state = Cruise;
    }
    const CarriageStateParams& p = m_stateParams[m_state];
    // The correction grows with the error up to the state's limit. In Cruise a distance of 311
    // gives -1 and 330 gives -2, while 290 gives 10 and 200 gives 20.
    if (d > p.maxDistance) {
        m_acceleration = std::max(p.minAcceleration, p.maxDistance - d);
    } else if (d < p.minDistance) {
        m_acceleration = std::min(p.maxAcceleration, p.minDistance - d);
    } else {
        // Within its band it matches the hero's pace.
        const float e = heroSpeed - m_speed;
        // The dead zone of 0.1 stops the speed from flickering between 10 and -10 once the two
        // paces match.
        m_acceleration = std::fabs(e) < 0.1f ? 0.0f : (e > 0.0f ? 10.0f : -10.0f);
    }
    // A hero who got ahead is overtaken again at once.
    if (heroX > x) m_acceleration = 200.0f;
    if (m_state == Lash && CoachAlive()) m_coach->Lash();

    m_speed += m_acceleration * dt;
    m_speed = std::min(m_speed, p.maxSpeed);
    // The lower limit is applied last. In Wait this lets braking end at -0.01 instead of running
    // on into reverse.
    m_speed = std::max(m_speed, p.minSpeed);
    // Far ahead of a hero left behind it waits for him; one that leaves drives on out of sight.
    if (d > ScreenUtils::GetScreenSize().width && m_state != LeaveState) m_speed = 0.0f;

    m_stateTimer += dt;
    // Only Cruise and Lash take turns by time. For the other states the timer just starts over,
    // and they end through the hero's pace, boarding or blows.
    if (m_stateTimer > m_stateDuration) {
        if (m_state == Cruise)
            m_state = Lash;
        else if (m_state == Lash)
            m_state = Cruise;
        m_stateTimer = 0.0f;
        const CarriageStateParams& next = m_stateParams[m_state];
        m_stateDuration = Random::Float(next.minDuration, next.maxDuration);
    }

    // A carriage at a standstill (a speed of exactly 0 only far from the hero, off screen) stands.
    const float rate = m_speed != 0.0f ? GetMoveAnimationRate() : 0.0f;
    if (rate > 0.0f) {
        PlayAnimation(m_speed > 7.0f ? kAnimGallop : kAnimDrive, kRunFlags, kBlend);
        SetPlaybackSpeed(rate);
        if (CoachAlive()) m_coach->StopSmoking();
    } else {
        SetPlaybackSpeed(1.0f);
        PlayAnimation(kAnimStandStill, kRunFlags, kBlend);
        if (CoachAlive()) m_coach->StartSmoking();
    }
}

// Builds the blow for every strike the carriage itself deals, with the hero as its target, so
// m_hero must be set. A damage factor of 0 gives a blow that only knocks him down.
std::shared_ptr<AttackData> GoblinCarriage::HeroAttack(float damageFactor, float knockDown) {
    TargetZone zone;
    zone.zone = TargetZoneNone;
    zone.damageFactor = damageFactor;
    zone.attackerAnimationId = kZoneAnimation;
    std::shared_ptr<AttackData> attack = MakeZonedAttack(zone);
    attack->target = m_hero;
    attack->attacker = this;
    attack->knockDown = knockDown;
    attack->silent = true;
    return attack;
}

void GoblinCarriage::OrderAttacker(float dt) {
    if (!AttackerAlive() || m_state == Lash || IsDead() || m_hero == nullptr ||
        m_hero->GetCurrentStateId() == CharStateResurrection)
        return;
    // The limit is drawn anew each step, so an order cannot come before 1 second and is certain
    // after 4. In between, the chance per step grows with the wait: about one in ten at 1.3
    // seconds and half at 2.5. The timer stands still while orders are held back by the checks
    // above.
    if (m_attackerOrderTimer > Random::Float(1.0f, 4.0f)) {
        auto order = std::make_shared<AttackData>();
        order->target = m_hero;
        order->attacker = this;
        order->zone = &TargetZone::Default();
        order->silent = true;
        m_attacker->SetState(CharStateAttack, order);
        m_attackerOrderTimer = 0.0f;
    }
    m_attackerOrderTimer += dt;
}

// --- The hero on the carriage -------------------------------------------------------------------

void GoblinCarriage::UpdateBoarding(const CCPoint& seat, float dt) {
    // Boarding is possible only between the attacker's death and the coach's. The early return
    // also keeps the sensor from being moved outside that phase.
    if (AttackerAlive() || !CoachAlive()) return;
    if (m_state == LeaveState && m_onBoard) {
        StrikeHero();
        m_onBoard = false;
        return;
    }
    // The sensor sits 18 points left of the seat and 5 below it. The same point is where the hero
    // is pulled to and held.
    const b2Vec2 sensorAt = ToMetres(seat - kSensorOffset);
    if (m_boardingSensor != nullptr) {
        m_boardingSensor->SetActive(true);
        MoveBody(m_boardingSensor->GetBody(), sensorAt);
    }
    b2Body* heroBody = m_hero->GetBody();
    const CharacterStateId heroState = m_hero->GetCurrentStateId();
    // The hero reached the seat (the sensor's contact, or the end of his pull onto it).
    if (m_sensorTouched || (m_boarding && m_boardingTimer > 0.6f)) {
        m_sensorTouched = false;
        if (m_boarding || m_state == LeaveState) OnHeroBoarded();
    }
    // A pull starts only from a falling jump within reach of the carriage. Both start points are
    // noted in metres, and the coach's hit count begins anew for each ride.
    if (!m_jumpedOff && !m_boarding && !m_onBoard && heroState == CharStateJump &&
        std::fabs(m_hero->getPositionX() - getPositionX()) < kBoardingReach && IBossWorld::Instance().IsHeroComingDown() &&
        heroBody != nullptr && heroBody->GetLinearVelocity().y < 0.0f) {
        m_boarding = true;
        m_state = Boarding;
        m_heroStart = CCPoint(heroBody->GetPosition().x, heroBody->GetPosition().y);
        m_sensorStart = CCPoint(sensorAt.x, sensorAt.y);
        m_boardingTimer = 0.0f;
        m_coachHits = 0;
    }
    if (m_boarding && heroBody != nullptr) {
        // His start point is carried along with the carriage; he reaches the seat in half a second.
        const CCPoint sensor(sensorAt.x, sensorAt.y);
        // If he starts at (2, 3) with the sensor at (5, 2), and the sensor has since moved to (6,
        // 2), his start becomes (3, 3). After 0.25 seconds he is halfway, at (4.5, 2.5).
        const CCPoint from = m_heroStart + (sensor - m_sensorStart);
        const float t = std::min(m_boardingTimer, 0.5f);
        const CCPoint to = from + (sensor - from) * (2.0f * t);
        heroBody->SetTransform(b2Vec2(to.x, to.y), 0.0f);
        // Cleared each step so that gravity does not build up a speed that would work against the
        // pull.
        heroBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_boardingTimer += dt;
    }
    if (m_onBoard) {
        if (heroState == CharStateJump && !m_jumpedOff) {
            m_state = Cruise;
            m_onBoard = false;
            m_jumpedOff = true;
        } else if (!m_jumpedOff && heroBody != nullptr) {
            heroBody->SetTransform(sensorAt, 0.0f);
        }
    }
    // Another boarding needs the hero to have run on the ground first, so the jump that took him
    // off cannot bring him straight back.
    if (heroState == CharStateMove) m_jumpedOff = false;
    if (m_state == ThrowOff && m_onBoard) {
        // He is struck after half a second of ThrowOff, counted from the blow in OnCoachHit that
        // zeroed this timer.
        if (m_throwOffTimer > 0.5f) {
            StrikeHero();
            m_state = Wait;
            m_onBoard = false;
        }
        m_throwOffTimer += dt;
    }
}

// A hero who reaches the seat of a leaving carriage is struck instead of being seated.
void GoblinCarriage::OnHeroBoarded() {
    if (m_state == LeaveState) {
        StrikeHero();
        m_boarding = false;
        return;
    }
    m_onBoard = true;
    m_boarding = false;
    m_state = Riding;
    m_hero->SetState(CharStateBattleIdle);
    SoundManager::Instance().PlayEffect("goblincarriage_onboard");
}

void GoblinCarriage::StrikeHero() {
    if (m_hero == nullptr) return;
    m_hero->OnAttacked(this, HeroAttack(m_strikeFactor, 1.5f));
}

void GoblinCarriage::OnAttackerHit(int damage) {
    if (m_state == LeaveState) return;
    Wound(damage);
    // Every second blow on him sends the carriage off again.
    if (m_attackerHits++ >= 1) {
        m_state = Cruise;
        m_attackerHits = 0;
        m_stateTimer = 0.0f;
    }
    // With the attacker gone the carriage goes back to cruising, and from now on the hero can
    // board and the coach throws bombs.
    if (!AttackerAlive() && CoachAlive()) {
        m_state = Cruise;
        m_stateTimer = 0.0f;
    }
}

// Returns false for a blow that sets off the coach's lash, that throws a rider off, or that lands
// while leaving, when it also does no damage. With a target of 2, the first blow returns true, the
// second makes the coach lash, and the third starts ThrowOff for a rider or Cruise otherwise.
bool GoblinCarriage::OnCoachHit(int damage) {
    if (m_state == LeaveState) return false;
    bool marked = false;
    if (m_lashTarget == 0) m_lashTarget = Random::Int(1, 3);
    ++m_coachHits;
    if (m_coachHits == m_lashTarget) {
        if (m_coach != nullptr) m_coach->Lash();
        marked = true;
    }
    if (m_lashTarget != 0 && m_coachHits > m_lashTarget) {
        m_state = m_onBoard ? ThrowOff : Cruise;
        m_throwOffTimer = 0.0f;
        m_lashTarget = 0;
        if (m_onBoard) marked = true;
    }
    Wound(damage);
    return !marked;
}

void GoblinCarriage::Wound(int damage) {
    // Keeps the ending from running twice when a further blow arrives after the fatal one.
    if (IsDead()) return;
    m_hitPoints -= damage;
    // The blow that takes its last hit point ends it, whichever of the three it lands on.
    if (m_hitPoints > 0) return;
    // Reported only for the fatal blow: with 10 hit points left, a damage of 4 just leaves 6,
    // while 10 leads to OnKilled and then Die.
    OnHealthChanged(nullptr, damage, m_hitPoints);
    Die(nullptr);
}

// --- The crash and the ogre on foot -------------------------------------------------------------

void GoblinCarriage::UpdateCrash(float dt) {
    if (AttackerAlive() || CoachAlive()) return;
    // Killed before it crashed (the blow on the last goblin took its last hit point): the fight is
    // over, and its fall is the death's.
    if (IsDead() && !m_crashed) return;
    const float heroX = m_hero->getPositionX();
    const float x = getPositionX();
    if (!m_crashed) {
        // The hero is held still for the 0.2 seconds between the last goblin's death and the
        // crash.
        if (b2Body* heroBody = m_hero->GetBody()) heroBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        if (m_crashTimer > 0.2f) {
            SetVisibleArea(true);
            // Update and UpdateBoarding test these pointers before use, so both may be gone from
            // here on.
            m_platform.reset();
            m_boardingSensor.reset();
            m_boarding = false;
            // Puts the ogre's walk and charge under the ids used for driving, so code that plays
            // those ids needs no case of its own for the fight on foot.
            SetAnimation(kAnimDrive, "ogre_battle_walk");
            SetAnimation(kAnimGallop, "minotaur_battle_attack_run");
            // The end callback is what normally puts him on foot. Without a handle it would never
            // come, so he starts on foot at once.
            if (FTCAnimationHandle* handle = PlayAnimation(kAnimTrip, FTCCharacter::kKeepWhenSame, kBlend)) {
                handle->frameCallback = FTCAnimationCallback(this, &GoblinCarriage::OnTripFrame);
                handle->endCallback = FTCAnimationCallback(this, &GoblinCarriage::OnTripEnd);
            } else {
                m_onFoot = true;
            }
            SetPlaybackSpeed(1.75f);
            m_crashed = true;
            m_onBoard = false;
            // Thrown down by the crash, unhurt.
            m_hero->SetState(CharStateHit, HeroAttack(0.0f, 2.9f));
        }
    } else if (!m_onFoot) {
        SetBodyVelocity(m_speed);
        // The slide fades by a fixed share per step, not per second: a speed of 10 is down to
        // about 4.9 after 14 steps.
        m_speed *= 0.95f;
    } else if (m_state == LeaveState) {
        // He runs away from the hero, to the left when level with him or behind him. The animation
        // rate is taken without its sign because the speed may be negative.
        m_speed = x <= heroX ? -kChargeSpeed : kChargeSpeed;
        SetFlipped(x > heroX);
        SetBodyVelocity(GetMoveSpeed());
        SetPlaybackSpeed(std::fabs(GetMoveAnimationRate()));
        PlayAnimation(kAnimGallop, kRunFlags, kBlend);
    } else if (!IsDead()) {
        m_speed = kFootSpeed;
        const float e = x - heroX;
        // The offset is negative while he is behind the hero. A charge starts more than
        // kChargeStart behind and lasts until he is more than kChargeEnd ahead. Clearing the flag
        // here allows one blow per charge.
        if (e < -kChargeStart) {
            m_charging = true;
            m_chargeHit = false;
        }
        if (m_charging) {
            m_speed = kChargeSpeed;
            m_bumpEnabled = false;
            // Puts him back into the move state if something else took him out of it during the
            // charge.
            if (GetCurrentStateId() != CharStateMove) SetState(CharStateMove);
            PlayAnimation(kAnimGallop, kRunFlags, kBlend);
            SetBodyVelocity(GetMoveSpeed());
            SetPlaybackSpeed(GetMoveAnimationRate());
            SetFlipped(true);
            // The blow lands as he passes the hero: once he is ahead, by less than half his width.
            const float halfWidth = 0.5f * getContentSize().width;
            // With the 30 by 80 size set in init, the blow needs him less than 15 points past the
            // hero, and the hero less than 40 points above him. A hero who jumps higher escapes
            // it.
            if (e > 0.0f && e < halfWidth && !m_chargeHit &&
                m_hero->getPositionY() < getPositionY() + 0.5f * getContentSize().height) {
                m_hero->OnAttacked(this, HeroAttack(m_chargeFactor, 1.0f));
                m_chargeHit = true;
            }
            if (e > kChargeEnd) {
                SetState(CharStateBattleIdle);
                m_charging = false;
            }
        }
    }
    m_crashTimer += dt;
}

void GoblinCarriage::OnTripFrame(void*, FTCAnimationEventArgs& args) {
    // The flag makes the shake and the sound happen once, even if frame 6 is reported again.
    if (args.frame != 6 || m_crashSoundPlayed) return;
    m_crashSoundPlayed = true;
    IBossWorld::Instance().ShakeCamera(0.3f, getPosition(), 5.0f);
    SoundManager::Instance().PlayEffect("goblincarriage_crash");
}

void GoblinCarriage::OnTripEnd(void*, FTCAnimationEventArgs&) {
    m_onFoot = true;
    SetPlaybackSpeed(1.0f);
}

// --- Bombs --------------------------------------------------------------------------------------

void GoblinCarriage::UpdateBombs(float dt) {
    // Bursts belong to the time when the coach is alone on the seat, and they pause while the hero
    // is being resurrected.
    const bool bursts = !AttackerAlive() && CoachAlive() && !IsDead() && (m_state == Cruise || m_state == Wait) &&
                        m_hero->GetCurrentStateId() != CharStateResurrection;
    if (bursts) {
        if (m_burstLeft >= 1 && m_burstTimer > Random::Float(0.0f, 1.5f)) {
            AttackData throwAt;
            throwAt.target = m_hero;
            throwAt.attacker = this;
            throwAt.zone = &TargetZone::Default();
            bool thrown = false;
            // Roughly three throws in ten try the grenade first. If it is not drawn or cannot
            // attack, the bomb is tried instead.
            if (Random::Int(0, 101) < 31 && m_grenadeAttack->CanAttack(throwAt)) {
                m_grenadeAttack->OnHitFrame(throwAt);
                thrown = true;
            }
            if (!thrown && m_bombAttack->CanAttack(throwAt)) m_bombAttack->OnHitFrame(throwAt);
            m_burstTimer = 0.0f;
            // The throw is used up even when neither attack was possible, so a hero out of range
            // does not stall the burst.
            --m_burstLeft;
        }
        m_burstTimer += dt;
        if (m_burstLeft == 0) {
            m_burstLeft = Random::Int(2, 6);
            // A negative start makes the pause between bursts: from -3 the timer needs three
            // seconds just to reach 0, and a throw requires it to exceed a draw of at least 0.
            m_burstTimer = -Random::Float(2.0f, 4.0f);
        }
    }
    // Updated outside the burst check, so what is already in the air goes on after the coach falls
    // or the state changes.
    m_bombAttack->Update(dt);
    m_grenadeAttack->Update(dt);
    BombTracker::UpdateAll(m_bombTrackers, dt);
}

void GoblinCarriage::OnBombLaunched(void* target, RangedAttackType* sender, RangedAttackType::ProjectileEventArgs& args) {
    auto* self = static_cast<GoblinCarriage*>(target);
    // Plain bombs end here without a tracker, which is how OnBombHit later tells them from
    // grenades.
    if (sender != self->m_grenadeAttack.get() || args.projectile == nullptr) return;
    self->m_bombTrackers.push_back(std::make_unique<BombTracker>(args.projectile, self, self->m_grenadeFactor,
                                                                 Random::Float(0.3f, 2.0f), self->GetLayer()));
}

void GoblinCarriage::OnBombHit(void* target, RangedAttackType*, RangedAttackType::ProjectileEventArgs& args) {
    auto* self = static_cast<GoblinCarriage*>(target);
    // A tracked grenade leaves its hit to the tracker's explosion, while a plain bomb's own attack
    // is only given its knockdown.
    if (BombTracker* tracker = BombTracker::Find(self->m_bombTrackers, args.projectile)) {
        tracker->Explode();
    } else if (args.attack != nullptr) {
        args.attack->knockDown = 0.4f;
    }
}

void GoblinCarriage::OnGrenadeRemoved(void* target, RangedAttackType*, RangedAttackType::ProjectileEventArgs& args) {
    // The tracker stays for its explosion to linger; it is disposed of once its time is up.
    auto* self = static_cast<GoblinCarriage*>(target);
    if (BombTracker* tracker = BombTracker::Find(self->m_bombTrackers, args.projectile)) tracker->Forget();
}

// --- Contacts, blows and looks ------------------------------------------------------------------

void GoblinCarriage::OnRemove() {
    Boss::OnRemove();
    if (m_attacker != nullptr) m_attacker->OnRemove();
    if (m_coach != nullptr) m_coach->OnRemove();
}

void GoblinCarriage::OnPreSolve(PhxEntity* other, b2Contact* contact) {
    // Box2D enables a contact again for each step, so switching it off has to be repeated in every
    // call.
    Enemy::OnPreSolve(other, contact);
    // The seat's platform carries the hero, not the carriage it is part of.
    if (other != nullptr && contact != nullptr && other == m_platform.get()) contact->SetEnabled(false);
    // Charging, the ogre runs through the hero.
    if (m_charging && other != nullptr && contact != nullptr && other->GetKind() == PhxKindHero) contact->SetEnabled(false);
}

void GoblinCarriage::OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& attack) {
    // The same rule holds in OnAttackerHit and OnCoachHit: once it leaves, no blow on the carriage
    // or its goblins counts.
    if (m_state == LeaveState) return;
    Enemy::OnAttacked(attacker, attack);
}

std::optional<b2Vec2> GoblinCarriage::GetPushVelocity(const AttackData&) {
    if (m_onBoard) {
        const int across = Random::Int(2, 4);  // drawn before the rise, in this order
        const int up = Random::Int(0, 5);
        return b2Vec2(static_cast<float>(across), static_cast<float>(up));
    }
    if (m_crashed) return b2Vec2(3.0f, 3.0f);
    b2Body* heroBody = m_hero != nullptr ? m_hero->GetBody() : nullptr;
    // A hero rising faster than 10 is pushed down at 5 instead of up at 3.
    const bool rising = heroBody != nullptr && heroBody->GetLinearVelocity().y > 10.0f;
    return b2Vec2(static_cast<float>(Random::Int(2, 5)), rising ? -5.0f : 3.0f);
}

void GoblinCarriage::OnAnimationStart(FTCCharacter* skeleton, const std::string& animation) {
    Boss::OnAnimationStart(skeleton, animation);
    if (animation != "ogre_battle_hit") return;
    // A blow on the ogre himself puts him on his feet. The state changes at his next step, not in
    // the middle of the hit state's own start.
    m_onFoot = true;
    // Together with the flag above, this does the work of OnTripEnd. Otherwise a trip cut short by
    // the blow could leave him sliding at the trip's faster playback.
    SetPlaybackSpeed(1.0f);
    QueueState(CharStateBattleIdle);
}

void GoblinCarriage::OnHealthChanged(const std::shared_ptr<AttackData>&, int, int hitPoints) {
    if (hitPoints <= 0) OnKilled();
}

void GoblinCarriage::PlayHitSound() { SoundManager::Instance().PlayEffect("goblincarriage_suffer_01"); }

void GoblinCarriage::PlayDeathSound() { SoundManager::Instance().PlayEffect("electriceye_hit"); }

void GoblinCarriage::PlayTauntSound() { SoundManager::Instance().PlayOwnedEffect(SoundOwnerKey(), "electriceye_die", false); }

void GoblinCarriage::ResetToIdle() {
    Enemy::ResetToIdle();
    m_bombTrackers.clear();
    // Leaving is kept through a reset, so a finished carriage does not take up the fight again.
    if (m_state != LeaveState) m_state = Wait;
}

// Only sets the state and the finished flag. Drive, or UpdateCrash when he is on foot, carries out
// the departure over the following steps.
void GoblinCarriage::Leave() {
    m_state = LeaveState;
    m_finished = true;
}

}  // namespace game
