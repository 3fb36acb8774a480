/*
 * Gives a scene node stored colour and opacity, and offers the same to other node classes through
 * two macros instead of a common base. The declaring macro answers the getters straight from an
 * RGBAState member; the defining macro forwards the setters and the display updates to that state.
 * Switching a cascade flag merely stores it, so children notice the new flag with the next colour
 * or opacity update that reaches this node.
 */
#pragma once
// A node with colour and opacity (cascading to RGBA children when enabled; off by default).
#include "Engine/Nodes/CCNode.h"
#include "Engine/Nodes/CCRGBAProtocol.h"

namespace engine {

// Declares the CCRGBAProtocol members of a class that keeps an RGBAState m_rgba.
#define CC_RGBA_PROTOCOL_DECLARE()                                                                  \
    CCRGBAProtocol* asRGBA() override { return this; }                                              \
    void setColor(const ccColor3B& color) override;                                                 \
    const ccColor3B& getColor() override { return m_rgba.realColor; }                               \
    const ccColor3B& getDisplayedColor() override { return m_rgba.displayedColor; }                 \
    GLubyte getDisplayedOpacity() override { return m_rgba.displayedOpacity; }                      \
    GLubyte getOpacity() override { return m_rgba.realOpacity; }                                    \
    void setOpacity(GLubyte opacity) override;                                                      \
    void setOpacityModifyRGB(bool) override {}                                                      \
    bool isOpacityModifyRGB() override { return false; }                                            \
    bool isCascadeColorEnabled() override { return m_rgba.cascadeColor; }                           \
    void setCascadeColorEnabled(bool enabled) override { m_rgba.cascadeColor = enabled; }           \
    void updateDisplayedColor(const ccColor3B& parentColor) override;                               \
    bool isCascadeOpacityEnabled() override { return m_rgba.cascadeOpacity; }                       \
    void setCascadeOpacityEnabled(bool enabled) override { m_rgba.cascadeOpacity = enabled; }       \
    void updateDisplayedOpacity(GLubyte parentOpacity) override;

// Defines the non-inline members for class C.
#define CC_RGBA_PROTOCOL_DEFINE(C)                                                                  \
    void C::setColor(const ccColor3B& color) { m_rgba.setColor(this, this, color); }                      \
    void C::setOpacity(GLubyte opacity) { m_rgba.setOpacity(this, this, opacity); }                       \
    void C::updateDisplayedColor(const ccColor3B& c) { m_rgba.updateDisplayedColor(this, c); }      \
    void C::updateDisplayedOpacity(GLubyte o) { m_rgba.updateDisplayedOpacity(this, o); }

// The smallest user of both macros: everything beyond CCNode comes from them and from the one
// state member.
class CCNodeRGBA : public CCNode, public CCRGBAProtocol {
public:
    CCNodeRGBA() = default;
    ~CCNodeRGBA() override = default;
    static CCNodeRGBA* create();
    bool init() override { return CCNode::init(); }

    // Leaves four members without a body, so a class using it also needs CC_RGBA_PROTOCOL_DEFINE
    // in one source file, or it will not link.
    CC_RGBA_PROTOCOL_DECLARE()

protected:
    // The name is fixed: the text of both macros refers to m_rgba.
    RGBAState m_rgba;
};

}  // namespace engine
