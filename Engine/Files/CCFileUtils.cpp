/*
 * Turns the names the game uses into paths on disk and loads what stands there. Lookups go through
 * resolve, which tries each search path with each resolution folder and remembers hits in a cache;
 * the setters that change where it looks empty that cache. Reading builds on the lookup, and the
 * property list calls hand the name to a PlistReader, which comes back to the shared object for
 * the bytes. One shared object holds the settings, the cache and the data folder.
 */
#include "Engine/Files/CCFileUtils.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Engine/Base/CCMacros.h"
#include "Engine/Director/CCDirector.h"
#include "Engine/Files/CCPlistReader.h"

namespace engine {

namespace {

CCFileUtils* g_fileUtils = nullptr;

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Empty parts drop out without leaving a stray slash, so the default "" search path or resolution
// adds nothing: "" and "a.png" give "a.png".
std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

// An empty folder stays empty, since getWritablePath takes that as not yet set.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string defaultDataFolder() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return joinPath(xdg, "quillmoor");
    if (const char* home = std::getenv("HOME"); home && *home) return joinPath(home, ".local/share/quillmoor");
    return "/tmp/quillmoor";
}

}  // namespace

CCFileUtils* CCFileUtils::sharedFileUtils() {
    if (!g_fileUtils) {
        g_fileUtils = new CCFileUtils();  // kept for the run, never destroyed at exit
        // Registered together with the creation of the object, so the hook is added once.
        CCDirector::addPurgeCachedDataHook([] {
            if (g_fileUtils) g_fileUtils->purgeCachedEntries();
        });
    }
    return g_fileUtils;
}

void CCFileUtils::purgeFileUtils() {
    // Assigns a fresh object over the old one, so pointers already handed out stay valid while the
    // paths, cache and data folder return to their defaults.
    if (g_fileUtils) *g_fileUtils = CCFileUtils();
}

CCFileUtils::CCFileUtils() = default;

void CCFileUtils::setResourceRoot(const std::string& dir) {
    m_resourceRoot = dir;
    m_fullPathCache.clear();
}

void CCFileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    // The list is kept from being empty because resolve loops over it; with no entry no relative
    // name would be found.
    m_searchPaths = paths.empty() ? std::vector<std::string>{""} : paths;
    m_fullPathCache.clear();
}

void CCFileUtils::addSearchPath(const std::string& path) {
    // The first path added takes the place of the default "" entry: adding "a" and then "b" gives
    // "a", "b".
    if (m_searchPaths.size() == 1 && m_searchPaths[0].empty())
        m_searchPaths[0] = path;
    else
        m_searchPaths.push_back(path);
    m_fullPathCache.clear();
}

void CCFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    m_resolutions = order.empty() ? std::vector<std::string>{""} : order;
    m_fullPathCache.clear();
}

// Search paths form the outer loop, so an earlier path wins over a better resolution in a later
// one. With root "res", path "img" and resolutions "hd" and "", the name "a.png" is tried as
// "res/img/hd/a.png", then "res/img/a.png". Misses are not cached, so a file created later can
// still be found.
bool CCFileUtils::resolve(const std::string& name, std::string& out) {
    if (auto it = m_fullPathCache.find(name); it != m_fullPathCache.end()) {
        out = it->second;
        return true;
    }
    for (const std::string& search : m_searchPaths) {
        std::string base = isAbsolutePath(search) ? search : joinPath(m_resourceRoot, search);
        for (const std::string& resolution : m_resolutions) {
            std::string candidate = joinPath(joinPath(base, resolution), name);
            if (isRegularFile(candidate)) {
                m_fullPathCache.emplace(name, candidate);
                out = candidate;
                return true;
            }
        }
    }
    return false;
}

std::string CCFileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty() || isAbsolutePath(name)) return name;
    std::string full;
    return resolve(name, full) ? full : name;
}

std::string CCFileUtils::fullPathFromRelativeFile(const std::string& file, const std::string& relativeTo) {
    std::size_t slash = relativeTo.find_last_of('/');
    if (slash == std::string::npos) return file;
    return relativeTo.substr(0, slash + 1) + file;
}

bool CCFileUtils::isFileExist(const std::string& path) {
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return isRegularFile(path);
    std::string full;
    return resolve(path, full);
}

bool CCFileUtils::getFileContents(const std::string& name, std::string& out) {
    std::string full = fullPathForFilename(name);
    std::ifstream in(full, std::ios::binary);
    // Opening a folder as a stream can succeed, so the kind of file is tested as well.
    if (!in || !isRegularFile(full)) return false;
    in.seekg(0, std::ios::end);
    std::streamoff length = in.tellg();
    if (length < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(length));
    // An empty file skips the read and counts as success with an empty string.
    if (length > 0 && !in.read(&out[0], length)) return false;
    return true;
}

unsigned char* CCFileUtils::getFileData(const char* name, const char* mode, unsigned long* size) {
    if (size) *size = 0;
    if (!name) return nullptr;
    (void)mode;  // text and binary reads are the same on this platform
    std::string contents;
    if (!getFileContents(name, contents)) return nullptr;
    // The extra byte holds the terminator and is not counted in `size`, so an empty file gives a
    // one-byte buffer, not null.
    auto* buffer = new unsigned char[contents.size() + 1];
    std::memcpy(buffer, contents.data(), contents.size());
    buffer[contents.size()] = 0;  // callers parsing text may rely on a terminator
    if (size) *size = static_cast<unsigned long>(contents.size());
    return buffer;
}

void CCFileUtils::setWritablePath(const std::string& dir) { m_writablePath = withSlash(dir); }

std::string CCFileUtils::getWritablePath() {
    if (m_writablePath.empty()) m_writablePath = withSlash(defaultDataFolder());
    std::error_code ec;
    // Runs on every call, so a folder removed during the run is made again; a failure is logged
    // and the path is still returned.
    std::filesystem::create_directories(m_writablePath, ec);
    if (ec) CCLog("CCFileUtils: cannot create the data folder %s: %s", m_writablePath.c_str(), ec.message().c_str());
    // The absolute form is stored, so a later change of working directory does not move the data
    // folder.
    if (!isAbsolutePath(m_writablePath)) m_writablePath = withSlash(std::filesystem::absolute(m_writablePath, ec).string());
    return m_writablePath;
}

CCDictionary* CCFileUtils::createCCDictionaryWithContentsOfFile(const std::string& name) {
    PlistReader reader;
    return reader.readDictionaryFile(name);
}

CCArray* CCFileUtils::createCCArrayWithContentsOfFile(const std::string& name) {
    PlistReader reader;
    return reader.readArrayFile(name);
}

}  // namespace engine
