/*
 * Implements the scene tree: child lists, cached matrices, enter and exit walks, timers, actions
 * and drawing. A parent retains its children in a list sorted by z, while the pointer back to the
 * parent is not retained. Geometry setters only mark the matrix dirty; nodeToParentTransform
 * rebuilds it when drawing or a conversion next asks. m_bRunning ties the rest together: onEnter
 * sets it and resumes timers and actions, onExit pauses them and clears it, and work scheduled
 * while it is false starts paused. Handlers may change the tree, so walks and removals allow for
 * that.
 */
#include "Engine/Nodes/CCNode.h"

#include <algorithm>
#include <cmath>

#include "Engine/Actions/CCAction.h"
#include "Engine/Actions/CCActionManager.h"
#include "Engine/Base/CCArray.h"
#include "Engine/Director/CCDirector.h"
#include "Engine/Input/CCTouch.h"
#include "Engine/Nodes/CCRGBAProtocol.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scheduler/CCScheduler.h"

namespace engine {

namespace {
// Stamped on each addChild and reorderChild so that equal z keeps the order of arrival.
unsigned int g_globalOrderOfArrival = 0;

// The cast is unchecked; it holds because insertChild puts only nodes into the list.
inline CCNode* nodeAt(const std::vector<CCObject*>& v, std::size_t i) { return static_cast<CCNode*>(v[i]); }
}  // namespace

CCNode::CCNode() {
    CCDirector* director = CCDirector::sharedDirector();
    // Scheduler and action manager are both retained for as long as the node uses them, so the
    // methods below call them without a null check.
    m_pScheduler = director->getScheduler();
    m_pScheduler->retain();
    m_pActionManager = director->getActionManager();
    m_pActionManager->retain();
}

// Every caller gets the same array, so anything added to it would be seen by all of them. A node's
// own list is made by insertChild.
CCArray* CCNode::NoChildren() {
    static CCArray* const none = new CCArray();  // never released
    return none;
}

CCNode::~CCNode() {
    CC_SAFE_RELEASE(m_pUserObject);
    if (m_pChildren != nullptr) {
        // A child retained elsewhere outlives this node, so its parent pointer is cleared first;
        // otherwise it would point at a destroyed node.
        for (CCObject* o : m_pChildren->data()) static_cast<CCNode*>(o)->m_pParent = nullptr;
        m_pChildren->release();
    }
    m_pActionManager->release();
    m_pScheduler->release();
}

// Puts the fields back to neutral values and returns to the director's own scheduler and action
// manager. It makes no onExit or cleanup call and does not touch the old parent's list, so it does
// not replace removeChild.
void CCNode::resetNodeState() {
    m_fRotation = 0.f;
    m_fScaleX = m_fScaleY = 1.f;
    m_fVertexZ = 0.f;
    m_obPosition = CCPoint();
    m_fSkewX = m_fSkewY = 0.f;
    m_obAnchorPointInPoints = CCPoint();
    m_obAnchorPoint = CCPoint();
    m_obContentSize = CCSize();
    m_sTransform = m_sInverse = CCAffineTransformIdentity;
    if (m_pChildren != nullptr) {
        m_pChildren->release();
        m_pChildren = nullptr;
    }
    m_pParent = nullptr;
    m_nTag = kCCNodeTagInvalid;
    m_nZOrder = 0;
    m_uOrderOfArrival = 0;
    m_pUserData = nullptr;
    CC_SAFE_RELEASE_NULL(m_pUserObject);
    CCDirector* director = CCDirector::sharedDirector();
    if (m_pScheduler != director->getScheduler()) {
        director->getScheduler()->retain();
        m_pScheduler->release();
        m_pScheduler = director->getScheduler();
    }
    if (m_pActionManager != director->getActionManager()) {
        director->getActionManager()->retain();
        m_pActionManager->release();
        m_pActionManager = director->getActionManager();
    }
    m_bRunning = false;
    m_bTransformDirty = m_bInverseDirty = true;
    m_bVisible = true;
    m_bIgnoreAnchorPointForPosition = false;
    if (m_onEnterCallback) m_onEnterCallback = nullptr;
    if (m_onExitCallback) m_onExitCallback = nullptr;
}

CCNode* CCNode::create() {
    auto* node = new CCNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool CCNode::init() { return true; }

// --- Children ------------------------------------------------------------------------------------

void CCNode::addChild(CCNode* child) {
    CCAssert(child, "addChild: null child");
    if (!child) return;
    // Keeps the z and tag the child already has.
    addChild(child, child->m_nZOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child, int zOrder) {
    CCAssert(child, "addChild: null child");
    if (!child) return;
    addChild(child, zOrder, child->m_nTag);
}

// The other overloads end here. List, tag, parent and inherited colour are all set before onEnter,
// so the child's handler sees a finished place in the tree.
void CCNode::addChild(CCNode* child, int zOrder, int tag) {
    CCAssert(child, "addChild: null child");
    if (!child) return;
    CCAssert(child->m_pParent == nullptr, "child already added to another node");
    // Leaving an old parent can drop the last reference, so the child is held until insertChild
    // has taken one for this list.
    child->retain();
    // Where the assertion does not stop the program, the child moves over from its old parent,
    // without cleanup so that its actions and timers survive.
    if (child->m_pParent) child->m_pParent->removeChild(child, false);
    insertChild(child, zOrder);
    child->release();
    child->m_nTag = tag;
    child->setParent(this);

    // A cascading RGBA parent hands its displayed values to the new child at once.
    if (auto* rgbaParent = asRGBA()) {
        if (auto* rgbaChild = child->asRGBA()) {
            if (rgbaParent->isCascadeColorEnabled()) rgbaChild->updateDisplayedColor(rgbaParent->getDisplayedColor());
            if (rgbaParent->isCascadeOpacityEnabled())
                rgbaChild->updateDisplayedOpacity(rgbaParent->getDisplayedOpacity());
        }
    }

    // This node's own onEnter has already begun, so the new child is entered here. Under a node
    // that is not running it waits for that node's onEnter.
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Puts the child in its sorted place and takes the list's reference. The parent pointer is left to
// the caller, since reorderChild uses this for a child that already has it.
void CCNode::insertChild(CCNode* child, int z) {
    if (m_pChildren == nullptr) m_pChildren = new CCArray();
    auto& v = m_pChildren->data();
    child->retain();
    // Children mostly arrive in z order (a batch's tiles, a figure's parts): those go at the end
    // without a search.
    if (v.empty() || static_cast<const CCNode*>(v.back())->m_nZOrder <= z) {
        v.push_back(child);
    } else {
        // Finds the first sibling with a greater z, so equals stay in order of arrival: adding z 1
        // to 0, 1, 1, 3 inserts at index 3, before the 3.
        auto pos = std::upper_bound(v.begin(), v.end(), z, [](int zz, const CCObject* o) {
            return zz < static_cast<const CCNode*>(o)->m_nZOrder;
        });
        v.insert(pos, child);
    }
    child->m_nZOrder = z;
    child->m_uOrderOfArrival = ++g_globalOrderOfArrival;
}

void CCNode::removeChild(CCNode* child) { removeChild(child, true); }

void CCNode::removeChild(CCNode* child, bool cleanup) {
    // A node that is not in this list is ignored, so removing a child twice does nothing the
    // second time.
    if (!child || m_pChildren == nullptr || !m_pChildren->containsObject(child)) return;
    detachChild(child, cleanup);
}

// Runs the exit calls while the child still has its parent, then cleans up, clears the parent and
// drops the list's reference. The extra retain keeps the child valid throughout, even if a handler
// gives up other references.
void CCNode::detachChild(CCNode* child, bool doCleanup) {
    child->retain();
    if (m_bRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and timers stay paused with the child and resume when it enters a
    // stage again.
    if (doCleanup) child->cleanup();
    // A handler may have given the child to another parent by now; that pointer must stay.
    if (child->m_pParent == this) child->setParent(nullptr);
    m_pChildren->removeObject(child);
    child->release();
}

void CCNode::removeChildByTag(int tag, bool cleanup) {
    CCAssert(tag != kCCNodeTagInvalid, "removeChildByTag: invalid tag");
    if (CCNode* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void CCNode::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
    if (m_pChildren == nullptr) return;
    // Works on a retained copy, because exit handlers may change the real list or release siblings
    // while the loop runs.
    std::vector<CCObject*> children = m_pChildren->data();
    for (CCObject* o : children) o->retain();
    for (CCObject* o : children) {
        auto* child = static_cast<CCNode*>(o);
        if (child->m_pParent != this) continue;  // already taken out by another child's handler
        if (m_bRunning) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        if (child->m_pParent == this) child->setParent(nullptr);
    }
    m_pChildren->removeAllObjects();
    for (CCObject* o : children) o->release();
}

void CCNode::removeFromParent() { removeFromParentAndCleanup(true); }

void CCNode::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns; use
    // no member after it.
    if (m_pParent) m_pParent->removeChild(this, cleanup);
}

// Moves a child without any exit or enter call. The erase drops only the pointer, so the list's
// old reference keeps the child alive until insertChild adds a new one. The child goes behind
// siblings of equal z even if its z is unchanged: with A and B both at 0, reordering A to 0 gives
// B, A.
void CCNode::reorderChild(CCNode* child, int zOrder) {
    CCAssert(child, "reorderChild: null child");
    if (m_pChildren == nullptr) return;
    auto& v = m_pChildren->data();
    auto it = std::find(v.begin(), v.end(), child);
    if (it == v.end()) return;
    v.erase(it);
    insertChild(child, zOrder);
    child->release();  // insertChild retained it again
}

CCNode* CCNode::getChildByTag(int tag) {
    // Looks at direct children only; if several share the tag, the first in z order is returned.
    for (CCObject* o : getChildren()->data())
        if (static_cast<CCNode*>(o)->m_nTag == tag) return static_cast<CCNode*>(o);
    return nullptr;
}

unsigned int CCNode::getChildrenCount() const { return m_pChildren != nullptr ? m_pChildren->count() : 0u; }

void CCNode::setZOrder(int zOrder) {
    // With a parent the list must be re-sorted too, since insertChild's search and the drawing
    // order in visit rely on it.
    if (m_pParent)
        m_pParent->reorderChild(this, zOrder);
    else
        m_nZOrder = zOrder;
}

void CCNode::setUserObject(CCObject* object) {
    // Retained before the old one is released, so setting the same object again cannot destroy it.
    CC_SAFE_RETAIN(object);
    CC_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = object;
}

// --- Geometry ------------------------------------------------------------------------------------

void CCNode::setPosition(const CCPoint& position) {
    m_obPosition = position;
    markTransformDirty();
}

void CCNode::setAnchorPoint(const CCPoint& anchor) {
    // Can return early because setContentSize keeps the anchor in points up to date for an
    // unchanged fraction.
    if (anchor == m_obAnchorPoint) return;
    m_obAnchorPoint = anchor;
    m_obAnchorPointInPoints = CCPoint(m_obContentSize.width * anchor.x, m_obContentSize.height * anchor.y);
    markTransformDirty();
}

void CCNode::setContentSize(const CCSize& size) {
    if (size == m_obContentSize) return;
    m_obContentSize = size;
    // The fraction is kept and the point follows the size: anchor (0.5, 0.5) on 200x100 is (100,
    // 50), and after a resize to 300x100 it is (150, 50).
    m_obAnchorPointInPoints = CCPoint(size.width * m_obAnchorPoint.x, size.height * m_obAnchorPoint.y);
    markTransformDirty();
}

void CCNode::setScale(float scale) {
    m_fScaleX = m_fScaleY = scale;
    markTransformDirty();
}

void CCNode::setScale(float scaleX, float scaleY) {
    m_fScaleX = scaleX;
    m_fScaleY = scaleY;
    markTransformDirty();
}

void CCNode::setScaleX(float scaleX) {
    m_fScaleX = scaleX;
    markTransformDirty();
}

void CCNode::setScaleY(float scaleY) {
    m_fScaleY = scaleY;
    markTransformDirty();
}

void CCNode::setRotation(float degrees) {
    m_fRotation = degrees;
    markTransformDirty();
}

void CCNode::setSkewX(float degrees) {
    m_fSkewX = degrees;
    markTransformDirty();
}

void CCNode::setSkewY(float degrees) {
    m_fSkewY = degrees;
    markTransformDirty();
}

void CCNode::ignoreAnchorPointForPosition(bool ignore) {
    if (ignore == m_bIgnoreAnchorPointForPosition) return;
    m_bIgnoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

// The upright box around the transformed content size, in the parent's space. Children that reach
// outside the content size are not counted.
CCRect CCNode::boundingBox() {
    CCRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

// --- Transforms ----------------------------------------------------------------------------------

CCAffineTransform CCNode::nodeToParentTransform() {
    // Every geometry change must mark the matrix dirty, or this keeps returning the old one.
    if (!m_bTransformDirty) return m_sTransform;
    float x = m_obPosition.x, y = m_obPosition.y;
    if (m_bIgnoreAnchorPointForPosition) {
        // Cancels the anchor shift below at scale 1 without rotation, so the position then names
        // the lower left corner instead of the anchor.
        x += m_obAnchorPointInPoints.x;
        y += m_obAnchorPointInPoints.y;
    }
    // Positive degrees turn clockwise, so the matrix turns by -rotation.
    float c = 1.f, s = 0.f;
    if (m_fRotation != 0.f) {
        // At 90 degrees this gives c = 0 and s = -1, which sends (1, 0) to (0, -1): a clockwise
        // quarter turn with y pointing up.
        float radians = -CC_DEGREES_TO_RADIANS(m_fRotation);
        c = std::cos(radians);
        s = std::sin(radians);
    }
    const bool needsSkew = m_fSkewX != 0.f || m_fSkewY != 0.f;
    const CCPoint& ap = m_obAnchorPointInPoints;
    if (!needsSkew && (ap.x != 0.f || ap.y != 0.f)) {
        // Moves the origin so that the anchor lands on the position. With position (100, 50),
        // anchor (10, 20), scale 2 and no rotation the origin is at (100 - 20, 50 - 40) = (80,
        // 10), and the node's point (10, 20) maps back to (100, 50).
        x += c * -ap.x * m_fScaleX + -s * -ap.y * m_fScaleY;
        y += s * -ap.x * m_fScaleX + c * -ap.y * m_fScaleY;
    }
    m_sTransform = CCAffineTransformMake(c * m_fScaleX, s * m_fScaleX, -s * m_fScaleY, c * m_fScaleY, x, y);
    if (needsSkew) {
        // A skewX of 45 degrees has tangent 1, so a point at (0, 10) is pushed to (10, 10).
        CCAffineTransform skew = CCAffineTransformMake(1.f, std::tan(CC_DEGREES_TO_RADIANS(m_fSkewY)),
                                                       std::tan(CC_DEGREES_TO_RADIANS(m_fSkewX)), 1.f, 0.f, 0.f);
        // The skew applies before scale and rotation and moves the anchor as well. That is why the
        // shift above is left out in this case and the anchor is subtracted in the node's own
        // space instead.
        m_sTransform = CCAffineTransformConcat(skew, m_sTransform);
        if (ap.x != 0.f || ap.y != 0.f) m_sTransform = CCAffineTransformTranslate(m_sTransform, -ap.x, -ap.y);
    }
    m_bTransformDirty = false;
    return m_sTransform;
}

CCAffineTransform CCNode::parentToNodeTransform() {
    // A flag of its own is needed: nodeToParentTransform clears only m_bTransformDirty, so after a
    // plain read of the matrix the inverse would otherwise look current.
    if (m_bInverseDirty || m_bTransformDirty) {
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform() {
    CCAffineTransform t = nodeToParentTransform();
    // The order matters: the node's own matrix applies first, then each ancestor's up to the root.
    for (CCNode* p = m_pParent; p; p = p->m_pParent) t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

// Not cached: each call walks up to the root and inverts the result. To convert many points, fetch
// the matrix once.
CCAffineTransform CCNode::worldToNodeTransform() { return CCAffineTransformInvert(nodeToWorldTransform()); }

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint) {
    // Measured from the anchor instead of the lower left corner: a point at (70, 60) in a node
    // whose anchor is at (50, 50) gives (20, 10).
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint) {
    return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) { return convertToNodeSpace(touch->getLocation()); }

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch) { return convertToNodeSpaceAR(touch->getLocation()); }

// --- Lifecycle -----------------------------------------------------------------------------------

// The walks below read the list anew at each child, since a child's call may add or remove
// siblings. A node that has never had a child has no list, and nothing to walk.

void CCNode::onEnter() {
    // Set before the walk, because addChild checks it to decide whether to enter a new child.
    m_bRunning = true;
    // The running guard makes children added by a child's onEnter safe: they entered in addChild.
    if (m_pChildren != nullptr) {
        for (std::size_t i = 0; i < m_pChildren->data().size(); ++i) {
            CCNode* child = nodeAt(m_pChildren->data(), i);
            if (!child->m_bRunning) child->onEnter();
        }
    }
    // Timers and actions added before entry start here, after the children have entered.
    resumeSchedulerAndActions();
    if (m_onEnterCallback) m_onEnterCallback(this);
}

void CCNode::onEnterTransitionDidFinish() {
    if (m_pChildren == nullptr) return;
    for (std::size_t i = 0; i < m_pChildren->data().size(); ++i)
        nodeAt(m_pChildren->data(), i)->onEnterTransitionDidFinish();
}

void CCNode::onExitTransitionDidStart() {
    if (m_pChildren == nullptr) return;
    for (std::size_t i = 0; i < m_pChildren->data().size(); ++i)
        nodeAt(m_pChildren->data(), i)->onExitTransitionDidStart();
}

void CCNode::onExit() {
    // Only paused: a node that enters again goes on with the same timers and actions. Dropping
    // them is the job of cleanup.
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by one of their handlers is not entered
    // on a node that is leaving.
    m_bRunning = false;
    if (m_pChildren != nullptr)
        for (std::size_t i = 0; i < m_pChildren->data().size(); ++i) nodeAt(m_pChildren->data(), i)->onExit();
    if (m_onExitCallback) m_onExitCallback(this);
}

// Drops actions and timers of this node and everything below it, while the tree itself stays as it
// is.
void CCNode::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    if (m_pChildren == nullptr) return;
    for (std::size_t i = 0; i < m_pChildren->data().size(); ++i) nodeAt(m_pChildren->data(), i)->cleanup();
}

// --- Scheduling ----------------------------------------------------------------------------------

void CCNode::setScheduler(CCScheduler* scheduler) {
    if (scheduler == m_pScheduler) return;
    // Timers are dropped, not moved: they live in the old scheduler, and once the pointer changes
    // this node could no longer reach them.
    unscheduleAllSelectors();
    CC_SAFE_RETAIN(scheduler);
    m_pScheduler->release();
    m_pScheduler = scheduler;
}

void CCNode::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void CCNode::scheduleUpdateWithPriority(int priority) {
    // The last argument is the paused state: off stage the update waits for onEnter to resume it.
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate() { m_pScheduler->unscheduleUpdateForTarget(this); }

void CCNode::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.f, kCCRepeatForever, 0.f); }

void CCNode::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kCCRepeatForever, 0.f); }

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    CCAssert(selector, "schedule: null selector");
    CCAssert(interval >= 0, "schedule: negative interval");
    // Starts paused off stage, so a timer set up in init does not fire before the node has
    // entered.
    m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

// A repeat count of 0 means one call, made after the delay.
void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.f, 0, delay); }

void CCNode::unschedule(SEL_SCHEDULE selector) {
    if (selector) m_pScheduler->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors() { m_pScheduler->unscheduleAllForTarget(this); }

void CCNode::resumeSchedulerAndActions() {
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions() {
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
}

// --- Actions -------------------------------------------------------------------------------------

void CCNode::setActionManager(CCActionManager* actionManager) {
    if (actionManager == m_pActionManager) return;
    // Actions belong to the old manager, so they are stopped while it can still be reached.
    stopAllActions();
    CC_SAFE_RETAIN(actionManager);
    m_pActionManager->release();
    m_pActionManager = actionManager;
}

CCAction* CCNode::runAction(CCAction* action) {
    CCAssert(action, "runAction: null action");
    if (!action) return nullptr;
    // Off stage the action is added paused and begins when the node enters.
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAllActions() { m_pActionManager->removeAllActionsFromTarget(this); }

void CCNode::stopAction(CCAction* action) { m_pActionManager->removeAction(action); }

void CCNode::stopActionByTag(int tag) {
    CCAssert(tag != kCCActionTagInvalid, "stopActionByTag: invalid tag");
    m_pActionManager->removeActionByTag(static_cast<unsigned int>(tag), this);
}

CCAction* CCNode::getActionByTag(int tag) {
    return m_pActionManager->getActionByTag(static_cast<unsigned int>(tag), this);
}

unsigned int CCNode::numberOfRunningActions() { return m_pActionManager->numberOfRunningActionsInTarget(this); }

// --- Drawing -------------------------------------------------------------------------------------

void CCNode::transform() { Renderer::current()->multMatrix(nodeToParentTransform()); }

// Draws the subtree in z order with this node in the middle: with children at -1, 0 and 2 the
// order is -1, the node itself, 0, 2. An invisible node hides everything below it. The matrix
// pushed here is popped at the end, so siblings do not inherit this node's transform.
void CCNode::visit() {
    if (!m_bVisible) return;
    Renderer* renderer = Renderer::current();
    renderer->noteVisit(this);
    renderer->pushMatrix();
    transform();
    const auto& children = getChildren()->data();
    std::size_t i = 0;
    for (; i < children.size(); ++i) {
        CCNode* child = nodeAt(children, i);
        // The list is sorted by z, so from the first child at 0 or above the rest belong in front;
        // the second loop goes on from this index.
        if (child->m_nZOrder >= 0) break;
        child->visit();
    }
    draw();
    for (; i < children.size(); ++i) nodeAt(children, i)->visit();
    renderer->popMatrix();
}

}  // namespace engine
