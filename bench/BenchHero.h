#pragma once
// Keeps the benches' hero running through a long survival run. Header only: every .cpp in bench/
// is a program of its own.
#include <cstdio>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Bosses/Boss.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/NameTables.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/Inventory.h"
#include "Game/WholeGame/LevelBot.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/UI/MessageBox.h"

namespace benchsupport {

inline game::MessageBox* FindMessageBox(engine::CCNode* node) {
    if (node == nullptr) return nullptr;
    if (auto* box = dynamic_cast<game::MessageBox*>(node)) return box;
    if (engine::CCArray* children = node->getChildren())
        for (engine::CCObject* child : children->data())
            if (game::MessageBox* box = FindMessageBox(dynamic_cast<engine::CCNode*>(child))) return box;
    return nullptr;
}

// Called after every frame of a level: gives the hero's health back, and where he died all the same
// (a fall, a crushing obstacle) accepts the revive offer. The crystals a revive costs are kept in
// the inventory beforehand: the game offers none the player cannot pay for. True when it accepted
// an offer. The game grants ten revives a run.
inline bool KeepHeroRunning() {
    game::RunStatistics& run = game::RunStatistics::Instance();
    run.Heal(1000000);
    game::Inventory& inventory = game::Inventory::Instance();
    const int32_t cost = run.GetResurrectionCost();
    if (inventory.GetCount(game::ProductCrystals) < cost)
        inventory.Add(game::ProductCrystals, cost - inventory.GetCount(game::ProductCrystals));
    game::MessageBox* offer = FindMessageBox(engine::CCDirector::sharedDirector()->getRunningScene());
    if (offer == nullptr || offer->IsClosing() || !run.CanResurrect()) return false;
    offer->CloseWithResult(game::MessageBox::kResultAccept);
    return true;
}

// The shop's whole ladder of damage upgrades, as a player of long runs has bought them: with the
// first sword the second zone's boss outlasted its distance budget, and a boss that leaves ends
// the run at the zone's end totem (no revive is offered after it), so the run never reached the
// third zone.
inline void BuyDamageUpgrades() {
    constexpr int32_t kWholeLadder = 15;
    game::Inventory& inventory = game::Inventory::Instance();
    const int32_t owned = inventory.GetCount(game::ProductUpgradeDamage);
    if (owned < kWholeLadder) inventory.Add(game::ProductUpgradeDamage, kWholeLadder - owned);
    game::CharacterData::Instance().Recalculate();
}

// The distance run over the zones of a survival run: the game counts each zone's level from 0 (and
// a revive puts the hero back a few metres, which is not a new level).
class RunDistance {
public:
    double Update(const void* level, double levelMetres) {
        if (level != m_level) {
            m_before += m_last;
            m_level = level;
        }
        m_last = levelMetres;
        return m_before + levelMetres;
    }

private:
    const void* m_level = nullptr;
    double m_before = 0, m_last = 0;
};

// What became of each zone's boss in a long run: whether it came, fell or left, and where (the
// run's distance over the zones). The figures of a long run are only those of the bosses' fights
// if the bosses were met.
class BossLog {
public:
    struct Entry {
        int zone = 0;          // the run's levels in order, from 1
        double startedAt = 0;  // run metres when the level began
        std::string name;      // the boss the level chose
        double segmentsAt = -1;  // run metres when its segments began to come
        double metAt = -1;     // run metres when it came (-1: it never did)
        double endedAt = -1;   // ... and when it fell or left
        bool killed = false, left = false;
        int healthLeft = 100;  // percent
    };

    // After every frame of a level: `zone` counts the run's levels, `metres` the distance run.
    void Update(int zone, double metres) {
        if (m_entries.empty() || m_entries.back().zone != zone) {
            m_entries.emplace_back();
            m_entries.back().zone = zone;
            m_entries.back().startedAt = metres;
        }
        Entry& e = m_entries.back();
        const game::BossCountdown& countdown = game::GameController::Instance().GetBossCountdown();
        const int chosen = countdown.GetChosen();
        e.name = chosen >= game::BossGoblinCarriage && chosen < game::BossLast ? game::BossTypeNames[chosen] : "none";
        if (e.segmentsAt < 0 && countdown.AreSegmentsStarted()) e.segmentsAt = metres;
        if (game::Boss* boss = countdown.GetBoss(); boss != nullptr && boss->GetMaxHealth() > 0) {
            if (e.metAt < 0) e.metAt = metres;
            e.healthLeft = 100 * boss->GetHealth() / boss->GetMaxHealth();
        }
        // Before it came, the countdown may still hold the last level's boss for a frame.
        if (e.metAt >= 0 && e.endedAt < 0 && (countdown.IsKilled() || countdown.IsTimedOut())) {
            e.endedAt = metres;
            e.killed = countdown.IsKilled();
            e.left = !e.killed;
        }
    }

    const std::vector<Entry>& Entries() const { return m_entries; }

    void Print(double endedAt) const {
        std::printf("The zones' bosses (run metres; the run ended at %.0f m):\n", endedAt);
        for (const Entry& e : m_entries) {
            std::printf("  zone %d from %.0f m, the %s", e.zone, e.startedAt, e.name.c_str());
            if (e.segmentsAt >= 0) std::printf(" (its segments from %.0f m)", e.segmentsAt);
            if (e.metAt < 0)
                std::printf(": not met\n");
            else if (e.killed)
                std::printf(": met at %.0f m, killed at %.0f m\n", e.metAt, e.endedAt);
            else if (e.left)
                std::printf(": met at %.0f m, left at %.0f m with %d %% of its health\n", e.metAt, e.endedAt,
                            e.healthLeft);
            else
                std::printf(": met at %.0f m, still fighting at the end with %d %% of its health\n", e.metAt,
                            e.healthLeft);
        }
    }

private:
    std::vector<Entry> m_entries;
};

// The player of the benches' runs: the tests' level bot, which reads what lies ahead of the hero
// and jumps the pits, fights the enemies and bosses and passes the traps as a player would (a
// script of timed taps and jumps fell into the same pit of the second zone at about 85 m every
// revive, until the game was over). The bot stops at the hero's death; after a revive a new one
// plays on, and a new one plays each zone's level (the bot keeps the best distance of its level).
// Scheduled last, after the level's step and the bench's own books.
class BenchPlayer : public engine::CCObject {
public:
    static constexpr int kPriority = 1000;

    ~BenchPlayer() override {
        if (m_bot != nullptr) m_bot->release();
    }

    void update(float dt) override {
        if (!m_equipped) {
            m_equipped = true;
            BuyDamageUpgrades();
        }
        const void* level = game::LevelSession::Instance().GetCurrentLevel();
        if (m_bot != nullptr && (m_bot->Outcome().kind != wholegame::BotOutcome::Running || level != m_level)) {
            m_bot->release();
            m_bot = nullptr;
        }
        if (m_bot == nullptr) {
            m_bot = new wholegame::LevelBot();
            m_bot->SetQuitOnStop(false);
            m_bot->SetRunsOn(true);
            m_level = level;
        }
        m_bot->update(dt);
        game::LevelBase* current = game::LevelSession::Instance().GetCurrentLevel();
        if (current != nullptr && engine::CCDirector::sharedDirector()->getRunningScene() == current) {
            if (current != m_lastLevel) {
                m_lastLevel = current;
                ++m_zone;
            }
            m_bosses.Update(m_zone, m_distance.Update(current, game::RunStatistics::Instance().GetDistance()));
        }
    }

    const BossLog& Bosses() const { return m_bosses; }

private:
    wholegame::LevelBot* m_bot = nullptr;
    const void* m_level = nullptr;  // the level the bot began in
    bool m_equipped = false;
    const void* m_lastLevel = nullptr;
    int m_zone = 0;
    RunDistance m_distance;
    BossLog m_bosses;
};

}  // namespace benchsupport
