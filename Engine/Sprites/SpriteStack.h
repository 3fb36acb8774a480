#pragma once
// Sprites of one place drawn one over another, each fading or tinted on its own (a glow and its
// pulse): its children, drawn as drawStackedQuads draws them, so that a renderer may fill the
// place once. Children that are not plain sprites of one blend, or that stand apart, are drawn
// as any node's children are.
#include <vector>

#include "Engine/Geometry/ccTypes.h"
#include "Engine/Nodes/CCNode.h"

namespace engine {

class CCTexture2D;

class SpriteStack : public CCNode {
public:
    static SpriteStack* create();
    void visit() override;

private:
    std::vector<CCTexture2D*> m_textures;
    std::vector<ccV3F_C4B_T2F_Quad> m_quads;
};

}  // namespace engine
