#pragma once
// Brings the run's boss into the level: made through the boss factory at the boss level, parked
// far below the level until the segment's "boss" placeholder moves it into place, and added to the
// level; and the menu's preloading of every boss's assets.
namespace game {

class Boss;

class BossSpawner {
public:
    // The boss of the type in the running level, or null (a type without a maker or a row, or a
    // boss whose init failed: reported, and the run goes on without it).
    static Boss* Spawn(int bossType);
    // Makes each boss once with a preloading context so that its assets load (menu loading).
    static void PreloadAll();

    static constexpr float kParkedY = -5000.0f;  // design points
    static constexpr int kLayerZ = 4;
};

}  // namespace game
