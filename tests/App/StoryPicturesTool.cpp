// Not a test: pictures a frame of one adventure story as the game shows it (the GL renderer), for
// a story a new player cannot reach by a script through the menus (the closing story comes only
// after the last boss is beaten; scripts/story-shots.sh). Run with
//   STORY_KEY=-1 STORY_FRAME=n STORY_PICTURE=file.png test_App --gtest_also_run_disabled_tests
//       --gtest_filter='StoryPictures.*'
// The launch opens the story where a command-line run would open its survival run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Scenes/IntroScene.h"
#include "Support/GameWorld.h"

namespace {

class StoryServices : public app::StartupServices {
public:
    explicit StoryServices(int key) : m_key(key) {}
    void StartSurvivalRun() override { game::IntroScene::Show(2, m_key); }

private:
    int m_key;
};

TEST(StoryPictures, DISABLED_PicturesAFrameOfTheStory) {
    const char* key = std::getenv("STORY_KEY");
    const char* frame = std::getenv("STORY_FRAME");
    const char* picture = std::getenv("STORY_PICTURE");
    if (key == nullptr || frame == nullptr || picture == nullptr) GTEST_SKIP() << "STORY_KEY, STORY_FRAME and STORY_PICTURE";
    testsupport::ScopedGameWorld world(1);
    StoryServices services(std::atoi(key));
    app::AppDelegate application(services);
    application.SetStartSurvival(true);
    engine::DesktopRunOptions options;
    options.headless = true;
    options.frames = std::max(1, std::atoi(frame));
    options.screenshot = picture;
    application.setRunOptions(options);
    EXPECT_EQ(application.run(), 0);
}

}  // namespace
