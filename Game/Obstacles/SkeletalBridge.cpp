#include "Game/Obstacles/SkeletalBridge.h"

#include <cmath>

#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = SkeletalBridge::Register();

// Ribs hang only from the parts whose left edge lies in this share of the width.
constexpr float kRibsFrom = 0.35f;
constexpr float kRibsTo = 0.7f;

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

engine::CCSprite* FrameSprite(const std::string& frame) { return TextureManager::Instance().CreateSprite(frame, 1); }

// The vertebra for the arch's height (its sine) at the tile: the flatter the higher.
const char* Vertebra(float s) {
    if (s >= 0.3f && s <= 0.5f) return "bridge_vertebra_03.png";
    if (s >= 0.5f && s <= 0.75f) return "bridge_vertebra_02.png";
    if (s >= 0.75f) return "bridge_vertebra_01.png";
    return "bridge_vertebra_04.png";
}

}  // namespace

int SkeletalBridge::Register() {
    // Allowed everywhere; with no condition it leaves the family's variants alone.
    ObstacleFactory::Instance()->Register(kKindId, &BridgeObstacle::Make<SkeletalBridge>,
                                          {"skeletalbridge", kFamilyName}, {});
    return 1;
}

void SkeletalBridge::OnPropertiesRead() {
    const bool broken = GetProperties().Has("brokenleft") || GetProperties().Has("brokenright");
    m_rise = broken ? kWholeRise * GetRemainingFraction() : kWholeRise;
}

void SkeletalBridge::BuildLayoutVariants(std::vector<LayoutVariant>& variants) {
    LayoutVariant row(engine::CCSize(1, 1), engine::CCSize(0, 0), false, false);
    Part left(kBottomLeft, engine::CCSize(1, 1));
    left.AddOption("bridge_vertebra_04.png");
    Part middle(kBottom, engine::CCSize(1, 1));
    middle.AddOption("bridge_vertebra_04.png");
    DecorGroup& ribs = middle.AddGroup();
    for (const char* frame : {"bridge_rib_01.png", "bridge_rib_02.png", "bridge_rib_03.png", "bridge_rib_04.png"})
        ribs.candidates.push_back(Decor(frame, true, false, false, false).At(0, 15));
    Part right(kBottomRight, engine::CCSize(1, 1));
    right.AddOption("bridge_vertebra_04.png");
    row.parts[kBottomLeft] = left;
    row.parts[kBottom] = middle;
    row.parts[kBottomRight] = right;
    variants.push_back(row);
}

engine::CCSprite* SkeletalBridge::CreateBridgePartSprite(const Part&, const std::string&, const engine::CCPoint&, bool) {
    const float a = GetArcAngle();
    const float t = GetCurrentPartPosition();
    // Broken on the left, what remains is the arch's descending side.
    const float theta = IsBrokenLeft() ? t * a + kPi - a : t * a;
    m_sine = std::sin(theta);
    m_cosine = std::cos(theta);
    return FrameSprite(Vertebra(m_sine));
}

engine::CCSprite* SkeletalBridge::CreateDecorSprite(const Part&, int, const DecorDesc& decor) {
    const float t = GetCurrentPartPosition();
    if (t < kRibsFrom || t > kRibsTo) return nullptr;
    return FrameSprite(decor.frame);
}

void SkeletalBridge::OnDecorSpriteCreated(const Part&, int, const DecorDesc&, engine::CCSprite* rib) {
    rib->setAnchorPoint(engine::CCPoint(0, 1));  // hangs down from its place
    rib->setScaleY(0.4f + 0.5f * m_sine);
}

void SkeletalBridge::OnPartSpriteCreated(const Part&, const SpriteOption&, engine::CCSprite* vertebra) {
    const engine::CCSize content = vertebra->getContentSize();
    vertebra->setPosition(engine::CCPoint(vertebra->getPositionX() + content.width / 2,
                                          vertebra->getPositionY() + m_rise * m_sine + 0.35f * content.height));
    vertebra->setRotation(-0.5f * m_rise * m_cosine);  // leans with the arch's slope
    vertebra->setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
    vertebra->setScaleY(0.8f + 0.3f * m_sine);
    vertebra->setScaleX(1.01f);  // neighbours overlap a little
}

}  // namespace game
