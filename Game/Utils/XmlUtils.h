#pragma once
// Small libxml2 helpers shared by the game's XML readers (skeletal animations, bones files, maps).
#include <string>

#include <libxml/tree.h>

namespace game {
namespace XmlUtils {

// The attribute's text, empty when it is missing or the node is not an element.
std::string GetProp(const xmlNode* node, const char* name);

// True when the node is an element whose name is exactly `name`.
bool IsElement(const xmlNode* node, const char* name);
// True when the node is an element whose name begins with the letter `initial`.
bool ElementStartsWith(const xmlNode* node, char initial);

// Initialises the library once per process (safe to call from every reader).
void EnsureParser();

// Parses a whole file held in memory, without network access; parse errors are kept in
// `error` (first message, with its line) instead of going to stderr. Null when malformed.
xmlDoc* ParseMemory(const unsigned char* data, size_t size, const std::string& url, std::string& error);

}  // namespace XmlUtils
}  // namespace game
