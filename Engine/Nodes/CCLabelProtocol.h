#pragma once
// Nodes that show a text (labels). CCMenuItemLabel talks to its label through this.
namespace engine {

class CCLabelProtocol {
public:
    virtual ~CCLabelProtocol() = default;
    virtual void setString(const char* text) = 0;
    virtual const char* getString() = 0;
};

}  // namespace engine
