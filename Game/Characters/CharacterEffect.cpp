/*
 * Keeps one reference to the sprite from construction to destruction and reads from its state
 * whether it is still playing.
 */
#include "Game/Characters/CharacterEffect.h"

#include "Game/Assets/FTCCharacter.h"

namespace game {

CharacterEffect::CharacterEffect(FTCCharacter* sprite) : m_sprite(sprite) {
    if (m_sprite != nullptr) m_sprite->retain();
}

CharacterEffect::~CharacterEffect() {
    if (m_sprite != nullptr) m_sprite->release();
}

// Without a sprite this is false, as it is at a frame count of 0.
bool CharacterEffect::IsBusy() const { return m_sprite != nullptr && m_sprite->GetState().frameCount > 0; }

}  // namespace game
