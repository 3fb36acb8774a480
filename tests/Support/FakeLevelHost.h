#pragma once
// A level host for the tests of the level's object kinds: it files the objects it is given and
// answers the hero, the torso, the mode, the zone and the tile size from its fields; it keeps the
// threats filed with it.
#include <algorithm>
#include <vector>

#include "Game/Physics/GameObject.h"
#include "Game/LevelFramework/ILevelObjectHost.h"

namespace testsupport {

class FakeLevelHost : public game::ILevelObjectHost {
public:
    game::BatchNodeLayer* GetObjectLayer() override { return objectLayer; }
    game::BatchNodeLayer* GetSegmentLayer(game::TileMap*) override { return segmentLayer; }
    void AddLevelObject(game::TileMap*, game::GameObject* object, int) override {
        added.push_back(object);
    }
    void AddThreat(game::IThreat* threat) override { threats.push_back(threat); }
    void RemoveThreat(game::IThreat* threat) override {
        threats.erase(std::remove(threats.begin(), threats.end(), threat), threats.end());
    }
    engine::CCSize GetTileSize() override { return tileSize; }
    engine::CCNode* GetHudLayer() override { return hudLayer; }
    void QueueHudLife(int amount) override { lifePopups.push_back(amount); }
    game::CharacterBase* GetHero() override { return hero; }
    engine::CCPoint GetHeroTorsoPosition() override { return torso; }
    bool IsHeroVulnerable() override { return vulnerable; }
    b2Body* GetHeroBody() override { return heroBody; }
    void ShakeCamera(float, const engine::CCPoint&, float) override { ++shakes; }
    float GetCameraX() override { return cameraX; }
    void MoveCameraToHeroAt(float seconds, const engine::CCPoint& point) override {
        cameraMoves.push_back(point);
        cameraMoveSeconds.push_back(seconds);
    }
    int GetGameMode() override { return mode; }
    int GetZone() override { return zone; }
    int GetPauseCounter() override { return pauseCounter; }

    // The level lets go of the object (as a segment release does).
    void Drop(game::GameObject* object) {
        added.erase(std::remove(added.begin(), added.end(), object), added.end());
        object->OnRemove();
    }

    game::BatchNodeLayer* objectLayer = nullptr;
    game::BatchNodeLayer* segmentLayer = nullptr;
    engine::CCNode* hudLayer = nullptr;  // none: the traps show no warning signs
    std::vector<game::GameObject*> added;
    std::vector<game::IThreat*> threats;
    engine::CCSize tileSize{36.0f, 36.0f};
    std::vector<int> lifePopups;
    game::CharacterBase* hero = nullptr;  // the magnet only asks whether there is one
    engine::CCPoint torso{0.0f, 0.0f};
    bool vulnerable = true;
    b2Body* heroBody = nullptr;
    int shakes = 0;
    float cameraX = 0.0f;
    std::vector<engine::CCPoint> cameraMoves;
    std::vector<float> cameraMoveSeconds;
    int mode = 1;
    int zone = 2;
    int pauseCounter = 0;
};

}  // namespace testsupport
