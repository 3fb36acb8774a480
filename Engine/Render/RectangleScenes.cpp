#include "Engine/Render/RectangleScenes.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Which way the triangle turns, as the rasteriser works it out: 0 when it has no area.
int Turn(const ccV3F_C4B_T2F& a, const ccV3F_C4B_T2F& b, const ccV3F_C4B_T2F& c) {
    const float ex = a.vertices.x - c.vertices.x, ey = a.vertices.y - c.vertices.y;
    const float fx = b.vertices.x - c.vertices.x, fy = b.vertices.y - c.vertices.y;
    const float det = ex * fy - ey * fx;
    return det < 0 ? -1 : det > 0 ? 1 : 0;
}

// Exact differences, as the rasteriser compares them.
bool Planar(float bl, float br, float tl, float tr) { return bl - br == tl - tr && bl - tl == br - tr; }

// Colours reach the rasteriser as floats of a 255th.
bool PlanarColour(uint8_t bl, uint8_t br, uint8_t tl, uint8_t tr) {
    if (bl == br && bl == tl && bl == tr) return true;
    constexpr float k = 1.f / 255.f;
    return Planar(float(bl) * k, float(br) * k, float(tl) * k, float(tr) * k) &&
           Planar(float(bl) / 255.f, float(br) / 255.f, float(tl) / 255.f, float(tr) / 255.f);
}

struct Box {
    float left, bottom, right, top;
    bool touches(const Box& o) const { return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top; }
};

Box BoxOf(const ccV3F_C4B_T2F* corners) {
    Box b{corners[0].vertices.x, corners[0].vertices.y, corners[0].vertices.x, corners[0].vertices.y};
    for (int i = 1; i < 4; ++i) {
        b.left = std::min(b.left, corners[i].vertices.x);
        b.right = std::max(b.right, corners[i].vertices.x);
        b.bottom = std::min(b.bottom, corners[i].vertices.y);
        b.top = std::max(b.top, corners[i].vertices.y);
    }
    return b;
}

}  // namespace

bool DrawsAsRectangle(const ccV3F_C4B_T2F_Quad& q) {
    const int first = Turn(q.bl, q.br, q.tl), second = Turn(q.tl, q.br, q.tr);
    if (first == 0 && second == 0) return true;
    if (first != second) return false;
    const bool upright = q.bl.vertices.x == q.tl.vertices.x && q.br.vertices.x == q.tr.vertices.x &&
                         q.bl.vertices.y == q.br.vertices.y && q.tl.vertices.y == q.tr.vertices.y;
    const bool quarterTurned = q.bl.vertices.x == q.br.vertices.x && q.tl.vertices.x == q.tr.vertices.x &&
                               q.bl.vertices.y == q.tl.vertices.y && q.br.vertices.y == q.tr.vertices.y;
    if (!upright && !quarterTurned) return false;
    if (q.bl.vertices.z != q.br.vertices.z || q.bl.vertices.z != q.tl.vertices.z || q.bl.vertices.z != q.tr.vertices.z)
        return false;
    if (!Planar(q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u) ||
        !Planar(q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v))
        return false;
    const uint8_t* bl = &q.bl.colors.r;
    const uint8_t* br = &q.br.colors.r;
    const uint8_t* tl = &q.tl.colors.r;
    const uint8_t* tr = &q.tr.colors.r;
    for (int c = 0; c < 4; ++c)
        if (!PlanarColour(bl[c], br[c], tl[c], tr[c])) return false;
    return true;
}

namespace {

// Boxes of quads tested against later ones: the union first, then each of the few.
class BoxSet {
public:
    bool touches(const Box& b) const {
        if (m_boxes.empty() || !m_all.touches(b)) return false;
        if (m_boxes.size() > kTestedOneByOne) return true;
        for (const Box& o : m_boxes)
            if (o.touches(b)) return true;
        return false;
    }
    void add(const Box& b) {
        m_all = m_boxes.empty() ? b
                                : Box{std::min(m_all.left, b.left), std::min(m_all.bottom, b.bottom),
                                      std::max(m_all.right, b.right), std::max(m_all.top, b.top)};
        m_boxes.push_back(b);
    }

private:
    static constexpr std::size_t kTestedOneByOne = 32;  // past that, the union stands for them
    std::vector<Box> m_boxes;
    Box m_all{};
};

}  // namespace

SceneGroups GroupForScenes(const ccV3F_C4B_T2F* vertices, std::size_t count, std::vector<uint32_t>& order) {
    // after[k]: quad k must come after a quad that is not a rectangle (it is one, or it touches an
    // earlier quad that must); before[k] likewise before one. The first group takes the quads that
    // need not come after, the last those that need not come before, the second the rest.
    std::vector<uint8_t> rectangle(count), after(count), before(count);
    std::vector<Box> boxes(count);
    for (std::size_t k = 0; k < count; ++k) {
        ccV3F_C4B_T2F_Quad q;
        std::memcpy(&q, vertices + k * 4, sizeof q);
        rectangle[k] = DrawsAsRectangle(q);
        boxes[k] = BoxOf(vertices + k * 4);
    }
    BoxSet forward, backward;
    for (std::size_t k = 0; k < count; ++k) {
        after[k] = !rectangle[k] || forward.touches(boxes[k]);
        if (after[k]) forward.add(boxes[k]);
    }
    for (std::size_t k = count; k-- > 0;) {
        before[k] = !rectangle[k] || backward.touches(boxes[k]);
        if (before[k]) backward.add(boxes[k]);
    }
    order.clear();
    SceneGroups groups;
    for (std::size_t k = 0; k < count; ++k)
        if (!after[k]) order.push_back(uint32_t(k));
    groups.before = order.size();
    for (std::size_t k = 0; k < count; ++k)
        if (after[k] && before[k]) order.push_back(uint32_t(k));
    groups.own = order.size() - groups.before;
    for (std::size_t k = 0; k < count; ++k)
        if (after[k] && !before[k]) order.push_back(uint32_t(k));
    return groups;
}

}  // namespace engine
