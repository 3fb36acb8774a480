#pragma once
// The view: frame size in pixels, the design resolution and its policy, the point-to-pixel
// mapping, and the entry of touches (frame pixels, y down). The windowed build derives from it
// and overrides the GL parts (swapBuffers, isOpenGLReady, end); the base is a headless view.
#include <vector>

#include "Engine/Geometry/CCGeometry.h"
#include "Engine/Geometry/ccTypes.h"

namespace engine {

class CCTouch;

class CCEGLView {
public:
    CCEGLView();
    virtual ~CCEGLView();

    // The view the director uses (a headless view until another is installed).
    static CCEGLView* sharedOpenGLView();
    static void setSharedOpenGLView(CCEGLView* view);

    virtual bool isOpenGLReady() { return true; }
    virtual void swapBuffers() {}
    virtual void end() {}
    virtual void setIMEKeyboardState(bool) {}

    // Pixels.
    virtual void setFrameSize(float width, float height);
    const CCSize& getFrameSize() const { return m_obScreenSize; }
    // Points. Before this is called the design size is (0, 0).
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const CCSize& getDesignResolutionSize() const { return m_obDesignResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }
    CCSize getVisibleSize() const;
    CCPoint getVisibleOrigin() const;
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    // Pixels.
    const CCRect& getViewPortRect() const { return m_obViewPortRect; }
    // Sets the renderer's scissor rectangle from points (x·scaleX + viewport.x, …), truncated.
    virtual void setScissorInPoints(float x, float y, float w, float h);
    // The scissor rectangle in pixels for a rectangle in points.
    void scissorRectInPixels(float x, float y, float w, float h, int out[4]) const;

    // Touch input: `ids` are the platform's finger ids, positions in frame pixels (y down).
    virtual void handleTouchesBegin(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int num, int ids[], float xs[], float ys[]);
    // Cancels every touch that is down and forgets it (its later moves and end are dropped).
    void cancelAllTouches();
    int activeTouchCount() const;

    // Frame pixels to design points (y down).
    CCPoint pixelsToPoints(float x, float y) const;

    static constexpr int kMaxTouches = 5;

protected:
    void updateDesignResolution();
    void handleTouchesOfEndOrCancel(bool cancel, int num, int ids[], float xs[], float ys[]);

    CCSize m_obScreenSize;
    CCSize m_obDesignResolutionSize;
    CCRect m_obViewPortRect;
    ResolutionPolicy m_eResolutionPolicy = kResolutionUnKnown;
    float m_fScaleX = 1.f;
    float m_fScaleY = 1.f;
    bool m_bExactFit = false;  // aspect ratios agree: visible = design exactly

    struct ActiveTouch {
        int platformId;
        CCTouch* touch;  // retained; null when the slot is free
    };
    ActiveTouch m_touches[kMaxTouches] = {};
};

}  // namespace engine
