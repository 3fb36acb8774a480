#pragma once
// The base of the traps that hang on, or stand on, an arm of construction pieces (the saws and the
// rotating blades): the arm's length comes from "length" in the props, and a removed trap's arm waits
// in a pool shared by every such trap (and the smasher) until the next trap asks for one of its key.
// The arm only decorates: it has no body and takes no part in hits.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Traps/Trap.h"

namespace game {

class FTCCharacter;

// One arm: the start piece and the middle pieces stacked on it (its children).
struct Chain {
    Chain() = default;
    ~Chain();
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    // Animates the pieces, until graphics switch 11 turns out to be off: then the arm keeps the pose
    // of its first update for good.
    void Update(float dt);
    void SetPaused(bool paused);

    bool animating = true;
    FTCCharacter* construction = nullptr;  // one reference, so it outlives the layer it was drawn in
    std::vector<FTCCharacter*> middlePieces;  // held by construction
};

class RotatingTrap : public Trap {
public:
    static constexpr int kArmAnimationSwitch = 11;
    // The figure of the arms' pieces (cache key and files), which the smasher's arm and the
    // rotating saw's take too.
    static constexpr const char* kPieceFigure = "construction";
    using ArmBuilder = std::function<void(Chain&, int)>;

    using Trap::Trap;
    ~RotatingTrap() override;

    bool init() override;
    void setPosition(const engine::CCPoint& position) override;
    void Update(float dt) override;
    // The arm goes back to the pool.
    void OnRemove() override;
    // A flipped trap's arm hangs down from it.
    void SetFlippedY(bool flipped) override;
    // A disarmed trap's arm stands still.
    void SetArmed(bool armed) override;

    // The oldest pooled arm of the key, as its last user left it, or a new one from the builder;
    // null when the builder made no start piece.
    static std::unique_ptr<Chain> TakeArm(int key, const ArmBuilder& builder);
    static void ReturnArm(int key, std::unique_ptr<Chain> arm);
    // Releases every pooled arm (when a level is left).
    static void ClearSpritePool();
    static size_t GetPooledArmCount(int key);
    // A start piece and `length` middle pieces, tinted with the level's colours.
    static void BuildArm(Chain& arm, int length);
    // The owner key under which the saws and blades play their shared idle loop.
    static int32_t IdleSoundOwner();
    // The idle loop of the saws and the blades, asked for every step: built once.
    static const std::string& IdleSound();
    // Tints every part: the level's colour 1 for chains, colour 0 for the rest, white without one.
    static void TintParts(FTCCharacter* character);

    Chain* GetArm() const { return m_arm.get(); }
    int GetLength() const { return m_length; }
    bool HasRandomInitialRotation() const { return m_randomInitialRotation; }

protected:
    std::unique_ptr<Chain> m_arm;
    bool m_randomInitialRotation = false;
    int m_length = 0;
};

}  // namespace game
