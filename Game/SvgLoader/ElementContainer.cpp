/*
 * Builds the element that matches a type, copies its parsed style properties onto it and files it
 * in exactly one of three stores: by "id", by "group", or in the plain list. Lookups read those
 * stores and assert that SetInited was called first. The container owns the elements; callers get
 * raw pointers.
 */
#include "Game/SvgLoader/ElementContainer.h"

#include "Game/Foundation/Assert.h"
#include "Game/SvgLoader/CircleElement.h"
#include "Game/SvgLoader/CurveElement.h"
#include "Game/SvgLoader/PolygonElement.h"
#include "Game/SvgLoader/RectangleElement.h"
#include "Game/SvgLoader/SvgLoader.h"

namespace game {

ElementContainer::~ElementContainer() {
    m_inited = false;
    m_groups.clear();
    m_byId.clear();
    m_elements.clear();
}

XmlElement* ElementContainer::AddElement(int type, const std::string& id, const std::vector<std::string>& values,
                                         const std::string& transform, const std::string& properties) {
    XmlElement::Properties parsed;
    SvgLoader::ParseStyle(parsed, properties);
    // Only the rectangle reads the whole list of values; the other types take the first one as
    // their path.
    const std::string pathData = values.empty() ? std::string() : values.front();
    std::unique_ptr<XmlElement> element;
    switch (type) {
        case ElementPolygon: element = std::make_unique<PolygonElement>(pathData, transform, m_height); break;
        case ElementCircle: element = std::make_unique<CircleElement>(pathData, transform, m_height); break;
        case ElementRectangle: element = std::make_unique<RectangleElement>(values, transform, m_height); break;
        case ElementCurve: element = std::make_unique<CurveElement>(pathData, transform, m_height); break;
        default: return nullptr;
    }
    element->SetId(id);
    for (const auto& [key, value] : parsed) element->SetProperty(key, value);

    // Taken before the moves below empty `element`. It stays valid when a vector grows, because
    // only the unique_ptrs move, not the elements.
    XmlElement* stored = element.get();
    // An "id" wins over a "group": an element with both is found by id and does not appear in its
    // group. The key is the style property, not the `id` argument, which is only set on the
    // element.
    if (auto idProperty = parsed.find("id"); idProperty != parsed.end()) {
        if (!m_byId.emplace(idProperty->second, std::move(element)).second) return nullptr;
    } else if (auto group = parsed.find("group"); group != parsed.end()) {
        m_groups[group->second].push_back(std::move(element));
    } else {
        m_elements.push_back(std::move(element));
    }
    return stored;
}

XmlElement* ElementContainer::GetElement(int index) const {
    GAME_ASSERT(m_inited);
    if (index < 0 || index >= static_cast<int>(m_elements.size())) return nullptr;
    return m_elements[static_cast<size_t>(index)].get();
}

int ElementContainer::GetElementCount() const { return static_cast<int>(m_elements.size()); }

XmlElement* ElementContainer::GetElementById(const std::string& id) const {
    GAME_ASSERT(m_inited);
    auto it = m_byId.find(id);
    return it != m_byId.end() ? it->second.get() : nullptr;
}

const ElementContainer::ElementList* ElementContainer::GetElementGroup(const std::string& group) const {
    GAME_ASSERT(m_inited);
    auto it = m_groups.find(group);
    return it != m_groups.end() ? &it->second : nullptr;
}

}  // namespace game
