#include "Engine/Textures/ResourcePath.h"

namespace engine {

std::string ResolveResourcePath(const std::string& name) { return name; }

std::string ResolveRelativeResource(const std::string& file, const std::string& relativeTo) {
    if (!file.empty() && file[0] == '/') return file;
    size_t slash = relativeTo.rfind('/');
    return slash == std::string::npos ? file : relativeTo.substr(0, slash + 1) + file;
}

}  // namespace engine
