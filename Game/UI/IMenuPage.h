#pragma once
// What a scene knows of the full-screen page it hosts: hide it under a popup, reach its node, and
// hand it the back key.
namespace engine {
class CCNode;
}

namespace game {

class IMenuPage {
public:
    virtual void Hide() = 0;
    virtual engine::CCNode* GetNode() = 0;
    // The page's answer to the back key when no popup is open; most pages press their back button.
    virtual void OnBack() {}

protected:
    // Pages are engine nodes, freed by their reference count, never through this interface.
    ~IMenuPage() = default;
};

}  // namespace game
