// The menu page base and its touch-gated menu, in a running scene on the null renderer with the
// generated pack's interface sheet; taps go through the engine's touch dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/UI/BaseMenuPage.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Support/ScreenSetUp.h"
#include "TouchDriver.h"

using namespace game;
using engine::CCPoint;

namespace {

// A page with one button whose handler counts presses, as the game's pages do. The page's menu
// stands at the window's centre, so the button at the menu's origin is at the window's centre.
class TestPage : public BaseMenuPage {
public:
    // Two-step creation: a page whose init fails is deleted at once, and a good one is handed to
    // the autorelease pool, so the caller must add it to a parent or retain it to keep it.
    static TestPage* create() {
        auto* page = new TestPage();
        if (!page->init()) {
            delete page;
            return nullptr;
        }
        page->autorelease();
        return page;
    }
    // The base init has to run first, because the button is added to m_menu, which belongs to the
    // base.
    bool init() override {
        if (!BaseMenuPage::init()) return false;
        button = BackButton::create(this, menu_selector(TestPage::OnButton));
        if (button == nullptr) return false;
        m_menu->addChild(button);
        return true;
    }
    // The press is counted before the back handler is called, so presses rises even when no
    // handler is set.
    void OnButton(engine::CCObject*) {
        ++presses;
        CallBackHandler();
    }
    // The base does the real hiding; the count shows that a call through IMenuPage reaches this
    // override.
    void Hide() override {
        BaseMenuPage::Hide();
        ++hides;
    }
    void OnBack() override { ++backs; }

    BackButton* button = nullptr;
    int presses = 0;
    int hides = 0;
    int backs = 0;
};

// A targeted handler below the menus that records the touches that reach it.
class LowerHandler : public engine::CCTargetedTouchDelegate {
public:
    // Returning false leaves the touch unclaimed, so the handler hears of no later phase. The
    // count therefore shows just the touches that no menu swallowed first.
    bool ccTouchBegan(engine::CCTouch*, engine::CCEvent*) override {
        ++began;
        return false;
    }
    int began = 0;
};

struct BackCall {
    void* sender = nullptr;
    void* args = nullptr;
    int count = 0;
};

// A free function, because EventHandler takes a plain function pointer. The target is cast back to
// BackCall without a check, so it may be registered only with a BackCall as its target.
void RecordBack(void* target, void* sender, void* args) {
    auto* call = static_cast<BackCall*>(target);
    call->sender = sender;
    call->args = args;
    ++call->count;
}

class MenuPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StartDirector(&m_renderer, 960, 640);
        testsupport::ResetScreenUtils();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
        m_scene = engine::CCScene::create();
        engine::CCDirector::sharedDirector()->runWithScene(m_scene);
        Step();
        m_page = TestPage::create();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use m_page
        // without checking it.
        ASSERT_NE(m_page, nullptr);
        m_scene->addChild(m_page, 10);
        Step();
    }
    void TearDown() override {
        // m_lower is a member of the fixture, so the dispatcher must let go of it before the
        // fixture is destroyed. This runs after each test, including those that never added it.
        engine::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(&m_lower);
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        testsupport::StopDirector();
    }
    void Step() { engine::CCDirector::sharedDirector()->drawSceneWithDelta(1.f / 60); }
    static CCPoint Centre() {
        const engine::CCSize win = engine::CCDirector::sharedDirector()->getWinSize();
        return CCPoint(win.width / 2, win.height / 2);
    }
    void Tap(CCPoint p) {
        m_touch.Begin(0, p);
        m_touch.End(0, p);
    }
    // Priority 0 comes after the menus, which take their touches at a smaller number. The swallow
    // flag has no effect here, since the handler claims nothing.
    void AddLowerHandler() {
        engine::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(&m_lower, 0, true);
    }

    engine::NullRenderer m_renderer;
    engine::CCScene* m_scene = nullptr;
    TestPage* m_page = nullptr;
    uitest::TouchDriver m_touch;
    LowerHandler m_lower;
};

TEST_F(MenuPageTest, ANewPageIsInactiveButItsButtonsAnswerAtOnce) {
    FenwaxMenu* menu = m_page->GetMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), m_page);
    EXPECT_EQ(menu->getZOrder(), BaseMenuPage::kMenuZ);
    EXPECT_FALSE(m_page->IsActive());
    EXPECT_TRUE(menu->touchFlag);
    EXPECT_EQ(m_page->GetBackHandler().target, nullptr);

    Tap(Centre());
    // The press counts although IsActive() is false: touches are gated by the menu's touchFlag,
    // which starts on, not by the active state.
    EXPECT_EQ(m_page->presses, 1);
}

TEST_F(MenuPageTest, AHiddenPageStaysDrawnAndLetsTouchesOnItsButtonsPassBelow) {
    AddLowerHandler();
    // Shown first, so that Hide has both the active state and the flag to turn off.
    m_page->Show(2, false);
    EXPECT_TRUE(m_page->IsActive());
    m_page->Hide();
    EXPECT_FALSE(m_page->IsActive());
    EXPECT_FALSE(m_page->GetMenu()->touchFlag);
    EXPECT_TRUE(m_page->isVisible());
    EXPECT_EQ(m_page->getParent(), m_scene);
    // The engine's own switch and registration are untouched.
    EXPECT_TRUE(m_page->GetMenu()->isEnabled());

    Tap(Centre());
    EXPECT_EQ(m_page->presses, 0);
    // The menu refuses the touch as it begins instead of swallowing it, so the touch travels on to
    // the handler below and no item is left selected.
    EXPECT_EQ(m_lower.began, 1);
    EXPECT_EQ(m_page->GetMenu()->getSelectedItem(), nullptr);

    // Shown again after the popup: the button works and swallows the touch again.
    m_page->Show(2, true);
    // The press goes up to 1 while the lower count stays at 1: the menu claims the touch again.
    Tap(Centre());
    EXPECT_EQ(m_page->presses, 1);
    EXPECT_EQ(m_lower.began, 1);
}

TEST_F(MenuPageTest, ShowStoresTheSceneModeAndTreatsReshowAlike) {
    // The two passes use different modes, 1 and then 3, so a value left over from the first cannot
    // satisfy the second. Hiding first makes each Show turn the flag on again.
    for (bool reshow : {false, true}) {
        SCOPED_TRACE(reshow);
        m_page->Hide();
        m_page->Show(reshow ? 3 : 1, reshow);
        EXPECT_TRUE(m_page->IsActive());
        EXPECT_TRUE(m_page->GetMenu()->touchFlag);
        EXPECT_EQ(m_page->GetSceneMode(), reshow ? 3 : 1);
    }
}

TEST_F(MenuPageTest, ATouchClaimedBeforeHideStillActivatesItsButton) {
    // The flag is consulted when a touch begins. Once the menu has claimed the touch, Hide does
    // not take it back, and the end still activates the button. Page handlers must therefore
    // expect one press after Hide.
    m_touch.Begin(0, Centre());
    EXPECT_TRUE(m_page->button->isSelected());
    m_page->Hide();
    m_touch.End(0, Centre());
    EXPECT_EQ(m_page->presses, 1);
    // The next touch is refused.
    Tap(Centre());
    EXPECT_EQ(m_page->presses, 1);
}

// A touch needs both switches on. Each is turned off in turn while the other stays on, and neither
// changes the other's value.
TEST_F(MenuPageTest, TheFlagAndTheEngineSwitchGateTouchesIndependently) {
    FenwaxMenu* menu = m_page->GetMenu();
    menu->setEnabled(false);
    Tap(Centre());
    EXPECT_EQ(m_page->presses, 0);
    EXPECT_TRUE(menu->touchFlag);

    menu->setEnabled(true);
    menu->touchFlag = false;
    Tap(Centre());
    EXPECT_EQ(m_page->presses, 0);
    EXPECT_TRUE(menu->isEnabled());
}

TEST_F(MenuPageTest, TheBackHandlerGetsThePageAndAnEmptyArgument) {
    // Without a handler the back button does nothing beyond its own handler.
    Tap(Centre());
    EXPECT_EQ(m_page->presses, 1);

    BackCall call;
    // The handler keeps a pointer to the local call record, so it may fire only while this test
    // runs.
    m_page->SetBackHandler(EventHandler{&call, &RecordBack});
    Tap(Centre());
    EXPECT_EQ(call.count, 1);
    // The sender travels as void*, so it is cast to the page's base type, the one handlers see,
    // before it is compared.
    EXPECT_EQ(static_cast<BaseMenuPage*>(call.sender), m_page);
    EXPECT_NE(call.args, nullptr);

    // A handler with a function but no target is not called.
    m_page->SetBackHandler(EventHandler{nullptr, &RecordBack});
    // The count stays at 1: the target is checked as well as the function, so RecordBack never
    // gets the null it would write through.
    Tap(Centre());
    EXPECT_EQ(call.count, 1);
}

TEST_F(MenuPageTest, ScenesReachThePageThroughItsInterface) {
    IMenuPage* asPage = m_page;
    // IMenuPage is not itself a node, so a scene that holds only the interface gets the node to
    // add or remove through GetNode().
    EXPECT_EQ(asPage->GetNode(), static_cast<engine::CCNode*>(m_page));
    m_page->Show(0, false);
    asPage->Hide();
    EXPECT_EQ(m_page->hides, 1);
    EXPECT_FALSE(m_page->IsActive());
    asPage->OnBack();
    EXPECT_EQ(m_page->backs, 1);

    // A page keeping the empty default ignores the back key.
    auto* plain = new BaseMenuPage();
    ASSERT_TRUE(plain->init());
    plain->autorelease();
    // The base version is called directly, because TestPage overrides OnBack and would hide the
    // default.
    static_cast<IMenuPage*>(plain)->OnBack();
    EXPECT_FALSE(plain->IsActive());
}

// Outside the fixture, so the director is started and stopped here. The menu stands at the
// window's centre, which is why a child at its origin appears in the middle of the window.
TEST(FenwaxMenuTest, CreateGivesAWindowSizedMenuWithItsFlagOn) {
    engine::NullRenderer renderer;
    testsupport::StartDirector(&renderer, 960, 640);
    FenwaxMenu* menu = FenwaxMenu::create();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->touchFlag);
    EXPECT_TRUE(menu->isEnabled());
    const engine::CCSize win = engine::CCDirector::sharedDirector()->getWinSize();
    EXPECT_EQ(menu->getContentSize().width, win.width);
    EXPECT_EQ(menu->getPosition().x, win.width / 2);
    testsupport::StopDirector();
}

}  // namespace
