#pragma once
// Something an enemy steps every level step besides its states: its attack types with a step of
// their own.
namespace game {

class IUpdateListener {
public:
    virtual void Update(float dt) = 0;
    virtual ~IUpdateListener() = default;
};

}  // namespace game
