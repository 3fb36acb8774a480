#include "Game/Enemies/RangedAttackType.h"

#include <algorithm>
#include <cmath>

#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/LevelFramework/ProjectileDef.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

// Edges count as inside.
bool Inside(const engine::CCRect& rect, const engine::CCPoint& point) {
    return point.x >= rect.getMinX() && point.x <= rect.getMaxX() && point.y >= rect.getMinY() &&
           point.y <= rect.getMaxY();
}

// Where the projectile stands on the screen.
engine::CCPoint ScreenOrigin(const Projectile& projectile) {
    return projectile.sprite != nullptr ? projectile.sprite->convertToWorldSpace(engine::CCPoint(0.0f, 0.0f))
                                        : engine::CCPoint(0.0f, 0.0f);
}

}  // namespace

RangedAttackType::RangedAttackType(Enemy* owner, std::unique_ptr<ProjectileDef> definition, float minRange,
                                   float maxRange, CharacterAnimationId animationId)
    : m_definition(std::move(definition)),
      m_minRange(minRange),
      m_maxRange(maxRange),
      m_animationId(animationId),
      m_owner(owner) {
    // Only the left and the bottom get a margin: a projectile is gone once it passes the right or top edge.
    const engine::CCSize screen = ScreenUtils::GetScreenSize();
    m_keepArea = engine::CCRect(-KeepMargin, -KeepMargin, screen.width + KeepMargin, screen.height + KeepMargin);
}

RangedAttackType::~RangedAttackType() {
    // No removal callbacks: the shooter is going.
    if (m_definition)
        for (auto& projectile : m_projectiles)
            if (!projectile->dead) m_definition->Kill(*projectile);
    m_projectiles.clear();
}

bool RangedAttackType::CanAttack(const AttackData& attack) {
    if (!m_enabled || m_owner == nullptr || attack.target == nullptr) return false;
    const engine::CCPoint gap = EnemyRegistry::GetGap(m_owner, attack.target);
    const float length = std::sqrt(gap.x * gap.x + gap.y * gap.y);
    return m_minRange <= length && length <= m_maxRange;
}

void RangedAttackType::Prepare(const AttackData&) {
    if (m_owner != nullptr) m_animation = m_owner->GetRandomAnimation(m_animationId);
}

bool RangedAttackType::OnHitFrame(const AttackData& attack) {
    if (!m_definition || m_owner == nullptr) return false;
    std::unique_ptr<Projectile> projectile = m_definition->Launch(m_owner, this);
    if (!projectile) return false;
    // The callbacks may adjust the blow's record they are shown (it is the attack state's own).
    ProjectileEventArgs args{projectile.get(), const_cast<AttackData*>(&attack)};
    onLaunched(this, args);
    m_projectiles.push_back(std::move(projectile));
    return false;
}

void RangedAttackType::Update(float dt) {
    if (!m_definition || m_projectiles.empty()) return;
    for (auto& projectile : m_projectiles) m_definition->Update(dt, *projectile);
    for (auto& projectile : m_projectiles)
        if (!projectile->dead && (projectile->hit || !Inside(m_keepArea, ScreenOrigin(*projectile))))
            m_definition->Kill(*projectile);
    // Out of the list before the callbacks run, so a callback sees only the living ones.
    auto firstDead = std::stable_partition(m_projectiles.begin(), m_projectiles.end(),
                                           [](const auto& projectile) { return !projectile->dead; });
    std::vector<std::unique_ptr<Projectile>> dead;
    for (auto it = firstDead; it != m_projectiles.end(); ++it) dead.push_back(std::move(*it));
    m_projectiles.erase(firstDead, m_projectiles.end());
    for (auto& projectile : dead) {
        ProjectileEventArgs args{projectile.get(), nullptr};
        onRemoved(this, args);
        m_definition->OnRemove(*projectile);
    }
}

bool RangedAttackType::AllowsRemoval() {
    // The shooter stays until each of its projectiles has passed the left margin, so none is cut off in view.
    for (const auto& projectile : m_projectiles)
        if (!projectile->dead && ScreenOrigin(*projectile).x > m_keepArea.getMinX()) return false;
    return true;
}

void RangedAttackType::OnProjectileHit(PhxEntity* entity, const std::shared_ptr<AttackData>& data) {
    Projectile* found = nullptr;
    for (const auto& projectile : m_projectiles)
        if (!projectile->dead && projectile->entity.get() == entity) {
            found = projectile.get();
            break;
        }
    if (found != nullptr && m_definition) m_definition->OnHit(*found, data);
    ProjectileEventArgs args{found, data.get()};
    onHit(this, args);
}

IAttacker* RangedAttackType::GetProjectileAttacker() { return m_owner; }

}  // namespace game
