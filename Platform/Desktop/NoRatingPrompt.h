#pragma once
// Desktop rating prompt: never shows anything and never opens a store page.
#include "Platform/Services/RatingPrompt.h"

namespace platform {

class NoRatingPrompt final : public IRatingPrompt {
public:
    void OnEnteredForeground(bool) override {}
};

}  // namespace platform
