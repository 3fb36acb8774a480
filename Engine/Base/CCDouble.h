/*
 * Wraps a mutable double in a reference-counted object; create() hands it over autoreleased, so a
 * caller keeping it must retain it.
 */
#pragma once
// A boxed double, for containers.
#include "Engine/Base/CCObject.h"

namespace engine {

class CCDouble : public CCObject {
public:
    explicit CCDouble(double v) : m_value(v) {}
    static CCDouble* create(double v) {
        auto* p = new CCDouble(v);
        p->autorelease();
        return p;
    }
    double getValue() const { return m_value; }
    void setValue(double v) { m_value = v; }

private:
    double m_value;
};

}  // namespace engine
