#pragma once
// Resolution of bundle file names for the drawing side (textures, sheets, fonts, particles, sounds).
#include <string>

namespace engine {

// The full path of a bundle file: absolute names unchanged, others through the search path.
std::string ResolveResourcePath(const std::string& name);
// `file` in the folder of `relativeTo` (sheet and font textures).
std::string ResolveRelativeResource(const std::string& file, const std::string& relativeTo);

}  // namespace engine
