#pragma once
// Frame animations: a list of sprite frames with relative delays, the cache of named animations,
// and the CCAnimate action that shows the frames on a sprite.
#include <map>
#include <string>
#include <vector>

#include "Engine/Actions/CCActionInterval.h"
#include "Engine/Base/CCObject.h"

namespace engine {

class CCArray;
class CCSpriteFrame;

class CCAnimationFrame : public CCObject {
public:
    CCAnimationFrame(CCSpriteFrame* frame, float delayUnits);
    ~CCAnimationFrame() override;
    CCSpriteFrame* getSpriteFrame() const { return m_pSpriteFrame; }
    float getDelayUnits() const { return m_fDelayUnits; }

private:
    CCSpriteFrame* m_pSpriteFrame;
    float m_fDelayUnits;
};

class CCAnimation : public CCObject {
public:
    ~CCAnimation() override;
    // One delay unit per frame; loops 1; the original frame is not restored.
    static CCAnimation* createWithSpriteFrames(CCArray* spriteFrames, float delayPerUnit = 0.0f);
    static CCAnimation* create();
    bool initWithSpriteFrames(CCArray* spriteFrames, float delayPerUnit);
    void addSpriteFrame(CCSpriteFrame* frame);

    // CCAnimationFrame objects.
    CCArray* getFrames() const { return m_pFrames; }
    float getDelayPerUnit() const { return m_fDelayPerUnit; }
    void setDelayPerUnit(float seconds) { m_fDelayPerUnit = seconds; }
    float getTotalDelayUnits() const { return m_fTotalDelayUnits; }
    unsigned int getLoops() const { return m_uLoops; }
    void setLoops(unsigned int loops) { m_uLoops = loops; }
    bool getRestoreOriginalFrame() const { return m_bRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }
    // One pass in seconds: delay units x delay per unit.
    float getDuration() const { return m_fTotalDelayUnits * m_fDelayPerUnit; }

private:
    CCArray* m_pFrames = nullptr;
    float m_fDelayPerUnit = 0;
    float m_fTotalDelayUnits = 0;
    unsigned int m_uLoops = 1;
    bool m_bRestoreOriginalFrame = false;
};

class CCAnimationCache : public CCObject {
public:
    static CCAnimationCache* sharedAnimationCache();
    static void purgeSharedAnimationCache();
    // Replaces an animation of the same name.
    void addAnimation(CCAnimation* animation, const char* name);
    CCAnimation* animationByName(const char* name);
    void removeAnimationByName(const char* name);

private:
    CCAnimationCache() = default;
    ~CCAnimationCache() override;
    std::map<std::string, CCAnimation*> m_animations;
};

// Shows an animation's frames on the target sprite over loops x duration seconds. Every frame
// whose time has come is shown in order, several in one step at low frame rates.
class CCAnimate : public CCActionInterval {
public:
    ~CCAnimate() override;
    static CCAnimate* create(CCAnimation* animation);
    bool initWithAnimation(CCAnimation* animation);
    CCAnimation* getAnimation() const { return m_pAnimation; }

    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

private:
    CCAnimation* m_pAnimation = nullptr;
    std::vector<float> m_splitTimes;
    int m_nNextFrame = 0;
    CCSpriteFrame* m_pOrigFrame = nullptr;
    unsigned int m_uExecutedLoops = 0;
};

}  // namespace engine
