#pragma once
// The OpenGL ES 2 renderer. Textured quads are transformed to world points on the CPU and kept in
// batches of one texture and blend function, each drawn with one draw call when something needs
// the GL state (a scissor, a clear, a flush). Quads of a batch's texture that come later join it
// when nothing drawn after it overlaps them, so a scene that takes turns between two sheets still
// draws each sheet once.
//
// A software rasteriser spends most of a frame filling pixels, so shortcuts that leave the picture
// as it would be (a cut quad's pixels to the rounding of their texture coordinates): an opaque colour quad that covers the whole viewport is a clear; the frame's clear
// is left out under an opaque first quad that covers the frame, and depth is never cleared; quads
// wholly off the screen, or over texels that are all zero, are left out, and so is what later
// opaque quads, or the biggest opaque rectangles of later sprites, cover; a big quad is cut to the
// cells of its texture that show, and the cells that are opaque (opaque colours, opaque texels, a
// blend that then keeps only the source) draw without blending, and so do translucent quads wholly
// over one opaque colour with nothing between, the colour mixed under their texels in the shader,
// and in busy frames the parts of translucent quads over one flat colour (an opaque quad's, or the
// clear's), from their texels laid over it once (see OverColourTexture.h); colour quads draw with
// the untextured colour program instead of sampling a white
// texture; a scissor is set (and what was drawn before it flushed) only for a turned quad that
// reaches past it: quads wholly outside it are left out, upright ones across it cut to it; big
// quads stacked on one place are composed into one texture (see StackTexture.h) and fill the
// place once. QUILL_RENDER_SHORTCUTS=off in the environment turns them off.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Render/AffineQuad.h"
#include "Engine/Render/DrawnAreas.h"
#include "Engine/Render/FixedQuads.h"
#include "Engine/Render/FlatCells.h"
#include "Engine/Render/KeptPicture.h"
#include "Engine/Render/OverColourTexture.h"
#include "Engine/Render/QuadFill.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/ScreenCells.h"
#include "Engine/Render/StackTexture.h"
#include "Engine/Textures/TextureCoverage.h"

namespace engine {

class GLRenderer : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;

    // Compiles the built-in shaders and creates buffers. Needs a current GL context.
    bool init(std::string* error = nullptr);
    bool isReady() const { return m_ready; }
    // The drawable's new size in pixels, after its window was resized.
    void setFrameSize(int width, int height);

    // The GL renderer that owns GL objects now (null when none is alive), and a number that
    // changes with each renderer, so textures of a renderer that is gone are never deleted twice.
    static GLRenderer* active();
    unsigned generation() const { return m_generation; }

    // --- Renderer ---
    void beginFrame(const ccColor4F& clearColor) override;
    void endScene() override;
    void endFrame() override;
    void flush() override;
    void setProjection(const CCSize& winSizePoints, const CCRect& viewportPixels) override;
    void drawColorQuad(const CCPoint corners[4], const ccColor4B colors[4], const ccBlendFunc& blend) override;
    void drawTexturedQuads(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                           const ccBlendFunc& blend) override;
    void drawStackedQuads(CCTexture2D* const* textures, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                          const ccBlendFunc& blend) override;
    void drawPrimitives(GLenum mode, const CCPoint* vertices, std::size_t count, const ccColor4F& color,
                        float pointSize = 1.f) override;
    bool darkenWhatFollows(float keep) override;
    void pushScissor(int x, int y, int width, int height) override;
    void popScissor() override;

    // --- Lower level (tests, the GL facade) ---
    // Adds quads (in the current model-view space) with a GL texture name; 0 = untextured.
    // `opaqueTexture`: every texel has alpha 1 (see CCTexture2D::isOpaque).
    void submitQuads(GLuint texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                     bool opaqueTexture = false);
    void clear(float r, float g, float b, float a);
    void setBlendEnabled(bool enabled);
    // `format`/`type` are GL upload enums; rows top first.
    GLuint createTexture(const void* pixels, int width, int height, GLenum format, GLenum type);
    void setTextureFiltering(GLuint texture, bool linear);
    void deleteTexture(GLuint texture);
    std::size_t pendingQuads() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < m_batchCount; ++i) n += m_batches[i].vertices.size() / 4;
        return n;
    }
    // What the batches' buffers keep between frames, in vertices.
    std::size_t keptVertexCapacity() const;
    // The fill shortcuts (on unless the environment turned them off at init).
    void setFillShortcuts(bool on);
    bool fillShortcuts() const { return m_shortcuts; }
    // The parts of translucent quads over a flat colour drawn opaque (see drawPartsOverFlatColours;
    // on by default, under the fill shortcuts): tests of the other shortcuts turn it off.
    void setFlatColourParts(bool on);
    bool flatColourParts() const { return m_flatParts; }
    // They are cut only in frames after a busy one (see kPartsFromScreens), or in every frame.
    void setFlatColourPartsInEveryFrame(bool on);
    // The quads fixed to the screen up to a full-screen one drawn once into a kept picture, copied
    // where nothing that moves reaches (see keepsPicture; on by default, under the fill shortcuts):
    // tests of the other shortcuts turn it off.
    void setKeptPicture(bool on);
    bool keptPicture() const { return m_keptOn; }
    // What the kept picture did: the times it was drawn (a band a frame), and whether the last
    // frame copied it.
    unsigned keptPictureBands() const { return m_pictureBands; }
    bool keptPictureCopied() const { return m_pictureCopiedBefore; }
    // Quads that are not upright rectangles drawn in rasteriser scenes of their own (on by
    // default on Mesa's software renderer, under the fill shortcuts).
    void setRectangleScenes(bool on);
    bool rectangleScenes() const { return m_rectangleScenes; }
    // The projection matrix (column-major 4x4) in use.
    const float* projection() const { return m_projection; }
    // What the renderer takes to be bound to unit 0 is what GL has bound there (for tests: a texture
    // it deleted while bound must not be taken as bound still, or a new texture given the same name
    // would be drawn without being bound).
    bool boundTextureAsGLHasIt() const;

private:
    // Whether the current context samples BGRA texels faster than the game's own formats.
    static bool SamplesBgraFaster();
    // Sets the innermost scissor in GL; it is in force from then on.
    void applyScissor();
    // A scissor is set in GL only once a quad drawn under it reaches past it: quads wholly inside
    // draw the same without it and need no flush, and those wholly outside show nothing. The
    // first m_scissorsInForce of m_scissors are in force (the last of them set in GL).
    void putScissorInForce();
    void applyBlend(const ccBlendFunc& blend);
    // Binds `texture` to unit 0 unless it is bound already.
    void bindTexture(GLuint texture);
    // `texture` is about to be deleted: GL then binds 0 where it was bound.
    void forgetBinding(GLuint texture) {
        if (texture == m_boundTexture) m_boundTexture = 0;
    }
    // GL_BLEND as asked, unless already so.
    void applyBlendEnabled(bool on);
    // submitQuads, with the texture's coverage when known: quads off the screen or over empty
    // texels are left out, big ones lose their empty margins, opaque ones draw without blending.
    void addQuads(GLuint texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                  bool opaqueTexture, const TextureCoverage* coverage);
    // Adds the parts of a big quad that show, in cells of whole blocks: empty cells left out, opaque
    // ones drawn without blending when together they are worth a draw call of their own.
    void placeCells(const AffineQuad& quad, const TextureCoverage& coverage, int cellsASide, bool opaqueQuad,
                    bool skipEmpty);
    // The same for an upright quad, in rows of the texture's fine blocks: each row keeps the span
    // from its first to its last column that holds something, with its longest opaque run drawn
    // without blending, so a soft round picture is cut close to its rim.
    void placeRows(const AffineQuad& quad, const TextureCoverage& coverage, bool opaqueQuad, bool skipEmpty);
    // A piece of such a cut, in texels.
    struct CutPiece {
        Span s, t;
        bool opaque;
    };
    // Those rows' pieces in texels, in the order they are placed.
    void planRows(const Span& s, const Span& t, const TextureCoverage& coverage, bool opaqueQuad, bool skipEmpty,
                  std::vector<CutPiece>& pieces);
    // Adds one quad (world points) that fills `pixels`, opaque or not, to the pending batch; an
    // opaque quad of a big run (or a big one) starts a batch drawn without blending.
    void place(const ccV3F_C4B_T2F_Quad& quad, double pixels, bool opaque, bool partOfABigRun);
    // Clears the viewport (within the scissor) to `colour` when the quad is opaque and covers it.
    bool fillAsClear(const CCPoint corners[4], const ccColor4B colors[4], const ccBlendFunc& blend);
    // Clears colour as the frame began with, unless that clear was made or made needless.
    void clearIfPending();
    // The viewport reaches every pixel of the frame.
    bool viewportCoversFrame() const;
    // The viewport within the scissor, in frame pixels.
    PixelRect clipRect() const;
    // The pixels `quads` quads (world points) fill inside clipRect().
    double fillOf(const ccV3F_C4B_T2F* vertices, std::size_t quads) const;
    double fillWithin(const ccV3F_C4B_T2F* vertices, std::size_t quads, const PixelRect& clip) const;

    bool m_ready = false;
    unsigned m_generation = 0;
    unsigned m_texturedProgram = 0;
    unsigned m_overProgram = 0;  // textured, over a known colour (see drawOverFlatColour)
    unsigned m_uColorProgram = 0;
    unsigned m_colorProgram = 0;  // per-vertex colour, no texture
    int m_colorMvp = -1;
    int m_texturedMvp = -1;
    int m_texturedSampler = -1;
    int m_overMvp = -1;
    int m_overSampler = -1;
    int m_overUnder = -1;
    int m_uColorMvp = -1;
    int m_uColorColor = -1;
    int m_uColorPointSize = -1;
    GLuint m_indexBuffer = 0;
    GLuint m_whiteTexture = 0;
    float m_projection[16];

    // World-point bounds of quads.
    struct Bounds {
        float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
        void add(float x, float y) {
            left = x < left ? x : left;
            right = x > right ? x : right;
            bottom = y < bottom ? y : bottom;
            top = y > top ? y : top;
        }
        // Touching counts: a pixel on the shared edge is not worth the doubt.
        bool overlaps(const Bounds& o) const {
            return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top;
        }
        // Their insides meet. Quads that only touch share no pixel: the rasteriser gives a pixel
        // on a shared edge to one side alone.
        bool insidesMeet(const Bounds& o) const {
            return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
        }
        // Of a quad's four corners.
        static Bounds Of(const ccV3F_C4B_T2F* corners) {
            Bounds b;
            for (int i = 0; i < 4; ++i) b.add(corners[i].vertices.x, corners[i].vertices.y);
            return b;
        }
    };
    static constexpr uint8_t kSolid = 1, kOntoBlack = 2;
    // Quads waiting to be drawn with one texture and blend function, in one draw call.
    struct Batch {
        unsigned serial = 0;  // names the batch while batches are inserted before it
        GLuint texture = 0;
        ccBlendFunc blend{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        const TextureCoverage* coverage = nullptr;  // the texture's, when drawn with it
        bool opaque = false;  // every quad covers what is under it: drawn without blending
        bool over = false;    // drawn with the colour `under` beneath its texels (see drawOverFlatColour)
        ccColor4B under{0, 0, 0, 0};
        bool keepsAlpha = false;  // opaque, and drawn leaving the frame's alpha as it is (see pullOntoBlack)
        bool parts = false;       // the parts of translucent quads over a flat colour, drawn opaque
        double pixels = 0;    // what its quads fill
        Bounds box;
        std::vector<ccV3F_C4B_T2F> vertices;
        std::vector<uint8_t> solid;  // a quad's: kSolid when it covers what is under it (drawn blended or
                                     // not), kOntoBlack when it is drawn where nothing was before it
    };
    // Before the quads in m_scratch (world points, within `box`) are placed, under a scissor not
    // yet set: drops those wholly outside it and cuts the upright ones across it to it; sets it
    // when another reaches past it. `box` then bounds what is left; false when nothing is.
    bool keepWithinScissor(Bounds& box);
    // Makes the batch quads of `texture` and `blend` within `box` go to: the last batch when it
    // has them, an earlier one when nothing after it overlaps `box`, else a new one at the end.
    void selectBatch(GLuint texture, const ccBlendFunc& blend, const Bounds& box);
    // Inserts an empty batch at `at` and makes it the current one.
    void openBatch(std::size_t at, GLuint texture, const ccBlendFunc& blend, const TextureCoverage* coverage);
    // `callsAfter`: the draw calls the batches after it will make at least.
    void draw(const Batch& batch, unsigned callsAfter);
    // The batch with what reaches past the viewport cut to it (see ViewportCut.h): upright quads cut
    // as quads, turned ones as the triangles inside, quads wholly outside left out. `batch` itself
    // when nothing reaches past, else m_inside.
    const Batch& insideViewport(const Batch& batch);
    // The batch in the order of its scenes (see RectangleScenes.h) when that is worth the draw
    // calls it may cost: `batch` itself when not, else m_ordered. The quads [ownFirst, ownEnd) are
    // drawn in a scene of their own (none when both are the batch's size).
    const Batch& groupForScenes(const Batch& batch, unsigned callsAfter, std::size_t& ownFirst, std::size_t& ownEnd);
    // m_opaqueAfter: for each pending batch, the pixels big opaque quads of the batches after it fill.
    void markOpaqueAfter();
    // m_plain: for each quad of the batch, whether it shows its vertex colours alone (a white
    // texture, opaque white texels, or black corners over opaque ones).
    void markPlainQuads(const Batch& batch, unsigned callsAfter);
    // The draw calls splits may still add in this frame, with `pendingCalls` still to make: what
    // the frame before leaves, and what keeps this frame's own calls within the budget (a frame
    // after a cheap one, such as a page's first, must not spend the cheap one's margin).
    unsigned splitsLeft(unsigned pendingCalls) const;
    // The box (world points) of the part of an upright quad with opaque colours whose samples read
    // only opaque texels; false when there is none worth finding.
    bool opaqueCore(const AffineQuad& quad, const TextureCoverage& coverage, Bounds& core);
    // The same in texels: the spans along s and t of the core of the texels `s` x `t`.
    bool findOpaqueCore(const Span& s, const Span& t, const TextureCoverage& coverage, Span& coreS, Span& coreT);
    // The box (world points) of the biggest rectangle of an upright quad's texels whose samples read
    // only opaque ones; false when there is none. findLargestCore: the same in texels.
    bool largestCore(const AffineQuad& quad, const TextureCoverage& coverage, Bounds& core);
    bool findLargestCore(const Span& s, const Span& t, const TextureCoverage& coverage, Span& coreS, Span& coreT);
    // Either core (kCoreCut or kLargestCut), found once for the texels a quad reads and kept with the cuts.
    bool cachedCore(const AffineQuad& quad, const TextureCoverage& coverage, uint8_t kind, Bounds& core);
    // The pixels of a square world point.
    double pointArea() const;
    // Before the pending batches are drawn: translucent quads that lie wholly over one big opaque
    // quad of one colour, with nothing drawn between over them, draw opaque (what blending over it
    // leaves): from their texels laid over that colour once where kept textures hold them, else
    // with the colour mixed under their texels in the shader, in batches of their own before
    // theirs; what they cover under them is then hidden.
    void drawOverFlatColour();
    // Its working lists: the quads it moves, the texture each draws from (none: the over
    // program), and each texture's batch with what it fills.
    struct OverBatch {
        const OverColourTexture* composed;
        double pixels;
    };
    std::vector<std::size_t> m_overQuads;
    std::vector<const OverColourTexture*> m_overComposed;
    std::vector<OverBatch> m_overBatches;
    // Then, in frames after a busy one, the same for the parts of translucent quads that lie over
    // one flat colour (the frame's clear, or an opaque quad of one colour in an earlier batch),
    // found in cells of the screen: drawn from their texels laid over that colour (over black,
    // from their own), and the rest of such a quad keeps its place, blended.
    void drawPartsOverFlatColours();
    FlatCells m_flat;  // what the frame shows so far, where a flat colour tells it
    bool m_flatParts = true;
    bool m_partsWanted = false;  // the frame before blended enough (see kPartsFromScreens)
    bool m_partsEveryFrame = false;
    double m_partsMoved = 0;     // what the parts drawn opaque filled in this frame
    // Sets m_flat to the frame as its clear leaves it (or to nothing known, without the shortcuts).
    void resetFlat(const ccColor4F& clear);
    // drawOverFlatColour's working lists: a quad's pieces [first, end) of m_overPieces, and what
    // the pieces over each colour of a batch fill.
    struct OverCut {
        std::size_t batch, quad, first, end;
    };
    struct OverGroup {
        std::size_t batch;
        uint16_t colour;
        const OverColourTexture* composed;  // what its pieces draw from (none over black)
        double pixels;
        bool taken;
    };
    std::vector<OverCut> m_overCuts;
    std::vector<FlatCells::Piece> m_overPieces;
    std::vector<const OverColourTexture*> m_pieceComposed;  // each piece's, as its group's
    std::vector<OverGroup> m_overGroups;
    std::vector<std::size_t> m_sortedGroups, m_quadAt;
    // The kept texture of the texels the quad of batch `b` reads, tinted as it is and laid over
    // `under`: composed now when none holds them, within what a frame may compose. Null when they
    // cannot be read or there is no room.
    const OverColourTexture* overColourTexture(const Batch& b, const ccV3F_C4B_T2F_Quad& q, const ccColor4B& under);
    std::vector<std::unique_ptr<OverColourTexture>> m_overColourTextures;
    std::size_t m_overComposedThisFrame = 0;  // texels composed for them in this frame
    // Both are drawn over no colour, or over the same one.
    static bool SameOver(const Batch& a, const Batch& b);
    // The kept picture. Each quad submitted in a frame is numbered (in its vertices' z until it is
    // drawn, which every cut carries along), and the upright one-colour ones of some size are
    // counted by FixedQuads. In the frame's first flush, the quads submitted for kFixedFrames frames
    // in a row up to the last such one over the whole screen (the overlay) are the picture's: it is
    // drawn when they change, a band a frame (no sooner than kRedrawFrames after it was last
    // begun), and once whole, it is copied opaque into the cells no other quad submitted before the
    // overlay reaches, which its quads then leave out.
    struct FixedEntry {
        uint32_t id;
        uint64_t hash;
        unsigned frames;
        bool coversScreen;
        ccV3F_C4B_T2F_Quad quad;  // world points
        GLuint texture;
        ccBlendFunc blend;
        bool opaqueTexture;
        const TextureCoverage* coverage;
    };
    // Numbers the quads of m_scratch and notes the fixed ones.
    void numberQuads(GLuint texture, const ccBlendFunc& blend, bool opaqueTexture, const TextureCoverage* coverage);
    // In a flush: whether the picture is copied in it, after drawing a band of it when due.
    bool keepsPicture();
    void drawPictureBand();
    // After the other shortcuts: the picture's quads cut to the dirty cells, the copy first.
    void copyPicture();
    bool m_keptOn = true;
    bool m_numbering = false;   // this frame's quads are numbered
    bool m_drewThisFrame = false;
    bool m_inPicture = false;   // drawing into the picture: world points, not numbered
    uint32_t m_ids = 0;
    uint32_t m_overlayId = 0;
    std::vector<FixedEntry> m_entries;
    std::vector<uint8_t> m_ofPicture;  // by number: the quad is the picture's
    FixedQuads m_fixed;
    KeptPicture m_picture;
    ScreenCells m_cells;
    std::vector<uint64_t> m_key, m_pictureKey, m_drawingKey;
    unsigned m_bandsDrawn = 0;
    unsigned m_pictureBegun = 0;
    bool m_pictureEverBegun = false;
    unsigned m_pictureBands = 0;
    bool m_pictureCopied = false, m_pictureCopiedBefore = false;
    ccColor4F m_frameClear{0, 0, 0, 1};  // what the frame is cleared to before anything is drawn
    std::vector<Batch> m_pictureBatches;
    PixelRect m_pictureBand{0, 0, 0, 0};  // the band drawn into it, in the frame's pixels
    std::vector<ScreenCells::Rect> m_copyRects, m_keepRects;
    struct PicturePart {
        Bounds box;
        std::size_t batch;
    };
    std::vector<PicturePart> m_pictureParts;  // the picture's quads' pieces in this flush
    std::vector<ccV3F_C4B_T2F> m_cutVertices;
    std::vector<uint8_t> m_cutSolid;

    // Before the pending batches are drawn: leaves out what opaque quads drawn later cover. A quad
    // wholly under one goes; an upright one of one colour is cut into the pieces around each later
    // opaque rectangle that covers part of it (up to four: below, above, left and right of it), and
    // loses the parts off the clip rectangle.
    void hideCovered();
    // Then the quads placed where nothing was drawn before them in a frame begun on opaque black, with
    // a blend that then writes their own colour (kOntoBlack), go first in batches drawn without
    // blending, which leave the frame's alpha at the clear's 1 as the blend would have.
    void pullOntoBlack();
    // After that: opaque batches drawn sooner where nothing between shares their pixels, and
    // neighbours of one texture, blend and opacity joined, so that cutting costs fewer draw calls.
    void regroup();

    // An upright opaque quad (world points) and when it is drawn: its batch and first vertex.
    struct Occluder {
        Bounds box;
        unsigned serial;
        std::size_t vertex;
    };
    std::vector<Occluder> m_occluders;
    // An occluder's box, or a row's or column's of them joined, and when it is drawn (batch
    // position, first vertex): it hides only what comes before.
    struct Cover {
        Bounds box;
        uint64_t when;
    };
    std::vector<Cover> m_covers, m_line;  // hideCovered's working lists, kept from frame to frame
    unsigned m_serials = 0;
    std::vector<ccV3F_C4B_T2F> m_kept;  // hideCovered's rebuilt batch
    std::vector<uint8_t> m_keptSolid;
    // regroup's look at a blended batch: its opaque quads, or the parts of its upright one-colour
    // ones, that nothing staying before them in it shares a pixel with (m_firstQuads, in order),
    // which may be drawn first without blending; returns what they fill.
    double findFirstParts(const Batch& batch);
    // A quad of the batch that goes first: whole, or cut into parts that go first and parts that
    // keep its place (ranges of m_firstParts and m_stayParts).
    struct FirstQuad {
        std::size_t quad;
        bool cut;
        std::size_t first, firstEnd, stay, stayEnd;
    };
    std::vector<Bounds> m_staying;  // regroup's working lists
    std::vector<FirstQuad> m_firstQuads;
    std::vector<ccV3F_C4B_T2F_Quad> m_firstParts, m_stayParts;
    std::vector<double> m_splitWorth, m_sortedWorth;
    unsigned m_splitsThisFrame = 0;  // the draw calls the splits added in this frame
    unsigned m_splitsAllowed = 0;    // how many it may add, from the frame before
    bool m_sceneEnded = false;       // endScene came in this frame
    unsigned m_sceneCalls = 0;       // the draw calls and splits up to it, which the next frame's
    unsigned m_sceneSplits = 0;      // splits go by

    // Pending batches in drawing order: the first m_batchCount of m_batches, which keeps spares
    // with their buffers from frame to frame.
    std::vector<Batch> m_batches;
    std::size_t m_batchCount = 0;
    std::size_t m_current = 0;  // the batch quads are placed in
    std::vector<ccV3F_C4B_T2F_Quad> m_scratch;  // a submission's quads in world points
    ccBlendFunc m_boundBlend{0, 0};
    bool m_blendKnown = false;
    GLuint m_boundTexture = 0;
    bool m_textureKnown = false;
    struct Cell {
        ccV3F_C4B_T2F_Quad quad;
        double pixels;
    };
    std::vector<Cell> m_opaqueCells, m_blendedCells;  // placeCells' working lists
    std::vector<uint8_t> m_plain;                     // markPlainQuads' answers
    struct PlainRun {
        std::size_t first, end;  // quads [first, end) of the batch
        double pixels;
    };
    std::vector<PlainRun> m_plainRuns;
    // What a big upright quad's cut comes to in texels (its opaque core, its rows' pieces), worked
    // out once for a frame of a texture drawn again and again, as a static glow is. Keyed by the
    // coverage's serial, which no later texture gets, so a GL name used again finds nothing stale.
    struct CutKey {
        uint64_t coverage;
        float s0, s1, t0, t1;
        uint8_t kind;  // kCoreCut, or the rows' flags
        bool operator==(const CutKey&) const = default;
    };
    struct CutKeyHash {
        std::size_t operator()(const CutKey& k) const;
    };
    struct CutPlan {
        bool found = false;  // a core: s x t
        Span s{}, t{};
        std::vector<CutPiece> pieces;  // rows: in the order they are placed
        unsigned used = 0;             // the frame that last asked for it
    };
    static constexpr uint8_t kCoreCut = 0xFF;
    // The plan of `key`, and whether it was worked out already.
    CutPlan& cutPlan(const CutKey& key, bool& known);
    std::unordered_map<CutKey, CutPlan, CutKeyHash> m_cuts;
    unsigned m_frames = 0;
    std::vector<int> m_heights;  // findLargestCore's working lists
    struct Rising {
        int column, height;
    };
    std::vector<Rising> m_rising;
    std::vector<uint8_t> m_columns;                   // the coverage's answers for placeRows and opaqueCore
    std::size_t m_scissorsInForce = 0;
    bool m_clearPending = false;   // the frame's clear is still to make
    // What this frame drew so far (world points), while it began on opaque black and nothing was
    // drawn that these rectangles do not hold (see pullOntoBlack).
    DrawnAreas m_drawn;
    bool m_ontoBlack = false;
    ccColor4F m_clearColour{0, 0, 0, 1};
    int m_frameWidth = 0, m_frameHeight = 0;  // the drawable, in pixels
    bool m_blendWanted = true;     // GL_BLEND as the game last set it
    bool m_blendOn = true;         // GL_BLEND as it is
    bool m_shortcuts = true;
    Batch m_inside;  // insideViewport's cut batch
    Batch m_ordered;  // groupForScenes' batch
    std::vector<uint32_t> m_order;
    bool m_rectangleScenes = false;  // quads that are not rectangles drawn in scenes of their own
    bool m_ownScene = false;         // what was drawn since the last flush is such quads
    std::vector<double> m_opaqueAfter;  // markOpaqueAfter's answers
    double m_opaqueLater = 0;           // the batch being drawn's
    // Each frame's batches take whichever spare buffer comes next, so in a long run every buffer
    // grew to the biggest batch it ever held. At a frame's end they keep at most a few times what
    // the biggest frame of the last seconds placed.
    void trimKeptBuffers();
    std::size_t m_frameVertices = 0;          // placed in this frame
    std::size_t m_peakVertices[2] = {0, 0};   // the biggest frame's: in this stretch, in the one before
    unsigned m_lastSerialBeforeFrame = 0;     // batches opened since are this frame's
    bool m_bgraTextures = false;   // textures uploaded as BGRA bytes (see SamplesBgraFaster)
    float m_keep = 1.f;            // darkenWhatFollows' scale of red, green and blue
    double m_addedFill = 0, m_addedFillBefore = 0;  // pixels of adding blends, this frame and the last
    // A colour as darkenWhatFollows has it drawn.
    void darken(ccColor4B& colour) const;

    // drawStackedQuads' composing: false when the layers are drawn one by one instead.
    bool drawAsOne(CCTexture2D* const* textures, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                   const ccBlendFunc& blend);
    // Composes the layers' `texels` into the stack's texture; false when their texels cannot be read.
    bool compose(StackTexture& stack, const StackLayer* layers, std::size_t count, const TexelRect& texels);
    // The texels of the layer's texture that its walk over a stack of `columns` x `rows` reads,
    // read back from GL once and kept; null when the driver cannot read them.
    const StackTexture::Texels* layerTexels(const StackLayer& layer, int columns, int rows);
    // The texels `rect` of a sheet, read back the same way and kept; null when they cannot be read.
    const StackTexture::Texels* sheetTexels(GLuint texture, uint64_t serial, const TexelRect& rect);
    std::vector<std::unique_ptr<StackTexture>> m_stacks;  // made, with what they hold
    std::vector<StackLayer> m_stackLayers;                // drawAsOne's working list
    std::vector<uint8_t> m_composed;                      // compose's
    struct KeptTexels {
        GLuint texture;
        uint64_t serial;
        StackTexture::Texels texels;
        unsigned used;  // the frame that last composed from them
    };
    std::deque<KeptTexels> m_layerTexels;  // a deque: what compose holds stays put as it grows
    bool m_stacksFail = false;  // the driver makes no stack texture: stacks are drawn layer by layer
    // Coverage serials of the sheets no framebuffer read back (a luminance sheet's, say): their
    // stacks are drawn layer by layer, and other sheets' are still composed.
    std::vector<uint64_t> m_unreadSheets;

    // A large texture deleted is kept for a few frames, and the next one made of its size and
    // format (a zone's sheet after the last zone's) is written into it. Mesa's software rasteriser
    // keeps the textures a finished scene drew until it takes that scene again, and it takes the
    // lowest-numbered idle one first: a scene last used in busier frames could keep a deleted
    // sheet's storage (27 MB) beside the new one's for minutes.
    struct LargeTexture {
        GLuint name = 0;
        int width = 0, height = 0;
        GLenum format = 0, type = 0;
        unsigned deletedInFrame = 0;
    };
    static constexpr std::size_t kLargeTextureBytes = std::size_t(4) << 20;
    static constexpr unsigned kSpareFrames = 30;
    std::vector<LargeTexture> m_largeTextures;  // made and not deleted
    LargeTexture m_spare;                       // deleted and kept (name 0: none)
    void dropSpareTexture();
};

}  // namespace engine
