/*
 * Provides small value types for two-dimensional geometry, built from floats that start at zero. A
 * rectangle is a point plus a size, and its edges and centre are computed from those two on
 * request, so nothing has to be kept in step when either changes. The free functions at the end
 * forward to the constructors and operators.
 */
#pragma once
// Points, sizes and rectangles in design points.

#include <cmath>

namespace engine {

// Declared ahead because CCPoint and CCSize convert into each other; the CCPoint constructor that
// reads a CCSize is therefore defined in the .cpp, where both types are complete.
class CCSize;

class CCPoint {
public:
    float x = 0.f;
    float y = 0.f;

    constexpr CCPoint() = default;
    constexpr CCPoint(float px, float py) : x(px), y(py) {}
    explicit CCPoint(const CCSize& size);

    CCPoint operator+(const CCPoint& r) const { return CCPoint(x + r.x, y + r.y); }
    CCPoint operator-(const CCPoint& r) const { return CCPoint(x - r.x, y - r.y); }
    CCPoint operator-() const { return CCPoint(-x, -y); }
    CCPoint operator*(float a) const { return CCPoint(x * a, y * a); }
    CCPoint operator/(float a) const { return CCPoint(x / a, y / a); }
    CCPoint& operator+=(const CCPoint& r) { x += r.x; y += r.y; return *this; }
    CCPoint& operator-=(const CCPoint& r) { x -= r.x; y -= r.y; return *this; }
    // Exact float comparison, so values that differ only by rounding are unequal; fuzzyEquals
    // takes a tolerance.
    bool operator==(const CCPoint& r) const { return x == r.x && y == r.y; }
    bool operator!=(const CCPoint& r) const { return !(*this == r); }

    void setPoint(float px, float py) { x = px; y = py; }
    bool equals(const CCPoint& r) const { return *this == r; }
    // Equal within `variance` on each axis.
    bool fuzzyEquals(const CCPoint& r, float variance) const;

    // Inline: particles and steering normalise every frame.
    float getLength() const { return std::sqrt(x * x + y * y); }
    // Saves the square root. Compare it with a squared limit: for (3, 4) it is 25, matching a
    // length of 5.
    float getLengthSq() const { return x * x + y * y; }
    float getDistance(const CCPoint& r) const { return (*this - r).getLength(); }
    float getDistanceSq(const CCPoint& r) const { return (*this - r).getLengthSq(); }
    float dot(const CCPoint& r) const { return x * r.x + y * r.y; }
    // The sign tells the side: positive when r lies counter-clockwise of this point's direction
    // with y up, so (1, 0) cross (0, 1) is 1; zero when the two are parallel or one is zero.
    float cross(const CCPoint& r) const { return x * r.y - y * r.x; }
    // Radians, counter-clockwise from +x.
    float getAngle() const;
    CCPoint normalize() const {
        const float length = getLength();
        // Avoids dividing by zero and still hands callers a unit vector, so a zero input cannot be
        // recognised from the result.
        if (length == 0.f) return CCPoint(1.f, 0.f);
        return *this / length;
    }
    CCPoint rotateByAngle(const CCPoint& pivot, float angleRadians) const;
    static CCPoint forAngle(float angleRadians);
};

class CCSize {
public:
    float width = 0.f;
    float height = 0.f;

    constexpr CCSize() = default;
    constexpr CCSize(float w, float h) : width(w), height(h) {}
    explicit CCSize(const CCPoint& p) : width(p.x), height(p.y) {}

    CCSize operator+(const CCSize& r) const { return CCSize(width + r.width, height + r.height); }
    CCSize operator-(const CCSize& r) const { return CCSize(width - r.width, height - r.height); }
    CCSize operator*(float a) const { return CCSize(width * a, height * a); }
    CCSize operator/(float a) const { return CCSize(width / a, height / a); }
    bool operator==(const CCSize& r) const { return width == r.width && height == r.height; }
    bool operator!=(const CCSize& r) const { return !(*this == r); }
    void setSize(float w, float h) { width = w; height = h; }
    bool equals(const CCSize& r) const { return *this == r; }
};

// Width and height are expected to be non-negative. With a negative width getMaxX falls below
// getMinX, and containsPoint then accepts no point.
class CCRect {
public:
    CCPoint origin;
    CCSize size;

    constexpr CCRect() = default;
    constexpr CCRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    bool operator==(const CCRect& r) const { return origin == r.origin && size == r.size; }

    void setRect(float x, float y, float w, float h) { origin.setPoint(x, y); size.setSize(w, h); }
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.f; }
    // Derived from origin and size: x 10 with width 5 ends at 15, and containsPoint counts 15 as
    // inside.
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.f; }
    float getMaxY() const { return origin.y + size.height; }
    bool equals(const CCRect& r) const { return *this == r; }
    // All four edges count as inside.
    bool containsPoint(const CCPoint& p) const;
    // Rectangles that only touch count as intersecting.
    bool intersectsRect(const CCRect& r) const;
};

// These are constants; copy one to get a value that can be changed.
inline constexpr CCPoint CCPointZero{0.f, 0.f};
inline constexpr CCSize CCSizeZero{0.f, 0.f};
inline constexpr CCRect CCRectZero{0.f, 0.f, 0.f, 0.f};

inline CCPoint CCPointMake(float x, float y) { return CCPoint(x, y); }
inline CCSize CCSizeMake(float w, float h) { return CCSize(w, h); }
inline CCRect CCRectMake(float x, float y, float w, float h) { return CCRect(x, y, w, h); }
inline bool CCPointEqualToPoint(const CCPoint& a, const CCPoint& b) { return a == b; }
inline bool CCSizeEqualToSize(const CCSize& a, const CCSize& b) { return a == b; }
inline bool CCRectEqualToRect(const CCRect& a, const CCRect& b) { return a == b; }

}  // namespace engine
