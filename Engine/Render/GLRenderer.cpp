#include "Engine/Render/GLRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "Engine/Render/AffineQuad.h"
#include "Engine/Render/BgraTexels.h"
#include "Engine/Render/GLShaders.h"
#include "Engine/Render/QuadFill.h"
#include "Engine/Render/RectPieces.h"
#include "Engine/Render/RectangleScenes.h"
#include "Engine/Render/ViewportCut.h"
#include "Engine/Textures/CCTexture2D.h"

namespace engine {
namespace {

// Mesa's software rasteriser sets up a draw of at most 4,096 indices whole; a longer one goes in
// pieces of 1,023 indices, which cut quads in two, and the halves miss its fast path for upright
// rectangles: 680 quads (4,080 indices) a draw call.
constexpr std::size_t kMaxQuadsPerDraw = 680;

// Shares of the screen: a quad at least this big has its empty margins cut off; an opaque run of
// quads at least this big is drawn in a call of its own without blending.
// A quad at least kCellShare big is cut into at most kCellsASide x kCellsASide cells, each left
// out when empty and drawn without blending when opaque.
constexpr double kCutShare = 1.0 / 64;
constexpr double kOwnDrawShare = 1.0 / 4;
constexpr double kCellShare = 1.0 / 16;
constexpr int kCellsASide = 8;
// How far back a batch is looked for that can take a later submission of its texture, and how
// many quads of the batches drawn after it are looked at on the way (beyond, a batch counts as its box).
constexpr std::size_t kBatchesSearched = 48;
constexpr std::size_t kQuadsLookedAt = 512;
// An opaque quad at least this big hides what was drawn under it; a quad at least kHiddenShare big
// is looked at for what of it is hidden.
constexpr double kOccluderShare = 1.0 / 256;
constexpr double kHiddenShare = 1.0 / 1024;
// A quad at least this big is looked at for what of it the opaque cores of later ones hide.
constexpr double kSmallHiddenShare = 1.0 / 4096;
// Covers no wider than this (world points) and smaller than kOccluderShare are looked up by their x.
constexpr float kNarrowCover = 64.f;
// A cover hiding at least this part of a piece cuts it, however small.
constexpr double kHiddenPart = 1.0 / 3;
// Pieces an upright quad may be cut into around what hides it.
constexpr std::size_t kMostPieces = 32;
// Rectangles the parts of an opaque quad under earlier ones of its batch are joined into.
constexpr std::size_t kMostStays = 4;
// Opaque quads of a blended batch at least this big together are drawn in a call of their own.
constexpr double kFirstShare = 1.0 / 16;
// Quads drawn where nothing was before them, over black, at least this big together are drawn in a
// call of their own without blending.
constexpr double kOntoBlackShare = 1.0 / 32;
// The draw calls a frame may reach by such splits.
constexpr unsigned kMostDrawCalls = 23;
// A quad at least this big (and smaller than kCutShare) loses its empty margins.
constexpr double kTrimShare = 1.0 / 4096;
// The kind of cut that keeps a trimmed quad's spans (beside kCoreCut and the rows' flags).
constexpr uint8_t kTrimCut = 0xFE;
// The kind of cut that keeps the biggest rectangle of a quad's opaque texels.
constexpr uint8_t kLargestCut = 0xFD;
// A smaller quad with opaque colours whose biggest rectangle of opaque texels is at least this big
// hides what that covers (a bigger one finds its core as it is cut).
constexpr double kSmallCoreShare = 1.0 / 2048;
// An opaque quad of one colour at least this big may stand under translucent quads that then draw
// opaque over its colour: those at least kOverShare big among the first kOverLooked of a batch.
constexpr double kFlatUnderShare = 1.0 / 4;
constexpr double kOverShare = 1.0 / 4096;
constexpr std::size_t kOverLooked = 256;
// Then the parts of those that lie over any flat colour (the clear's, or an opaque quad's), when
// they are cut into at most kMostOverPieces pieces and the parts fill at least kOverPartShare,
// each at least kOverPieceShare: the rasteriser sets up each piece, and small ones cost more than
// they save (so a quad smaller than kOverPartShare is not cut at all).
constexpr std::size_t kMostOverPieces = 256;
constexpr double kOverPartShare = 1.0 / 256;
constexpr double kOverPieceShare = 1.0 / 512;
// Where a quad cut into such pieces went.
constexpr std::size_t kCutQuad = ~std::size_t(0);
// The cells are kept, and the parts cut, only in frames after one that would have blended this
// many screens without them (and while the frame before would have blended the second): the walk
// costs the main thread, and a lighter frame does not need what it saves.
constexpr double kPartsFromScreens = 1.9;
constexpr double kPartsWhileScreens = 1.8;
// The texels laid over a colour for them: at most this many a texture and a frame, and kept while
// drawn in the last few seconds (the sun and the overlays are the same every frame).
constexpr std::size_t kMostOverColourTexels = 160 * 160;
// A composed stack's bytes are kept for that when it is no bigger than this.
constexpr std::size_t kMostKeptStackTexels = 128 * 128;
constexpr std::size_t kMostOverColourTextures = 16;
constexpr unsigned kOverColourFrames = 180;
// Cuts kept from frame to frame before the old ones are let go.
constexpr std::size_t kMostCuts = 256;
// Adding blends drawn over at least this share of the screen in a frame: the next frame does not
// darken (see darkenWhatFollows).
constexpr double kMostAddedFillDarkened = 1.0 / 64;
// Quads that show only their colours, at least this big together, are drawn apart from their
// batch's textured ones with the colour program.
constexpr double kPlainShare = 1.0 / 16;
// A batch whose rectangles fill less than this draws wholly in the scene of its quads that are
// not rectangles, rather than in a call of its own after them.
constexpr double kOwnSceneShare = 1.0 / 8;
// Opaque quads drawn later that fill this much keep the quads before them in the scene they share.
constexpr double kOpaqueAfterAScene = 1.0 / 16;

// Stacked quads that fill at least this share of the screen are composed into one (see
// StackTexture.h): the composing costs their shown texels once a layer on the CPU.
constexpr double kStackShare = 1.0 / 16;
constexpr std::size_t kMostStackLayers = StackTexture::kMostLayers;
// Composed textures kept from frame to frame: a stack that changes in every frame takes one for
// each frame that may read it (the one being drawn, and GLContext's one in flight) and one more,
// in turn. Mesa's software rasteriser keeps a finished scene's textures until it takes the scene
// again, and an upload into one that a scene holds waits for every frame in flight: by the third
// frame the frame between has taken those scenes again.
constexpr std::size_t kMostStacks = 12;
constexpr unsigned kStackTurns = 3;
// The kept picture: a quad counts as fixed to the screen after this many frames in a row (half a
// second: a frame drawn twice, or a quad that changes every few frames, is not), and only when
// it fills this much of the screen (smaller ones count as moving). It is drawn in bands, one a
// frame, so that no frame pays for all of it, and begun again no sooner than kRedrawFrames after
// it was last begun: what changes more often than that is not worth keeping.
constexpr unsigned kFixedFrames = 30;
constexpr unsigned kRedrawFrames = 240;
constexpr unsigned kPictureBands = 8;
constexpr double kFixedShare = 1.0 / 256;
// What the rasteriser's set-up of a quad's part costs, in pixels it would fill in that time.
constexpr double kPartPixels = 128;
// A copy of less of the screen than this (the city's beams leave only slivers under its floor)
// saves less than the parts its quads are cut into and its draw call cost: none is made.
constexpr double kLeastCopyShare = 1.0 / 32;

// Corners on the screen's axes (bl below tl, left of br): a rectangle that a part cut along x or
// y draws pixel for pixel as the whole did.
bool Upright(const ccV3F_C4B_T2F_Quad& q) {
    return q.bl.vertices.y == q.br.vertices.y && q.tl.vertices.y == q.tr.vertices.y &&
           q.bl.vertices.x == q.tl.vertices.x && q.br.vertices.x == q.tr.vertices.x &&
           q.bl.vertices.x < q.br.vertices.x && q.bl.vertices.y < q.tl.vertices.y;
}

// A clear to this leaves every pixel opaque black.
bool OpaqueBlack(const ccColor4F& c) { return c.r <= 0 && c.g <= 0 && c.b <= 0 && c.a >= 1; }
bool OpaqueBlackColour(const ccColor4B& c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 255; }

// Over opaque black these blends write the source's red, green and blue and leave alpha at 1.
bool WritesItsColourOverBlack(const ccBlendFunc& blend) {
    return blend.src == GL_ONE &&
           (blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ONE || blend.dst == GL_ONE_MINUS_SRC_COLOR);
}

// A sample at least this far inside a run of texels reads only them (see FirstRead).
constexpr float kInside = 0.5f + kReadSlack;

GLRenderer* g_active = nullptr;
// The renderer whose frame is ending: its last flush, after which nothing of the frame is drawn.
const GLRenderer* g_endingFrame = nullptr;
unsigned g_generations = 0;

void Ortho(float* m, float left, float right, float bottom, float top, float nearZ, float farZ) {
    std::memset(m, 0, sizeof(float) * 16);
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -2.0f / (farZ - nearZ);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(farZ + nearZ) / (farZ - nearZ);
    m[15] = 1.0f;
}

// projection x affine model-view, as a column-major 4x4.
void Mvp(const float* p, const CCAffineTransform& t, float* out) {
    const float mv[16] = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += p[k * 4 + row] * mv[col * 4 + k];
            out[col * 4 + row] = s;
        }
}

// A float's bits, for the kept picture's hashes and keys: a value told apart exactly as drawn.
uint64_t FloatBits(float f) { return std::bit_cast<uint32_t>(f); }

}  // namespace

GLRenderer::GLRenderer() { Ortho(m_projection, 0, 1, 0, 1, -1024, 1024); }

GLRenderer::~GLRenderer() {
    if (g_active == this) g_active = nullptr;
    if (!m_ready) return;
    m_stacks.clear();
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteTextures(1, &m_whiteTexture);
    if (m_spare.name) glDeleteTextures(1, &m_spare.name);
    glDeleteProgram(m_texturedProgram);
    glDeleteProgram(m_overProgram);
    glDeleteProgram(m_uColorProgram);
    glDeleteProgram(m_colorProgram);
}

GLRenderer* GLRenderer::active() { return g_active; }

// Mesa's software rasteriser takes its 8-bit path for upright rectangles only from blue-green-red-alpha
// textures; other drivers keep the textures as the game asks for them (16-bit sheets stay 16-bit).
bool GLRenderer::SamplesBgraFaster() {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return extensions && renderer && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888") &&
           std::strstr(renderer, "llvmpipe");
}

bool GLRenderer::init(std::string* error) {
    if (m_ready) return true;
    auto build = [&](const char* key) -> unsigned {
        const BuiltinShaderSource* s = FindBuiltinShader(key);
        return s ? CompileGLProgram(s->vertex, s->fragment, error) : 0;
    };
    m_texturedProgram = build(kCCShader_PositionTextureColor);
    m_overProgram = build(kCCShader_PositionTextureColorOver);
    m_uColorProgram = build(kCCShader_Position_uColor);
    m_colorProgram = build(kCCShader_PositionColor);
    if (!m_texturedProgram || !m_overProgram || !m_uColorProgram || !m_colorProgram) return false;
    m_colorMvp = glGetUniformLocation(m_colorProgram, kCCUniformMVPMatrix_s);
    const char* shortcuts = std::getenv("QUILL_RENDER_SHORTCUTS");
    m_shortcuts = !(shortcuts && (std::strcmp(shortcuts, "off") == 0 || std::strcmp(shortcuts, "0") == 0));
    m_bgraTextures = m_shortcuts && SamplesBgraFaster();
    // Only Mesa's software rasteriser judges its tiles by what one scene draws in them.
    m_rectangleScenes = m_bgraTextures;
    m_texturedMvp = glGetUniformLocation(m_texturedProgram, kCCUniformMVPMatrix_s);
    m_texturedSampler = glGetUniformLocation(m_texturedProgram, kCCUniformSampler_s);
    m_overMvp = glGetUniformLocation(m_overProgram, kCCUniformMVPMatrix_s);
    m_overSampler = glGetUniformLocation(m_overProgram, kCCUniformSampler_s);
    m_overUnder = glGetUniformLocation(m_overProgram, "u_under");
    m_uColorMvp = glGetUniformLocation(m_uColorProgram, kCCUniformMVPMatrix_s);
    m_uColorColor = glGetUniformLocation(m_uColorProgram, "u_color");
    m_uColorPointSize = glGetUniformLocation(m_uColorProgram, "u_pointSize");

    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        auto base = static_cast<GLushort>(q * 4);
        // Quads are bl, br, tl, tr: triangles (bl, br, tl) and (tl, br, tr).
        GLushort* i = &indices[q * 6];
        i[0] = base;
        i[1] = GLushort(base + 1);
        i[2] = GLushort(base + 2);
        i[3] = GLushort(base + 2);
        i[4] = GLushort(base + 1);
        i[5] = GLushort(base + 3);
    }
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    m_ready = true;
    m_splitsAllowed = kMostDrawCalls;
    m_generation = ++g_generations;
    g_active = this;
    const uint8_t white[4] = {255, 255, 255, 255};
    m_whiteTexture = createTexture(white, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE);

    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);  // the frame's size, as the context starts
    m_frameWidth = viewport[2];
    m_frameHeight = viewport[3];
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    m_blendWanted = m_blendOn = true;
    m_blendKnown = false;
    return true;
}

void GLRenderer::setFillShortcuts(bool on) {
    flush();
    m_shortcuts = on;
    if (!on) m_ontoBlack = false;
    m_flat.forget();
}

void GLRenderer::setFlatColourParts(bool on) {
    flush();
    m_flatParts = on;
    m_flat.forget();
}

void GLRenderer::setFlatColourPartsInEveryFrame(bool on) {
    flush();
    m_partsEveryFrame = on;
    m_flat.forget();
}

void GLRenderer::setKeptPicture(bool on) {
    flush();
    m_keptOn = on;
    // Starts afresh: nothing counts as fixed yet, and the picture may be drawn at once.
    m_fixed.forget();
    m_pictureKey.clear();
    m_drawingKey.clear();
    m_pictureEverBegun = false;
}

void GLRenderer::setRectangleScenes(bool on) {
    flush();
    m_rectangleScenes = on;
}

void GLRenderer::setProjection(const CCSize& winSize, const CCRect& viewport) {
    flush();
    Renderer::setProjection(winSize, viewport);
    float w = winSize.width > 0 ? winSize.width : std::max(1.f, viewport.size.width);
    float h = winSize.height > 0 ? winSize.height : std::max(1.f, viewport.size.height);
    Ortho(m_projection, 0, w, 0, h, -1024, 1024);
    if (!m_drawn.empty()) m_ontoBlack = false;  // what it holds is in the old points
    if (m_clearPending && m_batchCount == 0)
        resetFlat(m_clearColour);
    else
        m_flat.forget();
    if (m_ready && viewport.size.width > 0 && viewport.size.height > 0) {
        glViewport(GLint(viewport.origin.x), GLint(viewport.origin.y), GLsizei(viewport.size.width),
                   GLsizei(viewport.size.height));
    }
}

void GLRenderer::beginFrame(const ccColor4F& clearColor) {
    Renderer::beginFrame(clearColor);
    m_scissors.clear();
    applyScissor();
    // Made when something is first drawn, and not at all when that covers the whole frame.
    m_clearPending = m_ready;
    m_clearColour = clearColor;
    m_keep = 1.f;
    m_drawn.reset(m_winSize.width, m_winSize.height);
    m_ontoBlack = m_ready && m_shortcuts && OpaqueBlack(clearColor);
    resetFlat(clearColor);
    m_frameClear = clearColor;
    m_numbering = m_ready && m_shortcuts && m_keptOn && !m_picture.failed();
    m_drewThisFrame = false;
    m_ids = 0;
    m_entries.clear();
}

void GLRenderer::resetFlat(const ccColor4F& clear) {
    if (!m_ready || !m_shortcuts || !m_flatParts || !(m_partsWanted || m_partsEveryFrame)) {
        m_flat.forget();
        return;
    }
    // As the clear writes it to 8-bit channels.
    auto level = [](float v) { return GLubyte(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    m_flat.reset(m_winSize.width, m_winSize.height,
                 ccColor4B{level(clear.r), level(clear.g), level(clear.b), level(clear.a)});
}

bool GLRenderer::darkenWhatFollows(float keep) {
    if (keep >= 1.f) {
        m_keep = 1.f;
        return true;
    }
    // Only a frame with nothing drawn yet: what was drawn before would stay as bright as it was.
    if (!m_ready || !m_shortcuts || m_keep < 1.f || !m_clearPending || m_batchCount > 0) return false;
    // Adding blends are not scaled by the darkening where they saturate a pixel (a darkened pixel
    // saturates later, so shows brighter than under the layer): after a frame that drew much of
    // them, the layer is drawn instead.
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    if (m_addedFillBefore >= screen * kMostAddedFillDarkened) return false;
    m_keep = std::max(0.f, keep);
    m_clearColour.r *= m_keep;
    m_clearColour.g *= m_keep;
    m_clearColour.b *= m_keep;
    resetFlat(m_clearColour);
    return true;
}

void GLRenderer::darken(ccColor4B& c) const {
    c.r = GLubyte(float(c.r) * m_keep + 0.5f);
    c.g = GLubyte(float(c.g) * m_keep + 0.5f);
    c.b = GLubyte(float(c.b) * m_keep + 0.5f);
}

void GLRenderer::endScene() {
    g_endingFrame = this;
    flush();
    g_endingFrame = nullptr;
    clearIfPending();
    m_sceneEnded = true;
    m_sceneCalls = frameStats().drawCalls;
    m_sceneSplits = m_splitsThisFrame;
    m_keep = 1.f;  // what follows is not the scene's
}

void GLRenderer::endFrame() {
    g_endingFrame = this;
    flush();
    g_endingFrame = nullptr;
    trimKeptBuffers();
    clearIfPending();
    m_flat.forget();
    m_ownScene = false;  // the swap ends the scene
    if (!m_scissors.empty()) {
        m_scissors.clear();
        applyScissor();
    }
    closeFrameStats();
    {
        const RenderStats& stats = lastFrameStats();
        const double uncut = stats.screenPixels > 0 ? (stats.blendedPixels + m_partsMoved) / stats.screenPixels : 0;
        m_partsWanted = uncut >= (m_partsWanted ? kPartsWhileScreens : kPartsFromScreens);
        m_partsMoved = 0;
    }
    m_addedFillBefore = m_addedFill;
    m_addedFill = 0;
    // What the next frame may spend on splits: the calls this one made without its own (those of
    // the scene, when it ended before what is drawn over it).
    const unsigned calls = m_sceneEnded ? m_sceneCalls : lastFrameStats().drawCalls;
    const unsigned splits = m_sceneEnded ? m_sceneSplits : m_splitsThisFrame;
    m_sceneEnded = false;
    const unsigned without = calls > splits ? calls - splits : 0;
    m_splitsAllowed = without < kMostDrawCalls ? kMostDrawCalls - without : 0;
    m_splitsThisFrame = 0;
    // Composed textures not drawn in this frame or the ones in flight go, and so do the texels
    // read back for layers not composed in them.
    std::erase_if(m_stacks, [&](const std::unique_ptr<StackTexture>& s) {
        if (s->used + kStackTurns > m_frames) return false;
        forgetBinding(s->texture());
        return true;
    });
    std::erase_if(m_layerTexels, [&](const KeptTexels& k) { return k.used + kStackTurns <= m_frames; });
    std::erase_if(m_overColourTextures, [&](const std::unique_ptr<OverColourTexture>& t) {
        if (t->used + t->kept > m_frames) return false;
        forgetBinding(t->texture());
        return true;
    });
    m_overComposedThisFrame = 0;
    if (m_numbering)
        m_fixed.endFrame();
    else
        m_fixed.forget();
    m_numbering = false;
    m_pictureCopiedBefore = m_pictureCopied;
    m_pictureCopied = false;
    // Cuts not asked for in this frame or the one before go once there are many.
    if (m_cuts.size() > kMostCuts)
        for (auto at = m_cuts.begin(); at != m_cuts.end();)
            at = at->second.used + 1 < m_frames ? m_cuts.erase(at) : std::next(at);
    if (m_spare.name && m_frames - m_spare.deletedInFrame >= kSpareFrames) dropSpareTexture();
    ++m_frames;
}

std::size_t GLRenderer::keptVertexCapacity() const {
    std::size_t kept = m_kept.capacity() + m_inside.vertices.capacity();
    for (const Batch& b : m_batches) kept += b.vertices.capacity();
    return kept;
}

void GLRenderer::trimKeptBuffers() {
    constexpr unsigned kStretchFrames = 600;     // ten seconds
    constexpr std::size_t kSpareVertices = 16384;  // a few hundred KB that are never worth giving back
    m_peakVertices[0] = std::max(m_peakVertices[0], m_frameVertices);
    m_frameVertices = 0;
    const std::size_t need = std::max(m_peakVertices[0], m_peakVertices[1]);
    if ((m_frames + 1) % kStretchFrames == 0) {
        m_peakVertices[1] = m_peakVertices[0];
        m_peakVertices[0] = 0;
    }
    // A frame's buffers hold several times what it placed: a vector doubles, joined batches, the
    // rebuilt list and the viewport's cut hold copies of others, and a split shifts the batches
    // after it to other buffers. Eight times keeps a steady run from giving back what it takes
    // again the next frame.
    const std::size_t most = 8 * need + kSpareVertices;
    std::size_t kept = keptVertexCapacity();
    // The biggest buffer goes first, and first those no batch of this frame took.
    auto release = [&](bool idleOnly) {
        while (kept > most) {
            std::vector<ccV3F_C4B_T2F>* biggest = nullptr;
            std::vector<uint8_t>* itsSolid = nullptr;
            auto consider = [&](std::vector<ccV3F_C4B_T2F>& vertices, std::vector<uint8_t>& solid) {
                if (vertices.capacity() > 0 && (biggest == nullptr || vertices.capacity() > biggest->capacity())) {
                    biggest = &vertices;
                    itsSolid = &solid;
                }
            };
            for (Batch& b : m_batches)
                if (!idleOnly || b.serial <= m_lastSerialBeforeFrame) consider(b.vertices, b.solid);
            if (!idleOnly) {
                consider(m_kept, m_keptSolid);
                consider(m_inside.vertices, m_inside.solid);
            }
            if (biggest == nullptr) return;
            kept -= biggest->capacity();
            std::vector<ccV3F_C4B_T2F>().swap(*biggest);
            std::vector<uint8_t>().swap(*itsSolid);
        }
    };
    release(true);
    release(false);
    m_lastSerialBeforeFrame = m_serials;
}

void GLRenderer::clearIfPending() {
    if (!m_clearPending) return;
    m_clearPending = false;
    if (!m_ready) return;
    // Before anything of the frame is drawn: nothing pending is flushed first.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glClearColor(m_clearColour.r, m_clearColour.g, m_clearColour.b, m_clearColour.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

void GLRenderer::setFrameSize(int width, int height) {
    flush();
    m_frameWidth = width;
    m_frameHeight = height;
}

bool GLRenderer::viewportCoversFrame() const {
    return m_viewport.origin.x <= 0 && m_viewport.origin.y <= 0 &&
           m_viewport.origin.x + m_viewport.size.width >= float(m_frameWidth) &&
           m_viewport.origin.y + m_viewport.size.height >= float(m_frameHeight);
}

void GLRenderer::clear(float r, float g, float b, float a) {
    flush();
    m_clearPending = false;
    if (!m_ready) return;
    r *= m_keep;
    g *= m_keep;
    b *= m_keep;
    if (!m_drewThisFrame) m_frameClear = ccColor4F{r, g, b, a};
    m_drawn.reset(m_winSize.width, m_winSize.height);
    m_ontoBlack = m_shortcuts && OpaqueBlack(ccColor4F{r, g, b, a});
    resetFlat(ccColor4F{r, g, b, a});
    // The scissor must not limit the clear. Nothing tests depth, so only colour is cleared.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

namespace {

// With source alpha 1 these blends write the source alone, as no blending does.
bool KeepsOnlyAnOpaqueSource(const ccBlendFunc& blend) {
    return (blend.src == GL_ONE || blend.src == GL_SRC_ALPHA) &&
           (blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ZERO);
}

bool OpaqueColours(const ccV3F_C4B_T2F_Quad* quads, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const ccV3F_C4B_T2F_Quad& q = quads[i];
        if ((q.bl.colors.a & q.br.colors.a & q.tl.colors.a & q.tr.colors.a) != 255) return false;
    }
    return true;
}

}  // namespace

void GLRenderer::submitQuads(GLuint texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F_Quad* quads,
                             std::size_t count, bool opaqueTexture) {
    addQuads(texture, blend, quads, count, opaqueTexture, nullptr);
}

namespace {

// With these destination factors a source of zero in every channel leaves the pixel as it is.
bool IgnoresAnEmptySource(const ccBlendFunc& blend) {
    return blend.dst == GL_ONE || blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ONE_MINUS_SRC_COLOR;
}

// The texels a quad's samples read: those under its coordinates' span, and the next ones.
TexelRect SampledTexels(const ccV3F_C4B_T2F_Quad& q, int width, int height) {
    const float u0 = std::min({q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u});
    const float u1 = std::max({q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u});
    const float v0 = std::min({q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v});
    const float v1 = std::max({q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v});
    return TexelRect{FirstRead(u0 * float(width)), FirstRead(v0 * float(height)), LastRead(u1 * float(width)) + 1,
                     LastRead(v1 * float(height)) + 1};
}

// The part of the texels `s` x `t` whose samples read a texel that is not empty: samples before
// the first such column (row) or after the last read only empty ones. False when `s` x `t`
// already is that part, or holds nothing.
bool ShownSpans(const Span& s, const Span& t, const TextureCoverage& coverage, std::vector<uint8_t>& columns,
                Span& shownS, Span& shownT) {
    const int x0 = FirstRead(s.lo), x1 = LastRead(s.hi), y0 = FirstRead(t.lo), y1 = LastRead(t.hi);
    if (x1 < x0 || y1 < y0) return false;
    auto shows = [&](int ya, int yb) {
        coverage.columns(x0, x1, ya, yb, columns);
        return std::any_of(columns.begin(), columns.begin() + (x1 - x0 + 1),
                           [](uint8_t c) { return (c & TextureCoverage::kNotEmpty) != 0; });
    };
    if (!shows(y0, y1)) return false;
    int first = 0, last = x1 - x0;
    while (!(columns[std::size_t(first)] & TextureCoverage::kNotEmpty)) ++first;
    while (!(columns[std::size_t(last)] & TextureCoverage::kNotEmpty)) --last;
    int top = y0, bottom = y1;
    while (!shows(top, top)) ++top;
    while (!shows(bottom, bottom)) --bottom;
    shownS = Span{std::max(s.lo, float(x0 + first) - 0.5f), std::min(s.hi, float(x0 + last) + 1.5f)};
    shownT = Span{std::max(t.lo, float(top) - 0.5f), std::min(t.hi, float(bottom) + 1.5f)};
    return !shownS.empty() && !shownT.empty();
}

// Cells a side: a span of `length` texels in at most `most` cells of whole blocks.
float CellTexels(float length, int most) {
    const float block = float(TextureCoverage::kBlock);
    return block * std::max(1.f, std::ceil(length / (block * float(most))));
}

}  // namespace

void GLRenderer::addQuads(GLuint texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F_Quad* quads,
                          std::size_t count, bool opaqueTexture, const TextureCoverage* coverage) {
    if (count == 0 || !m_ready) return;
    if (texture == 0) {
        texture = m_whiteTexture;
        opaqueTexture = true;
    }
    const CCAffineTransform& t = currentMatrix();
    m_scratch.assign(quads, quads + count);
    Bounds box;
    for (ccV3F_C4B_T2F_Quad& q : m_scratch)
        for (ccV3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            if (!m_inPicture) {  // the picture's quads come in world points, as the frame had them
                float x = v->vertices.x, y = v->vertices.y;
                v->vertices.x = t.a * x + t.c * y + t.tx;
                v->vertices.y = t.b * x + t.d * y + t.ty;
                if (m_keep < 1.f) darken(v->colors);
            }
            box.add(v->vertices.x, v->vertices.y);
        }
    if (m_numbering && !m_inPicture) numberQuads(texture, blend, opaqueTexture, coverage);
    if (!keepWithinScissor(box)) return;
    selectBatch(texture, blend, box);
    if (coverage && coverage->known()) m_batches[m_current].coverage = coverage;
    if (!m_shortcuts) {
        for (const ccV3F_C4B_T2F_Quad& q : m_scratch) place(q, fillOf(&q.bl, 1), false, false);
        return;
    }
    if (coverage && !coverage->known()) coverage = nullptr;
    const bool opaqueBlend = KeepsOnlyAnOpaqueSource(blend);
    const bool skipEmpty = coverage && IgnoresAnEmptySource(blend);
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    for (const ccV3F_C4B_T2F_Quad& q : m_scratch) {
        const double pixels = fillOf(&q.bl, 1);
        if (pixels <= 0) continue;  // nothing of it on the screen
        const bool opaqueQuad = opaqueBlend && OpaqueColours(&q, 1);
        if (opaqueTexture || !coverage) {
            place(q, pixels, opaqueQuad && opaqueTexture, false);
            continue;
        }
        const TexelRect texels = SampledTexels(q, coverage->width(), coverage->height());
        if (skipEmpty && coverage->allEmpty(texels)) continue;
        if (opaqueQuad && coverage->allOpaque(texels)) {
            place(q, pixels, true, false);
            continue;
        }
        AffineQuad affine;
        if ((skipEmpty || opaqueQuad) && pixels >= screen * kCutShare &&
            affine.init(q, coverage->width(), coverage->height())) {
            // Its pieces come from here on: what they cover opaquely hides what was drawn before.
            const Batch& from = m_batches[m_current];
            const Occluder start{Bounds{}, from.serial, from.vertices.size()};
            Bounds core;
            const bool occludes = opaqueQuad && affine.upright() &&
                                  (opaqueCore(affine, *coverage, core) || largestCore(affine, *coverage, core));
            placeCells(affine, *coverage, pixels >= screen * kCellShare ? kCellsASide : 1, opaqueQuad, skipEmpty);
            if (occludes) m_occluders.push_back({core, start.serial, start.vertex});
            continue;
        }
        const bool trims = skipEmpty && pixels >= screen * kTrimShare;
        const bool mayOcclude = opaqueQuad && pixels >= screen * kSmallCoreShare;
        const bool known = (trims || mayOcclude) && affine.init(q, coverage->width(), coverage->height());
        // The biggest rectangle of its opaque texels hides what was drawn under it before (its
        // soft rim, the rest, stays drawn blended).
        Bounds core;
        const Occluder start{Bounds{}, m_batches[m_current].serial, m_batches[m_current].vertices.size()};
        const bool occludes = known && mayOcclude && affine.upright() && largestCore(affine, *coverage, core) &&
                              double(core.right - core.left) * double(core.top - core.bottom) * pointArea() >=
                                  screen * kSmallCoreShare;
        // A smaller one loses its empty margins to the texel, in one quad.
        bool placed = false;
        if (known && trims) {
            const Span s = affine.sSpan(), t = affine.tSpan();
            bool known = false;
            CutPlan& plan = cutPlan(CutKey{coverage->serial(), s.lo, s.hi, t.lo, t.hi, kTrimCut}, known);
            if (!known) plan.found = ShownSpans(s, t, *coverage, m_columns, plan.s, plan.t);
            if (plan.found && (plan.s.lo > s.lo || plan.s.hi < s.hi || plan.t.lo > t.lo || plan.t.hi < t.hi)) {
                const ccV3F_C4B_T2F_Quad part = affine.part(plan.s, plan.t);
                const double shown = fillOf(&part.bl, 1);
                if (shown > 0) place(part, shown, false, false);
                placed = true;
            }
        }
        if (!placed) place(q, pixels, false, false);
        if (occludes) m_occluders.push_back({core, start.serial, start.vertex});
    }
}

double GLRenderer::pointArea() const {
    if (m_winSize.width <= 0 || m_winSize.height <= 0) return 0;
    return double(m_viewport.size.width / m_winSize.width) * double(m_viewport.size.height / m_winSize.height);
}

bool GLRenderer::largestCore(const AffineQuad& affine, const TextureCoverage& coverage, Bounds& core) {
    return cachedCore(affine, coverage, kLargestCut, core);
}

bool GLRenderer::cachedCore(const AffineQuad& affine, const TextureCoverage& coverage, uint8_t kind, Bounds& core) {
    const Span s = affine.sSpan(), t = affine.tSpan();
    bool known = false;
    CutPlan& plan = cutPlan(CutKey{coverage.serial(), s.lo, s.hi, t.lo, t.hi, kind}, known);
    if (!known)
        plan.found = kind == kCoreCut ? findOpaqueCore(s, t, coverage, plan.s, plan.t)
                                      : findLargestCore(s, t, coverage, plan.s, plan.t);
    if (!plan.found) return false;
    const ccV3F_C4B_T2F_Quad q = affine.part(plan.s, plan.t);
    core = Bounds{};
    for (const ccV3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) core.add(v->vertices.x, v->vertices.y);
    return true;
}

bool GLRenderer::findLargestCore(const Span& s, const Span& t, const TextureCoverage& coverage, Span& coreS,
                                 Span& coreT) {
    const int x0 = FirstRead(s.lo), x1 = LastRead(s.hi), y0 = FirstRead(t.lo), y1 = LastRead(t.hi);
    if (x1 < x0 || y1 < y0) return false;
    const int n = x1 - x0 + 1;
    // Row by row, each column's run of opaque texels ending there; the biggest rectangle under
    // those heights, found with a stack of rising heights.
    std::vector<int>& heights = m_heights;
    heights.assign(std::size_t(n) + 1, 0);
    std::vector<Rising>& stack = m_rising;
    long best = 0;
    int bx0 = 0, bx1 = -1, by0 = 0, by1 = -1;
    for (int y = y0; y <= y1; ++y) {
        coverage.columns(x0, x1, y, y, m_columns);
        for (int c = 0; c < n; ++c)
            heights[std::size_t(c)] =
                (m_columns[std::size_t(c)] & TextureCoverage::kNotOpaque) ? 0 : heights[std::size_t(c)] + 1;
        stack.clear();
        for (int c = 0; c <= n; ++c) {
            const int h = heights[std::size_t(c)];  // the extra column is 0: it empties the stack
            int from = c;
            while (!stack.empty() && stack.back().height >= h) {
                const Rising r = stack.back();
                stack.pop_back();
                const long area = long(r.height) * long(c - r.column);
                if (area > best) {
                    best = area;
                    bx0 = x0 + r.column;
                    bx1 = x0 + c - 1;
                    by0 = y - r.height + 1;
                    by1 = y;
                }
                from = r.column;
            }
            if (h > 0) stack.push_back({from, h});
        }
    }
    if (best == 0) return false;
    // Samples at least kInside within the rectangle read only its texels; where it reaches the
    // quad's own edge the core keeps that edge.
    const Span cs{bx0 == x0 ? s.lo : std::max(s.lo, float(bx0) + kInside),
                  bx1 == x1 ? s.hi : std::min(s.hi, float(bx1 + 1) - kInside)};
    const Span ct{by0 == y0 ? t.lo : std::max(t.lo, float(by0) + kInside),
                  by1 == y1 ? t.hi : std::min(t.hi, float(by1 + 1) - kInside)};
    if (cs.empty() || ct.empty()) return false;
    coreS = cs;
    coreT = ct;
    return true;
}

std::size_t GLRenderer::CutKeyHash::operator()(const CutKey& k) const {
    uint32_t bits[4];
    std::memcpy(&bits[0], &k.s0, 4);
    std::memcpy(&bits[1], &k.s1, 4);
    std::memcpy(&bits[2], &k.t0, 4);
    std::memcpy(&bits[3], &k.t1, 4);
    uint64_t h = k.coverage * 0x9E3779B97F4A7C15ull ^ k.kind;
    for (uint32_t b : bits) h = (h ^ b) * 0x100000001B3ull;
    return std::size_t(h ^ (h >> 29));
}

GLRenderer::CutPlan& GLRenderer::cutPlan(const CutKey& key, bool& known) {
    auto [at, added] = m_cuts.try_emplace(key);
    known = !added;
    at->second.used = m_frames;
    return at->second;
}

bool GLRenderer::opaqueCore(const AffineQuad& affine, const TextureCoverage& coverage, Bounds& core) {
    return cachedCore(affine, coverage, kCoreCut, core);
}

bool GLRenderer::findOpaqueCore(const Span& s, const Span& t, const TextureCoverage& coverage, Span& coreS,
                                Span& coreT) {
    // Every texel its samples read: from the one under its first sample to the one under its last
    // (a sprite's samples stop half a texel inside its frame).
    int x0 = FirstRead(s.lo), x1 = LastRead(s.hi), y0 = FirstRead(t.lo), y1 = LastRead(t.hi);
    std::vector<uint8_t>& columns = m_columns;
    auto opaque = [&](int ax, int bx, int ay, int by) {
        coverage.columns(ax, bx, ay, by, columns);
        for (int c = 0; c <= bx - ax; ++c)
            if (columns[std::size_t(c)] & TextureCoverage::kNotOpaque) return false;
        return true;
    };
    // A rim of texels that are not opaque (a soft edge) is trimmed away, a texel at a time.
    bool cutS0 = false, cutS1 = false, cutT0 = false, cutT1 = false;
    for (int pass = 0; pass < 2 && x0 <= x1 && y0 <= y1; ++pass) {
        if (!opaque(x0, x1, y0, y0)) ++y0, cutT0 = true;
        if (y0 <= y1 && !opaque(x0, x1, y1, y1)) --y1, cutT1 = true;
        if (y0 > y1) break;
        if (!opaque(x0, x0, y0, y1)) ++x0, cutS0 = true;
        if (x0 <= x1 && !opaque(x1, x1, y0, y1)) --x1, cutS1 = true;
    }
    if (x0 > x1 || y0 > y1 || !opaque(x0, x1, y0, y1)) return false;
    // Where nothing was trimmed the core keeps the quad's own edge, so that tiles laid edge to edge meet.
    const Span cs{cutS0 ? std::max(s.lo, float(x0) + kInside) : s.lo,
                  cutS1 ? std::min(s.hi, float(x1 + 1) - kInside) : s.hi};
    const Span ct{cutT0 ? std::max(t.lo, float(y0) + kInside) : t.lo,
                  cutT1 ? std::min(t.hi, float(y1 + 1) - kInside) : t.hi};
    if (cs.empty() || ct.empty()) return false;
    coreS = cs;
    coreT = ct;
    return true;
}

void GLRenderer::selectBatch(GLuint texture, const ccBlendFunc& blend, const Bounds& box) {
    auto same = [&](const Batch& b) { return b.texture == texture && b.blend == blend; };
    if (m_batchCount > 0 && same(m_batches[m_batchCount - 1])) {
        m_current = m_batchCount - 1;
        return;
    }
    // An earlier batch of the same texture and blend takes these quads when none drawn after it
    // overlaps them: drawn sooner, they cover and are covered by just what they were.
    if (m_shortcuts && m_batchCount > 0) {
        // A batch's box holds, say, the rows of a list, whose quads leave room between them: a
        // batch that overlaps `box` is looked at quad by quad, as far as kQuadsLookedAt goes.
        std::size_t looks = kQuadsLookedAt;
        auto overlaps = [&](const Batch& b) {
            if (!b.box.overlaps(box)) return false;
            const std::size_t quads = b.vertices.size() / 4;
            if (quads > looks) return true;
            looks -= quads;
            for (std::size_t k = 0; k < quads; ++k) {
                Bounds q;
                for (std::size_t c = 0; c < 4; ++c) q.add(b.vertices[k * 4 + c].vertices.x, b.vertices[k * 4 + c].vertices.y);
                if (q.overlaps(box)) return true;
            }
            return false;
        };
        const std::size_t oldest = m_batchCount > kBatchesSearched ? m_batchCount - kBatchesSearched : 0;
        for (std::size_t i = m_batchCount - 1; i-- > oldest;) {
            if (overlaps(m_batches[i + 1])) break;
            if (same(m_batches[i])) {
                m_current = i;
                return;
            }
        }
    }
    openBatch(m_batchCount, texture, blend, nullptr);
}

void GLRenderer::openBatch(std::size_t at, GLuint texture, const ccBlendFunc& blend,
                           const TextureCoverage* coverage) {
    if (m_batches.size() == m_batchCount) m_batches.emplace_back();
    // The spare batch (its buffer kept from earlier frames) moves to `at`.
    std::rotate(m_batches.begin() + std::ptrdiff_t(at), m_batches.begin() + std::ptrdiff_t(m_batchCount),
                m_batches.begin() + std::ptrdiff_t(m_batchCount) + 1);
    Batch& b = m_batches[at];
    b.serial = ++m_serials;
    b.texture = texture;
    b.blend = blend;
    b.coverage = coverage;
    b.opaque = false;
    b.over = false;
    b.keepsAlpha = false;
    b.parts = false;
    b.pixels = 0;
    b.box = Bounds{};
    b.vertices.clear();
    b.solid.clear();
    ++m_batchCount;
    m_current = at;
}

void GLRenderer::placeCells(const AffineQuad& affine, const TextureCoverage& coverage, int cellsASide,
                            bool opaqueQuad, bool skipEmpty) {
    if (affine.upright()) {
        placeRows(affine, coverage, opaqueQuad, skipEmpty);
        return;
    }
    Span s = affine.sSpan(), t = affine.tSpan();
    if (skipEmpty) {
        // Only the blocks that hold something, and the filter's texel round them.
        TexelRect kept = affine.sampled(s, t);
        if (!coverage.tighten(kept)) return;
        const Span ks = affine.sOf(kept), kt = affine.tOf(kept);
        s = Span{std::max(s.lo, ks.lo), std::min(s.hi, ks.hi)};
        t = Span{std::max(t.lo, kt.lo), std::min(t.hi, kt.hi)};
        if (s.empty() || t.empty()) return;
    }
    const float sCell = CellTexels(s.hi - s.lo, cellsASide), tCell = CellTexels(t.hi - t.lo, cellsASide);
    m_opaqueCells.clear();
    m_blendedCells.clear();
    double opaquePixels = 0;
    for (float s0 = std::floor(s.lo / sCell) * sCell; s0 < s.hi; s0 += sCell) {
        const Span cs{std::max(s.lo, s0), std::min(s.hi, s0 + sCell)};
        if (cs.empty()) continue;
        for (float t0 = std::floor(t.lo / tCell) * tCell; t0 < t.hi; t0 += tCell) {
            const Span ct{std::max(t.lo, t0), std::min(t.hi, t0 + tCell)};
            if (ct.empty()) continue;
            const TexelRect texels = affine.sampled(cs, ct);
            if (skipEmpty && coverage.allEmpty(texels)) continue;
            const ccV3F_C4B_T2F_Quad piece = affine.part(cs, ct);
            const double pixels = fillOf(&piece.bl, 1);
            if (pixels <= 0) continue;
            if (opaqueQuad && coverage.allOpaque(texels)) {
                m_opaqueCells.push_back({piece, pixels});
                opaquePixels += pixels;
            } else {
                m_blendedCells.push_back({piece, pixels});
            }
        }
    }
    // The opaque cells and the others do not overlap, so either may go first.
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    const bool ownDraw = opaquePixels >= screen * kOwnDrawShare;
    for (const Cell& c : m_opaqueCells) place(c.quad, c.pixels, true, ownDraw);
    for (const Cell& c : m_blendedCells) place(c.quad, c.pixels, false, false);
}

namespace {

// A row's pieces along s: [lo, opaqueLo) and [opaqueHi, hi) blended, [opaqueLo, opaqueHi) opaque
// (empty when opaqueLo == opaqueHi).
struct RowPieces {
    float lo, opaqueLo, opaqueHi, hi;
    bool operator==(const RowPieces& o) const {
        return lo == o.lo && opaqueLo == o.opaqueLo && opaqueHi == o.opaqueHi && hi == o.hi;
    }
};

// Pieces of rows a quad is cut into at most: more rows than this, and each piece spans several.
constexpr int kMostRows = 96;

}  // namespace

void GLRenderer::placeRows(const AffineQuad& affine, const TextureCoverage& coverage, bool opaqueQuad,
                           bool skipEmpty) {
    const Span s = affine.sSpan(), t = affine.tSpan();
    bool known = false;
    CutPlan& plan = cutPlan(CutKey{coverage.serial(), s.lo, s.hi, t.lo, t.hi,
                                   uint8_t(unsigned(opaqueQuad) | unsigned(skipEmpty) << 1)},
                            known);
    if (!known) planRows(s, t, coverage, opaqueQuad, skipEmpty, plan.pieces);
    m_opaqueCells.clear();
    m_blendedCells.clear();
    double opaquePixels = 0;
    for (const CutPiece& p : plan.pieces) {
        const ccV3F_C4B_T2F_Quad piece = affine.part(p.s, p.t);
        const double pixels = fillOf(&piece.bl, 1);
        if (pixels <= 0) continue;
        if (p.opaque) {
            m_opaqueCells.push_back({piece, pixels});
            opaquePixels += pixels;
        } else {
            m_blendedCells.push_back({piece, pixels});
        }
    }
    // The opaque pieces and the others do not overlap, so either may go first.
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    const bool ownDraw = opaquePixels >= screen * kOwnDrawShare;
    for (const Cell& c : m_opaqueCells) place(c.quad, c.pixels, true, ownDraw);
    for (const Cell& c : m_blendedCells) place(c.quad, c.pixels, false, false);
}

void GLRenderer::planRows(const Span& s, const Span& t, const TextureCoverage& coverage, bool opaqueQuad,
                          bool skipEmpty, std::vector<CutPiece>& pieces) {
    pieces.clear();
    // Pieces meet half a texel into a row, where a sample reads that row alone, so that each reads
    // one row more than it spans (a sprite's samples start half a texel inside its frame too).
    const int rowsAPiece = std::max(1, int(std::ceil((t.hi - t.lo + 1) / float(kMostRows))));
    // The columns any piece of a row reads.
    const int x0 = FirstRead(s.lo), x1 = LastRead(s.hi);
    auto add = [&](const Span& ps, const Span& pt, bool opaque) {
        if (!ps.empty() && !pt.empty()) pieces.push_back({ps, pt, opaque});
    };
    // Rows alike are drawn as one: `pending` spans t from pendingLo to pendingHi.
    RowPieces pending{};
    float pendingLo = 0, pendingHi = 0;
    bool havePending = false;
    auto emit = [&]() {
        if (!havePending) return;
        const Span pt{pendingLo, pendingHi};
        add(Span{pending.lo, pending.opaqueLo}, pt, false);
        add(Span{pending.opaqueLo, pending.opaqueHi}, pt, true);
        add(Span{pending.opaqueHi, pending.hi}, pt, false);
        havePending = false;
    };
    std::vector<uint8_t>& columns = m_columns;
    for (float row = std::floor(t.lo - 0.5f) + 0.5f; row < t.hi; row += float(rowsAPiece)) {
        const Span rt{std::max(t.lo, row), std::min(t.hi, row + float(rowsAPiece))};
        if (rt.empty()) continue;
        coverage.columns(x0, x1, FirstRead(rt.lo), LastRead(rt.hi), columns);
        const int n = x1 - x0 + 1;
        int first = -1, last = -1;
        if (skipEmpty) {
            for (int c = 0; c < n; ++c)
                if (columns[std::size_t(c)] & TextureCoverage::kNotEmpty) {
                    if (first < 0) first = c;
                    last = c;
                }
        } else {
            first = 0;
            last = n - 1;
        }
        if (first < 0) {  // nothing to sample in this row
            emit();
            continue;
        }
        // What shows: the samples that read columns first..last (a sample reads the texel under
        // it and the next one).
        RowPieces p;
        p.lo = std::max(s.lo, float(x0 + first) - 0.5f);
        p.hi = std::min(s.hi, float(x0 + last) + 1.5f);
        p.opaqueLo = p.opaqueHi = p.hi;
        if (opaqueQuad) {
            // The longest run of opaque columns, and the samples that read only them.
            int bestLo = 0, bestHi = -1;
            for (int c = first; c <= last;) {
                if (columns[std::size_t(c)] & TextureCoverage::kNotOpaque) {
                    ++c;
                    continue;
                }
                int e = c;
                while (e + 1 <= last && !(columns[std::size_t(e + 1)] & TextureCoverage::kNotOpaque)) ++e;
                if (e - c > bestHi - bestLo) {
                    bestLo = c;
                    bestHi = e;
                }
                c = e + 1;
            }
            if (bestHi >= bestLo) {
                const float lo = bestLo == 0 ? p.lo : std::max(p.lo, float(x0 + bestLo) + kInside);
                const float hi = bestHi == n - 1 ? p.hi : std::min(p.hi, float(x0 + bestHi + 1) - kInside);
                if (hi > lo) {
                    p.opaqueLo = lo;
                    p.opaqueHi = hi;
                }
            }
        }
        if (havePending && pending == p && pendingHi == rt.lo) {
            pendingHi = rt.hi;
            continue;
        }
        emit();
        pending = p;
        pendingLo = rt.lo;
        pendingHi = rt.hi;
        havePending = true;
    }
    emit();
}

void GLRenderer::place(const ccV3F_C4B_T2F_Quad& q, double pixels, bool opaque, bool partOfABigRun) {
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    const bool nothingPending = m_batchCount == 1 && m_batches[0].vertices.empty();
    Batch* b = &m_batches[m_current];
    if (b->vertices.empty()) {
        b->opaque = opaque;
    } else if (opaque != b->opaque) {
        // A big opaque run is drawn on its own without blending; a small one joins the blend.
        const bool big = b->opaque ? b->pixels >= screen * kOwnDrawShare : partOfABigRun || pixels >= screen * kOwnDrawShare;
        if (big) {
            // Right after the batch it leaves: nothing drawn later overlaps these quads.
            const GLuint texture = b->texture;
            const ccBlendFunc blend = b->blend;
            openBatch(m_current + 1, texture, blend, b->coverage);
            b = &m_batches[m_current];
            b->opaque = opaque;
        } else {
            b->opaque = false;
        }
    }
    // An opaque first quad over the whole frame leaves nothing of the clear to see (drawn
    // blended or not: its source alpha is 1 everywhere).
    if (m_clearPending && opaque && nothingPending && m_scissors.empty() && viewportCoversFrame() &&
        pixels >= screen - 1)
        m_clearPending = false;
    const std::size_t at = b->vertices.size();
    b->vertices.resize(at + 4);
    m_frameVertices += 4;
    std::memcpy(&b->vertices[at], &q, sizeof q);
    b->solid.push_back(opaque ? kSolid : 0);
    if (m_ontoBlack) {
        DrawnAreas::Rect r{q.bl.vertices.x, q.bl.vertices.y, q.bl.vertices.x, q.bl.vertices.y};
        for (const ccV3F_C4B_T2F* v : {&q.br, &q.tl, &q.tr}) {
            r.left = std::min(r.left, v->vertices.x);
            r.right = std::max(r.right, v->vertices.x);
            r.bottom = std::min(r.bottom, v->vertices.y);
            r.top = std::max(r.top, v->vertices.y);
        }
        if (!opaque && m_blendWanted && WritesItsColourOverBlack(b->blend) && !m_drawn.overlaps(r))
            b->solid.back() = kOntoBlack;
        m_drawn.add(r);
        // Nothing after a quad over the whole screen is drawn onto black.
        if (r.left <= 0 && r.bottom <= 0 && r.right >= m_winSize.width && r.top >= m_winSize.height) m_ontoBlack = false;
    }
    if (opaque && pixels >= screen * kOccluderShare && Upright(q)) {
        Bounds box;
        box.add(q.bl.vertices.x, q.bl.vertices.y);
        box.add(q.tr.vertices.x, q.tr.vertices.y);
        m_occluders.push_back({box, b->serial, at});
    }
    for (const ccV3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) b->box.add(v->vertices.x, v->vertices.y);
    b->pixels += pixels;
}

PixelRect GLRenderer::clipRect() const {
    PixelRect r{m_viewport.origin.x, m_viewport.origin.y, m_viewport.origin.x + m_viewport.size.width,
                m_viewport.origin.y + m_viewport.size.height};
    if (m_scissorsInForce > 0) {
        const ScissorRect& s = m_scissors[m_scissorsInForce - 1];
        r.left = std::max(r.left, float(s.x));
        r.bottom = std::max(r.bottom, float(s.y));
        r.right = std::min(r.right, float(s.x + std::max(0, s.width)));
        r.top = std::min(r.top, float(s.y + std::max(0, s.height)));
    }
    return r;
}

double GLRenderer::fillOf(const ccV3F_C4B_T2F* vertices, std::size_t quads) const {
    return fillWithin(vertices, quads, clipRect());
}

double GLRenderer::fillWithin(const ccV3F_C4B_T2F* vertices, std::size_t quads, const PixelRect& clip) const {
    if (m_winSize.width <= 0 || m_winSize.height <= 0) return 0;
    const float sx = m_viewport.size.width / m_winSize.width, sy = m_viewport.size.height / m_winSize.height;
    const float ox = m_viewport.origin.x, oy = m_viewport.origin.y;
    double pixels = 0;
    for (std::size_t q = 0; q < quads; ++q) {
        float x[4], y[4];
        for (int i = 0; i < 4; ++i) {
            x[i] = ox + vertices[q * 4 + i].vertices.x * sx;
            y[i] = oy + vertices[q * 4 + i].vertices.y * sy;
        }
        pixels += QuadPixelArea(x, y, clip);
    }
    return pixels;
}

void GLRenderer::drawTexturedQuads(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                                   const ccBlendFunc& blend) {
    GLuint name = texture ? texture->getName() : 0;
    addQuads(name, blend, quads, count, texture && texture->isOpaque(), texture ? &texture->coverage() : nullptr);
}

bool GLRenderer::fillAsClear(const CCPoint corners[4], const ccColor4B colors[4], const ccBlendFunc& blend) {
    if (!m_shortcuts || !m_ready) return false;
    const ccColor4B& c = colors[0];
    for (int i = 0; i < 4; ++i) {
        const ccColor4B& k = colors[i];
        if (k.a != 255 || k.r != c.r || k.g != c.g || k.b != c.b) return false;
    }
    if (m_blendWanted && !KeepsOnlyAnOpaqueSource(blend)) return false;
    if (m_winSize.width <= 0 || m_winSize.height <= 0 || m_viewport.size.width <= 0 || m_viewport.size.height <= 0)
        return false;
    // An axis-aligned rectangle, in frame pixels.
    const CCAffineTransform& t = currentMatrix();
    if (t.b != 0 || t.c != 0) return false;
    const float sx = m_viewport.size.width / m_winSize.width, sy = m_viewport.size.height / m_winSize.height;
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (int i = 0; i < 4; ++i) {
        CCPoint p = CCPointApplyAffineTransform(corners[i], t);
        float x = m_viewport.origin.x + p.x * sx, y = m_viewport.origin.y + p.y * sy;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    // bl, br, tl, tr must be the rectangle's own corners, not a twisted quad.
    CCPoint bl = CCPointApplyAffineTransform(corners[0], t), tr = CCPointApplyAffineTransform(corners[3], t);
    CCPoint br = CCPointApplyAffineTransform(corners[1], t), tl = CCPointApplyAffineTransform(corners[2], t);
    if (bl.y != br.y || tl.y != tr.y || bl.x != tl.x || br.x != tr.x) return false;
    // It must reach past every pixel centre of the viewport.
    const float vl = m_viewport.origin.x, vb = m_viewport.origin.y;
    const float vr = vl + m_viewport.size.width, vt = vb + m_viewport.size.height;
    if (left > vl + 0.25f || bottom > vb + 0.25f || right < vr - 0.25f || top < vt - 0.25f) return false;

    putScissorInForce();
    flush();
    if (m_scissors.empty() && viewportCoversFrame()) {
        if (!m_drewThisFrame) m_frameClear = ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f};
        m_clearPending = false;  // this clear covers the frame's
        m_drawn.reset(m_winSize.width, m_winSize.height);
        m_ontoBlack = OpaqueBlack(ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f});
        resetFlat(ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f});
    } else {
        clearIfPending();
        m_ontoBlack = false;
        m_flat.forget();
        m_drewThisFrame = true;
    }
    int x0 = int(vl), y0 = int(vb), x1 = int(vr), y1 = int(vt);
    if (!m_scissors.empty()) {
        const ScissorRect& r = m_scissors.back();
        x0 = std::max(x0, r.x);
        y0 = std::max(y0, r.y);
        x1 = std::min(x1, r.x + r.width);
        y1 = std::min(y1, r.y + r.height);
    }
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    if (x1 > x0 && y1 > y0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        applyScissor();
    }
    countClear();
    return true;
}

void GLRenderer::drawColorQuad(const CCPoint corners[4], const ccColor4B colors[4], const ccBlendFunc& blend) {
    ccColor4B shown[4] = {colors[0], colors[1], colors[2], colors[3]};
    if (m_keep < 1.f)
        for (ccColor4B& c : shown) darken(c);
    if (fillAsClear(corners, shown, blend)) return;
    ccV3F_C4B_T2F_Quad q;
    ccV3F_C4B_T2F* v[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (int i = 0; i < 4; ++i) {
        v[i]->vertices = {corners[i].x, corners[i].y, 0};
        v[i]->colors = colors[i];
        v[i]->texCoords = {0.5f, 0.5f};
    }
    submitQuads(0, blend, &q, 1);
}

void GLRenderer::applyBlendEnabled(bool on) {
    if (on == m_blendOn) return;
    if (on) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    m_blendOn = on;
}

bool GLRenderer::boundTextureAsGLHasIt() const {
    if (!m_ready || !m_textureKnown) return true;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return GLuint(bound) == m_boundTexture;
}

void GLRenderer::bindTexture(GLuint texture) {
    if (m_textureKnown && texture == m_boundTexture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    m_boundTexture = texture;
    m_textureKnown = true;
    countTextureBind();
}

void GLRenderer::applyBlend(const ccBlendFunc& blend) {
    if (!m_blendKnown || blend != m_boundBlend) {
        glBlendFunc(blend.src, blend.dst);
        m_boundBlend = blend;
        m_blendKnown = true;
    }
}

void GLRenderer::pullOntoBlack() {
    // Batches drawn without blending already keep their quads.
    for (std::size_t i = 0; i < m_batchCount; ++i)
        if (m_batches[i].opaque || m_batches[i].over)
            std::replace(m_batches[i].solid.begin(), m_batches[i].solid.end(), kOntoBlack, uint8_t(0));
    // The batches they go to, one a texture and blend, and what they fill.
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    double pixels = 0;
    unsigned pending = 0, batches = 0;
    for (std::size_t i = 0; i < m_batchCount; ++i) {
        const Batch& b = m_batches[i];
        pending += unsigned(!b.vertices.empty());
        bool any = false;
        for (std::size_t k = 0; k < b.solid.size(); ++k)
            if (b.solid[k] == kOntoBlack) {
                pixels += fillOf(&b.vertices[k * 4], 1);
                any = true;
            }
        if (!any) continue;
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) {
            const Batch& a = m_batches[j];
            seen = a.texture == b.texture && a.blend == b.blend && std::count(a.solid.begin(), a.solid.end(), kOntoBlack) > 0;
        }
        batches += unsigned(!seen);
    }
    if (batches == 0) return;
    // Each batch costs a draw call: only a big fill is worth it.
    if (pixels < screen * kOntoBlackShare || batches > splitsLeft(pending)) {
        for (std::size_t i = 0; i < m_batchCount; ++i)
            std::replace(m_batches[i].solid.begin(), m_batches[i].solid.end(), kOntoBlack, uint8_t(0));
        return;
    }
    std::size_t made = 0;
    unsigned emptied = 0;
    for (std::size_t i = made; i < m_batchCount; ++i) {
        if (std::count(m_batches[i].solid.begin(), m_batches[i].solid.end(), kOntoBlack) == 0) continue;
        std::size_t into = made;
        for (std::size_t j = 0; j < made; ++j)
            if (m_batches[j].texture == m_batches[i].texture && m_batches[j].blend == m_batches[i].blend) into = j;
        if (into == made) {
            const GLuint texture = m_batches[i].texture;
            const ccBlendFunc blend = m_batches[i].blend;
            openBatch(made, texture, blend, m_batches[i].coverage);  // moves the batches from `made` on
            m_batches[made].opaque = true;
            m_batches[made].keepsAlpha = true;
            ++made;
            ++i;
        }
        Batch& front = m_batches[into];
        Batch& b = m_batches[i];
        m_kept.clear();
        m_keptSolid.clear();
        const std::size_t quads = b.vertices.size() / 4;
        for (std::size_t k = 0; k < quads; ++k) {
            const ccV3F_C4B_T2F* v = &b.vertices[k * 4];
            if (b.solid[k] != kOntoBlack) {
                m_kept.insert(m_kept.end(), v, v + 4);
                m_keptSolid.push_back(b.solid[k]);
                continue;
            }
            const double shown = fillOf(v, 1);
            front.vertices.insert(front.vertices.end(), v, v + 4);
            front.solid.push_back(0);
            for (int c = 0; c < 4; ++c) front.box.add(v[c].vertices.x, v[c].vertices.y);
            front.pixels += shown;
            b.pixels -= shown;
        }
        // Copied back, not swapped: each buffer stays with its batch (see trimKeptBuffers).
        b.vertices.assign(m_kept.begin(), m_kept.end());
        b.solid.assign(m_keptSolid.begin(), m_keptSolid.end());
        if (b.vertices.empty()) {
            b.pixels = 0;
            ++emptied;
        }
    }
    m_splitsThisFrame += made > emptied ? unsigned(made - emptied) : 0;
}

void GLRenderer::regroup() {
    auto quadBounds = [](const ccV3F_C4B_T2F* v) { return Bounds::Of(v); };
    auto overlap = [](const Bounds& a, const Bounds& b) { return a.insidesMeet(b); };
    // The opaque quads of a blended batch that nothing before them in it shares a pixel with are
    // drawn first, without blending, in a batch of their own when together they are worth a call.
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    // Each split costs a draw call: the biggest are made, as many as the frame's calls allow.
    std::vector<double>& worth = m_splitWorth;
    worth.assign(m_batchCount, 0);
    unsigned pending = 0;
    for (std::size_t j = 0; j < m_batchCount; ++j) pending += unsigned(!m_batches[j].vertices.empty());
    const unsigned left = splitsLeft(pending);
    const unsigned splitsBefore = m_splitsThisFrame;
    double least = 1e300;  // the smallest split made
    if (left > 0) {
        std::vector<double>& sorted = m_sortedWorth;
        sorted.clear();
        for (std::size_t j = 0; j < m_batchCount; ++j) {
            const Batch& b = m_batches[j];
            if (b.opaque || b.vertices.empty()) continue;
            worth[j] = findFirstParts(b);
            if (worth[j] >= screen * kFirstShare) sorted.push_back(worth[j]);
        }
        std::sort(sorted.begin(), sorted.end(), std::greater<double>());
        if (!sorted.empty()) least = sorted[std::min<std::size_t>(left, sorted.size()) - 1];
    }
    for (std::size_t j = 0, made = 0; j < m_batchCount && made < left; ++j) {
        if (m_batches[j].opaque || m_batches[j].vertices.empty() || worth[j] < least) continue;
        const Batch& b = m_batches[j];
        const std::size_t quads = b.vertices.size() / 4;
        const double pixels = findFirstParts(b);
        if (m_firstQuads.empty() || pixels < screen * kFirstShare) continue;
        ++m_splitsThisFrame;
        ++made;
        worth.insert(worth.begin() + std::ptrdiff_t(j), 0);
        const GLuint texture = b.texture;
        const ccBlendFunc blend = b.blend;
        openBatch(j, texture, blend, b.coverage);  // moves the batches from j on
        Batch& opaque = m_batches[j];
        Batch& rest = m_batches[j + 1];
        opaque.opaque = true;
        opaque.pixels = pixels;
        m_kept.clear();
        m_keptSolid.clear();
        auto moveFirst = [&](const ccV3F_C4B_T2F* v) {
            opaque.vertices.insert(opaque.vertices.end(), v, v + 4);
            opaque.solid.push_back(1);
            const Bounds q = quadBounds(v);
            opaque.box.add(q.left, q.bottom);
            opaque.box.add(q.right, q.top);
        };
        for (std::size_t k = 0, next = 0; k < quads; ++k) {
            const ccV3F_C4B_T2F* v = &rest.vertices[k * 4];
            if (next < m_firstQuads.size() && m_firstQuads[next].quad == k) {
                const FirstQuad& f = m_firstQuads[next++];
                if (!f.cut) {
                    moveFirst(v);
                    continue;
                }
                for (std::size_t i = f.first; i < f.firstEnd; ++i) moveFirst(&m_firstParts[i].bl);
                for (std::size_t i = f.stay; i < f.stayEnd; ++i) {
                    m_kept.insert(m_kept.end(), &m_stayParts[i].bl, &m_stayParts[i].bl + 4);
                    m_keptSolid.push_back(1);
                }
            } else {
                m_kept.insert(m_kept.end(), v, v + 4);
                m_keptSolid.push_back(rest.solid[k]);
            }
        }
        // Copied back, not swapped: each buffer stays with its batch (see trimKeptBuffers).
        rest.vertices.assign(m_kept.begin(), m_kept.end());
        rest.solid.assign(m_keptSolid.begin(), m_keptSolid.end());
        rest.pixels -= pixels;
        ++j;
    }
    // An opaque batch joins an earlier opaque batch of its texture when nothing drawn between
    // them shares a pixel with it (what it hid there has been left out): drawn sooner, it covers
    // just what it did.
    for (std::size_t j = 1; j < m_batchCount; ++j) {
        Batch& b = m_batches[j];
        if (!b.opaque || b.vertices.empty()) continue;
        const std::size_t oldest = j > kBatchesSearched ? j - kBatchesSearched : 0;
        Bounds whole;
        for (std::size_t k = 0; k < b.vertices.size(); k += 4) {
            const Bounds q = quadBounds(&b.vertices[k]);
            whole.add(q.left, q.bottom);
            whole.add(q.right, q.top);
        }
        auto crosses = [&](const Batch& between) {
            for (std::size_t k = 0; k < between.vertices.size(); k += 4) {
                const Bounds q = quadBounds(&between.vertices[k]);
                if (!overlap(q, whole)) continue;
                for (std::size_t m = 0; m < b.vertices.size(); m += 4)
                    if (overlap(q, quadBounds(&b.vertices[m]))) return true;
            }
            return false;
        };
        for (std::size_t i = j; i-- > oldest;) {
            Batch& a = m_batches[i];
            if (a.opaque && !a.vertices.empty() && a.texture == b.texture && a.blend == b.blend && SameOver(a, b) && a.keepsAlpha == b.keepsAlpha) {
                if (!a.coverage) a.coverage = b.coverage;
                a.vertices.insert(a.vertices.end(), b.vertices.begin(), b.vertices.end());
                a.solid.insert(a.solid.end(), b.solid.begin(), b.solid.end());
                a.pixels += b.pixels;
                a.box.add(whole.left, whole.bottom);
                a.box.add(whole.right, whole.top);
                b.vertices.clear();
                b.solid.clear();
                b.pixels = 0;
                break;
            }
            if (crosses(a)) break;
        }
    }
    // Neighbours alike draw as one.
    std::size_t last = m_batchCount;  // the batch the next one may join
    for (std::size_t i = 0; i < m_batchCount; ++i) {
        Batch& b = m_batches[i];
        if (b.vertices.empty()) continue;
        if (last != m_batchCount) {
            Batch& a = m_batches[last];
            if (a.texture == b.texture && a.blend == b.blend && a.opaque == b.opaque && SameOver(a, b) && a.keepsAlpha == b.keepsAlpha) {
                if (!a.coverage) a.coverage = b.coverage;
                a.vertices.insert(a.vertices.end(), b.vertices.begin(), b.vertices.end());
                a.solid.insert(a.solid.end(), b.solid.begin(), b.solid.end());
                a.pixels += b.pixels;
                b.vertices.clear();
                b.solid.clear();
                b.pixels = 0;
                continue;
            }
        }
        last = i;
    }
    // The splits cost what they added in the end: an opaque part that joined an earlier batch
    // cost nothing, and the next frame's budget must know what this one needed without them.
    unsigned drawn = 0;
    for (std::size_t j = 0; j < m_batchCount; ++j) drawn += unsigned(!m_batches[j].vertices.empty());
    m_splitsThisFrame = splitsBefore + (drawn > pending ? std::min(drawn - pending, m_splitsThisFrame - splitsBefore) : 0);
}

void GLRenderer::flush() {
    if (m_batchCount == 0) return;
    if (m_ready) {
        const bool copy = m_shortcuts && m_numbering && !m_inPicture && keepsPicture();
        if (m_shortcuts) {
            drawOverFlatColour();
            drawPartsOverFlatColours();
            hideCovered();
            pullOntoBlack();
            regroup();
        } else {
            m_flat.forget();
        }
        if (copy) copyPicture();
        // The quads' numbers go before they are drawn (a z past the projection's depth would clip them).
        if (m_numbering)
            for (std::size_t i = 0; i < m_batchCount; ++i)
                for (ccV3F_C4B_T2F& v : m_batches[i].vertices) v.vertices.z = 0;
        if (!m_inPicture) m_drewThisFrame = true;
        clearIfPending();
        unsigned pending = 0;
        for (std::size_t i = 0; i < m_batchCount; ++i) pending += unsigned(!m_batches[i].vertices.empty());
        markOpaqueAfter();
        for (std::size_t i = 0; i < m_batchCount; ++i)
            if (!m_batches[i].vertices.empty()) {
                m_opaqueLater = m_opaqueAfter[i];
                draw(m_batches[i], --pending);
            }
        m_flat.drawn();
    } else {
        m_flat.forget();
    }
    for (std::size_t i = 0; i < m_batchCount; ++i) {
        m_batches[i].vertices.clear();
        m_batches[i].solid.clear();
    }
    m_batchCount = 0;
    m_current = 0;
    m_occluders.clear();
}

namespace {

// The same colour at every corner: a part of the quad is coloured as the whole was there.
bool OneColour(const ccV3F_C4B_T2F_Quad& q) {
    auto same = [](const ccColor4B& a, const ccColor4B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    return same(q.bl.colors, q.br.colors) && same(q.bl.colors, q.tl.colors) && same(q.bl.colors, q.tr.colors);
}

// The part [x0, x1] x [y0, y1] of an upright quad; its texture coordinates, taken along its
// sides, are those the whole quad gives there.
ccV3F_C4B_T2F_Quad UprightPart(const ccV3F_C4B_T2F_Quad& q, float x0, float y0, float x1, float y1) {
    const float w = q.br.vertices.x - q.bl.vertices.x, h = q.tl.vertices.y - q.bl.vertices.y;
    const ccTex2F du{q.br.texCoords.u - q.bl.texCoords.u, q.br.texCoords.v - q.bl.texCoords.v};
    const ccTex2F dv{q.tl.texCoords.u - q.bl.texCoords.u, q.tl.texCoords.v - q.bl.texCoords.v};
    auto corner = [&](ccV3F_C4B_T2F& c, float x, float y) {
        // The whole quad's own corners where the part keeps them, so that its edges stay exact.
        const float s = x == q.bl.vertices.x ? 0.f : x == q.br.vertices.x ? 1.f : (x - q.bl.vertices.x) / w;
        const float t = y == q.bl.vertices.y ? 0.f : y == q.tl.vertices.y ? 1.f : (y - q.bl.vertices.y) / h;
        c.vertices = {x, y, q.bl.vertices.z};
        c.colors = q.bl.colors;
        c.texCoords = {q.bl.texCoords.u + s * du.u + t * dv.u, q.bl.texCoords.v + s * du.v + t * dv.v};
    };
    ccV3F_C4B_T2F_Quad part;
    corner(part.bl, x0, y0);
    corner(part.br, x1, y0);
    corner(part.tl, x0, y1);
    corner(part.tr, x1, y1);
    auto keep = [](ccV3F_C4B_T2F& c, const ccV3F_C4B_T2F& whole) {
        if (c.vertices.x == whole.vertices.x && c.vertices.y == whole.vertices.y) c.texCoords = whole.texCoords;
    };
    keep(part.bl, q.bl);
    keep(part.br, q.br);
    keep(part.tl, q.tl);
    keep(part.tr, q.tr);
    return part;
}

// A quad's texture coordinates map its corners as one affine map does (as a sprite's do).
bool AffineTexCoords(const ccV3F_C4B_T2F_Quad& q) {
    const float u = q.br.texCoords.u + q.tl.texCoords.u - q.bl.texCoords.u;
    const float v = q.br.texCoords.v + q.tl.texCoords.v - q.bl.texCoords.v;
    return std::fabs(u - q.tr.texCoords.u) <= 1e-6f && std::fabs(v - q.tr.texCoords.v) <= 1e-6f;
}

}  // namespace

bool GLRenderer::SameOver(const Batch& a, const Batch& b) {
    if (a.over != b.over) return false;
    if (!a.over) return true;
    const ccColor4B &x = a.under, &y = b.under;
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

void GLRenderer::drawOverFlatColour() {
    if (!m_blendWanted || m_batchCount < 2 || m_winSize.width <= 0 || m_winSize.height <= 0) return;
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    unsigned pending = 0;
    for (std::size_t i = 0; i < m_batchCount; ++i) pending += unsigned(!m_batches[i].vertices.empty());
    if (splitsLeft(pending) == 0) return;
    auto boxOf = [](const ccV3F_C4B_T2F* v) { return Bounds::Of(v); };
    auto overlap = [](const Bounds& a, const Bounds& b) { return a.insidesMeet(b); };
    auto inside = [](const Bounds& a, const Bounds& b) {  // a within b
        return a.left >= b.left && a.right <= b.right && a.bottom >= b.bottom && a.top <= b.top;
    };
    // The flat colour: the biggest opaque upright quad of one colour that shows its colour alone.
    std::size_t ub = 0, uk = 0;
    double most = screen * kFlatUnderShare;
    bool found = false;
    for (std::size_t i = 0; i < m_batchCount; ++i) {
        const Batch& b = m_batches[i];
        for (std::size_t k = 0; k < b.vertices.size() / 4; ++k) {
            if (!b.solid[k]) continue;
            const auto& q = *reinterpret_cast<const ccV3F_C4B_T2F_Quad*>(&b.vertices[k * 4]);
            if (!Upright(q) || !OneColour(q) || q.bl.colors.a != 255) continue;
            const TextureCoverage* c = b.coverage;
            const bool plain = b.texture == m_whiteTexture ||
                               (c && c->allWhite(SampledTexels(q, c->width(), c->height())));
            if (!plain) continue;
            const double pixels = fillOf(&q.bl, 1);
            if (pixels > most) most = pixels, ub = i, uk = k, found = true;
        }
    }
    if (!found) return;
    const Bounds under = boxOf(&m_batches[ub].vertices[uk * 4]);
    const ccColor4B colour = m_batches[ub].vertices[uk * 4].colors;
    // Translucent premultiplied quads wholly over it, in the first batch after its own that has
    // any, with nothing drawn between it and them over them: drawn opaque with that colour under
    // them, in a batch of their own just before theirs.
    const ccBlendFunc over{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_overQuads.clear();
    std::size_t into = m_batchCount;
    double moved = 0;
    for (std::size_t j = ub + 1; j < m_batchCount && into == m_batchCount; ++j) {
        const Batch& b = m_batches[j];
        if (b.opaque || b.blend != over || b.texture == m_whiteTexture) continue;
        const std::size_t quads = b.vertices.size() / 4;
        for (std::size_t k = 0; k < std::min(quads, kOverLooked); ++k) {
            if (b.solid[k]) continue;
            const auto& q = *reinterpret_cast<const ccV3F_C4B_T2F_Quad*>(&b.vertices[k * 4]);
            const Bounds box = boxOf(&b.vertices[k * 4]);
            if (!Upright(q) || !inside(box, under)) continue;
            const double pixels = fillOf(&q.bl, 1);
            if (pixels < screen * kOverShare) continue;
            // Nothing between: the under quad's batch after it, the batches between, and this
            // batch before the quad (the quads taken too: it would cover them, not the colour).
            bool clear = true;
            auto look = [&](const Batch& between, std::size_t from, std::size_t to) {
                for (std::size_t m = from; clear && m < to; ++m)
                    if (overlap(boxOf(&between.vertices[m * 4]), box)) clear = false;
            };
            look(m_batches[ub], uk + 1, m_batches[ub].vertices.size() / 4);
            for (std::size_t i = ub + 1; clear && i < j; ++i) look(m_batches[i], 0, m_batches[i].vertices.size() / 4);
            look(b, 0, k);
            if (!clear) continue;
            m_overQuads.push_back(k);
            moved += pixels;
        }
        if (!m_overQuads.empty()) into = j;
    }
    if (into == m_batchCount || moved < screen * kFirstShare) return;  // worth a draw call
    // Each draws from its texels laid over the colour once, with the plain program, where a kept
    // texture holds them; the rest have the colour mixed in the over program, which the software
    // rasteriser runs dearer. A call for each texture and one for the rest, the biggest first, as
    // many as the frame's calls allow; quads left without one keep their places, blended.
    m_overComposed.assign(m_overQuads.size(), nullptr);
    m_overBatches.clear();
    for (int pass = 0; pass < 2; ++pass) {
        // Again when one was composed: it may have grown from the texture an earlier quad got.
        const Batch& from = m_batches[into];
        const std::size_t composedBefore = m_overComposedThisFrame;
        for (std::size_t n = 0; n < m_overQuads.size(); ++n) {
            const auto& q = *reinterpret_cast<const ccV3F_C4B_T2F_Quad*>(&from.vertices[m_overQuads[n] * 4]);
            m_overComposed[n] = OneColour(q) ? overColourTexture(from, q, colour) : nullptr;
        }
        if (m_overComposedThisFrame == composedBefore) break;
    }
    for (std::size_t n = 0; n < m_overQuads.size(); ++n) {
        const OverColourTexture* t = m_overComposed[n];
        auto group = std::find_if(m_overBatches.begin(), m_overBatches.end(),
                                  [&](const OverBatch& g) { return g.composed == t; });
        if (group == m_overBatches.end()) {
            m_overBatches.push_back({t, 0});
            group = m_overBatches.end() - 1;
        }
        const auto* v = &m_batches[into].vertices[m_overQuads[n] * 4];
        group->pixels += fillOf(v, 1);
    }
    // The composed textures too small for a call of their own draw with the rest.
    if (std::none_of(m_overBatches.begin(), m_overBatches.end(), [](const OverBatch& g) { return !g.composed; }))
        m_overBatches.push_back({nullptr, 0});
    auto mixed = std::find_if(m_overBatches.begin(), m_overBatches.end(),
                              [](const OverBatch& g) { return g.composed == nullptr; });
    for (OverBatch& g : m_overBatches)
        if (g.composed && g.pixels < screen * kFirstShare) {
            for (std::size_t n = 0; n < m_overQuads.size(); ++n)
                if (m_overComposed[n] == g.composed) m_overComposed[n] = nullptr;
            mixed->pixels += g.pixels;
            g.pixels = 0;
        }
    std::erase_if(m_overBatches, [&](const OverBatch& g) { return g.pixels < screen * kFirstShare; });
    std::sort(m_overBatches.begin(), m_overBatches.end(),
              [](const OverBatch& a, const OverBatch& b) { return a.pixels > b.pixels; });
    if (m_overBatches.size() > splitsLeft(pending)) m_overBatches.resize(splitsLeft(pending));
    if (m_overBatches.empty()) return;
    {
        // Those left without a call stay.
        std::size_t kept = 0;
        moved = 0;
        for (std::size_t n = 0; n < m_overQuads.size(); ++n) {
            const OverColourTexture* t = m_overComposed[n];
            if (std::none_of(m_overBatches.begin(), m_overBatches.end(),
                             [&](const OverBatch& g) { return g.composed == t; }))
                continue;
            m_overQuads[kept] = m_overQuads[n];
            m_overComposed[kept++] = t;
            moved += fillOf(&m_batches[into].vertices[m_overQuads[n] * 4], 1);
        }
        m_overQuads.resize(kept);
        m_overComposed.resize(kept);
    }
    // In reverse, so that the first (the biggest) is drawn first; they do not overlap.
    const GLuint sheet = m_batches[into].texture;
    const TextureCoverage* coverage = m_batches[into].coverage;
    for (std::size_t g = m_overBatches.size(); g-- > 0;) {
        if (const OverColourTexture* t = m_overBatches[g].composed)
            openBatch(into, t->texture(), over, nullptr);
        else
            openBatch(into, sheet, over, coverage);
        Batch& drawn = m_batches[into];
        drawn.opaque = true;
        drawn.over = m_overBatches[g].composed == nullptr;
        drawn.under = colour;
        ++m_splitsThisFrame;
    }
    const std::size_t opened = m_overBatches.size();
    Batch& rest = m_batches[into + opened];
    m_kept.clear();
    m_keptSolid.clear();
    const std::size_t quads = rest.vertices.size() / 4;
    for (std::size_t k = 0, next = 0; k < quads; ++k) {
        const ccV3F_C4B_T2F* v = &rest.vertices[k * 4];
        if (next < m_overQuads.size() && m_overQuads[next] == k) {
            const OverColourTexture* composed = m_overComposed[next++];
            const std::size_t g = std::size_t(
                std::find_if(m_overBatches.begin(), m_overBatches.end(),
                             [&](const OverBatch& o) { return o.composed == composed; }) -
                m_overBatches.begin());
            Batch& drawn = m_batches[into + g];
            // Opaque now: it hides what was drawn under it before.
            const Bounds box = boxOf(v);
            m_occluders.push_back({box, drawn.serial, drawn.vertices.size()});
            drawn.vertices.insert(drawn.vertices.end(), v, v + 4);
            if (composed)
                for (auto c = drawn.vertices.end() - 4; c != drawn.vertices.end(); ++c) {
                    // Its texels, colour and all, are in the composed texture.
                    c->texCoords = composed->coords(c->texCoords);
                    c->colors = ccColor4B{255, 255, 255, 255};
                }
            drawn.solid.push_back(1);
            drawn.box.add(box.left, box.bottom);
            drawn.box.add(box.right, box.top);
            drawn.pixels += fillOf(v, 1);
            continue;
        }
        m_kept.insert(m_kept.end(), v, v + 4);
        m_keptSolid.push_back(rest.solid[k]);
    }
    // The occluders found in the batch they left are drawn as many quads sooner as went before
    // them; those of the quads that went (their opaque cores) go with them, being drawn opaque now.
    std::erase_if(m_occluders, [&](const Occluder& o) {
        return o.serial == rest.serial && std::binary_search(m_overQuads.begin(), m_overQuads.end(), o.vertex / 4);
    });
    for (Occluder& o : m_occluders) {
        if (o.serial != rest.serial) continue;
        const std::size_t before = std::size_t(
            std::lower_bound(m_overQuads.begin(), m_overQuads.end(), o.vertex / 4) - m_overQuads.begin());
        o.vertex -= 4 * before;
    }
    rest.vertices.assign(m_kept.begin(), m_kept.end());
    rest.solid.assign(m_keptSolid.begin(), m_keptSolid.end());
    rest.pixels -= moved;
}

void GLRenderer::drawPartsOverFlatColours() {
    if (!m_flat.known()) return;
    if (!m_blendWanted || m_winSize.width <= 0 || m_winSize.height <= 0) {
        m_flat.forget();
        return;
    }
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    unsigned pending = 0;
    for (std::size_t i = 0; i < m_batchCount; ++i) pending += unsigned(!m_batches[i].vertices.empty());
    const unsigned left = splitsLeft(pending);
    const ccBlendFunc over{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    auto composable = [&](const Batch& b) {
        if (b.coverage) return b.coverage->serial() != 0;
        return std::any_of(m_stacks.begin(), m_stacks.end(),
                           [&](const std::unique_ptr<StackTexture>& s) { return s->texture() == b.texture; });
    };
    // Every quad in drawing order tells the cells what they show; before that, a translucent
    // premultiplied one is cut into the pieces over cells of one flat colour drawn before its
    // batch, and over the rest.
    m_overCuts.clear();
    m_overPieces.clear();
    m_pieceComposed.clear();
    m_overGroups.clear();
    for (std::size_t i = 0; i < m_batchCount; ++i) {
        const Batch& b = m_batches[i];
        const bool mayCut = left > 0 && !b.opaque && b.blend == over && b.texture != m_whiteTexture;
        const std::size_t quads = b.vertices.size() / 4;
        for (std::size_t k = 0; k < quads; ++k) {
            const auto& q = *reinterpret_cast<const ccV3F_C4B_T2F_Quad*>(&b.vertices[k * 4]);
            const Bounds box = Bounds::Of(&b.vertices[k * 4]);
            const FlatCells::Rect r{box.left, box.bottom, box.right, box.top};
            uint16_t shows = FlatCells::kMixed;
            if (b.solid[k] & kSolid) {
                // Of one colour alone: an opaque upright quad over white texels, or untextured.
                const TextureCoverage* c = b.coverage;
                if (Upright(q) && OneColour(q) && q.bl.colors.a == 255 &&
                    (b.texture == m_whiteTexture || (c && c->allWhite(SampledTexels(q, c->width(), c->height())))))
                    shows = m_flat.colourIndex(q.bl.colors);
            } else if (mayCut && b.solid[k] == 0 && Upright(q) && OneColour(q) &&
                       AffineTexCoords(q) && fillOf(&q.bl, 1) >= screen * kOverPartShare) {
                const std::size_t first = m_overPieces.size();
                m_flat.cut(r, int32_t(i), float(screen * kOverPieceShare / pointArea()), m_overPieces);
                const bool overFlat = std::any_of(m_overPieces.begin() + std::ptrdiff_t(first), m_overPieces.end(),
                                                  [](const FlatCells::Piece& p) { return p.colour != FlatCells::kMixed; });
                if (!overFlat || m_overPieces.size() - first > kMostOverPieces) {
                    m_overPieces.resize(first);
                    m_flat.paint(r, shows, int32_t(i));
                    continue;
                }
                double overPixels = 0;
                for (std::size_t p = first; p < m_overPieces.size(); ++p) {
                    FlatCells::Piece& piece = m_overPieces[p];
                    if (piece.colour == FlatCells::kMixed) continue;
                    const ccV3F_C4B_T2F_Quad part =
                        UprightPart(q, piece.box.left, piece.box.bottom, piece.box.right, piece.box.top);
                    piece.pixels = fillOf(&part.bl, 1);
                    overPixels += piece.pixels;
                }
                // Over black the texels themselves are what blending leaves; over another colour
                // they draw from the texels laid over it, which only a sheet's or a stack's are.
                if (!composable(b))
                    for (std::size_t p = first; p < m_overPieces.size(); ++p) {
                        FlatCells::Piece& piece = m_overPieces[p];
                        if (piece.colour == FlatCells::kMixed || OpaqueBlackColour(m_flat.colour(piece.colour)))
                            continue;
                        overPixels -= piece.pixels;
                        piece.colour = FlatCells::kMixed;
                    }
                if (overPixels < screen * kOverPartShare) {
                    m_overPieces.resize(first);
                    m_flat.paint(r, shows, int32_t(i));
                    continue;
                }
                m_overCuts.push_back({i, k, first, m_overPieces.size()});
                for (std::size_t p = first; p < m_overPieces.size(); ++p) {
                    const FlatCells::Piece& piece = m_overPieces[p];
                    if (piece.colour == FlatCells::kMixed) continue;
                    const double pixels = piece.pixels;
                    auto group = std::find_if(m_overGroups.begin(), m_overGroups.end(), [&](const OverGroup& g) {
                        return g.batch == i && g.colour == piece.colour;
                    });
                    if (group == m_overGroups.end()) {
                        m_overGroups.push_back({i, piece.colour, nullptr, 0, false});
                        group = m_overGroups.end() - 1;
                    }
                    group->pixels += pixels;
                }
            }
            m_flat.paint(r, shows, int32_t(i));
        }
    }
    if (m_overCuts.empty()) return;
    // Each colour of each batch is drawn in a call of its own: the biggest that are worth it, as
    // many as the frame's calls allow.
    m_sortedGroups.clear();
    for (std::size_t g = 0; g < m_overGroups.size(); ++g)
        if (m_overGroups[g].pixels >= screen * kFirstShare) m_sortedGroups.push_back(g);
    std::sort(m_sortedGroups.begin(), m_sortedGroups.end(),
              [&](std::size_t a, std::size_t b) { return m_overGroups[a].pixels > m_overGroups[b].pixels; });
    if (m_sortedGroups.size() > left) m_sortedGroups.resize(left);
    if (m_sortedGroups.empty()) return;
    // The pieces of those over a colour other than black draw from the texels laid over it: a
    // group of a colour draws from as many textures as it has quads of other texels or tints, a
    // call each, the biggest first; pieces left without one keep their places, blended.
    m_pieceComposed.assign(m_overPieces.size(), nullptr);
    const std::size_t colourGroups = m_overGroups.size();
    for (std::size_t g : m_sortedGroups) {
        if (OpaqueBlackColour(m_flat.colour(m_overGroups[g].colour))) {
            m_overGroups[g].taken = true;
            continue;
        }
        const OverGroup group = m_overGroups[g];  // a copy: the list grows below
        const ccColor4B under = m_flat.colour(group.colour);
        for (const OverCut& oc : m_overCuts) {
            if (oc.batch != group.batch) continue;
            const Batch& b = m_batches[oc.batch];
            const auto& q = *reinterpret_cast<const ccV3F_C4B_T2F_Quad*>(&b.vertices[oc.quad * 4]);
            const OverColourTexture* composed = nullptr;
            bool asked = false;
            for (std::size_t p = oc.first; p < oc.end; ++p) {
                if (m_overPieces[p].colour != group.colour) continue;
                if (!asked) composed = overColourTexture(b, q, under), asked = true;
                m_pieceComposed[p] = composed;
                if (!composed) continue;
                auto part = std::find_if(m_overGroups.begin() + std::ptrdiff_t(colourGroups), m_overGroups.end(),
                                         [&](const OverGroup& o) {
                                             return o.batch == group.batch && o.colour == group.colour &&
                                                    o.composed == composed;
                                         });
                if (part == m_overGroups.end()) {
                    m_overGroups.push_back({group.batch, group.colour, composed, 0, false});
                    part = m_overGroups.end() - 1;
                }
                part->pixels += m_overPieces[p].pixels;
            }
        }
    }
    m_sortedGroups.clear();
    for (std::size_t g = 0; g < m_overGroups.size(); ++g) {
        const OverGroup& group = m_overGroups[g];
        if ((g < colourGroups && group.taken) || (g >= colourGroups && group.pixels >= screen * kFirstShare))
            m_sortedGroups.push_back(g);
    }
    std::sort(m_sortedGroups.begin(), m_sortedGroups.end(),
              [&](std::size_t a, std::size_t b) { return m_overGroups[a].pixels > m_overGroups[b].pixels; });
    if (m_sortedGroups.size() > left) m_sortedGroups.resize(left);
    for (OverGroup& group : m_overGroups) group.taken = false;
    for (std::size_t g : m_sortedGroups) m_overGroups[g].taken = true;
    if (m_sortedGroups.empty()) return;
    auto taken = [&](std::size_t batch, std::size_t piece) {
        const uint16_t colour = m_overPieces[piece].colour;
        if (colour == FlatCells::kMixed) return false;
        for (const OverGroup& g : m_overGroups)
            if (g.batch == batch && g.colour == colour && g.composed == m_pieceComposed[piece] &&
                (g.composed || OpaqueBlackColour(m_flat.colour(colour))))
                return g.taken;
        return false;
    };
    // From the last batch back, so that the batches still to do keep their places: each taken
    // colour's pieces in a batch of their own, drawn opaque with that colour under them, just
    // before the batch they leave; the rest of a cut quad keeps its place, blended.
    for (std::size_t c = m_overCuts.size(); c-- > 0;) {
        const std::size_t i = m_overCuts[c].batch;
        std::size_t firstCut = c;
        while (firstCut > 0 && m_overCuts[firstCut - 1].batch == i) --firstCut;
        const std::size_t endCut = c + 1;
        c = firstCut;
        std::size_t overBatches = 0;
        for (const OverGroup& g : m_overGroups) {
            if (g.batch != i || !g.taken) continue;
            const Batch& from = m_batches[i + overBatches];
            if (g.composed)
                openBatch(i, g.composed->texture(), over, nullptr);  // moves the batches from i on
            else
                openBatch(i, from.texture, over, from.coverage);
            Batch& drawn = m_batches[i];
            drawn.opaque = true;
            // Over opaque black the texel's own colour is what blending leaves: it draws as it
            // is, the frame's alpha kept.
            drawn.keepsAlpha = !g.composed;
            drawn.parts = true;
            ++overBatches;
            ++m_splitsThisFrame;
        }
        if (overBatches == 0) continue;
        Batch& rest = m_batches[i + overBatches];
        auto overBatchOf = [&](std::size_t piece) -> Batch& {
            // Opened in reverse: the group met first is nearest the rest.
            std::size_t n = overBatches;
            for (const OverGroup& g : m_overGroups) {
                if (g.batch != i || !g.taken) continue;
                --n;
                if (g.colour == m_overPieces[piece].colour && g.composed == m_pieceComposed[piece]) break;
            }
            return m_batches[i + n];
        };
        m_kept.clear();
        m_keptSolid.clear();
        m_quadAt.clear();
        const std::size_t quads = rest.vertices.size() / 4;
        for (std::size_t k = 0, next = firstCut; k < quads; ++k) {
            const ccV3F_C4B_T2F* v = &rest.vertices[k * 4];
            m_quadAt.push_back(m_kept.size() / 4);
            bool cut = false;
            if (next < endCut && m_overCuts[next].quad == k) {
                const OverCut& oc = m_overCuts[next++];
                for (std::size_t p = oc.first; p < oc.end && !cut; ++p) cut = taken(i, p);
                if (cut) {
                    const auto& q = *reinterpret_cast<const ccV3F_C4B_T2F_Quad*>(v);
                    for (std::size_t p = oc.first; p < oc.end; ++p) {
                        const FlatCells::Piece& piece = m_overPieces[p];
                        ccV3F_C4B_T2F_Quad part =
                            UprightPart(q, piece.box.left, piece.box.bottom, piece.box.right, piece.box.top);
                        const double pixels = fillOf(&part.bl, 1);
                        if (!taken(i, p)) {
                            m_kept.insert(m_kept.end(), &part.bl, &part.bl + 4);
                            m_keptSolid.push_back(0);
                            continue;
                        }
                        if (const OverColourTexture* composed = m_pieceComposed[p]) {
                            // Its texels, colour and all, are in the composed texture.
                            for (ccV3F_C4B_T2F* corner = &part.bl; corner != &part.bl + 4; ++corner) {
                                corner->texCoords = composed->coords(corner->texCoords);
                                corner->colors = ccColor4B{255, 255, 255, 255};
                            }
                        }
                        // Opaque now: it hides what was drawn under it before.
                        Batch& drawn = overBatchOf(p);
                        const Bounds box = Bounds::Of(&part.bl);
                        if (pixels >= screen * kOccluderShare)
                            m_occluders.push_back({box, drawn.serial, drawn.vertices.size()});
                        drawn.vertices.insert(drawn.vertices.end(), &part.bl, &part.bl + 4);
                        drawn.solid.push_back(kSolid);
                        drawn.box.add(box.left, box.bottom);
                        drawn.box.add(box.right, box.top);
                        drawn.pixels += pixels;
                        rest.pixels -= pixels;
                    }
                }
            }
            if (cut) {
                m_quadAt.back() = kCutQuad;
                continue;
            }
            m_kept.insert(m_kept.end(), v, v + 4);
            m_keptSolid.push_back(rest.solid[k]);
        }
        // The occluders found in the batch keep their quads' order; those of the quads cut here
        // (the opaque cores of translucent ones) go, since their quads now lie in other places.
        std::erase_if(m_occluders, [&](const Occluder& o) {
            return o.serial == rest.serial && m_quadAt[o.vertex / 4] == kCutQuad;
        });
        for (Occluder& o : m_occluders)
            if (o.serial == rest.serial) o.vertex = 4 * m_quadAt[o.vertex / 4];
        // Copied back, not swapped: each buffer stays with its batch (see trimKeptBuffers).
        rest.vertices.assign(m_kept.begin(), m_kept.end());
        rest.solid.assign(m_keptSolid.begin(), m_keptSolid.end());
        if (rest.pixels < 0) rest.pixels = 0;
    }
}

const OverColourTexture* GLRenderer::overColourTexture(const Batch& b, const ccV3F_C4B_T2F_Quad& q,
                                                       const ccColor4B& under) {
    if (m_stacksFail) return nullptr;
    // The texels of a sheet, named by its coverage serial; or those of a composed stack, named by
    // what it holds now (it is composed again as its layers' colours change).
    const StackTexture* stack = nullptr;
    uint64_t serial = 0;
    int width = 0, height = 0;
    TexelRect within;
    if (const TextureCoverage* c = b.coverage) {
        serial = c->serial();
        width = c->width();
        height = c->height();
        within = TexelRect{0, 0, width, height};
    } else {
        for (const std::unique_ptr<StackTexture>& s : m_stacks)
            if (s->texture() == b.texture) stack = s.get();
        if (!stack) return nullptr;
        serial = stack->serial();
        width = stack->columns();
        height = stack->rows();
        within = stack->composed();  // the rest of it was never written
    }
    if (serial == 0 || width <= 0 || height <= 0) return nullptr;
    const ccColor4B tint = q.bl.colors;
    // The texels its samples read, and one more round them for the rounding of coordinates.
    TexelRect rect = SampledTexels(q, width, height);
    rect = TexelRect{std::max(rect.x0 - 1, within.x0), std::max(rect.y0 - 1, within.y0),
                     std::min(rect.x1 + 1, within.x1), std::min(rect.y1 + 1, within.y1)};
    if (rect.x1 <= rect.x0 || rect.y1 <= rect.y0) return nullptr;
    // The newest first: one grown to hold more stands after the one it grew from, which goes once
    // no frame draws it.
    for (auto t = m_overColourTextures.rbegin(); t != m_overColourTextures.rend(); ++t)
        if ((*t)->holds(b.texture, serial, rect, tint, under)) {
            (*t)->used = m_frames;
            return t->get();
        }
    auto area = [](const TexelRect& r) { return std::size_t(r.x1 - r.x0) * std::size_t(r.y1 - r.y0); };
    // One of the same kind grows to hold these texels as well, so that a sprite whose parts come
    // and go is soon composed whole.
    for (auto t = m_overColourTextures.rbegin(); t != m_overColourTextures.rend(); ++t) {
        if (!(*t)->sameKind(b.texture, serial, tint, under)) continue;
        const TexelRect& o = (*t)->rect();
        const TexelRect both{std::min(rect.x0, o.x0), std::min(rect.y0, o.y0), std::max(rect.x1, o.x1),
                             std::max(rect.y1, o.y1)};
        if (area(both) <= kMostOverColourTexels) rect = both;
        break;
    }
    if (area(rect) > kMostOverColourTexels || m_overComposedThisFrame + area(rect) > kMostOverColourTexels)
        return nullptr;
    if (m_overColourTextures.size() >= kMostOverColourTextures) {
        // The one drawn longest ago makes room, if this frame does not draw it.
        auto oldest = std::min_element(m_overColourTextures.begin(), m_overColourTextures.end(),
                                       [](const auto& a, const auto& b) { return a->used < b->used; });
        if ((*oldest)->used >= m_frames) return nullptr;
        forgetBinding((*oldest)->texture());
        m_overColourTextures.erase(oldest);
    }
    const StackTexture::Texels* texels = nullptr;
    bool bgra = m_bgraTextures;
    ccColor4B tintIn = tint, underIn = under;
    if (stack) {
        // The bytes it was composed of, in its texture's order: laid over the colour in that order.
        texels = &stack->kept();
        if (texels->rgba.empty()) return nullptr;
        if (stack->bgra()) {
            std::swap(tintIn.r, tintIn.b);
            std::swap(underIn.r, underIn.b);
        }
        bgra = stack->bgra() != m_bgraTextures;
    } else {
        if (std::find(m_unreadSheets.begin(), m_unreadSheets.end(), serial) != m_unreadSheets.end()) return nullptr;
        texels = sheetTexels(b.texture, serial, rect);
    }
    if (!texels) return nullptr;
    m_overComposedThisFrame += area(rect);
    OverColourTexture::Compose(*texels, rect, tintIn, underIn, bgra, m_composed);
    auto made = std::make_unique<OverColourTexture>();
    if (!made->create(b.texture, serial, width, height, rect, tint, under, m_composed, m_bgraTextures)) return nullptr;
    made->used = m_frames;
    // A stack's is drawn again only while the stack holds the same.
    made->kept = stack ? kStackTurns : kOverColourFrames;
    m_overColourTextures.push_back(std::move(made));
    return m_overColourTextures.back().get();
}

void GLRenderer::hideCovered() {
    if (m_occluders.empty() || m_winSize.width <= 0 || m_winSize.height <= 0) return;
    // When each occluder is drawn, as (batch position, first vertex): it hides only what comes before.
    auto positionOf = [&](unsigned serial) -> uint64_t {
        for (std::size_t i = 0; i < m_batchCount; ++i)
            if (m_batches[i].serial == serial) return i;
        return 0;
    };
    std::vector<Cover>& covers = m_covers;
    covers.clear();
    for (const Occluder& o : m_occluders) covers.push_back({o.box, (positionOf(o.serial) << 32) | o.vertex});
    // Neighbours in one row or one column (a band of tiles) hide together what neither hides
    // alone; the union hides what comes before the first of them.
    const std::size_t single = covers.size();
    for (int axis = 0; axis < 2; ++axis) {
        std::vector<Cover>& line = m_line;
        line.assign(covers.begin(), covers.begin() + std::ptrdiff_t(single));
        std::sort(line.begin(), line.end(), [axis](const Cover& a, const Cover& b) {
            const float ak = axis ? a.box.left : a.box.bottom, bk = axis ? b.box.left : b.box.bottom;
            const float ak2 = axis ? a.box.right : a.box.top, bk2 = axis ? b.box.right : b.box.top;
            if (ak != bk) return ak < bk;
            if (ak2 != bk2) return ak2 < bk2;
            return (axis ? a.box.bottom : a.box.left) < (axis ? b.box.bottom : b.box.left);
        });
        for (std::size_t i = 0; i < line.size();) {
            Cover joined = line[i];
            std::size_t j = i + 1, parts = 1;
            for (; j < line.size(); ++j) {
                const Bounds& b = line[j].box;
                const bool sameLine = axis ? b.left == joined.box.left && b.right == joined.box.right
                                           : b.bottom == joined.box.bottom && b.top == joined.box.top;
                const bool meets = axis ? b.bottom <= joined.box.top : b.left <= joined.box.right;
                if (!sameLine || !meets) break;
                joined.box.add(b.left, b.bottom);
                joined.box.add(b.right, b.top);
                joined.when = std::min(joined.when, line[j].when);
                ++parts;
            }
            if (parts > 1) covers.push_back(joined);
            i = j;
        }
    }
    const float sx = m_viewport.size.width / m_winSize.width, sy = m_viewport.size.height / m_winSize.height;
    const double pointArea = double(sx) * double(sy);
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    // The biggest cut first: a piece cut around many small covers has no room left for a big one.
    // The small narrow ones (the cores of small sprites, many) come after them, in order along x,
    // so that a quad looks only at those that reach its own x.
    auto area = [](const Cover& c) {
        return double(c.box.right - c.box.left) * double(c.box.top - c.box.bottom);
    };
    auto big = [&](const Cover& c) {
        return area(c) * pointArea >= screen * kOccluderShare || c.box.right - c.box.left > kNarrowCover;
    };
    const auto firstSmall = std::stable_partition(covers.begin(), covers.end(), big);
    std::stable_sort(covers.begin(), firstSmall, [&](const Cover& a, const Cover& b) { return area(a) > area(b); });
    std::sort(firstSmall, covers.end(), [](const Cover& a, const Cover& b) { return a.box.left < b.box.left; });
    const std::size_t bigCovers = std::size_t(firstSmall - covers.begin());
    float smallWidth = 0;  // the widest small cover's
    for (auto at = firstSmall; at != covers.end(); ++at)
        smallWidth = std::max(smallWidth, at->box.right - at->box.left);
    const PixelRect clip = clipRect();
    // The clip rectangle in world points.
    const Bounds view{(clip.left - m_viewport.origin.x) / sx, (clip.bottom - m_viewport.origin.y) / sy,
                      (clip.right - m_viewport.origin.x) / sx, (clip.top - m_viewport.origin.y) / sy};
    using Piece = RectPiece;
    Piece pieces[kMostPieces];
    for (std::size_t bi = 0; bi < m_batchCount; ++bi) {
        Batch& batch = m_batches[bi];
        const std::size_t quads = batch.vertices.size() / 4;
        bool changed = false;
        m_kept.clear();
        m_keptSolid.clear();
        for (std::size_t k = 0; k < quads; ++k) {
            const auto& q = *reinterpret_cast<const ccV3F_C4B_T2F_Quad*>(&batch.vertices[k * 4]);
            auto keepWhole = [&]() {
                if (!changed) return;
                m_kept.insert(m_kept.end(), &batch.vertices[k * 4], &batch.vertices[k * 4] + 4);
                m_keptSolid.push_back(batch.solid[k]);
            };
            auto startChange = [&]() {
                if (!changed) {
                    m_kept.assign(batch.vertices.begin(), batch.vertices.begin() + std::ptrdiff_t(k * 4));
                    m_keptSolid.assign(batch.solid.begin(), batch.solid.begin() + std::ptrdiff_t(k));
                }
                changed = true;
            };
            Bounds box;
            for (const ccV3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) box.add(v->vertices.x, v->vertices.y);
            const uint64_t when = (uint64_t(bi) << 32) | (k * 4);
            // A small quad is not worth its pieces: it goes only when one cover hides all of it.
            if (double(box.right - box.left) * double(box.top - box.bottom) * pointArea < screen * kSmallHiddenShare) {
                const bool hidden = std::any_of(covers.begin(), covers.end(), [&](const Cover& c) {
                    return c.when > when && c.box.left <= box.left && c.box.right >= box.right &&
                           c.box.bottom <= box.bottom && c.box.top >= box.top;
                });
                if (!hidden) {
                    keepWhole();
                    continue;
                }
                startChange();
                batch.pixels -= fillOf(&q.bl, 1);
                continue;
            }
            const bool cuttable = Upright(q) && OneColour(q) && AffineTexCoords(q);
            std::size_t count = 1;
            pieces[0] = {box.left, box.bottom, box.right, box.top};
            if (cuttable) {
                Piece& p = pieces[0];
                p = {std::max(p.x0, view.left), std::max(p.y0, view.bottom), std::min(p.x1, view.right),
                     std::min(p.y1, view.top)};
                if (p.x1 <= p.x0 || p.y1 <= p.y0) count = 0;
            }
            // The small covers that may reach the quad start no further left than their widest.
            const auto fromSmall = std::lower_bound(
                covers.begin() + std::ptrdiff_t(bigCovers), covers.end(), box.left - smallWidth,
                [](const Cover& c, float x) { return c.box.left < x; });
            for (auto at = covers.begin(); at != covers.end() && count > 0; ++at) {
                if (at == covers.begin() + std::ptrdiff_t(bigCovers)) at = fromSmall;
                if (at == covers.end()) break;
                const Cover& c = *at;
                if (at >= fromSmall && c.box.left >= box.right) break;
                if (c.when <= when) continue;
                const Bounds& o = c.box;
                for (std::size_t i = 0; i < count;) {
                    Piece& p = pieces[i];
                    if (o.left >= p.x1 || o.right <= p.x0 || o.bottom >= p.y1 || o.top <= p.y0) {
                        ++i;
                        continue;
                    }
                    const bool wide = o.left <= p.x0 && o.right >= p.x1, tall = o.bottom <= p.y0 && o.top >= p.y1;
                    if (wide && tall) {  // all of it hidden
                        pieces[i] = pieces[--count];
                        continue;
                    }
                    if (!cuttable) {
                        ++i;
                        continue;
                    }
                    // A cover that only nicks the piece is not worth the pieces it makes; one
                    // that hides a good part of a small piece is.
                    const float y0 = std::max(p.y0, o.bottom), y1 = std::min(p.y1, o.top);
                    const double hidden = double(std::min(p.x1, o.right) - std::max(p.x0, o.left)) *
                                          double(y1 - y0) * pointArea;
                    const double piece = double(p.x1 - p.x0) * double(p.y1 - p.y0) * pointArea;
                    if (!wide && !tall && hidden < screen * kHiddenShare && hidden < piece * kHiddenPart) {
                        ++i;
                        continue;
                    }
                    // What is left around the cover.
                    Piece around[kMostRims];
                    const std::size_t n = RimsAround(p, {o.left, o.bottom, o.right, o.top}, around);
                    if (count - 1 + n > kMostPieces) {
                        ++i;
                        continue;
                    }
                    p = around[0];
                    for (std::size_t k = 1; k < n; ++k) pieces[count++] = around[k];
                    ++i;
                }
            }
            const bool whole = count == 1 && pieces[0].x0 == box.left && pieces[0].y0 == box.bottom &&
                               pieces[0].x1 == box.right && pieces[0].y1 == box.top;
            if (whole) {
                keepWhole();
                continue;
            }
            startChange();
            batch.pixels -= fillOf(&q.bl, 1);
            // The pieces do not overlap, so their order among themselves does not matter.
            for (std::size_t i = 0; i < count; ++i) {
                const Piece& p = pieces[i];
                const ccV3F_C4B_T2F_Quad part = UprightPart(q, p.x0, p.y0, p.x1, p.y1);
                batch.pixels += fillOf(&part.bl, 1);
                const auto* v = &part.bl;
                m_kept.insert(m_kept.end(), v, v + 4);
                m_keptSolid.push_back(batch.solid[k]);
            }
        }
        if (changed) {
            batch.vertices.assign(m_kept.begin(), m_kept.end());
            batch.solid.assign(m_keptSolid.begin(), m_keptSolid.end());
            if (batch.vertices.empty()) batch.pixels = 0;
        }
    }
}

double GLRenderer::findFirstParts(const Batch& b) {
    auto quadBounds = [](const ccV3F_C4B_T2F* v) { return Bounds::Of(v); };
    // Their insides meet (see regroup).
    auto overlap = [](const Bounds& a, float x0, float y0, float x1, float y1) {
        return a.left < x1 && x0 < a.right && a.bottom < y1 && y0 < a.top;
    };
    const std::size_t quads = b.vertices.size() / 4;
    m_staying.clear();
    m_firstQuads.clear();
    m_firstParts.clear();
    m_stayParts.clear();
    double pixels = 0;
    Bounds around;  // of the staying quads: one clear of it needs no look at each
    auto stay = [&](const Bounds& q) {
        m_staying.push_back(q);
        around.add(q.left, q.bottom);
        around.add(q.right, q.top);
    };
    using Piece = RectPiece;
    Piece moving[kMostPieces], staying[kMostStays];
    for (std::size_t k = 0; k < quads; ++k) {
        const ccV3F_C4B_T2F* v = &b.vertices[k * 4];
        const Bounds box = quadBounds(v);
        if (!b.solid[k]) {
            stay(box);
            continue;
        }
        const bool near = !m_staying.empty() && overlap(around, box.left, box.bottom, box.right, box.top);
        bool clear = true;
        for (std::size_t m = 0; near && clear && m < m_staying.size(); ++m)
            clear = !overlap(m_staying[m], box.left, box.bottom, box.right, box.top);
        if (clear) {
            m_firstQuads.push_back({k, false, 0, 0, 0, 0});
            pixels += fillOf(v, 1);
            continue;
        }
        // An upright quad of one colour is cut: the parts clear of what stays before it go first,
        // those under it keep their place.
        const auto& q = *reinterpret_cast<const ccV3F_C4B_T2F_Quad*>(v);
        if (!Upright(q) || !OneColour(q) || !AffineTexCoords(q)) {
            stay(box);
            continue;
        }
        // What stays: the parts under the quads before it, joined into a few rectangles that
        // hold them (a rectangle too big keeps a little more in its place, never less).
        std::size_t stays = 0;
        for (std::size_t m = 0; m < m_staying.size(); ++m) {
            const Bounds& o = m_staying[m];
            if (!overlap(o, box.left, box.bottom, box.right, box.top)) continue;
            Piece under{std::max(box.left, o.left), std::max(box.bottom, o.bottom), std::min(box.right, o.right),
                        std::min(box.top, o.top)};
            auto meets = [](const Piece& a, const Piece& b) {
                return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
            };
            auto join = [](Piece& a, const Piece& b) {
                a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
            };
            std::size_t into = stays;
            for (std::size_t i = 0; i < stays && into == stays; ++i)
                if (meets(staying[i], under)) into = i;
            if (into == stays && stays == kMostStays) {
                // The one that grows least.
                double least = 1e300;
                for (std::size_t i = 0; i < stays; ++i) {
                    Piece joined = staying[i];
                    join(joined, under);
                    const double growth = double(joined.x1 - joined.x0) * double(joined.y1 - joined.y0) -
                                          double(staying[i].x1 - staying[i].x0) * double(staying[i].y1 - staying[i].y0);
                    if (growth < least) least = growth, into = i;
                }
            }
            if (into == stays) {
                staying[stays++] = under;
                continue;
            }
            join(staying[into], under);
            // Grown, it may reach others: they join it, so that what stays never overlaps itself.
            for (bool again = true; again;) {
                again = false;
                for (std::size_t i = 0; i < stays; ++i)
                    if (i != into && meets(staying[i], staying[into])) {
                        join(staying[into], staying[i]);
                        staying[i] = staying[--stays];
                        if (into == stays) into = i;
                        again = true;
                        break;
                    }
            }
        }
        // What goes first: the quad around those rectangles (below and above each across the
        // piece, left and right of it between them).
        std::size_t moves = 1;
        moving[0] = {box.left, box.bottom, box.right, box.top};
        bool cut = true;
        for (std::size_t m = 0; cut && m < stays; ++m) {
            const Piece& o = staying[m];
            for (std::size_t i = 0; i < moves;) {
                const Piece p = moving[i];
                if (o.x0 >= p.x1 || o.x1 <= p.x0 || o.y0 >= p.y1 || o.y1 <= p.y0) {
                    ++i;
                    continue;
                }
                Piece rim[kMostRims];
                const std::size_t n = RimsAround(p, o, rim);
                if (moves - 1 + n > kMostPieces) {
                    cut = false;
                    break;
                }
                // The rims lie clear of `o`: put last, they are passed over.
                moving[i] = moving[--moves];
                for (std::size_t r = 0; r < n; ++r) moving[moves++] = rim[r];
            }
        }
        if (!cut || moves == 0) {
            stay(box);
            continue;
        }
        FirstQuad f{k, true, m_firstParts.size(), 0, m_stayParts.size(), 0};
        for (std::size_t i = 0; i < moves; ++i) {
            const Piece& p = moving[i];
            m_firstParts.push_back(UprightPart(q, p.x0, p.y0, p.x1, p.y1));
            pixels += fillOf(&m_firstParts.back().bl, 1);
        }
        for (std::size_t i = 0; i < stays; ++i) {
            const Piece& p = staying[i];
            m_stayParts.push_back(UprightPart(q, p.x0, p.y0, p.x1, p.y1));
            stay(Bounds{p.x0, p.y0, p.x1, p.y1});
        }
        f.firstEnd = m_firstParts.size();
        f.stayEnd = m_stayParts.size();
        m_firstQuads.push_back(f);
    }
    return pixels;
}

namespace {

// Every corner's colour is black: times any texel, its red, green and blue stay 0.
bool BlackColours(const ccV3F_C4B_T2F* corners) {
    for (int i = 0; i < 4; ++i)
        if ((corners[i].colors.r | corners[i].colors.g | corners[i].colors.b) != 0) return false;
    return true;
}

}  // namespace

unsigned GLRenderer::splitsLeft(unsigned pendingCalls) const {
    const unsigned fromBefore = m_splitsAllowed > m_splitsThisFrame ? m_splitsAllowed - m_splitsThisFrame : 0;
    const unsigned calls = frameStats().drawCalls + pendingCalls;
    // A frame that already needs more calls than the one before made without its splits (a page's
    // first frame after the menu's) may have more to come after a scissor or a clear: it splits
    // nothing, and the next frame knows what it costs. Both are counted without their splits. In
    // the frame's last flush nothing is to come, and its own calls bound the splits exactly.
    const unsigned before = kMostDrawCalls - m_splitsAllowed;
    const unsigned unsplit = calls > m_splitsThisFrame ? calls - m_splitsThisFrame : 0;
    if (unsplit > before && g_endingFrame != this) return 0;
    const unsigned ofThisFrame = calls < kMostDrawCalls ? kMostDrawCalls - calls : 0;
    return std::min(fromBefore, ofThisFrame);
}

void GLRenderer::markPlainQuads(const Batch& batch, unsigned callsAfter) {
    const std::size_t quads = batch.vertices.size() / 4;
    m_plain.assign(quads, 0);
    if (!m_shortcuts || batch.over) return;
    if (batch.texture == m_whiteTexture) {
        m_plain.assign(quads, 1);
        return;
    }
    const TextureCoverage* coverage = batch.coverage;
    for (std::size_t k = 0; k < quads; ++k) {
        const ccV3F_C4B_T2F* corners = &batch.vertices[k * 4];
        // A black quad over opaque texels shows black with its own alpha.
        if (k < batch.solid.size() && batch.solid[k] && BlackColours(corners)) {
            m_plain[k] = 1;
            continue;
        }
        if (!coverage) continue;
        ccV3F_C4B_T2F_Quad q;
        std::memcpy(&q, corners, sizeof q);
        // Over opaque white texels a quad shows its corners' colours alone.
        if (coverage->allWhite(SampledTexels(q, coverage->width(), coverage->height()))) m_plain[k] = 1;
    }
    // A run drawn apart costs a draw call, and one more for the textured quads after it: only big
    // runs are worth it, the biggest first, within what the frame may still spend on splits.
    m_plainRuns.clear();
    for (std::size_t k = 0; k < quads;) {
        if (!m_plain[k]) {
            ++k;
            continue;
        }
        std::size_t end = k + 1;
        while (end < quads && m_plain[end]) ++end;
        m_plainRuns.push_back({k, end, fillOf(&batch.vertices[k * 4], end - k)});
        k = end;
    }
    if (m_plainRuns.size() == 1 && m_plainRuns[0].first == 0 && m_plainRuns[0].end == quads) return;
    std::sort(m_plainRuns.begin(), m_plainRuns.end(),
              [](const PlainRun& a, const PlainRun& b) { return a.pixels > b.pixels; });
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    unsigned left = splitsLeft(callsAfter + 1);  // this batch's own call and those after it
    for (const PlainRun& run : m_plainRuns) {
        const unsigned cost = unsigned(run.first > 0) + unsigned(run.end < quads);
        const bool worth = run.pixels >= screen * kPlainShare && cost <= left;
        if (worth) {
            m_splitsThisFrame += cost;
            left -= cost;
        } else {
            std::fill(m_plain.begin() + std::ptrdiff_t(run.first), m_plain.begin() + std::ptrdiff_t(run.end), 0);
        }
    }
}

const GLRenderer::Batch& GLRenderer::insideViewport(const Batch& batch) {
    if (!m_shortcuts || m_winSize.width <= 0 || m_winSize.height <= 0 || m_viewport.size.width <= 0 ||
        m_viewport.size.height <= 0)
        return batch;
    // The viewport in world points, a 256th of a pixel inside it (the rasteriser's step), so that a
    // corner on its edge is not pushed past it by rounding; no pixel centre lies in that margin.
    const float sx = m_viewport.size.width / m_winSize.width, sy = m_viewport.size.height / m_winSize.height;
    const float mx = 1.f / 256 / sx, my = 1.f / 256 / sy;
    const CutBox box{mx, my, m_winSize.width - mx, m_winSize.height - my};
    auto reachesPast = [&box](const ccV3F_C4B_T2F_Quad& q) {
        for (const ccV3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr})
            if (v->vertices.x < box.left || v->vertices.x > box.right || v->vertices.y < box.bottom ||
                v->vertices.y > box.top)
                return true;
        return false;
    };
    bool changed = false;
    const std::size_t quads = batch.vertices.size() / 4;
    ccV3F_C4B_T2F_Quad pieces[kMostCutTriangles];
    for (std::size_t k = 0; k < quads; ++k) {
        ccV3F_C4B_T2F_Quad q;
        std::memcpy(&q, &batch.vertices[k * 4], sizeof q);
        const QuadCut cut = CutUprightQuad(q, box);
        int count = 1;  // q, as cut
        if (cut == QuadCut::Outside) {
            count = 0;
        } else if (cut == QuadCut::Kept && reachesPast(q)) {
            count = CutQuadToTriangles(q, box, pieces);  // turned: what is inside, as triangles
        } else if (cut != QuadCut::Cut) {
            if (changed) {
                m_inside.vertices.insert(m_inside.vertices.end(), &batch.vertices[k * 4], &batch.vertices[k * 4] + 4);
                m_inside.solid.push_back(k < batch.solid.size() ? batch.solid[k] : 0);
            }
            continue;
        }
        if (!changed) {
            changed = true;
            m_inside.vertices.assign(batch.vertices.begin(), batch.vertices.begin() + std::ptrdiff_t(k * 4));
            m_inside.solid.assign(batch.solid.begin(), batch.solid.begin() + std::ptrdiff_t(std::min(k, batch.solid.size())));
        }
        const ccV3F_C4B_T2F_Quad* from = cut == QuadCut::Cut ? &q : pieces;
        for (int i = 0; i < count; ++i) {
            const ccV3F_C4B_T2F* v = &from[i].bl;
            m_inside.vertices.insert(m_inside.vertices.end(), v, v + 4);
            m_inside.solid.push_back(k < batch.solid.size() ? batch.solid[k] : 0);
        }
    }
    if (!changed) return batch;
    m_inside.serial = batch.serial;
    m_inside.texture = batch.texture;
    m_inside.blend = batch.blend;
    m_inside.coverage = batch.coverage;
    m_inside.opaque = batch.opaque;
    m_inside.over = batch.over;
    m_inside.under = batch.under;
    m_inside.keepsAlpha = batch.keepsAlpha;
    m_inside.parts = batch.parts;
    m_inside.pixels = batch.pixels;
    m_inside.box = batch.box;
    return m_inside;
}

// Sampling is most of what a software rasteriser spends on a textured pixel: the quads whose
// texels leave their colours as they are draw with the colour program, in runs of the batch's order.
void GLRenderer::markOpaqueAfter() {
    m_opaqueAfter.assign(m_batchCount, 0);
    if (!m_shortcuts || !m_rectangleScenes) return;
    // Only a quad of a tile's size or more can cover a whole tile.
    constexpr double kTile = 64.0 * 64.0;
    double after = 0;
    for (std::size_t i = m_batchCount; i-- > 0;) {
        m_opaqueAfter[i] = after;
        const Batch& b = m_batches[i];
        const std::size_t quads = b.vertices.size() / 4;
        if (b.keepsAlpha) continue;  // the rasteriser cannot drop what is under a write that keeps some of it
        for (std::size_t k = 0; k < quads; ++k) {
            if (!b.opaque && !(k < b.solid.size() && b.solid[k])) continue;
            const double pixels = fillOf(&b.vertices[k * 4], 1);
            if (pixels >= kTile) after += pixels;
        }
    }
}

const GLRenderer::Batch& GLRenderer::groupForScenes(const Batch& batch, unsigned callsAfter, std::size_t& ownFirst,
                                                    std::size_t& ownEnd) {
    const std::size_t quads = batch.vertices.size() / 4;
    ownFirst = ownEnd = quads;
    if (!m_shortcuts || !m_rectangleScenes || quads == 0 || batch.over) return batch;
    // The rasteriser drops what a later opaque quad covers in a tile of the same scene: a flush
    // before big opaque quads would have it fill those pixels for nothing.
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    if (m_opaqueLater >= screen * kOpaqueAfterAScene) return batch;
    const SceneGroups groups = GroupForScenes(batch.vertices.data(), quads, m_order);
    if (groups.own == 0) return batch;
    // Each group but the one of its own costs a draw call more. The whole batch in a scene of its
    // own costs none, and is as good where the rectangles around it fill little (a figure's parts).
    double own = 0;
    for (std::size_t k = groups.before; k < groups.before + groups.own; ++k)
        own += fillOf(&batch.vertices[std::size_t(m_order[k]) * 4], 1);
    const unsigned calls = unsigned(groups.before > 0) + unsigned(groups.before + groups.own < quads);
    if (calls == 0 || batch.pixels - own < screen * kOwnSceneShare || splitsLeft(callsAfter + 1) < calls) {
        ownFirst = 0;
        return batch;
    }
    m_splitsThisFrame += calls;
    ownFirst = groups.before;
    ownEnd = groups.before + groups.own;
    m_ordered.vertices.resize(batch.vertices.size());
    m_ordered.solid.assign(quads, 0);
    for (std::size_t k = 0; k < quads; ++k) {
        const std::size_t from = m_order[k];
        std::memcpy(&m_ordered.vertices[k * 4], &batch.vertices[from * 4], 4 * sizeof(ccV3F_C4B_T2F));
        if (from < batch.solid.size()) m_ordered.solid[k] = batch.solid[from];
    }
    m_ordered.serial = batch.serial;
    m_ordered.texture = batch.texture;
    m_ordered.blend = batch.blend;
    m_ordered.coverage = batch.coverage;
    m_ordered.opaque = batch.opaque;
    m_ordered.keepsAlpha = batch.keepsAlpha;
    m_ordered.parts = batch.parts;
    m_ordered.pixels = batch.pixels;
    m_ordered.box = batch.box;
    return m_ordered;
}

void GLRenderer::draw(const Batch& whole, unsigned callsAfter) {
    std::size_t ownFirst = 0, ownEnd = 0;
    const Batch& batch = groupForScenes(insideViewport(whole), callsAfter, ownFirst, ownEnd);
    markPlainQuads(batch, callsAfter);
    applyBlend(batch.blend);
    applyBlendEnabled(m_blendWanted && !batch.opaque);
    if (batch.keepsAlpha) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    // The vertices are read from the batch's own memory, not a buffer object: Mesa's software
    // renderer then knows the range of vertices a draw uses, and hands draws of up to 4,096 indices to
    // its set-up whole (from a buffer object it sets up pieces of 1,023 indices, which cut quads in two).
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glEnableVertexAttribArray(kCCVertexAttrib_Color);
    const std::size_t quads = batch.vertices.size() / 4;
    int program = -1;  // 1: the colour program, 0: the textured one
    for (std::size_t first = 0; first < quads;) {
        const bool plain = m_plain[first] != 0;
        std::size_t end = first + 1;
        while (end < quads && (m_plain[end] != 0) == plain && end - first < kMaxQuadsPerDraw && end != ownFirst &&
               end != ownEnd)
            ++end;
        // A flush ends the rasteriser's scene: the tiles of the quads of their own are judged apart.
        const bool own = first >= ownFirst && first < ownEnd;
        if (own != m_ownScene) {
            glFlush();
            m_ownScene = own;
        }
        if (program != int(plain)) {
            program = int(plain);
            if (plain) {
                glUseProgram(m_colorProgram);
                glUniformMatrix4fv(m_colorMvp, 1, GL_FALSE, m_projection);
                glDisableVertexAttribArray(kCCVertexAttrib_TexCoords);
            } else {
                if (batch.over) {
                    glUseProgram(m_overProgram);
                    glUniformMatrix4fv(m_overMvp, 1, GL_FALSE, m_projection);
                    glUniform1i(m_overSampler, 0);
                    const ccColor4B& u = batch.under;
                    glUniform4f(m_overUnder, u.r / 255.f, u.g / 255.f, u.b / 255.f, u.a / 255.f);
                } else {
                    glUseProgram(m_texturedProgram);
                    glUniformMatrix4fv(m_texturedMvp, 1, GL_FALSE, m_projection);
                    glUniform1i(m_texturedSampler, 0);
                }
                glActiveTexture(GL_TEXTURE0);
                bindTexture(batch.texture);
                glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
            }
        }
        const std::size_t n = end - first;
        const char* base = reinterpret_cast<const char*>(&batch.vertices[first * 4]);
        glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, sizeof(ccV3F_C4B_T2F),
                              base + offsetof(ccV3F_C4B_T2F, vertices));
        glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ccV3F_C4B_T2F),
                              base + offsetof(ccV3F_C4B_T2F, colors));
        glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(ccV3F_C4B_T2F),
                              base + offsetof(ccV3F_C4B_T2F, texCoords));
        glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
        addDraws(1);
        countDrawCall(unsigned(n * 2));
        first = end;
    }
    if (batch.keepsAlpha) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Into the picture, only its band is filled.
    const double pixels = m_inPicture ? fillWithin(batch.vertices.data(), quads, m_pictureBand) : batch.pixels;
    countFill(pixels, m_blendOn);
    if (m_blendOn && batch.blend.dst == GL_ONE) m_addedFill += pixels;
    if (batch.parts) m_partsMoved += batch.pixels;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GLRenderer::drawStackedQuads(CCTexture2D* const* textures, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                                  const ccBlendFunc& blend) {
    if (!drawAsOne(textures, quads, count, blend)) Renderer::drawStackedQuads(textures, quads, count, blend);
}

bool GLRenderer::drawAsOne(CCTexture2D* const* textures, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                           const ccBlendFunc& blend) {
    if (!m_ready || !m_shortcuts || m_stacksFail || !m_blendWanted || count < 2 || count > kMostStackLayers)
        return false;
    // Premultiplied "over" alone is associative.
    if (!(blend == ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA})) return false;
    const ccV3F_C4B_T2F* place = &quads[0].bl;
    for (std::size_t i = 0; i < count; ++i) {
        if (!textures[i] || !textures[i]->hasPremultipliedAlpha()) return false;
        const ccV3F_C4B_T2F* corners = &quads[i].bl;
        for (int k = 0; k < 4; ++k)
            if (corners[k].vertices.x != place[k].vertices.x || corners[k].vertices.y != place[k].vertices.y)
                return false;
    }
    // Only a big place is worth the composing.
    const CCAffineTransform& t = currentMatrix();
    ccV3F_C4B_T2F onScreen[4];
    for (int k = 0; k < 4; ++k) {
        onScreen[k] = place[k];
        onScreen[k].vertices.x = t.a * place[k].vertices.x + t.c * place[k].vertices.y + t.tx;
        onScreen[k].vertices.y = t.b * place[k].vertices.x + t.d * place[k].vertices.y + t.ty;
    }
    const double screen = double(m_viewport.size.width) * double(m_viewport.size.height);
    if (fillOf(onScreen, 1) < screen * kStackShare) return false;
    m_stackLayers.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        StackLayer& layer = m_stackLayers[i];
        layer.texture = textures[i]->getName();
        layer.serial = textures[i]->coverage().serial();
        layer.width = int(textures[i]->getPixelsWide());
        layer.height = int(textures[i]->getPixelsHigh());
        layer.quad = quads[i];
        // Composed with one colour a layer. A texture without a coverage serial is not composed:
        // its name alone does not say that texels read back under it are still its own.
        if (layer.texture == 0 || layer.serial == 0 || !OneColour(quads[i])) return false;
        if (std::find(m_unreadSheets.begin(), m_unreadSheets.end(), layer.serial) != m_unreadSheets.end())
            return false;
    }
    int columns = 0, rows = 0;
    if (!StackTexture::Fit(m_stackLayers.data(), count, columns, rows)) return false;
    // Only the texels the place shows on the screen are composed.
    float px[4], py[4];
    const float sx = m_viewport.size.width / m_winSize.width, sy = m_viewport.size.height / m_winSize.height;
    for (int k = 0; k < 4; ++k) {
        px[k] = m_viewport.origin.x + onScreen[k].vertices.x * sx;
        py[k] = m_viewport.origin.y + onScreen[k].vertices.y * sy;
    }
    const TexelRect shown = StackTexture::Shown(columns, rows, px, py, clipRect());
    // One that holds them as they are now is drawn as it is; else one that no frame in flight
    // reads (nor this one) is composed: one of the same size, or a new one.
    StackTexture* stack = nullptr;
    for (const std::unique_ptr<StackTexture>& s : m_stacks)
        if (s->current(m_stackLayers.data(), count, shown)) {
            stack = s.get();
            break;
        }
    if (!stack) {
        for (const std::unique_ptr<StackTexture>& s : m_stacks)
            if (s->used + kStackTurns <= m_frames && s->columns() == columns && s->rows() == rows &&
                (!stack || s->used < stack->used))
                stack = s.get();
        if (!stack && m_stacks.size() >= kMostStacks) return false;
        if (!stack) {
            auto made = std::make_unique<StackTexture>();
            if (!made->create(columns, rows, m_bgraTextures)) {
                m_stacksFail = true;
                return false;
            }
            m_stacks.push_back(std::move(made));
            stack = m_stacks.back().get();
        }
        if (!compose(*stack, m_stackLayers.data(), count, shown)) return false;
    }
    stack->used = m_frames;
    // The place, its colours all in the texture.
    ccV3F_C4B_T2F_Quad one = quads[count - 1];
    ccTex2F coords[4];
    StackTexture::DrawCoords(columns, rows, coords);
    ccV3F_C4B_T2F* corners = &one.bl;
    for (int k = 0; k < 4; ++k) {
        corners[k].colors = ccColor4B{255, 255, 255, 255};
        corners[k].texCoords = coords[k];
    }
    addQuads(stack->texture(), blend, &one, 1, false, nullptr);
    return true;
}

bool GLRenderer::compose(StackTexture& stack, const StackLayer* layers, std::size_t count, const TexelRect& texels) {
    const StackTexture::Texels* read[kMostStackLayers];
    for (std::size_t i = 0; i < count; ++i) {
        read[i] = layerTexels(layers[i], stack.columns(), stack.rows());
        if (!read[i]) return false;
    }
    StackTexture::Compose(layers, read, count, stack.columns(), stack.rows(), texels, stack.bgra(), m_composed);
    bindTexture(stack.texture());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLenum format = stack.bgra() ? GL_BGRA_EXT : GL_RGBA;
    glTexSubImage2D(GL_TEXTURE_2D, 0, texels.x0, texels.y0, texels.x1 - texels.x0, texels.y1 - texels.y0, format,
                    GL_UNSIGNED_BYTE, m_composed.data());
    stack.remember(layers, count, texels);
    // A small one's bytes are kept: its parts over a flat colour are laid over it from them.
    if (std::size_t(texels.x1 - texels.x0) * std::size_t(texels.y1 - texels.y0) <= kMostKeptStackTexels)
        stack.keep(m_composed);
    return true;
}

const StackTexture::Texels* GLRenderer::layerTexels(const StackLayer& layer, int columns, int rows) {
    // The texels the walk reaches: those under the composed texture's corners, and all between.
    const TexelWalk w = StackTexture::Walk(layer, columns, rows);
    TexelRect rect{w.x0, w.y0, w.x0 + 1, w.y0 + 1};
    for (const int x : {0, columns - 1})
        for (const int y : {0, rows - 1}) {
            const int tx = w.x0 + x * w.alongX + y * w.upX, ty = w.y0 + x * w.alongY + y * w.upY;
            rect = TexelRect{std::min(rect.x0, tx), std::min(rect.y0, ty), std::max(rect.x1, tx + 1),
                             std::max(rect.y1, ty + 1)};
        }
    if (rect.x0 < 0 || rect.y0 < 0 || rect.x1 > layer.width || rect.y1 > layer.height) return nullptr;
    return sheetTexels(layer.texture, layer.serial, rect);
}

const StackTexture::Texels* GLRenderer::sheetTexels(GLuint texture, uint64_t serial, const TexelRect& rect) {
    for (KeptTexels& k : m_layerTexels)
        if (k.texture == texture && k.serial == serial && rect.x0 >= k.texels.rect.x0 &&
            rect.y0 >= k.texels.rect.y0 && rect.x1 <= k.texels.rect.x1 && rect.y1 <= k.texels.rect.y1) {
            k.used = m_frames;
            return &k.texels;
        }
    // Read once through a framebuffer of the texture. Its texels are never drawn into, so what is
    // read does not depend on the frames in flight.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_FRAMEBUFFER, reader);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    KeptTexels kept{texture, serial, {rect, {}}, m_frames};
    bool read = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (read) {
        kept.texels.rgba.resize(std::size_t(rect.x1 - rect.x0) * std::size_t(rect.y1 - rect.y0) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0, GL_RGBA, GL_UNSIGNED_BYTE,
                     kept.texels.rgba.data());
        read = glGetError() == GL_NO_ERROR;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glDeleteFramebuffers(1, &reader);
    if (!read) {
        m_unreadSheets.push_back(serial);
        return nullptr;
    }
    m_layerTexels.push_back(std::move(kept));
    return &m_layerTexels.back().texels;
}

void GLRenderer::drawPrimitives(GLenum mode, const CCPoint* vertices, std::size_t count, const ccColor4F& color,
                                float pointSize) {
    putScissorInForce();
    flush();
    if (!m_ready || count == 0) return;
    clearIfPending();
    m_ontoBlack = false;
    m_flat.forget();
    m_drewThisFrame = true;
    std::vector<GLfloat> xy(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        xy[i * 2] = vertices[i].x;
        xy[i * 2 + 1] = vertices[i].y;
    }
    float mvp[16];
    Mvp(m_projection, currentMatrix(), mvp);
    glUseProgram(m_uColorProgram);
    glUniformMatrix4fv(m_uColorMvp, 1, GL_FALSE, mvp);
    glUniform4f(m_uColorColor, color.r * m_keep, color.g * m_keep, color.b * m_keep, color.a);
    glUniform1f(m_uColorPointSize, pointSize);
    applyBlend(ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    applyBlendEnabled(m_blendWanted);
    glDisableVertexAttribArray(kCCVertexAttrib_Color);
    glDisableVertexAttribArray(kCCVertexAttrib_TexCoords);
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, xy.data());
    glDrawArrays(mode, 0, GLsizei(count));
    addDraws(1);
    countDrawCall(mode == GL_TRIANGLE_FAN && count >= 3 ? unsigned(count - 2) : 0u);
}

// Pending quads were submitted under the old rectangle: drawn before it changes. With the
// shortcuts, only once a quad reaches past the new one (see keepWithinScissor).
void GLRenderer::pushScissor(int x, int y, int width, int height) {
    if (m_shortcuts && m_ready) {
        m_scissors.push_back(ScissorRect{x, y, width, height});
        return;
    }
    flush();
    Renderer::pushScissor(x, y, width, height);
    applyScissor();
}

void GLRenderer::popScissor() {
    if (m_scissorsInForce < m_scissors.size()) {
        // Never set: what was drawn under it lies inside it and the rectangle in force alike.
        m_scissors.pop_back();
        return;
    }
    flush();
    Renderer::popScissor();
    applyScissor();
}

void GLRenderer::putScissorInForce() {
    if (m_scissorsInForce == m_scissors.size()) return;
    flush();
    applyScissor();
}

bool GLRenderer::keepWithinScissor(Bounds& box) {
    if (m_scissorsInForce == m_scissors.size() || m_winSize.width <= 0 || m_winSize.height <= 0) return true;
    const float sx = m_viewport.size.width / m_winSize.width, sy = m_viewport.size.height / m_winSize.height;
    const float ox = m_viewport.origin.x, oy = m_viewport.origin.y;
    // In frame pixels. An edge less than half a pixel past a side reaches no pixel centre beyond it.
    auto pixels = [&](const Bounds& b) {
        return Bounds{ox + b.left * sx, oy + b.bottom * sy, ox + b.right * sx, oy + b.top * sy};
    };
    const ScissorRect& inner = m_scissors.back();
    const PixelRect inForce = clipRect();
    constexpr float kSlack = 0.25f;
    auto inside = [&](const Bounds& p) {
        return p.left >= float(inner.x) - kSlack && p.bottom >= float(inner.y) - kSlack &&
               p.right <= float(inner.x + inner.width) + kSlack && p.top <= float(inner.y + inner.height) + kSlack &&
               p.left >= inForce.left - kSlack && p.bottom >= inForce.bottom - kSlack &&
               p.right <= inForce.right + kSlack && p.top <= inForce.top + kSlack;
    };
    auto outside = [&](const Bounds& p) {
        return p.right <= float(inner.x) + kSlack || p.top <= float(inner.y) + kSlack ||
               p.left >= float(inner.x + inner.width) - kSlack || p.bottom >= float(inner.y + inner.height) - kSlack;
    };
    if (inside(pixels(box))) return true;
    auto quadBox = [](const ccV3F_C4B_T2F_Quad& q) {
        Bounds b;
        for (const ccV3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) b.add(v->vertices.x, v->vertices.y);
        return b;
    };
    // The scissor in world points, a 256th of a pixel inside it (as the viewport's cut is).
    const float mx = 1.f / 256 / sx, my = 1.f / 256 / sy;
    const CutBox cut{(float(inner.x) - ox) / sx + mx, (float(inner.y) - oy) / sy + my,
                     (float(inner.x + inner.width) - ox) / sx - mx, (float(inner.y + inner.height) - oy) / sy - my};
    bool anyOutside = false, anyCut = false;
    for (ccV3F_C4B_T2F_Quad& q : m_scratch) {
        const Bounds p = pixels(quadBox(q));
        if (outside(p)) {
            anyOutside = true;
            continue;
        }
        if (inside(p)) continue;
        // An upright quad across it is cut to it, as the viewport cuts one; others need it set.
        ccV3F_C4B_T2F_Quad part = q;
        if (CutUprightQuad(part, cut) != QuadCut::Cut || !inside(pixels(quadBox(part)))) {
            putScissorInForce();
            return true;
        }
        q = part;
        anyCut = true;
    }
    // Quads wholly outside the scissor show nothing.
    if (anyOutside)
        m_scratch.erase(std::remove_if(m_scratch.begin(), m_scratch.end(),
                                       [&](const ccV3F_C4B_T2F_Quad& q) { return outside(pixels(quadBox(q))); }),
                        m_scratch.end());
    if (anyOutside || anyCut) {
        box = Bounds{};
        for (const ccV3F_C4B_T2F_Quad& q : m_scratch) {
            const Bounds b = quadBox(q);
            box.add(b.left, b.bottom);
            box.add(b.right, b.top);
        }
    }
    return !m_scratch.empty();
}

void GLRenderer::applyScissor() {
    m_scissorsInForce = m_scissors.size();
    if (!m_ready) return;
    if (m_scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const ScissorRect& r = m_scissors.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
}

void GLRenderer::setBlendEnabled(bool enabled) {
    flush();
    m_blendWanted = enabled;
    if (!m_ready) return;
    applyBlendEnabled(enabled);
}

GLuint GLRenderer::createTexture(const void* pixels, int width, int height, GLenum format, GLenum type) {
    flush();
    if (!m_ready) return 0;
    std::vector<uint8_t> bgra;
    if (m_bgraTextures && RepackAsBgra8(pixels, std::size_t(width) * std::size_t(height), format, type, bgra)) {
        format = GL_BGRA_EXT;
        type = GL_UNSIGNED_BYTE;
        pixels = bgra.data();
    }
    const bool large = std::size_t(width) * std::size_t(height) * 4 >= kLargeTextureBytes;
    GLuint tex = 0;
    if (large && m_spare.name && m_spare.width == width && m_spare.height == height && m_spare.format == format &&
        m_spare.type == type) {
        // The same size and format: the driver writes the new texels into the storage it has.
        tex = m_spare.name;
        m_spare = LargeTexture();
    } else {
        glGenTextures(1, &tex);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    m_boundTexture = tex;
    m_textureKnown = true;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, type, pixels);
    if (large) m_largeTextures.push_back({tex, width, height, format, type, 0});
    return tex;
}

void GLRenderer::setTextureFiltering(GLuint texture, bool linear) {
    flush();
    if (!m_ready || !texture) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    m_boundTexture = texture;
    m_textureKnown = true;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}

void GLRenderer::deleteTexture(GLuint texture) {
    if (!texture || !m_ready) return;
    for (std::size_t i = 0; i < m_batchCount; ++i)
        if (m_batches[i].texture == texture) {
            flush();
            break;
        }
    auto large = std::find_if(m_largeTextures.begin(), m_largeTextures.end(),
                              [texture](const LargeTexture& t) { return t.name == texture; });
    if (large != m_largeTextures.end()) {
        // Kept, and drawn no more, until a texture like it is made or its frames are up.
        dropSpareTexture();
        m_spare = *large;
        m_spare.deletedInFrame = m_frames;
        m_largeTextures.erase(large);
        return;
    }
    glDeleteTextures(1, &texture);
    if (texture == m_boundTexture) m_boundTexture = 0;  // deleting the bound texture binds 0
}

void GLRenderer::dropSpareTexture() {
    if (!m_spare.name) return;
    glDeleteTextures(1, &m_spare.name);
    if (m_spare.name == m_boundTexture) m_boundTexture = 0;
    m_spare = LargeTexture();
}


void GLRenderer::numberQuads(GLuint texture, const ccBlendFunc& blend, bool opaqueTexture,
                             const TextureCoverage* coverage) {
    const float screen = m_winSize.width * m_winSize.height;
    const uint64_t serial = coverage ? coverage->serial() : 0;
    // A texture the game loaded (its coverage names its texels: a sheet written into another's
    // storage gets a new one) or the white one. A composed stack's, or one made by a caller, may
    // change its texels under the same name and quad.
    const bool knownTexels = texture == m_whiteTexture || (coverage && coverage->known());
    for (ccV3F_C4B_T2F_Quad& q : m_scratch) {
        const uint32_t id = ++m_ids;
        for (ccV3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->vertices.z = float(id);
        // Only what a scissor leaves whole, and what the picture's cells can cut.
        if (!knownTexels || !m_scissors.empty() || !Upright(q) || !OneColour(q) || !AffineTexCoords(q)) continue;
        const Bounds b = Bounds::Of(&q.bl);
        if ((b.right - b.left) * (b.top - b.bottom) < screen * float(kFixedShare)) continue;
        uint64_t hash = 0xcbf29ce484222325ull;
        auto mix = [&hash](uint64_t word) {
            hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
            hash ^= hash >> 29;
        };
        mix(uint64_t(texture) << 32 | uint64_t(blend.src) << 16 | uint64_t(blend.dst) << 1 | uint64_t(opaqueTexture));
        mix(serial);
        for (const ccV3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            mix(FloatBits(v->vertices.x) << 32 | FloatBits(v->vertices.y));
            mix(FloatBits(v->texCoords.u) << 32 | FloatBits(v->texCoords.v));
            mix(uint64_t(v->colors.r) | uint64_t(v->colors.g) << 8 | uint64_t(v->colors.b) << 16 |
                uint64_t(v->colors.a) << 24);
        }
        const bool covers =
            b.left <= 0 && b.bottom <= 0 && b.right >= m_winSize.width && b.top >= m_winSize.height;
        m_entries.push_back(FixedEntry{id, hash, m_fixed.seen(hash), covers, q, texture, blend, opaqueTexture, coverage});
    }
}

bool GLRenderer::keepsPicture() {
    if (!m_keptOn || !m_scissors.empty() || m_drewThisFrame || m_keep < 1.f || m_picture.failed() ||
        m_viewport.origin.x != 0 || m_viewport.origin.y != 0 || !viewportCoversFrame() || m_winSize.width <= 0 ||
        m_winSize.height <= 0)
        return false;
    const FixedEntry* overlay = nullptr;
    for (auto at = m_entries.rbegin(); at != m_entries.rend(); ++at)
        if (at->frames >= kFixedFrames && at->coversScreen) {
            overlay = &*at;
            break;
        }
    if (!overlay) return false;
    m_overlayId = overlay->id;
    m_ofPicture.assign(std::size_t(m_ids) + 1, 0);
    // What the picture holds: the frame's size, clear colour and projection, and its quads in order.
    m_key.clear();
    m_key.push_back(uint64_t(uint32_t(m_frameWidth)) << 32 | uint32_t(m_frameHeight));
    m_key.push_back(FloatBits(m_viewport.size.width) << 32 | FloatBits(m_viewport.size.height));
    m_key.push_back(FloatBits(m_frameClear.r) << 32 | FloatBits(m_frameClear.g));
    m_key.push_back(FloatBits(m_frameClear.b) << 32 | FloatBits(m_frameClear.a));
    for (int i = 0; i < 16; i += 2) m_key.push_back(FloatBits(m_projection[i]) << 32 | FloatBits(m_projection[i + 1]));
    for (const FixedEntry& e : m_entries)
        if (e.id <= m_overlayId && e.frames >= kFixedFrames) {
            m_ofPicture[e.id] = 1;
            m_key.push_back(e.hash);
        }
    if (m_key == m_pictureKey) return true;
    if (m_key != m_drawingKey) {
        if (m_pictureEverBegun && m_frames - m_pictureBegun < kRedrawFrames) return false;
        forgetBinding(m_picture.texture());
        if (!m_picture.make(int(m_viewport.size.width), int(m_viewport.size.height))) return false;
        m_drawingKey = m_key;
        m_pictureKey.clear();
        m_bandsDrawn = 0;
        m_pictureBegun = m_frames;
        m_pictureEverBegun = true;
    }
    drawPictureBand();
    if (++m_bandsDrawn < kPictureBands) return false;
    m_pictureKey = m_key;
    return true;
}

void GLRenderer::drawPictureBand() {
    const int w = m_picture.width(), h = m_picture.height();
    // Bands of whole rows of the rasteriser's 64-pixel tiles: Mesa's software rasteriser fills a
    // tile that a scissor cuts by another path than a whole one.
    constexpr int kTile = 64;
    const int tiles = (h + kTile - 1) / kTile;
    const int y0 = std::min(h, kTile * (tiles * int(m_bandsDrawn) / int(kPictureBands)));
    const int y1 = std::min(h, kTile * (tiles * int(m_bandsDrawn + 1) / int(kPictureBands)));
    // The frame's pending quads and what it knows of what it drew wait aside.
    std::swap(m_batches, m_pictureBatches);
    const std::size_t count = m_batchCount, current = m_current;
    m_batchCount = 0;
    m_current = 0;
    std::vector<Occluder> occluders;
    occluders.swap(m_occluders);
    const FlatCells flat = m_flat;
    const DrawnAreas drawn = m_drawn;
    const bool ontoBlack = m_ontoBlack, clearPending = m_clearPending;

    m_picture.beginDrawing();
    if (m_bandsDrawn == 0) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(m_frameClear.r, m_frameClear.g, m_frameClear.b, m_frameClear.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    m_clearPending = false;
    // A scissor only in GL: the quads are placed and cut as in the frame, whatever the band (cut
    // otherwise, they would sample a step apart from the frame's). The band as the frame's rows
    // have it (from the bottom), for what they fill; the picture's rows run from the top.
    m_pictureBand = PixelRect{0, float(h - y1), float(w), float(h - y0)};
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, y0, w, y1 - y0);
    m_drawn.reset(m_winSize.width, m_winSize.height);
    m_ontoBlack = OpaqueBlack(m_frameClear);
    resetFlat(m_frameClear);
    m_inPicture = true;
    for (const FixedEntry& e : m_entries)
        if (e.id <= m_overlayId && m_ofPicture[e.id])
            addQuads(e.texture, e.blend, &e.quad, 1, e.opaqueTexture, e.coverage);
    flush();
    m_inPicture = false;
    m_picture.endDrawing();
    glDisable(GL_SCISSOR_TEST);
    ++m_pictureBands;

    std::swap(m_batches, m_pictureBatches);
    m_batchCount = count;
    m_current = current;
    m_occluders.swap(occluders);
    m_flat = flat;
    m_drawn = drawn;
    m_ontoBlack = ontoBlack;
    m_clearPending = clearPending;
}

void GLRenderer::copyPicture() {
    // What an upright rectangle (world points) fills on the screen.
    const float sx = m_viewport.size.width / m_winSize.width, sy = m_viewport.size.height / m_winSize.height;
    auto fill = [&](float x0, float y0, float x1, float y1) {
        const double w = std::min(x1, m_winSize.width) - std::max(x0, 0.f);
        const double h = std::min(y1, m_winSize.height) - std::max(y0, 0.f);
        return w > 0 && h > 0 ? w * h * double(sx) * double(sy) : 0.0;
    };
    auto ofPicture = [&](const ccV3F_C4B_T2F* v) {
        const uint32_t id = uint32_t(v->vertices.z);
        return id != 0 && id <= m_overlayId && m_ofPicture[id] != 0;
    };
    m_cells.reset(m_winSize.width, m_winSize.height);
    m_pictureParts.clear();
    for (std::size_t i = 0; i < m_batchCount; ++i) {
        const Batch& b = m_batches[i];
        const std::size_t quads = b.vertices.size() / 4;
        for (std::size_t j = 0; j < quads; ++j) {
            const ccV3F_C4B_T2F* v = &b.vertices[j * 4];
            const Bounds box = Bounds::Of(v);
            if (ofPicture(v)) {
                m_pictureParts.push_back(PicturePart{box, i});
                continue;
            }
            const uint32_t id = uint32_t(v->vertices.z);
            if (id < m_overlayId) {
                m_cells.markDirty(ScreenCells::Rect{box.left, box.bottom, box.right, box.top});
            } else if (!b.keepsAlpha && (b.solid[j] & kSolid) &&
                       Upright(*reinterpret_cast<const ccV3F_C4B_T2F_Quad*>(v))) {
                // Drawn over the picture's cells and covering them: neither is drawn there.
                m_cells.markHidden(ScreenCells::Rect{box.left, box.bottom, box.right, box.top});
            }
        }
    }
    if (m_pictureParts.empty()) return;
    // The keep rectangles come in order of their bottoms: those past a box's top are not looked at.
    auto eachKept = [&](const Bounds& box, auto&& take) {
        for (const ScreenCells::Rect& r : m_keepRects) {
            if (r.bottom >= box.top) break;
            const float x0 = std::max(box.left, r.left), x1 = std::min(box.right, r.right);
            const float y0 = std::max(box.bottom, r.bottom), y1 = std::min(box.top, r.top);
            if (x0 < x1 && y0 < y1) take(x0, y0, x1, y1);
        }
    };
    // A piece of the picture's quads that the dirty cells would cut into parts costing more to
    // set up than the copy saves of it is drawn whole, its cells not copied.
    m_cells.keepRects(m_keepRects);
    bool grew = false;
    for (const PicturePart& part : m_pictureParts) {
        const Bounds& box = part.box;
        std::size_t parts = 0;
        double kept = 0;
        eachKept(box, [&](float x0, float y0, float x1, float y1) {
            ++parts;
            kept += fill(x0, y0, x1, y1);
        });
        if (parts > 1 && fill(box.left, box.bottom, box.right, box.top) - kept < double(parts) * kPartPixels) {
            m_cells.markDirty(ScreenCells::Rect{box.left, box.bottom, box.right, box.top});
            grew = true;
        }
    }
    m_cells.copyRects(m_copyRects);
    double copied = 0;
    for (const ScreenCells::Rect& r : m_copyRects) copied += fill(r.left, r.bottom, r.right, r.top);
    if (copied < kLeastCopyShare * double(m_viewport.size.width) * double(m_viewport.size.height)) return;
    if (grew) m_cells.keepRects(m_keepRects);

    // The picture's quads keep only their parts in the dirty cells.
    for (std::size_t i = 0; i < m_batchCount; ++i) {
        if (std::none_of(m_pictureParts.begin(), m_pictureParts.end(), [i](const PicturePart& p) { return p.batch == i; }))
            continue;
        Batch& b = m_batches[i];
        const std::size_t quads = b.vertices.size() / 4;
        m_cutVertices.clear();
        m_cutSolid.clear();
        double pixels = b.pixels;
        for (std::size_t j = 0; j < quads; ++j) {
            const ccV3F_C4B_T2F* v = &b.vertices[j * 4];
            const auto& q = *reinterpret_cast<const ccV3F_C4B_T2F_Quad*>(v);
            if (!ofPicture(v)) {
                m_cutVertices.insert(m_cutVertices.end(), v, v + 4);
                m_cutSolid.push_back(b.solid[j]);
                continue;
            }
            const Bounds box = Bounds::Of(v);
            pixels -= fill(box.left, box.bottom, box.right, box.top);
            eachKept(box, [&](float x0, float y0, float x1, float y1) {
                const bool whole = x0 == box.left && x1 == box.right && y0 == box.bottom && y1 == box.top;
                const ccV3F_C4B_T2F_Quad part = whole ? q : UprightPart(q, x0, y0, x1, y1);
                m_cutVertices.insert(m_cutVertices.end(), &part.bl, &part.bl + 4);
                m_cutSolid.push_back(b.solid[j]);
                pixels += fill(x0, y0, x1, y1);
            });
        }
        b.vertices.swap(m_cutVertices);
        b.solid.swap(m_cutSolid);
        b.pixels = std::max(0.0, pixels);
    }

    // The copy goes first: in its cells nothing else is drawn before the overlay.
    openBatch(0, m_picture.texture(), ccBlendFunc{GL_ONE, GL_ZERO}, nullptr);
    Batch& c = m_batches[0];
    c.opaque = true;
    const float w = float(m_picture.width()), h = float(m_picture.height());
    const ccColor4B white{255, 255, 255, 255};
    for (const ScreenCells::Rect& r : m_copyRects) {
        const float u0 = r.left * sx / w, u1 = r.right * sx / w;
        const float v0 = 1.f - r.bottom * sy / h, v1 = 1.f - r.top * sy / h;
        ccV3F_C4B_T2F_Quad q;
        q.bl = {{r.left, r.bottom, 0}, white, {u0, v0}};
        q.br = {{r.right, r.bottom, 0}, white, {u1, v0}};
        q.tl = {{r.left, r.top, 0}, white, {u0, v1}};
        q.tr = {{r.right, r.top, 0}, white, {u1, v1}};
        c.vertices.insert(c.vertices.end(), &q.bl, &q.bl + 4);
        c.solid.push_back(kSolid);
        c.pixels += fill(r.left, r.bottom, r.right, r.top);
        c.box.add(r.left, r.bottom);
        c.box.add(r.right, r.top);
    }
    m_pictureCopied = true;
}

}  // namespace engine
