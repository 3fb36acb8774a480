/*
 * Saves the shared CCFileUtils settings on construction and puts them back on destruction, so a
 * FixtureFiles held as a local covers just its own scope.
 */
#pragma once
// Points the engine's file utilities at tests/fixtures/Assets for one test and restores them.
#include <string>
#include <vector>

#include "Engine/engine.h"

namespace assetstest {

// Ends in a slash, so a file name can be appended directly.
inline std::string FixtureDir() { return std::string(QUILL_TEST_FIXTURES) + "/Assets/"; }

class FixtureFiles {
public:
    explicit FixtureFiles(const std::string& root = FixtureDir()) {
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        m_root = files->getResourceRoot();
        m_paths = files->getSearchPaths();
        m_resolutions = files->getSearchResolutionsOrder();
        files->setResourceRoot(root);
        files->setSearchPaths({""});
        files->setSearchResolutionsOrder({""});
        // Purged after the settings change, so that nothing cached under the earlier paths answers
        // for the new ones.
        files->purgeCachedEntries();
    }
    ~FixtureFiles() {
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        // Nested instances must end in reverse order, or an outer root would be overwritten by an
        // inner one.
        files->setResourceRoot(m_root);
        files->setSearchPaths(m_paths);
        files->setSearchResolutionsOrder(m_resolutions);
        files->purgeCachedEntries();
    }

private:
    std::string m_root;
    std::vector<std::string> m_paths;
    std::vector<std::string> m_resolutions;
};

}  // namespace assetstest
