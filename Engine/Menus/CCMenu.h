#pragma once
// A window-sized layer centred on the window that routes one touch at a time to its items: it
// claims (and swallows, at kCCMenuHandlerPriority) a touch that lands on a visible, enabled item,
// tracks it while it moves, and activates the item under it on release.
#include "Engine/Nodes/CCLayer.h"

namespace engine {

class CCArray;
class CCMenuItem;

enum tCCMenuState { kCCMenuStateWaiting, kCCMenuStateTrackingTouch };

class CCMenu : public CCLayerRGBA {
public:
    CCMenu() = default;
    ~CCMenu() override = default;
    static CCMenu* create();
    // create(item, ..., NULL)
    static CCMenu* create(CCMenuItem* item, ...);
    static CCMenu* createWithArray(CCArray* items);
    static CCMenu* createWithItem(CCMenuItem* item);
    bool init() override;
    bool initWithArray(CCArray* items);

    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;

    void onExit() override;
    void removeChild(CCNode* child, bool cleanup) override;
    using CCLayerRGBA::removeChild;
    void setTouchEnabled(bool enabled) override;

    // The menu's own switch (independent of touch registration).
    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isOpacityModifyRGB() override { return false; }
    tCCMenuState getState() const { return m_eState; }
    CCMenuItem* getSelectedItem() const { return m_pSelectedItem; }

protected:
    // The first visible, enabled item under the touch, in child order.
    virtual CCMenuItem* itemForTouch(CCTouch* touch);
    void stopTracking();

    bool m_bEnabled = false;
    tCCMenuState m_eState = kCCMenuStateWaiting;
    CCMenuItem* m_pSelectedItem = nullptr;
};

}  // namespace engine
