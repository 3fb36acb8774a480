#pragma once
// The SDL window and its OpenGL ES 2 context. With no display (or when asked), SDL's offscreen
// driver gives a real GLES2 context on Mesa's software renderer and nothing is shown.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

struct GLContextOptions {
    int width = 1136;   // window size in pixels
    int height = 640;
    bool headless = false;  // force the offscreen driver
    std::string title = "Quillmoor";
};

// Gives Mesa's software renderer 4 threads unless LP_NUM_THREADS is already set (offscreen runs).
void LimitSoftwareRendererThreads();

class GLContext {
public:
    // Opens the window and makes its context current. Returns null with a reason on failure.
    static std::unique_ptr<GLContext> Create(const GLContextOptions& options, std::string* error = nullptr);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Gives the window another size (the context and what was made in it stay). False with a
    // reason when the driver cannot.
    bool resize(int width, int height, std::string* error = nullptr);
    // Drawable size in pixels.
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isOffscreen() const { return m_offscreen; }
    SDL_Window* window() const { return m_window; }
    // The renderer string of the GL driver (for logs and benchmarks).
    std::string rendererName() const;

    // Presents the frame and keeps at most kFramesInFlight frames queued for the driver: the
    // oldest frame's fence is waited on, so the main thread never runs far ahead of a software
    // rasteriser and then stalls on the whole backlog at once. One is enough to keep the
    // rasteriser busy while the next frame is built (its scenes reach it as they are flushed).
    // Mesa's software rasteriser keeps as many scenes as were ever queued at once, each idle one
    // with the data blocks and textures it last drew until it is taken again: with two in flight
    // it kept about 28 (three frames of three to nine), and an upload into a texture drawn two
    // frames before, which such a scene still held, waited for both.
    void swapBuffers();
    static constexpr std::size_t kFramesInFlight = 1;
    // Frames presented whose drawing may not be done yet (0 without fences).
    std::size_t framesInFlight() const { return m_fences.size(); }
    bool hasFences() const { return m_fenceApi != nullptr; }
    // Waits until GL has finished every command (timing).
    void finish() const;
    // Reads the back buffer as RGBA rows, bottom row first (GL order).
    void readPixels(std::vector<uint8_t>& rgba) const;

    // True when a context exists in this process (the engine keeps at most one).
    static bool IsActive();

private:
    struct FenceApi;
    GLContext() = default;
    void waitForFence(void* fence);
    const FenceApi* m_fenceApi = nullptr;  // null when the driver has no fence syncs
    void* m_display = nullptr;
    std::deque<void*> m_fences;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_askedWidth = 0, m_askedHeight = 0;  // the window size last asked for
    std::string m_title;
    bool m_offscreen = false;
};

}  // namespace engine
