#pragma once
// A clipped window onto a column (or a row) of nodes that the player drags and flicks: it moves
// on with inertia, brakes harder beyond either end and springs back into range after release. A
// vertical list shows a thin scrollbar at its right edge. Every noticeable movement is reported
// through the scroll handler.
//
// Inside the list the window spans -W/2 ... W/2 and -H/2 ... H/2 (W x H its content size); the
// items are children of one content node whose position is the scroll offset: 0 ... -extent.y
// upwards for a vertical list, 0 ... -extent.x leftwards for a horizontal one.
#include <vector>

#include "Engine/engine.h"
#include "Game/UI/ClippingLayer.h"
#include "Game/UI/EventHandler.h"

namespace game {

class ScrollingList : public ClippingLayer {
public:
    struct Item {
        engine::CCNode* node = nullptr;  // retained while it is an item
        bool flag = false;               // the owner's, never read by the list
        int value = 0;
    };

    static ScrollingList* create(bool vertical);
    ScrollingList() : ClippingLayer(false) {}
    ~ScrollingList() override;
    bool init(bool vertical);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void ccTouchesBegan(engine::CCSet* touches, engine::CCEvent* event) override;
    void ccTouchesMoved(engine::CCSet* touches, engine::CCEvent* event) override;
    void ccTouchesEnded(engine::CCSet* touches, engine::CCEvent* event) override;

    // The window's size in design units.
    void SetSize(const engine::CCSize& size);
    // Sizes the window to the face of the frame it is drawn on, `rim` design units inside the
    // frame's outline on every side, and centres it there: rows never cover the frame's border.
    // The list and the frame are both on stage (or both under one parent), the frame placed.
    void FitInto(engine::CCNode* frame, float rim);
    // Appends the node after the last item and reports a scroll.
    void AddItem(engine::CCNode* node, bool flag, int value);
    // Removes every item; the content stays where it is until the spring-back brings it in range.
    void Clear();
    void ScrollToStart();
    void UpdateScrollbar();
    void UpdateScrollbarPosition();

    const std::vector<Item>& GetItems() const { return m_items; }
    engine::CCNode* GetContent() const { return m_content; }
    engine::CCSprite* GetThumb() const { return m_thumb; }
    engine::CCSprite* GetTrack() const { return m_track; }
    float GetContentLength() const { return m_contentLength; }
    const engine::CCPoint& GetVelocity() const { return m_velocity; }
    bool IsFlinging() const { return m_flinging; }
    bool IsDragging() const { return m_dragging; }
    bool IsVertical() const { return m_vertical; }

    // Set directly by the owner.
    bool touchEnabled = true;
    float spacing = 4.f;           // design units, scaled by its axis' screen factor
    engine::CCSize scrollExtent;   // may be overwritten after the items are added
    EventHandler onScroll;         // sender: the list, args: an EventArgs

private:
    void FireScroll();
    // Fires the scroll event when the content moved noticeably since `before`.
    void FireScrollIfMoved(const engine::CCPoint& before);
    // The drag's pull beyond the ends, applied to the velocity against the current offset.
    void ApplyEndResistance(float verticalFactor);

    bool m_vertical = true;
    engine::CCSize m_viewSize;
    float m_contentLength = 0.f;
    engine::CCNode* m_content = nullptr;  // child
    engine::CCPoint m_touchStart;
    engine::CCPoint m_lastTouch;
    engine::CCPoint m_velocity;  // points per frame
    float m_touchTime = 0.f;
    bool m_flinging = false;
    bool m_dragging = false;
    std::vector<Item> m_items;
    engine::CCSprite* m_thumb = nullptr;  // children
    engine::CCSprite* m_track = nullptr;
    engine::CCSize m_thumbSize;
};

}  // namespace game
