#include "Game/Pickables/PickablePattern.h"

#include <cmath>
#include <string_view>

#include "Game/Foundation/StringUtils.h"
#include "Game/LevelFramework/GroundObject.h"

namespace game {
namespace {

struct Settings {
    int count = 0;
    int spacing = 0;
    int amplitude = 0;
    int period = 0;
    int phaseOffset = 0;
    int periods = 0;
};

Settings ReadProps(const GroundObject& source) {
    Settings s;
    const std::pair<const char*, int*> keys[] = {{"pfcount", &s.count},     {"pfdist", &s.spacing},
                                                 {"pfamp", &s.amplitude},   {"pfper", &s.period},
                                                 {"pfoffset", &s.phaseOffset}, {"pfpers", &s.periods}};
    // "key:value" pieces between semicolons, read in place: a piece with no colon or more than one
    // is not a setting.
    auto props = source.properties.find(GroundObject::kProps);
    if (props == source.properties.end()) return s;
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
    return s;
}

// Whether the point lies nearer than `limit` to the last one, as hypot tells it. The squares settle
// all but the near ties without hypot: they are off by a few units in the last place, far inside
// the margin.
bool Nearer(double dx, double dy, double limit) {
    // A spacing of zero or less keeps every sample; its square would turn it into a positive one.
    if (limit <= 0.0) return false;
    constexpr double kMargin = 1e-9;
    const double d2 = dx * dx + dy * dy;
    const double l2 = limit * limit;
    if (d2 < l2 * (1.0 - kMargin)) return true;
    if (d2 > l2 * (1.0 + kMargin)) return false;
    return std::hypot(dx, dy) < limit;
}

}  // namespace

PickablePattern::PickablePattern(const std::shared_ptr<GroundObject>& source, float tileHeight) {
    ForEachCrystal(*source, tileHeight, [&](const engine::CCPoint& offset, bool first) {
        GroundObject::Properties properties{{GroundObject::kValue, "crystal"}};
        if (first) properties[GroundObject::kSegmentName] = "start";
        m_generated.push_back(std::make_shared<GroundObject>(GroundObject::Pick, source->position + offset,
                                                             source->segmentPosition + offset, source->segment,
                                                             std::move(properties)));
    });
}

void PickablePattern::Walk(const GroundObject& source, float tileHeight, Visit visit, void* place) {
    auto value = source.properties.find(GroundObject::kValue);
    if (value != source.properties.end() && value->second != "sinus") return;  // only the sine makes crystals
    Settings s = ReadProps(source);
    if (s.period == 0) s.period = 1;
    if (s.spacing == 0) s.spacing = 1;
    if (s.periods == 0) s.periods = 1;
    if (s.count == 0) s.count = 5;
    if (s.amplitude < 0) s.amplitude = 0;
    if (s.period * s.periods < 0) return;

    const double h = tileHeight;
    const double amplitude = s.amplitude * h * (source.HasProperty(GroundObject::kFlipY) ? -1.0 : 1.0);
    const double phase = static_cast<double>(static_cast<float>(s.phaseOffset) / static_cast<float>(s.period));
    const double end = static_cast<double>(s.period) * s.periods;
    const double minDistance = s.spacing * h * 0.5;
    constexpr double kPi = 3.141592653589793;
    const double step = static_cast<double>(0.05f);  // the single-precision step, widened

    double lastX = 0.0, lastY = 0.0;
    int produced = 0;
    for (double t = 0.0; t <= end; t += step) {
        const double x = t * h;
        const double y = amplitude * std::sin(2.0 * kPi * (phase + t / s.period));
        const bool first = t == 0.0;
        if (!first && Nearer(x - lastX, y - lastY, minDistance)) continue;
        visit(place, engine::CCPoint(static_cast<float>(x), static_cast<float>(y)), first);
        lastX = x;
        lastY = y;
        if (++produced >= s.count) break;
    }
}

}  // namespace game
