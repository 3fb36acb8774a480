#pragma once
// A layer that draws its children only inside its own rectangle, centred on its position, with
// the scissor test. The rectangle is recomputed only when the layer is moved, resized or
// re-anchored, or when the position it watches has moved by more than 0.1 point.
#include "Engine/engine.h"

namespace game {

class ClippingLayer : public engine::CCLayerRGBA {
public:
    // Constructed and autoreleased without init; the owner sets size and position. With
    // `followOwnPosition` the layer watches its own world origin, otherwise its parent's position.
    static ClippingLayer* create(bool followOwnPosition);
    explicit ClippingLayer(bool followOwnPosition);

    void update(float dt) override;
    void setPosition(const engine::CCPoint& position) override;
    void setAnchorPoint(const engine::CCPoint& anchor) override;
    void setContentSize(const engine::CCSize& size) override;
    void onEnter() override;
    void onExit() override;
    void visit() override;

    // Design points, relative to the visible origin.
    void UpdateClipRect();
    const engine::CCRect& GetClipRect() const { return m_clipRect; }

    // Owners may switch the clipping off.
    bool clipping = true;

private:
    engine::CCRect m_clipRect;
    engine::CCPoint m_lastParentPosition{-1, -1};
    engine::CCPoint m_lastWorldPosition;
    bool m_followOwnPosition;
};

}  // namespace game
