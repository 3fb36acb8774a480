/*
 * Launches a projectile in two halves that a concrete kind joins: BeginLaunch settles the sprite,
 * facing, start point and size, and FinishLaunch turns them into a moving body and its record.
 * From then on the body leads and FollowBody copies its pose to the sprite. Kill and OnHit leave
 * the body alone; it goes when the record is destroyed.
 */
#include "Game/LevelFramework/ProjectileDef.h"

#include <algorithm>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Physics/PhxProjectile.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr int kSpriteDepth = 4;          // inside the batch
constexpr int kSpriteLayerDepth = 2;     // the shooter layer's batch
constexpr float kSmallestSide = 0.05f;   // metres: a body is never empty, even without art
constexpr float kRadiansToDegrees = 57.29577951308232f;

}  // namespace

Projectile::Projectile(engine::CCSprite* sprite, std::unique_ptr<PhxEntity> entity, int serial)
    : sprite(sprite), entity(std::move(entity)), serial(serial) {
    // The record's own reference keeps the sprite valid after Kill detaches it and the parent lets
    // go of it.
    if (this->sprite != nullptr) this->sprite->retain();
}

Projectile::~Projectile() {
    // Members are destroyed only after this block has run, so without the explicit reset the
    // sprite would be released before the entity.
    entity.reset();
    if (sprite != nullptr) sprite->release();
}

ProjectileDef::ProjectileDef(std::string spriteName, std::string boneName)
    : m_spriteName(std::move(spriteName)), m_boneName(std::move(boneName)) {}

void ProjectileDef::Kill(Projectile& projectile) {
    projectile.dead = true;
    // A sprite launched without a layer has no parent, and neither has one already killed, so a
    // second call changes nothing.
    if (projectile.sprite != nullptr && projectile.sprite->getParent() != nullptr)
        projectile.sprite->removeFromParentAndCleanup(true);
}

void ProjectileDef::OnHit(Projectile& projectile, const std::shared_ptr<AttackData>&) { projectile.hit = true; }

ProjectileDef::LaunchStart ProjectileDef::BeginLaunch(CharacterBase* shooter) const {
    LaunchStart start;
    start.sprite = TextureManager::Instance().CreateSprite(m_spriteName, 1);
    if (start.sprite == nullptr) {
        engine::CCLog("ProjectileDef: no sprite frame \"%s\"; the projectile flies unseen", m_spriteName.c_str());
        start.sprite = engine::CCSprite::create();
    }
    engine::CCPoint origin(0.0f, 0.0f);
    if (shooter != nullptr) {
        if (BatchNodeLayer* layer = shooter->GetLayer()) layer->AddSprite(start.sprite, kSpriteDepth, kSpriteLayerDepth);
        start.facing = shooter->getScaleX() >= 0.0f ? 1.0f : -1.0f;
        origin = shooter->getPosition();
        if (FTCCharacter* skeleton = shooter->GetSkeleton()) {
            if (FTCSprite* bone = skeleton->GetPart(m_boneName)) {
                const engine::CCPoint offset = bone->getPosition();
                // The bone's offset is mirrored by the facing sign alone, not multiplied by the
                // size of the scale: a shooter at x 100 with the bone at 20 launches from 120
                // facing right and from 80 facing left.
                origin = engine::CCPoint(origin.x + offset.x * start.facing, origin.y + offset.y);
            }
        }
    }
    const engine::CCPoint metres = ScreenUtils::ScreenToPhysics(origin);
    start.start = b2Vec2(metres.x, metres.y);
    const engine::CCSize size = ScreenUtils::ScreenToPhysicsVector(start.sprite->getContentSize());
    start.size = b2Vec2(std::max(size.width, kSmallestSide), std::max(size.height, kSmallestSide));
    return start;
}

std::unique_ptr<Projectile> ProjectileDef::FinishLaunch(const LaunchStart& start, PhxProjectile& body,
                                                        IContactListener* owner, float angle,
                                                        const b2Vec2& velocity, float spin, int serial) const {
    auto entity = std::make_unique<PhxEntity>(PhxKindProjectile, owner);
    entity->CreateBody(body);
    if (b2Body* b = entity->GetBody()) {
        PhysicsWorld::SetTransform(b, start.start, angle);
        PhysicsWorld::SetLinearVelocity(b, velocity);
        b->SetAngularVelocity(spin);
    }
    auto projectile = std::make_unique<Projectile>(start.sprite, std::move(entity), serial);
    // Poses the sprite at once, so it does not wait for the first Update to reach the start point.
    FollowBody(*projectile);
    return projectile;
}

void ProjectileDef::FollowBody(Projectile& projectile, float baseAngle) {
    if (projectile.dead || projectile.sprite == nullptr || !projectile.entity) return;
    b2Body* body = projectile.entity->GetBody();
    if (body == nullptr) return;
    const b2Vec2& p = body->GetPosition();
    projectile.sprite->setPosition(ScreenUtils::PhysicsToScreen(engine::CCPoint(p.x, p.y)));
    // Body angles are radians counter-clockwise and sprite rotation is degrees clockwise, hence
    // the minus: 0.5 rad over a base of 0 gives about -28.6.
    projectile.sprite->setRotation(-(body->GetAngle() - baseAngle) * kRadiansToDegrees);
}

}  // namespace game
