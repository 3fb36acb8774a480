#pragma once
// Where the game finds its resource bundle when --resources is not given.
#include <string>

namespace app {

// The folder "resources" beside the running executable (the build writes the generated pack
// there: build/quillmoor and build/resources). Empty when the executable's path is unknown.
std::string DefaultResourcesDir();

// The same rule for a given executable path: "/a/b/quillmoor" -> "/a/b/resources".
std::string ResourcesDirNextTo(const std::string& executablePath);

// True when the folder holds the resolution folders the start-up chooses from (ipad/, ipadhd/).
bool LooksLikeResourceFolder(const std::string& dir);

}  // namespace app
