/*
 * Presents recorded per-frame render and CPU figures as a small on-screen panel and as text. The
 * clock helpers give readings in milliseconds; draw shows the newest record alone, while summary
 * goes through all the recorded frames for medians and maxima. Named moments are numbered against
 * the same frame list. The panel's letters are built from a block font as plain quads, so drawing
 * them needs no texture.
 */
#include "Engine/Director/StatsDisplay.h"

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

// A 3 x 5 block font, rows top first, bit 2 the left column: enough for the display's figures.
struct Glyph {
    char c;
    uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'A', {2, 5, 7, 5, 5}},
    {'C', {7, 4, 4, 4, 7}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'I', {7, 2, 2, 2, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'P', {7, 5, 7, 4, 4}}, {'R', {6, 5, 6, 5, 5}}, {'S', {7, 4, 7, 1, 7}},
    {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
};

// Null for a character outside the table, such as a space; draw then leaves a gap one character
// wide.
const Glyph* FindGlyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// One untextured quad of `colour` for the display's single batch.
void AddCell(std::vector<ccV3F_C4B_T2F_Quad>& quads, float x, float y, float w, float h, ccColor4B colour) {
    ccV3F_C4B_T2F_Quad q;
    q.bl.vertices = {x, y, 0};
    q.br.vertices = {x + w, y, 0};
    q.tl.vertices = {x, y + h, 0};
    q.tr.vertices = {x + w, y + h, 0};
    for (ccV3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->colors = colour;
        v->texCoords = {0.5f, 0.5f};
    }
    quads.push_back(q);
}

// Sorts a copy of one figure, so the frames keep their order. The list must not be empty, since
// v.back() needs an element. With an even count the median is the upper middle value: 1, 2, 3, 4
// gives index 2, which is 3.
template <typename T, typename Get>
void MedianAndMax(const std::vector<FrameRecord>& frames, Get get, T& median, T& max) {
    std::vector<T> v;
    v.reserve(frames.size());
    for (const FrameRecord& f : frames) v.push_back(get(f));
    std::sort(v.begin(), v.end());
    median = v[v.size() / 2];
    max = v.back();
}

}  // namespace

// Counts the calling thread alone, so a difference means something only when both readings come
// from the same thread. 2 s and 500000 ns give 2000.5.
double StatsDisplay::ThreadCpuMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Adds up the CPU time of all the process's threads, so it can advance faster than wall time.
double StatsDisplay::ProcessCpuMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Monotonic, so setting the system clock does not make it jump; its zero point is arbitrary and
// only differences are meaningful.
double StatsDisplay::WallMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void StatsDisplay::draw(Renderer& renderer, const CCPoint& origin, float height) const {
    if (m_frames.empty() || height <= 0) return;
    const FrameRecord& f = m_frames.back();
    char lines[2][48];
    std::snprintf(lines[0], sizeof lines[0], "DRAW %u TRI %u TEX %u", f.render.drawCalls, f.render.triangles,
                  f.render.textureBinds);
    std::snprintf(lines[1], sizeof lines[1], "CPU %.1f MS", f.cpuMilliseconds);

    const float cell = height / 5;
    const float lineHeight = cell * 7;
    std::size_t longest = std::max(std::char_traits<char>::length(lines[0]), std::char_traits<char>::length(lines[1]));
    // The panel and every lit cell in one submission: a quad each through one call, so the display
    // costs the main thread next to nothing of the figure it shows.
    std::vector<ccV3F_C4B_T2F_Quad>& quads = m_quads;
    quads.clear();
    // Each character takes 3 columns and a gap, and one more cell is the left margin: 11
    // characters make 45 cells. The panel is added first so that the letters land on top of it.
    AddCell(quads, origin.x, origin.y, (float(longest) * 4 + 1) * cell, lineHeight * 2 + cell, ccColor4B{0, 0, 0, 255});
    const ccColor4B ink{255, 255, 255, 255};
    for (int line = 0; line < 2; ++line) {
        // y grows upward here. With cells of 2 and an origin at 0, the first line's letters span
        // 16 to 26 and the second's 2 to 12.
        float top = origin.y + lineHeight * float(2 - line) - cell;  // the first line above the second
        float x = origin.x + cell;
        for (const char* c = lines[line]; *c; ++c, x += cell * 4) {
            const Glyph* g = FindGlyph(*c);
            if (!g) continue;
            // 4 >> col tests bit 2, 1 or 0 for the left, middle or right column.
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g->rows[row] & (4 >> col)) AddCell(quads, x + float(col) * cell, top - float(row + 1) * cell, cell, cell, ink);
        }
    }
    renderer.pushMatrix();
    // Places the panel by origin alone, whatever transform was current; the pop brings that
    // transform back.
    renderer.loadIdentity();
    renderer.drawTexturedQuads(nullptr, quads.data(), quads.size(), ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    renderer.popMatrix();
}

std::string StatsDisplay::summary(std::size_t firstFrames) const {
    if (m_frames.empty()) return "";
    unsigned drawsMedian, drawsMax, trianglesMedian, trianglesMax, bindsMedian, bindsMax;
    double cpuMedian, cpuMax, processMedian, processMax, blendedMedian, blendedMax, opaqueMedian, opaqueMax;
    // Each figure is sorted on its own, so medians printed side by side may come from different
    // frames.
    MedianAndMax<unsigned>(m_frames, [](const FrameRecord& f) { return f.render.drawCalls; }, drawsMedian, drawsMax);
    MedianAndMax<unsigned>(m_frames, [](const FrameRecord& f) { return f.render.triangles; }, trianglesMedian,
                           trianglesMax);
    MedianAndMax<unsigned>(m_frames, [](const FrameRecord& f) { return f.render.textureBinds; }, bindsMedian,
                           bindsMax);
    MedianAndMax<double>(m_frames, [](const FrameRecord& f) { return f.cpuMilliseconds; }, cpuMedian, cpuMax);
    MedianAndMax<double>(m_frames, [](const FrameRecord& f) { return f.processMilliseconds; }, processMedian,
                         processMax);
    MedianAndMax<double>(m_frames, [](const FrameRecord& f) { return f.render.blendedScreens(); }, blendedMedian,
                         blendedMax);
    MedianAndMax<double>(m_frames, [](const FrameRecord& f) { return f.render.opaqueScreens(); }, opaqueMedian,
                         opaqueMax);
    double firstMax = 0;
    // The clamped count is also the one printed: asking for 10 with 3 frames recorded reports the
    // longest of the first 3.
    std::size_t first = std::min(firstFrames, m_frames.size());
    for (std::size_t i = 0; i < first; ++i) firstMax = std::max(firstMax, m_frames[i].cpuMilliseconds);
    // The first frame with the most draw calls, counted from 1 as --frames and --screenshot count,
    // so that a run to that frame pictures it.
    std::size_t mostDrawsFrame = 0;
    // drawsMax was taken from these same frames, so a match is found. Counts of 5, 9, 9 give frame
    // 2.
    for (std::size_t i = 0; i < m_frames.size(); ++i)
        if (m_frames[i].render.drawCalls == drawsMax) {
            mostDrawsFrame = i + 1;
            break;
        }
    char line[640];
    std::snprintf(line, sizeof line,
                  "stats: %zu frames, per frame median/max: draw calls %u/%u, triangles %u/%u, texture binds %u/%u, "
                  "main-thread ms %.2f/%.2f, whole-process ms %.2f/%.2f; longest of the first %zu frames %.2f ms; "
                  "most draw calls at frame %zu; fill in screens median/max: blended %.2f/%.2f, opaque %.2f/%.2f",
                  m_frames.size(), drawsMedian, drawsMax, trianglesMedian, trianglesMax, bindsMedian, bindsMax,
                  cpuMedian, cpuMax, processMedian, processMax, first, firstMax, mostDrawsFrame, blendedMedian, blendedMax,
                  opaqueMedian, opaqueMax);
    return line;
}

// The first call for a name wins; later calls with that name change nothing.
void StatsDisplay::markMoment(const std::string& name, double cpuMilliseconds) {
    for (const StatsMoment& moment : m_moments)
        if (moment.name == name) return;
    // Counts from 1 and points at the frame not yet recorded: a moment marked before any record
    // belongs to frame 1.
    m_moments.push_back(StatsMoment{name, m_frames.size() + 1, cpuMilliseconds});
}

// Moments appear in the order they were marked; the result is empty when there are none.
std::string StatsDisplay::momentLines() const {
    std::string lines;
    for (const StatsMoment& moment : m_moments) {
        char line[256];
        std::snprintf(line, sizeof line, "stats: %s at frame %zu after %.1f ms of main-thread CPU\n", moment.name.c_str(),
                      moment.frame, moment.cpuMilliseconds);
        lines += line;
    }
    return lines;
}

}  // namespace engine
