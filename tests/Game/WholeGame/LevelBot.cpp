#include "Game/WholeGame/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/Level/GameController.h"
#include "Game/Level/LevelBase.h"
#include "Game/Level/LevelSegmentStreamer.h"
#include "Game/Level/LevelSession.h"
#include "Game/Level/TileMap.h"
#include "Game/Physics/GameObject.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Utils/ScreenUtils.h"

namespace wholegame {

namespace {

using game::Character;

constexpr const char* kEndSegment = "release/E001";

game::PhxEntity* EntityOf(b2Fixture* fixture) {
    auto* data = reinterpret_cast<game::FixtureUserData*>(fixture->GetUserData().pointer);
    return data != nullptr ? data->entity : nullptr;
}

int KindOf(b2Fixture* fixture) {
    game::PhxEntity* entity = EntityOf(fixture);
    return entity != nullptr ? entity->GetKind() : 0;
}

// The nearest solid piece of ground (segment outlines, obstacle blocks) along a ray.
class GroundRay : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        if (fixture->IsSensor() || KindOf(fixture) != game::PhxKindGround) return -1.0f;
        hit = true;
        at = point;
        return fraction;
    }
    bool hit = false;
    b2Vec2 at{0, 0};
};

bool CastGround(const b2Vec2& from, const b2Vec2& to, b2Vec2* at = nullptr) {
    b2World* world = game::PhysicsWorld::World();
    if (world == nullptr || (from - to).LengthSquared() < 1e-6f) return false;
    GroundRay ray;
    world->RayCast(&ray, from, to);
    if (ray.hit && at != nullptr) *at = ray.at;
    return ray.hit;
}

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

// The hero's current body's solid outline (metres).
b2AABB HeroBox(Character* hero) {
    b2AABB box;
    box.lowerBound = box.upperBound = hero->GetBody()->GetPosition();
    bool first = true;
    for (b2Fixture* f = hero->GetBody()->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2AABB part = f->GetAABB(0);
        if (first) box = part;
        else box.Combine(part);
        first = false;
    }
    return box;
}

bool OnFeet(int state) {
    return state == game::CharStateMove || state == game::CharStateRunningIdle || state == game::CharStateBattleIdle ||
           state == game::CharStateAttack || state == game::CharStateBlock;
}

}  // namespace

std::string BotOutcome::Text() const {
    static const char* const kinds[] = {"running", "finished", "died", "stuck", "out of time"};
    char text[512];
    std::snprintf(text, sizeof text, "%s in %s at tile %.1f (%.0f m, %d frames, %d blows)%s%s", kinds[kind],
                  segment.empty() ? "?" : segment.c_str(), tileInSegment, distance, frames, blows,
                  cause.empty() ? "" : ": ", cause.c_str());
    return text;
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
    Play(level, hero);
}

void LevelBot::Play(game::LevelBase* level, Character* hero) {
    Locate(level, hero);
    const int health = game::RunStatistics::Instance().GetHealth();
    if (m_lastHealth >= 0 && health < m_lastHealth) {
        ++m_outcome.blows;
        m_lastThreat = NearestThreat(hero);
    }
    m_lastHealth = health;
    if (OnFeet(hero->GetCurrentStateId())) m_groundY = std::min(m_groundY, HeroBox(hero).lowerBound.y);

    const int state = hero->GetCurrentStateId();
    const bool dead = game::RunStatistics::Instance().IsDead() || state == game::CharStateDeath;
    // The end-of-run menu over a living hero at the end segment is the end totem's; any other
    // menu is the end of a run that failed.
    if (level->IsMenuShown() && level->IsLevelFinished() && !dead && m_outcome.segment == kEndSegment)
        return Stop(BotOutcome::Finished, level, hero, "");
    if (dead || level->IsMenuShown()) {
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
    Fight(hero);
    if (!m_holding) Run(level, hero);
}

void LevelBot::Fight(Character* hero) {
    bool inRange = false;
    game::Enemy* enemy = game::EnemyRegistry::Instance().FindNearestEnemyAhead(hero, inRange);
    const bool blowComing = enemy != nullptr && inRange && enemy->GetCurrentStateId() == game::CharStateAttack;
    if (blowComing && !hero->IsAttacking()) {
        Hold(true);
        m_holdFrames = 0;
    } else if (m_holding && ++m_holdFrames > 6) {
        Hold(false);
    }
    if (!m_holding && inRange && m_tapCooldown == 0) Tap();
}

void LevelBot::Run(game::LevelBase*, Character* hero) {
    const int state = hero->GetCurrentStateId();
    const b2AABB box = HeroBox(hero);
    const float feet = box.lowerBound.y, top = box.upperBound.y, front = box.upperBound.x;
    const float speed = std::max(2.0f, hero->GetBody()->GetLinearVelocity().x);
    // How far ahead a press must come: the jump or slide needs a moment to start.
    const float lead = 0.25f + speed * 0.12f;

    if (state == game::CharStateMove && m_pressCooldown == 0) {
        // A gap: no ground under the feet a little ahead.
        for (float d = 0.1f; d <= lead; d += 0.1f) {
            const float gx = front + d;
            if (!CastGround({gx, feet + 0.4f}, {gx, feet - 1.5f})) {
                m_lastThreat = "a gap";
                return Swipe(true);
            }
        }
        // Traps on the run's band ahead.
        b2AABB ahead;
        ahead.lowerBound = {front - 0.2f, feet - 0.2f};
        ahead.upperBound = {front + lead + 0.6f, top + 0.2f};
        for (const Found& f : QueryKinds(ahead, {game::PhxKindTrap})) {
            if (f.box.lowerBound.x < front - 0.3f) continue;  // under or behind him already
            m_lastThreat = OwnerName(f.entity);
            return Swipe(true);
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
        m_pressCooldown == 0) {
        const float gx = box.lowerBound.x + 0.5f * (box.upperBound.x - box.lowerBound.x);
        if (!CastGround({gx, feet}, {gx, feet - 6.0f})) {
            m_lastThreat = "a gap";
            Swipe(true);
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
}

std::string LevelBot::NearestThreat(Character* hero) const {
    const b2AABB box = HeroBox(hero);
    b2AABB near;
    near.lowerBound = {box.lowerBound.x - 3.0f, box.lowerBound.y - 3.0f};
    near.upperBound = {box.upperBound.x + 4.0f, box.upperBound.y + 4.0f};
    std::string best;
    float bestGap = 1e9f;
    const float cx = 0.5f * (box.lowerBound.x + box.upperBound.x);
    for (const Found& f : QueryKinds(near, {game::PhxKindTrap, game::PhxKindProjectile, game::PhxKindEnemy})) {
        const float gap = std::abs(0.5f * (f.box.lowerBound.x + f.box.upperBound.x) - cx);
        if (gap < bestGap) {
            bestGap = gap;
            best = OwnerName(f.entity);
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
    if (engine::CCApplication* app = engine::CCApplication::sharedApplication()) app->requestQuit();
}

void LevelBot::Swipe(bool up) {
    game::HeroController::Instance()->OnSwipe(up ? game::SwipeDirection::Up : game::SwipeDirection::Down);
    m_pressCooldown = 12;
}

void LevelBot::Tap() {
    game::HeroController::Instance()->OnTap(engine::CCPoint(0, 0));
    m_tapCooldown = 8;
}

void LevelBot::Hold(bool held) {
    if (held == m_holding) return;
    m_holding = held;
    if (held) game::HeroController::Instance()->OnHoldBegan();
    else game::HeroController::Instance()->OnHoldEnded();
}

}  // namespace wholegame
