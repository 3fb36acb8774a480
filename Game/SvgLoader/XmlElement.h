#pragma once
// One path or rect element of an SVG geometry file, its y axis turned upwards (every stored y is
// the document height minus the y written in the file). Coordinates are the document's user
// units; nothing is scaled. An element is owned by its ElementContainer.
#include <map>
#include <string>

#include <box2d/box2d.h>

namespace game {

enum ElementType : int {
    ElementPolygon = 0,
    ElementCircle = 1,
    ElementRectangle = 2,
    ElementCurve = 3,
};

class XmlElement {
public:
    using Properties = std::map<std::string, std::string>;

    XmlElement() = default;
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    // A text description (empty for the base).
    virtual std::string ToString() const;
    // Fills `shape` from the element; circles place the body (`bodyDef`) instead of the shape.
    // With `centre` set, polygon points are moved by `origin` (when both its coordinates are
    // non-zero) or else by the centre of their bounding box.
    virtual void SetShape(b2Shape& shape, b2BodyDef& bodyDef, bool centre, const b2Vec2& origin) const;
    virtual b2Vec2 GetXRange() const = 0;  // (min, max)
    virtual b2Vec2 GetYRange() const = 0;  // (min, max)
    virtual int GetType() const = 0;       // an ElementType
    virtual ~XmlElement();
    // The element's reference point.
    virtual b2Vec2 GetPosition() const = 0;

    // Adds a property; a key already present keeps its value.
    void SetProperty(const std::string& key, const std::string& value);
    const Properties& GetProperties() const { return m_properties; }
    // The property's value, or `defaultValue`.
    std::string GetProperty(const std::string& key, const std::string& defaultValue = "") const;

    // The SVG "id" attribute as read (empty when missing). Not an index key.
    const std::string& GetId() const { return m_id; }
    void SetId(const std::string& id) { m_id = id; }

    // False when the element's data gave nothing usable (no points, no radius, no segment).
    bool IsReadable() const { return m_readable; }

protected:
    bool m_readable = false;

private:
    Properties m_properties;
    std::string m_id;
};

}  // namespace game
