/*
 * Maps a design area measured in points onto a frame measured in pixels, and turns platform finger
 * events into touch objects for the dispatcher. A new frame size or design size leads to
 * updateDesignResolution, which derives the scales and viewport that scissoring, visible-area
 * queries and touch positions then read. Finger events share a small slot table: begin fills a
 * slot, move updates it, and end or cancel empties it before handlers are told.
 */
#include "Engine/Director/CCEGLView.h"

#include <algorithm>
#include <cmath>

#include "Engine/Base/CCSet.h"
#include "Engine/Director/CCDirector.h"
#include "Engine/Input/CCTouch.h"
#include "Engine/Input/CCTouchDispatcher.h"
#include "Engine/Render/Renderer.h"

namespace engine {

namespace {
CCEGLView* g_sharedView = nullptr;
}

CCEGLView::CCEGLView() = default;

// Releases the touches still held without telling any handler, and clears the shared pointer if it
// names this view, so that the next sharedOpenGLView call creates a new view instead of returning
// a dangling pointer.
CCEGLView::~CCEGLView() {
    for (auto& slot : m_touches)
        if (slot.touch) slot.touch->release();
    if (g_sharedView == this) g_sharedView = nullptr;
}

CCEGLView* CCEGLView::sharedOpenGLView() {
    if (!g_sharedView) g_sharedView = new CCEGLView();  // headless default, kept for the run
    return g_sharedView;
}

void CCEGLView::setSharedOpenGLView(CCEGLView* view) { g_sharedView = view; }

void CCEGLView::setFrameSize(float width, float height) {
    m_obScreenSize = CCSize(width, height);
    if (m_eResolutionPolicy != kResolutionUnKnown) updateDesignResolution();
}

void CCEGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A zero side is refused before anything is stored, so the former size and policy stay in
    // force.
    if (width == 0.f || height == 0.f) return;
    m_obDesignResolutionSize = CCSize(width, height);
    m_eResolutionPolicy = policy;
    updateDesignResolution();
}

void CCEGLView::updateDesignResolution() {
    const CCSize& frame = m_obScreenSize;
    // A reference, not a copy: the fixed-height and fixed-width cases write their recomputed side
    // back into the member.
    CCSize& design = m_obDesignResolutionSize;
    if (frame.width <= 0.f || frame.height <= 0.f || design.width <= 0.f || design.height <= 0.f) return;
    float sx = frame.width / design.width;
    float sy = frame.height / design.height;
    m_bExactFit = false;
    switch (m_eResolutionPolicy) {
        case kResolutionNoBorder: {
            // The tolerance is relative. A 1920x1080 frame with a 1137.8x640 design has aspects
            // about 0.00002 apart and counts as fitted. With a 960x640 design the larger scale, 2
            // rather than 1.6875, fills the frame and 200 pixels of height fall outside it.
            float frameAspect = frame.width / frame.height, designAspect = design.width / design.height;
            if (std::fabs(frameAspect / designAspect - 1.f) <= 1e-4f) {
                // The design size was fitted to the window: show exactly the design area.
                m_fScaleX = m_fScaleY = sy;
                m_bExactFit = true;
            } else {
                m_fScaleX = m_fScaleY = std::max(sx, sy);
            }
            break;
        }
        case kResolutionShowAll: m_fScaleX = m_fScaleY = std::min(sx, sy); break;
        case kResolutionFixedHeight:
            m_fScaleX = m_fScaleY = sy;
            // For a 1920x1080 frame and a 960x640 design, sy is 1.6875 and the width becomes
            // ceil(1137.8) = 1138. sy depends on the heights alone, so a later resize can start
            // from the rewritten width.
            design.width = std::ceil(frame.width / sy);
            break;
        case kResolutionFixedWidth:
            m_fScaleX = m_fScaleY = sx;
            design.height = std::ceil(frame.height / sx);
            break;
        case kResolutionExactFit:
        default:
            m_fScaleX = sx;
            m_fScaleY = sy;
            m_bExactFit = true;
            break;
    }
    // Centres the scaled design in the frame. The origin goes negative when the design overflows:
    // 960x640 at scale 2 in 1920x1080 gives an origin of (0, -100) and a size of 1920x1280.
    float vpW = design.width * m_fScaleX, vpH = design.height * m_fScaleY;
    m_obViewPortRect = CCRect((frame.width - vpW) / 2.f, (frame.height - vpH) / 2.f, vpW, vpH);
    CCDirector::sharedDirector()->updateWinSize();
}

CCSize CCEGLView::getVisibleSize() const {
    if (m_eResolutionPolicy == kResolutionUnKnown) return CCSizeZero;
    // Only a non-fitted NoBorder view crops the design area.
    if (m_bExactFit || m_eResolutionPolicy != kResolutionNoBorder) return m_obDesignResolutionSize;
    return CCSize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
}

CCPoint CCEGLView::getVisibleOrigin() const {
    if (m_eResolutionPolicy == kResolutionUnKnown || m_bExactFit || m_eResolutionPolicy != kResolutionNoBorder)
        return CCPointZero;
    // The crop is split evenly between opposite sides: a 960x640 design at scale 2 in a 1920x1080
    // frame shows 960x540, so the origin is (0, 50).
    CCSize visible = getVisibleSize();
    return CCPoint((m_obDesignResolutionSize.width - visible.width) / 2.f,
                   (m_obDesignResolutionSize.height - visible.height) / 2.f);
}

void CCEGLView::scissorRectInPixels(float x, float y, float w, float h, int out[4]) const {
    // Positions take the scale and the viewport offset, sizes the scale alone. In that cropped
    // view the rectangle (0, 50, 960, 540) comes out as the whole frame, (0, 0, 1920, 1080).
    out[0] = static_cast<int>(x * m_fScaleX + m_obViewPortRect.origin.x);
    out[1] = static_cast<int>(y * m_fScaleY + m_obViewPortRect.origin.y);
    out[2] = static_cast<int>(w * m_fScaleX);
    out[3] = static_cast<int>(h * m_fScaleY);
}

void CCEGLView::setScissorInPoints(float x, float y, float w, float h) {
    int r[4];
    scissorRectInPixels(x, y, w, h, r);
    Renderer* renderer = Renderer::current();
    // Replaces the scissor in force rather than nesting in it, so repeated calls do not deepen the
    // renderer's stack.
    if (renderer->isScissorActive()) renderer->popScissor();
    renderer->pushScissor(r[0], r[1], r[2], r[3]);
}

CCPoint CCEGLView::pixelsToPoints(float x, float y) const {
    return CCPoint((x - m_obViewPortRect.origin.x) / m_fScaleX, (y - m_obViewPortRect.origin.y) / m_fScaleY);
}

int CCEGLView::activeTouchCount() const {
    int n = 0;
    for (const auto& slot : m_touches)
        if (slot.touch) ++n;
    return n;
}

void CCEGLView::handleTouchesBegin(int num, int ids[], float xs[], float ys[]) {
    CCSet* set = CCSet::create();
    for (int i = 0; i < num; ++i) {
        // Checked against the live table, so an id repeated within one call, or begun again
        // without an end, adds no second touch.
        bool known = false;
        for (auto& slot : m_touches)
            if (slot.touch && slot.platformId == ids[i]) known = true;
        if (known) continue;
        // The lowest free index is the touch's id; a sixth finger is ignored.
        int index = -1;
        for (int k = 0; k < kMaxTouches; ++k)
            if (!m_touches[k].touch) {
                index = k;
                break;
            }
        if (index < 0) continue;
        // The reference from new belongs to the slot until the touch ends, is cancelled or the
        // view is destroyed.
        auto* touch = new CCTouch();
        CCPoint p = pixelsToPoints(xs[i], ys[i]);
        touch->setTouchInfo(index, p.x, p.y);
        m_touches[index] = ActiveTouch{ids[i], touch};
        set->addObject(touch);
    }
    if (set->count() == 0) return;
    CCEvent event;
    CCDirector::sharedDirector()->getTouchDispatcher()->touchesBegan(set, &event);
}

void CCEGLView::handleTouchesMove(int num, int ids[], float xs[], float ys[]) {
    CCSet* set = CCSet::create();
    for (int i = 0; i < num; ++i) {
        for (auto& slot : m_touches) {
            if (!slot.touch || slot.platformId != ids[i]) continue;
            CCPoint p = pixelsToPoints(xs[i], ys[i]);
            // The id passed back is the slot index given at begin, not the platform's finger id.
            slot.touch->setTouchInfo(slot.touch->getID(), p.x, p.y);
            set->addObject(slot.touch);
        }
    }
    if (set->count() == 0) return;
    CCEvent event;
    CCDirector::sharedDirector()->getTouchDispatcher()->touchesMoved(set, &event);
}

void CCEGLView::handleTouchesOfEndOrCancel(bool cancel, int num, int ids[], float xs[], float ys[]) {
    CCSet* set = CCSet::create();
    for (int i = 0; i < num; ++i) {
        for (auto& slot : m_touches) {
            if (!slot.touch || slot.platformId != ids[i]) continue;
            CCPoint p = pixelsToPoints(xs[i], ys[i]);
            slot.touch->setTouchInfo(slot.touch->getID(), p.x, p.y);
            set->addObject(slot.touch);  // the set keeps it alive through the dispatch
            slot.touch->release();
            // Emptied before the dispatch below, so a handler that calls activeTouchCount or
            // cancelAllTouches no longer meets this touch.
            slot.touch = nullptr;
        }
    }
    if (set->count() == 0) return;
    CCEvent event;
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (cancel)
        dispatcher->touchesCancelled(set, &event);
    else
        dispatcher->touchesEnded(set, &event);
}

void CCEGLView::handleTouchesEnd(int num, int ids[], float xs[], float ys[]) {
    handleTouchesOfEndOrCancel(false, num, ids, xs, ys);
}

void CCEGLView::handleTouchesCancel(int num, int ids[], float xs[], float ys[]) {
    handleTouchesOfEndOrCancel(true, num, ids, xs, ys);
}

void CCEGLView::cancelAllTouches() {
    CCSet* set = CCSet::create();
    for (auto& slot : m_touches) {
        if (!slot.touch) continue;
        set->addObject(slot.touch);
        slot.touch->release();
        slot.touch = nullptr;
    }
    if (set->count() == 0) return;
    CCEvent event;
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // Delivered even when dispatch is about to be switched off.
    bool was = dispatcher->isDispatchEvents();
    dispatcher->setDispatchEvents(true);
    dispatcher->touchesCancelled(set, &event);
    // Puts the earlier setting back, so a dispatcher that was off is off again after this one
    // delivery.
    dispatcher->setDispatchEvents(was);
}

}  // namespace engine
