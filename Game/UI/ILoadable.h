#pragma once
namespace game {

// A scene (or level) that the Loader builds in counted steps, one per drawn frame.
class ILoadable {
public:
    // Asked once, when the loader starts.
    virtual int GetStepCount() = 0;
    // Steps 0 .. count - 1, in order.
    virtual void LoadStep(int step) = 0;
    // After the last step: the loadable makes itself the running scene.
    virtual void OnLoaded() = 0;
    // The reference count of the engine object behind the interface.
    virtual void Retain() = 0;
    virtual void Release() = 0;

protected:
    ~ILoadable() = default;
};

}  // namespace game
