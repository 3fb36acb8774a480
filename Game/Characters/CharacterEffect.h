#pragma once
// One hit effect of a character: a copy of the "blood" effect skeleton that plays blood, block
// and immortality flashes where a blow struck, carried along with the character.
#include "Engine/engine.h"

namespace game {

class FTCCharacter;

class CharacterEffect {
public:
    // Retains the sprite (may be null).
    explicit CharacterEffect(FTCCharacter* sprite);
    virtual ~CharacterEffect();
    CharacterEffect(const CharacterEffect&) = delete;
    CharacterEffect& operator=(const CharacterEffect&) = delete;

    FTCCharacter* GetSprite() const { return m_sprite; }
    // Free for the next effect once its one-shot animation has ended.
    bool IsBusy() const;

    engine::CCPoint offset{0.0f, 0.0f};  // from the character's position (design points)

private:
    FTCCharacter* m_sprite;
};

}  // namespace game
