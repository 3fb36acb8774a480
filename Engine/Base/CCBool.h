/*
 * Wraps a bool as a CCObject; create() returns it autoreleased, so a caller keeping it must retain
 * it.
 */
#pragma once
// A boxed bool, for containers.
#include "Engine/Base/CCObject.h"

namespace engine {

class CCBool : public CCObject {
public:
    explicit CCBool(bool v) : m_value(v) {}
    static CCBool* create(bool v) {
        auto* p = new CCBool(v);
        p->autorelease();
        return p;
    }
    bool getValue() const { return m_value; }
    void setValue(bool v) { m_value = v; }

private:
    bool m_value;
};

}  // namespace engine
