/*
 * Checks how the shared file utilities turn names into paths, read whole files and load plists.
 * The lookup and read tests build a small tree in a temporary folder and make it the resource
 * root, while the plist tests read fixture files by full path. Root, search paths and resolution
 * folders are state of one shared object, so the fixture puts them back after each test. Found
 * paths are cached, so a change on disk may stay unseen until a purge.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Support/TempDir.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Makes the parent folders first, since opening a stream does not create them. Binary mode keeps
// null bytes and line endings as given, and the temporary stream closes at the end of the
// statement, so the text is on disk when this returns.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Ends in a slash, so that a bare file name can be appended.
const std::string kPlists = std::string(QUILL_TEST_FIXTURES) + "/Engine/plist/";

}  // namespace

class FilesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_files = CCFileUtils::sharedFileUtils();
        m_oldRoot = m_files->getResourceRoot();
        m_oldPaths = m_files->getSearchPaths();
    }
    void TearDown() override {
        // Root and search paths go back to the values saved in SetUp(); the resolution order is
        // not saved but emptied. Without this a later test would search a deleted temporary
        // folder.
        m_files->setResourceRoot(m_oldRoot);
        m_files->setSearchPaths(m_oldPaths);
        m_files->setSearchResolutionsOrder({});
        EngineTest::TearDown();
    }
    CCFileUtils* m_files = nullptr;
    std::string m_oldRoot;
    std::vector<std::string> m_oldPaths;
};

TEST_F(FilesTest, SearchPathsResolveRelativeNames) {
    testsupport::TempDir dir;
    writeFile(dir.path() / "ipad/tilesets/forest.tmx", "<map/>");
    writeFile(dir.path() / "ipad/trap_strong wind 1.mp3", "id3");
    writeFile(dir.path() / "ipadhd/only-hd.png", "png");
    m_files->setResourceRoot(dir.str());
    m_files->setSearchPaths({"ipad"});

    EXPECT_EQ(m_files->fullPathForFilename("tilesets/forest.tmx"), dir.file("ipad/tilesets/forest.tmx"));
    EXPECT_EQ(m_files->fullPathForFilename("trap_strong wind 1.mp3"), dir.file("ipad/trap_strong wind 1.mp3"));
    // A miss returns the name unchanged; other search-path folders are not consulted.
    EXPECT_EQ(m_files->fullPathForFilename("only-hd.png"), "only-hd.png");
    EXPECT_TRUE(m_files->isFileExist("tilesets/forest.tmx"));
    EXPECT_FALSE(m_files->isFileExist("tilesets/cave.tmx"));
    EXPECT_FALSE(m_files->isFileExist("only-hd.png"));
    EXPECT_TRUE(m_files->isFileExist(dir.file("ipadhd/only-hd.png")));  // absolute: on disk
    EXPECT_FALSE(m_files->isFileExist(dir.file("nothing")));
    // An absolute name comes back as it is, with no file of that name needed.
    EXPECT_EQ(m_files->fullPathForFilename("/abs/name.png"), "/abs/name.png");
    // The last part of the second path is replaced by the name, which is how a sheet finds the
    // image beside it; neither file has to exist.
    EXPECT_EQ(m_files->fullPathFromRelativeFile("sheet.png", "/res/ipad/sheets/sheet.plist"), "/res/ipad/sheets/sheet.png");

    // Cached until purged: a file that disappears still resolves until purgeCachedData.
    std::filesystem::remove(dir.path() / "ipad/tilesets/forest.tmx");
    EXPECT_TRUE(m_files->isFileExist("tilesets/forest.tmx"));
    director()->purgeCachedData();
    EXPECT_FALSE(m_files->isFileExist("tilesets/forest.tmx"));

    // Resolution folders inside each search path, in order.
    writeFile(dir.path() / "ipad/hd/x.png", "hd");
    writeFile(dir.path() / "ipad/x.png", "sd");
    m_files->setSearchResolutionsOrder({"hd", ""});
    // x.png lies in the search folder and in its hd subfolder; hd wins because it comes first in
    // the order.
    EXPECT_EQ(m_files->fullPathForFilename("x.png"), dir.file("ipad/hd/x.png"));
}

TEST_F(FilesTest, WholeFileReadsAndTheWritablePath) {
    testsupport::TempDir dir;
    // The length is given because a string built from the bare literal would end at the null byte:
    // a, null, b, CR, LF and c make 6 bytes.
    std::string bytes("a\0b\r\nc", 6);
    writeFile(dir.path() / "data.bin", bytes);
    m_files->setResourceRoot(dir.str());
    m_files->setSearchPaths({""});
    for (const char* mode : {"r", "rb"}) {
        // Starts at a wrong value, so a call that leaves the size alone is noticed.
        unsigned long size = 99;
        unsigned char* data = m_files->getFileData("data.bin", mode, &size);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), bytes);
        // The buffer belongs to the caller and comes from new[].
        delete[] data;
    }
    unsigned long size = 99;
    EXPECT_EQ(m_files->getFileData("missing.bin", "rb", &size), nullptr);
    EXPECT_EQ(size, 0u);

    m_files->setWritablePath(dir.file("saves/deep"));
    std::string writable = m_files->getWritablePath();
    EXPECT_EQ(writable, dir.file("saves/deep") + "/");
    // Neither saves nor deep existed before, so the folders were made on the way, parents
    // included.
    EXPECT_TRUE(std::filesystem::is_directory(writable));
}

TEST_F(FilesTest, PlistKeepsDocumentOrderAndTypes) {
    CCDictionary* dict = CCDictionary::createWithContentsOfFile((kPlists + "sheet.plist").c_str());
    ASSERT_NE(dict, nullptr);
    auto* frames = dynamic_cast<CCDictionary*>(dict->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    std::vector<std::string> names;
    CCDictElement* el = nullptr;
    CCDICT_FOREACH(frames, el) { names.push_back(el->getStrKey()); }
    // run_02 comes first as in the document; a dictionary sorted by key would give run_01 first.
    EXPECT_EQ(names, (std::vector<std::string>{"hero/run_02.png", "hero/run_01.png"}));
    auto* run2 = static_cast<CCDictionary*>(frames->objectForKey("hero/run_02.png"));
    EXPECT_STREQ(run2->valueForKey("frame")->getCString(), "{{2,2},{64,80}}");
    EXPECT_TRUE(run2->valueForKey("rotated")->boolValue());
    EXPECT_FALSE(static_cast<CCDictionary*>(frames->objectForKey("hero/run_01.png"))->valueForKey("rotated")->boolValue());
    auto* meta = static_cast<CCDictionary*>(dict->objectForKey("metadata"));
    EXPECT_EQ(meta->valueForKey("format")->intValue(), 2);
    EXPECT_FLOAT_EQ(meta->valueForKey("scale")->floatValue(), 1.5f);
    EXPECT_STREQ(meta->valueForKey("textureFileName")->getCString(), "sheet one.png");
    EXPECT_STREQ(meta->valueForKey("empty")->getCString(), "");
    auto* list = dynamic_cast<CCArray*>(meta->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    // Spaces around a value are part of it and must not be trimmed.
    EXPECT_STREQ(static_cast<CCString*>(list->objectAtIndex(1))->getCString(), "  padded  ");
    EXPECT_NE(dynamic_cast<CCDictionary*>(list->objectAtIndex(2)), nullptr);

    // A file with an array at the top has its own loader; the dictionary reader refuses this same
    // file in the next test.
    CCArray* top = m_files->createCCArrayWithContentsOfFile(kPlists + "list.plist");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->count(), 2u);
}

TEST_F(FilesTest, MalformedPlistsGiveNullAndAClearError) {
    struct Case {
        const char* file;
        const char* errorPart;
    };
    const Case cases[] = {
        {"truncated.plist", "malformed XML"},
        {"orphan-key.plist", "key \"orphan\" has no value"},
        {"value-without-key.plist", "expected <key>"},
        {"not-a-plist.xml", "not <plist>"},
        {"empty.plist", "malformed XML"},
        {"list.plist", "not a <dict>"},
        {"absent.plist", "file not found"},
    };
    for (const Case& c : cases) {
        // A new reader for each case, so an error left by the case before cannot satisfy the
        // checks.
        PlistReader reader;
        EXPECT_EQ(reader.readDictionaryFile(kPlists + c.file), nullptr) << c.file;
        EXPECT_NE(reader.lastError().find(c.errorPart), std::string::npos) << c.file << ": " << reader.lastError();
        // The message must name the file as well as the reason, or a failed load could not be
        // traced to its source.
        EXPECT_NE(reader.lastError().find(c.file), std::string::npos) << reader.lastError();
        EXPECT_EQ(CCDictionary::createWithContentsOfFile((kPlists + c.file).c_str()), nullptr);
    }
}
