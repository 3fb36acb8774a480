/*
 * Finds the resource bundle by following the /proc/self/exe link to the running binary, and checks
 * that a candidate folder has the expected subfolders.
 */
#include "App/ResourceFolder.h"

#include <filesystem>
#include <system_error>

namespace app {

std::string ResourcesDirNextTo(const std::string& executablePath) {
    // Without this check an empty path would give the relative folder "resources", looked up in
    // the working directory.
    if (executablePath.empty()) return {};
    std::filesystem::path folder = std::filesystem::path(executablePath).parent_path();
    return (folder / "resources").string();
}

std::string DefaultResourcesDir() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return ResourcesDirNextTo(self.string());
}

bool LooksLikeResourceFolder(const std::string& dir) {
    std::error_code ec;
    // With the error_code overloads a missing or unreadable folder counts as false instead of
    // throwing.
    return !dir.empty() && std::filesystem::is_directory(std::filesystem::path(dir) / "ipad", ec) &&
           std::filesystem::is_directory(std::filesystem::path(dir) / "ipadhd", ec);
}

}  // namespace app
