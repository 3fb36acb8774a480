/*
 * Builds animations from sprite frames, stores them by name and plays them on a sprite.
 * CCAnimation wraps each sprite frame in a CCAnimationFrame and sums the delay units. CCAnimate
 * turns those units into start times between 0 and 1 when it is initialised, and its update()
 * compares them with the action's progress to pick the frames to show. Objects are shared by
 * reference counting: each holder retains what it stores and releases it on replacement or
 * destruction.
 */
#include "Engine/Sprites/CCAnimation.h"

#include <cmath>

#include "Engine/Base/CCArray.h"
#include "Engine/Sprites/CCSprite.h"
#include "Engine/Sprites/CCSpriteFrame.h"

namespace engine {

CCAnimationFrame::CCAnimationFrame(CCSpriteFrame* frame, float delayUnits) : m_pSpriteFrame(frame), m_fDelayUnits(delayUnits) {
    CC_SAFE_RETAIN(m_pSpriteFrame);
}

CCAnimationFrame::~CCAnimationFrame() { CC_SAFE_RELEASE(m_pSpriteFrame); }

// --- CCAnimation ---------------------------------------------------------------------------------

CCAnimation::~CCAnimation() { CC_SAFE_RELEASE(m_pFrames); }

CCAnimation* CCAnimation::create() { return createWithSpriteFrames(nullptr, 0); }

CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* spriteFrames, float delayPerUnit) {
    auto* a = new CCAnimation();
    if (a->initWithSpriteFrames(spriteFrames, delayPerUnit)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

bool CCAnimation::initWithSpriteFrames(CCArray* spriteFrames, float delayPerUnit) {
    CC_SAFE_RELEASE(m_pFrames);
    m_pFrames = CCArray::create();
    m_pFrames->retain();
    m_fDelayPerUnit = delayPerUnit;
    // addSpriteFrame() adds to this total, so it has to be zeroed before the loop below.
    m_fTotalDelayUnits = 0;
    m_uLoops = 1;
    m_bRestoreOriginalFrame = false;
    if (spriteFrames) {
        for (unsigned int i = 0; i < spriteFrames->count(); ++i) {
            // Null entries and objects of another type fail the cast and are skipped.
            if (auto* frame = dynamic_cast<CCSpriteFrame*>(spriteFrames->objectAtIndex(i))) addSpriteFrame(frame);
        }
    }
    return true;
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* frame) {
    if (!frame) return;
    auto* f = new CCAnimationFrame(frame, 1.0f);
    m_pFrames->addObject(f);
    // Gives up the reference from new, which leaves the frame to the array.
    f->release();
    m_fTotalDelayUnits += 1.0f;
}

// --- CCAnimationCache ----------------------------------------------------------------------------

namespace {
CCAnimationCache* g_animations = nullptr;
}

CCAnimationCache* CCAnimationCache::sharedAnimationCache() {
    if (!g_animations) g_animations = new CCAnimationCache();
    return g_animations;
}

void CCAnimationCache::purgeSharedAnimationCache() {
    if (!g_animations) return;
    CCAnimationCache* cache = g_animations;
    // The global is cleared before the release, so a later sharedAnimationCache() call creates a
    // fresh cache.
    g_animations = nullptr;
    cache->release();
}

CCAnimationCache::~CCAnimationCache() {
    for (auto& [name, a] : m_animations) a->release();
}

void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name) {
    if (!animation || !name) return;
    // Retained before the old one is released, so storing the same animation again under its name
    // cannot destroy it.
    animation->retain();
    auto it = m_animations.find(name);
    if (it != m_animations.end()) {
        it->second->release();
        it->second = animation;
    } else {
        m_animations[name] = animation;
    }
}

CCAnimation* CCAnimationCache::animationByName(const char* name) {
    if (!name) return nullptr;
    auto it = m_animations.find(name);
    // The pointer is lent without an extra retain; a caller that keeps it beyond its removal from
    // the cache must retain it.
    return it == m_animations.end() ? nullptr : it->second;
}

void CCAnimationCache::removeAnimationByName(const char* name) {
    if (!name) return;
    auto it = m_animations.find(name);
    if (it == m_animations.end()) return;
    it->second->release();
    m_animations.erase(it);
}

// --- CCAnimate -----------------------------------------------------------------------------------

CCAnimate::~CCAnimate() {
    CC_SAFE_RELEASE(m_pAnimation);
    CC_SAFE_RELEASE(m_pOrigFrame);
}

CCAnimate* CCAnimate::create(CCAnimation* animation) {
    auto* a = new CCAnimate();
    if (a->initWithAnimation(animation)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

bool CCAnimate::initWithAnimation(CCAnimation* animation) {
    if (!animation) return false;
    float single = animation->getDuration();
    // The action lasts for all loops together: 4 units of 0.1 s with 2 loops give 0.8 s.
    if (!initWithDuration(single * float(animation->getLoops()))) return false;
    animation->retain();
    CC_SAFE_RELEASE(m_pAnimation);
    m_pAnimation = animation;
    m_splitTimes.clear();
    float total = animation->getTotalDelayUnits();
    float accumulated = 0;
    CCArray* frames = animation->getFrames();
    for (unsigned int i = 0; i < frames->count(); ++i) {
        auto* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex(i));
        // Each entry is the start of a frame as a fraction of one pass. Four frames of one unit
        // give 0, 0.25, 0.5 and 0.75; a total of zero gives 0 for all, so they are all due at
        // once.
        m_splitTimes.push_back(total > 0 ? accumulated / total : 0);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

void CCAnimate::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    CC_SAFE_RELEASE(m_pOrigFrame);
    m_pOrigFrame = nullptr;
    if (m_pAnimation->getRestoreOriginalFrame()) {
        if (auto* sprite = dynamic_cast<CCSprite*>(target)) {
            m_pOrigFrame = sprite->displayFrame();
            // Held by this action because the sprite will soon show other frames and may drop this
            // one.
            CC_SAFE_RETAIN(m_pOrigFrame);
        }
    }
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
}

void CCAnimate::stop() {
    // m_pOrigFrame is set only when the target was a sprite at the start, and the restore needs
    // m_pTarget, so it comes before the base class stop.
    if (m_pAnimation->getRestoreOriginalFrame() && m_pOrigFrame) {
        if (auto* sprite = dynamic_cast<CCSprite*>(m_pTarget)) sprite->setDisplayFrame(m_pOrigFrame);
    }
    CCActionInterval::stop();
}

void CCAnimate::update(float t) {
    // With 2 loops, t = 0.6 becomes 1.2: loop 1 begins, the frame index goes back to 0 and the
    // position in the pass is 0.2. At t = 1 this is skipped, as fmod would wrap the end to 0; t
    // stays 1 and the remaining frames up to the last are shown.
    if (t < 1.0f) {
        t *= float(m_pAnimation->getLoops());
        auto loop = static_cast<unsigned int>(t);
        if (loop > m_uExecutedLoops) {
            m_nNextFrame = 0;
            ++m_uExecutedLoops;
        }
        t = std::fmod(t, 1.0f);
    }
    auto* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (!sprite) return;
    CCArray* frames = m_pAnimation->getFrames();
    for (unsigned int i = unsigned(m_nNextFrame); i < frames->count(); ++i) {
        // Start times never decrease for non-negative delays, so the first frame that is not yet
        // due ends the search.
        if (m_splitTimes[i] > t) break;
        sprite->setDisplayFrame(static_cast<CCAnimationFrame*>(frames->objectAtIndex(i))->getSpriteFrame());
        m_nNextFrame = int(i) + 1;
    }
}

}  // namespace engine
