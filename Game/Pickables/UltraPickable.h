#pragma once
// The base of the five power-ups: a glowing light sprite with the kind's icon above it, hovering
// up and down while the glow pulses; collecting one counts a bonus and hides both sprites. Each kind
// adds its own effect after that.
#include <vector>

#include "Game/Pickables/Pickable.h"

namespace game {

class UltraPickable : public Pickable {
public:
    static constexpr float kHoverAmplitude = 5.0f;    // design points
    static constexpr float kHoverHalfSeconds = 1.5f;  // up, then down
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseHalfSeconds = 0.75f;

    UltraPickable(const PickableDescriptor& descriptor, std::unique_ptr<PickableContext>& context);
    ~UltraPickable() override;

    bool init() override;
    void setPosition(const engine::CCPoint& position) override;
    // Every entry into the scene (each reuse too) restarts the hover and the pulse.
    void onEnter() override;
    void Deactivate() override;

    engine::CCSprite* GetIconSprite() const { return m_iconSprite; }

protected:
    void OnActivated() override;
    void OnCollected() override;

private:
    static void RunForever(engine::CCNode* node, const std::vector<engine::CCFiniteTimeAction*>& actions);
    void ReleaseSprites();

    engine::CCSprite* m_iconSprite = nullptr;  // retained, may be null
    std::vector<engine::CCFiniteTimeAction*> m_spriteActions;  // retained
    std::vector<engine::CCFiniteTimeAction*> m_iconActions;    // retained
};

}  // namespace game
