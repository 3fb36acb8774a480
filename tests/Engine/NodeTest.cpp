#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

std::vector<std::string>* g_events = nullptr;

// Records its lifecycle calls as "name:event".
class Probe : public CCNode {
public:
    static Probe* create(const std::string& name) {
        auto* p = new Probe(name);
        p->init();
        p->autorelease();
        return p;
    }
    explicit Probe(std::string name) : m_name(std::move(name)) {}
    void onEnter() override {
        log("enter");
        CCNode::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log("finish");
        CCNode::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log("exitstart");
        CCNode::onExitTransitionDidStart();
    }
    void onExit() override {
        log("exit");
        CCNode::onExit();
    }
    void cleanup() override {
        log("cleanup");
        if (!m_stopCleanup) CCNode::cleanup();
    }
    void log(const char* what) {
        if (g_events) g_events->push_back(m_name + ":" + what);
    }
    std::string m_name;
    bool m_stopCleanup = false;
};

std::vector<int> tagsOf(CCNode* parent) {
    std::vector<int> tags;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(parent->getChildren(), o) { tags.push_back(static_cast<CCNode*>(o)->getTag()); }
    return tags;
}

}  // namespace

class NodeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events = &m_events;
    }
    void TearDown() override {
        g_events = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> m_events;
};

TEST_F(NodeTest, ChildrenStaySortedByZThenArrival) {
    CCNode* parent = CCNode::create();
    EXPECT_NE(parent->getChildren(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Before, between and after the children there, and equal to the last one's z.
    const int zs[] = {0, -1, 2, 0, -1, 1, 2, 2};
    for (int i = 0; i < 8; ++i) parent->addChild(CCNode::create(), zs[i], i);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 4, 0, 3, 5, 2, 6, 7}));
    // Reordering stamps a new arrival: the child goes after its equal-z siblings.
    parent->reorderChild(parent->getChildByTag(0), 0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 4, 3, 0, 5, 2, 6, 7}));
    parent->reorderChild(parent->getChildByTag(6), 2);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 4, 3, 0, 5, 2, 7, 6}));
    parent->getChildByTag(2)->setZOrder(-5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 1, 4, 3, 0, 5, 7, 6}));
    // getChildByTag returns the first in child order.
    CCNode* dupe = CCNode::create();
    parent->addChild(dupe, -10, 3);
    EXPECT_EQ(parent->getChildByTag(3), dupe);
    parent->removeChildByTag(3);
    EXPECT_NE(parent->getChildByTag(3), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 8u);
}

TEST_F(NodeTest, ChildlessNodesShareAnEmptyListThatStaysEmpty) {
    // A node without children hands out a shared empty list: a child added to one node must give
    // that node a list of its own and leave every other childless node's list empty.
    CCNode* a = CCNode::create();
    CCNode* b = CCNode::create();
    ASSERT_NE(a->getChildren(), nullptr);
    EXPECT_EQ(a->getChildren(), b->getChildren());
    CCNode* child = CCNode::create();
    a->addChild(child, 0, 7);
    EXPECT_NE(a->getChildren(), b->getChildren());
    EXPECT_EQ(b->getChildren()->count(), 0u);
    EXPECT_EQ(CCNode::create()->getChildren()->count(), 0u);
    EXPECT_EQ(a->getChildByTag(7), child);
    EXPECT_EQ(b->getChildByTag(7), nullptr);
    // Asking a childless node to remove, reorder or clear is a no-op, not a fault.
    b->removeChild(child, true);
    b->reorderChild(child, 3);
    b->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    // Emptied, a node keeps its own list; entering and leaving the scene walk an empty one.
    a->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
    b->onEnter();
    b->onExit();
    b->cleanup();
    EXPECT_EQ(CCNode::create()->getChildren()->count(), 0u);
}

TEST_F(NodeTest, DefaultAnchorsAndSizesPerClass) {
    struct Case {
        CCNode* node;
        CCPoint anchor;
        bool ignoresAnchor;
        CCSize size;
    };
    CCLayer* bare = new CCLayer();  // a layer that never ran init
    bare->autorelease();
    const Case cases[] = {
        {CCNode::create(), ccp(0, 0), false, CCSizeZero},
        {CCNodeRGBA::create(), ccp(0, 0), false, CCSizeZero},
        {CCLayer::create(), ccp(0.5f, 0.5f), true, CCSize(480, 320)},
        {CCLayerRGBA::create(), ccp(0.5f, 0.5f), true, CCSize(480, 320)},
        {CCLayerColor::create(ccc4(1, 2, 3, 4), 30, 40), ccp(0.5f, 0.5f), true, CCSize(30, 40)},
        {CCScene::create(), ccp(0.5f, 0.5f), true, CCSize(480, 320)},
        {bare, ccp(0.5f, 0.5f), true, CCSizeZero},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->getAnchorPoint(), c.anchor);
        EXPECT_EQ(c.node->isIgnoreAnchorPointForPosition(), c.ignoresAnchor);
        EXPECT_EQ(c.node->getContentSize(), c.size);
    }
}

TEST_F(NodeTest, TransformsAndSpaceConversion) {
    CCNode* parent = CCNode::create();
    parent->setPosition(ccp(100, 50));
    parent->setScale(2.f);
    CCNode* child = CCNode::create();
    child->setContentSize(CCSize(10, 20));
    child->setAnchorPoint(ccp(0.5f, 0.5f));
    child->setPosition(ccp(10, 0));
    parent->addChild(child);
    // The anchor sits at the position.
    CCPoint w = child->convertToWorldSpace(ccp(5, 10));
    EXPECT_NEAR(w.x, 120.f, 1e-4);
    EXPECT_NEAR(w.y, 50.f, 1e-4);
    CCPoint back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 5.f, 1e-4);
    EXPECT_NEAR(back.y, 10.f, 1e-4);
    EXPECT_NEAR(child->convertToWorldSpaceAR(CCPointZero).x, 120.f, 1e-4);

    // Positive rotation turns clockwise about the anchor.
    child->setRotation(90.f);
    CCPoint tip = child->convertToWorldSpace(ccp(10, 10));  // right edge middle
    EXPECT_NEAR(tip.x, 120.f, 1e-3);
    EXPECT_NEAR(tip.y, 40.f, 1e-3);
    CCRect box = child->boundingBox();
    EXPECT_NEAR(box.size.width, 20.f, 1e-3);
    EXPECT_NEAR(box.size.height, 10.f, 1e-3);

    // A layer keeps its lower-left corner at its position but scales about its centre.
    CCLayerColor* layer = CCLayerColor::create(ccc4(0, 0, 0, 255), 100, 40);
    layer->setPosition(ccp(10, 10));
    EXPECT_EQ(layer->convertToWorldSpace(CCPointZero), ccp(10, 10));
    layer->setScale(2.f);
    CCPoint centre = layer->convertToWorldSpace(ccp(50, 20));
    EXPECT_NEAR(centre.x, 60.f, 1e-4);
    EXPECT_NEAR(centre.y, 30.f, 1e-4);
    EXPECT_NEAR(layer->convertToWorldSpace(CCPointZero).x, -40.f, 1e-4);

    // A negative x scale mirrors about the anchor.
    child->setRotation(0);
    child->setScaleX(-1.f);
    EXPECT_NEAR(child->convertToWorldSpace(ccp(0, 10)).x, 130.f, 1e-4);
}

TEST_F(NodeTest, EnterExitCleanupOrder) {
    CCScene* scene = CCScene::create();
    Probe* a = Probe::create("a");
    Probe* b = Probe::create("b");
    a->addChild(b);
    scene->addChild(a);
    int enterCalls = 0;
    a->setOnEnterCallback([&](CCNode* n) {
        EXPECT_EQ(n, a);
        EXPECT_TRUE(b->isRunning());  // after the children
        ++enterCalls;
    });
    director()->runWithScene(scene);
    step();
    EXPECT_EQ(m_events, (std::vector<std::string>{"a:enter", "b:enter", "a:finish", "b:finish"}));
    EXPECT_EQ(enterCalls, 1);

    // Added to a running parent: enter and finish at once.
    m_events.clear();
    Probe* c = Probe::create("c");
    b->addChild(c);
    EXPECT_EQ(m_events, (std::vector<std::string>{"c:enter", "c:finish"}));

    // A cleanup override that does not call the base stops the recursion.
    m_events.clear();
    b->m_stopCleanup = true;
    c->runAction(new CCAction());  // any action; cleanup would remove it
    static_cast<CCObject*>(c->getActionByTag(-1))->release();
    a->retain();
    a->removeFromParentAndCleanup(true);
    EXPECT_EQ(m_events, (std::vector<std::string>{"a:exitstart", "b:exitstart", "c:exitstart", "a:exit", "b:exit",
                                                  "c:exit", "a:cleanup", "b:cleanup"}));
    EXPECT_EQ(c->numberOfRunningActions(), 1u);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->getParent(), nullptr);
    c->stopAllActions();
    a->release();
}

TEST_F(NodeTest, RemoveFromParentGoesThroughTheVirtualRemoveChild) {
    struct Group : CCNode {
        int removals = 0;
        void removeChild(CCNode* child, bool cleanup) override { ++removals; }  // keeps everything in place
    };
    auto* group = new Group();
    CCNode* child = CCNode::create();
    group->addChild(child);
    child->removeFromParentAndCleanup(true);
    EXPECT_EQ(group->removals, 1);
    EXPECT_EQ(child->getParent(), group);
    group->release();
    EXPECT_EQ(child->getParent(), nullptr);  // the destructor detaches children
}

TEST_F(NodeTest, VisitOrderSkipsHiddenSubtrees) {
    CCScene* scene = CCScene::create();
    CCNode* back = CCNode::create();
    CCNode* front = CCNode::create();
    CCNode* hidden = CCNode::create();
    CCNode* underHidden = CCNode::create();
    hidden->addChild(underHidden);
    hidden->setVisible(false);
    scene->addChild(front, 1);
    scene->addChild(back, -1);
    scene->addChild(hidden, 0);
    director()->runWithScene(scene);
    std::vector<CCNode*> visits;
    m_renderer.setVisitLog(&visits);
    step();
    m_renderer.setVisitLog(nullptr);
    EXPECT_EQ(visits, (std::vector<CCNode*>{scene, back, front}));
    EXPECT_EQ(m_renderer.matrixDepth(), 0u);
}

TEST_F(NodeTest, OpacityAndColourCascade) {
    CCNodeRGBA* root = CCNodeRGBA::create();
    CCNodeRGBA* mid = CCNodeRGBA::create();
    CCNodeRGBA* leaf = CCNodeRGBA::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setCascadeOpacityEnabled(true);
    root->setOpacity(128);
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);  // mid does not cascade
    mid->setCascadeOpacityEnabled(true);
    mid->setOpacity(128);
    EXPECT_EQ(mid->getOpacity(), 128);
    EXPECT_EQ(mid->getDisplayedOpacity(), 64);  // 128 * 128 / 255, truncated
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    // A child added to a cascading parent takes its displayed values at once.
    root->setCascadeColorEnabled(true);
    root->setColor(ccc3(255, 0, 128));
    CCNodeRGBA* late = CCNodeRGBA::create();
    root->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    EXPECT_EQ(late->getDisplayedColor(), ccc3(255, 0, 128));
    EXPECT_EQ(late->getColor(), ccWHITE);
    // A plain CCNode in between stops the cascade.
    CCNode* plain = CCNode::create();
    CCNodeRGBA* below = CCNodeRGBA::create();
    root->addChild(plain);
    plain->addChild(below);
    root->setOpacity(10);
    EXPECT_EQ(below->getDisplayedOpacity(), 255);
}

// Every kind with colour and opacity takes part in the cascade both as the cascading parent and as
// the child that follows it (a kind that did not answer as RGBA would silently drop out).
TEST_F(NodeTest, EveryRgbaKindCascadesBothWays) {
    struct Case {
        const char* kind;
        CCNode* node;
    };
    auto rgbaKinds = [] {
        return std::vector<Case>{{"node", CCNodeRGBA::create()},
                                 {"sprite", CCSprite::create()},
                                 {"layer", CCLayerRGBA::create()},
                                 {"colour layer", CCLayerColor::create(ccc4(1, 2, 3, 255), 30, 40)},
                                 {"label", CCLabelBMFont::create()}};
    };
    for (const Case& c : rgbaKinds()) {
        SCOPED_TRACE(c.kind);
        CCRGBAProtocol* rgba = c.node->asRGBA();
        ASSERT_EQ(rgba, dynamic_cast<CCRGBAProtocol*>(c.node));
        CCNodeRGBA* parent = CCNodeRGBA::create();
        parent->setCascadeOpacityEnabled(true);
        parent->addChild(c.node);
        parent->setOpacity(100);
        EXPECT_EQ(rgba->getDisplayedOpacity(), 100);

        CCNodeRGBA* child = CCNodeRGBA::create();
        c.node->addChild(child);
        rgba->setCascadeColorEnabled(true);
        rgba->setColor(ccc3(10, 20, 30));
        EXPECT_EQ(child->getDisplayedColor(), ccc3(10, 20, 30));
    }
    EXPECT_EQ(CCNode::create()->asRGBA(), nullptr);
    EXPECT_EQ(CCLayer::create()->asRGBA(), nullptr);
}

TEST_F(NodeTest, UserObjectIsRetained) {
    CCObject* object = new CCObject();
    CCNode* node = new CCNode();
    node->setUserObject(object);
    EXPECT_EQ(object->retainCount(), 2u);
    node->release();
    EXPECT_EQ(object->retainCount(), 1u);
    object->release();
}
