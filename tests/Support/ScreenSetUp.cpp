/*
 * Puts the process-wide director, view, screen helpers and file utilities into the state a test
 * asks for. StartDirector pairs with StopDirector; ScopedResourceFiles restores what it replaced,
 * so nested ones must end in reverse order.
 */
#include "Support/ScreenSetUp.h"

#include "Engine/engine.h"
#include "Game/Utils/ScreenUtils.h"

namespace testsupport {

void StartDirector(engine::Renderer* renderer, float frameWidth, float frameHeight) {
    engine::CCDirector* d = engine::CCDirector::sharedDirector();
    d->resetForTesting();
    d->setRenderer(renderer);
    ShowDesignScreen(frameWidth, frameHeight);
}

void StopDirector() {
    engine::CCDirector* d = engine::CCDirector::sharedDirector();
    d->resetForTesting();
    // The renderer belongs to the test, so the director must not keep its pointer once the test
    // ends.
    d->setRenderer(nullptr);
}

void ShowDesignScreen(float frameWidth, float frameHeight) {
    engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
    view->setFrameSize(frameWidth, frameHeight);
    // No-border scaling takes the larger ratio: a 1024 x 768 frame gives max(1024/480, 768/320) =
    // 2.4, cropping the width.
    view->setDesignResolutionSize(480, 320, engine::kResolutionNoBorder);
    engine::CCDirector::sharedDirector()->setOpenGLView(view);
}

void ResetScreenUtils(float resourceScale) {
    game::ScreenUtils::ResetForTesting();
    game::ScreenUtils::Init();
    // Assigned after Init so that the caller's scale is the one that stands.
    game::ScreenUtils::ResourceScale = resourceScale;
}

void UseResourceFiles(const std::string& root, const std::vector<std::string>& searchPaths) {
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    files->setResourceRoot(root);
    files->setSearchPaths(searchPaths);
}

ScopedResourceFiles::ScopedResourceFiles(const std::string& root, const std::vector<std::string>& searchPaths) {
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    // Copied before UseResourceFiles overwrites both settings.
    m_root = files->getResourceRoot();
    m_searchPaths = files->getSearchPaths();
    UseResourceFiles(root, searchPaths);
    files->purgeCachedEntries();
}

ScopedResourceFiles::~ScopedResourceFiles() {
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    UseResourceFiles(m_root, m_searchPaths);
    files->purgeCachedEntries();
}

}  // namespace testsupport
