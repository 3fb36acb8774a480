// The kept picture of the quads fixed to the screen changes no byte of a frame: frames drawn with
// it are compared with the same frames drawn without it, alpha included, while quads move over
// and between its layers, and after what it holds changed and it was drawn again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "Engine/Textures/CCTexture2D.h"
#include "GLTestSupport.h"

namespace {

constexpr float kPoints = 128;  // the frame shows 128 x 128 points, two pixels each

engine::ccV3F_C4B_T2F_Quad Quad(float x0, float y0, float x1, float y1, engine::ccColor4B c, float u0 = 0,
                                float v0 = 0, float u1 = 1, float v1 = 1) {
    engine::ccV3F_C4B_T2F_Quad q;  // v0 at the top: rows top first
    q.bl = {{x0, y0, 0}, c, {u0, v1}};
    q.br = {{x1, y0, 0}, c, {u1, v1}};
    q.tl = {{x0, y1, 0}, c, {u0, v0}};
    q.tr = {{x1, y1, 0}, c, {u1, v0}};
    return q;
}

// Premultiplied texels: opaque, noisy translucent, a soft disc, or a strip with holes.
enum class Texels { kOpaque, kNoisy, kDisc, kHoles };
engine::CCTexture2D* Texture(int w, int h, Texels kind, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            int a = 255;
            if (kind == Texels::kNoisy) a = int(rng() % 256);
            if (kind == Texels::kHoles) a = rng() % 3 == 0 ? 0 : 255;
            if (kind == Texels::kDisc) {
                const float dx = (x + .5f) / w - .5f, dy = (y + .5f) / h - .5f;
                const float d = 1.f - 2.f * std::sqrt(dx * dx + dy * dy);
                a = d <= 0 ? 0 : int(d * 255.f);
            }
            for (int k = 0; k < 3; ++k) p[k] = uint8_t(int(rng() % 256) * a / 255);
            p[3] = uint8_t(a);
        }
    auto* t = new engine::CCTexture2D();
    t->initWithRGBA(rgba.data(), w, h, true, engine::kCCTexture2DPixelFormat_RGBA8888);
    return t;
}

struct Scene {
    engine::CCTexture2D *backdrop, *overlay, *sun, *strip;
    // Sampled linearly, as the level's layers are.
    static Scene Make() {
        const Scene s{Texture(32, 32, Texels::kOpaque, 1), Texture(64, 64, Texels::kNoisy, 2),
                      Texture(32, 32, Texels::kDisc, 3), Texture(32, 8, Texels::kHoles, 4)};
        for (engine::CCTexture2D* t : {s.backdrop, s.overlay, s.sun, s.strip}) t->setAntiAliasTexParameters();
        return s;
    }
    void release() const {
        for (engine::CCTexture2D* t : {backdrop, overlay, sun, strip}) t->release();
    }
};

// A frame like a level's: a backdrop, a bottom band, a sun, tree tops and an overlay fixed to the
// screen, a tree and a glass between them, and a floor and a panel drawn over the overlay. Each
// fixed quad's texels fall on the cells' edges in whole binary steps, so the parts of it the cut
// draws sample what the whole quad did there.
struct Look {
    bool moving;  // the tree and the glass move every frame (else they stay, as the fixed layers)
    bool floor;   // an opaque floor over the overlay, moving
    bool mist = false;  // a haze changing every frame under the overlay, over all but a corner
};

// What changes, once, under the picture: the sun's colour, the clear colour (under a backdrop
// that lets it show through), or the projection (the same points over fewer of them).
enum class Change { kSun, kClear, kProjection };

void Draw(engine::GLRenderer* gl, const Scene& s, engine::ccColor4F clear, int frame, bool changed, Change change,
          const Look& look) {
    const engine::ccBlendFunc premultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    const engine::ccBlendFunc straight{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    const engine::ccColor4B white{255, 255, 255, 255};
    const bool sunChanged = changed && change == Change::kSun;
    if (changed && change == Change::kClear) clear = engine::ccColor4F{0.6f, 0.1f, 0.1f, 1};
    const float wide = changed && change == Change::kProjection ? 120 : kPoints;
    gl->setProjection(engine::CCSize(wide, kPoints), engine::CCRect(0, 0, gltest::kSize, gltest::kSize));
    gl->beginFrame(clear);
    const engine::ccColor4B backdrop = change == Change::kClear ? engine::ccColor4B{128, 128, 128, 128} : white;
    auto q = Quad(0, 0, kPoints, kPoints, backdrop, 0, 0, 0.5f, 0.5f);
    gl->drawTexturedQuads(s.backdrop, &q, 1, premultiplied);
    q = Quad(0, 0, kPoints, 16, engine::ccColor4B{40, 70, 50, 255});
    gl->submitQuads(0, premultiplied, &q, 1);
    q = Quad(60, 70, 92, 102, sunChanged ? engine::ccColor4B{250, 200, 150, 210} : engine::ccColor4B{255, 240, 200, 230});
    gl->drawTexturedQuads(s.sun, &q, 1, premultiplied);
    // Frame 150 draws frame 149 again: everything repeats once, and nothing counts as fixed for it.
    const int step = look.moving ? (frame == 150 ? 149 : frame) : 0;
    const float x = 10 + float((step * 13) % 400) * 0.25f;  // a quarter point a step
    q = Quad(x, 20, x + 12, 100, engine::ccColor4B{48, 99, 69, 255}, 0, 0, 0.75f, 1);
    gl->drawTexturedQuads(s.strip, &q, 1, premultiplied);
    const float y = 10 + float(step % 30) * 2.5f;
    q = Quad(70, y, 110, y + 20, engine::ccColor4B{100, 25, 25, 128});
    gl->submitQuads(0, premultiplied, &q, 1);
    q = Quad(0, 108, kPoints, 124, engine::ccColor4B{86, 134, 91, 255});
    gl->drawTexturedQuads(s.strip, &q, 1, straight);
    if (look.mist) {
        const engine::ccColor4B haze{30, 30, 30, GLubyte(60 + frame % 2)};
        engine::ccV3F_C4B_T2F_Quad mist[2] = {Quad(0, 0, kPoints - 16, kPoints, haze),
                                              Quad(kPoints - 16, 0, kPoints, kPoints - 16, haze)};
        gl->submitQuads(0, premultiplied, mist, 2);
    }
    q = Quad(0, 0, kPoints, kPoints, engine::ccColor4B{255, 255, 255, 200});
    gl->drawTexturedQuads(s.overlay, &q, 1, premultiplied);
    if (look.floor) {
        q = Quad(0, 0, 60, 8 + float(step % 5), engine::ccColor4B{20, 20, 20, 255});
        gl->submitQuads(0, premultiplied, &q, 1);
    }
    q = Quad(90, 110, 126, 126, engine::ccColor4B{0, 0, 80, 100});
    gl->submitQuads(0, premultiplied, &q, 1);
    gl->endFrame();
}

// With the layers alone in their cells the frames are the same bytes. Where quads that move share
// the rasteriser's tiles with the layers, it may fill the layers' pixels there by another path
// than it fills the picture's (its 8-bit path goes by all a tile holds), or sample a cut part a
// step apart: a level or a few, never more.
TEST(KeptPictureRenderTest, FramesCopyingThePictureShowWhatFramesDrawnWithoutItShow) {
    gltest::GL& shared = gltest::Shared();
    ASSERT_TRUE(shared.renderer) << shared.error;
    engine::GLRenderer* gl = shared.renderer;
    // Its gate goes by the frame before's fill, which the copy lowers.
    gl->setFlatColourParts(false);
    const Scene scene = Scene::Make();

    constexpr int kFrames = 300, kChanges = 60;
    // Frames compared, and whether the one with the picture copies it: not before its quads stayed
    // put long enough and its bands were drawn, nor while it waits to be drawn again after what it
    // holds changed, and again once it was.
    struct Sample {
        int frame;
        bool copied;
    };
    const Sample samples[] = {{10, false}, {33, false}, {40, true}, {45, true}, {59, true}, {62, false},
                              {120, false}, {260, false}, {280, true}, {290, true}, {299, true}};
    struct Case {
        const char* what;
        engine::ccColor4F clear;
        Look look;
        int most;  // levels a channel may differ by
        Change change = Change::kSun;
    };
    const Case cases[] = {
        {"still, on a coloured clear", {0.1f, 0.2f, 0.3f, 1}, {false, false}, 0},
        {"still, on black", {0, 0, 0, 1}, {false, false}, 0},
        {"moving, on a coloured clear", {0.1f, 0.2f, 0.3f, 1}, {true, true}, 3},
        {"moving, on black", {0, 0, 0, 1}, {true, true}, 3},
        {"still, the clear colour changes", {0.1f, 0.2f, 0.3f, 1}, {false, false}, 0, Change::kClear},
        {"still, the projection changes", {0.1f, 0.2f, 0.3f, 1}, {false, false}, 0, Change::kProjection},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<uint8_t>> frames[2];
        double blended[2] = {0, 0};
        unsigned bands = 0;
        for (int kept = 0; kept < 2; ++kept) {
            gl->setKeptPicture(kept == 1);
            const unsigned bandsBefore = gl->keptPictureBands();
            std::size_t next = 0;
            for (int f = 0; f < kFrames; ++f) {
                Draw(gl, scene, c.clear, f, f >= kChanges, c.change, c.look);
                if (next == std::size(samples) || samples[next].frame != f) continue;
                EXPECT_EQ(gl->keptPictureCopied(), kept == 1 && samples[next].copied) << c.what << ", frame " << f;
                if (samples[next].copied) blended[kept] += gl->lastFrameStats().blendedPixels;
                frames[kept].emplace_back();
                shared.context->readPixels(frames[kept].back());
                ++next;
            }
            bands = gl->keptPictureBands() - bandsBefore;
        }
        // Drawn twice, a band a frame each time: at first, and once after the change.
        EXPECT_EQ(bands, 16u) << c.what;
        EXPECT_LT(blended[1], blended[0]) << c.what << ": the copy blends less";
        for (std::size_t i = 0; i < std::size(samples); ++i) {
            const std::vector<uint8_t>& plain = frames[0][i];
            const std::vector<uint8_t>& copied = frames[1][i];
            ASSERT_EQ(plain.size(), copied.size());
            int most = 0;
            for (std::size_t k = 0; k < plain.size(); ++k) most = std::max(most, std::abs(int(plain[k]) - int(copied[k])));
            if (c.most == 0)
                EXPECT_TRUE(plain == copied) << c.what << ", frame " << samples[i].frame << ": off by up to " << most;
            else
                EXPECT_LE(most, c.most) << c.what << ", frame " << samples[i].frame;
        }
    }
    gl->setKeptPicture(true);
    gl->setFlatColourParts(true);
    gl->setProjection(engine::CCSize(kPoints, kPoints), engine::CCRect(0, 0, gltest::kSize, gltest::kSize));
    scene.release();
}

// Where what moves leaves only a sliver of the screen to copy, no copy is made: its parts and its
// draw call would cost more than it saves.
TEST(KeptPictureRenderTest, NoCopyIsMadeOfASliverOfTheScreen) {
    gltest::GL& shared = gltest::Shared();
    ASSERT_TRUE(shared.renderer) << shared.error;
    engine::GLRenderer* gl = shared.renderer;
    gl->setFlatColourParts(false);
    const Scene scene = Scene::Make();
    struct Case {
        const char* what;
        bool mist;
        bool copied;
    };
    const Case cases[] = {{"a tree and a glass moving", false, true},
                          {"a haze moving over all but a corner of 16 points", true, false}};
    for (const Case& c : cases) {
        gl->setKeptPicture(true);
        Look look{true, true};
        look.mist = c.mist;
        int copies = 0;
        for (int f = 0; f < 80; ++f) {
            Draw(gl, scene, engine::ccColor4F{0.1f, 0.2f, 0.3f, 1}, f, false, Change::kSun, look);
            if (f >= 60) copies += int(gl->keptPictureCopied());
        }
        EXPECT_EQ(copies, c.copied ? 20 : 0) << c.what;
    }
    gl->setFlatColourParts(true);
    scene.release();
}

}  // namespace
