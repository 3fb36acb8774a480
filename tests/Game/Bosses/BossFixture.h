#pragma once
// A survival level with the enemy figures loaded (the enemy fixture) and the pack's boss segments
// registered: the level switches to the segments of a boss type, the hero runs into one, and its
// "boss" placeholder brings in the countdown's boss, made through the boss factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Bosses/Boss.h"
#include "Game/Bosses/BossSpawner.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/EnemyFixture.h"
#include "Game/Hero/HeroController.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Scenes/Resolution.h"

namespace bosstest {

// A blow of exactly the damage given, from the attacker's place.
class FixedBlow final : public game::IAttacker {
public:
    FixedBlow(game::CharacterBase* from, int damage) : m_from(from), m_damage(damage) {}
    int GetDamage() override { return m_damage; }
    engine::CCPoint GetPosition() override { return m_from->getPosition(); }
    bool IgnoresBlock() override { return false; }
    std::optional<b2Vec2> GetPushVelocity(const game::AttackData&) override { return std::nullopt; }

private:
    game::CharacterBase* m_from;
    int m_damage;
};

// What a character's figure draws, in the level's points: the box round its shown parts (those
// whose name holds `only`, when it is given).
struct DrawnBox {
    float left = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest(), top = std::numeric_limits<float>::lowest();
    bool Empty() const { return left > right; }
};

inline DrawnBox Drawn(const game::CharacterBase& character, const std::string& only = "") {
    DrawnBox box;
    game::FTCCharacter* figure = character.GetSkeleton();
    if (figure == nullptr || !figure->isVisible() || figure->getParent() == nullptr) return box;
    // Figure space to the level's: the figure stands at the character's position in its layer.
    engine::CCNode* layer = figure->getParent();
    const engine::CCPoint origin = layer->convertToWorldSpace(figure->getPosition());
    const float scale =
        (layer->convertToWorldSpace(figure->getPosition() + engine::CCPoint(0.0f, 100.0f)) - origin).y / 100.0f;
    // The pictures are the pack's, in its pixels: the game shows them at its own content scale.
    const float pixels = static_cast<float>(game::ChooseResolution(768.0f).width) / game::kDesignWidth /
                         engine::CCDirector::sharedDirector()->getContentScaleFactor();
    for (const auto& [name, part] : figure->GetParts()) {
        if (!part->isVisible() || part->getOpacity() == 0) continue;
        if (!only.empty() && name.find(only) == std::string::npos) continue;
        const engine::CCSize size = part->getContentSize();
        const engine::CCPoint anchor(part->getAnchorPoint().x * size.width, part->getAnchorPoint().y * size.height);
        const float left = anchor.x * (1.0f - 1.0f / pixels), bottom = anchor.y * (1.0f - 1.0f / pixels);
        const float right = left + size.width / pixels, top = bottom + size.height / pixels;
        for (const engine::CCPoint& corner : {engine::CCPoint(left, bottom), engine::CCPoint(right, bottom),
                                              engine::CCPoint(left, top), engine::CCPoint(right, top)}) {
            const engine::CCPoint at =
                character.getPosition() + (part->convertToWorldSpace(corner) - origin) * (1.0f / scale);
            box.left = std::min(box.left, at.x);
            box.right = std::max(box.right, at.x);
            box.bottom = std::min(box.bottom, at.y);
            box.top = std::max(box.top, at.y);
        }
    }
    return box;
}

class BossLevelTest : public enemytest::EnemyLevelTest {
protected:
    void SetUp() override {
        EnemyLevelTest::SetUp();
        game::TilesetRegistry& registry = game::TilesetRegistry::Instance();
        registry.AddSpecial("release", {"BEE001", "BGC001", "BM001", "BS001"});
        registry.Build();
        // The bosses' pictures at the content scale the game shows the pack at, so that what their
        // parts cover (a seat's middle, a figure's lowest point) is in the level's points.
        engine::CCDirector::sharedDirector()->setContentScaleFactor(
            static_cast<float>(game::ChooseResolution(768.0f).width) / game::kDesignWidth);
        engine::CCSpriteFrameCache* frames = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
        frames->removeSpriteFrames();
        frames->addSpriteFramesWithFile("characters.plist");
        frames->addSpriteFramesWithFile("ui.plist");
        game::FTCPrototypeCache::Clear();
        // The fixture's level continues a run, which carries the distance of the one before it on
        // (and a boss's level grows with the distance): each test runs a run of its own.
        game::RunStatistics::Instance().Reset(false);
    }
    void TearDown() override {
        Hold(false);
        game::GameController::Instance().GetBossCountdown().SetSpawner(nullptr);
        EnemyLevelTest::TearDown();
        engine::CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
    }
    // The level's boss segments of the type start; the hero runs until he is `gap` points before
    // the boss their placeholder brought in, and waits there. Null when no boss came.
    game::Boss* MeetBoss(int type, float gap, int frames = 3000) {
        game::GameController& controller = game::GameController::Instance();
        controller.GetBossCountdown().SetSpawner([type](int) { return game::BossSpawner::Spawn(type); });
        game::LevelSegmentStreamer::Instance().StartBoss(type);
        hero->SetState(game::CharStateMove);
        const bool met = StepUntil(
            [&] {
                game::Boss* boss = controller.GetBossCountdown().GetBoss();
                return boss != nullptr && game::EnemySpawner::Instance()->IsBossPlaced() &&
                       boss->getPositionX() - hero->getPositionX() < gap;
            },
            frames);
        if (!met) return nullptr;
        KeepHeroAlive();
        hero->SetState(game::CharStateBattleIdle);
        return controller.GetBossCountdown().GetBoss();
    }
    // The countdown's boss of the type, placed `dx` points ahead of the hero on his height.
    game::Boss* BringBoss(int type, float dx) {
        game::GameController& controller = game::GameController::Instance();
        controller.GetBossCountdown().SetSpawner([type](int) { return game::BossSpawner::Spawn(type); });
        game::EnemyPlaceholder placeholder;
        placeholder.value = "boss";
        placeholder.position = engine::CCPoint(hero->getPositionX() + dx, hero->getPositionY());
        game::EnemySpawner::Instance()->SpawnAt(placeholder);
        KeepHeroAlive();
        return controller.GetBossCountdown().GetBoss();
    }
    // The player holds the screen (the hero blocks, or stands when nothing is near) or lets go.
    static void Hold(bool held) {
        if (held)
            game::HeroController::Instance()->OnHoldBegan();
        else
            game::HeroController::Instance()->OnHoldEnded();
    }
    // Health far above the hero's own, so that a long fight never kills him (a negative loss).
    static void KeepHeroAlive() { game::RunStatistics::Instance().TakeDamage(-100000); }
    // The run comes `distance` units further at once (the hero's own running adds to it).
    static void RunFurther(float distance) {
        game::RunStatistics& stats = game::RunStatistics::Instance();
        stats.SetDistance(distance * 100.0f);
        stats.CarryOverDistance();
    }
    // Nothing of the boss is left: not in the registry, not held by the countdown.
    static bool IsGone(const game::Boss* boss) {
        return !game::EnemyRegistry::Instance().Contains(boss) &&
               game::GameController::Instance().GetBossCountdown().GetBoss() == nullptr;
    }
};

}  // namespace bosstest
