#include "Game/WholeGame/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Game/Bosses/Boss.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/Hero/HeroJump.h"
#include "Game/Hero/HeroMove.h"
#include "Game/Hero/HeroSlide.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Menus/AdvInGameMenuLayer.h"
#include "Game/Physics/GameObject.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Physics/TriggerUserData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Traps/MovingSaw.h"
#include "Game/Traps/RotatingBlades.h"
#include "Game/Traps/ProjectileTrap.h"
#include "Game/Traps/RollingStones.h"
#include "Game/Traps/RotatingSaw.h"
#include "Game/Traps/Saw.h"
#include "Game/Traps/Smasher.h"
#include "Game/Traps/SpringTrap.h"
#include "Game/Traps/Teleport.h"
#include "Game/Traps/Trap.h"
#include "Game/Traps/TrapTrigger.h"
#include "Game/Utils/ScreenUtils.h"
#include "Game/WholeGame/LevelBotBlades.h"
#include "Game/WholeGame/TutorialTactics.h"

namespace wholegame {

namespace {

using game::Character;

constexpr const char* kEndSegment = "release/E001";
// Metres: ground further down than this under a point is no ground (segments are ten tiles high).
constexpr float kFallDepth = 9.0f;
// The least downward pull (metres a second squared) a fall's path is followed with: the hero's
// fall pulls him down at about 37.
constexpr float kLeastFall = 30.0f;
constexpr float kBlowReach = 4.5f;        // metres ahead: an enemy swinging there is guarded against
constexpr float kProjectileWatch = 6.0f;   // metres ahead watched for projectiles
constexpr float kProjectileWatchBehind = 13.0f;  // metres behind: an arrow covers them in half a second
constexpr float kArcherReach = 120.0f;     // design points: an enemy reaching further shoots
constexpr float kTrapArrowSpeed = 10.0f;   // metres a second an arrow trap's arrow flies at him
constexpr int kHoldAfter = 8;             // frames the guard stays up after the blow
constexpr int kGuardAgain = 30;           // frames before a guard let go of is raised again
constexpr float kEnemyPastTrap = 2.0f;    // metres past a trap an enemy is met on its landing
constexpr int kFightWaitLimit = 60 * 8;   // frames he waits before a trap for its enemy to come

game::PhxEntity* EntityOf(b2Fixture* fixture) {
    auto* data = reinterpret_cast<game::FixtureUserData*>(fixture->GetUserData().pointer);
    return data != nullptr ? data->entity : nullptr;
}

int KindOf(b2Fixture* fixture) {
    game::PhxEntity* entity = EntityOf(fixture);
    return entity != nullptr ? entity->GetKind() : 0;
}

// What the hero can stand on or run into: the ground, obstacle blocks and the parts of complex
// obstacles; not characters, their bones, traps, projectiles or pickables.
bool IsSolid(b2Fixture* fixture) {
    if (fixture->IsSensor()) return false;
    switch (KindOf(fixture)) {
        case game::PhxKindHero:
        case game::PhxKindEnemy:
        case game::PhxKindBone:
        case game::PhxKindCharacterProbe:
        case game::PhxKindProjectile:
        case game::PhxKindPickable:
        case game::PhxKindTrap:
        case game::PhxKindTrigger:
        case game::PhxKindEndTotem:
        case game::PhxKindBoundary:
            return false;
        default:
            return true;
    }
}

// The nearest solid thing along a ray.
class GroundRay : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        if (!IsSolid(fixture)) return -1.0f;
        hit = true;
        at = point;
        return fraction;
    }
    bool hit = false;
    b2Vec2 at{0, 0};
};

}  // namespace

bool CastGround(const b2Vec2& from, const b2Vec2& to, b2Vec2* at) {
    b2World* world = game::PhysicsWorld::World();
    if (world == nullptr || (from - to).LengthSquared() < 1e-6f) return false;
    GroundRay ray;
    world->RayCast(&ray, from, to);
    if (ray.hit && at != nullptr) *at = ray.at;
    return ray.hit;
}

int TraceLevel() {
    static const int level = std::getenv("BOT_TRACE") != nullptr ? std::atoi(std::getenv("BOT_TRACE")) : 0;
    return level;
}

bool OnFeet(int state) {
    return state == game::CharStateMove || state == game::CharStateRunningIdle || state == game::CharStateBattleIdle ||
           state == game::CharStateAttack || state == game::CharStateBlock;
}

namespace {

// Every fixture of the kinds in a box, with its own box.
struct Found {
    b2AABB box;
    game::PhxEntity* entity;
    int kind;
};

class KindQuery : public b2QueryCallback {
public:
    explicit KindQuery(std::vector<int> kinds) : m_kinds(std::move(kinds)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        const int kind = KindOf(fixture);
        if (std::find(m_kinds.begin(), m_kinds.end(), kind) == m_kinds.end()) return true;
        b2AABB box = fixture->GetAABB(0);
        for (int32 i = 1; i < fixture->GetShape()->GetChildCount(); ++i) box.Combine(fixture->GetAABB(i));
        found.push_back({box, EntityOf(fixture), kind});
        return true;
    }
    std::vector<Found> found;

private:
    std::vector<int> m_kinds;
};

std::vector<Found> QueryKinds(const b2AABB& box, std::vector<int> kinds) {
    KindQuery query(std::move(kinds));
    if (b2World* world = game::PhysicsWorld::World()) world->QueryAABB(&query, box);
    return query.found;
}

std::string OwnerName(game::PhxEntity* entity) {
    if (entity == nullptr) return "?";
    if (auto* object = dynamic_cast<game::GameObject*>(entity->GetOwner())) return object->GetName();
    return "kind " + std::to_string(entity->GetKind());
}

// The hero's outline (metres): the narrowest solid fixture of his current body, the one his feet
// and head are (the wider one reaches out for his blows).
b2AABB HeroBox(Character* hero) {
    b2AABB box;
    box.lowerBound = box.upperBound = hero->GetBody()->GetPosition();
    float narrowest = 1e9f;
    for (b2Fixture* f = hero->GetBody()->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        const b2AABB part = f->GetAABB(0);
        const float width = part.upperBound.x - part.lowerBound.x;
        if (width < narrowest) {
            narrowest = width;
            box = part;
        }
    }
    return box;
}

// Where the hero's sliding body would be now (metres): his slide body, which is longer than his
// running one and reaches further ahead and behind, set on his feet.
b2AABB SlideBox(Character* hero) {
    const b2AABB run = HeroBox(hero);
    if (hero->GetCurrentStateId() == game::CharStateSlide) return run;
    game::PhxEntity* slide = hero->GetPhysicsEntity(1);
    b2Body* body = slide != nullptr ? slide->GetBody() : nullptr;
    if (body == nullptr || body->GetFixtureList() == nullptr) return run;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB local;
    bool first = true;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2AABB part;
        f->GetShape()->ComputeAABB(&part, identity, 0);
        if (first) {
            local = part;
        } else {
            local.Combine(part);
        }
        first = false;
    }
    if (first) return run;
    const b2Vec2 at = hero->GetBody()->GetPosition();
    b2AABB box;
    box.lowerBound = {at.x + local.lowerBound.x, run.lowerBound.y};
    box.upperBound = {at.x + local.upperBound.x, run.lowerBound.y + local.upperBound.y - local.lowerBound.y};
    return box;
}

// A smasher's ram ahead of the hero, and how he may pass it. Its striking zone covers the ram's
// lower half: it is over the running hero's head only near the top of its rise, too briefly for
// him to run under, so he slides under it while it is up, or jumps over it while it is down. From the zone's height
// and its way (it rises in two seconds, eased in and out, and drops in 0.3 s from the top) the bot
// works out whether his body stays clear of the zone from when his front reaches it until his back
// has left it.
struct RamAhead {
    bool found = false;
    bool onItsGround = true;  // he stands on the ground the ram comes down on
    bool slide = false;       // a slide begun now passes it
    bool jump = false;        // a jump begun now takes him over it
    float nearEdge = 0;       // metres from his front to the zone
};

float RamRisen(float phase) {  // the ram's height, as a share of its travel, at that time of its cycle
    const float rise = game::Smasher::kRiseSeconds, drop = game::Smasher::kDropSeconds;
    phase = std::fmod(phase, rise + drop);
    if (phase < rise) return 0.5f * (1.0f - std::cos(b2_pi * phase / rise));
    const float u = (phase - rise) / drop;
    return 1.0f - std::clamp(std::pow(2.0f, 10.0f * (u - 1.0f)), 0.0f, 1.0f);
}

RamAhead FindRamAhead(Character* hero, float watch) {
    RamAhead result;
    const b2AABB box = HeroBox(hero);
    b2AABB ahead;
    ahead.lowerBound = {box.lowerBound.x - 0.5f, box.lowerBound.y - 6.0f};
    ahead.upperBound = {box.upperBound.x + watch, box.upperBound.y + 8.0f};
    const float speed = std::max(2.0f, hero->GetRunSpeed());
    // His rise and fall, damped, is close to a throw under about half as much again as the
    // world's gravity (a jump from the ground peaks some four metres up).
    b2World* world = game::PhysicsWorld::World();
    const float gravity = 1.6f * (world != nullptr ? -world->GetGravity().y * hero->GetBody()->GetGravityScale() : 60.0f);
    // The ram's striking zone (its solid body is only on after a blow).
    for (const Found& f : QueryKinds(ahead, {game::PhxKindTrigger})) {
        auto* smasher = f.entity != nullptr ? dynamic_cast<game::Smasher*>(f.entity->GetOwner()) : nullptr;
        if (smasher == nullptr || f.entity != smasher->GetRamTriggerEntity() || f.box.upperBound.x < box.lowerBound.x)
            continue;
        const float nearEdge = f.box.lowerBound.x - box.upperBound.x;
        if (result.found && nearEdge > result.nearEdge) continue;
        result.found = true;
        result.nearEdge = nearEdge;
        const float cx = 0.5f * (f.box.lowerBound.x + f.box.upperBound.x);
        b2Vec2 ground{cx, box.lowerBound.y};
        CastGround({cx, f.box.upperBound.y}, {cx, f.box.lowerBound.y - 10.0f}, &ground);
        result.onItsGround = std::abs(box.lowerBound.y - ground.y) < 0.3f;
        if (smasher->IsStopped()) {
            result.slide = result.jump = true;
            continue;
        }
        const engine::CCPoint rest = game::ScreenUtils::ScreenToPhysics(smasher->GetRestPosition());
        const engine::CCPoint now = game::ScreenUtils::ScreenToPhysics(smasher->GetRam()->getPosition());
        const float travel =
            game::ScreenUtils::ScreenToPhysics(
                engine::CCPoint(0.0f, game::Smasher::kTravel * game::ScreenUtils::GetScaleY(game::ScreenUtils::CurrentScaleMode)))
                .y;
        const float risen = travel > 0 ? std::clamp((now.y - rest.y) / travel, 0.0f, 1.0f) : 1.0f;
        float phase;  // where in its cycle it is now
        if (smasher->IsRising()) {
            phase = game::Smasher::kRiseSeconds / b2_pi * std::acos(std::clamp(1.0f - 2.0f * risen, -1.0f, 1.0f));
        } else {
            const float fallen = std::clamp(1.0f - risen, 1e-4f, 1.0f);
            phase = game::Smasher::kRiseSeconds + game::Smasher::kDropSeconds * std::max(0.0f, 1.0f + std::log2(fallen) / 10.0f);
        }
        const float zoneHeight = f.box.upperBound.y - f.box.lowerBound.y;
        // His body against the zone over the time he is level with it; the press takes a few
        // frames. Sliding, his body is low and long: it meets the zone sooner and leaves it later.
        const auto clear = [&](const b2AABB& him, bool jumps) {
            const float start = 0.1f;
            const float body = him.upperBound.y - him.lowerBound.y;
            const float from = start + std::max(0.0f, f.box.lowerBound.x - him.upperBound.x - 0.2f) / speed;
            const float to = start + (f.box.upperBound.x - him.lowerBound.x) / speed;
            for (float t = from; t <= to; t += 0.02f) {
                const float at = std::fmod(phase + t, game::Smasher::kRiseSeconds + game::Smasher::kDropSeconds);
                const float bottom = f.box.lowerBound.y + (RamRisen(at) - risen) * travel;
                const float feet =
                    jumps ? std::max(ground.y, box.lowerBound.y + game::HeroJump::JumpSpeed * t - 0.5f * gravity * t * t)
                          : box.lowerBound.y;
                const bool under = at < game::Smasher::kRiseSeconds && bottom > feet + body + 0.3f;
                const bool over = bottom + zoneHeight < feet;
                if (!under && !over) return false;
            }
            return true;
        };
        result.slide = result.onItsGround && clear(SlideBox(hero), false);
        result.jump = clear(box, true);
        if (TraceLevel() >= 4)
            std::printf("ram near %.2f risen %.2f phase %.2f rising %d ground %d slide %d jump %d hero %d\n", nearEdge,
                        risen, phase, smasher->IsRising(), result.onItsGround, result.slide, result.jump,
                        hero->GetCurrentStateId());
    }
    return result;
}

// Of the traps' bodies and sensors, one he jumps: a teleport takes him over what follows, a plate
// only arms a trap further on, a trap's release sensor sets it going whatever he does, and a
// smasher on his ground is waited for (WaitForRam), not jumped into, and rotating blades are timed
// (PassBlades).
bool IsTrapToJump(const Found& f, bool ramOnItsGround) {
    auto* trap = f.entity != nullptr ? dynamic_cast<game::Trap*>(f.entity->GetOwner()) : nullptr;
    return trap != nullptr && dynamic_cast<game::Teleport*>(trap) == nullptr &&
           dynamic_cast<game::RotatingBlades*>(trap) == nullptr &&
           (dynamic_cast<game::Smasher*>(trap) == nullptr || !ramOnItsGround) &&
           dynamic_cast<game::TrapTrigger*>(trap) == nullptr && f.entity != trap->GetTriggerEntity();
}

// Whether a guard raised now would leave him on a trap or over a gap: a guard stops him where he
// is (in the air he drops straight down; running he slides on a little), short of the jump that
// would have taken him over it.
bool GuardWouldStrand(Character* hero, bool airborne, bool ramOnItsGround) {
    const b2AABB box = HeroBox(hero);
    b2AABB ahead;
    ahead.lowerBound = {box.lowerBound.x - 0.3f, box.lowerBound.y - (airborne ? 6.0f : 0.2f)};
    ahead.upperBound = {box.upperBound.x + 2.0f, box.lowerBound.y + 1.0f};
    for (const Found& f : QueryKinds(ahead, {game::PhxKindTrap, game::PhxKindTrigger}))
        if (IsTrapToJump(f, ramOnItsGround)) return true;
    const float x = 0.5f * (box.lowerBound.x + box.upperBound.x);
    if (airborne) return !CastGround({x, box.lowerBound.y + 0.3f}, {x, box.lowerBound.y - kFallDepth});
    // Running, the hold takes some 10 frames to stop him, and then he slides on a metre: all of
    // that must stay on the ground (at a gap's edge he went over it).
    const float runOn = 1.2f + std::max(0.0f, hero->GetBody()->GetLinearVelocity().x) * 10.0f / 60.0f;
    for (float d = 0.2f; d <= runOn; d += 0.2f)
        if (!CastGround({x + d, box.lowerBound.y + 0.3f}, {x + d, box.lowerBound.y - kFallDepth})) return true;
    return false;
}

// A melee enemy on its feet that would stop him, standing on a trap ahead (its box, metres) or just past it:
// jumping the trap would carry him into its body or over its head, and a big one strikes him out of
// the air there.
game::Enemy* EnemyAtTrap(Character* hero, const b2AABB& trap) {
    game::EnemyRegistry& registry = game::EnemyRegistry::Instance();
    bool inRange = false;
    game::Enemy* enemy = registry.FindNearestEnemyAhead(hero, inRange);
    // (A flyer floats where it likes: it is no more on the trap a moment later.)
    if (enemy == nullptr || enemy->GetBody() == nullptr || !registry.StopsHero(enemy) ||
        enemy->GetAttackRange() > kArcherReach || enemy->GetBody()->GetGravityScale() <= 0.0f)
        return nullptr;
    const float x = enemy->GetBody()->GetPosition().x;
    return x > trap.lowerBound.x - 0.5f && x < trap.upperBound.x + kEnemyPastTrap ? enemy : nullptr;
}

// Whether, running on, he comes into reach of `enemy` before his front is at `edge` (metres): one
// that stands or comes on stops him there to fight.
bool ReachesBefore(Character* hero, game::Enemy* enemy, float edge) {
    if (enemy->GetBody()->GetLinearVelocity().x >= game::HeroMove::EnemyStopSpeed) return false;
    const engine::CCPoint gap = game::EnemyRegistry::GetGap(hero, enemy);  // points, negative while apart
    const float reach = hero->GetAttackRange() * game::ScreenUtils::GetScaleX(game::ScreenUtils::CurrentScaleMode);
    if (gap.y * gap.y >= reach * reach) return false;
    const float toReach = std::max(0.0f, -gap.x - std::sqrt(reach * reach - gap.y * gap.y));
    const float metres = game::ScreenUtils::ScreenToPhysicsVector(engine::CCSize(toReach, 0.0f)).width;
    // He stops a frame or two after he comes into reach.
    const float runOn = 3.0f * std::max(2.0f, hero->GetBody()->GetLinearVelocity().x) / 60.0f;
    return HeroBox(hero).upperBound.x + metres + runOn < edge;
}

// A failure or death sensor in the drop at x between the feet and the floor below.
bool DropFails(float x, float feet, float floor) {
    b2AABB drop;
    drop.lowerBound = {x - 0.1f, floor - 0.2f};
    drop.upperBound = {x + 0.1f, feet};
    for (const Found& f : QueryKinds(drop, {game::PhxKindTrigger})) {
        auto* record = f.entity != nullptr ? dynamic_cast<game::TriggerUserData*>(f.entity->GetOwner()) : nullptr;
        if (record != nullptr && (record->type == game::TriggerTutorialFailed || record->type == game::TriggerDeadZone ||
                                  record->toState == game::CharStateDeath))
            return true;
    }
    return false;
}

// Whether the hero, coming down as he does now (`fall` metres a second squared, from how his
// vertical speed changed in the last frame), lands on ground under the middle of his feet: his
// path is followed frame by frame for up to a second and a half. Ground that ends the run (a dead
// zone, a failed lesson) or a wall face he would run into before coming down is no landing.
bool FallLands(const b2AABB& hero, const b2Vec2& velocity, float fall) {
    float x = 0.5f * (hero.lowerBound.x + hero.upperBound.x), front = hero.upperBound.x, feet = hero.lowerBound.y;
    float vy = velocity.y;
    for (int frame = 0; frame < 90; ++frame) {
        vy -= fall / 60.0f;
        const float dx = velocity.x / 60.0f, nextFeet = feet + vy / 60.0f;
        if (CastGround({front, nextFeet + 0.3f}, {front + dx, nextFeet + 0.3f})) return false;  // a wall face
        b2Vec2 floor;
        if (CastGround({x + dx, feet + 0.05f}, {x + dx, nextFeet - 0.05f}, &floor)) return !DropFails(x + dx, feet, floor.y);
        x += dx;
        front += dx;
        feet = nextFeet;
    }
    return false;
}

// How far ahead of his front (metres) the near edge of a sensor in the ground `width` long is when a
// jump begun now carries him over all of it, running `perFrame` metres a frame: his feet leave the
// ground some 3 frames after the swipe and come down again 46 frames after it; the jump begins
// where it leaves as much room before the sensor at the take-off as after it at the landing.
float SpringJumpAt(float perFrame, float width, const b2AABB& hero) {
    constexpr float kLeaves = 3.0f, kLands = 46.0f;  // frames after the swipe
    const float length = hero.upperBound.x - hero.lowerBound.x;
    return std::max(kLeaves * perFrame, 0.5f * ((kLeaves + kLands) * perFrame - length - width));
}

// Where a moving saw's box will be `frames` level steps from now (metres, x): its swing followed
// step by step as the saw takes it, turning at either end.
void MovingSawAfter(const game::MovingSaw& saw, const b2AABB& now, int frames, float& from, float& to) {
    constexpr double kPi = 3.14159265358979323846;
    constexpr float kStep = 0.0166f;
    const auto offset = [&](float phase) {
        return saw.GetSwingAmplitude() * (static_cast<float>(std::sin(phase * kPi - kPi / 2.0)) + 1.0f) / 3.0f;
    };
    float phase = saw.GetSwingPhase(), direction = saw.GetSwingDirection();
    for (int i = 0; i < frames; ++i) {
        if (phase > game::MovingSaw::kPhaseEnd) {
            direction = -direction;
            phase = game::MovingSaw::kPhaseEnd;
        } else if (phase < 0.0f) {
            direction = -direction;
            phase = 0.0f;
        } else {
            phase += direction * kStep;
        }
    }
    const float shift = (offset(phase) - offset(saw.GetSwingPhase())) * game::ScreenUtils::ScreenToPhysics(engine::CCPoint(1.0f, 0.0f)).x;
    from = now.lowerBound.x + shift;
    to = now.upperBound.x + shift;
}

// A stone rolling after him from behind: how many seconds until it reaches his back (a large
// number when none comes).
float StoneBehind(Character* hero) {
    const b2AABB box = HeroBox(hero);
    b2AABB behind;
    behind.lowerBound = {box.lowerBound.x - 12.0f, box.lowerBound.y - 1.0f};
    behind.upperBound = {box.upperBound.x, box.upperBound.y};
    float soonest = 1e9f;
    const float heroVx = hero->GetBody()->GetLinearVelocity().x;
    for (const Found& f : QueryKinds(behind, {game::PhxKindTrap})) {
        auto* stone = f.entity != nullptr ? dynamic_cast<game::RollingStones*>(f.entity->GetOwner()) : nullptr;
        if (stone == nullptr || !stone->IsRolling() || f.entity != stone->GetStoneEntity() || f.entity->GetBody() == nullptr)
            continue;
        const float closing = f.entity->GetBody()->GetLinearVelocity().x - heroVx;
        const float gap = box.lowerBound.x - f.box.upperBound.x;
        if (closing > 0.5f && gap > -0.5f) soonest = std::min(soonest, std::max(0.0f, gap) / closing);
    }
    return soonest;
}

}  // namespace

std::string BotOutcome::Text() const {
    static const char* const kinds[] = {"running", "finished", "died", "stuck", "out of time"};
    char text[512];
    std::snprintf(text, sizeof text, "%s in %s at tile %.1f (%.0f m, %d frames, %d blows, %d health left, %d crystals, %d experience)%s%s",
                  kinds[kind], segment.empty() ? "?" : segment.c_str(), tileInSegment, distance, frames, blows, health,
                  crystals, experience, cause.empty() ? "" : ": ", cause.c_str());
    std::string out = text;
    if (bossHealth >= 0)
        out += bossKilled ? "; the boss killed" : bossTimedOut ? "; the boss left with " + std::to_string(bossHealth) + " % of its health"
                                                               : "; the boss at " + std::to_string(bossHealth) + " %";
    return out;
}

void LevelBot::update(float) {
    if (m_outcome.kind != BotOutcome::Running) return;
    ++m_appFrames;
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    // The pre-run shop: the player goes straight on to the run.
    if (game::ShopScene* shop = game::ShopScene::Current(); shop != nullptr && director->getRunningScene() == shop) {
        if (!m_shopClosed) shop->Close();
        m_shopClosed = true;
        return;
    }
    game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
    if (level == nullptr || director->getRunningScene() != level) return;
    m_shopClosed = false;
    Character* hero = game::GameController::Instance().GetHero();
    if (hero == nullptr || hero->GetBody() == nullptr) return;
    ++m_frame;
    NoteHint(level);
    Press();
    if (TraceLevel() >= 2 && m_frame % 30 == 0) {
        game::GameController& controller = game::GameController::Instance();
        game::Boss* boss = controller.GetBossCountdown().GetBoss();
        std::printf("frame %d hero %.2f,%.2f state %d health %d boss %s%s hp %d state %d distance %.0f:", m_frame,
                    hero->GetBody()->GetPosition().x, hero->GetBody()->GetPosition().y, hero->GetCurrentStateId(),
                    game::RunStatistics::Instance().GetHealth(), boss != nullptr ? boss->GetName().c_str() : "none",
                    controller.GetBossCountdown().AreSegmentsStarted() ? " (segments)" : "",
                    boss != nullptr ? boss->GetHealth() : -1,
                    boss != nullptr ? boss->GetCurrentStateId() : -1, game::RunStatistics::Instance().GetDistance());
        for (game::TileMap* map : game::LevelSegmentStreamer::Instance().GetLiveSegments())
            std::printf(" %s@%.0f,%.0f w%.0f", map->GetName().c_str(), map->getPositionX(), map->getPositionY(), map->getContentSize().width);
        std::printf("\n");
    }
    Play(level, hero);
    m_lastVelocityY = hero->GetBody()->GetLinearVelocity().y;
}

void LevelBot::NoteHint(game::LevelBase* level) {
    game::UserInterfaceLayer* hud = level->GetLayers().GetHud();
    engine::CCLabelBMFont* label = hud != nullptr ? hud->GetMessageLabel() : nullptr;
    if (label == nullptr) return;
    const std::string text = label->getString();
    if (text.empty() || text == m_lastHint) return;
    m_lastHint = text;
    m_outcome.hints.push_back(text);
    if (TraceLevel() >= 1) std::printf("frame %d hint \"%s\"\n", m_frame, text.c_str());
}

void LevelBot::Play(game::LevelBase* level, Character* hero) {
    Locate(level, hero);
    const int health = game::RunStatistics::Instance().GetHealth();
    if (m_lastHealth >= 0 && health < m_lastHealth) {
        ++m_outcome.blows;
        b2AABB where = HeroBox(hero);
        m_lastThreat = NearestThreat(hero, &where);
        // Both states: the one he had when the frame began, and the one after it. A blow lands in
        // the frame's physics step, and a guard the hold raises in the same frame comes after it.
        if (TraceLevel() >= 1)
            std::printf("frame %d blow %d -> %d in %s tile %.1f state %d->%d by %s at %.2f..%.2f (he %.2f..%.2f)\n",
                        m_frame, m_lastHealth, health, m_outcome.segment.c_str(), m_outcome.tileInSegment, m_lastState,
                        hero->GetCurrentStateId(), m_lastThreat.c_str(), where.lowerBound.x, where.upperBound.x,
                        HeroBox(hero).lowerBound.x, HeroBox(hero).upperBound.x);
    }
    m_lastHealth = health;
    m_lastState = hero->GetCurrentStateId();
    game::GameController& controller = game::GameController::Instance();
    if (game::Boss* boss = controller.GetBossCountdown().GetBoss(); boss != nullptr && boss->GetMaxHealth() > 0) {
        m_outcome.bossHealth = 100 * boss->GetHealth() / boss->GetMaxHealth();
        if (m_outcome.bossHalfFrame == 0 && m_outcome.bossHealth <= 50) m_outcome.bossHalfFrame = m_appFrames;
    }
    m_outcome.bossKilled = controller.GetBossCountdown().IsKilled();
    m_outcome.bossTimedOut = controller.GetBossCountdown().IsTimedOut();
    if (OnFeet(hero->GetCurrentStateId())) m_groundY = std::min(m_groundY, HeroBox(hero).lowerBound.y);

    const int state = hero->GetCurrentStateId();
    const bool dead = game::RunStatistics::Instance().IsDead() || state == game::CharStateDeath;
    // The end-of-run menu over a living hero at the end segment is the end totem's; any other
    // menu is the end of a run that failed.
    if (m_playToMenu && level->GetMenus().IsMenuShown() && level->GetMenus().IsLevelFinished()) {
        if (auto* menu = dynamic_cast<game::AdvInGameMenuLayer*>(level->GetMenus().GetInGameMenu()))
            m_outcome.menuTitle = menu->GetTitle() != nullptr ? menu->GetTitle()->getString() : "";
        m_outcome.runLost = game::RunStatistics::Instance().IsDead();
    }
    if (level->GetMenus().IsMenuShown() && level->GetMenus().IsLevelFinished() && !dead && m_outcome.segment == kEndSegment)
        return Stop(BotOutcome::Finished, level, hero, "");
    if (m_playToMenu && !level->GetMenus().IsMenuShown()) {
        if (dead) {  // down: he waits for the end of the run
            if (m_deadCause.empty()) {
                m_outcome.diedAt = game::RunStatistics::Instance().GetDistance();
                m_deadCause = m_lastThreat.empty() ? NearestThreat(hero) : m_lastThreat;
                if (hero->GetBody()->GetPosition().y < m_groundY - 3.0f) m_deadCause = "fell: " + m_deadCause;
            }
            Hold(false);
            return;
        }
    }
    if (dead || level->GetMenus().IsMenuShown()) {
        if (!m_deadCause.empty()) return Stop(BotOutcome::Died, level, hero, m_deadCause);
        std::string cause = m_lastThreat.empty() ? NearestThreat(hero) : m_lastThreat;
        if (hero->GetBody()->GetPosition().y < m_groundY - 3.0f) cause = "fell: " + cause;
        return Stop(BotOutcome::Died, level, hero, cause);
    }
    if (m_survivalFrames > 0 && m_frame >= m_survivalFrames) return Stop(BotOutcome::Finished, level, hero, "");

    const float x = hero->GetBody()->GetPosition().x;
    if (x > m_bestX + 0.5f) {
        m_bestX = x;
        m_sinceProgress = 0;
    } else if (++m_sinceProgress > 60 * 30) {
        return Stop(BotOutcome::Stuck, level, hero, NearestThreat(hero));
    }

    if (m_pressCooldown > 0) --m_pressCooldown;
    if (m_tapCooldown > 0) --m_tapCooldown;
    const bool passive = (m_passiveAfter >= 0 && m_frame >= m_passiveAfter) ||
                         (m_passiveBeyond >= 0 && game::RunStatistics::Instance().GetDistance() >= m_passiveBeyond);
    if (passive) {
        Hold(false);
        return;
    }
    if (WaitForRam(hero) || PassBlades(hero) || WaitForFight(hero)) return;
    switch (m_boss.Decide(hero)) {  // a boss's own ways (LevelBotBoss)
        case BossTactics::kJump:
            Hold(false);
            return Swipe(true);
        case BossTactics::kGuard:
            // A hold begun out of every enemy's reach only stops him, and stopped he never guards:
            // he lets go, and holds again the next frame.
            Hold(!(m_holding && state == game::CharStateRunningIdle));
            return;
        case BossTactics::kStand:
            Hold(true);
            return;
        case BossTactics::kStrike:
            Hold(false);
            if (m_tapCooldown == 0) Tap();
            return;
        case BossTactics::kRunOn:
            Hold(false);
            return Run(level, hero);
        case BossTactics::kNone:
            break;
    }
    if (m_runsOn && JumpOverEnemy(hero)) return;
    Fight(hero);
    if (!m_holding) Run(level, hero);
}

bool LevelBot::JumpOverEnemy(Character* hero) {
    const int state = hero->GetCurrentStateId();
    if (m_pressCooldown > 0 || !(state == game::CharStateMove || state == game::CharStateBattleIdle)) return false;
    bool inRange = false;
    game::EnemyRegistry& registry = game::EnemyRegistry::Instance();
    game::Enemy* enemy = registry.FindNearestEnemyAhead(hero, inRange);
    // A boss is fought: one that outlasts its distance budget leaves, and the run ends at the
    // zone's end totem.
    if (enemy == nullptr || enemy->GetBody() == nullptr || enemy->IsDead() || !registry.StopsHero(enemy) ||
        dynamic_cast<game::Boss*>(enemy) != nullptr)
        return false;
    const float gap = enemy->GetBody()->GetPosition().x - hero->GetBody()->GetPosition().x;
    const float speed = std::max(2.0f, hero->GetBody()->GetLinearVelocity().x);
    if (gap < 0.5f || gap > 1.5f + speed * 0.25f) return false;
    m_lastThreat = "an enemy to jump";
    Swipe(true);
    return true;
}

bool LevelBot::WaitForRam(Character* hero) {
    const int state = hero->GetCurrentStateId();
    const RamAhead ram = FindRamAhead(hero, 6.0f);
    // Before a smasher on his ground he stops (a hold, which takes hold after a moment, and he
    // runs on a little before he stands) until he can pass it: he slides under it while it is up
    // or jumps over it while it is down; under it already, he runs on. After a long wait he tries
    // his luck. From a height he jumps at it as at any trap (Run).
    m_ramOnItsGround = ram.found && ram.onItsGround;
    if (!ram.found || ram.nearEdge < -0.2f || ram.nearEdge > 4.5f || (!OnFeet(state) && !m_waitingForRam) ||
        (!ram.onItsGround && !m_waitingForRam)) {
        if (m_waitingForRam) Hold(false);
        m_waitingForRam = false;
        m_ramWait = 0;
        return false;
    }
    const bool tired = ++m_ramWait > 60 * 8;
    const bool jump = ram.jump && !ram.slide && ram.nearEdge < 3.0f;
    if (jump || ram.slide || tired) {
        if (m_waitingForRam) Hold(false);
        m_waitingForRam = false;
        if (!jump && (!ram.onItsGround || ram.nearEdge > 3.0f)) return false;  // runs on up to it
        if (state == game::CharStateMove || state == game::CharStateRunningIdle) {
            m_lastThreat = "a smasher";
            Swipe(jump);
        }
        return true;
    }
    if (!m_waitingForRam && TraceLevel() >= 1) std::printf("frame %d waits before a smasher\n", m_frame);
    Hold(true);
    m_waitingForRam = true;
    return true;
}

bool LevelBot::WaitForFight(Character* hero) {
    const int state = hero->GetCurrentStateId();
    // Before a trap with an enemy on it or just past it he does not jump: he runs up to fight it
    // when he comes into its reach before the trap, and else stands before the trap (his hold
    // guards once the enemy reaches him) until it comes on, or it swings at him. A stop that
    // would slide him onto the trap is not begun: he jumps it as before. After a long wait he
    // jumps after all. The wait over, the hold is left to the fight, which lets go of it unless a
    // blow or an arrow comes: a touch let go of and put down again takes a moment to count as a
    // hold, and the guard is down in between.
    const auto release = [&] {
        if (m_waitingForFight) m_holdFrames = kHoldAfter;
        m_waitingForFight = false;
    };
    m_fightFirst = false;
    const bool onFeet = state == game::CharStateMove || state == game::CharStateRunningIdle ||
                        (m_waitingForFight && state == game::CharStateBlock);
    game::Enemy* enemy = nullptr;
    float edge = 0;
    const b2AABB box = HeroBox(hero);
    if (onFeet) {
        b2AABB ahead;
        ahead.lowerBound = {box.upperBound.x - 0.2f, box.lowerBound.y - 0.2f};
        ahead.upperBound = {box.upperBound.x + 6.0f, box.upperBound.y + 0.2f};
        for (const Found& f : QueryKinds(ahead, {game::PhxKindTrap, game::PhxKindTrigger})) {
            if (f.box.lowerBound.x < box.upperBound.x - 0.3f || !IsTrapToJump(f, m_ramOnItsGround)) continue;
            if (game::Enemy* at = EnemyAtTrap(hero, f.box); at != nullptr && (enemy == nullptr || f.box.lowerBound.x < edge)) {
                enemy = at;
                edge = f.box.lowerBound.x;
            }
        }
    }
    if (enemy == nullptr) {
        release();
        m_fightWait = 0;
        return false;
    }
    if (++m_fightWait > kFightWaitLimit) {
        release();
        return false;
    }
    // His guard stays up through a swing begun at him.
    const bool swinging = enemy->GetCurrentStateId() == game::CharStateAttack &&
                          game::EnemyRegistry::Instance().IsInAttackRange(enemy, hero, 0.0f);
    if (!swinging && ReachesBefore(hero, enemy, edge)) {
        m_fightFirst = true;
        release();
        return false;
    }
    // Running, a hold stops him after some 10 frames and a slide of a metre.
    const float runOn = state == game::CharStateMove ? 1.2f + std::max(0.0f, hero->GetBody()->GetLinearVelocity().x) * 10.0f / 60.0f : 0.0f;
    if (!m_waitingForFight && box.upperBound.x + runOn >= edge) return false;
    if (!m_waitingForFight && TraceLevel() >= 1)
        std::printf("frame %d waits before a trap for %s\n", m_frame, enemy->GetName().c_str());
    m_fightFirst = true;
    Hold(true);
    m_waitingForFight = m_holding;
    return true;
}

bool LevelBot::PassBlades(Character* hero) {
    const int state = hero->GetCurrentStateId();
    const bool running = state == game::CharStateMove || state == game::CharStateRunningIdle;
    const bool sliding = state == game::CharStateSlide;
    const BladesAhead blades = FindBladesAhead(hero, 6.0f);
    // Before rotating blades he slides (or jumps) when one begun now passes them, runs on while
    // that or a slide or jump a little later does, and else stops (a hold) and waits for their
    // turn to let him by. After a long wait he tries his luck.
    const auto release = [&] {
        if (m_waitingForBlades) Hold(false);
        m_waitingForBlades = false;
    };
    if (!blades.found || (!running && !sliding && !m_waitingForBlades)) {
        release();
        m_bladesWait = 0;
        return false;
    }
    const bool tired = ++m_bladesWait > 60 * 8;
    // A fight before the blades or under them comes first: a slide ends at an enemy in reach. While
    // an enemy is there he fights where he stands, and walks no further into their circle.
    bool inRange = false;
    game::Enemy* enemy = game::EnemyRegistry::Instance().FindNearestEnemyAhead(hero, inRange);
    if (enemy != nullptr && enemy->GetBody() != nullptr && enemy->GetBody()->GetPosition().x < blades.farEdge + 3.0f &&
        enemy->GetBody()->GetPosition().x - hero->GetBody()->GetPosition().x < 10.0f && !tired) {
        if (inRange || state != game::CharStateMove || blades.nearEdge > 1.0f) {
            release();
            return false;
        }
        if (!m_waitingForBlades && TraceLevel() >= 1) std::printf("frame %d waits for a fight under rotating blades\n", m_frame);
        Hold(true);
        m_waitingForBlades = m_holding;
        return true;
    }
    // Under them he keeps his slide going until he is past.
    if (state == game::CharStateSlide) {
        auto* slide = dynamic_cast<game::HeroSlide*>(hero->GetCurrentState());
        if (slide != nullptr && slide->GetSlideTime() > 0.6f * game::HeroSlide::Duration && m_pressCooldown == 0) {
            m_lastThreat = "rotating blades";
            Swipe(false);
        }
        return true;
    }
    // Thrown into their circle (a blow knocks him down among them), no way out is clear, and
    // standing there a blade comes down on him every half turn: he runs on out of it.
    const bool trapped = blades.nearEdge < 0.0f && !blades.slide && !blades.jump && !blades.later;
    if (blades.run || tired || trapped) {
        release();
        return false;
    }
    if (blades.slide || blades.jump) {
        release();
        if (running && m_pressCooldown == 0) {
            m_lastThreat = "rotating blades";
            Swipe(!blades.slide);
        }
        return true;
    }
    // He stops some three metres after the touch.
    if (blades.later || blades.nearEdge > 4.5f) {
        release();
        return false;
    }
    if (!m_waitingForBlades && TraceLevel() >= 1) std::printf("frame %d waits before rotating blades\n", m_frame);
    Hold(true);
    m_waitingForBlades = m_holding;
    return true;
}

void LevelBot::Fight(Character* hero) {
    bool inRange = false;
    game::Enemy* enemy = game::EnemyRegistry::Instance().FindNearestEnemyAhead(hero, inRange);
    const b2Vec2 at = hero->GetBody()->GetPosition();
    const b2Body* enemyBody = enemy != nullptr ? enemy->GetBody() : nullptr;
    const float gap = enemyBody != nullptr ? enemyBody->GetPosition().x - at.x : 1e9f;
    // A blow on its way: an enemy close by swinging (some lunge from a few metres), or a
    // projectile flying at him.
    bool blowComing = enemy != nullptr && gap < kBlowReach && enemy->GetCurrentStateId() == game::CharStateAttack;
    game::EnemyRegistry& registry = game::EnemyRegistry::Instance();
    // So does one close behind him swinging at his back (one he ran past) while he fights the next.
    for (game::Enemy* other : registry.GetEnemies()) {
        const b2Body* body = other->GetBody();
        if (blowComing || other == enemy || other->IsDead() || body == nullptr ||
            other->GetAttackRange() > kArcherReach || other->GetCurrentStateId() != game::CharStateAttack)
            continue;
        const float behind = at.x - body->GetPosition().x;
        if (behind > 0.0f && behind < kBlowReach && registry.IsInAttackRange(other, hero, 0.0f)) blowComing = true;
    }
    // An archer drawing on him (an enemy of long reach that has him in it): the arrow comes too
    // fast for a guard raised when it flies. One he has run past shoots him in the back as he
    // fights the next enemy, from a few metres, so those behind him count as well.
    bool projectile = false;
    for (game::Enemy* archer : registry.GetEnemies()) {
        if (blowComing || archer->IsDead() || archer->GetCurrentStateId() != game::CharStateAttack ||
            archer->GetAttackRange() <= kArcherReach || !registry.IsInAttackRange(archer, hero, 0.0f))
            continue;
        blowComing = projectile = true;
        m_lastThreat = "an archer";
    }
    // A guard takes hold a moment after the touch goes down, so a projectile is watched from
    // further off: one that reaches him within half a second is guarded against, ahead of him or
    // at his back (an enemy he has run past throws or shoots after him from several metres).
    if (!blowComing) {
        const b2AABB box = HeroBox(hero);
        const float heroVx = hero->GetBody()->GetLinearVelocity().x;
        b2AABB around;
        around.lowerBound = {box.lowerBound.x - kProjectileWatchBehind, box.lowerBound.y - 2.0f};
        around.upperBound = {box.upperBound.x + kProjectileWatch, box.upperBound.y + 5.0f};
        for (const Found& f : QueryKinds(around, {game::PhxKindProjectile})) {
            const b2Body* body = f.entity != nullptr ? f.entity->GetBody() : nullptr;
            if (body == nullptr) continue;
            const b2Vec2 v = body->GetLinearVelocity();
            const b2Vec2 to = at - body->GetPosition();
            const float ahead = f.box.lowerBound.x - box.upperBound.x;
            const float behind = box.lowerBound.x - f.box.upperBound.x;
            // The gap between them and the metres a second it shrinks.
            const float gapTo = std::max(ahead, behind);
            const float closing = ahead >= behind ? heroVx - v.x : v.x - heroVx;
            const bool near = gapTo < 1.5f && b2Dot(v, to) > 0.0f;
            const bool soon = gapTo >= 1.5f && closing > 0.1f && gapTo / closing < 0.5f;
            if (near || soon) {  // coming his way
                blowComing = projectile = true;
                m_lastThreat = "a projectile";
            }
        }
        // An arrow trap's arrow flies at him from ahead, a sensor that a guard stops.
        for (const Found& f : QueryKinds(around, {game::PhxKindTrigger})) {
            auto* trap = f.entity != nullptr ? dynamic_cast<game::ProjectileTrap*>(f.entity->GetOwner()) : nullptr;
            if (trap == nullptr || !trap->IsShot() || f.entity == trap->GetTriggerEntity() ||
                f.box.upperBound.x < box.lowerBound.x)
                continue;
            const float ahead = std::max(0.0f, f.box.lowerBound.x - box.upperBound.x);
            if (ahead / (std::max(0.0f, heroVx) + kTrapArrowSpeed) < 0.5f) {
                blowComing = projectile = true;
                m_lastThreat = "an arrow trap's arrow";
            }
        }
    }
    if (TraceLevel() >= 3 && enemy != nullptr)
        std::printf("frame %d hero %d%s health %d | %s state %d in range %d gap %.2f holding %d\n", m_frame,
                    hero->GetCurrentStateId(), hero->IsAttacking() ? " attacking" : "",
                    game::RunStatistics::Instance().GetHealth(), enemy->GetName().c_str(), enemy->GetCurrentStateId(),
                    inRange, gap, m_holding);
    const int state = hero->GetCurrentStateId();
    // A guard raised mid-strike breaks the strike off, as a player's hold does.
    // In the air his guard stops a projectile as well.
    const bool airborne = state == game::CharStateJump || state == game::CharStateFall;
    // A stone rolling after him would run over him as he stood guarding.
    const bool canGuard = StoneBehind(hero) > 2.0f &&
                          ((state == game::CharStateMove || (projectile && airborne))
                               ? !GuardWouldStrand(hero, airborne, m_ramOnItsGround)
                               : OnFeet(state));
    // The tutorial's fight lesson takes the strike away until he has guarded: he guards, as its
    // prompt says.
    const game::HeroController& controls = *game::HeroController::Instance();
    if (inRange && !controls.attackEnabled && controls.stopBlockEnabled) blowComing = true;
    // Where guarding is taken away (the strike lesson) he only strikes.
    if (!controls.stopBlockEnabled || StrikesThroughTheLessonsBlows() || m_runsOn) blowComing = false;
    if (m_guardCooldown > 0) --m_guardCooldown;
    if (m_holding && state == game::CharStateRunningIdle && ++m_standingFrames > kHoldAfter) {
        // Held with no blow in reach of him the hero only stands: let go, walk up, guard again.
        Hold(false);
        m_guardCooldown = kGuardAgain;
    } else if (blowComing && (canGuard || m_holding) && m_guardCooldown == 0) {
        Hold(true);
        m_holdFrames = 0;
    } else if (m_holding && ++m_holdFrames > kHoldAfter) {
        Hold(false);
    }
    if (!m_holding || state != game::CharStateRunningIdle) m_standingFrames = 0;
    // A tap while he cannot strike (he strikes, or has just struck) waits in his queue of commands
    // until he can, and holds up the swipe or the guard behind it: he taps when he can strike.
    if (!m_holding && inRange && m_tapCooldown == 0 && hero->CanAttack()) Tap();
}

void LevelBot::Run(game::LevelBase*, Character* hero) {
    const int state = hero->GetCurrentStateId();
    const b2AABB box = HeroBox(hero);
    const float feet = box.lowerBound.y, top = box.upperBound.y, front = box.upperBound.x;
    const float speed = std::max(2.0f, hero->GetBody()->GetLinearVelocity().x);
    // How far ahead a press must come: the jump or slide needs a moment to start.
    const float lead = 0.25f + speed * 0.12f;

    // A teleport's entrance before a gap takes him over it: he runs into it (also when he is to
    // step down to it first).
    bool entranceAhead = false;
    {
        b2AABB ahead;
        ahead.lowerBound = {front - 0.2f, feet - 6.0f};
        ahead.upperBound = {front + lead + 2.5f, top + 0.2f};
        for (const Found& f : QueryKinds(ahead, {game::PhxKindTrap, game::PhxKindTrigger})) {
            auto* teleport = f.entity != nullptr ? dynamic_cast<game::Teleport*>(f.entity->GetOwner()) : nullptr;
            if (teleport != nullptr && !teleport->IsExit() && f.box.upperBound.x > front) entranceAhead = true;
        }
    }
    // A stone rolling after him: he jumps as it comes up to him and it rolls on under him.
    if ((state == game::CharStateMove || state == game::CharStateRunningIdle) && m_pressCooldown == 0 &&
        StoneBehind(hero) < 0.25f) {
        m_lastThreat = "a rolling stone";
        return Swipe(true);
    }
    if (state == game::CharStateMove && m_pressCooldown == 0 && !entranceAhead) {
        // A gap: nothing under the feet a little ahead (a step down is not one).
        for (float d = 0.1f; d <= lead; d += 0.1f) {
            const float gx = front + d;
            b2Vec2 floor;
            if (!CastGround({gx, feet + 0.4f}, {gx, feet - kFallDepth}, &floor)) {
                m_lastThreat = "a gap";
                return Swipe(true);
            }
            // A ditch whose floor fails the run (the tutorial's jump lessons) is one too.
            if (floor.y < feet - 1.0f && DropFails(gx, feet, floor.y)) {
                m_lastThreat = "a ditch";
                return Swipe(true);
            }
        }
        // Traps on the run's band ahead.
        const float perFrame = std::max(speed, hero->GetRunSpeed()) / 60.0f;  // a jump goes at his full run speed
        b2AABB ahead;
        ahead.lowerBound = {front - 0.2f, feet - 0.2f};
        // (A moving saw is watched from as far again as it swings.)
        ahead.upperBound = {front + std::max(lead + 0.6f, SpringJumpAt(perFrame, 0.0f, box) + 0.3f) + 2.5f, top + 0.2f};
        for (const Found& f : QueryKinds(ahead, {game::PhxKindTrap, game::PhxKindTrigger})) {
            if (f.box.lowerBound.x < front - 0.3f) continue;  // under or behind him already
            if (!IsTrapToJump(f, m_ramOnItsGround)) continue;
            // Jaws and spikes in the ground bite a moment after he touches their wide sensor: the
            // jump is timed to carry him over all of it. A saw swinging along the ground may come
            // to where a jump on sight comes down: that jump waits for its swing. Any other trap he
            // jumps on sight.
            const bool inTheGround = f.entity != nullptr && dynamic_cast<game::SpringTrap*>(f.entity->GetOwner()) != nullptr;
            auto* swinging = f.entity != nullptr ? dynamic_cast<game::MovingSaw*>(f.entity->GetOwner()) : nullptr;
            const float near = f.box.lowerBound.x - front;
            if (swinging != nullptr) {
                // He jumps when the jump leaves before the saw and comes down beyond where it will
                // have swung by then, or when it is upon him.
                constexpr int kLeaves = 3, kLands = 46;  // frames after the swipe (see SpringJumpAt)
                float leaveFrom = 0, leaveTo = 0, landFrom = 0, landTo = 0;
                MovingSawAfter(*swinging, f.box, kLeaves, leaveFrom, leaveTo);
                MovingSawAfter(*swinging, f.box, kLands, landFrom, landTo);
                const float length = box.upperBound.x - box.lowerBound.x;
                const bool clears = front + kLeaves * perFrame < leaveFrom - 0.1f &&
                                    front - length + kLands * perFrame > landTo + 0.1f;
                if (!clears && near > 2.0f * perFrame) continue;
            } else if (inTheGround ? near > SpringJumpAt(perFrame, f.box.upperBound.x - f.box.lowerBound.x, box) + 0.5f * perFrame
                                   : near > lead + 0.6f) {
                continue;
            }
            // An enemy on it or just past it is fought first (WaitForFight).
            if (m_fightFirst) continue;
            m_lastThreat = OwnerName(f.entity);
            // A saw hanging still over the ground higher than he is when sliding (a third of his
            // height) he slides under; any other trap he jumps.
            auto* owner = f.entity->GetOwner();
            const bool hangingSaw = dynamic_cast<game::Saw*>(owner) != nullptr &&
                                    dynamic_cast<game::RotatingSaw*>(owner) == nullptr &&
                                    dynamic_cast<game::MovingSaw*>(owner) == nullptr;
            return Swipe(!hangingSaw || f.box.lowerBound.y < feet + 0.34f * (top - feet) + 0.3f);
        }
        // A block too low to run under, with room under it: slide.
        b2Vec2 head;
        const float headY = top - 0.15f;
        if (CastGround({front, headY}, {front + lead + 0.3f, headY}, &head) &&
            !CastGround({front, feet + 0.3f}, {head.x + 0.2f, feet + 0.3f})) {
            m_lastThreat = "a low block";
            return Swipe(false);
        }
    }
    // Running against a wall that no climb takes him up: jump.
    if (state == game::CharStateMove && std::abs(hero->GetBody()->GetLinearVelocity().x) < 0.5f) {
        if (++m_stalled > 20 && m_pressCooldown == 0) {
            m_stalled = 0;
            m_lastThreat = "a wall";
            return Swipe(true);
        }
    } else {
        m_stalled = 0;
    }
    // Falling over a gap: the one jump in the air.
    if ((state == game::CharStateFall || state == game::CharStateJump) && hero->GetBody()->GetLinearVelocity().y < 0 &&
        m_pressCooldown == 0 && !entranceAhead) {
        const float gx = box.lowerBound.x + 0.5f * (box.upperBound.x - box.lowerBound.x);
        b2Vec2 floor;
        // Over the gap's first part a fall may still come down on ground beyond it (a ledge
        // between two gaps): the jump is kept for where the fall would not.
        const float fall = std::max(kLeastFall, (m_lastVelocityY - hero->GetBody()->GetLinearVelocity().y) * 60.0f);
        if ((!CastGround({gx, feet + 0.3f}, {gx, feet - kFallDepth}, &floor) || DropFails(gx, feet, floor.y)) &&
            !FallLands(box, hero->GetBody()->GetLinearVelocity(), fall)) {
            m_lastThreat = "a gap";
            return Swipe(true);
        }
        // Coming down (off a step, say) on jaws or spikes in the ground: the jump in the air takes
        // him over them.
        b2AABB below;
        below.lowerBound = {box.lowerBound.x, feet - 3.0f};
        below.upperBound = {front + speed * 0.2f, feet};
        for (const Found& f : QueryKinds(below, {game::PhxKindTrigger})) {
            auto* trap = f.entity != nullptr ? dynamic_cast<game::SpringTrap*>(f.entity->GetOwner()) : nullptr;
            if (trap == nullptr || (trap->IsSprung() && trap->GetVictim() == nullptr)) continue;
            m_lastThreat = OwnerName(f.entity);
            return Swipe(true);
        }
        // Coming down where a moving saw swings to: the jump in the air carries him beyond it.
        below.lowerBound.x -= 0.5f;
        below.upperBound.x += 2.5f;  // as far as it swings
        for (const Found& f : QueryKinds(below, {game::PhxKindTrap, game::PhxKindTrigger})) {
            auto* saw = f.entity != nullptr ? dynamic_cast<game::MovingSaw*>(f.entity->GetOwner()) : nullptr;
            if (saw == nullptr || !IsTrapToJump(f, m_ramOnItsGround)) continue;
            float from = 0, to = 0;
            MovingSawAfter(*saw, f.box, 12, from, to);
            if (to < box.lowerBound.x - 0.2f || from > front + speed * 0.2f + 0.2f) continue;
            m_lastThreat = OwnerName(f.entity);
            return Swipe(true);
        }
    }
}

void LevelBot::Locate(game::LevelBase*, Character* hero) {
    const float x = hero->GetBody()->GetPosition().x;
    const float tile = game::TileMap::TileSizeInMetres.width;
    for (game::TileMap* map : game::LevelSegmentStreamer::Instance().GetLiveSegments()) {
        const float start = game::ScreenUtils::ScreenToPhysics(map->getPosition()).x;
        const float end = start + map->GetMapWidth() * tile;
        if (x >= start && x < end) {
            m_outcome.segment = map->GetName();
            m_outcome.tileInSegment = tile > 0 ? (x - start) / tile : 0;
        }
    }
    m_outcome.distance = x;
    m_outcome.frames = m_frame;
    m_outcome.crystals = game::RunStatistics::Instance().GetCrystals();
    m_outcome.experience = game::RunStatistics::Instance().GetExperience();
    m_outcome.health = game::RunStatistics::Instance().GetHealth();
}

std::string LevelBot::NearestThreat(Character* hero, b2AABB* where) const {
    const b2AABB box = HeroBox(hero);
    b2AABB near;
    near.lowerBound = {box.lowerBound.x - 3.0f, box.lowerBound.y - 3.0f};
    near.upperBound = {box.upperBound.x + 4.0f, box.upperBound.y + 4.0f};
    std::string best;
    float bestGap = 1e9f;
    const float cx = 0.5f * (box.lowerBound.x + box.upperBound.x);
    for (const Found& f : QueryKinds(near, {game::PhxKindTrap, game::PhxKindTrigger, game::PhxKindProjectile, game::PhxKindEnemy})) {
        if (f.kind == game::PhxKindTrigger && (f.entity == nullptr || dynamic_cast<game::Trap*>(f.entity->GetOwner()) == nullptr))
            continue;
        const float gap = std::abs(0.5f * (f.box.lowerBound.x + f.box.upperBound.x) - cx);
        if (gap < bestGap) {
            bestGap = gap;
            best = OwnerName(f.entity);
            if (where != nullptr) *where = f.box;
        }
    }
    if (best.empty()) best = m_lastThreat;
    return best;
}

void LevelBot::Stop(BotOutcome::Kind kind, game::LevelBase* level, Character* hero, const std::string& cause) {
    Locate(level, hero);
    m_outcome.kind = kind;
    m_outcome.cause = cause;
    m_stopFrame = m_appFrames;
    Hold(false);
    if (engine::CCApplication* app = engine::CCApplication::sharedApplication(); app != nullptr && m_quitOnStop)
        app->requestQuit();
}

// The player's finger: the middle of the lower half of the window (frame pixels, y down), clear
// of the HUD's buttons; a swipe moves it by a quarter of the window's height.
engine::CCPoint Finger() {
    engine::CCSize frame(1136, 640);
    if (engine::CCEGLView* view = engine::CCDirector::sharedDirector()->getOpenGLView())
        if (view->getFrameSize().width > 0) frame = view->getFrameSize();
    return engine::CCPoint(frame.width * 0.49f, frame.height * 0.66f);
}

float SwipeLength() {
    const float height = Finger().y / 0.66f;
    return height * 0.234f;
}

void LevelBot::Send(int kind, float x, float y) {
    engine::InputEvent event;
    event.kind = static_cast<engine::InputEvent::Kind>(kind);
    event.finger = 0;
    event.x = x;
    event.y = y;
    if (engine::CCApplication* app = engine::CCApplication::sharedApplication()) app->handleInputEvent(event);
}

void LevelBot::Press() {
    // The rest of a tap or a swipe: the finger moves or lifts one frame after it went down.
    if (m_gesture == kGestureNone || m_gesture == kGestureHold) return;
    if (++m_gestureFrame == 1) {
        if (m_gesture == kGestureTap) {
            Send(engine::InputEvent::TouchUp, Finger().x, Finger().y);
            m_gesture = kGestureNone;
        } else {
            const float to = Finger().y + (m_gesture == kGestureSwipeUp ? -SwipeLength() : SwipeLength());
            Send(engine::InputEvent::TouchMove, Finger().x, to);
        }
    } else {
        const float to = Finger().y + (m_gesture == kGestureSwipeUp ? -SwipeLength() : SwipeLength());
        Send(engine::InputEvent::TouchUp, Finger().x, to);
        m_gesture = kGestureNone;
    }
}

void LevelBot::Begin(int gesture) {
    m_gesture = gesture;
    m_gestureFrame = 0;
    Send(engine::InputEvent::TouchDown, Finger().x, Finger().y);
}

void LevelBot::Swipe(bool up) {
    if (TraceLevel() >= 1)
        if (Character* hero = game::GameController::Instance().GetHero())
            std::printf("frame %d swipe %s at %.2f,%.2f state %d for %s\n", m_frame, up ? "up" : "down",
                        hero->GetBody()->GetPosition().x, hero->GetBody()->GetPosition().y, hero->GetCurrentStateId(),
                        m_lastThreat.c_str());
    if (m_gesture != kGestureNone) return;
    Begin(up ? kGestureSwipeUp : kGestureSwipeDown);
    m_pressCooldown = 12;
}

void LevelBot::Tap() {
    if (m_gesture != kGestureNone) return;
    Begin(kGestureTap);
    m_tapCooldown = 8;
}

void LevelBot::Hold(bool held) {
    if (held == m_holding) return;
    if (held) {
        if (m_gesture != kGestureNone) return;
        Begin(kGestureHold);
    } else {
        Send(engine::InputEvent::TouchUp, Finger().x, Finger().y);
        m_gesture = kGestureNone;
    }
    m_holding = held;
}

}  // namespace wholegame
