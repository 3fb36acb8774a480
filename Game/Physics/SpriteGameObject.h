#pragma once
// A game object that is only a sprite: the terrain pieces a segment places.
#include <string>

#include "Game/Physics/GameObject.h"

namespace game {

class SpriteGameObject final : public GameObject {
public:
    // The object with a sprite of the frame, put into the layer's batch of depth `layerZ` at
    // `zInBatch`; autoreleased, or null when the node cannot be initialised. A frame that no
    // loaded sheet has is reported and the object is made without a sprite.
    static SpriteGameObject* create(const std::string& frameName, BatchNodeLayer* layer, int layerZ, int zInBatch);
    ~SpriteGameObject() override;
    // Only a picture: the level need not step it.
    bool HasStepWork() const override { return false; }

private:
    explicit SpriteGameObject(BatchNodeLayer* layer) : GameObject(layer) {}
};

}  // namespace game
