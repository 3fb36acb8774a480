#pragma once
// Owns the elements of one or more SVG files and finds them by their "id" property, their "group"
// property, or by index among the elements that have neither. Pointers handed out stay valid as
// long as the container lives.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/SvgLoader/XmlElement.h"

namespace game {

class ElementContainer {
public:
    using ElementList = std::vector<std::unique_ptr<XmlElement>>;

    static constexpr float DefaultHeight = 150.0f;

    ElementContainer() = default;
    ~ElementContainer();
    ElementContainer(const ElementContainer&) = delete;
    ElementContainer& operator=(const ElementContainer&) = delete;

    // Marks the container ready for lookups; callers do it before loading.
    void SetInited() { m_inited = true; }
    bool IsInited() const { return m_inited; }
    // The document height used for the y flip of elements added from now on.
    void SetHeight(float height) { m_height = height; }
    float GetHeight() const { return m_height; }

    // Creates, stores and indexes one element. Null for an unknown type, and when the element's
    // "id" property is already taken (the first element keeps it; the new one is dropped).
    XmlElement* AddElement(int type, const std::string& id, const std::vector<std::string>& values,
                           const std::string& transform, const std::string& properties);

    // The ungrouped element at the index (reading order), or null outside 0 ... count - 1.
    XmlElement* GetElement(int index) const;
    int GetElementCount() const;
    // The element whose "id" property has this value, or null.
    XmlElement* GetElementById(const std::string& id) const;
    // The elements whose "group" property has this value, in reading order, or null.
    const ElementList* GetElementGroup(const std::string& group) const;

private:
    ElementList m_elements;
    std::map<std::string, std::unique_ptr<XmlElement>> m_byId;
    std::map<std::string, ElementList> m_groups;
    float m_height = DefaultHeight;
    bool m_inited = false;
};

}  // namespace game
