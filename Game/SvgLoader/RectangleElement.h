#pragma once
// A rect element: its four corners, counter-clockwise after the y flip.
#include <vector>

#include "Game/SvgLoader/PolygonElement.h"

namespace game {

class RectangleElement : public PolygonElement {
public:
    // `values` are the texts of "x", "y", "width" and "height", in this order. Only the 2x2 part of
    // the transform is applied.
    RectangleElement(const std::vector<std::string>& values, const std::string& transform, float height);

    std::string ToString() const override;
    int GetType() const override { return ElementRectangle; }
};

}  // namespace game
