#pragma once
// Screen scaling and node placement. Screens are laid out in a 480 x 320 design space widened to
// the window's aspect ratio, physics runs in metres (32 design points per metre), and interface
// nodes are placed against the visible area by alignment flags that also set their anchor point.
//
// The visible size is captured once, by the first Init (every conversion and placement runs it)
// that sees a non-zero visible width; later changes of the visible size are not followed.
#include <cmath>

#include "Engine/engine.h"

namespace game {
namespace ScreenUtils {

enum ScaleMode : int {
    ScaleStretch = 0,  // (sx, sy)
    ScaleByWidth = 1,  // (sx, sx)
    ScaleByHeight = 2, // (sy, sy)
    ScaleFit = 3,      // the smaller of the two, the width factor when the aspects are equal
};

// Alignment flags: one per axis; on each axis left/bottom win over right/top over centre.
enum AlignFlags : int {
    AlignLeft = 0x02,
    AlignRight = 0x04,
    AlignCenterX = 0x08,
    AlignTop = 0x10,
    AlignBottom = 0x20,
    AlignCenterY = 0x40,
};

// The mode most callers pass to GetScaleX / GetScaleY. Nothing in the game changes it.
inline ScaleMode CurrentScaleMode = ScaleFit;

// Multiplies art coordinates (animation files, tile maps, some backgrounds) into design points.
// 1.0 until the start-up sets it from the chosen resolution entry.
inline float ResourceScale = 1.0f;

// Captures the director's visible size (screen points) and derives the factor pairs, once.
void Init();

// The factor of a mode (x and y); any other value counts as stretch. 0 before Init.
float GetScaleX(int mode);
float GetScaleY(int mode);
// The captured visible size ((0, 0) before Init).
engine::CCSize GetScreenSize();
// Height over width: 320 / 480 for the design, the visible area's for the screen.
float GetDesignAspect();
float GetScreenAspect();

// Metres to screen points and back, for the 15 x 10 m world and the current scale mode.
engine::CCPoint PhysicsToScreen(const engine::CCPoint& metres);
engine::CCPoint ScreenToPhysics(const engine::CCPoint& points);
engine::CCSize ScreenToPhysicsVector(const engine::CCSize& points);
// The same for any world size (and, for PhysicsToScreen, the mode that picks the metre factor).
engine::CCPoint PhysicsToScreen(const engine::CCPoint& metres, const engine::CCSize& worldSize, int mode);
engine::CCPoint ScreenToPhysics(const engine::CCPoint& points, const engine::CCSize& worldSize);
engine::CCSize ScreenToPhysicsVector(const engine::CCSize& points, const engine::CCSize& worldSize);

// Puts the node at base + offset × the current factors (offset in design points). Unless
// `ignoreParent`, the world position of the parent's origin is subtracted, so `base` is in world
// points. The anchor is left alone.
void NodeSetPos(engine::CCNode* node, const engine::CCPoint& base, const engine::CCPoint& offset, bool ignoreParent);

// Aligns the node inside the area (origin, size) by the flags: each flagged axis takes its anchor
// component (when `setAnchor`) and its base coordinate from the area, and the parent's world
// origin is subtracted on that axis. An axis without a flag starts from 0 and keeps its anchor.
void NodeSetPos(engine::CCNode* node, int flags, const engine::CCPoint& offset, int mode,
                const engine::CCPoint& areaOrigin, const engine::CCSize& areaSize, bool setAnchor);

// The aligned form over the director's visible area with the current scale mode.
void NodeSetPosOnScreen(engine::CCNode* node, int flags, const engine::CCPoint& offset, bool setAnchor);

// Sets the node's scale to `scale`, or lower so that its unscaled content width fits `maxWidth`.
void FitNodeWidth(engine::CCNode* node, float maxWidth, float scale);

// Sets the label's scale to `scale` and wraps its text at the spaces to lines of at most `maxWidth`
// design points. Only a word longer than a line shrinks it, and never below `minScale`: a line
// stays legible.
void FitLabelWidth(engine::CCLabelBMFont* label, float maxWidth, float scale, float minScale);

// Laying pieces out against each other, in world points. A node's box is what it draws: a label's
// glyphs, another node's content or, with none, its visible children's.
engine::CCRect NodeWorldBox(engine::CCNode* node);
// Moves the node by a world offset, whatever its parent's scale.
void NodeMoveInWorld(engine::CCNode* node, const engine::CCPoint& offset);
// Moves the node by the least that brings its box inside the visible screen.
void NodeKeepOnScreen(engine::CCNode* node);
// When the two boxes overlap, moves the node down (left) until its box is `gap` points below
// (left of) the other's.
void NodeKeepBelow(engine::CCNode* node, engine::CCNode* above, float gap);
void NodeKeepLeftOf(engine::CCNode* node, engine::CCNode* right, float gap);
// Keeps the node's box left of the world x `limit`: it moves left, but not past `least`, and what
// still reaches over is taken off its scale (its left edge staying where it is).
void NodeFitLeftOf(engine::CCNode* node, float limit, float least);
void NodeKeepAbove(engine::CCNode* node, engine::CCNode* below, float gap);
// Moves the node by the least that brings its box `gap` points inside the other's.
void NodeKeepInside(engine::CCNode* node, engine::CCNode* area, float gap);

// A y laid out against the top of the 320-point design height, moved to keep its distance from
// the top of the visible area.
float AlignTopY(float y);

// Interpolates angles the shorter way round: degrees, and radians. Inline: every posed part of
// every figure turns through them each frame.
namespace detail {
inline float LerpAngle(float a, float b, float t, float half, float full) {
    if (std::fabs(b - a) > half) {
        if (b <= a) {
            b += full;
        } else {
            a += full;
        }
    }
    const float r = a + t * (b - a);
    if (r >= 0.f && r <= full) return r;
    return std::fmod(r, full);
}
}  // namespace detail
inline float LerpAngleDeg(float from, float to, float t) { return detail::LerpAngle(from, to, t, 180.f, 360.f); }
inline float LerpAngleRad(float from, float to, float t) {
    return detail::LerpAngle(from, to, t, 3.1415927f, 6.2831855f);
}
// Degrees into [0, 360). Non-finite angles give 0.
float WrapAngle360(float degrees);

// For tests: forget the captured visible size, as at program start.
void ResetForTesting();

}  // namespace ScreenUtils
}  // namespace game
