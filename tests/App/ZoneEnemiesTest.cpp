// A few minutes of a headless survival run in each zone, started as --survival starts it with the
// zone as the last survival zone: the hero strikes steadily, jumps the gaps and outlasts the blows, and
// every enemy kind that belongs to the zone comes into view, flyers included (over up to three runs
// with other seeds, as one run may miss a kind by chance). ENEMY_SHOTS_DIR=DIR instead renders two
// minutes of one run on the GL renderer and keeps DIR/enemies_zone<N>.png, taken with enemies in view
// near the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Hero/Character.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/GameWorld.h"

namespace {

// Five minutes of a run to meet every kind; a picture is of the run's second minute.
constexpr int kFrames = 5 * 3600;
constexpr int kPictureFrames = 7200;

// Notes the enemies placed and those in view, and plays: strikes steadily, jumps the gaps and outlasts
// the blows. With `holdFrom` set it holds the level still from that frame at the first one with two
// enemies in view, for the picture.
class EnemyProbe : public engine::CCObject {
public:
    explicit EnemyProbe(int holdFrom) : m_holdFrom(holdFrom) {}
    void update(float) override {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level || held) return;
        game::GameController& controller = game::GameController::Instance();
        ++m_frame;
        if (game::Character* hero = controller.GetHero()) {
            if (m_frame % 8 == 0) hero->SetEvent(game::CharacterEvents::Attack);
            // No ground a tile and a half ahead of the running hero: a gap to jump.
            if (hero->GetCurrentStateId() == game::CharStateMove) {
                const engine::CCPoint ahead = game::ScreenUtils::ScreenToPhysics(
                    hero->getPosition() + engine::CCPoint(hero->getContentSize().width * 1.5f, 10.0f));
                float depth = 0.0f;
                if (!level->GetGround().RayCastGround(b2Vec2(ahead.x, ahead.y), b2Vec2(ahead.x, ahead.y - 3.0f), depth))
                    hero->SetState(game::CharStateJump);
            }
            game::RunStatistics::Instance().RefreshHealth();
        }
        distance = game::RunStatistics::Instance().GetTotalDistance();
        int inView = 0;
        std::set<game::Enemy*> now;
        for (game::Enemy* enemy : game::EnemyRegistry::Instance().GetEnemies()) {
            const int kind = enemy->GetDescriptor().kind;
            if (kind < 0 || kind >= game::EnemyLast) continue;  // a boss's parts
            if (m_last.count(enemy) == 0) ++placed;
            now.insert(enemy);
            if (enemy->IsDead() || !enemy->IsOnScreen()) continue;
            seen.insert(kind);
            ++inView;
        }
        m_last = std::move(now);
        if (m_holdFrom > 0 && m_frame >= m_holdFrom && inView >= 2) {
            held = true;
            controller.Pause();
        }
    }
    float distance = 0.0f;
    int placed = 0;  // enemies that came into the level
    bool held = false;
    std::set<int> seen;  // kinds in view

private:
    int m_holdFrom;
    int m_frame = 0;
    std::set<game::Enemy*> m_last;  // in the registry after the last frame
};

struct ZoneCase {
    int zone;
    std::set<int> kinds;  // every kind the zone places
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << "zone " << c.zone; }

std::string Names(const std::set<int>& kinds) {
    std::string text;
    for (int kind : kinds) text += std::to_string(kind) + " ";
    return text;
}

class ZoneEnemiesTest : public testsupport::GameWorldTest, public ::testing::WithParamInterface<ZoneCase> {
protected:

    struct Met {
        std::set<int> seen;  // kinds in view
        bool held = false;
    };
    // A run in the zone with the seed; with a picture path, two minutes on the GL renderer, pictured
    // near the end with enemies in view.
    Met Run(int zone, int seed, const std::string& picture) {
        testsupport::ScopedGameWorld world(seed);
        game::CharacterData::Instance().SetLastSurvivalZone(zone);
        const bool pictured = !picture.empty();
        const std::string shot = world.data().file("enemies.png");
        auto* probe = new EnemyProbe(pictured ? kPictureFrames - 600 : 0);
        {
            app::StartupServices services;
            app::AppDelegate application(services);
            application.SetStartSurvival(true);
            engine::DesktopRunOptions options;
            options.headless = true;
            options.nullRenderer = !pictured;
            options.frames = pictured ? kPictureFrames : kFrames;
            if (pictured) options.screenshot = shot;
            application.setRunOptions(options);
            engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(probe, 1000, false);
            EXPECT_EQ(application.run(), 0);
            engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(probe);
        }
        if (pictured) std::filesystem::copy_file(shot, picture, std::filesystem::copy_options::overwrite_existing);
        std::printf("zone %d, seed %d: %d enemies over %.0f m, kinds in view %s\n", zone, seed, probe->placed,
                    probe->distance, Names(probe->seen).c_str());
        Met met{probe->seen, probe->held};
        probe->release();
        return met;
    }
};

TEST_P(ZoneEnemiesTest, AFewMinutesOfSurvivalMeetEveryKindOfTheZone) {
    const ZoneCase c = GetParam();
    if (const char* keep = std::getenv("ENEMY_SHOTS_DIR")) {
        const Met met = Run(c.zone, 8, std::string(keep) + "/enemies_zone" + std::to_string(c.zone) + ".png");
        EXPECT_TRUE(met.held) << "no two enemies in view near the end";
        return;
    }
    // Which kind a spot places is drawn: a run may miss one by chance, three runs together do not.
    std::set<int> seen;
    for (int seed : {8, 4, 12}) {
        const Met met = Run(c.zone, seed, "");
        EXPECT_GT(met.seen.size(), 4u) << "seed " << seed;
        seen.insert(met.seen.begin(), met.seen.end());
        if (seen == c.kinds) break;
    }
    EXPECT_EQ(seen, c.kinds);
}

using namespace game;
const std::set<int> kEverywhere = {EnemyOrc,    EnemyOgre,         EnemyGoblin, EnemyGargoyle,
                                   EnemySkeleton, EnemyTroll, EnemySkeletalOgre, EnemyZombie};

std::set<int> With(std::set<int> kinds, std::initializer_list<int> more) {
    kinds.insert(more);
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneEnemiesTest,
                         testing::Values(ZoneCase{LevelCity, With(kEverywhere, {EnemyDarkKnight})},
                                         ZoneCase{LevelForest, With(kEverywhere, {EnemyDarkEldar, EnemyMeleeWasp, EnemyRangedWasp})},
                                         ZoneCase{LevelCave, With(kEverywhere, {EnemyYeti})},
                                         ZoneCase{LevelSwamp, With(kEverywhere, {EnemyDarkEldar, EnemyMeleeWasp, EnemyRangedWasp})}));

}  // namespace
