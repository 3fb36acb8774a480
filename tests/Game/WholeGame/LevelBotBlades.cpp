#include "Game/WholeGame/LevelBotBlades.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "Game/Hero/Character.h"
#include "Game/Hero/HeroJump.h"
#include "Game/Hero/HeroMove.h"
#include "Game/Hero/HeroSlide.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Traps/RotatingBlades.h"
#include "Game/WholeGame/LevelBot.h"

namespace wholegame {

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kPressDelay = 0.08f;  // seconds from the touch to the new state
constexpr float kMargin = 0.15f;      // metres kept between his body and a zone (the zones lag a frame)

// A striking zone: its outline about the pivot, and its turn.
struct Zone {
    const b2Shape* shape;
    b2Vec2 pivot;
    float angle;
    float omega;  // radians a second, counter-clockwise; 0 while the trap stands still
};

// The narrowest solid fixture of a body, in the body's own frame (his feet are near its origin;
// the wider fixture reaches out for his blows).
b2AABB LocalOutline(const b2Body* body) {
    b2AABB best;
    best.lowerBound = best.upperBound = b2Vec2(0, 0);
    float narrowest = 1e9f;
    b2Transform identity;
    identity.SetIdentity();
    for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, identity, 0);
        const float width = box.upperBound.x - box.lowerBound.x;
        if (width < narrowest) {
            narrowest = width;
            best = box;
        }
    }
    return best;
}

bool Overlaps(const std::vector<Zone>& zones, const b2AABB& local, const b2Vec2& at, float t) {
    b2PolygonShape body;
    const b2Vec2 half = 0.5f * (local.upperBound - local.lowerBound) + b2Vec2(kMargin, kMargin);
    body.SetAsBox(half.x, half.y, 0.5f * (local.lowerBound + local.upperBound), 0.0f);
    b2Transform hero;
    hero.Set(at, 0.0f);
    for (const Zone& zone : zones) {
        b2Transform blade;
        blade.Set(zone.pivot, zone.angle + zone.omega * t);
        if (b2TestOverlap(zone.shape, 0, &body, 0, blade, hero)) return true;
    }
    return false;
}

// How fast a zone turns: as it turned since the last frame (its turn runs on the actions' clock,
// which need not be the trap's nominal time of one turn), else at the trap's own speed.
float TurnSpeed(const b2Body* zone, float nominal) {
    static std::map<const b2Body*, float> lastAngles;
    const float angle = zone->GetAngle();
    auto [last, first] = lastAngles.try_emplace(zone, angle);
    const float turned = std::remainder(angle - last->second, 2.0f * b2_pi) / kStep;
    last->second = angle;
    if (first || std::abs(turned) > 2.0f * std::abs(nominal) + 0.1f) return nominal;
    return turned;
}

}  // namespace

BladesAhead FindBladesAhead(game::Character* hero, float watch) {
    BladesAhead result;
    b2World* world = game::PhysicsWorld::World();
    game::PhxEntity* runEntity = hero->GetPhysicsEntity(0);
    game::PhxEntity* slideEntity = hero->GetPhysicsEntity(1);
    b2Body* run = runEntity != nullptr ? runEntity->GetBody() : nullptr;
    b2Body* slide = slideEntity != nullptr ? slideEntity->GetBody() : nullptr;
    if (world == nullptr || run == nullptr || slide == nullptr) return result;
    const b2AABB runBox = LocalOutline(run), slideBox = LocalOutline(slide);
    const b2Vec2 start = hero->GetBody()->GetPosition();
    const float front = start.x + runBox.upperBound.x;

    // The blades' zones near him: each trap's two, whole, wherever they point now.
    struct Query : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            auto* data = reinterpret_cast<game::FixtureUserData*>(fixture->GetUserData().pointer);
            game::PhxEntity* entity = data != nullptr ? data->entity : nullptr;
            auto* blades = entity != nullptr ? dynamic_cast<game::RotatingBlades*>(entity->GetOwner()) : nullptr;
            if (blades != nullptr && std::find(traps.begin(), traps.end(), blades) == traps.end()) traps.push_back(blades);
            return true;
        }
        std::vector<game::RotatingBlades*> traps;
    } query;
    b2AABB around;
    around.lowerBound = {start.x - 8.0f, start.y - 10.0f};
    around.upperBound = {front + watch + 8.0f, start.y + 14.0f};
    world->QueryAABB(&query, around);

    std::vector<Zone> zones;
    float nearest = 1e9f, farEdge = -1e9f;
    for (game::RotatingBlades* blades : query.traps) {
        float reach = 0, pivotX = 0;
        std::vector<Zone> own;
        for (int i = 0; i < 2; ++i) {
            game::PhxEntity* entity = blades->GetTriggerEntity(i);
            b2Body* body = entity != nullptr ? entity->GetBody() : nullptr;
            if (body == nullptr || !body->IsEnabled()) continue;
            const float omega = TurnSpeed(body, blades->IsArmed() ? blades->GetAngularSpeed() : 0.0f);
            for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
                own.push_back({f->GetShape(), body->GetPosition(), body->GetAngle(), omega});
                if (const auto* polygon = dynamic_cast<const b2PolygonShape*>(f->GetShape()))
                    for (int v = 0; v < polygon->m_count; ++v) reach = std::max(reach, polygon->m_vertices[v].Length());
            }
            pivotX = body->GetPosition().x;
        }
        if (own.empty()) continue;
        const float nearEdge = pivotX - reach - front;
        const float backEdge = pivotX + reach;
        if (nearEdge > watch || backEdge < start.x + runBox.lowerBound.x) continue;
        nearest = std::min(nearest, nearEdge);
        farEdge = std::max(farEdge, backEdge);
        zones.insert(zones.end(), own.begin(), own.end());
    }
    if (zones.empty()) return result;
    result.found = true;
    result.nearEdge = nearest;
    result.farEdge = farEdge;

    const float runSpeed = std::max(2.0f, hero->GetRunSpeed());
    const float gravity = 1.6f * -world->GetGravity().y * hero->GetBody()->GetGravityScale();
    const float vx = std::max(0.0f, hero->GetBody()->GetLinearVelocity().x);
    const bool running = vx > 0.5f * runSpeed;
    // The ground along his way, every tenth of a metre; his body stands on the highest of it under
    // its width (he goes down a step once his back has left it, and a slide ends at a drop).
    constexpr float kFloorStep = 0.1f;
    const float from = start.x - 2.0f;
    std::vector<float> floors;
    for (float x = from; x < farEdge + 4.0f; x += kFloorStep) {
        b2Vec2 floor(x, start.y - 10.0f);
        CastGround({x, start.y + 0.5f}, {x, start.y - 9.0f}, &floor);
        floors.push_back(floor.y);
    }
    const auto floorUnder = [&](float x, const b2AABB& body) {
        float highest = start.y - 10.0f;
        for (float at = x + body.lowerBound.x; at <= x + body.upperBound.x; at += kFloorStep) {
            const size_t i = static_cast<size_t>(std::max(0.0f, (at - from) / kFloorStep));
            if (!floors.empty()) highest = std::max(highest, floors[std::min(i, floors.size() - 1)]);
        }
        return highest;
    };
    // One way past: he runs on (from a standstill he starts at once) and, `delay` seconds from
    // now, slides or jumps; where his feet are at each moment, and which body he has, until his
    // back has left the last zone's circle (or three seconds are up). A slide is kept going as long
    // as it takes (the bot swipes down again under the blades).
    enum Plan { kRun, kSlide, kJump };
    const auto clear = [&](Plan plan, float delay) {
        float x = start.x, speed = vx, feet = start.y, vy = 0, slideFloor = start.y;
        bool sliding = false, slideEnded = false, jumped = false;
        const float press = delay + kPressDelay;
        for (float t = 0; t < 3.0f; t += kStep) {
            const bool pressed = plan != kRun && t >= press;
            if (pressed) {
                speed = runSpeed;
            } else if (running || t >= kPressDelay) {
                speed = std::min(runSpeed, running ? runSpeed : speed + game::HeroMove::Acceleration * kStep);
            }
            x += speed * kStep;
            if (x + runBox.lowerBound.x - kMargin > farEdge) return true;
            const float floor = floorUnder(x, sliding ? slideBox : runBox);
            if (plan == kJump && pressed && !jumped) {
                vy = game::HeroJump::JumpSpeed;
                jumped = true;
            }
            // He falls (or jumps) under gravity down to the floor.
            vy -= gravity * kStep;
            feet += vy * kStep;
            if (feet <= floor) {
                feet = floor;
                vy = 0;
            }
            if (plan == kSlide && pressed && !slideEnded) {
                if (!sliding) slideFloor = feet;
                sliding = feet > slideFloor - game::HeroSlide::FallDrop;
                slideEnded = !sliding;
            }
            if (Overlaps(zones, sliding ? slideBox : runBox, b2Vec2(x, feet), t)) return false;
            // Around the press the old body may still be the one he has.
            if (plan == kSlide && std::abs(t - press) < 2 * kStep && Overlaps(zones, runBox, b2Vec2(x, feet), t))
                return false;
        }
        return false;
    };
    if (TraceLevel() >= 5)
        for (const Zone& z : zones) {
            std::printf("zone pivot %.2f,%.2f angle %.2f omega %.2f:", z.pivot.x, z.pivot.y, z.angle, z.omega);
            if (const auto* polygon = dynamic_cast<const b2PolygonShape*>(z.shape))
                for (int v = 0; v < polygon->m_count; ++v)
                    std::printf(" %.2f,%.2f", polygon->m_vertices[v].x, polygon->m_vertices[v].y);
            std::printf("\n");
        }
    result.run = clear(kRun, 0.0f);
    result.slide = clear(kSlide, 0.0f);
    result.jump = !result.slide && clear(kJump, 0.0f);
    // A slide or a jump a little later, running on till then.
    for (float delay = 3 * kStep; !result.run && !result.slide && !result.jump && !result.later && delay < 1.0f;
         delay += 3 * kStep)
        result.later = clear(kSlide, delay) || clear(kJump, delay);
    if (TraceLevel() >= 4)
        std::printf("blades near %.2f far %.2f hero %.2f,%.2f state %d vx %.2f run %d slide %d jump %d later %d\n",
                    nearest, farEdge, start.x, start.y, hero->GetCurrentStateId(), vx, result.run, result.slide,
                    result.jump, result.later);
    return result;
}

}  // namespace wholegame
