#include "Game/Enemies/EnemyRegistry.h"

#include <algorithm>
#include <cmath>

#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Foundation/Random.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

using engine::CCPoint;
using engine::CCRect;

namespace {

float LengthSquared(const CCPoint& p) { return p.x * p.x + p.y * p.y; }

// How near two contact boxes count as pressed together: the physics leaves touching boxes a hair
// apart.
constexpr float PressMargin = 0.03f;  // metres
// How far two boxes side by side overlap in height at least.
constexpr float SideBySide = 0.5f;  // metres

// The union of the boxes boxOf gives for a body's contact fixtures (those that keep characters apart).
template <typename BoxOf>
bool CombineContactBoxes(b2Body* body, b2AABB& box, BoxOf boxOf) {
    bool found = false;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        if ((fixture->GetFilterData().categoryBits & Collision::Spacing) == 0) continue;
        const b2AABB shape = boxOf(fixture);
        if (found) {
            box.Combine(shape);
        } else {
            box = shape;
            found = true;
        }
    }
    return found;
}

// The box around a character's contact fixtures, in metres.
bool ContactBox(CharacterBase* character, b2AABB& box) {
    b2Body* body = character->GetBody();
    if (body == nullptr) return false;
    return CombineContactBoxes(body, box, [body](b2Fixture* fixture) {
        b2AABB shape;
        fixture->GetShape()->ComputeAABB(&shape, body->GetTransform(), 0);
        return shape;
    });
}

// The same box from the boxes Box2D keeps for the fixtures between steps. Each holds its fixture
// where the body stands now (a move or a step refreshes it), so two boxes apart by these are at least
// as far apart by the exact ones, and the exact ones need not be worked out. None while the world
// steps (the bodies move before their boxes follow) or for a body out of the world.
bool KeptContactBox(CharacterBase* character, b2AABB& box) {
    b2Body* body = character->GetBody();
    if (body == nullptr || !body->IsEnabled() || body->GetWorld()->IsLocked()) return false;
    return CombineContactBoxes(body, box, [](b2Fixture* fixture) { return fixture->GetAABB(0); });
}

// More than PressMargin apart, or not side by side.
bool AreApart(const b2AABB& first, const b2AABB& second) {
    const float dx = std::max(first.lowerBound.x - second.upperBound.x, second.lowerBound.x - first.upperBound.x);
    const float dy = std::max(first.lowerBound.y - second.upperBound.y, second.lowerBound.y - first.upperBound.y);
    // Side by side: one come down on top of the other is not pressed against it.
    return dx > PressMargin || dy > -SideBySide;
}

bool IsBoss(const CharacterBase* character) { return character->GetName().rfind("Boss::", 0) == 0; }

}  // namespace

bool EnemyRegistry::ArePressedTogether(CharacterBase* a, CharacterBase* b) {
    b2AABB first, second;
    // Most who ask stand far apart: the kept boxes tell them so.
    if (KeptContactBox(a, first) && KeptContactBox(b, second) && AreApart(first, second)) return false;
    if (!ContactBox(a, first) || !ContactBox(b, second) || AreApart(first, second)) return false;
    // A boss fights by its own distances. (Asked last: the name is built for the asking, and the
    // fighters are asked every step.)
    return !IsBoss(a) && !IsBoss(b);
}

namespace {

// Edges count as inside.
bool RectContains(const CCRect& rect, const CCPoint& point) {
    return point.x >= rect.getMinX() && point.x <= rect.getMaxX() && point.y >= rect.getMinY() &&
           point.y <= rect.getMaxY();
}

// Touching rectangles count as intersecting.
bool Intersects(const CCRect& a, const CCRect& b) {
    return !(a.getMaxX() < b.getMinX() || b.getMaxX() < a.getMinX() || a.getMaxY() < b.getMinY() ||
             b.getMaxY() < a.getMinY());
}

}  // namespace

EnemyRegistry& EnemyRegistry::Instance() {
    static EnemyRegistry registry;
    return registry;
}

EnemyRegistry::EnemyRegistry() = default;

void EnemyRegistry::Add(Enemy* enemy) { m_enemies.push_back(enemy); }

void EnemyRegistry::Remove(Enemy* enemy) {
    m_enemies.erase(std::remove(m_enemies.begin(), m_enemies.end(), enemy), m_enemies.end());
    for (Enemy* other : m_enemies) other->ForgetTouching(enemy);
    enemy->SetMovementZone(nullptr);
}

bool EnemyRegistry::Contains(const Enemy* enemy) const {
    return std::find(m_enemies.begin(), m_enemies.end(), enemy) != m_enemies.end();
}

Enemy* EnemyRegistry::AsEnemy(CharacterBase* character) const {
    auto* enemy = dynamic_cast<Enemy*>(character);
    return enemy != nullptr && Contains(enemy) ? enemy : nullptr;
}

// --- Broadcasts ----------------------------------------------------------------------------------

void EnemyRegistry::ResetAllToIdle() {
    // A copy: a reset may make a boss drop a part, which leaves the list.
    const std::vector<Enemy*> enemies = m_enemies;
    for (Enemy* enemy : enemies)
        if (Contains(enemy) && !enemy->IsDead()) enemy->ResetToIdle();
}

void EnemyRegistry::DragRagdolls(const CCPoint& point) {
    for (Enemy* enemy : m_enemies)
        if (enemy->IsRagdollActive()) enemy->DragRagdoll(point);
}

void EnemyRegistry::StopRagdollDrags() {
    for (Enemy* enemy : m_enemies)
        if (enemy->IsRagdollActive()) enemy->StopRagdollDrag();
}

// --- Zones ---------------------------------------------------------------------------------------

void EnemyRegistry::AddZone(TileMap* owner, const CCPoint& position, const engine::CCSize& size) {
    auto zone = std::make_unique<MovementZone>();
    zone->owner = owner;
    zone->position = position;
    zone->size = size;
    zone->rect = CCRect(position.x, position.y, size.width, size.height);
    m_zones.push_back(std::move(zone));
}

void EnemyRegistry::AssignZones(const std::vector<Enemy*>& enemies) {
    for (Enemy* enemy : enemies) {
        if (!Contains(enemy)) continue;
        const CCPoint at(enemy->getPositionX(), enemy->getPositionY() + 0.1f);
        MovementZone* found = nullptr;
        for (const auto& zone : m_zones) {
            if (RectContains(zone->rect, at)) {
                found = zone.get();
                break;
            }
        }
        if (found != nullptr) {
            enemy->SetMovementZone(found);
        } else {
            Remove(enemy);
            IEnemyWorld::Instance().RemoveObject(enemy);
        }
    }
}

void EnemyRegistry::RemoveZonesOf(TileMap* owner) {
    for (Enemy* enemy : m_enemies)
        if (const MovementZone* zone = enemy->GetMovementZone(); zone != nullptr && zone->owner == owner)
            enemy->SetMovementZone(nullptr);
    m_zones.erase(std::remove_if(m_zones.begin(), m_zones.end(), [owner](const auto& zone) { return zone->owner == owner; }),
                  m_zones.end());
}

const CCRect* EnemyRegistry::GetZone(const Enemy* enemy) const {
    const MovementZone* zone = enemy->GetMovementZone();
    return zone != nullptr ? &zone->rect : nullptr;
}

// --- Geometry ------------------------------------------------------------------------------------

CCPoint EnemyRegistry::GetGap(CharacterBase* a, CharacterBase* b) {
    const CCPoint pa = a->getPosition();
    const CCPoint pb = b->getPosition();
    const float wa = a->getContentSize().width;
    const float wb = b->getContentSize().width;
    const CCPoint oa = a->GetAttackOffset();
    const CCPoint ob = b->GetAttackOffset();
    CCPoint sa, sb;
    if (pa.x > pb.x) {
        sa = CCPoint(pa.x - wa / 2.0f - oa.x, pa.y + oa.y);
        sb = CCPoint(pb.x + wb / 2.0f + ob.x, pb.y + ob.y);
    } else {
        sa = CCPoint(pa.x + wa / 2.0f + oa.x, pa.y + oa.y);
        sb = CCPoint(pb.x - wb / 2.0f - ob.x, pb.y + ob.y);
    }
    return CCPoint(sa.x - sb.x, sa.y - sb.y);
}

bool EnemyRegistry::IsInAttackRange(CharacterBase* attacker, CharacterBase* target, float range) {
    if (attacker == nullptr || target == nullptr) return false;
    // Two pressed together reach each other whatever their reach: on a small screen the hero's scaled
    // reach is shorter than the room his contact box keeps before a wide enemy (running, he would push
    // it along instead of stopping to fight), and the zombie's reach is shorter than the room the
    // hero's box keeps before it (it would stand against him and never strike).
    float limit = range;
    if (range <= 0.0f) limit = attacker->GetAttackRange() * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    if (LengthSquared(GetGap(attacker, target)) <= limit * limit) return true;
    return range <= 0.0f && ArePressedTogether(attacker, target);
}

bool EnemyRegistry::IsAnyInRange(CharacterBase* target) {
    if (target == nullptr) return false;
    for (Enemy* enemy : m_enemies)
        if (enemy->IsThreatTo(*target)) return true;
    return false;
}

CharacterBase* EnemyRegistry::FindNearestAhead(CharacterBase* character, bool& inRange) {
    return FindNearestEnemyAhead(character, inRange);
}

Enemy* EnemyRegistry::FindNearestEnemyAhead(CharacterBase* c, bool& inRange) {
    inRange = false;
    if (c == nullptr) return nullptr;
    const CCPoint at = c->getPosition();
    Enemy* best = nullptr;
    float bestDistance = 0.0f;
    for (Enemy* e : m_enemies) {
        // The place first: it sits on the line the distance reads next, and the enemies behind
        // him are turned away without their flags' line or a virtual call. (All three are plain reads.)
        if (e->getPositionX() < at.x || e->IsDead() || !e->IsTargetable()) continue;
        const float d = LengthSquared(CCPoint(e->getPositionX() - at.x, e->getPositionY() - at.y));
        if (best == nullptr || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    if (best == nullptr) return nullptr;
    const engine::CCSize es = best->getContentSize();
    const engine::CCSize cs = c->getContentSize();
    // The heights count by how far apart the two stand vertically: none while their heights
    // overlap. (Comparing their middles kept a short enemy standing right in front of the tall
    // hero out of his reach for good: their push boxes meet before the middles come close.)
    const float enemyBottom = best->getPositionY();
    const float enemyTop = enemyBottom + es.height;
    const float bottom = at.y;
    const float top = at.y + cs.height;
    const float dy = enemyBottom > top ? enemyBottom - top : (bottom > enemyTop ? enemyTop - bottom : 0.0f);
    const CCPoint g(best->getPositionX() - es.width / 2.0f - at.x - cs.width / 2.0f, dy);
    const float range = c->GetAttackRange();
    // Pressed against it, he reaches it whatever his reach (see IsInAttackRange).
    inRange = LengthSquared(g) <= range * range * best->GetRangeFactor() || ArePressedTogether(c, best);
    return best;
}

std::optional<CCPoint> EnemyRegistry::FindAttackPosition(CharacterBase* hero, Enemy* enemy, CCPoint& direction) {
    direction = CCPoint(0.0f, 0.0f);
    const CCPoint g = GetGap(enemy, hero);
    const float g2 = LengthSquared(g);
    if (g2 > ApproachRange * ApproachRange) return std::nullopt;
    const CCPoint h = hero->getPosition();
    const CCPoint e = enemy->getPosition();
    const float hw = hero->getContentSize().width;
    const float ew = enemy->getContentSize().width;
    const float eh = enemy->getContentSize().height;
    const float dx = h.x - e.x;
    const float md = enemy->GetMinDistance();
    const float r = enemy->GetAttackRange();

    if (g2 < md * md) {
        if (dx > 0.0f) {
            direction = CCPoint(-1.0f, 0.0f);
            return CCPoint(h.x - hw / 2.0f - md - ew / 2.0f, e.y);
        }
        direction = CCPoint(1.0f, 0.0f);
        return CCPoint(h.x + hw / 2.0f + md + ew / 2.0f, e.y);
    }
    if (md * md < g2 && g2 < r * r) return e;
    // Pressed against him it can come no nearer, and it reaches him from here.
    if (ArePressedTogether(enemy, hero)) return e;

    for (Enemy* other : m_enemies) {
        if (other == enemy) continue;
        const float ox = other->getPositionX();
        const bool between = dx > 0.0f ? (e.x < ox && ox < h.x) : (h.x < ox && ox < e.x);
        // Whether it is dead is asked only of one in between: it lies on another line of the enemy.
        if (!between || other->IsDead()) continue;
        const CCRect band(ox, e.y, 2.0f * ew, eh);
        const CCRect body(ox, other->getPositionY(), 2.0f * other->getContentSize().width,
                          other->getContentSize().height);
        if (Intersects(band, body)) return std::nullopt;
    }
    direction = CCPoint(dx > 0.0f ? 1.0f : -1.0f, 0.0f);
    const float length = std::sqrt(g2);
    const CCPoint u = length > 0.0f ? CCPoint(g.x / length, g.y / length) : CCPoint(1.0f, 0.0f);
    const float x = dx > 0.0f ? h.x + hw / 2.0f + ew / 2.0f - 20.0f * u.y - r * u.x
                              : h.x + hw / 2.0f + ew / 2.0f - 20.0f * u.y + r * u.x;
    const CCPoint point(x, e.y);
    if (const CCRect* zone = GetZone(enemy); zone != nullptr && (point.x < zone->getMinX() || point.x > zone->getMaxX()))
        return std::nullopt;
    if (std::fabs(point.y - h.y) > IEnemyWorld::Instance().GetTileSize().height) return std::nullopt;
    return point;
}

std::optional<CCPoint> EnemyRegistry::FindPatrolPosition(Enemy* enemy, const std::optional<CCPoint>& current,
                                                         CCPoint& direction) {
    direction = CCPoint(0.0f, 0.0f);
    std::optional<CCPoint> result = current;
    const CCPoint e = enemy->getPosition();
    const float ew = enemy->getContentSize().width;
    const CCRect* zone = GetZone(enemy);
    if (zone != nullptr) {
        const int n = Random::Int(0, 101);
        const bool right = current ? current->x > e.x : n <= 50;
        bool searchLeft = !right;
        bool settled = false;
        if (right) {
            Enemy* nearest = nullptr;
            float g = 0.0f;
            for (Enemy* o : m_enemies) {
                if (o == enemy || o->IsDead() || o->getPositionX() <= e.x) continue;
                const CCPoint d(e.x + ew - (o->getPositionX() - o->getContentSize().width), e.y - o->getPositionY());
                const float length = std::sqrt(LengthSquared(d));
                if (nearest == nullptr || length < g) {
                    nearest = o;
                    g = length;
                }
            }
            if (nearest != nullptr && g > ew) {
                result = CCPoint(e.x + Random::Float(g / 2.0f, g), e.y);
                if (current && g > current->x - e.x) result = current;
                settled = true;
            } else if (nearest != nullptr) {
                result.reset();
                searchLeft = true;
            } else if (current) {
                settled = true;
            } else {
                const float room = zone->getMaxX() - e.x - ew;
                if (room > ew) {
                    result = CCPoint(e.x + Random::Float(room / 2.0f, room), e.y);
                    settled = true;
                } else {
                    searchLeft = true;
                }
            }
        }
        if (!settled && searchLeft) {
            Enemy* nearest = nullptr;
            float g = 0.0f;
            for (Enemy* o : m_enemies) {
                if (o == enemy || o->IsDead() || o->getPositionX() >= e.x) continue;
                const CCPoint d(e.x - ew - (o->getPositionX() + o->getContentSize().width), e.y - o->getPositionY());
                const float length = std::sqrt(LengthSquared(d));
                if (nearest == nullptr || length < g) {
                    nearest = o;
                    g = length;
                }
            }
            if (nearest != nullptr && g > ew) {
                result = CCPoint(e.x - Random::Float(g / 2.0f, g), e.y);
                if (current && g > e.x - current->x) result = current;
            } else if (nearest != nullptr) {
                return std::nullopt;
            } else if (current) {
                if (!result) return std::nullopt;
            } else {
                // The left room adds the enemy's width where the right one subtracts it.
                const float room = e.x - zone->getMinX() + ew;
                if (room > ew)
                    result = CCPoint(e.x - Random::Float(room / 2.0f, room), e.y);
                else
                    return std::nullopt;
            }
        }
        if (result) {
            if (result->x < zone->getMinX()) {
                if (e.x - zone->getMinX() > ew)
                    result->x = zone->getMinX() + ew / 2.0f;
                else
                    return std::nullopt;
            }
            if (result->x > zone->getMaxX()) {
                if (zone->getMaxX() - e.x > ew)
                    result->x = zone->getMaxX() - ew / 2.0f;
                else
                    return std::nullopt;
            }
        }
    }
    if (result && std::fabs(result->x - e.x) > 1.0f) direction = CCPoint(result->x > e.x ? 1.0f : -1.0f, 0.0f);
    return result;
}

// --- What the hero asks --------------------------------------------------------------------------

bool EnemyRegistry::AllowsAirAttack(CharacterBase* enemy) {
    Enemy* e = AsEnemy(enemy);
    return e == nullptr || e->AllowsAirAttack();
}

bool EnemyRegistry::StopsHero(CharacterBase* enemy) {
    Enemy* e = AsEnemy(enemy);
    return e == nullptr || e->StopsHero();
}

bool EnemyRegistry::SkipsBlock(CharacterBase* enemy) {
    Enemy* e = AsEnemy(enemy);
    return e != nullptr && e->SkipsBlock();
}

bool EnemyRegistry::IsBumpEnabled(CharacterBase* enemy) {
    Enemy* e = AsEnemy(enemy);
    return e == nullptr || e->IsBumpEnabled();
}

bool EnemyRegistry::IsSolidToHero(CharacterBase* enemy) {
    Enemy* e = AsEnemy(enemy);
    return e == nullptr || e->IsSolidToHero();
}

void EnemyRegistry::Bump(CharacterBase* enemy, bool pushRight) {
    if (Enemy* e = AsEnemy(enemy)) e->Bump(pushRight);
}

}  // namespace game
