/*
 * Gives a float a reference count so it can sit among other CCObjects; create() leaves its one
 * reference to the autorelease pool.
 */
#pragma once
// A boxed float, for containers.
#include "Engine/Base/CCObject.h"

namespace engine {

class CCFloat : public CCObject {
public:
    explicit CCFloat(float v) : m_value(v) {}
    static CCFloat* create(float v) {
        auto* p = new CCFloat(v);
        p->autorelease();
        return p;
    }
    float getValue() const { return m_value; }
    void setValue(float v) { m_value = v; }

private:
    float m_value;
};

}  // namespace engine
