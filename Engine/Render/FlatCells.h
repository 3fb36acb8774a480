#pragma once
// What each cell of a grid over the screen shows in a frame, as far as one flat colour tells it:
// the frame's clear colour where nothing was drawn since, an opaque quad's own colour where it
// covered the whole cell and nothing was drawn over it since, or anything else. A translucent quad
// over such cells can draw those parts opaque, the colour mixed under its texels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Geometry/ccTypes.h"

namespace engine {

class FlatCells {
public:
    struct Rect {
        float left, bottom, right, top;
    };
    // What no flat colour tells.
    static constexpr uint16_t kMixed = 0xFFFF;
    // When a cell was last drawn, as a position in the pending batches: before them all.
    static constexpr int32_t kEarlier = -1;

    // The grid spans `width` x `height` from the origin, every cell showing `clear`.
    void reset(float width, float height, const ccColor4B& clear);
    // Nothing is known of any cell until the next reset.
    void forget() { m_known = false; }
    bool known() const { return m_known; }
    // The pending batches were drawn: what the cells show was drawn before the next ones.
    void drawn();

    // A quad with box `r` drawn by the batch at `when`: the cells it covers wholly show `colour`
    // (an opaque quad of one colour) or kMixed, those it only reaches kMixed.
    void paint(const Rect& r, uint16_t colour, int32_t when);
    // The index of `c` among the colours the cells show (kMixed once there are too many).
    uint16_t colourIndex(const ccColor4B& c);
    const ccColor4B& colour(uint16_t index) const { return m_colours[index]; }

    // A piece of a rectangle over cells that show one colour drawn before `when` (or kMixed).
    struct Piece {
        Rect box;
        uint16_t colour;
        double pixels = 0;  // what it fills, for the caller to keep
    };
    // `r` cut along the cells' edges into pieces that each lie over one flat colour drawn before
    // the batch at `when`, or over anything else (kMixed); rows of cells alike are joined, and a
    // piece over a flat colour that shows less than `leastArea` goes with the rest. The pieces
    // cover `r` (what of it lies past the grid goes with its edge cells) without overlapping.
    void cut(const Rect& r, int32_t when, float leastArea, std::vector<Piece>& pieces) const;

private:
    static constexpr float kCell = 4.f;
    static constexpr std::size_t kMostColours = 32;
    struct Cell {
        uint16_t colour;
        int32_t when;
        uint32_t flush;  // m_flush when it was drawn: when counts only within it
    };
    // The cells `r` reaches inside, as [x0, x1] x [y0, y1]; false when none.
    bool cellsOf(const Rect& r, int& x0, int& y0, int& x1, int& y1) const;
    // The first (or last) cell a span from (or to) `v` reaches inside, of `count`.
    static int cellOf(float v, int count, bool last);
    // cut's pieces of the cells [x0, x1] x [y0, y1] as m_shows has them.
    void join(const Rect& r, int x0, int y0, int x1, int y1, std::vector<Piece>& pieces) const;

    bool m_known = false;
    float m_width = 0, m_height = 0;
    int m_columns = 0, m_rows = 0;
    std::vector<Cell> m_cells;  // row by row, from the bottom
    // How many cells of each row show a flat colour: painting kMixed over a row of none changes
    // nothing, and cutting over rows of none finds nothing.
    std::vector<int> m_flatInRow;
    uint32_t m_flush = 0;  // drawn() calls since the reset
    std::vector<ccColor4B> m_colours;
    struct Run {
        float x0, x1;
        uint16_t colour;
        std::size_t piece;  // the piece it extends
    };
    mutable std::vector<Run> m_runs, m_lastRuns;  // cut's working lists
    mutable std::vector<uint16_t> m_shows;
};

}  // namespace engine
