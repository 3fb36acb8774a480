#pragma once
// The app-rating prompt, told of every return to the foreground.
namespace platform {

class IRatingPrompt {
public:
    virtual ~IRatingPrompt() = default;
    virtual void OnEnteredForeground(bool mayPrompt) = 0;
};

}  // namespace platform
