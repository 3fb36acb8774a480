// Leaving the menu for the adventure map or a survival run, as a player taps the card: the frames
// from the tap until the loading screen has come read as a fade, never as a cut, and a back key
// pressed meanwhile changes nothing. Each frame is
// drawn on the GL renderer and kept (playthrough/...), and its pixels' brightness compared with
// the frame before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Textures/Image.h"
#include "Game/UI/Loader.h"
#include "Game/WholeGame/PlayThrough.h"

namespace {

using namespace playthrough;

// A cut changes most of the picture at once; a fade of 0.3 s through black changes each pixel by
// about a ninth of its brightness a frame. The largest mean change of a pixel's brightness (0-255)
// between two frames in a row:
constexpr double kLargestChange = 8.0;
constexpr int kLimit = 120;        // frames after the tap
constexpr int kLoaderFrames = 10;  // frames kept once the loading screen is on the stage alone
constexpr int kBackAt = 6;         // frames after the tap, as the picture darkens

// Each pixel's brightness (0-255), top row first.
std::vector<float> Brightness(const std::string& path) {
    engine::Image image;
    std::string error;
    if (!engine::LoadImageFile(path, image, &error)) {
        ADD_FAILURE() << path << ": " << error;
        return {};
    }
    std::vector<float> luma(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < luma.size(); ++i)
        luma[i] = 0.299f * image.rgba[i * 4] + 0.587f * image.rgba[i * 4 + 1] + 0.114f * image.rgba[i * 4 + 2];
    return luma;
}

double Mean(const std::vector<float>& values) {
    double sum = 0.0;
    for (float v : values) sum += v;
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

double MeanChange(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size() || a.empty()) return 255.0;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
    return sum / static_cast<double>(a.size());
}

struct Card {
    const char* name;
    game::CCMenuItemSpriteSheet* (*of)(game::MainMenu*);
};

const Card kCards[] = {{"Adventure", [](game::MainMenu* menu) { return menu->GetAdventureCard(); }},
                       {"Survival", [](game::MainMenu* menu) { return menu->GetSurvivalCard(); }}};

void PrintTo(const Card& card, std::ostream* out) { *out << card.name; }

class SceneFade : public PlayThrough, public ::testing::WithParamInterface<Card> {};

TEST_P(SceneFade, TheMenuFadesIntoTheLoadingScreen) {
    const Card card = GetParam();
    auto* player = new Player(m_pictures);
    int tappedAt = -1, loaderFrames = 0;  // frames with the loading screen alone on the stage
    bool answered = false;                // the menu opened a popup (its quit question) after the tap
    std::vector<std::string> frames;
    player->Watch([&] {
        if (tappedAt < 0 || loaderFrames >= kLoaderFrames || player->Frame() > tappedAt + kLimit) return;
        // The back key while the menu fades out: the menu is being left and does not answer it.
        if (player->Frame() == tappedAt + kBackAt) player->Back();
        if (game::MenuScene* menu = game::MenuScene::Current()) answered = answered || menu->GetCurrentPopup() != nullptr;
        if (engine::CCScene* running = Running(); running != nullptr && running->getChildren() != nullptr)
            for (engine::CCObject* child : *running->getChildren())
                if (dynamic_cast<game::Loader*>(child) != nullptr) ++loaderFrames;
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%03d.png", player->Frame() - tappedAt);
        frames.push_back(m_pictures + name);
        engine::CCApplication::sharedApplication()->captureNextFrame(frames.back());
    });
    player->Add({"menu after the logo and splash", [] { return MainPage() != nullptr && Popup() == nullptr; }, [] {},
                 [] { return true; }});
    player->Add({"the card", [] { return MainPage() != nullptr && Popup() == nullptr; },
                 [&, player] {
                     tappedAt = player->Frame();
                     player->Tap(card.of(MainPage()));
                 },
                 [&, player] { return loaderFrames >= kLoaderFrames || (tappedAt >= 0 && player->Frame() > tappedAt + kLimit); },
                 1200, false});
    Run(player, 60 * 60);
    EXPECT_TRUE(player->failure.empty()) << player->failure;
    player->release();
    ASSERT_EQ(loaderFrames, kLoaderFrames) << "the loading screen never came";
    EXPECT_FALSE(answered) << "the menu being left answered the back key";

    std::vector<float> before = Brightness(frames.front());
    std::vector<double> means = {Mean(before)};
    double largest = 0.0;
    for (size_t i = 1; i < frames.size(); ++i) {
        std::vector<float> now = Brightness(frames[i]);
        largest = std::max(largest, MeanChange(before, now));
        means.push_back(Mean(now));
        before = std::move(now);
    }
    std::string trace;
    for (double mean : means) {
        char text[16];
        std::snprintf(text, sizeof text, " %.1f", mean);
        trace += text;
    }
    EXPECT_LE(largest, kLargestChange) << "mean brightness frame by frame from the tap:" << trace;
    // Through black: the darkest frame lies well below both the menu and the loading screen.
    const double darkest = *std::min_element(means.begin(), means.end());
    EXPECT_LT(darkest, std::min(means.front(), means.back()) - 5.0) << trace;
}

INSTANTIATE_TEST_SUITE_P(Cards, SceneFade, ::testing::ValuesIn(kCards),
                         [](const ::testing::TestParamInfo<Card>& info) { return std::string(info.param.name); });

}  // namespace
