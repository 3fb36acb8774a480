// Feeds arbitrary bytes to the SVG reader: as a whole document, and as the path data, transform
// and rectangle values of single elements. Every element read is then asked for its shape,
// ranges, position and description, as the traps and the world map ask.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "Game/Foundation/StringUtils.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/SvgLoader/CircleElement.h"
#include "Game/SvgLoader/CurveElement.h"
#include "Game/SvgLoader/ElementContainer.h"
#include "Game/SvgLoader/PolygonElement.h"
#include "Game/SvgLoader/RectangleElement.h"
#include "Game/SvgLoader/SvgLoader.h"

// Reports go nowhere here; the reader only has to survive.
void game::ReportErrorToPlatform(const std::exception&, const std::string&, const std::string&, int) {}

namespace {

void Exercise(const game::XmlElement& element) {
    b2BodyDef def;
    if (element.GetType() == game::ElementCircle) {
        b2CircleShape circle;
        element.SetShape(circle, def, true, b2Vec2(1, 2));
    } else {
        b2PolygonShape polygon;
        element.SetShape(polygon, def, true, element.GetPosition());
        element.SetShape(polygon, def, false, b2Vec2(0, 0));
    }
    (void)element.GetXRange();
    (void)element.GetYRange();
    (void)element.ToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    game::ElementContainer container;
    container.SetInited();
    game::SvgLoader::LoadFromMemory(text.data(), text.size(), "fuzz.svg", container);
    for (int i = 0; i < container.GetElementCount(); ++i) Exercise(*container.GetElement(i));
    if (const game::XmlElement* saw = container.GetElementById("saw")) Exercise(*saw);
    if (const auto* group = container.GetElementGroup("saw"))
        for (const auto& element : *group) Exercise(*element);

    // The same bytes as the data of single elements.
    const size_t cut = text.find('\n');
    const std::string d = text.substr(0, cut);
    const std::string transform = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    Exercise(game::PolygonElement(d, transform, 100.f));
    Exercise(game::CircleElement(d, transform, 100.f));
    Exercise(game::CurveElement(d, transform, 100.f));
    Exercise(game::RectangleElement(game::StringUtils::Split(d, " "), transform, 100.f));
    std::map<std::string, std::string> properties;
    game::SvgLoader::ParseStyle(properties, text);
    return 0;
}
