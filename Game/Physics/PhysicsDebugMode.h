#pragma once
// How a level shows its physics debug layer, and the mode every new level starts in. The desktop
// game's --physics-debug switch sets that start mode; without it levels start hidden.
namespace game {

class PhysicsDebugMode {
public:
    static constexpr int Hidden = 0;
    static constexpr int UnderSprites = 1;  // the debug layer at z 1, below the gameplay layer
    static constexpr int OverLevel = 2;     // the debug layer at z 100, above everything

    // The mode a level takes at construction.
    static int LevelStartMode() { return s_levelStartMode; }
    // Values outside 0..2 count as hidden.
    static void SetLevelStartMode(int mode) { s_levelStartMode = mode >= Hidden && mode <= OverLevel ? mode : Hidden; }

private:
    static inline int s_levelStartMode = Hidden;
};

}  // namespace game
