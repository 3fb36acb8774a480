#pragma once
// One looping animation of an enemy, started with kKeepWhenSame: left alone while one of its
// variants plays. It remembers the figure's key of the variant it last left playing, so a step that
// finds that key still playing returns at once instead of looking the variants up by name. (The
// kinds fill their variant tables when they are made and keep them.)
#include "Game/Characters/CharacterAnimation.h"

namespace game {

class Enemy;

class KeptAnimation {
public:
    explicit KeptAnimation(CharacterAnimationId id) : m_id(id) {}
    // flags must hold kKeepWhenSame.
    void Play(Enemy& owner, int flags, float blendTime);

private:
    CharacterAnimationId m_id;
    int m_key = -1;  // -1: none known to play
};

}  // namespace game
