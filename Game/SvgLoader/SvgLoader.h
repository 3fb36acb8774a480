#pragma once
// Reads the game's SVG geometry files into an ElementContainer: every path and rect element of the
// root's namespace (except direct children of a marker) becomes a polygon, circle, rectangle or
// curve, indexed by the properties written in the text of its first child element.
//
// The reader understands the subset the game's files are written in: path tokens separated by
// single spaces, each point one "x,y" token, and only "translate(" and "matrix(" transforms.
// What it cannot read is skipped; a file that cannot be read or parsed, and elements, properties
// and transforms it cannot read, are reported with the file and the element named.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <box2d/box2d.h>

namespace game {

class ElementContainer;
class XmlElement;

namespace SvgLoader {

// Reads a bundle file (through the engine's file utilities) and adds its elements to the
// container. Earlier elements stay; the container's height is replaced.
void Load(const std::string& fileName, ElementContainer& container);
// The same for a document already in memory; `fileName` names it in reports.
void LoadFromMemory(const char* data, size_t size, const std::string& fileName, ElementContainer& container);

// Chooses the element type from the tag and the path data and adds the element; returns it, or
// null when nothing was added.
XmlElement* CreateElement(const std::string& tag, const std::string& id, const std::vector<std::string>& values,
                          const std::string& transform, const std::string& properties, ElementContainer& container);

// "key:value;key:value": pairs added unless the key is present (the first occurrence wins);
// pieces without exactly one ":" are skipped; nothing is trimmed.
void ParseStyle(std::map<std::string, std::string>& properties, const std::string& text);
// The pieces of `text` that ParseStyle skips, empty pieces left out.
std::vector<std::string> UnreadableStylePieces(const std::string& text);
// One "x,y" pair; on failure `point` is left unchanged.
bool ParsePoint(const std::string& text, b2Vec2& point);
// "translate(x,y)" or "matrix(a,b,c,d,e,f)". The matrix is reset to the identity first; the
// translation is only written by a form that is read.
bool ParseTransform(const std::string& text, b2Vec2& translation, b2Mat22& matrix);
// The text without the suffix when the suffix is not empty, shorter than the text and ends it.
std::string StripSuffix(const std::string& text, const std::string& suffix);

}  // namespace SvgLoader
}  // namespace game
