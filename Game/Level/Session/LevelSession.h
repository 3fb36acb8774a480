#pragma once
// The one object that starts levels and leaves them: it knows the running level, its zone, its
// number in its adventure world and the adventure level index; it writes the game mode that the
// game controller keeps, makes every level through the level factory, opens it through the
// loading screen, and takes the player from a level back to the menu or on to the next level.
#include <cstdint>
#include <functional>

#include "Game/Foundation/GameEnums.h"
#include "Game/Progress/LevelCatalogue.h"

namespace game {

class LevelBase;

class LevelSession {
public:
    // Flags of a level start; the loader reads its own bits of the same value.
    static constexpr int32_t kFlagFromLevel = 2;       // the menu is opened from a level
    static constexpr int32_t kFlagContinued = 16;      // the survival run goes on in the next zone
    static constexpr int32_t kFlagTutorial = 32;
    static constexpr int32_t kFlagToAdventureMap = 0x40;
    static constexpr int32_t kFlagTutorialFromMenu = 0x80;

    static LevelSession& Instance();

    // The running level (not owned; the director owns the scene), or null.
    LevelBase* GetCurrentLevel() const { return m_currentLevel; }
    int32_t GetCurrentLevelType() const { return m_levelType; }
    int32_t GetLevelNumber() const { return m_levelNumber; }
    int32_t GetAdventureLevelIndex() const { return m_adventureIndex; }
    void SetCurrentLevel(int32_t levelType, int32_t levelNumber) {
        m_levelType = levelType;
        m_levelNumber = levelNumber;
    }
    void SetAdventureLevelIndex(int32_t index) { m_adventureIndex = index; }
    // The catalogue record of the adventure level index; throws the catalogue's error outside it.
    const LevelRecord& GetLevelInfo() const { return LevelCatalogue::Instance().GetLevel(m_adventureIndex); }
    // The zone after `levelType` in a survival run, in the zone table's order (city, forest, cave,
    // swamp), then the first again; the first after a type that is no zone.
    static int32_t NextSurvivalType(int32_t levelType);

    // Cleans the current level up and forgets it (and a start or quit waiting for its fade); the
    // cached segments and the engine's unused data go too.
    void LeaveLevel();
    // Leaves the current level and opens a survival run of the zone (adventure: a level of the
    // world) through the loader. False when the factory made no level.
    bool StartSurvival(int32_t levelType, int32_t flags);
    bool StartAdventure(int32_t levelType, int32_t levelNumber, int32_t flags);
    // Stores the index; starts the level when the catalogue holds it. 0 when started, else the
    // catalogue's answer (1).
    int StartAdventureLevel(int32_t index, int32_t flags);
    // Adventure: the next level; survival: the next zone with the run carried over.
    void NextLevel();
    // The end of the level reached: adventure shows the level-finished menu, survival goes on.
    void CompleteLevel();
    // The starts and quits asked for while a fade of the current level runs (into it, into its
    // pre-run shop) wait for the fade's end; the last one asked for is done then (RunPending).

    // The running level again (the tutorial again while it runs).
    void Restart();
    // A fade of `level` ended: the start or quit waiting for it is done now; true when it left
    // the level (the level's run must not begin).
    bool RunPending(const LevelBase* level);
    // Leaves the level for the menu (the adventure map with 0x40).
    void QuitToMenu(int32_t flags);
    // After the last adventure level: the closing story, then the adventure map.
    void QuitToIntro();
    // The shop over the running level; the level stays.
    void GoToShop();
    // Opens the share view of the run that just ended: the game controller's mode, the adventure
    // level and the run statistics' distance and score.
    void ShowShareViewOfTheRun() const;

    // What opens the menu with the loader's flags: the menu scene installs it (the menu is above
    // the level and reaches it, not the other way round). Without one, quitting opens nothing.
    using MenuOpener = void (*)(int32_t loaderFlags);
    static void SetMenuOpener(MenuOpener opener);
    // The same for the adventure map (an adventure level's quit) and the story scene of a key
    // (-1: the closing story). Without them the menu opens instead.
    using MapOpener = void (*)();
    using StoryOpener = void (*)(int32_t loaderFlags, int32_t storyKey);
    static void SetMapOpener(MapOpener opener);
    static void SetStoryOpener(StoryOpener opener);
    // A level that goes without being left (its scene destroyed) is no longer the current one;
    // nothing waits for its fade any more.
    // A survival run started in a zone chosen at launch (--zone) leaves the saved zone as it was:
    // none of its levels, its restarts or the zones it goes on to, records its zone. Leaving for
    // the menu ends it.
    void SetZoneChosenAtLaunch(bool chosen) { m_zoneChosenAtLaunch = chosen; }
    bool IsZoneChosenAtLaunch() const { return m_zoneChosenAtLaunch; }
    void ForgetLevel(LevelBase* level) {
        if (m_currentLevel != level) return;
        m_currentLevel = nullptr;
        m_pending = nullptr;
    }

private:
    LevelSession() = default;
    bool Start(int32_t mode, int32_t levelType, int32_t levelNumber, int32_t flags);
    // True when a fade of the current level runs: `request` is kept for its end.
    bool WaitForFade(std::function<void()> request);

    LevelBase* m_currentLevel = nullptr;
    int32_t m_levelType = LevelLast;  // none
    int32_t m_levelNumber = 0;
    int32_t m_adventureIndex = 0;
    std::function<void()> m_pending;
    bool m_runningPending = false;
    bool m_zoneChosenAtLaunch = false;
};

}  // namespace game
