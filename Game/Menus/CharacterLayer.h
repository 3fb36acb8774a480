#pragma once
// The character screen reached from the in-game menu. Its pages (equipment, statistics) belong
// to the menu pages; here it is the full-screen layer with its back button, refreshed each time it
// is shown.
#include <functional>

#include "Engine/engine.h"

namespace game {

class CharacterLayer : public engine::CCLayer {
public:
    // Autoreleased, or null when the layer cannot be initialised.
    static CharacterLayer* create();
    bool init() override;

    // Brings the content up to date with the profile.
    virtual void Refresh() { ++m_refreshCount; }
    // What the back button does (the level closes the screen).
    void SetBackCallback(std::function<void()> callback) { m_back = std::move(callback); }
    void OnBack(engine::CCObject* sender);

    int GetRefreshCount() const { return m_refreshCount; }

private:
    std::function<void()> m_back;
    int m_refreshCount = 0;
};

}  // namespace game
