/*
 * Connects a node's time on stage to the touch and keypad dispatchers, and adds a layer filled
 * with one colour. The enabled flags record what the layer wants; it is registered only while it
 * is also running. Setters therefore store the value and touch the dispatcher only on stage,
 * onEnter registers according to the flags, and onExit unregisters but leaves the flags set for
 * the next entry. CCLayerColor keeps its colour in m_rgba, where draw reads it.
 */
#include "Engine/Nodes/CCLayer.h"

#include "Engine/Director/CCDirector.h"
#include "Engine/Input/CCKeypadDispatcher.h"
#include "Engine/Input/CCTouchDispatcher.h"
#include "Engine/Render/Renderer.h"

namespace engine {

// With the anchor ignored for position, a layer at (0, 0) has its lower left corner on the
// parent's origin, yet scales and turns about its centre. For a 960x640 layer the anchor is (480,
// 320): at scale 1 the left edge is at 0 + 480 - 480 = 0, at scale 2 at 480 - 960 = -480.
CCLayer::CCLayer() {
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCLayer::~CCLayer() = default;

CCLayer* CCLayer::create() {
    auto* layer = new CCLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // Not yet autoreleased, so nothing else holds the layer and it can be deleted directly.
    delete layer;
    return nullptr;
}

bool CCLayer::init() {
    // The window size is read once, here. The anchor in points follows, since setContentSize
    // recomputes it from the fraction set in the constructor.
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    m_bTouchEnabled = false;
    m_bAccelerometerEnabled = false;
    return true;
}

void CCLayer::registerWithTouchDispatcher() {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (m_eTouchMode == kCCTouchesAllAtOnce)
        dispatcher->addStandardDelegate(this, m_nTouchPriority);
    else
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
}

void CCLayer::unregisterTouch() { CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this); }

void CCLayer::setTouchEnabled(bool enabled) {
    if (m_bTouchEnabled == enabled) return;
    m_bTouchEnabled = enabled;
    // Off stage the flag is enough: onEnter registers the layer later.
    if (!m_bRunning) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterTouch();
}

void CCLayer::setTouchMode(ccTouchesMode mode) {
    if (m_eTouchMode == mode) return;
    m_eTouchMode = mode;
    if (m_bTouchEnabled && m_bRunning) {
        // Mode and priority are handed over only at registration, so a change while registered
        // needs a fresh one.
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void CCLayer::setTouchPriority(int priority) {
    if (m_nTouchPriority == priority) return;
    m_nTouchPriority = priority;
    if (m_bTouchEnabled && m_bRunning) {
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void CCLayer::setKeypadEnabled(bool enabled) {
    if (m_bKeypadEnabled == enabled) return;
    m_bKeypadEnabled = enabled;
    if (!m_bRunning) return;
    CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
    if (enabled)
        dispatcher->addDelegate(this);
    else
        dispatcher->removeDelegate(this);
}

void CCLayer::onEnter() {
    // Touch before the children (so a parent layer is registered first), keypad after them.
    if (m_bTouchEnabled) registerWithTouchDispatcher();
    CCNode::onEnter();
    if (m_bKeypadEnabled) CCDirector::sharedDirector()->getKeypadDispatcher()->addDelegate(this);
}

void CCLayer::onExit() {
    // Unregistered before the children exit, so the layer is out of the dispatchers before
    // CCNode::onExit clears m_bRunning.
    if (m_bTouchEnabled) unregisterTouch();
    if (m_bKeypadEnabled) CCDirector::sharedDirector()->getKeypadDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

void CCLayer::onEnterTransitionDidFinish() { CCNode::onEnterTransitionDidFinish(); }

// --- CCLayerRGBA ---------------------------------------------------------------------------------

CCLayerRGBA* CCLayerRGBA::create() {
    auto* layer = new CCLayerRGBA();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CC_RGBA_PROTOCOL_DEFINE(CCLayerRGBA)

// --- CCLayerColor --------------------------------------------------------------------------------

CCLayerColor* CCLayerColor::create() {
    auto* layer = new CCLayerColor();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color) {
    auto* layer = new CCLayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, float width, float height) {
    auto* layer = new CCLayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool CCLayerColor::init() { return initWithColor(ccc4(0, 0, 0, 0)); }

// Fills the window, at the size it has at the time of the call.
bool CCLayerColor::initWithColor(const ccColor4B& color) {
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, float width, float height) {
    // The base is named on purpose: a plain init() would reach CCLayerColor::init, which calls
    // initWithColor again without end. It also sets the window size, so the requested size must be
    // set after it.
    if (!CCLayerRGBA::init()) return false;
    m_tBlendFunc = ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_rgba.realColor = m_rgba.displayedColor = ccc3(color.r, color.g, color.b);
    // The colour is split: (255, 0, 0, 128) becomes colour (255, 0, 0) with opacity 128. Real and
    // displayed values start equal; addChild may later replace the displayed ones with those of a
    // cascading parent.
    m_rgba.realOpacity = m_rgba.displayedOpacity = color.a;
    setContentSize(CCSize(width, height));
    return true;
}

void CCLayerColor::draw() {
    const CCSize& s = m_obContentSize;
    // Corners are in the node's own space, bottom row first and left before right; visit has
    // already applied the node's matrix.
    CCPoint corners[4] = {CCPoint(0, 0), CCPoint(s.width, 0), CCPoint(0, s.height), CCPoint(s.width, s.height)};
    // Uses the displayed values, not the real ones, so a cascading parent's colour and fade show
    // up here.
    ccColor4B c{m_rgba.displayedColor.r, m_rgba.displayedColor.g, m_rgba.displayedColor.b, m_rgba.displayedOpacity};
    ccColor4B colors[4] = {c, c, c, c};
    Renderer::current()->drawColorQuad(corners, colors, m_tBlendFunc);
}

}  // namespace engine
