#pragma once

namespace game {

// Carried by the states that can hold a block pose; asked whether a hit is blocked.
class IBlockingState {
public:
    virtual bool IsBlocking() = 0;

protected:
    ~IBlockingState() = default;
};

}  // namespace game
