#pragma once
// The animations of the ogre figure that every kind built on it plays alike (the ogre, the troll,
// the goblin carriage's driver, the minotaur). A kind adds its moves, then its own attacks, then
// the reactions and the stand-ups, each table in its order.
#include "Game/Characters/CharacterAnimation.h"

namespace game {

struct FigureAnimationRow {
    CharacterAnimationId id;
    const char* name;
};

namespace ogrefigure {

// Standing and walking.
inline constexpr FigureAnimationRow kMoves[] = {{AnimStand, "ogre_battle_idle"}, {AnimRun, "ogre_battle_walk"}};
// Blocking, a blow taken standing and on the move, the taunt and the ragdoll's pose.
inline constexpr FigureAnimationRow kReactions[] = {{AnimBlock, "ogre_battle_block"},
                                                    {AnimHit, "ogre_battle_hit"},
                                                    {AnimRunHit, "ogre_battle_hit_move"},
                                                    {AnimTaunt, "ogre_battle_dumping"},
                                                    {AnimRagdoll, "ogre_ragdoll"}};
// Getting up from the back and from the front, as the minotaur does.
inline constexpr FigureAnimationRow kStandUps[] = {{AnimStandUpBack, "minotaur_battle_standup_b"},
                                                   {AnimStandUpFront, "minotaur_battle_standup_a"}};

}  // namespace ogrefigure
}  // namespace game
