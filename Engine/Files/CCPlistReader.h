#pragma once
// Reads XML property lists: dict → CCDictionary (keys in document order), array → CCArray,
// string / integer / real / date / data → CCString with the element's text, true / false →
// CCString "1" / "0". A missing or malformed file gives null and a message in lastError().
#include <string>

namespace engine {

class CCArray;
class CCDictionary;
class CCObject;

class PlistReader {
public:
    // Both return a new autoreleased container, or null.
    CCDictionary* readDictionaryFile(const std::string& name);
    CCArray* readArrayFile(const std::string& name);
    // From text in memory (`origin` names it in messages).
    CCObject* readRoot(const std::string& xml, const std::string& origin);

    const std::string& lastError() const { return m_error; }

private:
    CCObject* readFileRoot(const std::string& name);
    std::string m_error;
};

}  // namespace engine
