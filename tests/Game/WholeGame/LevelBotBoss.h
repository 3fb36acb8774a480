#pragma once
// The level bot against the four bosses of the worlds' tenth levels. A boss fights unlike the
// enemies of the other levels: the minotaur charges through the hero, the electric eye fires a ray
// that no guard stops, the scorpion's special blows pass a guard too, and the goblin carriage waits
// out of reach while the hero stands. BossTactics reads the boss each frame and says what the hero
// does about it; where it says nothing the bot plays as against any enemy.
//
// And the hero a player brings to those levels: one who has played the world's nine levels before
// (and the worlds before it) and spent what they paid in the shop.

namespace game {
class Character;
class Enemy;
class GoblinCarriage;
}  // namespace game

namespace wholegame {

// What the earlier levels pay a player who reaches a world's tenth level: crystals and experience.
struct PlayerSavings {
    int crystals = 0;
    int experience = 0;
};

// What a player has saved up on reaching adventure level `index`; nothing for a level that is not a
// world's tenth.
PlayerSavings SavingsBefore(int index);

// Spends the savings as a player does in the shop, as far as the hero's level (from the experience)
// allows and the crystals cover: the weapon that strikes hardest, then the health and damage
// upgrades taking turns, then the first pieces of armour; what is bought is worn. The crystals left
// over stay in the purse. Returns the number of purchases.
int SpendInTheShop(const PlayerSavings& savings);

class BossTactics {
public:
    enum Move {
        kNone,    // nothing of the boss's: play on as against any enemy
        kJump,    // a swipe up now
        kGuard,   // hold (or keep holding) the guard
        kStrike,  // let go of any guard and strike
        kRunOn,   // let go of any guard and run: no guard, no strike
        kStand,   // hold: he stops (or guards, with an enemy's blow in reach of him)
    };

    Move Decide(game::Character* hero);

private:
    Move Minotaur(game::Character* hero, game::Enemy* boss);
    Move Eye(game::Character* hero, game::Enemy* boss);
    Move Scorpion(game::Character* hero, game::Enemy* boss);
    Move Carriage(game::Character* hero, game::Enemy* boss);
    Move CarriageWithoutBombGoblin(game::Character* hero, game::GoblinCarriage* carriage);
    Move OgreOnFoot(game::Character* hero, game::GoblinCarriage* carriage);

    int m_jumpCooldown = 0;
};

}  // namespace wholegame
