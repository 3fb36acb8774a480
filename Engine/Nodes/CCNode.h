#pragma once
// The base of everything in the scene tree. Positions and sizes in points, angles in degrees
// (clockwise positive). Children are kept sorted by (z, order of arrival): that is the draw order
// and the iteration order of getChildren().
#include <functional>

#include "Engine/Base/CCObject.h"
#include "Engine/Geometry/CCAffineTransform.h"
#include "Engine/Geometry/CCGeometry.h"
#include "Engine/Geometry/ccTypes.h"

namespace engine {

class CCAction;
class CCActionManager;
class CCArray;
class CCRGBAProtocol;
class CCScheduler;
class CCTouch;

class CCNode : public CCObject {
public:
    CCNode();
    ~CCNode() override;
    static CCNode* create();
    virtual bool init();

    // --- Children ------------------------------------------------------------------------------
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Moves the child to z, after its equal-z siblings.
    virtual void reorderChild(CCNode* child, int zOrder);
    virtual void sortAllChildren() {}
    // The first child in child order with the tag, or null.
    CCNode* getChildByTag(int tag);
    // Never null; empty when there are no children. A node gets a list of its own with its first
    // child; until then it hands out one shared empty list, to be read and never added to.
    CCArray* getChildren() const { return m_pChildren != nullptr ? m_pChildren : NoChildren(); }
    // The node's colour and opacity interface, or null for a node without one. Opacity and colour
    // cascade through it on every change, where a dynamic_cast would cost more than the change.
    virtual CCRGBAProtocol* asRGBA() { return nullptr; }
    unsigned int getChildrenCount() const;
    CCNode* getParent() const { return m_pParent; }
    virtual void setParent(CCNode* parent) { m_pParent = parent; }

    // --- Identity ------------------------------------------------------------------------------
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }
    // Re-sorts the parent when there is one.
    virtual void setZOrder(int zOrder);
    int getZOrder() const { return m_nZOrder; }
    void _setZOrder(int z) { m_nZOrder = z; }
    unsigned int getOrderOfArrival() const { return m_uOrderOfArrival; }
    void setOrderOfArrival(unsigned int order) { m_uOrderOfArrival = order; }
    virtual void setVertexZ(float z) { m_fVertexZ = z; }
    virtual float getVertexZ() { return m_fVertexZ; }
    void* getUserData() const { return m_pUserData; }
    void setUserData(void* data) { m_pUserData = data; }
    CCObject* getUserObject() const { return m_pUserObject; }
    // Retains the new object, releases the old one.
    void setUserObject(CCObject* object);

    // --- Geometry ------------------------------------------------------------------------------
    virtual void setPosition(const CCPoint& position);
    void setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
    const CCPoint& getPosition() const { return m_obPosition; }
    void getPosition(float* x, float* y) const { *x = m_obPosition.x; *y = m_obPosition.y; }
    float getPositionX() const { return m_obPosition.x; }
    float getPositionY() const { return m_obPosition.y; }
    void setPositionX(float x) { setPosition(CCPoint(x, m_obPosition.y)); }
    void setPositionY(float y) { setPosition(CCPoint(m_obPosition.x, y)); }
    virtual void setAnchorPoint(const CCPoint& anchor);
    const CCPoint& getAnchorPoint() const { return m_obAnchorPoint; }
    const CCPoint& getAnchorPointInPoints() const { return m_obAnchorPointInPoints; }
    virtual void setContentSize(const CCSize& size);
    // Unscaled.
    const CCSize& getContentSize() const { return m_obContentSize; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (for uniformly scaled nodes).
    virtual float getScale() const { return m_fScaleX; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_fRotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_fSkewX; }
    float getSkewY() const { return m_fSkewY; }
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }
    // The content rectangle in the parent's space.
    CCRect boundingBox();

    // --- Visibility ----------------------------------------------------------------------------
    virtual void setVisible(bool visible) { m_bVisible = visible; }
    virtual bool isVisible() { return m_bVisible; }

    // --- Transforms ----------------------------------------------------------------------------
    virtual CCAffineTransform nodeToParentTransform();
    virtual CCAffineTransform parentToNodeTransform();
    CCAffineTransform nodeToWorldTransform();
    CCAffineTransform worldToNodeTransform();
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);

    // --- Lifecycle -----------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules (timers and update), then cleans the children.
    virtual void cleanup();
    bool isRunning() const { return m_bRunning; }
    // Called at the very end of onEnter / onExit.
    void setOnEnterCallback(std::function<void(CCNode*)> callback) { m_onEnterCallback = std::move(callback); }
    void setOnExitCallback(std::function<void(CCNode*)> callback) { m_onExitCallback = std::move(callback); }

    // --- Scheduling (paused while the node is off stage) ----------------------------------------
    void setScheduler(CCScheduler* scheduler);
    CCScheduler* getScheduler() const { return m_pScheduler; }
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();
    void update(float dt) override {}

    // --- Actions -------------------------------------------------------------------------------
    void setActionManager(CCActionManager* actionManager);
    CCActionManager* getActionManager() const { return m_pActionManager; }
    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

    // --- Drawing -------------------------------------------------------------------------------
    // Draws this node, then its children in order (negative z first, then this node's draw()).
    virtual void visit();
    // Draws this node alone, in its own space.
    virtual void draw() {}
    // Applies the node-to-parent transform to the renderer's model-view.
    virtual void transform();

protected:
    // Every value back to what the constructor gives, for a node outside every tree, with no
    // children and nothing scheduled or running (the caller makes sure).
    void resetNodeState();
    void insertChild(CCNode* child, int z);
    void detachChild(CCNode* child, bool cleanup);
    static CCArray* NoChildren();  // the shared empty list of childless nodes
    void markTransformDirty() { m_bTransformDirty = m_bInverseDirty = true; }

    float m_fRotation = 0.f;
    float m_fScaleX = 1.f;
    float m_fScaleY = 1.f;
    float m_fVertexZ = 0.f;
    CCPoint m_obPosition;
    float m_fSkewX = 0.f;
    float m_fSkewY = 0.f;
    CCPoint m_obAnchorPointInPoints;
    CCPoint m_obAnchorPoint;
    CCSize m_obContentSize;
    CCAffineTransform m_sTransform = CCAffineTransformIdentity;
    CCAffineTransform m_sInverse = CCAffineTransformIdentity;
    CCArray* m_pChildren = nullptr;  // made by the first child: most nodes (sprites, parts) get none
    CCNode* m_pParent = nullptr;
    int m_nTag = kCCNodeTagInvalid;
    int m_nZOrder = 0;
    unsigned int m_uOrderOfArrival = 0;
    void* m_pUserData = nullptr;
    CCObject* m_pUserObject = nullptr;
    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;
    bool m_bRunning = false;
    bool m_bTransformDirty = true;
    bool m_bInverseDirty = true;
    bool m_bVisible = true;
    bool m_bIgnoreAnchorPointForPosition = false;
    std::function<void(CCNode*)> m_onEnterCallback;
    std::function<void(CCNode*)> m_onExitCallback;
};

}  // namespace engine
