#pragma once
// The screen and file set-up the tests share: a fresh director on a renderer of the test's own, a
// frame showing the 480 x 320 design screen without borders, the screen helpers measured again,
// and the file utilities pointed at a resource folder. Each test still says which frame, scale,
// root and search paths it needs.
#include <string>
#include <vector>

namespace engine {
class Renderer;
}

namespace testsupport {

// Resets the director, hands it `renderer` and shows the design screen on a frame of the given size.
void StartDirector(engine::Renderer* renderer, float frameWidth = 960, float frameHeight = 640);
// Resets the director again and takes its renderer back.
void StopDirector();
// The design screen on a frame of the given size, for the running director.
void ShowDesignScreen(float frameWidth, float frameHeight);
// Measures the screen helpers again for the current frame, with the art scaled by `resourceScale`.
void ResetScreenUtils(float resourceScale = 1.0f);
// Files are looked up under `root` in each of `searchPaths`, in order.
void UseResourceFiles(const std::string& root, const std::vector<std::string>& searchPaths);

// For the span of a test: files are looked up as UseResourceFiles sets, without the full paths found
// before; then the root and search paths met are set again, and the paths found meanwhile forgotten.
class ScopedResourceFiles {
public:
    ScopedResourceFiles(const std::string& root, const std::vector<std::string>& searchPaths);
    ~ScopedResourceFiles();
    ScopedResourceFiles(const ScopedResourceFiles&) = delete;
    ScopedResourceFiles& operator=(const ScopedResourceFiles&) = delete;

private:
    std::string m_root;
    std::vector<std::string> m_searchPaths;
};

}  // namespace testsupport
