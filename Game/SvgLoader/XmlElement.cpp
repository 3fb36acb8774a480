/*
 * Supplies what element types inherit: an empty description, a SetShape that changes nothing, and
 * the property map.
 */
#include "Game/SvgLoader/XmlElement.h"

namespace game {

XmlElement::~XmlElement() = default;

std::string XmlElement::ToString() const { return std::string(); }

void XmlElement::SetShape(b2Shape&, b2BodyDef&, bool, const b2Vec2&) const {}

void XmlElement::SetProperty(const std::string& key, const std::string& value) { m_properties.emplace(key, value); }

std::string XmlElement::GetProperty(const std::string& key, const std::string& defaultValue) const {
    // find leaves the map unchanged, where operator[] would insert a missing key.
    auto it = m_properties.find(key);
    return it != m_properties.end() ? it->second : defaultValue;
}

}  // namespace game
