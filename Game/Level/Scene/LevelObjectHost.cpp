/*
 * Answers the level's objects by passing each question on to the level's layers and registry or to
 * the game's singletons. The hero, the HUD and the camera are looked up at each call and not kept,
 * so the answers follow a change of any of them. Where one of these is missing, most queries give
 * a neutral value such as null, false or the origin. The list of threats is the only state held
 * here besides the level.
 */
#include "Game/Level/Scene/LevelObjectHost.h"

#include <algorithm>

#include "Game/Assets/LevelColors.h"

#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/LevelFramework/Camera.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Menus/UserInterfaceLayer.h"

namespace game {

BatchNodeLayer* LevelObjectHost::GetObjectLayer() { return m_level->GetLayers().GetGameLayer(); }

BatchNodeLayer* LevelObjectHost::GetSegmentLayer(TileMap* segment) {
    return segment != nullptr ? segment->GetTileLayer() : nullptr;
}

void LevelObjectHost::AddLevelObject(TileMap* segment, GameObject* object, int z) {
    m_level->GetObjectRegistry().AddObject(segment, object, z);
}

// A threat is listed once however often it is added. The list does not keep it alive, so it has to
// be removed before it is destroyed.
void LevelObjectHost::AddThreat(IThreat* threat) {
    if (threat != nullptr && std::find(m_threats.begin(), m_threats.end(), threat) == m_threats.end())
        m_threats.push_back(threat);
}

void LevelObjectHost::RemoveThreat(IThreat* threat) {
    // A threat that is not listed changes nothing. GetThreats hands out this very vector, so a
    // loop over it must not add or remove threats.
    m_threats.erase(std::remove(m_threats.begin(), m_threats.end(), threat), m_threats.end());
}

engine::CCSize LevelObjectHost::GetTileSize() { return TileMap::TileSize; }

engine::CCNode* LevelObjectHost::GetHudLayer() { return m_level->GetLayers().GetHud(); }

void LevelObjectHost::QueueHudLife(int amount) {
    // Without a HUD the amount is dropped, not kept for later.
    if (UserInterfaceLayer* hud = m_level->GetLayers().GetHud()) hud->QueueLifeGain(amount);
}

CharacterBase* LevelObjectHost::GetHero() { return GameController::Instance().GetHero(); }

engine::CCPoint LevelObjectHost::GetHeroTorsoPosition() {
    Character* hero = GameController::Instance().GetHero();
    return hero != nullptr ? hero->GetTorsoPosition() : engine::CCPoint(0.0f, 0.0f);
}

bool LevelObjectHost::IsHeroVulnerable() {
    Character* hero = GameController::Instance().GetHero();
    // No hero counts as one that cannot be hurt.
    return hero != nullptr && hero->IsVulnerable();
}

b2Body* LevelObjectHost::GetHeroBody() {
    Character* hero = GameController::Instance().GetHero();
    return hero != nullptr ? hero->GetBody() : nullptr;
}

void LevelObjectHost::ShakeCamera(float duration, const engine::CCPoint& source, float amplitude) {
    if (Camera* camera = m_level->GetLayers().GetCameraNode()) camera->Shake(duration, source, amplitude);
}

float LevelObjectHost::GetCameraX() {
    engine::CCNode* camera = m_level->GetLayers().GetCamera();
    return camera != nullptr ? camera->getPositionX() : 0.0f;
}

void LevelObjectHost::MoveCameraToHeroAt(float duration, const engine::CCPoint& heroPoint) {
    Character* hero = GameController::Instance().GetHero();
    const engine::CCPoint anchor = hero != nullptr ? hero->GetCameraAnchor() : engine::CCPoint(0.0f, 0.0f);
    // The camera point that puts heroPoint at the hero's anchor on the screen; y is turned round
    // because the layer takes the camera's y unchanged. With the anchor at (200, 150) and
    // heroPoint at (1000, 400) the camera goes to (800, -250), the layer to (-800, -250), and the
    // point shows at (200, 150).
    HeroController::Instance()->MoveCameraTo(duration,
                                             engine::CCPoint(heroPoint.x - anchor.x, anchor.y - heroPoint.y));
}

int LevelObjectHost::GetGameMode() { return GameController::Instance().GetMode(); }

int LevelObjectHost::GetZone() { return static_cast<int>(LevelSession::Instance().GetCurrentLevelType()); }

int LevelObjectHost::GetPauseCounter() { return GameController::Instance().GetPauseCounter(); }

engine::ccColor3B LevelObjectHost::GetLevelColor(int index, unsigned defaultColor) {
    return LevelColors::Get(m_level->GetColors(), index, defaultColor);
}

}  // namespace game
