#pragma once
// Whoever owns the level's camera node; the streamer and the background layers read it.
namespace engine {
class CCNode;
}

namespace game {

class ICameraContainer {
public:
    virtual engine::CCNode* GetCamera() = 0;

protected:
    ~ICameraContainer() = default;
};

}  // namespace game
