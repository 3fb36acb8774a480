/*
 * Computes displayed colour and opacity from the node's own values and those of its parent, then
 * hands the result down the tree. A setter stores the real value, asks the parent for its
 * displayed one and starts the update on the node itself; the update recurses through children
 * while cascading is on. A child without an RGBA interface ends the cascade on its branch.
 */
#include "Engine/Nodes/CCRGBAProtocol.h"

#include "Engine/Base/CCArray.h"
#include "Engine/Nodes/CCNode.h"

namespace engine {

namespace {
// Null means the parent has no say: there is none, it has no RGBA interface, or its flag for this
// value is off. The setters then use full opacity or white.
CCRGBAProtocol* cascadingParent(CCNode* self, bool opacity) {
    CCNode* node = self->getParent();
    CCRGBAProtocol* parent = node != nullptr ? node->asRGBA() : nullptr;
    if (!parent) return nullptr;
    if (opacity ? parent->isCascadeOpacityEnabled() : parent->isCascadeColorEnabled()) return parent;
    return nullptr;
}
}  // namespace

void RGBAState::setOpacity(CCNode* self, CCRGBAProtocol* rgba, GLubyte opacity) {
    realOpacity = opacity;
    CCRGBAProtocol* parent = cascadingParent(self, true);
    // Through the virtual so that overrides see the update.
    rgba->updateDisplayedOpacity(parent ? parent->getDisplayedOpacity() : 255);
}

void RGBAState::setColor(CCNode* self, CCRGBAProtocol* rgba, const ccColor3B& color) {
    realColor = color;
    CCRGBAProtocol* parent = cascadingParent(self, false);
    rgba->updateDisplayedColor(parent ? parent->getDisplayedColor() : ccWHITE);
}

void RGBAState::updateDisplayedOpacity(CCNode* self, GLubyte parentOpacity) {
    // The fraction is cut off: 128 under a parent showing 128 gives 64.25, stored as 64. The real
    // value stays as set, so a later parent change starts from it without accumulated rounding.
    displayedOpacity = static_cast<GLubyte>(realOpacity * parentOpacity / 255.0);
    if (!cascadeOpacity) return;
    for (CCObject* o : self->getChildren()->data())
        if (auto* child = static_cast<CCNode*>(o)->asRGBA()) child->updateDisplayedOpacity(displayedOpacity);
}

void RGBAState::updateDisplayedColor(CCNode* self, const ccColor3B& parentColor) {
    displayedColor.r = static_cast<GLubyte>(realColor.r * parentColor.r / 255.0);
    displayedColor.g = static_cast<GLubyte>(realColor.g * parentColor.g / 255.0);
    displayedColor.b = static_cast<GLubyte>(realColor.b * parentColor.b / 255.0);
    if (!cascadeColor) return;
    for (CCObject* o : self->getChildren()->data())
        if (auto* child = static_cast<CCNode*>(o)->asRGBA()) child->updateDisplayedColor(displayedColor);
}

}  // namespace engine
