// SvgLoader::Load: the bundle side of the SVG reader (kept apart from the reader itself, which
// needs nothing of the engine).
#include <memory>

#include "Engine/engine.h"
#include "Game/SvgLoader/SvgLoader.h"

namespace game::SvgLoader {

void Load(const std::string& fileName, ElementContainer& container) {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(
        engine::CCFileUtils::sharedFileUtils()->getFileData(fileName.c_str(), "r", &size));
    LoadFromMemory(reinterpret_cast<const char*>(data.get()), data ? size : 0, fileName, container);
}

}  // namespace game::SvgLoader
