#pragma once
// Colour and opacity with "real" values (set on the node) and "displayed" values (real times the
// cascading parent's displayed values / 255).
#include "Engine/Geometry/ccTypes.h"

namespace engine {

class CCRGBAProtocol {
public:
    virtual ~CCRGBAProtocol() = default;
    virtual void setColor(const ccColor3B& color) = 0;
    virtual const ccColor3B& getColor() = 0;
    virtual const ccColor3B& getDisplayedColor() = 0;
    virtual GLubyte getDisplayedOpacity() = 0;
    virtual GLubyte getOpacity() = 0;
    virtual void setOpacity(GLubyte opacity) = 0;
    virtual void setOpacityModifyRGB(bool value) = 0;
    virtual bool isOpacityModifyRGB() = 0;
    virtual bool isCascadeColorEnabled() = 0;
    virtual void setCascadeColorEnabled(bool enabled) = 0;
    virtual void updateDisplayedColor(const ccColor3B& parentColor) = 0;
    virtual bool isCascadeOpacityEnabled() = 0;
    virtual void setCascadeOpacityEnabled(bool enabled) = 0;
    virtual void updateDisplayedOpacity(GLubyte parentOpacity) = 0;
};

class CCNode;

// The shared arithmetic of every RGBA class (a member of each, not a base, so the classes can keep
// the engine's single-inheritance node chain).
struct RGBAState {
    ccColor3B realColor{255, 255, 255};
    ccColor3B displayedColor{255, 255, 255};
    GLubyte realOpacity = 255;
    GLubyte displayedOpacity = 255;
    bool cascadeColor = false;
    bool cascadeOpacity = false;

    // setOpacity/setColor of `self`: sets the real value, derives the displayed one from a
    // cascading RGBA parent, and passes it down when `self` cascades.
    void setOpacity(CCNode* self, CCRGBAProtocol* rgba, GLubyte opacity);
    void setColor(CCNode* self, CCRGBAProtocol* rgba, const ccColor3B& color);
    void updateDisplayedOpacity(CCNode* self, GLubyte parentOpacity);
    void updateDisplayedColor(CCNode* self, const ccColor3B& parentColor);
};

}  // namespace engine
