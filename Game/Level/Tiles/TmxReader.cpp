/*
 * Parses TMX text with libxml2 into a TmxMap, scaling pixel values and measuring object heights
 * from the map's bottom edge. Parse builds the document tree, checks the root and the map size,
 * then walks the root's children once, handing properties and polygons to the small readers above
 * it. Those readers copy what they need into standard strings, so nothing refers to the tree after
 * it is freed. Problems go either straight to the platform or into the caller's list, which
 * ReportProblems sends on later.
 */
#include "Game/Level/Tiles/TmxReader.h"

#include <climits>
#include <stdexcept>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "Game/Foundation/StringUtils.h"
#include "Game/Foundation/ErrorReport.h"

namespace game::TmxReader {
namespace {

// A map side beyond this many tiles cannot be a segment; taking it would make the tile layer
// allocate without bound.
constexpr int kMaxMapSide = 4096;

// A std::string must not be built from a null pointer, so a null text becomes an empty string.
std::string Text(const xmlChar* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }

// xmlGetProp returns a copy that the caller has to release with xmlFree, hence the copy into text
// first. A missing attribute and an empty one look the same to callers.
std::string GetAttribute(xmlNodePtr node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = Text(value);
    if (value != nullptr) xmlFree(value);
    return text;
}

bool IsElement(xmlNodePtr node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The leading integer of the text (12.5 reads as 12); 0 when it does not start with one.
int ReadInt(const std::string& text) {
    int value = 0;
    return StringUtils::FromString(value, text) ? value : 0;
}

float ReadFloat(const std::string& text) {
    float value = 0.f;
    return StringUtils::FromString(value, text) ? value : 0.f;
}

// The exception is never thrown here; it only carries the reason to the platform's report.
void ReportNow(const std::string& fileName, const std::string& reason) {
    ReportErrorToPlatform(std::runtime_error(reason), "Loading tile map: " + fileName, "TmxReader::Parse", __LINE__);
}

// Every child of a "properties" element with a non-empty name (and, unless `keepEmptyValues`, a
// non-empty value); a later one of the same name wins.
void ReadProperties(xmlNodePtr properties, std::map<std::string, std::string>& out, bool keepEmptyValues) {
    for (xmlNodePtr child = properties->children; child != nullptr; child = child->next) {
        // The line breaks between tags are text nodes in libxml2's tree and carry no attributes.
        if (child->type != XML_ELEMENT_NODE) continue;
        const std::string name = GetAttribute(child, "name");
        const std::string value = GetAttribute(child, "value");
        if (name.empty() || (!keepEmptyValues && value.empty())) continue;
        out[name] = value;
    }
}

// "x,y x,y ...": a piece counts only when it is exactly two numbers.
void ReadPolygon(const std::string& text, float scale, std::vector<engine::CCPoint>& out) {
    for (const std::string& piece : StringUtils::Split(text, " ")) {
        const std::vector<std::string> parts = StringUtils::Split(piece, ",");
        if (parts.size() != 2) continue;
        float px = 0.f, py = 0.f;
        if (!StringUtils::FromString(px, parts[0]) || !StringUtils::FromString(py, parts[1])) continue;
        // Points are scaled only, not moved by the object's position or the map's top: at scale
        // 0.5, "10,20" becomes (5, 10).
        out.emplace_back(scale * px, scale * py);
    }
}

}  // namespace

void Prepare() { xmlInitParser(); }

void ReportProblems(const std::string& fileName, const std::vector<std::string>& problems) {
    for (const std::string& reason : problems) ReportNow(fileName, reason);
}

bool Parse(const char* data, size_t size, const std::string& fileName, float scale, TmxMap& out,
           std::vector<std::string>* problems) {
    auto Report = [problems](const std::string& file, const std::string& reason) {
        if (problems != nullptr)
            problems->push_back(reason);
        else
            ReportNow(file, reason);
    };
    // Emptied before the first check, so each early return leaves no data from a previous use.
    out = TmxMap();
    // xmlReadMemory takes its length as an int; a larger size would not survive the cast below.
    if (size > static_cast<size_t>(INT_MAX)) {
        Report(fileName, "the file is too large to be read");
        return false;
    }
    xmlInitParser();
    // NONET forbids network access while parsing, and the other two flags silence libxml2's own
    // messages, so a failure shows only through Report. From here on, each return has to free doc.
    xmlDocPtr doc = xmlReadMemory(data, static_cast<int>(size), fileName.c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        Report(fileName, "the file is not a well-formed XML document");
        return false;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (root == nullptr || !IsElement(root, "map")) {
        Report(fileName, "the root element is not \"map\"");
        xmlFreeDoc(doc);
        return false;
    }

    const float s = scale;
    out.width = ReadInt(GetAttribute(root, "width"));
    out.height = ReadInt(GetAttribute(root, "height"));
    // A side of exactly 4096 still passes, and so does 0, which is also what a missing or
    // unreadable size gives.
    if (out.width < 0 || out.height < 0 || out.width > kMaxMapSide || out.height > kMaxMapSide) {
        // The message is put together from out's sizes, so it has to come before out is emptied.
        Report(fileName, "the map size " + StringUtils::IntToString(out.width) + " x " +
                             StringUtils::IntToString(out.height) + " tiles is out of range; the map is left empty");
        xmlFreeDoc(doc);
        out = TmxMap();
        return false;
    }
    out.tileWidth = ReadFloat(GetAttribute(root, "tilewidth")) * s;
    out.tileHeight = ReadFloat(GetAttribute(root, "tileheight")) * s;
    // The map's height in design points: 20 tiles of 64 pixels at scale 0.5 give 32 * 20 = 640.
    const float mapTop = out.tileHeight * static_cast<float>(out.height);

    for (xmlNodePtr child = root->children; child != nullptr; child = child->next) {
        if (IsElement(child, "properties")) {
            ReadProperties(child, out.properties, false);
        } else if (IsElement(child, "objectgroup")) {
            auto group = std::make_unique<TileMapObjectGroup>();
            group->name = GetAttribute(child, "name");
            for (xmlNodePtr item = child->children; item != nullptr; item = item->next) {
                if (!IsElement(item, "object")) continue;
                auto object = std::make_unique<TileMapObject>();
                // ReadInt drops the fraction before scaling, so 12.5 at scale 2 gives 24, not 25.
                // A missing size gives 0.
                object->width = s * static_cast<float>(ReadInt(GetAttribute(item, "width")));
                object->height = s * static_cast<float>(ReadInt(GetAttribute(item, "height")));
                object->x = s * static_cast<float>(ReadInt(GetAttribute(item, "x")));
                // The file measures y downwards to the object's top edge; this turns it into the
                // height of its bottom edge. With mapTop 640 and scale 0.5, y 200 and height 100
                // give 640 - 100 - 50 = 490. It needs object->height already scaled.
                object->y = mapTop - s * static_cast<float>(ReadInt(GetAttribute(item, "y"))) - object->height;
                for (xmlNodePtr part = item->children; part != nullptr; part = part->next) {
                    // Unlike the map's own properties, an object's keep empty values, so a name
                    // without a value still counts as present.
                    if (IsElement(part, "properties"))
                        ReadProperties(part, object->properties, true);
                    else if (IsElement(part, "polygon"))
                        ReadPolygon(GetAttribute(part, "points"), s, object->points);
                }
                group->objects.push_back(std::move(object));
            }
            const std::string key = group->name;
            // A later group of the same name replaces the earlier one with all its objects; groups
            // without a name share the empty key.
            out.objectGroups[key] = std::move(group);
        }
    }
    xmlFreeDoc(doc);
    return true;
}

}  // namespace game::TmxReader
