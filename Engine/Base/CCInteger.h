/*
 * Holds an int behind the CCObject base; setValue() changes it for every holder of the same box,
 * since retaining shares it.
 */
#pragma once
// A boxed int, for containers.
#include "Engine/Base/CCObject.h"

namespace engine {

class CCInteger : public CCObject {
public:
    explicit CCInteger(int v) : m_value(v) {}
    static CCInteger* create(int v) {
        auto* p = new CCInteger(v);
        p->autorelease();
        return p;
    }
    int getValue() const { return m_value; }
    void setValue(int v) { m_value = v; }

private:
    int m_value;
};

}  // namespace engine
