/*
 * Checks how CCAnimate picks the frame for the elapsed time, what it does at loop ends and on
 * stop(), how the animation cache treats names, and how a batch reacts to a frame of a foreign
 * texture. The helpers build a small texture, cut it into four frames and wrap them in an
 * animation. Tests then drive the action by hand with startWithTarget() and step(), without a
 * director, and ask the sprite which frame it shows.
 */
#include "Engine/Sprites/CCAnimation.h"

#include <gtest/gtest.h>

#include "Engine/Base/CCArray.h"
#include "Engine/Sprites/CCSprite.h"
#include "Engine/Sprites/CCSpriteBatchNode.h"
#include "Engine/Sprites/CCSpriteFrame.h"
#include "Engine/Textures/CCTexture2D.h"

namespace {

// The key matters where a test looks for the texture's name in a reported message.
engine::CCTexture2D* Texture(const char* key) {
    std::vector<uint8_t> rgba(16 * 4 * 4, 255);
    auto* t = new engine::CCTexture2D();
    t->initWithRGBA(rgba.data(), 16, 4, true, engine::kCCTexture2DPixelFormat_RGBA8888);
    t->setKey(key);
    t->autorelease();
    return t;
}

// Four 4x4 frames side by side.
std::vector<engine::CCSpriteFrame*> Frames(engine::CCTexture2D* t) {
    // Bare pointers that add no reference, so the vector does not keep the frames alive.
    std::vector<engine::CCSpriteFrame*> out;
    for (int i = 0; i < 4; ++i) out.push_back(engine::CCSpriteFrame::createWithTexture(t, engine::CCRect(4.f * i, 0, 4, 4)));
    return out;
}

engine::CCAnimation* Animation(const std::vector<engine::CCSpriteFrame*>& frames, float delay) {
    auto* array = engine::CCArray::create();
    for (auto* f : frames) array->addObject(f);
    return engine::CCAnimation::createWithSpriteFrames(array, delay);
}

// Gives the index of the first frame the sprite reports as displayed, or -1 if it shows none of
// them.
int Shown(engine::CCSprite* s, const std::vector<engine::CCSpriteFrame*>& frames) {
    for (size_t i = 0; i < frames.size(); ++i)
        if (s->isFrameDisplayed(frames[i])) return int(i);
    return -1;
}

}  // namespace

TEST(Animate, ShowsEveryFrameWhoseTimeHasComeAndLoops) {
    auto frames = Frames(Texture("walk"));
    engine::CCAnimation* anim = Animation(frames, 0.1f);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.4f);
    anim->setLoops(2);
    // Starts on the last frame, so the zero step has to change the picture to frame 0 to pass.
    auto* sprite = engine::CCSprite::createWithSpriteFrame(frames[3]);
    engine::CCAnimate* animate = engine::CCAnimate::create(anim);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    animate->startWithTarget(sprite);
    // Elapsed times are 0, 0.05, 0.15, 0.3, 0.4, 0.65 and 0.85. The step to 0.3 passes over frame
    // 2 and lands on 3, 0.4 begins the second loop at frame 0, and 0.65 is 0.25 into that loop,
    // hence frame 2. At 0.85 the 0.8 s are over and the last frame stays.
    struct Step {
        float dt;
        int frame;
    } steps[] = {{0, 0}, {0.05f, 0}, {0.1f, 1}, {0.15f, 3}, {0.1f, 0}, {0.25f, 2}, {0.2f, 3}};
    float elapsed = 0;
    for (const auto& s : steps) {
        animate->step(s.dt);
        elapsed += s.dt;
        EXPECT_EQ(Shown(sprite, frames), s.frame) << "at " << elapsed << " s";
    }
    EXPECT_TRUE(animate->isDone());
}

TEST(Animate, RestoresTheOriginalFrameAndTheCacheReplacesByName) {
    auto frames = Frames(Texture("blink"));
    engine::CCAnimation* anim = Animation(frames, 0.1f);
    anim->setRestoreOriginalFrame(true);
    auto* sprite = engine::CCSprite::createWithSpriteFrame(frames[2]);
    engine::CCAnimate* animate = engine::CCAnimate::create(anim);
    animate->startWithTarget(sprite);
    animate->step(0);
    // At 0.15 s with 0.1 s per frame, frame 1 is due. Stopping must then bring back frame 2, which
    // the sprite had at the start.
    animate->step(0.15f);
    EXPECT_EQ(Shown(sprite, frames), 1);
    animate->stop();
    EXPECT_EQ(Shown(sprite, frames), 2);

    auto* cache = engine::CCAnimationCache::sharedAnimationCache();
    cache->addAnimation(anim, "blink");
    engine::CCAnimation* other = Animation(frames, 0.2f);
    cache->addAnimation(other, "blink");
    EXPECT_EQ(cache->animationByName("blink"), other);
    EXPECT_EQ(cache->animationByName("none"), nullptr);
    cache->removeAnimationByName("blink");
    EXPECT_EQ(cache->animationByName("blink"), nullptr);
}

TEST(Animate, AFrameOfAnotherTextureIsRefusedInABatch) {
    engine::CCTexture2D* atlas = Texture("atlas.png");
    auto foreign = Frames(Texture("loose.png"));
    auto* batch = engine::CCSpriteBatchNode::createWithTexture(atlas);
    // Cut from the batch's own texture, so that adding the sprite is accepted and only the
    // animation brings in the foreign one.
    auto* sprite = engine::CCSprite::createWithSpriteFrame(Frames(atlas)[0]);
    batch->addChild(sprite);
    engine::CCAnimate* animate = engine::CCAnimate::create(Animation(foreign, 0.1f));
    animate->startWithTarget(sprite);
#ifndef NDEBUG
    // The statement runs in a child process, so the sprite and batch of this process are left
    // unstepped.
    EXPECT_DEATH(animate->step(0), "refuses a sprite of texture loose.png");
#else
    // Without assertions: reported, and the sprite no longer draws through the batch.
    testing::internal::CaptureStderr();
    animate->step(0);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("refuses a sprite of texture loose.png"), std::string::npos) << reported;
    EXPECT_FALSE(batch->acceptsTextureOf(sprite));
#endif
}
