#pragma once
// Draws the particles of its particle-system children, in child order, in its own space (the
// systems add their positions to their particles). Hidden children are not drawn, and a child
// whose texture or blend function differs is drawn with its own.
#include "Engine/Geometry/ccTypes.h"
#include "Engine/Nodes/CCNode.h"

namespace engine {

class CCTexture2D;

class CCParticleBatchNode : public CCNode {
public:
    static constexpr unsigned int kDefaultCapacity = 500;

    CCParticleBatchNode() = default;
    ~CCParticleBatchNode() override;

    static CCParticleBatchNode* createWithTexture(CCTexture2D* texture, unsigned int capacity = kDefaultCapacity);
    static CCParticleBatchNode* create(const char* fileImage, unsigned int capacity = kDefaultCapacity);
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);
    bool initWithFile(const char* fileImage, unsigned int capacity);

    virtual CCTexture2D* getTexture() { return m_pTexture; }
    virtual void setTexture(CCTexture2D* texture);
    const ccBlendFunc& getBlendFunc() const { return m_tBlendFunc; }
    void setBlendFunc(const ccBlendFunc& blend) { m_tBlendFunc = blend; }

    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    // The system's actions and schedules stay when `cleanup` is false.
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit() override;
    void draw() override;

private:
    CCTexture2D* m_pTexture = nullptr;
    ccBlendFunc m_tBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
};

}  // namespace engine
