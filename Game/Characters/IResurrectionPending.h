#pragma once

namespace game {

// Carried by the standing-up state: a revive accepted while getting up waits for the end of the
// animation, and no blow reaches the hero meanwhile.
class IResurrectionPending {
public:
    virtual bool IsResurrectionPending() const = 0;

protected:
    ~IResurrectionPending() = default;
};

}  // namespace game
