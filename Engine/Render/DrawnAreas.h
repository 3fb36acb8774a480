#pragma once
// The rectangles drawn so far in a frame, kept in cells of a grid over the screen, so that a quad
// can be asked whether anything was drawn under it.
#include <cstddef>
#include <vector>

namespace engine {

class DrawnAreas {
public:
    struct Rect {
        float left, bottom, right, top;
    };

    // Forgets every rectangle; the grid spans `width` x `height` from the origin (rectangles past
    // it are kept in its edge cells).
    void reset(float width, float height);
    void add(const Rect& r);
    // Whether a rectangle added since the reset shares a point inside both with `r`: rectangles
    // that only meet along an edge share no pixel.
    bool overlaps(const Rect& r) const;
    bool empty() const { return m_added == 0; }

private:
    static constexpr float kCell = 32.f;
    // The cells `r` reaches, as [x0, x1] x [y0, y1]; false when it holds nothing.
    bool cellsOf(const Rect& r, int& x0, int& y0, int& x1, int& y1) const;

    int m_columns = 0, m_rows = 0;
    std::vector<std::vector<Rect>> m_cells;  // row by row
    std::size_t m_added = 0;
};

}  // namespace engine
