// Skeletal characters: 50 figures of 20 parts each (a root, five limbs of three linked parts and
// four free parts), all copies of one cached prototype, each updated for 1,000 frames of 1/60 s on
// the null renderer. Reported: microseconds per character-frame (wall clock; goal: at most 2 us).
// Baseline measured in the same run, each frame right after the figures' frame: setting position,
// rotation, scale and opacity on the same 1,000 parts directly (what the poses end in, without
// choosing and blending them). The medians of the paired frames are reported, the means beside them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "PairedSamples.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Utils/ScreenUtils.h"

using namespace engine;
using namespace game;

namespace {

constexpr int kCharacters = 50;
constexpr int kParts = 20;
constexpr int kFrames = 1000;
constexpr int kKeyFrames = 30;

struct Stage {
    NullRenderer renderer;
    Stage() {
        CCDirector* d = CCDirector::sharedDirector();
        d->resetForTesting();
        d->setRenderer(&renderer);
        d->setContentScaleFactor(1.f);
        CCFileUtils* files = CCFileUtils::sharedFileUtils();
        files->setResourceRoot(std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/Assets/");
        files->setSearchPaths({""});
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("figure.plist");
        ScreenUtils::ResourceScale = 0.140625f;
    }
    ~Stage() {
        FTCPrototypeCache::Clear();
        CCPoolManager::sharedPoolManager()->pop();
        CCDirector::sharedDirector()->resetForTesting();
        CCDirector::sharedDirector()->setRenderer(nullptr);
    }
};

std::string PartName(int i) { return "part" + std::to_string(i); }

// The prototype, built in code: every part has "run" (30 key frames at 30 a second) and a sheet
// entry; parts 1-15 form five three-part limbs below the root, 16-19 are free.
FTCCharacter* BuildPrototype() {
    auto* figure = new FTCCharacter();
    figure->init();
    figure->autorelease();
    for (int p = 0; p < kParts; ++p) {
        FTCSprite* part = FTCSprite::create("fig_torso.png");
        figure->AddPart(part, PartName(p), p);
        part->SetSheetInfo("run", FTCSheetInfo{0.f, 1.f, p});
        std::vector<FTCFrameInfo> frames(kKeyFrames);
        for (int k = 0; k < kKeyFrames; ++k) {
            FTCFrameInfo& f = frames[static_cast<size_t>(k)];
            f.index = k + 1;
            const float phase = static_cast<float>(k) / kKeyFrames * 6.2831855f + static_cast<float>(p);
            f.position = CCPoint(10.f * static_cast<float>(p % 5) + 5.f * std::sin(phase), 8.f * static_cast<float>(p / 5) + 3.f * std::cos(phase));
            f.rotation = 20.f * std::sin(phase) + (k % 2 ? 350.f : 5.f);
            f.scaleX = f.scaleY = 1.f;
            f.alpha = 255.f;
        }
        part->SetAnimationFrames("run", frames);
    }
    figure->Animations().Add("run", FTCAnimationInfo{kKeyFrames, 1.f / 30.f, {}});
    auto settings = std::make_shared<FTCSettings>("", 1.f);
    settings->anchors[PartName(0)] = CCPoint(0.f, 0.f);
    settings->ragdoll = "run";
    settings->root = PartName(0);
    for (int limb = 0; limb < 5; ++limb) {
        const int first = 1 + limb * 3;
        settings->boneParts[PartName(0)].push_back(PartName(first));
        settings->boneParts[PartName(first)] = {PartName(first + 1)};
        settings->boneParts[PartName(first + 1)] = {PartName(first + 2)};
    }
    figure->ApplySettings(settings);
    return figure;
}

void BM_SkeletalCharacterFrame(benchmark::State& state) {
    Stage stage;
    FTCCharacter* prototype = BuildPrototype();
    prototype->retain();
    std::vector<FTCCharacter*> figures;
    for (int i = 0; i < kCharacters; ++i) {
        FTCCharacter* figure = FTCCharacter::CreateFromPrototype(prototype);
        figure->retain();
        figure->PlayAnimation("run", FTCCharacter::kLoop, 0.f, CCPoint(0.f, 0.f), i % (kKeyFrames - 1));
        figures.push_back(figure);
    }
    std::vector<FTCSprite*> parts;
    for (FTCCharacter* figure : figures) {
        for (const auto& [name, part] : figure->GetParts()) parts.push_back(part);
    }
    // Each frame of the figures is timed against the baseline's frame right after it: the medians
    // of the pairs and of their ratios, which a loaded machine moves far less than the means.
    using Clock = std::chrono::steady_clock;
    std::vector<double> figureFrames, baselineFrames;
    double seconds = 0, baselineSeconds = 0;
    long long characterFrames = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = Clock::now();
            // Every 200 frames a blended change of animation, as a hit or a jump would make.
            const bool change = frame % 200 == 100;
            for (FTCCharacter* figure : figures) {
                if (change) figure->PlayAnimation("run", FTCCharacter::kLoop, 0.2f, CCPoint(0.f, 0.f), 0);
                figure->Update(1.f / 60.f);
            }
            const auto posed = Clock::now();
            // Baseline: the same parts given a pose directly.
            const float f = static_cast<float>(frame);
            for (size_t i = 0; i < parts.size(); ++i) {
                FTCSprite* s = parts[i];
                s->setPosition(CCPoint(f * 0.01f + static_cast<float>(i), 1.f));
                s->setRotation(f);
                s->setScaleX(1.f);
                s->setScaleY(1.f);
                s->setOpacity(static_cast<GLubyte>(frame & 0xff));
            }
            const auto end = Clock::now();
            figureFrames.push_back(std::chrono::duration<double>(posed - start).count());
            baselineFrames.push_back(std::chrono::duration<double>(end - posed).count());
            seconds += figureFrames.back();
            baselineSeconds += baselineFrames.back();
        }
        characterFrames += static_cast<long long>(kCharacters) * kFrames;
    }
    const benchsupport::PairedMedians paired = benchsupport::MediansOfPairs(figureFrames, baselineFrames);
    const double medianUs = paired.measured * 1e6 / kCharacters;
    state.counters["us_per_character_frame_median"] = medianUs;
    state.counters["baseline_us_median"] = paired.baseline * 1e6 / kCharacters;
    state.counters["ratio_median"] = paired.ratio;
    state.counters["us_per_character_frame"] = seconds * 1e6 / static_cast<double>(characterFrames);
    state.counters["baseline_us"] = baselineSeconds * 1e6 / static_cast<double>(characterFrames);
    state.counters["ratio_of_means"] = baselineSeconds > 0 ? seconds / baselineSeconds : 0;
    state.SetLabel(medianUs <= 2.0 ? "median goal <= 2 us per character-frame: met" : "median goal <= 2 us per character-frame: NOT met");
    for (FTCCharacter* figure : figures) figure->release();
    prototype->release();
}
BENCHMARK(BM_SkeletalCharacterFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5);


}  // namespace
