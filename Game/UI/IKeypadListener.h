#pragma once
namespace game {

// Receives the back key (Escape on the desktop) from a KeypadLayer.
class IKeypadListener {
public:
    virtual void OnBackKey() = 0;

protected:
    ~IKeypadListener() = default;
};

}  // namespace game
