#pragma once
// A grid of small cells over the screen (in world points) telling, for one frame, where quads that
// moved since the kept picture was drawn reach (dirty), and where a later opaque rectangle covers
// a cell whole (hidden). The kept picture is copied into the cells neither dirty nor hidden, and
// the quads it holds are drawn only in the dirty cells not hidden.
#include <cstdint>
#include <vector>

namespace engine {

class ScreenCells {
public:
    struct Rect {
        float left, bottom, right, top;
    };
    static constexpr float kCell = 4.f;

    // Every cell of a grid over `width` x `height` clean and showing.
    void reset(float width, float height);
    // The cells whose inside `r`'s inside meets.
    void markDirty(const Rect& r);
    // The cells `r` covers whole (on the screen: a cell past its edge counts by what shows of it).
    void markHidden(const Rect& r);
    // The clean cells not hidden, and the dirty ones not hidden, as rectangles: runs of a row
    // joined with the same run of the rows above. Clipped to the screen.
    void copyRects(std::vector<Rect>& out) const { rects(false, out); }
    void keepRects(std::vector<Rect>& out) const { rects(true, out); }

private:
    static constexpr uint8_t kDirty = 1, kHidden = 2;
    void rects(bool dirty, std::vector<Rect>& out) const;
    float m_width = 0, m_height = 0;
    int m_columns = 0, m_rows = 0;
    std::vector<uint8_t> m_cells;
    struct Open {
        int first, end;
        std::size_t rect;
    };
    mutable std::vector<Open> m_open, m_next;
};

}  // namespace engine
