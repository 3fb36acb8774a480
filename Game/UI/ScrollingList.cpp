/*
 * Lays nodes out in a column or a row and scrolls them by moving their one parent node. The touch
 * callbacks move nothing themselves: they turn the finger's travel into a velocity and set the
 * dragging and flinging flags, and the per-frame update applies that velocity, damps it and
 * springs the content back. The range comes from scrollExtent, recomputed when an item is added or
 * a filled list is resized. The scrollbar is derived from the offset, that extent and the total
 * content length.
 */
#include "Game/UI/ScrollingList.h"

#include <algorithm>
#include <cmath>

#include "Game/Assets/TextureManager.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
constexpr float kFlickWindow = 0.3f;       // seconds since the finger last moved slowly
constexpr float kFlickFactor = 0.1f;       // of the distance since then, per frame
constexpr float kDamping = 0.93f;          // per frame
constexpr float kOutsideDamping = 0.55f;   // per frame, beyond an end and moving out
constexpr float kDragResistance = 0.3f;    // share of the finger followed beyond an end
constexpr float kFlickResistance = 0.2f;   // of a flick's speed beyond an end
constexpr float kScrollEventDistSq = 5.f;  // squared points a step must move to be reported
constexpr float kThumbMargin = 6.f;

float ScaleX() { return ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode); }
float ScaleY() { return ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode); }

engine::CCTouch* FirstTouch(engine::CCSet* touches) {
    if (touches == nullptr || touches->count() == 0) return nullptr;
    return static_cast<engine::CCTouch*>(*touches->begin());
}

engine::CCSprite* ScrollbarSprite() {
    engine::CCSprite* sprite = TextureManager::Instance().CreateSprite("scrollbar.png", 1);
    return sprite != nullptr ? sprite : engine::CCSprite::create();  // unseen without the sheet
}
}  // namespace

ScrollingList* ScrollingList::create(bool vertical) {
    auto* list = new ScrollingList();
    if (!list->init(vertical)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

ScrollingList::~ScrollingList() { Clear(); }

bool ScrollingList::init(bool vertical) {
    if (!engine::CCLayerRGBA::init()) return false;
    m_vertical = vertical;
    spacing = 4.f;
    m_content = engine::CCNode::create();
    addChild(m_content);
    m_contentLength = 0.f;
    m_thumb = ScrollbarSprite();
    addChild(m_thumb);
    m_track = ScrollbarSprite();
    // Added after the thumb at the same z, so the faint track is drawn over it.
    addChild(m_track);
    m_track->setOpacity(75);
    // Has to follow the creation of thumb and track and the setting of m_vertical, because SetSize
    // uses all three.
    SetSize(engine::CCSize(480, 320));
    setTouchEnabled(true);
    return true;
}

// The clipping layer's enter and exit switch the per-frame update on and off.
void ScrollingList::onEnter() { ClippingLayer::onEnter(); }

void ScrollingList::onExit() { ClippingLayer::onExit(); }

void ScrollingList::FitInto(engine::CCNode* frame, float rim) {
    if (frame == nullptr || getParent() == nullptr) return;
    ScreenUtils::Init();
    const engine::CCRect box = ScreenUtils::NodeWorldBox(frame);
    // SetSize multiplies by the screen factors again, so the measured box is divided by them
    // first. A box 400 wide at factor 2 with a rim of 10 gives 200 - 20 = 180 design units, a
    // window of 360. The floor of 1 keeps the size positive when the rim eats up the frame.
    SetSize(engine::CCSize(std::max(box.size.width / ScaleX() - 2.f * rim, 1.f), std::max(box.size.height / ScaleY() - 2.f * rim, 1.f)));
    setPosition(getParent()->convertToNodeSpace(engine::CCPoint(box.getMidX(), box.getMidY())));
}

void ScrollingList::SetSize(const engine::CCSize& size) {
    ScreenUtils::Init();
    m_viewSize = size;
    const engine::CCSize before = getContentSize();
    setContentSize(engine::CCSize(size.width * ScaleX(), size.height * ScaleY()));
    const engine::CCSize window = getContentSize();
    // Items already added keep their start at the window's top (or left) edge.
    if (!m_items.empty()) {
        // The origin is the window's centre, so its edges move by half the growth: from height 300
        // to 400 the top goes from 150 to 200, and the items move up by 50.
        const engine::CCPoint by = m_vertical ? engine::CCPoint(0, (window.height - before.height) * 0.5f)
                                              : engine::CCPoint(-(window.width - before.width) * 0.5f, 0);
        for (Item& item : m_items) item.node->setPosition(item.node->getPosition() + by);
        const engine::CCSize ls = m_items.back().node->getContentSize();
        const engine::CCPoint lp = m_items.back().node->getPosition();
        // Replaces whatever the owner wrote into scrollExtent, as AddItem does too; an own value
        // must be set after both.
        scrollExtent = engine::CCSize(lp.x + ls.width * 0.5f - window.width * 0.5f, lp.y + window.height * 0.5f - ls.height * 0.5f);
    }
    if (m_vertical) {
        const float imageHeight = m_track->getContentSize().height;
        if (imageHeight > 0.f) m_track->setScaleY((window.height - kThumbMargin) / imageHeight);
        m_track->setPositionX(window.width * 0.5f - m_track->getContentSize().width);
    } else {
        m_track->setVisible(false);
        m_thumb->setVisible(false);
    }
    UpdateScrollbar();
}

void ScrollingList::UpdateScrollbar() {
    if (!m_vertical) {
        m_thumb->setVisible(false);
        m_track->setVisible(false);
        UpdateScrollbarPosition();
        return;
    }
    const engine::CCSize window = getContentSize();
    const engine::CCSize image = m_thumb->getContentSize();
    m_thumb->setPositionX(window.width * 0.5f - image.width);
    const float view = m_viewSize.height;
    // The thumb takes the share of the view that the view has of the content: a view of 300 over a
    // length of 600 gives 150. An empty list gets the full length.
    const float length =
        std::max(0.f, m_contentLength > 0.f ? std::min(view, view * view / m_contentLength) : view);
    if (image.height > 0.f) m_thumb->setScaleY(ScaleY() * length / image.height);
    // Measured after scaling and stored, because UpdateScrollbarPosition needs the drawn height.
    // Visibility is also set before that call, which returns early for a hidden thumb.
    m_thumbSize = engine::CCSize(image.width * m_thumb->getScaleX(), image.height * m_thumb->getScaleY());
    const bool visible = m_contentLength > view * ScaleY();
    m_thumb->setVisible(visible);
    m_track->setVisible(visible);
    UpdateScrollbarPosition();
}

void ScrollingList::UpdateScrollbarPosition() {
    if (!m_vertical || !m_thumb->isVisible()) return;
    // With no extent there is nowhere to scroll: the thumb stays at the top.
    const float extent = std::fabs(scrollExtent.height);
    // The fraction is not clamped, so the thumb follows the content past either end.
    const float f = extent > 0.f ? m_content->getPositionY() / extent : 0.f;
    const float range = getContentSize().height - m_thumbSize.height - kThumbMargin;
    // With a window of 300 and a thumb of 94 the range is 200: the thumb sits at 100 at the start
    // and at -100 at the far end.
    m_thumb->setPositionY(range * 0.5f - f * range);
}

void ScrollingList::AddItem(engine::CCNode* node, bool flag, int value) {
    if (node == nullptr) return;
    const engine::CCSize window = getContentSize();
    const float h = node->getContentSize().height;
    engine::CCPoint candidate(-window.width * 0.5f, window.height * 0.5f - h * 0.5f);
    if (!m_items.empty()) {
        engine::CCNode* last = m_items.back().node;
        const engine::CCSize ls = last->getContentSize();
        const engine::CCPoint lp = last->getPosition();
        candidate = engine::CCPoint(lp.x + ls.width + spacing * ScaleX(), lp.y - ls.height - spacing * ScaleY());
    }
    m_items.push_back(Item{node, flag, value});
    // This reference belongs to m_items and is separate from the one the parent takes; Clear
    // releases it.
    node->retain();
    node->setPosition(m_vertical ? engine::CCPoint(0, candidate.y) : engine::CCPoint(candidate.x, 0));
    m_content->addChild(node, 0);
    const engine::CCSize ls = node->getContentSize();
    const engine::CCPoint lp = node->getPosition();
    // The vertical extent turns negative once the column overflows. In a window of 300, rows of
    // 100 with gaps of 4 sit at 100, -4, -108 and -212; the extent after each is 200, 96, -8 and
    // -112. The content may then rise by 112, which brings the last row's lower edge to the
    // window's.
    scrollExtent = engine::CCSize(lp.x + ls.width * 0.5f - window.width * 0.5f,
                                  lp.y + window.height * 0.5f - ls.height * 0.5f);
    // Counts one gap per item, the last one included.
    m_contentLength += h + spacing * ScaleY();
    UpdateScrollbar();
    FireScroll();
}

void ScrollingList::Clear() {
    // The content node is null when the destructor runs after an init that failed early.
    if (m_content != nullptr) m_content->removeAllChildrenWithCleanup(true);
    for (Item& item : m_items) item.node->release();
    m_items.clear();
    m_contentLength = 0.f;
    scrollExtent = engine::CCSize(0, 0);
}

void ScrollingList::ScrollToStart() {
    // Without this a running fling would carry the content off again; the next update then clears
    // the flag.
    m_velocity = engine::CCPoint(0, 0);
    m_content->setPosition(engine::CCPoint(0, 0));
    UpdateScrollbarPosition();
    FireScroll();
}

void ScrollingList::FireScroll() {
    // The arguments live on the stack, so a handler must not keep the pointer.
    EventArgs args;
    onScroll.Fire(this, &args);
}

void ScrollingList::FireScrollIfMoved(const engine::CCPoint& before) {
    const engine::CCPoint d = m_content->getPosition() - before;
    // A step of 2 points (4 squared) stays silent, one of 3 (9 squared) is reported. Steps are
    // judged singly, so a slow drift is never added up.
    if (d.x * d.x + d.y * d.y > kScrollEventDistSq) FireScroll();
}

// Applies the pending velocity first, then pulls the content back if it is neither dragged nor
// flung. Velocity is in points per frame and not scaled by dt, while the spring is.
void ScrollingList::update(float dt) {
    ClippingLayer::update(dt);
    const float e = m_vertical ? scrollExtent.height : scrollExtent.width;
    if (m_vertical) {
        float v = m_velocity.y;
        if (v != 0.f) {
            const engine::CCPoint before = m_content->getPosition();
            m_content->setPosition(before + engine::CCPoint(0, v));
            const float y = m_content->getPositionY();
            if (m_flinging) {
                const bool outward = (y < 0 && v < 0) || (y > -e && v > 0);
                // Inside the range a fling of 10 points per frame runs for 64 frames and about 141
                // points before it falls below 0.1. Moving outward, the first step already cuts 10
                // to 5.5.
                v *= outward ? kOutsideDamping : kDamping;
                if (std::fabs(v) < 0.1f) {
                    v = 0.f;
                    m_flinging = false;
                }
            } else {
                v = 0.f;  // a drag step: each move event is applied once
            }
            m_velocity.y = v;
            UpdateScrollbarPosition();
            FireScrollIfMoved(before);
        } else {
            m_flinging = false;
        }
        if (!m_dragging && !m_flinging) {
            const engine::CCPoint before = m_content->getPosition();
            float y = before.y;
            if (y < 0) {
                // At 60 frames per second this covers a sixth of the distance per frame, so -30
                // becomes -25. The min stops a long frame from overshooting the end; the branches
                // below are limited the same way.
                y = std::min(0.f, y + 10.f * dt * (0 - y));
            } else if (e < 0 && y > -e) {
                y = std::max(-e, y + 10.f * dt * (-e - y));
            } else if (e > 0) {
                y = std::max(0.f, y - 10.f * dt * y);  // the items fit: back to the start
            }
            m_content->setPosition(engine::CCPoint(before.x, y));
            UpdateScrollbarPosition();
            FireScrollIfMoved(before);
        }
    } else {
        float v = m_velocity.x;
        if (v != 0.f) {
            const engine::CCPoint before = m_content->getPosition();
            m_content->setPosition(before + engine::CCPoint(v, 0));
            if (m_flinging) {
                v *= kDamping;  // no stronger braking beyond the ends in this orientation
                if (std::fabs(v) < 0.1f) {
                    v = 0.f;
                    m_flinging = false;
                }
            } else {
                v = 0.f;
            }
            m_velocity.x = v;
            FireScrollIfMoved(before);
        } else {
            // A fling with nothing left to move ends, as a vertical one does. Sideways moves
            // restart the flick window, so most releases fling at no speed at all, and a fling
            // that never ended kept the list from springing back past its ends.
            m_flinging = false;
        }
        if (!m_dragging && !m_flinging) {
            const engine::CCPoint before = m_content->getPosition();
            float x = before.x;
            if (x > 0) {
                m_velocity.x = 0.f;
                // Half as fast as the vertical spring: a twelfth of the distance per frame at 60
                // frames per second.
                x = std::max(0.f, x + 5.f * dt * (0 - x));
            } else if (x < -e) {
                m_velocity.x = 0.f;
                x = std::min(-e, x + 5.f * dt * (-e - x));
            }
            m_content->setPosition(engine::CCPoint(x, before.y));
            FireScrollIfMoved(before);
        }
    }
    // The flick clock advances by frame time and is reset by the touch callbacks.
    m_touchTime += dt;
}

// Shared by drag and flick, each with its own vertical factor: at the start, a pull of 10 points
// outward moves the content 3 in a drag, and a flick of 10 begins at 2. While a column still fits,
// its extent is positive, so upward pulls are resisted from offset 0 as well.
void ScrollingList::ApplyEndResistance(float verticalFactor) {
    const engine::CCPoint p = m_content->getPosition();
    if ((p.y <= 0 && m_velocity.y < 0) || (p.y > -scrollExtent.height && m_velocity.y > 0))
        m_velocity.y *= verticalFactor;
    // Beyond a horizontal end the content creeps instead of following the finger.
    if ((p.x >= 0 && m_velocity.x > 0) || (p.x < -scrollExtent.width && m_velocity.x < 0)) m_velocity.x = 0.1f;
}

void ScrollingList::ccTouchesBegan(engine::CCSet* touches, engine::CCEvent*) {
    engine::CCTouch* touch = touchEnabled ? FirstTouch(touches) : nullptr;
    if (touch == nullptr) return;
    // With the flag cleared, the next update applies what is left of the speed once and zeroes it,
    // so a touch catches a moving list. m_dragging holds off the spring until release.
    m_flinging = false;
    m_touchStart = m_lastTouch = touch->getLocation();
    m_touchTime = 0.f;
    m_dragging = true;
}

void ScrollingList::ccTouchesMoved(engine::CCSet* touches, engine::CCEvent*) {
    engine::CCTouch* touch = touchEnabled ? FirstTouch(touches) : nullptr;
    if (touch == nullptr) return;
    const engine::CCPoint p = touch->getLocation();
    m_velocity = p - m_lastTouch;
    m_lastTouch = p;
    // A nearly still finger restarts the flick measurement, so only the last quick stretch counts
    // towards the fling.
    if (std::fabs(m_velocity.y) < 1.f) {
        m_touchStart = p;
        m_touchTime = 0.f;
    }
    ApplyEndResistance(kDragResistance);
}

void ScrollingList::ccTouchesEnded(engine::CCSet* touches, engine::CCEvent*) {
    engine::CCTouch* touch = touchEnabled ? FirstTouch(touches) : nullptr;
    if (touch == nullptr) return;
    m_dragging = false;
    m_flinging = false;
    // A finger that rests for 0.3 seconds before lifting gets no fling. Otherwise speed depends on
    // distance alone: 150 points since m_touchStart give 15 points per frame.
    if (m_touchTime < kFlickWindow) {
        m_flinging = true;
        m_velocity = (touch->getLocation() - m_touchStart) * kFlickFactor;
        ApplyEndResistance(kFlickResistance);
    }
}

}  // namespace game
