#pragma once
// The director's stats display: each frame's draw calls, triangles, texture binds and main-thread
// time, drawn in the bottom-left corner of the screen, and kept with the frame's fill for a summary
// at exit. The counts are the scene's own: the display draws after they are taken.
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Geometry/CCGeometry.h"
#include "Engine/Render/Renderer.h"

namespace engine {

struct FrameRecord {
    RenderStats render;
    double cpuMilliseconds = 0;   // main-thread CPU time of the frame (the GPU's threads are not in it)
    double processMilliseconds = 0;  // CPU time of every thread (the software renderer's too)
    double wallMilliseconds = 0;  // from the frame's start to its present
};

// A moment of the run the game names (the main menu taking touches, say): the frame it came in,
// counted from 1 as the summary counts, and the main thread's CPU time from the launch to it.
struct StatsMoment {
    std::string name;
    std::size_t frame = 0;
    double cpuMilliseconds = 0;
};

class StatsDisplay {
public:
    // The main thread's and the whole process's CPU clocks and a monotonic wall clock, in milliseconds.
    static double ThreadCpuMilliseconds();
    static double ProcessCpuMilliseconds();
    static double WallMilliseconds();

    void record(const FrameRecord& frame) { m_frames.push_back(frame); }
    const std::vector<FrameRecord>& frames() const { return m_frames; }
    void clear() { m_frames.clear(); }

    // Draws the last recorded frame's figures over the scene, at `origin` (points) with letters
    // `height` points tall.
    void draw(Renderer& renderer, const CCPoint& origin, float height) const;

    // One line: the frame count and, per frame, the median and maximum of each figure; the first
    // `firstFrames` frames' longest main-thread time too (the start of a run). Empty with no frames.
    std::string summary(std::size_t firstFrames = 60) const;

    // Keeps the first mark of each name, in the frame being recorded now.
    void markMoment(const std::string& name, double cpuMilliseconds);
    const std::vector<StatsMoment>& moments() const { return m_moments; }
    // A line for each moment, in the order they came; empty with none.
    std::string momentLines() const;

private:
    std::vector<FrameRecord> m_frames;
    std::vector<StatsMoment> m_moments;
    mutable std::vector<ccV3F_C4B_T2F_Quad> m_quads;  // the display's quads, kept between frames
};

}  // namespace engine
