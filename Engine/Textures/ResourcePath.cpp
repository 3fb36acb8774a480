/*
 * Turns resource names into full paths through the shared CCFileUtils; a relative resource that
 * starts with a slash is returned as it is.
 */
#include "Engine/Textures/ResourcePath.h"

#include "Engine/Files/CCFileUtils.h"

namespace engine {

std::string ResolveResourcePath(const std::string& name) {
    return CCFileUtils::sharedFileUtils()->fullPathForFilename(name);
}

std::string ResolveRelativeResource(const std::string& file, const std::string& relativeTo) {
    if (!file.empty() && file[0] == '/') return file;
    return CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(file, relativeTo);
}

}  // namespace engine
