#pragma once
// Turns the "pick" and "pickfunc" objects of a segment into pickables taken from the pickable
// factory's pools, and fills those pools when a level loads (30 of each crystal tier, 2 of each
// power-up). A member of the running level.
#include <memory>
#include <string>
#include <vector>

#include "Game/Pickables/PickableContext.h"

namespace game {

class GroundObject;
class ILevelObjectHost;
class Pickable;
class TileMap;

class PickableLoader {
public:
    static constexpr int kCrystalStock = 30;
    static constexpr int kPowerUpStock = 2;
    static constexpr float kUltraSpacing = 50.0f;  // distance units between two "5" power-ups

    explicit PickableLoader(ILevelObjectHost* host) : m_host(host) {}
    ~PickableLoader();
    PickableLoader(const PickableLoader&) = delete;
    PickableLoader& operator=(const PickableLoader&) = delete;

    // One "pick" object: "1" a crystal, "2" to "4" a crystal or by chance a power-up, "5" a spaced
    // out power-up, anything else the kind names themselves. A name no kind has throws.
    void CreatePickable(const std::shared_ptr<GroundObject>& object);
    // One "pickfunc" object: a row of crystals along its curve.
    void CreatePattern(const std::shared_ptr<GroundObject>& object);
    // At level load, once the gameplay layer exists: the pools for this level.
    void Reset();
    // At menu load: warms the crystal animation cache; builds no object.
    static void Preload();

    float GetLastUltraDistance() const { return m_lastUltraDistance; }

private:
    // A pickable of one of the names at the point, in the segment's layer; a name no kind has throws.
    void Place(const std::string& names, const engine::CCPoint& position, const engine::CCPoint& segmentPosition,
               TileMap* segment);
    // A crystal of the tier the picker gives (a fresh draw for a group's first), placed as Place
    // places one.
    void PlaceCrystal(bool firstOfGroup, const engine::CCPoint& position, const engine::CCPoint& segmentPosition,
                      TileMap* segment);
    // The context a placement in the segment at the point hands out.
    const PickableContext& ContextFor(TileMap* segment, const engine::CCPoint& segmentPosition);
    // What the factory handed out goes to its place and into the level.
    void Put(Pickable* pickable, const engine::CCPoint& position, TileMap* segment);

    float m_lastUltraDistance = 0.0f;  // distance units
    ILevelObjectHost* m_host;          // the owning level's
    std::unique_ptr<PickableContext> m_poolContext;
    PickableContext m_placeContext;  // the values each placement hands out, kept to allocate nothing
    // The kinds listed under each tier's name, looked up at the tier's first placement: the
    // factory never drops a name, so the list stays the one the name has (it may grow).
    const std::vector<int>* m_tierKinds[4] = {};
};

}  // namespace game
