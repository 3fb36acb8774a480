#pragma once
// Finding and reading the game's files. Relative names resolve through the search paths (each
// relative to the resource root, with the resolution directories inside each), first hit wins
// and is cached; absolute names are used as they are. The writable path is the data folder.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class CCArray;
class CCDictionary;

class CCFileUtils {
public:
    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    // The folder that holds the search-path folders (default: the working directory).
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return m_resourceRoot; }
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    void addSearchPath(const std::string& path);
    // Subfolders tried inside each search path, in order (default: none, i.e. {""}).
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return m_resolutions; }

    // The full path of an existing file, or `name` unchanged when none is found.
    std::string fullPathForFilename(const std::string& name);
    // The folder of `relativeTo` followed by `file`.
    std::string fullPathFromRelativeFile(const std::string& file, const std::string& relativeTo);
    // Absolute paths are tested on disk; relative ones through the search paths.
    bool isFileExist(const std::string& path);
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    // The whole file in a new[] buffer the caller frees with delete[]; null (size 0) when missing.
    // "r" and "rb" read the same bytes.
    unsigned char* getFileData(const char* name, const char* mode, unsigned long* size);
    // The whole file; false when missing or unreadable.
    bool getFileContents(const std::string& name, std::string& out);

    // The data folder, absolute and ending in "/", created when missing.
    std::string getWritablePath();
    void setWritablePath(const std::string& dir);

    // Forgets the cached full paths.
    void purgeCachedEntries() { m_fullPathCache.clear(); }

    // Property lists (XML) through the search paths; null when missing or malformed.
    CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& name);
    CCArray* createCCArrayWithContentsOfFile(const std::string& name);

private:
    CCFileUtils();
    bool resolve(const std::string& name, std::string& out);
    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths{""};
    std::vector<std::string> m_resolutions{""};
    std::unordered_map<std::string, std::string> m_fullPathCache;
    std::string m_writablePath;
};

}  // namespace engine
