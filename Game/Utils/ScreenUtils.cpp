/*
 * Measures the visible area once into g_screen, derives the scale factors from it, and uses them
 * to convert coordinates and place nodes. The conversions and the NodeSetPos family run Init
 * themselves, but GetScaleX, GetScaleY, GetScreenSize and AlignTopY read g_screen as it is and
 * need an earlier Init. The layout helpers further down work in world points instead: NodeWorldBox
 * measures, NodeMoveInWorld shifts, and the Keep and Fit functions combine the two. They act on
 * the positions of the moment, so they belong after the nodes have their content, scale and
 * parent.
 */
#include "Game/Utils/ScreenUtils.h"

#include <algorithm>

#include <cmath>

#include "Engine/Base/ProgramState.h"
#include "Game/Foundation/Assert.h"
#include "Game/Foundation/Constants.h"

namespace game {
namespace ScreenUtils {
namespace {

using engine::CCPoint;
using engine::CCSize;

struct Screen {
    CCSize size;
    CCSize stretch;   // (sx, sy); its x doubles as the done mark
    CCSize byWidth;   // (sx, sx)
    CCSize byHeight;  // (sy, sy)
    float designAspect = 0.f;
    float screenAspect = 0.f;
};

Screen g_screen;

// The screen is measured once a process: the next test's window may be another size.
const bool kResetRegistered =
    engine::ProgramState::AddReset("ui: screen measure", engine::StateScope::kProcess, [] { ResetForTesting(); });

const CCSize kWorldSize{PhysicsWorldWidth, PhysicsWorldHeight};

// Aspects are height over width. For a 480 x 320 design (0.667) in a 960 x 540 window (0.5625)
// this is true, and the height factor 1.6875 is indeed smaller than the width factor 2.
bool FitUsesHeight() { return g_screen.designAspect > g_screen.screenAspect; }

}  // namespace

void Init() {
    // While the visible width is still 0 the factor stays 0, so the next call measures again.
    if (g_screen.stretch.width != 0.f) return;
    const CCSize visible = engine::CCDirector::sharedDirector()->getVisibleSize();
    g_screen.size = visible;
    const float sx = visible.width / DesignWidth;
    const float sy = visible.height / DesignHeight;
    g_screen.stretch = CCSize(sx, sy);
    g_screen.byWidth = CCSize(sx, sx);
    g_screen.byHeight = CCSize(sy, sy);
    g_screen.designAspect = DesignHeight / DesignWidth;
    g_screen.screenAspect = visible.width != 0.f ? visible.height / visible.width : 0.f;
}

void ResetForTesting() {
    // Zeroing the stored factors also clears the done mark, so the next Init measures afresh.
    g_screen = Screen();
    CurrentScaleMode = ScaleFit;
    ResourceScale = 1.0f;
}

float GetScaleX(int mode) {
    switch (mode) {
        case ScaleByWidth: return g_screen.byWidth.width;
        case ScaleByHeight: return g_screen.byHeight.width;
        case ScaleFit: return FitUsesHeight() ? g_screen.byHeight.width : g_screen.byWidth.width;
        default: return g_screen.stretch.width;
    }
}

float GetScaleY(int mode) {
    switch (mode) {
        case ScaleByWidth: return g_screen.byWidth.height;
        case ScaleByHeight: return g_screen.byHeight.height;
        // Both fields of byHeight and of byWidth hold the same number, so reading `width` here
        // matches GetScaleX and fit scales both axes alike.
        case ScaleFit: return FitUsesHeight() ? g_screen.byHeight.width : g_screen.byWidth.width;
        default: return g_screen.stretch.height;
    }
}

CCSize GetScreenSize() { return g_screen.size; }

float GetDesignAspect() {
    Init();
    return g_screen.designAspect;
}

float GetScreenAspect() {
    Init();
    return g_screen.screenAspect;
}

// Works in two stages: `mode` picks the factor from metres to design points, then CurrentScaleMode
// scales those to the screen. In the 15 x 10 m world with a 480 x 320 design, one metre is 32
// design points, and at a fit factor of 1.6875 it becomes 54 screen points.
CCPoint PhysicsToScreen(const CCPoint& metres, const CCSize& worldSize, int mode) {
    Init();
    const float widthRatio = DesignWidth / worldSize.width;
    const float heightRatio = DesignHeight / worldSize.height;
    float kx = widthRatio, ky = heightRatio;
    switch (mode) {
        case ScaleByWidth: kx = ky = widthRatio; break;
        case ScaleByHeight: kx = ky = heightRatio; break;
        case ScaleFit: kx = ky = FitUsesHeight() ? heightRatio : widthRatio; break;
        default: break;
    }
    return CCPoint((kx * metres.x) * GetScaleX(CurrentScaleMode), (ky * metres.y) * GetScaleY(CurrentScaleMode));
}

// The metre factors are taken per axis here, without a mode. In the default world both axes have
// the same ratio, so a trip to the screen and back returns the starting point.
CCPoint ScreenToPhysics(const CCPoint& points, const CCSize& worldSize) {
    Init();
    return CCPoint((worldSize.width / DesignWidth) * (points.x / GetScaleX(CurrentScaleMode)),
                   (worldSize.height / DesignHeight) * (points.y / GetScaleY(CurrentScaleMode)));
}

// The point conversion is a pure scaling with no origin subtracted, which is why it also serves
// for lengths and directions.
CCSize ScreenToPhysicsVector(const CCSize& points, const CCSize& worldSize) {
    const CCPoint p = ScreenToPhysics(CCPoint(points.width, points.height), worldSize);
    return CCSize(p.x, p.y);
}

CCPoint PhysicsToScreen(const CCPoint& metres) { return PhysicsToScreen(metres, kWorldSize, CurrentScaleMode); }
CCPoint ScreenToPhysics(const CCPoint& points) { return ScreenToPhysics(points, kWorldSize); }
CCSize ScreenToPhysicsVector(const CCSize& points) { return ScreenToPhysicsVector(points, kWorldSize); }

namespace {
// The world position of the parent's origin, with the node moved to (0, 0) first.
CCPoint ParentCorrection(engine::CCNode* node) {
    // Callers have to set the position afterwards, since the old one is lost. A node without a
    // parent is not moved and needs no correction.
    engine::CCNode* parent = node->getParent();
    if (!parent) return CCPoint();
    node->setPosition(CCPoint(0.f, 0.f));
    return parent->convertToWorldSpace(node->getPosition());
}
}  // namespace

// With base x 100, offset x 10, factor 1.6875 and the parent's origin at world x 30, the node gets
// 100 + 16.875 - 30 = 86.875. The result is in the parent's coordinates and the correction is not
// divided by the parent's scale, so `base` means world points under an unscaled, unrotated parent.
void NodeSetPos(engine::CCNode* node, const CCPoint& base, const CCPoint& offset, bool ignoreParent) {
    GAME_ASSERT(node);
    Init();
    const CCPoint correction = ignoreParent ? CCPoint() : ParentCorrection(node);
    node->setPosition(CCPoint(base.x + offset.x * GetScaleX(CurrentScaleMode) - correction.x,
                              base.y + offset.y * GetScaleY(CurrentScaleMode) - correction.y));
}

void NodeSetPos(engine::CCNode* node, int flags, const CCPoint& offset, int mode, const CCPoint& areaOrigin,
                const CCSize& areaSize, bool setAnchor) {
    GAME_ASSERT(node);
    Init();
    CCPoint anchor = node->getAnchorPoint();
    CCPoint base;
    const bool horizontal = (flags & (AlignLeft | AlignRight | AlignCenterX)) != 0;
    const bool vertical = (flags & (AlignBottom | AlignTop | AlignCenterY)) != 0;
    // Anchor and base change together, so the node's own edge lands on the matching edge of the
    // area. Right-aligned in an area from 0 to 960 with offset -10 and factor 1.6875, the node's
    // right edge lies at 943.125, provided the anchor is applied.
    if (flags & AlignLeft) {
        anchor.x = 0.f;
        base.x = areaOrigin.x;
    } else if (flags & AlignRight) {
        anchor.x = 1.f;
        base.x = areaOrigin.x + areaSize.width;
    } else if (flags & AlignCenterX) {
        anchor.x = 0.5f;
        base.x = areaOrigin.x + areaSize.width * 0.5f;
    }
    if (flags & AlignBottom) {
        anchor.y = 0.f;
        base.y = areaOrigin.y;
    } else if (flags & AlignTop) {
        anchor.y = 1.f;
        base.y = areaOrigin.y + areaSize.height;
    } else if (flags & AlignCenterY) {
        anchor.y = 0.5f;
        base.y = areaOrigin.y + areaSize.height * 0.5f;
    }
    CCPoint correction;
    // Without flags the node is simply put at the scaled offset in its parent's coordinates.
    if (flags != 0) {
        if (setAnchor) node->setAnchorPoint(anchor);
        correction = ParentCorrection(node);
        // An axis without a flag has no world base to correct, so it stays relative to the parent.
        if (!horizontal) correction.x = 0.f;
        if (!vertical) correction.y = 0.f;
    }
    node->setPosition(CCPoint(base.x + offset.x * GetScaleX(mode) - correction.x,
                              base.y + offset.y * GetScaleY(mode) - correction.y));
}

void NodeSetPosOnScreen(engine::CCNode* node, int flags, const CCPoint& offset, bool setAnchor) {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    // The area is asked from the director on each call, while the offset's factors come from the
    // size captured by Init.
    NodeSetPos(node, flags, offset, CurrentScaleMode, director->getVisibleOrigin(), director->getVisibleSize(),
               setAnchor);
}

void FitNodeWidth(engine::CCNode* node, float maxWidth, float scale) {
    GAME_ASSERT(node);
    const float width = node->getContentSize().width;
    // Content 400 wide with a maximum of 300 gives 0.75, which replaces a scale of 1 but not one
    // of 0.5.
    if (width > maxWidth && maxWidth / width < scale) scale = maxWidth / width;
    node->setScale(scale);
}

void FitLabelWidth(engine::CCLabelBMFont* label, float maxWidth, float scale, float minScale) {
    GAME_ASSERT(label);
    label->setScale(scale);
    // The wrap width is in unscaled label units: 200 points at scale 0.5 allow lines of 400.
    // `scale` must therefore not be 0.
    label->setWidth(maxWidth / scale);
    const float width = label->getContentSize().width;
    if (width * scale <= maxWidth || width <= 0.f) return;
    // Wrapping was not enough, so a single word is too long. If it measures 500 for a maximum of
    // 200, the scale drops to 0.4; with a minimum of 0.45 it stays at 0.45 and the word still
    // reaches over.
    scale = std::max(minScale, maxWidth / width);
    label->setScale(scale);
    // The wrap width depends on the scale, so the text is wrapped again for the smaller one.
    label->setWidth(maxWidth / scale);
}

engine::CCRect NodeWorldBox(engine::CCNode* node) {
    GAME_ASSERT(node);
    const engine::CCSize size = node->getContentSize();
    // A label's box is its glyphs, not its line box: the space above and below them is no one's.
    const bool label = dynamic_cast<engine::CCLabelBMFont*>(node) != nullptr;
    // A node with content of its own is measured by that alone; children reaching outside it do
    // not count.
    if (!label && size.width > 0.f && size.height > 0.f) {
        const CCPoint a = node->convertToWorldSpace(CCPoint(0.f, 0.f));
        const CCPoint b = node->convertToWorldSpace(CCPoint(size.width, size.height));
        // Sorting the corners keeps the size positive under a mirrored (negative) scale. Two
        // opposite corners describe the box exactly as long as nothing is rotated.
        return engine::CCRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
    bool any = false;
    float left = 0.f, right = 0.f, bottom = 0.f, top = 0.f;
    if (engine::CCArray* children = node->getChildren())
        for (engine::CCObject* object : *children) {
            auto* child = static_cast<engine::CCNode*>(object);
            if (!child->isVisible()) continue;
            const engine::CCRect box = NodeWorldBox(child);
            // An empty child reports a zero box at the world origin; joining it in would stretch
            // the result to (0, 0).
            if (box.size.width <= 0.f || box.size.height <= 0.f) continue;
            left = any ? std::min(left, box.getMinX()) : box.getMinX();
            right = any ? std::max(right, box.getMaxX()) : box.getMaxX();
            bottom = any ? std::min(bottom, box.getMinY()) : box.getMinY();
            top = any ? std::max(top, box.getMaxY()) : box.getMaxY();
            any = true;
        }
    return any ? engine::CCRect(left, bottom, right - left, top - bottom) : engine::CCRect(0.f, 0.f, 0.f, 0.f);
}

void NodeMoveInWorld(engine::CCNode* node, const CCPoint& offset) {
    GAME_ASSERT(node);
    float sx = 1.f, sy = 1.f;
    if (engine::CCNode* parent = node->getParent()) {
        // Converting two points reads the combined scale of the parent and its ancestors: under a
        // total scale of 2, a world offset of 10 becomes 5 in the node's position. A scale of 0
        // leaves the divisor at 1.
        const CCPoint origin = parent->convertToWorldSpace(CCPoint(0.f, 0.f));
        const CCPoint unit = parent->convertToWorldSpace(CCPoint(1.f, 1.f));
        if (unit.x != origin.x) sx = unit.x - origin.x;
        if (unit.y != origin.y) sy = unit.y - origin.y;
    }
    node->setPosition(node->getPosition() + CCPoint(offset.x / sx, offset.y / sy));
}

namespace {
// Moves the node by the least that brings its box inside `area` (on an axis where it is larger,
// its low edge comes first).
void KeepInsideRect(engine::CCNode* node, const engine::CCRect& area) {
    const engine::CCRect box = NodeWorldBox(node);
    CCPoint shift(0.f, 0.f);
    if (box.getMaxX() > area.getMaxX()) shift.x = area.getMaxX() - box.getMaxX();
    // The low edge is tested with the first shift included and replaces it. A box from 20 to 150
    // in an area from 0 to 100 is first shifted by -50, which would put its left edge at -30, so
    // the shift becomes -20 and the box ends at 0 to 130.
    if (box.getMinX() + shift.x < area.getMinX()) shift.x = area.getMinX() - box.getMinX();
    if (box.getMaxY() > area.getMaxY()) shift.y = area.getMaxY() - box.getMaxY();
    if (box.getMinY() + shift.y < area.getMinY()) shift.y = area.getMinY() - box.getMinY();
    if (shift.x != 0.f || shift.y != 0.f) NodeMoveInWorld(node, shift);
}
}  // namespace

void NodeKeepOnScreen(engine::CCNode* node) {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    const CCPoint origin = director->getVisibleOrigin();
    const engine::CCSize size = director->getVisibleSize();
    KeepInsideRect(node, engine::CCRect(origin.x, origin.y, size.width, size.height));
}

void NodeKeepInside(engine::CCNode* node, engine::CCNode* area, float gap) {
    if (node == nullptr || area == nullptr) return;
    const engine::CCRect box = NodeWorldBox(area);
    // The gap comes off both sides, so an area 100 wide with a gap of 10 leaves 80.
    KeepInsideRect(node, engine::CCRect(box.getMinX() + gap, box.getMinY() + gap, box.size.width - 2.f * gap,
                                        box.size.height - 2.f * gap));
}

namespace {
bool Overlap(const engine::CCRect& a, const engine::CCRect& b) {
    // Strict comparisons: boxes that merely touch do not overlap, so a node placed with a gap of 0
    // is not moved again.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
}
}  // namespace

void NodeKeepBelow(engine::CCNode* node, engine::CCNode* above, float gap) {
    if (node == nullptr || above == nullptr) return;
    const engine::CCRect box = NodeWorldBox(node);
    const engine::CCRect other = NodeWorldBox(above);
    // The gap is applied on overlap alone; a node already clear by less than the gap stays where
    // it is.
    if (!Overlap(box, other)) return;
    // If the node's top is at 120, the other's bottom at 100 and the gap 4, the node moves by -24
    // and its top ends at 96.
    NodeMoveInWorld(node, CCPoint(0.f, other.getMinY() - gap - box.getMaxY()));
}

void NodeKeepAbove(engine::CCNode* node, engine::CCNode* below, float gap) {
    if (node == nullptr || below == nullptr) return;
    const engine::CCRect box = NodeWorldBox(node);
    const engine::CCRect other = NodeWorldBox(below);
    if (!Overlap(box, other)) return;
    // Positive while the boxes overlap and the gap is not negative, so the node moves up until its
    // bottom clears the other's top.
    NodeMoveInWorld(node, CCPoint(0.f, other.getMaxY() + gap - box.getMinY()));
}

void NodeKeepLeftOf(engine::CCNode* node, engine::CCNode* right, float gap) {
    if (node == nullptr || right == nullptr) return;
    const engine::CCRect box = NodeWorldBox(node);
    const engine::CCRect other = NodeWorldBox(right);
    if (!Overlap(box, other)) return;
    // A right edge at 210 against a left edge at 200 with a gap of 5 moves the node by -15.
    NodeMoveInWorld(node, CCPoint(other.getMinX() - gap - box.getMaxX(), 0.f));
}

void NodeFitLeftOf(engine::CCNode* node, float limit, float least) {
    if (node == nullptr) return;
    engine::CCRect box = NodeWorldBox(node);
    if (box.getMaxX() <= limit || box.size.width <= 0.f) return;
    // Moves by the excess or by the room down to `least`, whichever is smaller. A box from 50 to
    // 250 with limit 200 and least 30 has an excess of 50 but room for 20, so it goes to 30 to
    // 230.
    NodeMoveInWorld(node, CCPoint(-std::min(box.getMaxX() - limit, std::max(0.f, box.getMinX() - least)), 0.f));
    box = NodeWorldBox(node);
    if (box.getMaxX() <= limit) return;
    // Continuing that example, (200 - 30) / 200 gives 0.85, and the width of 200 becomes 170,
    // ending at the limit.
    const float shrink = std::max(0.f, limit - box.getMinX()) / box.size.width;
    node->setScaleX(node->getScaleX() * shrink);
    node->setScaleY(node->getScaleY() * shrink);
    // Scaling works around the anchor and may shift the left edge, so the box is measured again
    // and moved back to it.
    NodeMoveInWorld(node, CCPoint(box.getMinX() - NodeWorldBox(node).getMinX(), 0.f));
}

// On a screen 540 high, y 300 becomes 520: still 20 below the top, as it was below 320. The offset
// is not scaled.
float AlignTopY(float y) { return (g_screen.size.height - DesignHeight) + y; }

// fmod keeps the sign, so -3700 becomes -100 and the first loop turns it into 260. The loops must
// keep their order: a tiny negative angle plus 360 can round to exactly 360, which the second loop
// brings back to 0.
float WrapAngle360(float x) {
    if (!std::isfinite(x)) return 0.f;
    // Far outside one turn, stepping by 360 would take for ever (or stop changing the float).
    if (std::fabs(x) > 3600.f) x = std::fmod(x, 360.f);
    while (x < 0.f) x += 360.f;
    while (x >= 360.f) x -= 360.f;
    return x;
}

}  // namespace ScreenUtils
}  // namespace game
