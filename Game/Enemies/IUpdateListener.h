#pragma once
// Something an enemy steps every level step besides its states (its attack types).
namespace game {

class IUpdateListener {
public:
    virtual void Update(float dt) = 0;
    virtual ~IUpdateListener() = default;
};

}  // namespace game
