/*
 * Reads a path token by token into cubic segments whose points are already flipped to y up. Two
 * forms of the current point run side by side: one as written, to which relative offsets are
 * added, and one flipped, which becomes the start of the next segment. The finished list then
 * serves the position, the ranges and the text, and the element counts as readable only if it
 * holds a segment.
 */
#include "Game/SvgLoader/CurveElement.h"

#include <algorithm>
#include <cfloat>

#include "Game/Foundation/StringUtils.h"
#include "Game/SvgLoader/SvgLoader.h"
#include "Game/Utils/FloatText.h"

namespace game {
namespace {

std::string PointText(const b2Vec2& p) {
    return "x: " + StringUtils::FloatToText(p.x) + ", y: " + StringUtils::FloatToText(p.y);
}

}  // namespace

CurveElement::CurveElement(const std::string& pathData, const std::string& /*transform*/, float height) {
    enum class Mode { None, AbsoluteMove, RelativeMove, AbsoluteCubic, RelativeCubic } mode = Mode::None;
    b2Vec2 current(0.0f, 0.0f);      // as written (y down)
    // A path that opens with a curve starts at the document's (0, 0), which is (0, height) after
    // the flip.
    b2Vec2 nextStart(0.0f, height);  // flipped
    bool firstPoint = true;
    b2Vec2 group[3];
    int groupCount = 0;
    b2Vec2 groupOrigin(0.0f, 0.0f);  // the current point at the start of a relative group
    auto flip = [height](const b2Vec2& p) { return b2Vec2(p.x, height - p.y); };

    for (const std::string& token : StringUtils::Split(pathData, " ")) {
        const bool cubic = mode == Mode::AbsoluteCubic || mode == Mode::RelativeCubic;
        b2Vec2 p;
        if (cubic && SvgLoader::ParsePoint(token, p)) {
            // All three points of a relative group are offsets from the same origin, not from one
            // another. With height 150, "m 10,20 c 0,5 5,10 10,10" gives the points (10, 25), (15,
            // 30) and (20, 30), stored as start (10, 130), controls (10, 125) and (15, 120), and
            // end (20, 120).
            if (groupCount == 0) groupOrigin = current;
            group[groupCount++] = mode == Mode::RelativeCubic ? groupOrigin + p : p;
            if (groupCount == 3) {
                m_segments.push_back(CurveSegment{nextStart, flip(group[2]), flip(group[0]), flip(group[1])});
                nextStart = flip(group[2]);
                current = group[2];
                groupCount = 0;
            }
            continue;
        }
        if (cubic) {
            // A token that is not a point ends the groups (an unfinished one is dropped) and is read
            // again as a command.
            mode = Mode::None;
            groupCount = 0;
        }
        if (token == "M" || token == "L") {
            mode = Mode::AbsoluteMove;
        } else if (token == "m" || token == "l") {
            mode = Mode::RelativeMove;
        } else if (token == "C") {
            mode = Mode::AbsoluteCubic;
        } else if (token == "c") {
            mode = Mode::RelativeCubic;
        } else if (token == "z" || token == "Z") {
            break;
        } else if ((mode == Mode::AbsoluteMove || mode == Mode::RelativeMove) && SvgLoader::ParsePoint(token, p)) {
            // The first point is taken as absolute even after "m"; later relative points add up.
            if (mode == Mode::AbsoluteMove || firstPoint)
                current = p;
            else
                current += p;
            firstPoint = false;
            nextStart = flip(current);
        }
    }
    m_readable = !m_segments.empty();
}

b2Vec2 CurveElement::GetPosition() const {
    return m_segments.empty() ? b2Vec2(0.0f, 0.0f) : m_segments.front().start;
}

// Only segment ends are measured, so a curve that bulges towards its control points can reach
// outside the range. Without segments the result is inverted, (FLT_MAX, -FLT_MAX).
b2Vec2 CurveElement::GetXRange() const {
    b2Vec2 range(FLT_MAX, -FLT_MAX);
    for (const CurveSegment& s : m_segments)
        for (const b2Vec2& p : {s.start, s.end}) {
            range.x = std::min(range.x, p.x);
            range.y = std::max(range.y, p.x);
        }
    return range;
}

b2Vec2 CurveElement::GetYRange() const {
    b2Vec2 range(FLT_MAX, -FLT_MAX);
    for (const CurveSegment& s : m_segments)
        for (const b2Vec2& p : {s.start, s.end}) {
            range.x = std::min(range.x, p.y);
            range.y = std::max(range.y, p.y);
        }
    return range;
}

std::string CurveElement::ToString() const {
    std::string text = "curve - ";
    int number = 1;
    for (const CurveSegment& s : m_segments) {
        text += "Segment:" + StringUtils::IntToString(number++) + "Start point: " + PointText(s.start) +
                ", End point: " + PointText(s.end) + ", Control 1: " + PointText(s.control1) +
                ", Control 2: " + PointText(s.control2);
    }
    return text;
}

}  // namespace game
