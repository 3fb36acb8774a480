// Feeds arbitrary text to the property-list reader (sprite sheets, particle descriptions, the
// engine's configuration), then walks what it read as a sheet's reader does: every dictionary's
// keys and values, every array, every text as a number.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Base/CCArray.h"
#include "Engine/Base/CCAutoreleasePool.h"
#include "Engine/Base/CCDictionary.h"
#include "Engine/Base/CCString.h"
#include "Engine/Files/CCFileUtils.h"
#include "Engine/Files/CCPlistReader.h"

// The reader only reads text it is given here: the file utilities stay out.
namespace engine {
CCFileUtils* CCFileUtils::sharedFileUtils() { return nullptr; }
bool CCFileUtils::getFileContents(const std::string&, std::string&) { return false; }
}  // namespace engine

namespace {

float Walk(engine::CCObject* value, int depth) {
    if (!value || depth > 64) return 0;
    float sum = 0;
    if (auto* text = dynamic_cast<engine::CCString*>(value)) {
        sum += float(text->intValue()) + text->floatValue() + float(text->boolValue()) + float(text->length());
    } else if (auto* array = dynamic_cast<engine::CCArray*>(value)) {
        for (engine::CCObject* item : array->data()) sum += Walk(item, depth + 1);
    } else if (auto* dict = dynamic_cast<engine::CCDictionary*>(value)) {
        if (engine::CCArray* keys = dict->allKeys())
            for (engine::CCObject* key : keys->data()) {
                auto* name = dynamic_cast<engine::CCString*>(key);
                if (name) sum += Walk(dict->objectForKey(name->getCString()), depth + 1);
            }
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PlistReader reader;
    engine::CCObject* root = reader.readRoot(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    volatile float sink = Walk(root, 0);
    (void)sink;
    engine::CCPoolManager::sharedPoolManager()->pop();  // what the reader made goes
    return 0;
}
