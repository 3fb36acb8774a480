#pragma once
// The screen and file set-up the benchmarks share: a fresh director on the benchmark's renderer, a
// frame showing the 480 x 320 design screen without borders, the screen helpers measured for it
// and the file utilities pointed at the generated pack. Each benchmark names its frame, scale, root
// and search paths. Header only: every .cpp in bench/ is a program of its own.
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Utils/ScreenUtils.h"

namespace benchsupport {

constexpr float kAssetScale = 0.140625f;  // 0.3 / (1024 / 480): a 256-pixel tile is 36 points

// Resets the director, hands it `renderer` and shows the design screen on a frame of the given size.
inline void StartDirector(engine::Renderer* renderer, float frameWidth, float frameHeight) {
    engine::CCDirector* d = engine::CCDirector::sharedDirector();
    d->resetForTesting();
    d->setRenderer(renderer);
    engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
    view->setFrameSize(frameWidth, frameHeight);
    view->setDesignResolutionSize(480, 320, engine::kResolutionNoBorder);
    d->setOpenGLView(view);
}

// Resets the director again and takes its renderer back.
inline void StopDirector() {
    engine::CCDirector* d = engine::CCDirector::sharedDirector();
    d->resetForTesting();
    d->setRenderer(nullptr);
}

// Measures the screen helpers again for the current frame, with the art scaled by `resourceScale`.
inline void ResetScreenUtils(float resourceScale) {
    game::ScreenUtils::ResetForTesting();
    game::ScreenUtils::Init();
    game::ScreenUtils::ResourceScale = resourceScale;
}

// Files are looked up under `root` in each of `searchPaths`, in order.
inline void UseResourceFiles(const std::string& root, const std::vector<std::string>& searchPaths) {
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    files->setResourceRoot(root);
    files->setSearchPaths(searchPaths);
}

}  // namespace benchsupport
