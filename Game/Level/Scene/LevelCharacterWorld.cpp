// The running level as the characters see it: each answer comes from the level session's current
// level, the game controller or the tile maps, as the level's own code asks them.
#include "Game/Characters/ICharacterWorld.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/Menus/UserInterfaceLayer.h"

namespace game {

namespace {

// Keeps no pointer between calls: the current level is looked up afresh each time, so a change of
// level needs no notice here. With no current level the queries answer null, the origin or false,
// and the requests made of the level do nothing.
class LevelCharacterWorld final : public ICharacterWorld {
public:
    engine::CCNode* GetHudLayer() override {
        LevelBase* level = LevelSession::Instance().GetCurrentLevel();
        return level != nullptr ? level->GetLayers().GetHud() : nullptr;
    }
    engine::CCPoint GetCameraPosition() override {
        LevelBase* level = LevelSession::Instance().GetCurrentLevel();
        engine::CCNode* camera = level != nullptr ? level->GetLayers().GetCamera() : nullptr;
        // Both a missing level and a level without a camera end up as the origin.
        return camera != nullptr ? camera->getPosition() : engine::CCPoint(0.0f, 0.0f);
    }
    engine::CCSize GetTileSizeInMetres() override { return TileMap::TileSizeInMetres; }
    bool HasThreatAhead(CharacterBase* character) override {
        return GameController::Instance().HasThreatAhead(character);
    }
    bool IsButtonControl() override { return GameController::Instance().IsButtonControl(); }
    int GetPauseCounter() override { return GameController::Instance().GetPauseCounter(); }
    bool RayCastGround(const b2Vec2& from, const b2Vec2& to, float& distance) override {
        LevelBase* level = LevelSession::Instance().GetCurrentLevel();
        // With no level the && stops early and `distance` is left unwritten, so a caller must test
        // the result before reading it.
        return level != nullptr && level->GetGround().RayCastGround(from, to, distance);
    }
    void ReleaseTriggerLatch() override {
        LevelBase* level = LevelSession::Instance().GetCurrentLevel();
        // The latch is let go by way of the placer's climb request. Declaring the pointer in the
        // condition covers a missing level and a level without a placer in one test.
        if (CharacterTriggerPlacer* placer = level != nullptr ? level->GetTriggerPlacer() : nullptr)
            placer->RequestClimb();
    }
    void SetHudCountdown(float seconds) override {
        LevelBase* level = LevelSession::Instance().GetCurrentLevel();
        if (UserInterfaceLayer* hud = level != nullptr ? level->GetLayers().GetHud() : nullptr)
            hud->ShowResurrectionCountdown(seconds);
    }
    void FinishLevel() override {
        // The level ends through its menus' game-over path rather than through the session.
        if (LevelBase* level = LevelSession::Instance().GetCurrentLevel())
            level->GetMenus().OnGameOver();
    }
    void OnHeroHurt() override { GameController::Instance().GetTutorial().OnFailed(); }
};

// Defined before the flag below because objects in one source file are initialised in order: the
// world exists by the time its address is installed.
LevelCharacterWorld g_levelWorld;
// The comma expression runs Install and then yields true, so initialising this flag does the
// registration without an explicit call. The order between source files is not fixed, so static
// initialisers elsewhere must not count on it having happened.
const bool s_installed = (ICharacterWorld::Install(&g_levelWorld), true);

}  // namespace

}  // namespace game
