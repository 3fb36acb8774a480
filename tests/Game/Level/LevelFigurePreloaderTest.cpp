// The zone's enemy figures loaded ahead: one kind a frame, outside the level's step, until every
// kind is loaded or the level stops it; the level starts it with its segments and stops it when
// it is left.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Foundation/GameEnums.h"
#include "Game/Level/Preload/LevelFigurePreloader.h"
#include "Support/SurvivalLevelFixture.h"

using namespace game;

namespace {

class LevelFigurePreloaderTest : public leveltest::SurvivalLevelTest {};

TEST_F(LevelFigurePreloaderTest, LoadsOneKindAFrameUntilAllAreLoadedOrItIsStopped) {
    struct Case {
        int framesBeforeStop;  // -1: never stopped
        size_t loaded;
    };
    for (const Case& c : {Case{-1, 3}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.framesBeforeStop);
        LevelFigurePreloader* preloader = LevelFigurePreloader::Start({EnemyOrc, EnemyGoblin, EnemySkeleton});
        preloader->retain();
        EXPECT_EQ(preloader->GetLoadedCount(), 0u);  // nothing in the frame that starts it
        for (int frame = 0; frame < 6; ++frame) {
            if (frame == c.framesBeforeStop) preloader->Stop();
            step();
            if (c.framesBeforeStop < 0 && frame < 3) {
                EXPECT_EQ(preloader->GetLoadedCount(), size_t(frame) + 1);
            }
        }
        EXPECT_TRUE(preloader->IsDone());
        EXPECT_EQ(preloader->GetLoadedCount(), c.loaded);
        preloader->release();
    }
    // No kinds: done at once.
    EXPECT_TRUE(LevelFigurePreloader::Start({})->IsDone());
}

}  // namespace
