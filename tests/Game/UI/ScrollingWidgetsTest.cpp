// The clipping layer and the scrolling list in a running scene on the null renderer, driven
// through the engine's touch dispatcher frame by frame at 60 per second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/engine.h"
#include "Game/UI/ClippingLayer.h"
#include "Game/UI/ScrollingList.h"
#include "Support/ScreenSetUp.h"
#include "TouchDriver.h"

using namespace game;
using engine::CCPoint;

namespace {

constexpr float kFrame = 1.f / 60;

class ScrollingWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StartDirector(&m_renderer, 960, 640);
        testsupport::ResetScreenUtils();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
        m_scene = engine::CCScene::create();
        engine::CCDirector::sharedDirector()->runWithScene(m_scene);
        Step();
    }
    void TearDown() override {
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        testsupport::StopDirector();
    }
    void Step() { engine::CCDirector::sharedDirector()->drawSceneWithDelta(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Three rows of 40 in a window 100 high: the end offset is 28.
    ScrollingList* MakeList(int rows = 3) {
        ScrollingList* list = ScrollingList::create(true);
        list->SetSize(engine::CCSize(200, 100));
        list->setPosition(CCPoint(240, 160));
        for (int i = 0; i < rows; ++i) {
            auto* row = engine::CCNode::create();
            row->setContentSize(engine::CCSize(180, 40));
            row->setAnchorPoint(CCPoint(0.5f, 0.5f));
            list->AddItem(row, false, i);
        }
        m_scene->addChild(list);
        Step();
        return list;
    }
    float Offset(ScrollingList* list) { return list->GetContent()->getPositionY(); }

    engine::NullRenderer m_renderer;
    engine::CCScene* m_scene = nullptr;
    uitest::TouchDriver m_touch;
};

TEST_F(ScrollingWidgetsTest, ClipRectIsCentredOnThePositionAndScaledByTheLayerAlone) {
    auto* parent = engine::CCNode::create();
    parent->setPosition(CCPoint(50, 20));
    m_scene->addChild(parent);
    ClippingLayer* layer = ClippingLayer::create(false);
    parent->addChild(layer);
    layer->setContentSize(engine::CCSize(100, 50));
    layer->setScale(2.f);
    layer->setPosition(CCPoint(150, 80));  // world (200, 100)
    const engine::CCRect r = layer->GetClipRect();
    EXPECT_EQ(r, engine::CCRect(300, 150, 200, 100));

    // Watching the parent: a move of 0.1 keeps the rectangle, 0.11 recomputes it.
    Step();
    parent->setPosition(CCPoint(50.1f, 20));
    Step();
    EXPECT_EQ(layer->GetClipRect(), r);
    parent->setPosition(CCPoint(50.21f, 20));
    Step();
    EXPECT_NEAR(layer->GetClipRect().origin.x, 300.42f, 1e-3f);

    // What the layer draws is scissored; what comes after it is not, and hidden it draws nothing.
    layer->addChild(engine::CCLayerColor::create(engine::ccc4(255, 0, 0, 255), 10, 10));
    m_scene->addChild(engine::CCLayerColor::create(engine::ccc4(0, 255, 0, 255), 10, 10));
    m_renderer.setRecording(true);
    Step();
    ASSERT_EQ(m_renderer.log().size(), 2u);
    EXPECT_TRUE(m_renderer.log()[0].scissored);
    EXPECT_FALSE(m_renderer.log()[1].scissored);
    layer->setVisible(false);
    m_renderer.clearLog();
    Step();
    ASSERT_EQ(m_renderer.log().size(), 1u);
    EXPECT_FALSE(m_renderer.log()[0].scissored);
    m_renderer.setRecording(false);
}

TEST_F(ScrollingWidgetsTest, ListLaysOutItsRowsAndScrollbar) {
    ScrollingList* list = MakeList();
    const auto& items = list->GetItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NEAR(items[0].node->getPositionY(), 30.f, 1e-4f);
    EXPECT_NEAR(items[1].node->getPositionY(), -14.f, 1e-4f);
    EXPECT_NEAR(items[2].node->getPositionY(), -58.f, 1e-4f);
    EXPECT_NEAR(list->scrollExtent.height, -28.f, 1e-4f);
    EXPECT_NEAR(list->GetContentLength(), 132.f, 1e-4f);
    ASSERT_GT(list->GetThumb()->getContentSize().height, 0.f) << "interface sheet not loaded";
    EXPECT_TRUE(list->GetThumb()->isVisible());
    EXPECT_TRUE(list->GetTrack()->isVisible());
    const float thumb = list->GetThumb()->getContentSize().height * list->GetThumb()->getScaleY();
    EXPECT_NEAR(thumb, 10000.f / 132.f, 0.01f);
    // At the start the thumb is at the top; at the end offset at the bottom.
    const float range = 100.f - thumb - 6.f;
    EXPECT_NEAR(list->GetThumb()->getPositionY(), range * 0.5f, 1e-3f);
    list->GetContent()->setPositionY(28.f);
    list->UpdateScrollbarPosition();
    EXPECT_NEAR(list->GetThumb()->getPositionY(), -range * 0.5f, 1e-3f);

    ScrollingList* row = ScrollingList::create(false);
    EXPECT_FALSE(row->GetThumb()->isVisible());
    EXPECT_FALSE(row->GetTrack()->isVisible());
}

TEST_F(ScrollingWidgetsTest, ResizedAfterItsRowsTheListKeepsThemFromItsTopEdge) {
    // Sized to a frame once the rows are in (a page fits its list when it is first shown): the
    // first row still starts at the window's top, and the end offset follows the new height.
    ScrollingList* list = MakeList();
    list->SetSize(engine::CCSize(200, 80));
    const auto& items = list->GetItems();
    EXPECT_NEAR(items[0].node->getPositionY(), 20.f, 1e-4f);
    EXPECT_NEAR(items[2].node->getPositionY(), -68.f, 1e-4f);
    EXPECT_NEAR(list->scrollExtent.height, -48.f, 1e-4f);
    // A horizontal list keeps its first item at the left edge.
    ScrollingList* across = ScrollingList::create(false);
    across->SetSize(engine::CCSize(200, 100));
    auto* item = engine::CCNode::create();
    item->setContentSize(engine::CCSize(40, 40));
    across->AddItem(item, false, 0);
    const float before = item->getPositionX();
    across->SetSize(engine::CCSize(160, 100));
    EXPECT_NEAR(item->getPositionX() - before, 20.f, 1e-4f);
}

TEST_F(ScrollingWidgetsTest, FlickInsideTheWindowKeepsATenthOfItsDistance) {
    struct Case {
        int holdFrames;  // frames between the last fast move and the lift
        bool flick;
    };
    for (const Case& c : {Case{17, true}, Case{19, false}}) {
        ScrollingList* list = MakeList(10);  // end offset far away
        m_touch.Begin(0, CCPoint(240, 120));
        Step();
        m_touch.Move(0, CCPoint(240, 140));  // 20 up, then held still
        m_touch.Move(0, CCPoint(240, 140));  // slow: the fling window starts here
        Frames(c.holdFrames);
        m_touch.Move(0, CCPoint(240, 150));
        m_touch.End(0, CCPoint(240, 150));
        EXPECT_EQ(list->IsFlinging(), c.flick) << c.holdFrames;
        if (c.flick) {
            EXPECT_NEAR(list->GetVelocity().y, 1.f, 1e-4f);
        }
        list->removeFromParentAndCleanup(true);
    }
}

TEST_F(ScrollingWidgetsTest, FlingDampsByItsRuleAndBrakesBeyondTheEnds) {
    ScrollingList* list = MakeList(10);
    m_touch.Begin(0, CCPoint(240, 100));
    for (int i = 1; i <= 6; ++i) {
        Step();
        m_touch.Move(0, CCPoint(240, 100 + 10.f * i));
    }
    m_touch.End(0, CCPoint(240, 160));
    EXPECT_NEAR(list->GetVelocity().y, 6.f, 1e-4f);
    const float y0 = Offset(list);
    Step();
    EXPECT_NEAR(Offset(list) - y0, 6.f, 1e-4f);
    EXPECT_NEAR(list->GetVelocity().y, 6.f * 0.93f, 1e-4f);

    // Beyond the start: a downward fling brakes by 0.55, a drag follows at 30 %.
    list->ScrollToStart();
    Step();
    m_touch.Begin(0, CCPoint(240, 200));
    Step();
    m_touch.Move(0, CCPoint(240, 190));
    EXPECT_NEAR(list->GetVelocity().y, -3.f, 1e-4f);
    Step();
    EXPECT_NEAR(Offset(list), -3.f, 1e-4f);
    m_touch.Move(0, CCPoint(240, 150));
    m_touch.End(0, CCPoint(240, 150));
    EXPECT_NEAR(list->GetVelocity().y, 0.1f * -50.f * 0.2f, 1e-4f);
    Step();
    EXPECT_NEAR(list->GetVelocity().y, -1.f * 0.55f, 1e-4f);
    Frames(120);
    EXPECT_NEAR(Offset(list), 0.f, 0.01f);  // sprung back
}

TEST_F(ScrollingWidgetsTest, ListSpringsBackFromEitherEndAndWhenItemsFit) {
    ScrollingList* list = MakeList();
    list->GetContent()->setPositionY(60.f);  // past the end offset of 28
    Frames(90);
    EXPECT_NEAR(Offset(list), 28.f, 0.01f);

    ScrollingList* fits = MakeList(1);
    EXPECT_GT(fits->scrollExtent.height, 0.f);
    EXPECT_FALSE(fits->GetThumb()->isVisible());
    for (float pulled : {-20.f, 20.f}) {
        fits->GetContent()->setPositionY(pulled);
        Frames(90);
        EXPECT_NEAR(Offset(fits), 0.f, 0.01f) << pulled;
    }
}

// The level detail popup's strip of friends is the one horizontal list: rows from its left edge,
// no scroll bar, a creep instead of a pull beyond an end, no harder braking there, and a slower
// spring back.
TEST_F(ScrollingWidgetsTest, HorizontalListCreepsBeyondItsEndsAndSpringsBackAfterAFling) {
    ScrollingList* list = ScrollingList::create(false);
    list->SetSize(engine::CCSize(200, 100));
    list->setPosition(CCPoint(240, 160));
    for (int i = 0; i < 6; ++i) {
        auto* item = engine::CCNode::create();
        item->setContentSize(engine::CCSize(50, 40));
        item->setAnchorPoint(CCPoint(0.5f, 0.5f));
        list->AddItem(item, false, i);
    }
    m_scene->addChild(list);
    Step();
    const float xs[] = {-100.f, -46.f, 8.f, 62.f, 116.f, 170.f};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(list->GetItems()[i].node->getPositionX(), xs[i], 1e-4f) << i;
        EXPECT_EQ(list->GetItems()[i].node->getPositionY(), 0.f) << i;
    }
    EXPECT_NEAR(list->scrollExtent.width, 95.f, 1e-4f);  // the content runs from 0 to -95
    EXPECT_NEAR(list->GetContentLength(), 6 * 44.f, 1e-4f);  // heights, whatever the orientation
    EXPECT_FALSE(list->GetThumb()->isVisible());
    EXPECT_FALSE(list->GetTrack()->isVisible());
    auto x = [list] { return list->GetContent()->getPositionX(); };

    // A flick left keeps a tenth of its distance and damps by 0.93, beyond the end too.
    m_touch.Begin(0, CCPoint(300, 160));
    Step();
    m_touch.Move(0, CCPoint(280, 160));
    Step();
    EXPECT_NEAR(x(), -20.f, 1e-4f);
    m_touch.End(0, CCPoint(250, 160));
    ASSERT_TRUE(list->IsFlinging());
    EXPECT_NEAR(list->GetVelocity().x, -3.f, 1e-4f);
    list->GetContent()->setPositionX(-120.f);
    Step();
    EXPECT_NEAR(x(), -123.f, 1e-4f);
    EXPECT_NEAR(list->GetVelocity().x, -3.f * 0.93f, 1e-4f);
    Frames(180);  // the fling dies out, then the spring brings the end back
    EXPECT_FALSE(list->IsFlinging());
    EXPECT_NEAR(x(), -95.f, 0.01f);

    // Dragged on past the end, the content creeps 0.1 point right instead of following the finger.
    list->GetContent()->setPositionX(-60.f);
    m_touch.Begin(0, CCPoint(240, 160));
    Step();
    m_touch.Move(0, CCPoint(200, 160));
    Step();
    EXPECT_NEAR(x(), -100.f, 1e-3f);
    m_touch.Move(0, CCPoint(190, 160));
    Step();
    EXPECT_NEAR(x(), -99.9f, 1e-3f);
    // Released from a held finger (no fling), it springs back at 5 per second.
    Frames(20);
    m_touch.End(0, CCPoint(190, 160));
    Step();
    EXPECT_NEAR(x(), -99.9f + 5.f * kFrame * 4.9f, 1e-3f);
    Frames(180);
    EXPECT_NEAR(x(), -95.f, 0.01f);

    // And from beyond the start, back to 0.
    list->GetContent()->setPositionX(30.f);
    Frames(180);
    EXPECT_NEAR(x(), 0.f, 0.01f);

    // Lifted right after a sideways drag past the end, the finger flings at no speed (sideways
    // moves restart the flick window): the list springs back all the same.
    list->GetContent()->setPositionX(-60.f);
    m_touch.Begin(0, CCPoint(240, 160));
    Step();
    m_touch.Move(0, CCPoint(180, 160));
    Step();
    EXPECT_NEAR(x(), -120.f, 1e-3f);
    m_touch.End(0, CCPoint(180, 160));
    Frames(180);
    EXPECT_FALSE(list->IsFlinging());
    EXPECT_NEAR(x(), -95.f, 0.01f);
}

struct ScrollCount {
    int count = 0;
    static void On(void* target, void*, void*) { ++static_cast<ScrollCount*>(target)->count; }
};

TEST_F(ScrollingWidgetsTest, ScrollEventsClearAndTheTouchSwitch) {
    ScrollingList* list = MakeList(10);
    ScrollCount scrolls;
    list->onScroll = {&scrolls, &ScrollCount::On};
    list->ScrollToStart();
    EXPECT_EQ(scrolls.count, 1);
    list->GetContent()->setPositionY(-2.f);  // a small spring-back step reports nothing
    Step();
    EXPECT_EQ(scrolls.count, 1);
    Frames(60);

    list->touchEnabled = false;
    m_touch.Begin(0, CCPoint(240, 100));
    m_touch.Move(0, CCPoint(240, 150));
    Step();
    m_touch.End(0, CCPoint(240, 150));
    EXPECT_NEAR(Offset(list), 0.f, 0.01f);
    list->touchEnabled = true;

    list->GetContent()->setPositionY(200.f);
    list->Clear();
    EXPECT_TRUE(list->GetItems().empty());
    EXPECT_EQ(list->GetContentLength(), 0.f);
    Frames(5);
    EXPECT_EQ(Offset(list), 200.f);  // left where it was: there is no range without items
    auto* row = engine::CCNode::create();
    row->setContentSize(engine::CCSize(180, 40));
    list->AddItem(row, true, 7);
    Frames(120);
    EXPECT_NEAR(Offset(list), 0.f, 0.01f);
}

}  // namespace
