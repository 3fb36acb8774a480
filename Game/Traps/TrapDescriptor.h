#pragma once
// Per-kind trap parameters: each integer key holds a value that grows with the level and stays
// within its limits.
#include <map>

namespace game {

struct TrapParameter {
    float base = 0.0f;
    float perLevel = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;

    // base + perLevel × level, clamped to [minimum, maximum].
    float ValueAt(int level) const;
};

class TrapDescriptor {
public:
    virtual ~TrapDescriptor() = default;

    // The record under the key; a missing key throws "Cannot find element in property container.".
    const TrapParameter& GetParameter(int key) const;
    void SetParameter(int key, const TrapParameter& parameter) { m_parameters[key] = parameter; }

protected:
    std::map<int, TrapParameter> m_parameters;
};

}  // namespace game
