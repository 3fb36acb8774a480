/*
 * Sends finger events into the view and checks which layers, menus and targeted delegates hear of
 * them, and in what order. The path runs from the view, which gives fingers their touch ids,
 * through the touch dispatcher to the targeted delegates in priority order and then to the
 * standard layers, unless a claim swallows the touch. The helper classes write what they receive
 * into one global log, which SetUp() empties and the tests compare as a whole. Menu items and key
 * presses are tested the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

std::vector<std::string> g_log;

// A standard (all-at-once) layer that logs the ids of the touches it receives.
class StandardLayer : public CCLayer {
public:
    static StandardLayer* create(const std::string& name) { return enginetest::CreateNamed<StandardLayer>(name); }
    void ccTouchesBegan(CCSet* touches, CCEvent*) override { log("began", touches); }
    void ccTouchesMoved(CCSet* touches, CCEvent*) override { log("moved", touches); }
    void ccTouchesEnded(CCSet* touches, CCEvent*) override { log("ended", touches); }
    void ccTouchesCancelled(CCSet* touches, CCEvent*) override { log("cancelled", touches); }
    void keyBackClicked() override { g_log.push_back(m_name + ":back"); }
    // Joins the ids without a separator, so touches 1 and 0 in that order read "10". That is clear
    // only while ids have one digit.
    void log(const char* phase, CCSet* touches) {
        std::string ids;
        for (CCObject* o : *touches) ids += std::to_string(static_cast<CCTouch*>(o)->getID());
        g_log.push_back(m_name + ":" + phase + ":" + ids);
    }
    std::string m_name;
};

// A targeted delegate with a switchable answer.
class Targeted : public CCLayer {
public:
    static Targeted* create(const std::string& name, bool claims) {
        Targeted* t = enginetest::CreateNamed<Targeted>(name);
        // Set after init(), and open to change later, since ccTouchBegan() reads it at the moment
        // of the call.
        t->m_claims = claims;
        return t;
    }
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
        g_log.push_back(m_name + ":began:" + std::to_string(touch->getID()));
        // Both changes are made while the dispatcher is still walking its list, which is the case
        // ChangesDuringADispatch is about. They are repeated at every began, so a test has to null
        // the pointer if it wants the change once.
        if (m_removeOther) CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(m_removeOther);
        if (m_addOther)
            CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(m_addOther, -1000, false);
        return m_claims;
    }
    // Later phases are logged without an id, unlike began.
    void ccTouchMoved(CCTouch* touch, CCEvent*) override { g_log.push_back(m_name + ":moved"); }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override { g_log.push_back(m_name + ":ended"); }
    void ccTouchCancelled(CCTouch*, CCEvent*) override { g_log.push_back(m_name + ":cancelled"); }
    std::string m_name;
    bool m_claims = false;
    // Plain pointers that hold no reference; the delegates must still be alive when the touch
    // begins.
    CCTouchDelegate* m_removeOther = nullptr;
    CCTouchDelegate* m_addOther = nullptr;
};

class Handler : public CCNode {
public:
    void pressed(CCObject* sender) {
        g_log.push_back("activated");
        m_sender = sender;
        // Read during the call, so a test can tell whether the toggle had already advanced when it
        // called its target.
        if (auto* toggle = dynamic_cast<CCMenuItemToggle*>(sender)) m_indexSeen = toggle->getSelectedIndex();
    }
    CCObject* m_sender = nullptr;
    // An index no two-item toggle has, so it shows that no toggle has called yet.
    unsigned int m_indexSeen = 99;
};

// A 40 x 20 node to use as an item image.
CCNode* box() {
    CCNode* n = CCNodeRGBA::create();
    n->setContentSize(CCSize(40, 20));
    return n;
}

// A label stand-in: 10 points per character, 20 high.
class FakeLabel : public CCNodeRGBA, public CCLabelProtocol {
public:
    static FakeLabel* create(const std::string& text) {
        auto* l = new FakeLabel();
        l->init();
        l->setString(text.c_str());
        l->autorelease();
        return l;
    }
    void setString(const char* text) override {
        m_text = text;
        // The width follows the text: "Play" gives 40 and "Continue" gives 80.
        setContentSize(CCSize(10.f * m_text.size(), 20));
    }
    const char* getString() override { return m_text.c_str(); }
    std::string m_text;
};

}  // namespace

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        m_scene = CCScene::create();
        director()->runWithScene(m_scene);
        // The scene starts running in this frame, so nodes that tests add to it afterwards enter
        // the stage at once and can register for input.
        step();
        m_handler = new Handler();
        m_scene->addChild(m_handler);
        // The scene now holds the handler, so the pointer stays good as long as the scene does.
        m_handler->release();
    }
    // Design points (y up) to frame pixels (y down) of the 960 x 640 frame.
    void touch(const char* phase, int finger, float x, float y) {
        int ids[1] = {finger};
        // The frame has twice the design size and counts y from the top: design point (260, 170)
        // becomes pixel (520, 300).
        float xs[1] = {x * 2}, ys[1] = {(320 - y) * 2};
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        // The phase is compared as text; a word other than these four sends nothing.
        std::string p = phase;
        if (p == "down") view->handleTouchesBegin(1, ids, xs, ys);
        if (p == "move") view->handleTouchesMove(1, ids, xs, ys);
        if (p == "up") view->handleTouchesEnd(1, ids, xs, ys);
        if (p == "cancel") view->handleTouchesCancel(1, ids, xs, ys);
    }
    // A menu (centred on the window) with one 40 x 20 item at its centre.
    CCMenu* addMenu(CCMenuItem** itemOut = nullptr) {
        CCMenuItemSprite* item =
            CCMenuItemSprite::create(box(), box(), m_handler, menu_selector(Handler::pressed));
        // The item list ends at the null, which must not be left out.
        CCMenu* menu = CCMenu::create(item, nullptr);
        m_scene->addChild(menu);
        if (itemOut) *itemOut = item;
        return menu;
    }
    CCScene* m_scene = nullptr;
    Handler* m_handler = nullptr;
};

TEST_F(InputTest, MenuOverALayerClaimsAndSwallowsOnlyTouchesOnItsItems) {
    StandardLayer* layer = StandardLayer::create("layer");
    layer->setTouchEnabled(true);
    m_scene->addChild(layer);
    CCMenuItem* item = nullptr;
    CCMenu* menu = addMenu(&item);
    EXPECT_EQ(menu->getPosition(), ccp(240, 160));
    EXPECT_EQ(director()->getTouchDispatcher()->priorityOf(menu), kCCMenuHandlerPriority);

    // On the item (its edges count): the menu claims and swallows; the layer sees nothing.
    touch("down", 0, 260, 170);
    // The item covers x from 220 to 260 and y from 150 to 170, so the touch at (260, 170) is on
    // its very corner.
    EXPECT_TRUE(item->isSelected());
    touch("move", 0, 255, 165);
    touch("up", 0, 255, 165);
    EXPECT_EQ(g_log, (std::vector<std::string>{"activated"}));
    EXPECT_EQ(m_handler->m_sender, item);
    EXPECT_FALSE(item->isSelected());

    // Off the item: the layer gets the touch.
    g_log.clear();
    touch("down", 0, 100, 100);
    touch("up", 0, 100, 100);
    EXPECT_EQ(g_log, (std::vector<std::string>{"layer:began:0", "layer:ended:0"}));

    // Dragged off before release: no activation; dragged back on: activation.
    g_log.clear();
    touch("down", 0, 240, 160);
    touch("move", 0, 400, 300);
    EXPECT_FALSE(item->isSelected());
    // Lifted off the item, so this first touch activates nothing. The layer does not hear of it
    // either: a claimed touch stays with the menu until it ends, wherever it goes.
    touch("up", 0, 400, 300);
    touch("down", 0, 240, 160);
    touch("move", 0, 400, 300);
    touch("move", 0, 241, 161);
    touch("up", 0, 241, 161);
    EXPECT_EQ(g_log, (std::vector<std::string>{"activated"}));

    // Disabled menu, hidden ancestor, disabled item: nothing is claimed.
    g_log.clear();
    menu->setEnabled(false);
    touch("down", 0, 240, 160);
    touch("up", 0, 240, 160);
    menu->setEnabled(true);
    item->setEnabled(false);
    touch("down", 0, 240, 160);
    touch("up", 0, 240, 160);
    item->setEnabled(true);
    // Two pairs, one from the disabled menu and one from the disabled item: a touch the menu does
    // not claim falls through to the layer.
    EXPECT_EQ(g_log, (std::vector<std::string>{"layer:began:0", "layer:ended:0", "layer:began:0", "layer:ended:0"}));
}

TEST_F(InputTest, TargetedPrioritiesNewestFirstAndNonSwallowingClaims) {
    Targeted* low = Targeted::create("low", true);
    Targeted* page = Targeted::create("page", false);
    Targeted* popup = Targeted::create("popup", true);
    StandardLayer* layer = StandardLayer::create("std");
    layer->setTouchEnabled(true);
    m_scene->addChild(layer);
    CCTouchDispatcher* d = director()->getTouchDispatcher();
    // The lower number is asked first, so this delegate at 10 comes after the two at -128. The
    // last argument says whether a claim also swallows the touch.
    d->addTargetedDelegate(low, 10, true);
    d->addTargetedDelegate(page, -128, true);
    d->addTargetedDelegate(popup, -128, false);  // registered later at the same priority: asked first
    touch("down", 0, 10, 10);
    touch("move", 0, 12, 12);
    touch("up", 0, 12, 12);
    // popup claims without swallowing, page declines, low claims and swallows: the standard layer
    // sees none of it. Later phases go only to the claimers.
    EXPECT_EQ(g_log, (std::vector<std::string>{"popup:began:0", "page:began:0", "low:began:0", "popup:moved",
                                               "low:moved", "popup:ended", "low:ended"}));
    // With the three gone the same touch reaches the standard layer, which shows that the
    // swallowing claim had kept it away.
    d->removeDelegate(low);
    d->removeDelegate(page);
    d->removeDelegate(popup);
    g_log.clear();
    touch("down", 0, 10, 10);
    EXPECT_EQ(g_log, (std::vector<std::string>{"std:began:0"}));
    touch("up", 0, 10, 10);
}

TEST_F(InputTest, ChangesDuringADispatch) {
    CCTouchDispatcher* d = director()->getTouchDispatcher();
    Targeted* first = Targeted::create("first", false);
    Targeted* second = Targeted::create("second", false);
    Targeted* late = Targeted::create("late", false);
    first->m_removeOther = second;  // removal takes effect at once
    first->m_addOther = late;       // addition joins after the dispatch
    d->addTargetedDelegate(first, 0, false);
    d->addTargetedDelegate(second, 1, false);
    touch("down", 0, 10, 10);
    // second is registered but never asked, because first removed it before its turn; late is
    // missing because it joined after the walk.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first:began:0"}));
    // Otherwise the next touch would add late once more.
    first->m_addOther = nullptr;
    g_log.clear();
    touch("up", 0, 10, 10);
    touch("down", 0, 10, 10);
    // late was added at -1000, so from now on it is asked before first at 0.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late:began:0", "first:began:0"}));
    d->removeDelegate(first);
    d->removeDelegate(late);
    touch("up", 0, 10, 10);
}

TEST_F(InputTest, TouchIdsAreTheLowestFreeIndexAndSetsKeepEventOrder) {
    StandardLayer* layer = StandardLayer::create("l");
    layer->setTouchEnabled(true);
    m_scene->addChild(layer);
    // Ids are handed out in order of arrival, whatever the finger's own number: 7, 3 and 9 get 0,
    // 1 and 2.
    for (int finger : {7, 3, 9}) touch("down", finger, 10, 10);
    touch("up", 3, 10, 10);
    touch("down", 42, 10, 10);  // takes the freed id 1
    for (int finger : {50, 51, 52}) touch("down", finger, 10, 10);  // ids 3, 4, then ignored
    int ids[2] = {42, 7};
    float xs[2] = {1, 2}, ys[2] = {1, 2};
    // The event names finger 42 (id 1) before finger 7 (id 0), and the log keeps that order as
    // "10"; a set sorted by id would give "01".
    CCEGLView::sharedOpenGLView()->handleTouchesMove(2, ids, xs, ys);
    EXPECT_EQ(g_log, (std::vector<std::string>{"l:began:0", "l:began:1", "l:began:2", "l:ended:1", "l:began:1",
                                               "l:began:3", "l:began:4", "l:moved:10"}));
    // Five touches are the limit: finger 52 found no free id and is not counted.
    EXPECT_EQ(CCEGLView::sharedOpenGLView()->activeTouchCount(), 5);
    g_log.clear();
    CCEGLView::sharedOpenGLView()->cancelAllTouches();
    // One call brings the five touches together, in id order.
    EXPECT_EQ(g_log, (std::vector<std::string>{"l:cancelled:01234"}));
    touch("up", 7, 10, 10);  // forgotten: dropped
    EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(InputTest, LayersRegisterOnlyWhileOnStage) {
    StandardLayer* layer = StandardLayer::create("l");
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    CCTouchDispatcher* touches = director()->getTouchDispatcher();
    CCKeypadDispatcher* keys = director()->getKeypadDispatcher();
    // Switching touch on before the layer is on a running stage only notes the wish; entering the
    // stage does the registering.
    EXPECT_FALSE(touches->isRegistered(layer));
    m_scene->addChild(layer);
    EXPECT_TRUE(touches->isRegistered(layer));
    EXPECT_TRUE(keys->isRegistered(layer));
    StandardLayer* other = StandardLayer::create("other");
    other->setKeypadEnabled(true);
    m_scene->addChild(other);
    // Both layers get the key, in the order they were added; the first to hear of it does not keep
    // it from the next.
    EXPECT_TRUE(keys->dispatchKeypadMSG(kTypeBackClicked));
    EXPECT_EQ(g_log, (std::vector<std::string>{"l:back", "other:back"}));
    layer->setTouchEnabled(false);
    // While the layer is on stage, the switch takes effect at once.
    EXPECT_FALSE(touches->isRegistered(layer));
    // Keeps the layer alive for the checks after its removal.
    layer->retain();
    layer->removeFromParent();
    EXPECT_FALSE(keys->isRegistered(layer));
    EXPECT_EQ(layer->retainCount(), 2u);  // mine and the pending autorelease: the dispatchers let go
    layer->release();
}

TEST_F(InputTest, MenuItemStatesAndToggleOrder) {
    // A sprite item with no pressed image keeps showing the normal image while pressed.
    CCNode* normal = box();
    CCNode* disabled = box();
    CCMenuItemSprite* sprite = CCMenuItemSprite::create(normal, nullptr, disabled);
    EXPECT_EQ(sprite->getContentSize(), CCSize(40, 20));
    sprite->selected();
    // Hiding the normal image here would leave the pressed item with nothing to draw.
    EXPECT_TRUE(normal->isVisible());
    sprite->unselected();
    sprite->setEnabled(false);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(disabled->isVisible());
    sprite->activate();  // disabled: no call
    EXPECT_TRUE(g_log.empty());

    // The toggle advances before calling, and only the current sub-item is a child.
    CCMenuItem* off = CCMenuItemSprite::create(box(), nullptr);
    CCMenuItem* on = CCMenuItemSprite::create(box(), nullptr);
    CCMenuItemToggle* toggle =
        CCMenuItemToggle::createWithTarget(m_handler, menu_selector(Handler::pressed), off, on, nullptr);
    CCNode* badge = CCNode::create();
    // A child that is not a sub-item; it must survive the swap of sub-items when the toggle
    // advances.
    toggle->addChild(badge, 5);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(off->getParent(), toggle);
    toggle->activate();
    EXPECT_EQ(m_handler->m_indexSeen, 1u);
    EXPECT_EQ(on->getParent(), toggle);
    EXPECT_EQ(off->getParent(), nullptr);
    EXPECT_EQ(badge->getParent(), toggle);
    EXPECT_EQ(toggle->getContentSize(), CCSize(40, 20));
    toggle->activate();
    // With two sub-items the index wraps from 1 back to 0.
    EXPECT_EQ(m_handler->m_indexSeen, 0u);

    // Alignment centres the items on the menu's origin, in child order, at y = 0.
    CCMenuItem* a = CCMenuItemSprite::create(box(), nullptr);
    CCMenuItem* b = CCMenuItemSprite::create(box(), nullptr);
    b->setScale(2.f);
    CCMenu* menu = CCMenu::create(a, b, nullptr);
    // Set off the row on purpose, so that the y of 0 below comes from the alignment.
    b->setPositionY(33);
    menu->alignItemsHorizontallyWithPadding(10);
    // Scaled widths count: 40 + 10 + 80 = 130, so the row starts at -65. The centre of a is -65 +
    // 20 = -45 and that of b is -65 + 40 + 10 + 40 = 25.
    EXPECT_EQ(a->getPosition(), ccp(-45, 0));
    EXPECT_EQ(b->getPosition(), ccp(25, 0));
}

TEST_F(InputTest, MenuLetsGoOfATrackedTouchWhenSwitchedOff) {
    CCMenuItem* item = nullptr;
    CCMenu* menu = addMenu(&item);
    touch("down", 0, 240, 160);
    EXPECT_TRUE(item->isSelected());
    // The menu stops listening in the middle of a touch and will not hear its end, so it has to
    // drop the item and its tracking state now.
    menu->setTouchEnabled(false);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
    touch("up", 0, 240, 160);
    EXPECT_TRUE(g_log.empty());
    menu->setTouchEnabled(true);
    touch("down", 0, 240, 160);
    touch("up", 0, 240, 160);
    // The menu works again after the switch: had it stayed in its tracking state, this new touch
    // could not have been claimed.
    EXPECT_EQ(g_log, (std::vector<std::string>{"activated"}));
}

TEST_F(InputTest, LabelItemsZoomWhilePressedAndFollowTheirText) {
    FakeLabel* label = FakeLabel::create("Play");
    // Set before the item is made, so that there is a colour other than the default to give back
    // after disabling.
    label->setColor(ccc3(10, 200, 30));
    CCMenuItemLabel* item = CCMenuItemLabel::create(label, m_handler, menu_selector(Handler::pressed));
    CCMenu* menu = CCMenu::create(item, nullptr);
    m_scene->addChild(menu);
    EXPECT_EQ(item->getContentSize(), CCSize(40, 20));
    EXPECT_EQ(label->getAnchorPoint(), ccp(0, 0));
    item->setString("Continue");
    // The item takes its size from the label again after each change of text; otherwise the touch
    // area would still be that of "Play".
    EXPECT_EQ(item->getContentSize(), CCSize(80, 20));

    item->selected();
    ASSERT_NE(item->getActionByTag(CCMenuItemLabel::kZoomActionTag), nullptr);
    // The action's first step counts no time, so three steps of 0.05 s move the zoom on by 0.1 s,
    // enough to finish it.
    step(0.05f);
    step(0.05f);
    step(0.05f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    item->unselected();
    step(0.05f);
    step(0.05f);
    step(0.05f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);
    item->selected();
    step(0.05f);
    // One step fewer than above, so the item is activated after 0.05 s of zoom time.
    step(0.05f);
    item->activate();  // stops the zoom and restores the scale before the call
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"activated"}));

    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), ccc3(126, 126, 126));
    item->activate();
    // Still the one entry from before: a disabled item does not call its target.
    EXPECT_EQ(g_log.size(), 1u);
    item->setEnabled(true);
    // The item kept the label's own colour while the grey was showing and puts it back.
    EXPECT_EQ(label->getColor(), ccc3(10, 200, 30));

    // The menu cascades: fading it reaches the label.
    menu->setOpacity(100);
    // The label is two levels down, so the opacity has to pass through the item as well.
    EXPECT_EQ(label->getDisplayedOpacity(), 100);
}
