#include <gtest/gtest.h>

#include <string>

#include "Engine/Director/StatsDisplay.h"
#include "Engine/Sprites/CCSprite.h"
#include "RenderFixture.h"

namespace {

class FrameStatsRenderTest : public gltest::RenderTest {
protected:
    engine::CCSprite* sprite(engine::CCTexture2D* t, float x, float y) {
        auto* s = engine::CCSprite::createWithTexture(t);
        s->setScale(10);
        s->setPosition(engine::CCPoint(x, y));
        m_scene->addChild(s);
        return s;
    }
};

}  // namespace

TEST_F(FrameStatsRenderTest, EachFrameCountsItsDrawCallsTrianglesAndTextureBinds) {
    engine::CCTexture2D* a = QuadrantTexture("stats a");
    engine::CCTexture2D* b = QuadrantTexture("stats b");
    a->retain();  // both outlive each case's sprites
    b->retain();
    // a, a, b, a, each 40 points wide: the two first a's join one draw. The last a joins them too
    // when it stands clear of b (drawn sooner, it covers the same pixels); over a corner of b, and
    // translucent there (so that no part of b is hidden and left out), it needs a draw of its own.
    // b was made last, so it is bound at the first frame's start; a, drawn last, at the next case's.
    struct Case {
        float lastX, lastY;
        GLubyte lastOpacity;
        unsigned draws;
        unsigned binds[2];  // first frame, second
    };
    const Case cases[] = {{175, 50, 200, 3, {3, 2}}, {220, 40, 255, 2, {1, 2}}};
    engine::Renderer* renderer = engine::CCDirector::sharedDirector()->getRenderer();
    for (const Case& c : cases) {
        m_scene->removeAllChildren();
        sprite(a, 40, 40);
        sprite(a, 100, 40);
        sprite(b, 160, 40);
        sprite(a, c.lastX, c.lastY)->setOpacity(c.lastOpacity);
        for (unsigned expectedBinds : c.binds) {  // each frame counts from nothing again
            EXPECT_EQ(frame(), c.draws) << c.lastX;
            const engine::RenderStats& s = renderer->lastFrameStats();
            EXPECT_EQ(s.drawCalls, c.draws) << c.lastX;
            EXPECT_EQ(s.triangles, 8u) << c.lastX;
            EXPECT_EQ(s.textureBinds, expectedBinds) << c.lastX;
        }
    }
    a->release();
    b->release();
}

// A quad of a sheet drawn earlier joins that sheet's draw when no quad drawn since overlaps it, even
// where the box round those quads does (the rows of a list taking turns between a font and icons).
TEST_F(FrameStatsRenderTest, AQuadJoinsAnEarlierDrawOfItsSheetWhenNoQuadBetweenOverlapsIt) {
    engine::CCTexture2D* a = QuadrantTexture("rows a");
    engine::CCTexture2D* b = QuadrantTexture("rows b");
    a->retain();
    b->retain();
    struct Case {
        float lastX;  // the last a, in the top row beside b's
        unsigned draws;
    };
    // b's two quads, bottom right and top left, span a box over the whole square; at 160 the last
    // a overlaps neither, at 60 the top left one, over which it must be drawn.
    const Case cases[] = {{160, 2}, {60, 3}};
    for (const Case& c : cases) {
        m_scene->removeAllChildren();
        sprite(a, 40, 40);
        sprite(b, 160, 40);
        sprite(b, 40, 200);
        sprite(a, c.lastX, 200)->setOpacity(200);  // translucent: it hides nothing of b
        EXPECT_EQ(frame(), c.draws) << c.lastX;
    }
    a->release();
    b->release();
}

// The fill counts the pixels a quad covers inside the screen, blended or not as it was drawn. The
// screen is 256 x 256 pixels; each sprite is 40 x 40.
TEST_F(FrameStatsRenderTest, EachFrameCountsTheBlendedAndTheOpaquePixelsItsQuadsFillOnTheScreen) {
    struct Case {
        const char* what;
        float x, y, rotation;
        GLubyte opacity;
        bool shortcuts;
        double opaque, blended;
    };
    const Case cases[] = {
        {"whole, opaque", 128, 128, 0, 255, true, 1600, 0},
        {"whole, faded", 128, 128, 0, 100, true, 0, 1600},
        {"opaque, drawn blended without the shortcuts", 128, 128, 0, 255, false, 0, 1600},
        {"turned on the screen", 128, 128, 45, 255, true, 1600, 0},
        {"half off the left edge", 0, 128, 0, 255, true, 800, 0},
        {"a quarter on, in the top-right corner", 256, 256, 0, 100, true, 0, 400},
        {"wholly off the screen", -100, 128, 0, 255, true, 0, 0},
    };
    engine::GLRenderer* gl = gltest::Shared().renderer;
    engine::CCSprite* s = sprite(QuadrantTexture("fill"), 0, 0);
    for (const Case& c : cases) {
        s->setPosition(engine::CCPoint(c.x, c.y));
        s->setRotation(c.rotation);
        s->setOpacity(c.opacity);
        gl->setFillShortcuts(c.shortcuts);
        frame();
        const engine::RenderStats& stats = gl->lastFrameStats();
        EXPECT_NEAR(stats.opaquePixels, c.opaque, 0.5) << c.what;
        EXPECT_NEAR(stats.blendedPixels, c.blended, 0.5) << c.what;
        EXPECT_EQ(stats.screenPixels, 256.0 * 256.0) << c.what;
    }
    gl->setFillShortcuts(true);
}

TEST_F(FrameStatsRenderTest, TheStatsDisplayRecordsTheScenesFiguresAndDrawsThemInTheCorner) {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    sprite(QuadrantTexture("stats c"), 128, 128);
    frame();
    EXPECT_EQ(at(4, 4), (gltest::Px{0, 0, 0, 255}));
    director->setDisplayStats(true);
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_TRUE(director->statsDisplay());
    const auto& frames = director->statsDisplay()->frames();
    ASSERT_EQ(frames.size(), 3u);
    for (const engine::FrameRecord& f : frames) {
        EXPECT_EQ(f.render.drawCalls, 1u) << "the display's own quads are not the scene's";
        EXPECT_EQ(f.render.triangles, 2u);
        EXPECT_GT(f.cpuMilliseconds, 0);
        EXPECT_GE(f.wallMilliseconds, 0);
    }
    EXPECT_EQ(director->getRenderer()->lastFrameStats().drawCalls, 2u) << "the display draws in one call";
    // Lit letters in the bottom-left corner, on a dark panel; the sprite is untouched.
    int lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 100; ++x)
            if (at(x, y)[0] == 255 && at(x, y)[1] == 255 && at(x, y)[2] == 255) ++lit;
    EXPECT_GT(lit, 20);
    EXPECT_EQ(at(118, 138), (gltest::Px{255, 0, 0, 255}));

    std::string summary = director->statsDisplay()->summary();
    EXPECT_NE(summary.find("3 frames"), std::string::npos) << summary;
    EXPECT_NE(summary.find("draw calls 1/1"), std::string::npos) << summary;
    EXPECT_NE(summary.find("triangles 2/2"), std::string::npos) << summary;
    director->setDisplayStats(false);
    frame();
    EXPECT_EQ(director->statsDisplay()->frames().size(), 3u);
    EXPECT_EQ(at(4, 4), (gltest::Px{0, 0, 0, 255}));
}

TEST(StatsDisplay, TheSummaryGivesEachFiguresMedianAndMaximumTheStartsLongestFrameAndTheBusiestFrame) {
    engine::StatsDisplay stats;
    EXPECT_EQ(stats.summary(), "");
    const unsigned draws[] = {7, 3, 9, 5, 4};
    const double cpu[] = {40, 2, 3, 2, 1};
    for (int i = 0; i < 5; ++i) stats.record(engine::FrameRecord{{draws[i], draws[i] * 2, 1}, cpu[i], cpu[i] * 2, cpu[i]});
    std::string summary = stats.summary(3);
    EXPECT_NE(summary.find("5 frames"), std::string::npos) << summary;
    EXPECT_NE(summary.find("draw calls 5/9"), std::string::npos) << summary;
    EXPECT_NE(summary.find("triangles 10/18"), std::string::npos) << summary;
    EXPECT_NE(summary.find("texture binds 1/1"), std::string::npos) << summary;
    EXPECT_NE(summary.find("main-thread ms 2.00/40.00"), std::string::npos) << summary;
    EXPECT_NE(summary.find("whole-process ms 4.00/80.00"), std::string::npos) << summary;
    EXPECT_NE(summary.find("first 3 frames 40.00 ms"), std::string::npos) << summary;
    EXPECT_NE(summary.find("most draw calls at frame 3"), std::string::npos) << summary;  // counted from 1
    EXPECT_NE(summary.find("blended 0.00/0.00, opaque 0.00/0.00"), std::string::npos) << summary;
}

TEST(StatsDisplay, TheSummaryGivesTheFillAsScreens) {
    engine::StatsDisplay stats;
    const double blended[] = {2, 5, 1}, opaque[] = {0.5, 0.25, 1};
    for (int i = 0; i < 3; ++i) {
        engine::FrameRecord f;
        f.render.screenPixels = 100;
        f.render.blendedPixels = blended[i] * 100;
        f.render.opaquePixels = opaque[i] * 100;
        stats.record(f);
    }
    const std::string summary = stats.summary();
    EXPECT_NE(summary.find("fill in screens median/max: blended 2.00/5.00, opaque 0.50/1.00"), std::string::npos)
        << summary;
}

// A moment keeps its first mark: the frame being recorded when it came (counted from 1) and the
// main thread's CPU time then; the lines list the moments in the order they came.
TEST(StatsDisplay, AMomentKeepsItsFirstMarkWithItsFrameAndCpuTime) {
    engine::StatsDisplay stats;
    EXPECT_EQ(stats.momentLines(), "");
    stats.markMoment("loader started", 12.5);
    stats.record(engine::FrameRecord{});
    stats.record(engine::FrameRecord{});
    stats.markMoment("main menu interactive", 30);
    stats.markMoment("loader started", 99);
    ASSERT_EQ(stats.moments().size(), 2u);
    EXPECT_EQ(stats.moments()[0].frame, 1u);
    EXPECT_EQ(stats.moments()[1].frame, 3u);
    EXPECT_EQ(stats.momentLines(),
              "stats: loader started at frame 1 after 12.5 ms of main-thread CPU\n"
              "stats: main menu interactive at frame 3 after 30.0 ms of main-thread CPU\n");
}
