/*
 * Files each drawn rectangle in every grid cell it reaches, so that overlaps compares a new
 * rectangle only with those in its own cells. Call reset first: before it there are no cells, and
 * add drops what it is given.
 */
#include "Engine/Render/DrawnAreas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawnAreas::reset(float width, float height) {
    const int columns = std::clamp(int(std::ceil(width / kCell)), 1, 256);
    const int rows = std::clamp(int(std::ceil(height / kCell)), 1, 256);
    if (columns != m_columns || rows != m_rows) {
        m_columns = columns;
        m_rows = rows;
        m_cells.assign(std::size_t(columns) * std::size_t(rows), {});
    } else if (m_added > 0) {
        for (std::vector<Rect>& cell : m_cells) cell.clear();  // their memory is kept for the next frame
    }
    m_added = 0;
}

bool DrawnAreas::cellsOf(const Rect& r, int& x0, int& y0, int& x1, int& y1) const {
    // Written as negations so that a NaN edge is refused too.
    if (m_cells.empty() || !(r.left < r.right) || !(r.bottom < r.top)) return false;
    // Clamped before the conversion to int, which a huge value would overflow. Clamping keeps
    // order, so overlapping rectangles share a cell even past the grid.
    auto cell = [](float v, int count) { return int(std::floor(std::clamp(v / kCell, 0.f, float(count - 1)))); };
    x0 = cell(r.left, m_columns);
    x1 = cell(r.right, m_columns);
    y0 = cell(r.bottom, m_rows);
    y1 = cell(r.top, m_rows);
    return true;
}

void DrawnAreas::add(const Rect& r) {
    int x0, y0, x1, y1;
    if (!cellsOf(r, x0, y0, x1, y1)) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) m_cells[std::size_t(y) * std::size_t(m_columns) + std::size_t(x)].push_back(r);
    // Counts rectangles, not cells; while it is 0, overlaps has nothing to search.
    ++m_added;
}

bool DrawnAreas::overlaps(const Rect& r) const {
    int x0, y0, x1, y1;
    if (m_added == 0 || !cellsOf(r, x0, y0, x1, y1)) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (const Rect& o : m_cells[std::size_t(y) * std::size_t(m_columns) + std::size_t(x)])
                if (o.left < r.right && r.left < o.right && o.bottom < r.top && r.bottom < o.top) return true;
    return false;
}

}  // namespace engine
