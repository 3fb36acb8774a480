#pragma once
// A path of cubic Bézier segments (C, c). Its moves and lines only place the start of the next
// segment; the first "z" ends the reading.
#include <vector>

#include "Game/SvgLoader/XmlElement.h"

namespace game {

struct CurveSegment {
    b2Vec2 start;
    b2Vec2 end;
    b2Vec2 control1;
    b2Vec2 control2;
};

class CurveElement : public XmlElement {
public:
    // The transform is not applied to curves.
    CurveElement(const std::string& pathData, const std::string& transform, float height);

    std::string ToString() const override;
    b2Vec2 GetXRange() const override;
    b2Vec2 GetYRange() const override;
    int GetType() const override { return ElementCurve; }
    b2Vec2 GetPosition() const override;  // the first segment's start, (0, 0) without segments

    const std::vector<CurveSegment>& GetSegments() const { return m_segments; }

private:
    std::vector<CurveSegment> m_segments;
};

}  // namespace game
