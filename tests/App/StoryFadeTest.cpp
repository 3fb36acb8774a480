// The story's pictures fade in from black, whatever colour the screen before them left the frame
// cleared to: the map leaves the city's pale sky, which showed through the first picture's fade.
// Pictured headless (the GL renderer) a second into the swamp story, while its picture still fades
// in, the night sky at the top left of the frame is dark.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/Textures/CCImage.h"
#include "Engine/engine.h"
#include "Game/Scenes/IntroScene.h"
#include "Support/GameWorld.h"

namespace {

// The launch opens the story where a command-line run opens its survival run, after a screen
// that cleared the frame to a pale blue.
class PaleScreenThenStory : public app::StartupServices {
public:
    void StartSurvivalRun() override {
        engine::ccglClearColor(224.f / 255.f, 238.f / 255.f, 245.f / 255.f, 1.f);
        game::IntroScene::Show(2, 30);
    }
};

TEST(StoryFade, APictureFadesInFromBlackAfterAPaleScreen) {
    testsupport::ScopedGameWorld world(1);
    const std::string picture = world.data().file("story.png");
    {
        PaleScreenThenStory services;
        app::AppDelegate application(services);
        application.SetStartSurvival(true);
        engine::DesktopRunOptions options;
        options.headless = true;
        options.frames = 60;  // the loader is gone, the picture a quarter faded in
        options.screenshot = picture;
        application.setRunOptions(options);
        ASSERT_EQ(application.run(), 0);
    }
    engine::CCImage image;
    ASSERT_TRUE(image.initWithImageFile(picture.c_str())) << picture;
    const engine::Image& pixels = image.image();
    int brightest = 0;
    for (int x = 0; x < pixels.width / 3; x += 7) {
        const size_t at = static_cast<size_t>(x) * 4;  // the top row, left of the moon
        for (int channel = 0; channel < 3; ++channel) brightest = std::max<int>(brightest, pixels.rgba[at + channel]);
    }
    EXPECT_LT(brightest, 90) << "the pale screen shows through the fade";
}

}  // namespace
