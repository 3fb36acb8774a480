#include "Game/Pickables/PickablePattern.h"

#include <cmath>
#include <string_view>

#include "Game/Foundation/StringUtils.h"
#include "Game/LevelFramework/GroundObject.h"

namespace game {

PickablePattern::PickablePattern(const std::shared_ptr<GroundObject>& source, float tileHeight)
    : m_source(source), m_tileHeight(tileHeight) {
    m_flipped = source->HasProperty(GroundObject::kFlipY);
    ReadProps();
    if (source->GetProperty(GroundObject::kValue, "sinus") == "sinus") GenerateSine();
}

void PickablePattern::ReadProps() {
    const std::pair<const char*, int*> keys[] = {{"pfcount", &m_count},   {"pfdist", &m_spacing},
                                                 {"pfamp", &m_amplitude}, {"pfper", &m_period},
                                                 {"pfoffset", &m_phaseOffset}, {"pfpers", &m_periods}};
    // "key:value" pieces between semicolons, read in place: a piece with no colon or more than one
    // is not a setting.
    auto props = m_source->properties.find(GroundObject::kProps);
    if (props == m_source->properties.end()) return;
    const std::string_view text = props->second;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        const size_t colon = piece.find(':');
        if (colon == std::string_view::npos || piece.find(':', colon + 1) != std::string_view::npos) continue;
        const std::string_view name = piece.substr(0, colon);
        for (const auto& [key, field] : keys) {
            if (name != key) continue;
            int value = 0;
            if (StringUtils::FromString(value, std::string(piece.substr(colon + 1)))) *field = value;
        }
    }
}

void PickablePattern::GenerateSine() {
    if (m_period == 0) m_period = 1;
    if (m_spacing == 0) m_spacing = 1;
    if (m_periods == 0) m_periods = 1;
    if (m_count == 0) m_count = 5;
    if (m_amplitude < 0) m_amplitude = 0;
    if (m_period * m_periods < 0) return;

    const double h = m_tileHeight;
    const double amplitude = m_amplitude * h * (m_flipped ? -1.0 : 1.0);
    const double phase = static_cast<double>(static_cast<float>(m_phaseOffset) / static_cast<float>(m_period));
    const double end = static_cast<double>(m_period) * m_periods;
    const double minDistance = m_spacing * h * 0.5;
    constexpr double kPi = 3.141592653589793;
    const double step = static_cast<double>(0.05f);  // the single-precision step, widened

    double lastX = 0.0, lastY = 0.0;
    int produced = 0;
    for (double t = 0.0; t <= end; t += step) {
        const double x = t * h;
        const double y = amplitude * std::sin(2.0 * kPi * (phase + t / m_period));
        const bool first = t == 0.0;
        if (!first && std::hypot(x - lastX, y - lastY) < minDistance) continue;
        GroundObject::Properties properties{{GroundObject::kValue, "crystal"}};
        if (first) properties[GroundObject::kSegmentName] = "start";
        const engine::CCPoint offset(static_cast<float>(x), static_cast<float>(y));
        m_generated.push_back(std::make_shared<GroundObject>(
            GroundObject::Pick, m_source->position + offset, m_source->segmentPosition + offset, m_source->segment,
            std::move(properties)));
        lastX = x;
        lastY = y;
        if (++produced >= m_count) break;
    }
}

}  // namespace game
