/*
 * Tracks, for each cell of a screen grid, the one colour that fills it or kMixed, and splits a
 * rectangle into pieces that each lie over one flat colour or over the rest. After reset, paint
 * records what covers the cells and drawn starts a new flush. For a query, cut copies the cells a
 * rectangle reaches into m_shows, and join merges them into pieces. Both paint and cut rely on
 * m_flatInRow, the number of flat cells in each row.
 */
#include "Engine/Render/FlatCells.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FlatCells::reset(float width, float height, const ccColor4B& clear) {
    // Without a positive size the grid stays unknown: paint and cut then do nothing, because
    // cellsOf refuses.
    m_known = width > 0 && height > 0;
    if (!m_known) return;
    m_width = width;
    m_height = height;
    m_columns = std::clamp(int(std::ceil(width / kCell)), 1, 1024);
    m_rows = std::clamp(int(std::ceil(height / kCell)), 1, 1024);
    m_colours.assign(1, clear);
    m_flush = 0;
    m_cells.assign(std::size_t(m_columns) * std::size_t(m_rows), Cell{0, kEarlier, 0});
    m_flatInRow.assign(std::size_t(m_rows), m_columns);
}

void FlatCells::drawn() {
    // Every cell was then drawn before the next batches: the next flush's positions start again.
    if (m_known) ++m_flush;
}

uint16_t FlatCells::colourIndex(const ccColor4B& c) {
    for (std::size_t i = 0; i < m_colours.size(); ++i) {
        const ccColor4B& k = m_colours[i];
        if (k.r == c.r && k.g == c.g && k.b == c.b && k.a == c.a) return uint16_t(i);
    }
    // With a full table a new colour counts as mixed, which costs a chance to cut but never
    // reports a wrong colour.
    if (m_colours.size() >= kMostColours) return kMixed;
    m_colours.push_back(c);
    return uint16_t(m_colours.size() - 1);
}

bool FlatCells::cellsOf(const Rect& r, int& x0, int& y0, int& x1, int& y1) const {
    if (!m_known || !(r.left < r.right) || !(r.bottom < r.top)) return false;
    // Past the grid a rectangle goes with its edge cells; inside, only the cells its inside reaches.
    x0 = cellOf(r.left, m_columns, false);
    x1 = cellOf(r.right, m_columns, true);
    y0 = cellOf(r.bottom, m_rows, false);
    y1 = cellOf(r.top, m_rows, true);
    return x0 <= x1 && y0 <= y1;
}

void FlatCells::paint(const Rect& r, uint16_t colour, int32_t when) {
    int x0, y0, x1, y1;
    if (!cellsOf(r, x0, y0, x1, y1)) return;
    for (int y = y0; y <= y1; ++y) {
        int& flat = m_flatInRow[std::size_t(y)];
        // Nothing would change: the row is mixed already, and cut ignores the time and flush of a
        // mixed cell.
        if (colour == kMixed && flat == 0) continue;
        // The last cells may reach past the screen; measuring them to its edge lets a full-screen
        // rectangle fill them.
        const float bottom = float(y) * kCell, top = std::min(float(y + 1) * kCell, m_height);
        const bool rowInside = r.bottom <= bottom && r.top >= top;
        for (int x = x0; x <= x1; ++x) {
            const float left = float(x) * kCell, right = std::min(float(x + 1) * kCell, m_width);
            const bool inside = rowInside && r.left <= left && r.right >= right;
            Cell& c = m_cells[std::size_t(y) * std::size_t(m_columns) + std::size_t(x)];
            const uint16_t shows = inside ? colour : kMixed;
            // Moves the count by the change: flat to mixed is -1, mixed to flat +1. It must match
            // the cells exactly, because cut skips rows at 0.
            flat += int(shows != kMixed) - int(c.colour != kMixed);
            c = Cell{shows, when, m_flush};
        }
    }
}

void FlatCells::cut(const Rect& r, int32_t when, float leastArea, std::vector<Piece>& pieces) const {
    int x0, y0, x1, y1;
    if (!cellsOf(r, x0, y0, x1, y1)) return;
    bool anyFlat = false;
    for (int y = y0; y <= y1 && !anyFlat; ++y) anyFlat = m_flatInRow[std::size_t(y)] > 0;
    if (!anyFlat) {
        pieces.push_back(Piece{r, kMixed, 0});
        return;
    }
    const int columns = x1 - x0 + 1, rows = y1 - y0 + 1;
    m_shows.resize(std::size_t(columns) * std::size_t(rows));
    for (int y = y0; y <= y1; ++y) {
        uint16_t* shows = &m_shows[std::size_t(y - y0) * std::size_t(columns)];
        if (m_flatInRow[std::size_t(y)] == 0) {
            std::fill(shows, shows + columns, kMixed);
            continue;
        }
        for (int x = x0; x <= x1; ++x) {
            const Cell& c = m_cells[std::size_t(y) * std::size_t(m_columns) + std::size_t(x)];
            // Positions compare only within one flush. A cell painted at 9 in an earlier flush
            // lies under a quad at 5; one painted at 5 in this flush does not, and since its
            // former colour is gone it counts as mixed.
            const bool before = c.flush != m_flush || c.when < when;
            shows[x - x0] = c.colour != kMixed && before ? c.colour : kMixed;
        }
    }
    const std::size_t first = pieces.size();
    // Ends because each further round has turned at least one flat cell of m_shows into kMixed,
    // and none turns back.
    for (;;) {
        join(r, x0, y0, x1, y1, pieces);
        // A piece over a flat colour smaller than `leastArea` on the screen goes with the rest.
        bool demoted = false;
        for (std::size_t p = first; p < pieces.size(); ++p) {
            const Piece& piece = pieces[p];
            if (piece.colour == kMixed) continue;
            const float w = std::min(piece.box.right, m_width) - std::max(piece.box.left, 0.f);
            const float h = std::min(piece.box.top, m_height) - std::max(piece.box.bottom, 0.f);
            // Both sides are tested, as two negative ones would multiply to a positive area. On a
            // screen 100 wide, a box from -20 to 30 and 10 high counts as 300, not 500.
            if (w > 0 && h > 0 && w * h >= leastArea) continue;
            for (int y = cellOf(piece.box.bottom, m_rows, false); y <= cellOf(piece.box.top, m_rows, true); ++y)
                for (int x = cellOf(piece.box.left, m_columns, false); x <= cellOf(piece.box.right, m_columns, true); ++x)
                    m_shows[std::size_t(y - y0) * std::size_t(columns) + std::size_t(x - x0)] = kMixed;
            demoted = true;
        }
        if (!demoted) return;
        // The cells now mixed may join mixed neighbours, so this call's pieces are built anew;
        // those the caller already had stay.
        pieces.resize(first);
    }
}

int FlatCells::cellOf(float v, int count, bool last) {
    // A last edge on a border stops at the cell before it, a first edge starts at the cell after:
    // edges at 2 and 4 cells reach cells 2 and 3.
    return last ? std::clamp(int(std::ceil(v / kCell)) - 1, 0, count - 1)
                : std::clamp(int(std::floor(v / kCell)), 0, count - 1);
}

void FlatCells::join(const Rect& r, int x0, int y0, int x1, int y1, std::vector<Piece>& pieces) const {
    const int columns = x1 - x0 + 1;
    m_lastRuns.clear();
    for (int y = y0; y <= y1; ++y) {
        // Outer edges are r's own, and neighbours compute a shared border alike, so the pieces
        // cover r without gap or overlap.
        const float bottom = y == y0 ? r.bottom : float(y) * kCell;
        const float top = y == y1 ? r.top : float(y + 1) * kCell;
        m_runs.clear();
        for (int x = x0; x <= x1; ++x) {
            const uint16_t shows = m_shows[std::size_t(y - y0) * std::size_t(columns) + std::size_t(x - x0)];
            const float left = x == x0 ? r.left : float(x) * kCell;
            const float right = x == x1 ? r.right : float(x + 1) * kCell;
            if (!m_runs.empty() && m_runs.back().colour == shows)
                m_runs.back().x1 = right;
            else
                m_runs.push_back(Run{left, right, shows, 0});
        }
        // A run just as wide as one of the row below, over the same, makes that piece taller.
        for (Run& run : m_runs) {
            auto below = std::find_if(m_lastRuns.begin(), m_lastRuns.end(), [&](const Run& o) {
                return o.x0 == run.x0 && o.x1 == run.x1 && o.colour == run.colour;
            });
            if (below != m_lastRuns.end()) {
                run.piece = below->piece;
                pieces[run.piece].box.top = top;
            } else {
                run.piece = pieces.size();
                pieces.push_back(Piece{Rect{run.x0, bottom, run.x1, top}, run.colour, 0});
            }
        }
        // Only the row just below can be extended. Two rows of A A M give two pieces; A M M above
        // A A M gives four.
        m_lastRuns.swap(m_runs);
    }
}

}  // namespace engine
