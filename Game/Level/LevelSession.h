#pragma once
// Which level runs: its zone, its number in its adventure world and the adventure level index.
// The game mode itself is kept by the game controller.
#include <cstdint>

#include "Game/Foundation/GameEnums.h"
#include "Game/Level/LevelCatalogue.h"

namespace game {

class LevelSession {
public:
    static LevelSession& Instance();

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
    // The zone after `levelType` in a survival run: city, forest, cave, swamp, city again.
    static int32_t NextSurvivalType(int32_t levelType) { return levelType >= 1 && levelType <= 3 ? levelType + 1 : 1; }

private:
    LevelSession() = default;

    int32_t m_levelType = LevelLast;  // none
    int32_t m_levelNumber = 0;
    int32_t m_adventureIndex = 0;
};

}  // namespace game
