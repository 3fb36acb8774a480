/*
 * Declares a scene node that emits and simulates particles, keeping its emitter settings, particle
 * pool and resulting quads as one object's state. Setup goes through the static creators or an
 * init function, update() advances the simulation with the protected hooks as points of variation,
 * and quads() with quadCount() hand out the geometry. Simulation and drawing are split: the base
 * class has an empty draw(), and the quad subclass at the end supplies a real one. Most setters
 * only store a number, so they leave particles that already exist untouched.
 */
#pragma once
// Particle systems as the game's effects use them: read from particle-designer property lists,
// two emitter modes (gravity and radius), three position types, and the virtual steps (update,
// initParticle, updateQuadWithParticle, postStep) plus two hooks (freePositionOrigin,
// onParticleExpired) that the game's subclasses override. Variance comes from the C library's rand().
#include <string>
#include <vector>

#include "Engine/Geometry/ccTypes.h"
#include "Engine/Nodes/CCNode.h"

namespace engine {

// Forward declarations are enough because this header only uses these types through pointers; code
// that calls into them must include their own headers.
class CCDictionary;
class CCParticleBatchNode;
class CCTexture2D;

// These sentinels share the float fields that hold ordinary values, so a literal -1 can't be used
// as a real duration, size or radius. A float holds -1 exactly, which makes a direct equality test
// dependable.
constexpr int kCCParticleDurationInfinity = -1;
constexpr int kCCParticleStartSizeEqualToEndSize = -1;
constexpr int kCCParticleStartRadiusEqualToEndRadius = -1;
// Plain ints rather than an enum, so the compiler accepts any int in setEmitterMode() and nothing
// there checks the range.
constexpr int kCCParticleModeGravity = 0;
constexpr int kCCParticleModeRadius = 1;
enum tCCPositionType { kCCPositionTypeFree = 0, kCCPositionTypeRelative = 1, kCCPositionTypeGrouped = 2 };

struct tCCParticle {
    CCPoint pos;
    CCPoint startPos;
    ccColor4F color;
    ccColor4F deltaColor;
    float size;
    float deltaSize;
    float rotation;       // degrees, clockwise
    float deltaRotation;
    float timeToLive;     // seconds
    unsigned int atlasIndex;
    // modeA and modeB are two separate structs, not a union: each particle carries both, and
    // writing one leaves the other's values in place.
    struct {
        CCPoint dir;
        float radialAccel;
        float tangentialAccel;
    } modeA;
    struct {
        float angle;             // radians
        // Unlike rotation above, which is in degrees, this pairs with angle in radians: a quarter
        // turn per second is held as about 1.571, not 90.
        float degreesPerSecond;  // radians per second, despite the name
        float radius;
        float deltaRadius;
    } modeB;
};

class CCParticleSystem : public CCNode {
public:
    CCParticleSystem();
    ~CCParticleSystem() override;

    static CCParticleSystem* create(const char* plistFile);
    static CCParticleSystem* createWithTotalParticles(unsigned int numberOfParticles);

    // "particles/name.plist" and the like, through the search path. False when the file cannot
    // be read or no texture can be had.
    virtual bool initWithFile(const char* plistFile);
    virtual bool initWithDictionary(CCDictionary* dictionary, const char* dirname);
    // Forwards to the two-argument overload through virtual dispatch, so a subclass that overrides
    // only that one is reached from here too. Such an override hides this shorter form for calls
    // made through the subclass type, unless it adds a using declaration.
    virtual bool initWithDictionary(CCDictionary* dictionary) { return initWithDictionary(dictionary, ""); }
    virtual bool initWithTotalParticles(unsigned int numberOfParticles);
    // Gives a node set up without a description room for 150 particles; the call is virtual, so a
    // subclass's own initWithTotalParticles() runs.
    bool init() override { return initWithTotalParticles(150); }

    void update(float dt) override;
    // Deliberately draws nothing, so a subclass that wants output on screen has to override it.
    void draw() override {}
    virtual void setTexture(CCTexture2D* texture);
    virtual CCTexture2D* getTexture() { return m_pTexture; }
    // Stores the pointer alone. Quads already built keep the coordinates of their former space,
    // since the batch decides which space quads() is expressed in.
    virtual void setBatchNode(CCParticleBatchNode* batchNode) { m_pBatchNode = batchNode; }
    CCParticleBatchNode* getBatchNode() const { return m_pBatchNode; }
    void setVisible(bool visible) override { CCNode::setVisible(visible); }
    void onEnter() override;
    void onExit() override;

    // The world origin of free particles (default: convertToWorldSpace of (0, 0)).
    virtual CCPoint freePositionOrigin();
    // Called for each particle whose life ends, before its slot is reused.
    virtual void onParticleExpired(tCCParticle* particle) {}

    // Active again from the start; living particles die at the next update.
    void resetSystem();
    void stopSystem();
    bool isActive() const { return m_bIsActive; }
    // With a limit of 150 this turns true at the 150th living particle. A limit of 0 with no
    // particles also counts as full, which is the state the member initializers describe.
    bool isFull() const { return m_uParticleCount == m_uTotalParticles; }
    unsigned int getParticleCount() const { return m_uParticleCount; }
    float getDuration() const { return m_fDuration; }
    // Doesn't touch m_fElapsed, so changing the duration doesn't restart the clock.
    void setDuration(float d) { m_fDuration = d; }
    // Returns a reference to the member, so it shows later changes; copy the point if the old
    // value is needed after a set.
    const CCPoint& getSourcePosition() const { return m_tSourcePosition; }
    void setSourcePosition(const CCPoint& p) { m_tSourcePosition = p; }
    const CCPoint& getPosVar() const { return m_tPosVar; }
    void setPosVar(const CCPoint& p) { m_tPosVar = p; }
    float getLife() const { return m_fLife; }
    // Leaves the emission rate as it was. With a rate of 50 per second and a life of 3 seconds
    // about 150 particles are alive at once; cutting life to 1.5 brings that to about 75 unless
    // the rate is raised as well.
    void setLife(float v) { m_fLife = v; }
    float getLifeVar() const { return m_fLifeVar; }
    void setLifeVar(float v) { m_fLifeVar = v; }
    float getAngle() const { return m_fAngle; }
    void setAngle(float v) { m_fAngle = v; }
    float getAngleVar() const { return m_fAngleVar; }
    void setAngleVar(float v) { m_fAngleVar = v; }
    float getStartSize() const { return m_fStartSize; }
    void setStartSize(float v) { m_fStartSize = v; }
    float getStartSizeVar() const { return m_fStartSizeVar; }
    void setStartSizeVar(float v) { m_fStartSizeVar = v; }
    float getEndSize() const { return m_fEndSize; }
    void setEndSize(float v) { m_fEndSize = v; }
    float getEndSizeVar() const { return m_fEndSizeVar; }
    void setEndSizeVar(float v) { m_fEndSizeVar = v; }
    const ccColor4F& getStartColor() const { return m_tStartColor; }
    void setStartColor(const ccColor4F& c) { m_tStartColor = c; }
    const ccColor4F& getStartColorVar() const { return m_tStartColorVar; }
    void setStartColorVar(const ccColor4F& c) { m_tStartColorVar = c; }
    const ccColor4F& getEndColor() const { return m_tEndColor; }
    void setEndColor(const ccColor4F& c) { m_tEndColor = c; }
    const ccColor4F& getEndColorVar() const { return m_tEndColorVar; }
    void setEndColorVar(const ccColor4F& c) { m_tEndColorVar = c; }
    float getStartSpin() const { return m_fStartSpin; }
    void setStartSpin(float v) { m_fStartSpin = v; }
    float getStartSpinVar() const { return m_fStartSpinVar; }
    void setStartSpinVar(float v) { m_fStartSpinVar = v; }
    float getEndSpin() const { return m_fEndSpin; }
    void setEndSpin(float v) { m_fEndSpin = v; }
    float getEndSpinVar() const { return m_fEndSpinVar; }
    void setEndSpinVar(float v) { m_fEndSpinVar = v; }
    float getEmissionRate() const { return m_fEmissionRate; }
    void setEmissionRate(float v) { m_fEmissionRate = v; }
    unsigned int getTotalParticles() const { return m_uTotalParticles; }
    // Not a plain store like its neighbours: the limit has to agree with the particle and quad
    // storage, so go through this instead of assigning m_uTotalParticles.
    virtual void setTotalParticles(unsigned int total);
    const ccBlendFunc& getBlendFunc() const { return m_tBlendFunc; }
    // Changes neither m_bIsBlendAdditive nor m_bOpacityModifyRGB, which are separate state.
    void setBlendFunc(const ccBlendFunc& blend) { m_tBlendFunc = blend; }
    bool isOpacityModifyRGB() const { return m_bOpacityModifyRGB; }
    void setOpacityModifyRGB(bool v) { m_bOpacityModifyRGB = v; }
    tCCPositionType getPositionType() const { return m_ePositionType; }
    void setPositionType(tCCPositionType type) { m_ePositionType = type; }
    bool isAutoRemoveOnFinish() const { return m_bIsAutoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool v) { m_bIsAutoRemoveOnFinish = v; }
    int getEmitterMode() const { return m_nEmitterMode; }
    // Only switches the selector. The settings of both modes stay stored, so switching back finds
    // the earlier ones, and living particles aren't converted.
    void setEmitterMode(int mode) { m_nEmitterMode = mode; }

    // Gravity mode.
    const CCPoint& getGravity() const { return modeA.gravity; }
    // The gravity setters write modeA whatever the current mode is, so settings can be given
    // before or after the mode is chosen.
    void setGravity(const CCPoint& g) { modeA.gravity = g; }
    float getSpeed() const { return modeA.speed; }
    void setSpeed(float v) { modeA.speed = v; }
    float getSpeedVar() const { return modeA.speedVar; }
    void setSpeedVar(float v) { modeA.speedVar = v; }
    float getTangentialAccel() const { return modeA.tangentialAccel; }
    void setTangentialAccel(float v) { modeA.tangentialAccel = v; }
    float getTangentialAccelVar() const { return modeA.tangentialAccelVar; }
    void setTangentialAccelVar(float v) { modeA.tangentialAccelVar = v; }
    float getRadialAccel() const { return modeA.radialAccel; }
    void setRadialAccel(float v) { modeA.radialAccel = v; }
    float getRadialAccelVar() const { return modeA.radialAccelVar; }
    void setRadialAccelVar(float v) { modeA.radialAccelVar = v; }
    bool getRotationIsDir() const { return modeA.rotationIsDir; }
    void setRotationIsDir(bool v) { modeA.rotationIsDir = v; }
    // Radius mode.
    float getStartRadius() const { return modeB.startRadius; }
    // Likewise independent of the current mode: these go to modeB and don't select radius mode.
    void setStartRadius(float v) { modeB.startRadius = v; }
    float getStartRadiusVar() const { return modeB.startRadiusVar; }
    void setStartRadiusVar(float v) { modeB.startRadiusVar = v; }
    float getEndRadius() const { return modeB.endRadius; }
    void setEndRadius(float v) { modeB.endRadius = v; }
    float getEndRadiusVar() const { return modeB.endRadiusVar; }
    void setEndRadiusVar(float v) { modeB.endRadiusVar = v; }
    float getRotatePerSecond() const { return modeB.rotatePerSecond; }
    void setRotatePerSecond(float v) { modeB.rotatePerSecond = v; }
    float getRotatePerSecondVar() const { return modeB.rotatePerSecondVar; }
    void setRotatePerSecondVar(float v) { modeB.rotatePerSecondVar = v; }

    // The quads of the living particles (after the last update), in the system's own space, or
    // in the batch's space when batched.
    const ccV3F_C4B_T2F_Quad* quads() const { return m_quads.data(); }
    // Use this as the bound when reading quads(), not the particle limit. The pointer from quads()
    // leads into a vector, so fetch it again after anything that may resize the storage.
    unsigned int quadCount() const { return m_uQuadCount; }

    // A description's values as read from its dictionary (kept with a cached description file).
    struct Settings;

protected:
    // The settings come in as const, so one cached description can serve many systems without any
    // of them altering it.
    bool initWithSettings(const Settings& settings, CCDictionary* dictionary, const char* dirname);
    void allocateParticles(unsigned int numberOfParticles);
    bool addParticle();
    // Slots are reused, so the particle passed in may still hold a former particle's values; an
    // override must make sure that every field it relies on is set.
    virtual void initParticle(tCCParticle* particle);
    // The position comes as its own argument because it can differ from particle->pos; an override
    // should place the quad by newPosition.
    virtual void updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition);
    virtual void postStep() {}
    void updateBlendFunc();

    // The vector owns the particle memory, so nothing is to be deleted through a tCCParticle
    // pointer. Resizing can move the elements, which leaves pointers taken earlier dangling.
    std::vector<tCCParticle> m_particleStorage;
    tCCParticle* m_pParticles = nullptr;
    std::vector<ccV3F_C4B_T2F_Quad> m_quads;
    unsigned int m_uQuadCount = 0;
    std::string m_sPlistFile;
    float m_fElapsed = 0;
    // The emitter's settings, not a particle's state: inside this class a bare modeA means this
    // struct, while particle->modeA is a different type with the same name.
    struct {
        CCPoint gravity;
        float speed = 0, speedVar = 0;
        float tangentialAccel = 0, tangentialAccelVar = 0;
        float radialAccel = 0, radialAccelVar = 0;
        bool rotationIsDir = false;
    } modeA;
    struct {
        float startRadius = 0, startRadiusVar = 0;
        float endRadius = 0, endRadiusVar = 0;
        float rotatePerSecond = 0, rotatePerSecondVar = 0;
    } modeB;
    float m_fEmitCounter = 0;
    unsigned int m_uParticleIdx = 0;
    CCParticleBatchNode* m_pBatchNode = nullptr;
    unsigned int m_uAtlasIndex = 0;
    bool m_bTransformSystemDirty = false;
    unsigned int m_uAllocatedParticles = 0;
    // True from construction on, so a system needs no separate start call to count as active.
    bool m_bIsActive = true;
    unsigned int m_uParticleCount = 0;
    float m_fDuration = 0;
    CCPoint m_tSourcePosition;
    CCPoint m_tPosVar;
    float m_fLife = 0, m_fLifeVar = 0;
    float m_fAngle = 0, m_fAngleVar = 0;
    int m_nEmitterMode = kCCParticleModeGravity;
    float m_fStartSize = 0, m_fStartSizeVar = 0;
    float m_fEndSize = 0, m_fEndSizeVar = 0;
    ccColor4F m_tStartColor{0, 0, 0, 0}, m_tStartColorVar{0, 0, 0, 0};
    ccColor4F m_tEndColor{0, 0, 0, 0}, m_tEndColorVar{0, 0, 0, 0};
    float m_fStartSpin = 0, m_fStartSpinVar = 0;
    float m_fEndSpin = 0, m_fEndSpinVar = 0;
    float m_fEmissionRate = 0;
    unsigned int m_uTotalParticles = 0;
    CCTexture2D* m_pTexture = nullptr;
    // The default pair suits premultiplied alpha: result = source + destination * (1 - source
    // alpha). A source of 0.5 with alpha 0.5 over 1.0 gives 0.5 + 0.5 = 1.0.
    ccBlendFunc m_tBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    bool m_bOpacityModifyRGB = false;
    bool m_bIsBlendAdditive = false;
    tCCPositionType m_ePositionType = kCCPositionTypeFree;
    bool m_bIsAutoRemoveOnFinish = false;
    bool m_bYCoordFlipped = false;
};

// The quad-drawing system (the one the game derives from).
class CCParticleSystemQuad : public CCParticleSystem {
public:
    // Static functions aren't virtual: these hide the base class's creators of the same name and
    // return the derived type, so callers need no cast.
    static CCParticleSystemQuad* create(const char* plistFile);
    static CCParticleSystemQuad* create();
    static CCParticleSystemQuad* createWithTotalParticles(unsigned int numberOfParticles);
    // The one virtual function replaced here. The class adds no fields, so it works from the state
    // that the base class keeps.
    void draw() override;
};

}  // namespace engine
