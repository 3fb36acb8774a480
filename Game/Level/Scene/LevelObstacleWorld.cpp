/*
 * Answers what obstacles and decorations ask by forwarding each call, keeping nothing of its own
 * but the reference to the level. Ground, layers, colours, zone, trigger placer and object
 * registry come from that level; the mode, the pauses, the boss and the hero come from
 * GameController's single instance. The hero is looked up again on each call and tested for null,
 * so the hero calls also work while there is none. The level must outlive this object.
 */
#include "Game/Level/Scene/LevelObstacleWorld.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/LevelColors.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Characters/FSMState.h"
#include "Game/Characters/AttackData.h"
#include "Game/Hero/Character.h"
#include "Game/Characters/CharacterAnimation.h"
#include "Game/Hero/HeroStand.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Streaming/GroundObjectSpawner.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/Level/Scene/GameLayer.h"

namespace game {
namespace {

// May be null. The pointer is not kept between calls, so a hero who has gone is not reached
// through an old one.
Character* Hero() { return GameController::Instance().GetHero(); }

}  // namespace

LevelObstacleWorld::LevelObstacleWorld(LevelBase& level) : m_level(level) {}

engine::CCSize LevelObstacleWorld::GetTileSize() { return TileMap::TileSize; }

int LevelObstacleWorld::GetZone() { return static_cast<int>(m_level.GetZone()); }

engine::ccColor3B LevelObstacleWorld::GetLevelColor(int index, unsigned defaultColor) {
    return LevelColors::Get(m_level.GetColors(), index, defaultColor);
}

// Ownership is shared through the pointer, and this call's share is moved on to the ground.
void LevelObstacleWorld::InsertCollisionEntity(std::shared_ptr<PhxEntity> entity, TileMap* segment) {
    m_level.GetGround().InsertCollisionEntity(std::move(entity), segment);
}

// Builds a ground object in memory, with both points at zero, and lets the placer make the trigger
// from it as it would from a level's own. With the name "a" and tall set, the properties are
// kValue "a" and kSize "2"; without tall, kSize is absent. The caller owns the result and must
// test it, as it is null while the level has no placer.
std::unique_ptr<PhxEntity> LevelObstacleWorld::CreateHeroTrigger(const std::string& name, bool tall) {
    CharacterTriggerPlacer* placer = m_level.GetTriggerPlacer();
    if (placer == nullptr) return nullptr;
    GroundObject::Properties properties{{GroundObject::kValue, name}};
    if (tall) properties.emplace(GroundObject::kSize, "2");
    auto object = std::make_shared<GroundObject>(GroundObject::Character, engine::CCPoint(0, 0), engine::CCPoint(0, 0),
                                                 nullptr, properties);
    return placer->CreateTrigger(object);
}

BatchNodeLayer* LevelObstacleWorld::GetObjectLayer() { return m_level.GetLayers().GetGameLayer(); }

// Goes through the registry, not straight to the layer, so that the object also gets its steps,
// its lookups and its removal along with the segment.
void LevelObstacleWorld::AddObject(TileMap* segment, GameObject* object, int z) {
    m_level.GetObjectRegistry().AddObject(segment, object, z);
}

std::string LevelObstacleWorld::Describe(const GroundObject& object) { return GroundObjectSpawner::Describe(object); }

void LevelObstacleWorld::AddParticles(ParticleSystemQuad* system, int z) {
    ParticleBatchRegistry::Instance().Add(system, z, m_level.GetLayers().GetGameLayer());
}

int LevelObstacleWorld::GetGameMode() { return GameController::Instance().GetMode(); }

bool LevelObstacleWorld::IsBossKilled() { return GameController::Instance().GetBossCountdown().IsKilled(); }

int LevelObstacleWorld::GetPauseCount() { return GameController::Instance().GetPauseCounter(); }

void LevelObstacleWorld::CalmEnemies() { IEnemyQueries::Instance().ResetAllToIdle(); }

void LevelObstacleWorld::CompleteLevel() {
    // Ignored once the session runs another level, so a late call from this level's obstacles
    // cannot complete the next one.
    if (LevelSession::Instance().GetCurrentLevel() == &m_level) LevelSession::Instance().CompleteLevel();
}

bool LevelObstacleWorld::HasHero() { return Hero() != nullptr; }

// The origin stands for "no hero"; a caller that must tell the two apart asks HasHero().
engine::CCPoint LevelObstacleWorld::GetHeroPosition() {
    Character* hero = Hero();
    return hero != nullptr ? hero->getPosition() : engine::CCPoint(0, 0);
}

void LevelObstacleWorld::StopHero() {
    Character* hero = Hero();
    if (hero == nullptr) return;
    // Not the player's own stop: it does not count as a block.
    hero->SetState(CharStateRunningIdle, std::make_shared<GenericData<bool>>(false));
    // Done whether or not the state change was accepted, as SetState's result is not looked at.
    hero->HideImmortalityEffect();
}

// The state id alone is not enough: the stand state must also report that it has stopped.
bool LevelObstacleWorld::IsHeroAtRest() {
    Character* hero = Hero();
    if (hero == nullptr || hero->GetCurrentStateId() != CharStateRunningIdle) return false;
    // The cast gives null for a missing state or one of another class, and either counts as not at
    // rest.
    const auto* stand = dynamic_cast<const HeroStand*>(hero->GetCurrentState());
    return stand != nullptr && stand->IsStopped();
}

FTCAnimationHandle* LevelObstacleWorld::PlayHeroTouch() {
    Character* hero = Hero();
    return hero != nullptr ? hero->PlayAnimation(AnimTouch, 0, 0.2f, engine::CCPoint(0, 0), 0) : nullptr;
}

FTCCharacter* LevelObstacleWorld::GetHeroFigure() {
    Character* hero = Hero();
    return hero != nullptr ? hero->GetSkeleton() : nullptr;
}

void LevelObstacleWorld::StrikeHero(IAttacker* attacker) {
    Character* hero = Hero();
    if (hero == nullptr) return;
    // The hero goes straight to the death state, with no damage worked out here; the attack data
    // only tells that state who struck whom and where.
    auto attack = std::make_shared<AttackData>();
    attack->target = hero;
    attack->attacker = attacker;
    attack->zone = &TargetZone::Default();
    hero->SetState(CharStateDeath, attack);
}

}  // namespace game
