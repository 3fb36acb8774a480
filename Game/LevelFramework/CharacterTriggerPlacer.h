#pragma once
// Turns the segments' "character" objects into static sensor bodies, reacts when the hero touches
// one, and applies the effect on the hero at the next level step (never inside the physics step):
// climbs, deaths, slide resets, no-control and look-out zones, restart points, death zones and the
// tutorial's triggers.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/LevelFramework/ITriggerPlacerHost.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/TriggerUserData.h"
#include "Game/Foundation/IPauseable.h"

namespace game {

class CharacterTriggerPlacer : public engine::CCObject, public IPauseable {
public:
    // Stands at the back of the pause registry from construction to destruction.
    explicit CharacterTriggerPlacer(ITriggerPlacerHost* host);
    ~CharacterTriggerPlacer() override;

    // A "character" object of a segment: its trigger goes with the segment's ground entities.
    // An object without a segment gives none. A trigger that cannot be built is reported, named,
    // and left out.
    void Place(const std::shared_ptr<GroundObject>& object);
    // The trigger's entity with its body placed, or null for a restart point. Property 18 without
    // a "," throws "String invalid format.".
    std::unique_ptr<PhxEntity> CreateTrigger(const std::shared_ptr<GroundObject>& object);
    // The TriggerType of the name (0 when unknown); "climb", "death" and "slidereset" also set
    // the record's target.
    int ParseTriggerType(const std::string& name, const std::shared_ptr<TriggerUserData>& record);
    // The contact handler of every trigger (inside the physics step).
    void OnContact(b2Contact* contact, PhxEntity* trigger, PhxEntity* other);
    // Every level step: applies the queue and thins the zones the hero has left.
    void Update(float dt);
    // The end of a death zone's fade: the hero goes back to the restart point.
    void OnDeathZone();
    // The segment's restart point (the later one when it has two), if it has one.
    std::optional<engine::CCPoint> GetRestartPoint(TileMap* segment) const;
    // A released segment: its restart point goes with it (another segment may come to the same address).
    void ForgetSegment(TileMap* segment) { m_resetPositions.erase(segment); }
    // A climb state that declined ends the retries of the climb.
    void RequestClimb() { m_climbRequested = true; }
    // After an accepted revive: the blackout fades out.
    void HideIndicator();
    // Pause registry operations: hold and release a running death fade.
    void Pause() override;
    void Resume() override;

    const std::vector<std::shared_ptr<UpdateTriggerObject>>& GetPending() const { return m_pending; }
    const std::vector<std::shared_ptr<TriggerUserData>>& GetTriggers() const { return m_triggers; }
    engine::CCLayerColor* GetBlackout() const { return m_blackout; }
    bool IsBlackoutRunning() const { return m_blackoutRunning; }
    size_t GetNoControlZoneCount() const { return m_noControlZones.size(); }
    size_t GetLookoutZoneCount() const { return m_lookoutZones.size(); }

private:
    struct Link;
    class TriggerEntity;
    // A trigger entity went (its segment was released): nothing may point to it any more.
    void ForgetTrigger(PhxEntity* trigger);
    void ThinZones(std::vector<PhxEntity*>& zones);

    std::map<TileMap*, std::shared_ptr<TriggerUserData>> m_resetPositions;
    std::vector<std::shared_ptr<TriggerUserData>> m_triggers;
    std::vector<std::shared_ptr<UpdateTriggerObject>> m_pending;
    std::vector<PhxEntity*> m_noControlZones;  // one entry per touch
    std::vector<PhxEntity*> m_lookoutZones;
    engine::CCLayerColor* m_blackout = nullptr;  // added to the HUD; retained here as well
    bool m_blackoutRunning = false;
    ITriggerPlacerHost* m_host;
    bool m_climbRequested = false;
    std::shared_ptr<Link> m_link;  // lets trigger entities tell this placer they are gone
};

}  // namespace game
