/*
 * Turns rectangles into per-cell flag bits, then turns matching cells back into merged rectangles.
 * reset comes first, since it sizes the grid the marking calls index; marks only add bits, so
 * their order does not matter before rects reads them. Dirty spans round outward and hidden spans
 * inward, so a partly covered cell counts as dirty but not as hidden.
 */
#include "Engine/Render/ScreenCells.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScreenCells::reset(float width, float height) {
    m_width = std::max(0.f, width);
    m_height = std::max(0.f, height);
    // Rounding up gives a partial last cell its own column: a width of 10 makes 3.
    m_columns = std::clamp(int(std::ceil(m_width / kCell)), 0, 4096);
    m_rows = std::clamp(int(std::ceil(m_height / kCell)), 0, 4096);
    m_cells.assign(std::size_t(m_columns) * std::size_t(m_rows), 0);
}

void ScreenCells::markDirty(const Rect& r) {
    if (!(r.left < r.right) || !(r.bottom < r.top)) return;
    const int x0 = std::max(0, int(std::floor(r.left / kCell)));
    const int x1 = std::min(m_columns, int(std::ceil(r.right / kCell)));
    const int y0 = std::max(0, int(std::floor(r.bottom / kCell)));
    const int y1 = std::min(m_rows, int(std::ceil(r.top / kCell)));
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = &m_cells[std::size_t(y) * std::size_t(m_columns)];
        for (int x = x0; x < x1; ++x) row[x] |= kDirty;
    }
}

void ScreenCells::markHidden(const Rect& r) {
    // A cell's far side is the screen's edge when that comes first.
    auto first = [](float lo) { return int(std::ceil(lo / kCell)); };
    auto end = [](float hi, float edge, int cells) {
        return hi >= edge ? cells : int(std::floor(hi / kCell));
    };
    // Away from the screen's edge, 3 to 9 gives only cell 1, where markDirty gives 0 to 2.
    const int x0 = std::max(0, first(r.left)), x1 = std::min(m_columns, end(r.right, m_width, m_columns));
    const int y0 = std::max(0, first(r.bottom)), y1 = std::min(m_rows, end(r.top, m_height, m_rows));
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = &m_cells[std::size_t(y) * std::size_t(m_columns)];
        for (int x = x0; x < x1; ++x) row[x] |= kHidden;
    }
}

void ScreenCells::rects(bool dirty, std::vector<Rect>& out) const {
    out.clear();
    m_open.clear();
    const uint8_t want = dirty ? kDirty : 0;
    for (int y = 0; y < m_rows; ++y) {
        const uint8_t* row = &m_cells[std::size_t(y) * std::size_t(m_columns)];
        const float bottom = float(y) * kCell, top = std::min(m_height, float(y + 1) * kCell);
        m_next.clear();
        std::size_t open = 0;  // m_open is in order along x
        for (int x = 0; x < m_columns;) {
            // The whole byte is compared, so a hidden cell, dirty or not, matches neither value of
            // want.
            if (row[x] != want) {
                ++x;
                continue;
            }
            int e = x + 1;
            while (e < m_columns && row[e] == want) ++e;
            while (open < m_open.size() && m_open[open].first < x) ++open;
            // Both ends must match, or the stretched rectangle would take in wrong cells or miss
            // some.
            if (open < m_open.size() && m_open[open].first == x && m_open[open].end == e) {
                out[m_open[open].rect].top = top;
                m_next.push_back(m_open[open]);
            } else {
                out.push_back(Rect{float(x) * kCell, bottom, std::min(m_width, float(e) * kCell), top});
                // An index stays valid when out reallocates.
                m_next.push_back(Open{x, e, out.size() - 1});
            }
            x = e;
        }
        // Only this row's runs stay open, so a gap of one row ends a rectangle.
        m_open.swap(m_next);
    }
}

}  // namespace engine
