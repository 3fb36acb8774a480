#pragma once
// The goblin worker beside the track: the goblin figure in the "Worker" outfit, levering with a
// jemmy or hammering, looped from a random frame, tinted with the level's colour 2. It has no body:
// everything passes through it and it goes on working.
#include <memory>

#include "Game/Obstacles/Decoration.h"

namespace game {

class FTCCharacter;

class Worker : public Decoration {
public:
    static constexpr int kKindId = 0;
    static constexpr float kScale = 0.9f;

    explicit Worker(std::unique_ptr<DecorationContext>& context) : Decoration(context) {}
    static int Register();

    bool init() override;
    // Advances the animation by the level's step (seconds).
    void Update(float dt) override;
    // Chooses the work and the tool.
    virtual void StartWork();

    FTCCharacter* GetFigure() const { return m_character; }
    const engine::ccColor3B& GetTint() const { return m_tint; }

protected:
    static constexpr const char* kToolPart = "enemy_goblin_spear";
    static constexpr const char* kJemmy = "Worker/enemy_goblin_jemmy.png";
    static constexpr const char* kHammer = "Worker/enemy_goblin_hammer.png";
    static constexpr int kLoopFromRandomFrame = 0x02 | 0x10;

    FTCCharacter* m_character = nullptr;  // the sprite; owned by the layer's batch node
    engine::ccColor3B m_tint{255, 255, 255};
};

}  // namespace game
