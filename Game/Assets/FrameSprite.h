#pragma once
// The bordered panel behind popups and menus: four corners, edges repeated as whole tiles and a
// centre that is stretched or tiled, sized from a description. Opacity fades every piece.
#include <string>

#include "Engine/engine.h"

namespace game {

struct FrameSpritePiece {
    std::string name;  // sprite-frame name
    bool flipX = false;
    bool flipY = false;
};

struct FrameSpriteDesc {
    FrameSpriteDesc() = default;
    FrameSpritePiece topLeft, topRight, bottomLeft, bottomRight;
    FrameSpritePiece left, right;   // an empty right edge takes the left one
    FrameSpritePiece top, bottom;   // an empty bottom edge takes the top one
    engine::CCSize innerSize{-1.f, -1.f};          // design points (scaled); below 0: not given
    engine::CCSize innerSizeInPoints{-1.f, -1.f};  // screen points (not scaled)
    engine::CCSize border{0.f, 0.f};               // design points, on both sides
    engine::CCSize margin{0.f, 0.f};               // design points from the screen edges
    std::string fillName;  // stretched centre
    std::string tileName;  // repeated centre (when fillName is empty)
};

class FrameSprite : public engine::CCSprite {
public:
    // Null when a piece's frame is in no loaded sheet (reported).
    static FrameSprite* create(const FrameSpriteDesc& desc);
    bool init(const FrameSpriteDesc& desc);

    void setOpacity(GLubyte opacity) override;
    void updateDisplayedOpacity(GLubyte opacity) override;

    const engine::CCSize& GetWantedSize() const { return m_wanted; }

private:
    engine::CCSprite* Piece(const FrameSpritePiece& piece);
    engine::CCSprite* Piece(const std::string& name);

    FrameSpriteDesc m_desc;
    engine::CCSize m_wanted;
    bool m_failed = false;
};

}  // namespace game
