#pragma once
namespace game {

// Something that stops while the level is paused (its in-game menu is open) and registers itself
// with the PauseRegistry.
class IPauseable {
public:
    virtual void Pause() = 0;
    // Undoes one Pause.
    virtual void Resume() = 0;

protected:
    ~IPauseable() = default;
};

}  // namespace game
