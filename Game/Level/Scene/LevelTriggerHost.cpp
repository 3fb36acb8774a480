/*
 * Carries out what the trigger placer asks of the running game, mostly by one forwarded call each.
 * Hero requests look the hero up through the game controller every time; without one, queries
 * return zero, null, false or the origin, and commands do nothing. Collision entities, hints, the
 * HUD and the game-over menu go through the level given at construction, while the tutorial, the
 * current segment and the run statistics are reached through single instances.
 */
#include "Game/Level/Scene/LevelTriggerHost.h"

#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Streaming/GroundObjectSpawner.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {
// May be null, so each use below tests it first.
Character* Hero() { return GameController::Instance().GetHero(); }
}  // namespace

std::string LevelTriggerHost::DescribeSegmentObject(const GroundObject& object) {
    return GroundObjectSpawner::Describe(object);
}

// Returns 0 when there is no hero.
int LevelTriggerHost::GetHeroStateId() {
    Character* hero = Hero();
    return hero != nullptr ? hero->GetCurrentStateId() : 0;
}

PhxEntity* LevelTriggerHost::GetHeroEntity(int index) {
    Character* hero = Hero();
    return hero != nullptr ? hero->GetPhysicsEntity(index) : nullptr;
}

// False means either that there is no hero or that he did not take the state. The id is cast
// without a range check and the data has lost its type, so the caller must pass a real
// CharacterStateId together with the data type that state reads.
bool LevelTriggerHost::SetHeroState(int stateId, std::shared_ptr<void> data) {
    Character* hero = Hero();
    return hero != nullptr && hero->SetState(static_cast<CharacterStateId>(stateId), data);
}

bool LevelTriggerHost::IsHeroJumpRising() { return false; }

bool LevelTriggerHost::HeroOverlaps(const b2AABB& box) {
    Character* hero = Hero();
    return hero != nullptr && hero->OverlapsAABB(box);
}

void LevelTriggerHost::PlaceHero(const engine::CCPoint& position) {
    if (Character* hero = Hero()) {
        // The node is placed first because the sync takes the body's new place from it; in the
        // other order the body would stay at the old spot.
        hero->setPosition(position);
        hero->SyncBodyToNode();  // else his next step puts the node back on the body
    }
}

void LevelTriggerHost::StandHeroUp() {
    if (Character* hero = Hero()) hero->StandUp(0.f);
}

b2Body* LevelTriggerHost::GetHeroBody() {
    Character* hero = Hero();
    return hero != nullptr ? hero->GetBody() : nullptr;
}

engine::CCPoint LevelTriggerHost::GetHeroScreenAnchor() {
    Character* hero = Hero();
    return hero != nullptr ? hero->GetCameraAnchor() : engine::CCPoint(0.f, 0.f);
}

// This and the next two calls act on the hero controller, not on the hero, so they take effect
// even while there is no hero.
void LevelTriggerHost::SetHeroInputEnabled(bool enabled) { HeroController::Instance()->inputEnabled = enabled; }
void LevelTriggerHost::SetHeroLookDirection(int direction) { HeroController::Instance()->lookDirection = direction; }
void LevelTriggerHost::MoveCameraTo(float duration, const engine::CCPoint& point) {
    HeroController::Instance()->MoveCameraTo(duration, point);
}

void LevelTriggerHost::OnTutorialStart() { GameController::Instance().GetTutorial().OnStart(); }
void LevelTriggerHost::OnTutorialFinish() { GameController::Instance().GetTutorial().OnFinish(); }
void LevelTriggerHost::OnTutorialFailed() { GameController::Instance().GetTutorial().OnFailed(); }
void LevelTriggerHost::OnTutorialCheckpoint(int kind) { GameController::Instance().GetTutorial().OnCheckpoint(kind); }
int LevelTriggerHost::GetPauseCount() { return GameController::Instance().GetPauseCounter(); }

void LevelTriggerHost::InsertCollisionEntity(std::shared_ptr<PhxEntity> entity, TileMap* segment) {
    m_level.GetGround().InsertCollisionEntity(std::move(entity), segment);
}

void LevelTriggerHost::ShowTutorialPrompt(int code) {
    // A hint asked for while the level has no HUD is dropped, not shown later.
    if (UserInterfaceLayer* hud = m_level.GetLayers().GetHud()) hud->ShowCustomHint(code);
}
void LevelTriggerHost::OnGameOver() { m_level.GetMenus().OnGameOver(); }
// Null while the level has no HUD. The conversion to CCNode needs the full UserInterfaceLayer
// class, so its include must stay.
engine::CCNode* LevelTriggerHost::GetHudLayer() { return m_level.GetLayers().GetHud(); }
TileMap* LevelTriggerHost::GetCurrentSegment() { return LevelSegmentStreamer::Instance().GetCurrentSegment(); }

// The point at the segment's left position, raised to the height of its first edge: a segment at
// (1200, 40) with a first edge height of 96 gives (1200, 136). A null segment gives the origin,
// which a caller cannot tell from a segment that really starts there.
engine::CCPoint LevelTriggerHost::GetSegmentStart(TileMap* segment) {
    if (segment == nullptr) return engine::CCPoint(0.f, 0.f);
    const engine::CCPoint position = segment->getPosition();
    return engine::CCPoint(position.x, position.y + segment->GetFirstEdgeHeight());
}

engine::CCSize LevelTriggerHost::GetTileSize() { return TileMap::TileSize; }
engine::CCSize LevelTriggerHost::GetTileSizeInMetres() { return TileMap::TileSizeInMetres; }
void LevelTriggerHost::SetRunDead() { RunStatistics::Instance().SetDead(); }

}  // namespace game
