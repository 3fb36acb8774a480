#include "Game/WholeGame/LevelBotBoss.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Bosses/CarriageGoblinAttacker.h"
#include "Game/Bosses/CarriageGoblinCoach.h"
#include "Game/Bosses/ElectricEye.h"
#include "Game/Bosses/GoblinCarriage.h"
#include "Game/Bosses/Minotaurus.h"
#include "Game/Bosses/Scorpion.h"
#include "Game/Bosses/ScorpionAttack.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Hero/Character.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Progress/ShopItem.h"
#include "Game/WholeGame/LevelBot.h"

namespace wholegame {

namespace {

using game::Character;

// What the bot's own runs of the levels before a world's tenth pay, summed over those levels and
// the worlds before (each level played once, as the bot plays it with seed 5, the world's tenth
// levels left out): the crystals collected and the experience earned. A player who reaches the
// tenth level has played at least these; quests, achievements, replays and boss rewards would
// pay more, so this is the poorer of such players.
constexpr PlayerSavings kSavingsByWorld[] = {
    {3586, 1837},   // W1_L1..L9
    {7146, 4172},   // and W2_L1..L9
    {10814, 5915},  // and W3_L1..L9
    {14044, 7800},  // and W4_L1..L9
};

constexpr int kHealthUpgrade = 600;  // shop items
constexpr int kDamageUpgrade = 601;

// Seconds until the figure's running animation `name` reaches `frame`; a large number when another
// animation runs or the frame has passed.
float SecondsToFrame(game::Enemy* enemy, const char* name, int frame) {
    game::FTCCharacter* figure = enemy->GetSkeleton();
    if (figure == nullptr) return 1e9f;
    const game::FTCAnimationState& state = figure->GetState();
    if (state.name != name || state.currentFrame > frame) return 1e9f;
    return static_cast<float>(frame - state.currentFrame) * state.frameTime * state.speed;
}

// Whether a projectile is in the box around the hero (metres from his body's position: behind,
// ahead, below, above), a moving one only or any. A bomb that has come down lies still until it
// goes, and hurts whoever runs into it.
bool ProjectileIn(Character* hero, float behind, float ahead, float below, float above, bool movingOnly) {
    b2World* world = game::PhysicsWorld::World();
    if (world == nullptr) return false;
    struct Query : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            auto* data = reinterpret_cast<game::FixtureUserData*>(fixture->GetUserData().pointer);
            found = data != nullptr && data->entity != nullptr && data->entity->GetKind() == game::PhxKindProjectile &&
                    (!movingOnly || fixture->GetBody()->GetLinearVelocity().LengthSquared() > 4.0f);
            return !found;
        }
        bool movingOnly = false;
        bool found = false;
    } query;
    query.movingOnly = movingOnly;
    const b2Vec2 at = hero->GetBody()->GetPosition();
    b2AABB box;
    box.lowerBound = {at.x - behind, at.y - below};
    box.upperBound = {at.x + ahead, at.y + above};
    world->QueryAABB(&query, box);
    return query.found;
}

// Whether a flying projectile reaches the hero's body within `seconds` (metres and seconds; his
// body from his feet to two metres up).
bool BombFlyingAt(Character* hero, float seconds) {
    b2World* world = game::PhysicsWorld::World();
    if (world == nullptr) return false;
    const b2Vec2 at = hero->GetBody()->GetPosition();
    const b2Vec2 heroV = hero->GetBody()->GetLinearVelocity();
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        b2Fixture* f = body->GetFixtureList();
        auto* data = f != nullptr ? reinterpret_cast<game::FixtureUserData*>(f->GetUserData().pointer) : nullptr;
        if (data == nullptr || data->entity == nullptr || data->entity->GetKind() != game::PhxKindProjectile ||
            !body->IsEnabled() || body->GetLinearVelocity().LengthSquared() < 4.0f)
            continue;
        const b2Vec2 d = body->GetPosition() - at;
        const b2Vec2 v = body->GetLinearVelocity() - heroV;
        if (d.x < -0.5f || v.x >= -0.1f) continue;  // behind him, or not coming
        const float t = std::max(0.0f, (d.x - 0.5f) / -v.x);
        const float y = d.y + v.y * t + 0.5f * world->GetGravity().y * body->GetGravityScale() * t * t;
        if (t < seconds && y > -0.5f && y < 2.2f) return true;
    }
    return false;
}

// The offsets ahead of the hero's body (metres) of the bombs lying still between `from` and `to`.
std::vector<float> LyingBombsAhead(Character* hero, float from, float to) {
    std::vector<float> offsets;
    b2World* world = game::PhysicsWorld::World();
    if (world == nullptr) return offsets;
    const b2Vec2 at = hero->GetBody()->GetPosition();
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        b2Fixture* f = body->GetFixtureList();
        auto* data = f != nullptr ? reinterpret_cast<game::FixtureUserData*>(f->GetUserData().pointer) : nullptr;
        if (data == nullptr || data->entity == nullptr || data->entity->GetKind() != game::PhxKindProjectile ||
            !body->IsEnabled() || body->GetLinearVelocity().LengthSquared() > 4.0f)
            continue;
        const b2Vec2 d = body->GetPosition() - at;
        if (d.x >= from && d.x <= to && d.y > -1.0f && d.y < 1.2f) offsets.push_back(d.x);
    }
    return offsets;
}

bool HeroInItsReach(game::Enemy* boss, Character* hero) {
    return game::EnemyRegistry::Instance().IsInAttackRange(boss, hero, 0.0f);
}

bool BossInHisReach(Character* hero, game::Enemy* boss) {
    bool inRange = false;
    return game::EnemyRegistry::Instance().FindNearestEnemyAhead(hero, inRange) == boss && inRange;
}

// Prints every projectile in play, relative to the hero's body (metres).
void PrintProjectiles(Character* hero) {
    b2World* world = game::PhysicsWorld::World();
    if (world == nullptr) return;
    const b2Vec2 at = hero->GetBody()->GetPosition();
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            auto* data = reinterpret_cast<game::FixtureUserData*>(f->GetUserData().pointer);
            if (data == nullptr || data->entity == nullptr || data->entity->GetKind() != game::PhxKindProjectile ||
                !body->IsEnabled())
                continue;
            std::printf("  projectile at %+.2f,%+.2f v %+.2f,%+.2f\n", body->GetPosition().x - at.x,
                        body->GetPosition().y - at.y, body->GetLinearVelocity().x, body->GetLinearVelocity().y);
        }
}

// Whether a bomb lies in the stretch he runs into in the next moments.
bool BombLyingAhead(Character* hero) {
    return ProjectileIn(hero, -0.3f, 0.9f + 0.15f * std::max(0.0f, hero->GetBody()->GetLinearVelocity().x), 1.0f, 1.2f,
                        false);
}

// He runs on over the bombs: he jumps those that lie in his way (a bomb that came down or hit a
// guard lies still until it goes, and hurts whoever runs into it) and those that fly at him.
BossTactics::Move OverTheBombs(Character* hero, bool lying) {
    if (lying && !BombFlyingAt(hero, 0.3f)) {
        // A jump lands about three quarters of a second further on: on a second bomb lying there he
        // would come down into it, so he jumps as late as the first allows.
        const float speed = std::max(0.0f, hero->GetBody()->GetLinearVelocity().x);
        const float landing = 0.75f * speed;
        const std::vector<float> bombs = LyingBombsAhead(hero, -0.3f, landing + 2.0f);
        float nearest = 1e9f;
        bool intoOne = false;
        for (const float d : bombs) {
            nearest = std::min(nearest, d);
            if (std::fabs(d - landing) < 1.0f) intoOne = true;
        }
        if (intoOne && nearest > 0.35f) return BossTactics::kRunOn;
        return BossTactics::kJump;
    }
    if (lying || BombFlyingAt(hero, 0.3f)) return BossTactics::kJump;
    return BossTactics::kRunOn;
}

}  // namespace

PlayerSavings SavingsBefore(int index) {
    if (index < 0 || index % 10 != 9 || index / 10 >= 4) return {};
    return kSavingsByWorld[index / 10];
}

namespace {

// Buys the outfit piece and puts it on; false when the hero's level or the purse does not allow it.
bool BuyAndWear(const game::ShopItem& item, int heroLevel) {
    game::Inventory& inventory = game::Inventory::Instance();
    if (item.requiredLevel > heroLevel || inventory.GetCount(item.GetMainProductId()) > 0 ||
        inventory.GetOfferState(item.id) != game::Inventory::kOfferBuyable || !inventory.Buy(item.id))
        return false;
    game::CharacterData::Instance().Equip(item.subcategory, item.GetMainProductId());
    return true;
}

}  // namespace

int SpendInTheShop(const PlayerSavings& savings) {
    game::Inventory& inventory = game::Inventory::Instance();
    game::CharacterData& character = game::CharacterData::Instance();
    const game::ShopCatalogue& shop = game::ShopCatalogue::Instance();
    inventory.Add(game::ProductCrystals, savings.crystals);
    const int heroLevel = game::CharacterData::GetLevelForExperience(savings.experience);
    int bought = 0;
    // First the weapon that strikes hardest of those his level allows and the purse covers.
    const game::ShopItem* weapon = nullptr;
    for (const auto& [id, item] : shop.Items()) {
        if (item.subcategory != game::SubcategoryWeapons || item.requiredLevel > heroLevel ||
            inventory.GetOfferState(id) != game::Inventory::kOfferBuyable)
            continue;
        const int damage = item.GetMainProduct().GetStat(game::StatDamage);
        if (weapon == nullptr || damage > weapon->GetMainProduct().GetStat(game::StatDamage)) weapon = &item;
    }
    if (weapon != nullptr && BuyAndWear(*weapon, heroLevel)) ++bought;
    // Then the health and damage upgrades in turn.
    for (bool again = true; again;) {
        again = false;
        for (const int id : {kHealthUpgrade, kDamageUpgrade}) {
            const game::ShopItem* item = shop.FindItem(id);
            if (item == nullptr || inventory.GetOfferState(id) != game::Inventory::kOfferBuyable) continue;
            const int next = inventory.GetCount(item->GetMainProductId()) + 1;
            const auto required = item->levelValues.find(next);
            if (required != item->levelValues.end() && required->second > heroLevel) continue;
            if (inventory.Buy(id)) {
                ++bought;
                again = true;
            }
        }
    }
    // And with what is left, the first pieces of armour: helmet, armour, gloves and boots in turn.
    for (int order = 1; order <= 8; ++order)
        for (const auto& [id, item] : shop.Items())
            if (item.order == order && item.category == game::ShopCategoryInventory &&
                item.subcategory != game::SubcategoryWeapons && BuyAndWear(item, heroLevel))
                ++bought;
    character.UpdateHealth();
    character.UpdateDamage();
    if (TraceLevel() >= 1)
        std::printf("shop: %d bought, hero of level %d with %d health and %d damage, %d crystals left\n", bought, heroLevel,
                    character.GetHealth(), character.GetDamage(), inventory.GetCount(game::ProductCrystals));
    return bought;
}

BossTactics::Move BossTactics::Decide(Character* hero) {
    if (m_jumpCooldown > 0) --m_jumpCooldown;
    game::Boss* boss = game::GameController::Instance().GetBossCountdown().GetBoss();
    if (boss == nullptr || boss->IsDead() || hero == nullptr || hero->GetBody() == nullptr) return kNone;
    Move move = kNone;
    if (dynamic_cast<game::Minotaurus*>(boss) != nullptr) move = Minotaur(hero, boss);
    else if (dynamic_cast<game::ElectricEye*>(boss) != nullptr) move = Eye(hero, boss);
    else if (dynamic_cast<game::Scorpion*>(boss) != nullptr) move = Scorpion(hero, boss);
    else if (dynamic_cast<game::GoblinCarriage*>(boss) != nullptr) move = Carriage(hero, boss);
    if (TraceLevel() >= 3 && move != kNone)
        std::printf("boss move %d hero state %d boss state %d\n", move, hero->GetCurrentStateId(), boss->GetCurrentStateId());
    if (move == kJump) {
        if (m_jumpCooldown > 0 || !OnFeet(hero->GetCurrentStateId())) return kRunOn;
        m_jumpCooldown = 20;
        if (TraceLevel() >= 1) std::printf("boss: jump (%s)\n", boss->GetName().c_str());
    }
    return move;
}

// The minotaur: a charge runs through the hero and its horns toss him unless he is above them, so
// he jumps as it comes at him (it strikes with them from about its width and fifty points off, and
// only at a hero lower than its middle), and strikes down at it from the air: the one blow that
// counts during a charge, half as much again as any other, and it throws the minotaur down, where
// it guards nothing until it stands. Standing, it swings when its energy is back: he guards while
// it can swing and strikes while it cannot.
BossTactics::Move BossTactics::Minotaur(Character* hero, game::Enemy* boss) {
    auto* minotaur = static_cast<game::Minotaurus*>(boss);
    if (minotaur->IsLeaving()) return kRunOn;
    const float gap = boss->getPositionX() - hero->getPositionX();
    if (minotaur->IsCharging()) {
        const int phase = minotaur->GetChargePhase();
        if (phase != 5 && phase != 6) return kRunOn;
        // Points a second the gap closes (metres to points: 32).
        const float vx = boss->GetBody() != nullptr ? boss->GetBody()->GetLinearVelocity().x : 0.0f;
        const float heroVx = hero->GetBody()->GetLinearVelocity().x;
        const float closing = 32.0f * (gap > 0 ? heroVx - vx : vx - heroVx);
        const float reach = boss->getContentSize().width + 50.0f;
        if (TraceLevel() >= 3)
            std::printf("minotaur phase %d gap %.0f closing %.0f height %.0f hero %d\n", phase, gap, closing,
                        hero->getPositionY() - boss->getPositionY(), hero->GetCurrentStateId());
        // In the air over it he strikes down: a blow from above lands whole and more, and
        // throws it down.
        const int heroState = hero->GetCurrentStateId();
        if ((heroState == game::CharStateJump || heroState == game::CharStateFall) &&
            hero->getPositionY() > boss->getPositionY() + 2.0f && std::abs(gap) < 70.0f)
            return kStrike;
        if (closing > 1.0f && std::abs(gap) < reach + closing * 0.25f) return kJump;
        // Coming from behind it would take long to pass a running hero, longer than he stays up:
        // he stands and lets it come.
        if (gap < 0 && gap > -400.0f && closing > 1.0f) return kStand;
        return kRunOn;
    }
    if (std::abs(gap) > 200.0f) return kNone;
    // Thrown down it guards nothing: he strikes until it stands again.
    const int bossState = boss->GetCurrentStateId();
    if ((bossState == game::CharStateRagdoll || bossState == game::CharStateStandingUp) && BossInHisReach(hero, boss))
        return kStrike;
    // Its swing begins out of reach and steps in: a guard raised then drops again before the blow
    // lands, and a hero let go walks into it. He keeps holding, and his stand turns to a guard as
    // the swing comes in reach.
    if (boss->GetCurrentStateId() == game::CharStateAttack) return kStand;
    if (!boss->IsTired() && HeroInItsReach(boss, hero)) return kGuard;
    if (boss->IsTired() && BossInHisReach(hero, boss)) return kStrike;
    return kNone;
}

// The electric eye: its ray passes a guard, so he jumps it as it shows (the blast comes at the
// attack's frame 46); the bite of its dive is guarded. It is struck as any enemy in reach.
BossTactics::Move BossTactics::Eye(Character* hero, game::Enemy* boss) {
    auto* eye = static_cast<game::ElectricEye*>(boss);
    if (TraceLevel() >= 3)
        std::printf("eye phase %d ray %d blast %d to blast %.2f dx %.0f height %.0f\n", eye->GetPhase(), eye->IsRayFiring(),
                    eye->IsBlastVisible(), SecondsToFrame(boss, "electric_eye_attack", 46),
                    boss->getPositionX() - hero->getPositionX(), eye->GetHeight());
    if (eye->GetPhase() == 4) return kRunOn;
    if (eye->IsRayFiring() && boss->getPositionX() > hero->getPositionX()) {
        const float toBlast = SecondsToFrame(boss, "electric_eye_attack", 46);
        if (eye->IsBlastVisible() || toBlast < 0.25f) return kJump;
        return kNone;  // the feelers' stars are guarded meanwhile
    }
    // The guard takes hold a moment after the touch, and the dive closes fast: he guards from
    // its start.
    if (eye->GetPhase() == 3) return kGuard;
    return kNone;  // strikes in reach and guards against the feelers' stars as against any enemy
}

// The scorpion: its special blows (every eight seconds while it has a claw) pass a guard but not
// over a hero in the air, so he jumps them; its ordinary blow he guards. He strikes while it gathers
// its energy.
BossTactics::Move BossTactics::Scorpion(Character* hero, game::Enemy* boss) {
    auto* scorpion = static_cast<game::Scorpion*>(boss);
    if (scorpion->IsLeaving()) return kRunOn;
    if (boss->GetCurrentStateId() == game::CharStateAttack) {
        if (!scorpion->HasSpecialDamage()) return kGuard;
        const float toHit = std::min(SecondsToFrame(boss, "scorpion_battle_attack_a", 27),
                                     SecondsToFrame(boss, "scorpion_battle_attack_c", 27));
        return toHit < 0.3f ? kJump : kRunOn;
    }
    const bool specialNext = scorpion->GetScorpionAttack() != nullptr && scorpion->GetScorpionAttack()->IsSpecialArmed();
    if (!boss->IsTired() && HeroInItsReach(boss, hero)) return specialNext ? kRunOn : kGuard;
    if (BossInHisReach(hero, boss)) return kStrike;
    return kNone;
}

// The goblin carriage keeps out of reach, its bomb goblin throwing, and waits for a hero who stands
// (and its distance runs out only as he runs); every eight to eleven seconds it falls back for the
// coach's lash, and then the bomb goblin is in reach and the hero strikes him. With the bomb goblin
// dead he plays as against any enemy.
BossTactics::Move BossTactics::Carriage(Character* hero, game::Enemy* boss) {
    auto* carriage = static_cast<game::GoblinCarriage*>(boss);
    game::Enemy* attacker = carriage->GetAttacker();
    if (attacker == nullptr || attacker->IsDead()) return CarriageWithoutBombGoblin(hero, carriage);
    const bool lash = carriage->GetState() == game::GoblinCarriage::Lash;
    if (TraceLevel() >= 3)
        std::printf("carriage state %d gap %.0f goblin %d\n", carriage->GetState(),
                    boss->getPositionX() - hero->getPositionX(), attacker->GetCurrentStateId());
    if (TraceLevel() >= 4) PrintProjectiles(hero);
    // He runs all along, over the bombs: a guard would stop him among them, and the carriage waits
    // out of reach for a hero who stands.
    const bool lying = BombLyingAhead(hero);
    if (lash && game::EnemyRegistry::Instance().IsInAttackRange(hero, attacker, 0.0f) && !lying) return kStrike;
    return OverTheBombs(hero, lying);
}

// With the bomb goblin dead the ogre throws the bombs himself while the carriage drives or waits
// (not while the coach lashes), and a hero who jumps at the carriage from close by is pulled onto
// its seat, where no bomb comes: he fights the coach there, and jumps off as soon as the blow that
// throws him off is coming. On the road he keeps running over the bombs (a grenade's blast passes a
// guard), and jumps for the seat when the lash brings the carriage near.
BossTactics::Move BossTactics::CarriageWithoutBombGoblin(Character* hero, game::GoblinCarriage* carriage) {
    if (carriage->IsCrashed()) return OgreOnFoot(hero, carriage);
    game::Enemy* coach = carriage->GetCoach();
    if (coach == nullptr || coach->IsDead()) return kNone;
    if (TraceLevel() >= 3)
        std::printf("carriage state %d gap %.0f on board %d boarding %d\n", carriage->GetState(),
                    carriage->getPositionX() - hero->getPositionX(), carriage->IsOnBoard(), carriage->IsBoarding());
    if (TraceLevel() >= 4) PrintProjectiles(hero);
    if (carriage->IsOnBoard()) {
        if (carriage->GetState() == game::GoblinCarriage::ThrowOff) return kJump;
        return game::EnemyRegistry::Instance().IsInAttackRange(hero, coach, 0.0f) ? kStrike : kStand;
    }
    if (carriage->IsBoarding() || !OnFeet(hero->GetCurrentStateId())) return kRunOn;
    const float gap = carriage->getPositionX() - hero->getPositionX();
    // The coach's lash brings it near, and the ogre throws nothing meanwhile.
    if (carriage->GetState() == game::GoblinCarriage::Lash && gap > 0.0f && gap < 200.0f &&
        !ProjectileIn(hero, 1.0f, 6.0f, 1.0f, 4.0f, false))
        return kJump;
    return OverTheBombs(hero, BombLyingAhead(hero));
}

// The ogre on foot, the carriage crashed: a big enemy that swings when its energy is back and
// charges through a hero who got ahead of it. He jumps the charge as it reaches him, guards while
// it can swing and strikes while it cannot.
BossTactics::Move BossTactics::OgreOnFoot(Character* hero, game::GoblinCarriage* carriage) {
    if (!carriage->IsOnFoot() || carriage->GetState() == game::GoblinCarriage::LeaveState) return kNone;
    const float gap = carriage->getPositionX() - hero->getPositionX();
    if (carriage->IsCharging()) {
        if (carriage->HasChargeHit() || gap > 0.0f) return kRunOn;
        return gap > -110.0f ? kJump : kRunOn;
    }
    if (std::abs(gap) > 200.0f) return kNone;
    if (carriage->GetCurrentStateId() == game::CharStateAttack) return kStand;
    if (!carriage->IsTired() && HeroInItsReach(carriage, hero)) return kGuard;
    if (BossInHisReach(hero, carriage)) return kStrike;
    return kNone;
}

}  // namespace wholegame
