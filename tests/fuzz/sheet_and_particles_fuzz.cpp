// Feeds an arbitrary property list to the two consumers of bundled property lists beyond the
// reader itself: as a sprite sheet, whose frames become sprites that are drawn and then removed with
// the sheet; and as a particle description (with its texture by file name or embedded), whose
// system is run and drawn for a second. The engine runs on the null renderer, as a headless run
// does. Nothing may crash, overflow or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Files/AtomicFile.h"
#include "Engine/Particles/CCParticleSystem.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Textures/Image.h"
#include "Engine/engine.h"

namespace {

using namespace engine;

struct Stage {
    Stage() {
        std::string tmpl = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/quill-fuzz-XXXXXX" : "/tmp/quill-fuzz-XXXXXX";
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        folder = tmpl + "/";
        plist = folder + "input.plist";
        CCDirector* director = CCDirector::sharedDirector();
        director->resetForTesting();
        director->setRenderer(&renderer);
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(960, 640);
        view->setDesignResolutionSize(480, 320, kResolutionNoBorder);
        director->setOpenGLView(view);
        scene = CCScene::create();
        scene->retain();
        director->runWithScene(scene);
        // The picture a description may name by file; the sheet's texture.
        const std::vector<uint8_t> white(8 * 8 * 4, 255);
        if (!SavePng(folder + "dot.png", white.data(), 8, 8, false, nullptr)) std::abort();
        texture = new CCTexture2D();
        if (!texture->initWithRGBA(white.data(), 8, 8, false, kCCTexture2DPixelFormat_RGBA8888)) std::abort();
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) CCDirector::sharedDirector()->drawSceneWithDelta(1.f / 30);
    }

    NullRenderer renderer;
    std::string folder, plist;
    CCScene* scene = nullptr;
    CCTexture2D* texture = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage stage;
    if (!WriteFileAtomically(stage.plist, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();

    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(stage.plist.c_str(), stage.texture);
    for (const std::string& name : frames->getSpriteFrameNames()) {
        if (CCSprite* sprite = CCSprite::createWithSpriteFrameName(name.c_str())) {
            sprite->setPosition(CCPoint(240, 160));
            stage.scene->addChild(sprite);
        }
    }
    stage.Step(1);
    stage.scene->removeAllChildrenWithCleanup(true);
    frames->removeSpriteFramesFromFile(stage.plist.c_str());
    frames->removeUnusedSpriteFrames();

    if (CCParticleSystemQuad* particles = CCParticleSystemQuad::create(stage.plist.c_str())) {
        particles->setPosition(CCPoint(240, 160));
        stage.scene->addChild(particles);
        stage.Step(30);
        stage.scene->removeAllChildrenWithCleanup(true);
    }
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    stage.Step(1);  // the autorelease pool lets go of what this input made
    return 0;
}
