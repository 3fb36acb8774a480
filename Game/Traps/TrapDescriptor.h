#pragma once
// A trap kind's defaults: the damage numbers a hit's damage grows from with the trap level, and the
// kind's tuning parameters by key; and the context one trap is built with.
#include <map>
#include <string>

#include "Engine/engine.h"

namespace game {

class BatchNodeLayer;

struct TrapParameter {
    float base = 0.0f;
    float perLevel = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;

    // base + perLevel × level, raised to minimum when below it, then lowered to maximum.
    float ValueAt(int level) const;
};

class TrapDescriptor {
public:
    TrapDescriptor() = default;
    TrapDescriptor(int kind, float damageBase, float damagePerLevel, float damageMin, float damageMax)
        : kind(kind), damageBase(damageBase), damagePerLevel(damagePerLevel), damageMin(damageMin),
          damageMax(damageMax) {}

    // The record under the key; a missing key throws "Cannot find element in property container.".
    const TrapParameter& GetParameter(int key) const;
    void SetParameter(int key, const TrapParameter& parameter) { m_parameters[key] = parameter; }
    // The damage of one hit at a trap level, truncated toward zero.
    int DamageAt(int level) const;

    int kind = 0;
    float damageBase = 0.0f;
    float damagePerLevel = 0.0f;
    float damageMin = 0.0f;
    float damageMax = 0.0f;

private:
    std::map<int, TrapParameter> m_parameters;
};

// What the level knows about one trap object; the trap takes it over.
struct TrapContext {
    TrapContext(int level, std::string props, const engine::CCSize& size, BatchNodeLayer* layer,
                const engine::CCPoint& localPosition, int preload)
        : preload(preload), layer(layer), localPosition(localPosition), level(level), props(std::move(props)),
          size(size) {}

    int preload;                    // 1 when built only to load its resources (menu preload)
    BatchNodeLayer* layer;          // the segment's tile layer (a fresh layer when preloading); not owned
    engine::CCPoint localPosition;  // inside the segment (design points)
    int level;                      // trap level
    std::string props;              // the object's "props" text
    engine::CCSize size;            // in tiles
};

}  // namespace game
