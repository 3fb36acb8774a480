#include "Engine/Render/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstring>

#include <cstdlib>

namespace engine {
namespace {

bool g_active = false;

bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

struct GLContext::FenceApi {
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
};

// Mesa's software rasteriser starts one thread per core; an offscreen frame is small, and headless
// runs are usually several at once (the test suite), so a few threads each share the machine better.
// A LP_NUM_THREADS the caller set still wins. It must be set before the context is made: the driver
// reads it once, when it starts.
void LimitSoftwareRendererThreads() { setenv("LP_NUM_THREADS", "4", 0); }

std::unique_ptr<GLContext> GLContext::Create(const GLContextOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<GLContext> {
        if (error) *error = why;
        return nullptr;
    };
    if (g_active) return fail("a GL context is already open");
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    bool offscreen = options.headless || (!(forced && *forced) && !HasDisplay());
    if (options.headless || offscreen) {
        // --headless means no window whatever SDL_VIDEODRIVER says: a normal hint loses to the
        // environment, and a real window (or none, on a machine with no display) would open.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen",
                                options.headless ? SDL_HINT_OVERRIDE : SDL_HINT_NORMAL);
        LimitSoftwareRendererThreads();
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot start SDL video: ") + SDL_GetError());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // nothing tests depth
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // No high-DPI scaling: mouse coordinates and drawable pixels stay one to one.
    Uint32 flags = SDL_WINDOW_OPENGL;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        std::string why = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::string why = std::string("cannot create a GLES2 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);  // the engine paces frames itself

    std::unique_ptr<GLContext> ctx(new GLContext());
    ctx->m_window = window;
    ctx->m_context = context;
    ctx->m_offscreen = std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen";
    ctx->m_askedWidth = options.width;
    ctx->m_askedHeight = options.height;
    ctx->m_title = options.title;
    SDL_GL_GetDrawableSize(window, &ctx->m_width, &ctx->m_height);
    if (ctx->m_width <= 0 || ctx->m_height <= 0) {
        ctx->m_width = options.width;
        ctx->m_height = options.height;
    }
    // Fences through EGL, when the context is an EGL one that has them.
    EGLDisplay display = eglGetCurrentDisplay();
    if (display != EGL_NO_DISPLAY && HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_fence_sync")) {
        static FenceApi api;
        api.create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
        api.destroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        api.wait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
        if (api.create && api.destroy && api.wait) {
            ctx->m_fenceApi = &api;
            ctx->m_display = display;
        }
    }
    g_active = true;
    return ctx;
}

bool GLContext::resize(int width, int height, std::string* error) {
    if (width == m_askedWidth && height == m_askedHeight) return true;
    // The frames in flight were drawn into the surface that is going.
    while (!m_fences.empty()) {
        waitForFence(m_fences.front());
        m_fences.pop_front();
    }
    if (m_offscreen) {
        // The offscreen driver's surface keeps the size its window was made with: the window is
        // made again at the new size, and the context moves onto it.
        SDL_Window* window = SDL_CreateWindow(m_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                              height, SDL_WINDOW_OPENGL);
        if (!window || SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(m_context)) != 0) {
            if (error) *error = std::string("cannot open the window at its new size: ") + SDL_GetError();
            if (window) SDL_DestroyWindow(window);
            SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
            return false;
        }
        SDL_DestroyWindow(m_window);
        m_window = window;
        // What the two windows' making and closing queued is no one's doing: the next frame
        // would read the old window's hiding as the player's minimise.
        SDL_FlushEvent(SDL_WINDOWEVENT);
    } else {
        SDL_SetWindowSize(m_window, width, height);
    }
    m_askedWidth = width;
    m_askedHeight = height;
    SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
    if (m_width <= 0 || m_height <= 0) {
        m_width = width;
        m_height = height;
    }
    return true;
}

GLContext::~GLContext() {
    if (m_fenceApi)
        for (void* fence : m_fences) m_fenceApi->destroy(static_cast<EGLDisplay>(m_display), static_cast<EGLSyncKHR>(fence));
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_active = false;
}

bool GLContext::IsActive() { return g_active; }

std::string GLContext::rendererName() const {
    const GLubyte* s = glGetString(GL_RENDERER);
    return s ? reinterpret_cast<const char*>(s) : "";
}

void GLContext::swapBuffers() {
    // An offscreen surface has nothing to present, so the swap does not flush: without this the
    // driver keeps every frame's queued work, and a long headless run grows without bound.
    if (m_offscreen) glFlush();
    SDL_GL_SwapWindow(m_window);
    if (!m_fenceApi) return;
    EGLSyncKHR fence = m_fenceApi->create(static_cast<EGLDisplay>(m_display), EGL_SYNC_FENCE_KHR, nullptr);
    if (fence == EGL_NO_SYNC_KHR) return;
    m_fences.push_back(fence);
    while (m_fences.size() > kFramesInFlight) {
        waitForFence(m_fences.front());
        m_fences.pop_front();
    }
}

void GLContext::waitForFence(void* fence) {
    auto* display = static_cast<EGLDisplay>(m_display);
    auto* sync = static_cast<EGLSyncKHR>(fence);
    m_fenceApi->wait(display, sync, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
    m_fenceApi->destroy(display, sync);
}

void GLContext::finish() const { glFinish(); }

void GLContext::readPixels(std::vector<uint8_t>& rgba) const {
    rgba.assign(size_t(m_width) * m_height * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace engine
