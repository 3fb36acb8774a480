#pragma once
// A layer that draws its sprites through sprite batch nodes, one per layer depth; every sprite of
// one depth shares that depth's texture (one sprite sheet).
#include <map>

#include "Engine/engine.h"

namespace game {

class BatchNodeLayer : public engine::CCLayer {
public:
    static BatchNodeLayer* create();
    ~BatchNodeLayer() override;

    // The batch node of the depth, made from the texture on first use (capacity 29, tagged with
    // the depth, a child at that depth). Null when the depth has none and no texture is given.
    engine::CCSpriteBatchNode* GetBatchNode(int layerDepth, engine::CCTexture2D* texture);
    // Puts the sprite into the batch of `layerDepth`, at `depthInBatch` inside it.
    void AddSprite(engine::CCSprite* sprite, int depthInBatch, int layerDepth);
    // Removes every batch node (with clean-up) and forgets them.
    void RemoveBatchNodes();

    const std::map<int, engine::CCSpriteBatchNode*>& GetBatchNodes() const { return m_batches; }

private:
    std::map<int, engine::CCSpriteBatchNode*> m_batches;  // one retain each
};

}  // namespace game
