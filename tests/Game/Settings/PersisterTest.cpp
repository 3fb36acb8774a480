#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Game/Settings/KeychainWrapper.h"
#include "Engine/Files/AtomicFile.h"
#include "Game/Foundation/GameEnums.h"
#include "Engine/Files/MD5.h"
#include "Game/Settings/Persister.h"
#include "Game/Settings/SaveBatch.h"
#include "Game/Settings/SaveCheck.h"
#include "Game/Settings/SaveWriter.h"
#include "Game/Settings/WritableFolder.h"
#include "Platform/Desktop/FileSecureItemStore.h"
#include "Support/FakePlatformService.h"
#include "Support/FakeSecureItemStore.h"
#include "Support/TempDir.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

enum TestShopCategory : int32_t { CategoryWeapons = 0, CategoryArmour = 3 };

class TestStore : public Persister {
public:
    explicit TestStore(const std::string& file = "test.dat") : Persister(file) {}
    void SetIndex(int32_t index) { m_index = index; }
    void SetAutoSave(bool on) { m_autoSave = on; }
    void Clear() { m_entries.clear(); }
    using Persister::Serialize;
};

std::string ReadFile(const std::string& path) {
    std::string bytes;
    engine::ReadWholeFile(path, bytes);
    return bytes;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// One of every value kind, with its defaults.
void RegisterAllKinds(TestStore& store) {
    store.AddValue("text", std::string("default"));
    store.AddValue("empty", std::string("not empty"));
    store.AddValue("count", 7L);
    store.AddValue("flag", false);
    store.AddValue("volume", 1.0f);
    store.AddValue("zone", LevelCity);
    store.AddValue("language", LanguageEnglish);
    store.AddValue("category", CategoryWeapons);
}

}  // namespace

class PersisterTest : public ::testing::Test {
protected:
    testsupport::ScopedPlatformService m_platform;
    testsupport::ScopedSecureStore m_secure;
    std::string Path(const std::string& name) const { return m_secure.folder().file(name); }
};

TEST_F(PersisterTest, EveryValueKindSurvivesARestart) {
    {
        TestStore store;
        RegisterAllKinds(store);
        store.Load();  // no file yet: defaults
        EXPECT_EQ(store.GetString("text", "?"), "default");
        store.SetAutoSave(false);
        store.SetValue<std::string>("text", "h\xC3\xA9llo world");
        store.SetValue<std::string>("empty", "");
        store.SetValue("count", -123456L);
        store.SetValue("flag", true);
        store.SetValue("volume", 0.35f);
        store.SetValue("zone", LevelSwamp);
        store.SetValue("language", LanguageKorean);
        store.SetValue("category", CategoryArmour);
        store.Save();
    }
    m_secure.Reinstall();  // a fresh secure store over the same item, as after a restart
    TestStore store;
    RegisterAllKinds(store);
    store.Load();
    EXPECT_EQ(store.GetString("text", "?"), "h\xC3\xA9llo world");
    EXPECT_EQ(store.GetString("empty", "?"), "");
    EXPECT_EQ(store.GetValue<long>("count"), -123456L);
    EXPECT_TRUE(store.GetValue<bool>("flag"));
    EXPECT_EQ(store.GetValue<float>("volume"), 0.35f);
    EXPECT_EQ(store.GetValue<LevelType>("zone"), LevelSwamp);
    EXPECT_EQ(store.GetValue<TextLanguage>("language"), LanguageKorean);
    EXPECT_EQ(store.GetValue<TestShopCategory>("category"), CategoryArmour);
    EXPECT_TRUE(m_platform->reports.empty());

    // The digest record is the MD5 of the file under "persister_hash_" + its name in the folder.
    engine::MD5 md5;
    const std::string bytes = ReadFile(Path("test.dat"));
    md5.Update(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(m_secure.store()->GetString("persister_hash_test.dat"), md5.Finalize().HexDigest());
    EXPECT_EQ(store.GetFilePath(), Path("test.dat"));
}

TEST_F(PersisterTest, FileLayout) {
    TestStore empty("empty.dat");
    empty.Save();
    EXPECT_EQ(ReadFile(Path("empty.dat")), Bytes({0, 0, 0, 0}));
    empty.Load();

    TestStore store("layout.dat");
    store.AddValue("ts", 0L);
    store.AddValue("data", std::string());
    store.SetAutoSave(false);
    store.SetValue<std::string>("data", "abc");
    store.SetValue("ts", 5L);
    store.Save();
    EXPECT_EQ(ReadFile(Path("layout.dat")),
              Bytes({2, 0, 0, 0, 4, 0, 0, 0, 'd', 'a', 't', 'a', 0, 3, 0, 0, 0, 'a', 'b', 'c', 0, 2, 0, 0, 0, 't', 's',
                     0, 5, 0, 0, 0}));
    EXPECT_FALSE(fs::exists(Path("layout.dat.pending")));
}

TEST_F(PersisterTest, RegisteringAndSettingByName) {
    TestStore store;
    store.AddValue("a", 1L);
    store.SetValue("a", 2L);  // auto-save on: saved at once
    store.AddValue("a", 9L);  // already registered: current value and default stay
    EXPECT_EQ(store.GetValue<long>("a"), 2L);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetString("a", "not a text"), "not a text");

    fs::remove(Path("test.dat"));
    store.SetValue("nobody", 3L);  // unregistered: ignored, nothing written
    store.SetValue("a", 9.0f);     // registered with another type: ignored too
    EXPECT_FALSE(fs::exists(Path("test.dat")));
    store.SetValue("a", 2L);  // the same value still saves
    EXPECT_TRUE(fs::exists(Path("test.dat")));
}

TEST_F(PersisterTest, GetValueOfAnUnregisteredNameStopsTheProgram) {
    TestStore store;
    EXPECT_DEATH(store.GetValue<long>("nobody"), "GetValue");
}

TEST_F(PersisterTest, FileNamesWithAnIndex) {
    struct Case { const char* name; int index; const char* file; };
    const Case cases[] = {{"gamesettings.dat", 3, "gamesettings3.dat"}, {"gamesettings.dat", 2, "gamesettings2.dat"},
                          {"noextension", 3, "noextension3"},          {".hidden", 3, ".hidden3"},
                          {"gamesettings.dat", 0, "gamesettings.dat"}};
    for (const Case& c : cases) {
        TestStore store(c.name);
        store.SetIndex(c.index);
        EXPECT_EQ(store.GetFilePath(), Path(c.file)) << c.name << " " << c.index;
    }
}

TEST_F(PersisterTest, AChangedFileIsReportedKeptAsideAndNotLoaded) {
    auto saveOriginal = [&] {
        TestStore store;
        RegisterAllKinds(store);
        store.SetValue("count", 99L);
    };
    struct Damage { const char* what; std::function<void()> apply; };
    const std::string path = Path("test.dat");
    const std::string key = "persister_hash_test.dat";
    const Damage damages[] = {
        {"one byte changed", [&] { std::string b = ReadFile(path); b[b.size() - 3] ^= 0x01; engine::WriteFileAtomically(path, b); }},
        {"cut short", [&] { std::string b = ReadFile(path); engine::WriteFileAtomically(path, b.substr(0, b.size() / 2)); }},
        {"digest record removed", [&] { m_secure.store()->SetString(key, ""); }},
    };
    // Each damage keeps its own copy: the earlier ones are never written over.
    const std::string copies[] = {path + ".damaged", path + ".damaged.1", path + ".damaged.2"};
    for (size_t i = 0; i < std::size(damages); ++i) {
        const Damage& d = damages[i];
        saveOriginal();
        d.apply();
        const std::string damaged = ReadFile(path);
        m_platform->reports.clear();
        TestStore store;
        RegisterAllKinds(store);
        store.Load();
        EXPECT_EQ(store.GetValue<long>("count"), 7L) << d.what;  // the default
        ASSERT_EQ(m_platform->reports.size(), 1u) << d.what;
        EXPECT_EQ(m_platform->reports[0].function, "Persister::Load");
        EXPECT_EQ(ReadFile(copies[i]), damaged) << d.what;  // nothing lost before the report
        EXPECT_NE(m_platform->reports[0].reason.find(copies[i]), std::string::npos) << m_platform->reports[0].reason;
        // The file was written again from what was kept: the next start loads it without a report.
        m_platform->reports.clear();
        TestStore next;
        RegisterAllKinds(next);
        next.Load();
        EXPECT_TRUE(m_platform->reports.empty()) << d.what;

        // The next save writes a fresh file and record, which then load.
        store.SetValue("count", 5L);
        TestStore again;
        RegisterAllKinds(again);
        again.Load();
        EXPECT_EQ(again.GetValue<long>("count"), 5L) << d.what;
    }
}

// A start that sets a file aside never overwrites a copy an earlier start kept: the next name is
// taken and the report says which. With every name taken, nothing is written over the damaged file.
TEST_F(PersisterTest, SetAsideCopiesAreNeverOverwritten) {
    const std::string path = Path("test.dat");
    const std::string names[] = {".damaged", ".damaged.1", ".damaged.2", ".damaged.3", ".damaged.4"};
    std::vector<std::string> kept;
    for (const std::string& name : names) {
        {
            TestStore store;
            RegisterAllKinds(store);
            store.SetValue("count", 10L + static_cast<long>(kept.size()));
        }
        std::string b = ReadFile(path);
        b[b.size() - 3] ^= 0x01;
        engine::WriteFileAtomically(path, b);
        kept.push_back(b);
        m_platform->reports.clear();
        TestStore store;
        RegisterAllKinds(store);
        store.Load();
        ASSERT_EQ(m_platform->reports.size(), 1u) << name;
        EXPECT_NE(m_platform->reports[0].reason.find("a copy was kept as " + path + name), std::string::npos)
            << m_platform->reports[0].reason;
    }
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(ReadFile(path + names[i]), kept[i]) << names[i];

    {
        TestStore store;
        RegisterAllKinds(store);
        store.SetValue("count", 20L);
    }
    std::string b = ReadFile(path);
    b[b.size() - 3] ^= 0x01;
    engine::WriteFileAtomically(path, b);
    m_platform->reports.clear();
    TestStore store;
    RegisterAllKinds(store);
    store.Load();
    ASSERT_EQ(m_platform->reports.size(), 1u);
    EXPECT_NE(m_platform->reports[0].reason.find("no copy could be kept"), std::string::npos)
        << m_platform->reports[0].reason;
    EXPECT_EQ(ReadFile(path), b) << "the only copy was written over";
    EXPECT_FALSE(fs::exists(path + ".damaged.5"));
}

// A file far larger than any save is damaged: it is never read into memory, keeps its bytes under
// a second name (no copy of them is made), and a fresh file takes its place. Save checks refuse it
// alike.
TEST_F(PersisterTest, AFileLargerThanAnySaveIsSetAsideWithoutBeingRead) {
    const std::string path = Path("test.dat");
    {
        TestStore store;
        RegisterAllKinds(store);
        store.SetValue("count", 99L);
    }
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(64) << 20), 0);  // sparse: takes no room
    struct stat big {};
    ASSERT_EQ(::stat(path.c_str(), &big), 0);
    std::string why;
    EXPECT_FALSE(IsSaved(path, "", "persister_hash_test.dat", why));
    TestStore store;
    RegisterAllKinds(store);
    store.Load();
    EXPECT_EQ(store.GetValue<long>("count"), 7L);
    ASSERT_EQ(m_platform->reports.size(), 1u);
    EXPECT_NE(m_platform->reports[0].reason.find("is larger than any save"), std::string::npos)
        << m_platform->reports[0].reason;
    struct stat copy {};
    ASSERT_EQ(::stat((path + ".damaged").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_ino, big.st_ino) << "the large file was copied";
    EXPECT_EQ(ReadFile(path), store.Serialize());
    m_platform->reports.clear();
    TestStore next;
    RegisterAllKinds(next);
    next.Load();
    EXPECT_TRUE(m_platform->reports.empty());
}

// The digest is kept under the file's name in the data folder: a folder moved (restored from a
// backup, opened under another home) keeps its saves. Saves of earlier versions, whose digests are
// under the full path, still load, and their next save records the digest under the name.
TEST_F(PersisterTest, AMovedDataFolderKeepsItsSavesAndEarlierKeysStillLoad) {
    {
        TestStore store;
        RegisterAllKinds(store);
        store.SetValue("count", 42L);
    }
    testsupport::TempDir elsewhere;
    fs::copy_file(Path("test.dat"), elsewhere.file("test.dat"));
    SetWritableFolder(elsewhere.str());
    TestStore moved;
    RegisterAllKinds(moved);
    moved.Load();
    EXPECT_EQ(moved.GetValue<long>("count"), 42L);
    EXPECT_TRUE(m_platform->reports.empty());
    SetWritableFolder(m_secure.folder().str());

    // An earlier version's record: the full path only.
    ISecurePersister* secure = m_secure.store();
    const std::string digest = secure->GetString("persister_hash_test.dat");
    secure->SetString("persister_hash_test.dat", "");
    secure->SetString("persister_hash_" + Path("test.dat"), digest);
    TestStore earlier;
    RegisterAllKinds(earlier);
    earlier.Load();
    EXPECT_EQ(earlier.GetValue<long>("count"), 42L);
    EXPECT_TRUE(m_platform->reports.empty());
    earlier.SetValue("count", 43L);
    EXPECT_FALSE(secure->GetString("persister_hash_test.dat").empty()) << "the next save records the new key";
}

TEST_F(PersisterTest, WithoutASecureStoreFilesAreWrittenButNeverAccepted) {
    ISecurePersister::SetInstance(nullptr);
    TestStore store;
    RegisterAllKinds(store);
    store.SetValue("count", 42L);
    EXPECT_TRUE(fs::exists(Path("test.dat")));
    TestStore again;
    RegisterAllKinds(again);
    again.Load();
    EXPECT_EQ(again.GetValue<long>("count"), 7L);
}

// A folder or a named pipe where the save goes is said once for what it is, never read (a pipe
// would hang the start), set aside or written over; once it is moved away, saving works again.
TEST_F(PersisterTest, SomethingOtherThanAFileAtTheSavesPathIsToldOnceAndLeftAlone) {
    const std::string path = Path("test.dat");
    const std::pair<const char*, std::function<void()>> kinds[] = {
        {"a folder", [&] { fs::create_directories(path + "/inside"); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const auto& [kind, make] : kinds) {
        make();
        m_platform->reports.clear();
        TestStore store;
        RegisterAllKinds(store);
        store.Load();
        store.SetValue("count", 12L);
        store.SetValue("flag", true);
        TestStore next;
        RegisterAllKinds(next);
        next.Load();
        ASSERT_EQ(m_platform->reports.size(), 1u) << kind;
        EXPECT_EQ(m_platform->reports[0].reason, path + " is " + kind + ", not a saved file: it was left as it is, "
                                                  "and nothing is saved there until it is moved away");
        EXPECT_EQ(next.GetValue<long>("count"), 7L) << kind;
        EXPECT_TRUE(std::string(kind) == "a folder" ? fs::is_directory(path + "/inside") : fs::is_fifo(path)) << kind;
        EXPECT_FALSE(fs::exists(path + ".damaged")) << kind;
        EXPECT_FALSE(fs::exists(path + ".pending")) << kind;

        fs::remove_all(path);
        store.SetValue("count", 13L);
        TestStore after;
        RegisterAllKinds(after);
        after.Load();
        EXPECT_EQ(after.GetValue<long>("count"), 13L) << kind;
        fs::remove_all(path);
    }
}

TEST_F(PersisterTest, UnregisteredNamesEndTheParsing) {
    {
        TestStore old;
        old.AddValue("a_first", 1L);  // sorts before the others
        old.AddValue("m_middle", 2L);
        old.AddValue("z_last", 3L);
        old.SetAutoSave(false);
        old.SetValue("a_first", 10L);
        old.SetValue("m_middle", 20L);
        old.SetValue("z_last", 30L);
        old.Save();
    }
    TestStore withoutFirst;
    withoutFirst.AddValue("m_middle", 2L);
    withoutFirst.AddValue("z_last", 3L);
    withoutFirst.Load();
    EXPECT_EQ(withoutFirst.GetValue<long>("m_middle"), 2L);
    EXPECT_EQ(withoutFirst.GetValue<long>("z_last"), 3L);

    TestStore withoutLast;
    withoutLast.AddValue("a_first", 1L);
    withoutLast.AddValue("m_middle", 2L);
    withoutLast.Load();
    EXPECT_EQ(withoutLast.GetValue<long>("a_first"), 10L);
    EXPECT_EQ(withoutLast.GetValue<long>("m_middle"), 20L);
    EXPECT_TRUE(m_platform->reports.empty());
}

TEST_F(PersisterTest, ContentThatCannotBeParsedChangesNothing) {
    // An earlier build wrote "n" as a flag; this one reads it as four bytes, which run past the end.
    {
        TestStore old;
        old.AddValue("a", 1L);
        old.AddValue("n", false);
        old.SetAutoSave(false);
        old.SetValue("a", 10L);
        old.Save();
    }
    TestStore store;
    store.AddValue("a", 1L);
    store.AddValue("n", 0L);
    store.Load();
    EXPECT_EQ(store.GetValue<long>("a"), 1L);  // not half-loaded
    EXPECT_EQ(store.GetValue<long>("n"), 0L);
    ASSERT_EQ(m_platform->reports.size(), 1u);
    EXPECT_TRUE(fs::exists(Path("test.dat.damaged")));
}

TEST_F(PersisterTest, AnInterruptedSaveLeavesTheOldOrTheNewFile) {
    TestStore store;
    RegisterAllKinds(store);
    store.SetValue("count", 1L);
    const std::string path = Path("test.dat");
    const std::string oldBytes = ReadFile(path);
    store.SetValue("count", 2L);
    const std::string newBytes = ReadFile(path);
    const std::string newDigest = m_secure.store()->GetString(store.GetDigestKey());

    // Killed after the pending file was written and its digest recorded: the load finishes the save.
    engine::WriteFileAtomically(path, oldBytes);
    engine::WriteFileAtomically(path + ".pending", newBytes);
    TestStore rolledForward;
    RegisterAllKinds(rolledForward);
    rolledForward.Load();
    EXPECT_EQ(rolledForward.GetValue<long>("count"), 2L);
    EXPECT_FALSE(fs::exists(path + ".pending"));

    // Killed before the digest was recorded: the pending file is dropped, the old file loads.
    engine::WriteFileAtomically(path + ".pending", oldBytes.substr(0, 5));
    TestStore kept;
    RegisterAllKinds(kept);
    kept.Load();
    EXPECT_EQ(kept.GetValue<long>("count"), 2L);
    EXPECT_FALSE(fs::exists(path + ".pending"));
    EXPECT_EQ(newDigest, m_secure.store()->GetString(store.GetDigestKey()));
    EXPECT_TRUE(m_platform->reports.empty());
}

// The secure store cannot be written (its disk is full): the save leaves the previous file and
// digest in force, and a later save of another file does not record the lost digest either. A
// restart loads the previous content without a report.
TEST_F(PersisterTest, ASaveWhoseDigestCannotBeRecordedLeavesThePreviousFile) {
    TestStore store, other("other.dat");
    RegisterAllKinds(store);
    other.AddValue("n", 0L);
    store.SetValue("count", 1L);
    const std::string path = Path("test.dat");
    const std::string before = ReadFile(path);
    m_secure.item().writeStatus = -1;
    store.SetValue("count", 2L);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_FALSE(fs::exists(path + ".pending"));
    std::string why;
    EXPECT_FALSE(IsSaved(path, store.Serialize(), store.GetDigestKey(), why));
    EXPECT_FALSE(m_platform->reports.empty());
    m_secure.item().writeStatus = 0;
    other.SetValue("n", 3L);

    m_platform->reports.clear();
    m_secure.Reinstall();
    TestStore reader;
    RegisterAllKinds(reader);
    reader.Load();
    EXPECT_EQ(reader.GetValue<long>("count"), 1L);
    EXPECT_TRUE(m_platform->reports.empty()) << m_platform->reports[0].reason;
}

// A save of what the file already holds under its digest writes nothing (start-up saves and backs
// up every collection it loads); anything else on disk is written again.
TEST_F(PersisterTest, ASaveOfWhatIsOnDiskWritesNothing) {
    const std::string path = Path("test.dat");
    // Every write is a new file renamed over the old one: a new inode.
    auto inode = [&] {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_ino) : -1L;
    };
    TestStore store;
    RegisterAllKinds(store);
    store.SetValue("count", 3L);
    const std::string saved = ReadFile(path);
    const long written = inode();
    store.Save();
    EXPECT_EQ(inode(), written) << "an unchanged save replaced the file";
    store.SetAutoSave(false);  // each case below saves once, by hand

    struct Case { const char* what; std::function<void()> before; };
    const Case cases[] = {
        {"a value changed", [&] { store.SetValue("count", 4L); }},
        {"the file damaged", [&] { std::string b = saved; b.back() ^= 0x01; engine::WriteFileAtomically(path, b); }},
        {"the file removed", [&] { fs::remove(path); }},
        {"the digest record removed", [&] { m_secure.store()->SetString(store.GetDigestKey(), ""); }},
        {"a pending file left", [&] { engine::WriteFileAtomically(path + ".pending", "x"); }},
    };
    for (const Case& c : cases) {
        c.before();
        const long before = inode();
        store.Save();
        EXPECT_NE(inode(), before) << c.what;
        EXPECT_EQ(ReadFile(path), store.Serialize()) << c.what;
        EXPECT_EQ(m_secure.store()->GetString(store.GetDigestKey()), engine::DigestOf(store.Serialize())) << c.what;
        EXPECT_FALSE(fs::exists(path + ".pending")) << c.what;
    }
}

namespace {

// The real file-backed secure store of the folder, installed.
void InstallFileSecureStore(const std::string& folder) {
    ISecurePersister::SetInstance(
        std::make_unique<game::KeychainWrapper>(std::make_unique<platform::FileSecureItemStore>(folder)));
}

// Twelve rounds of a save killed at a random moment. In each, a child process with the folder's
// file-backed secure store runs `saveFrom(first, saved)`: it saves forever, counting from `first`,
// and calls `saved()` once its first save is done. It is killed a random time after that, and
// `loadAfterKill()` (with the store installed again) checks what the next launch finds and returns
// the counter it read, which must be past the last round's.
void KillSavesAtRandomMoments(const std::string& folder, unsigned seed,
                              const std::function<void(long first, const std::function<void()>& saved)>& saveFrom,
                              const std::function<long()>& loadAfterKill) {
    std::mt19937 rng(seed);
    long last = -1;
    for (int round = 0; round < 12; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            InstallFileSecureStore(folder);
            saveFrom(last + 1, [&] {
                const char byte = 1;
                (void)!::write(ready[1], &byte, 1);
            });
            ::_exit(1);  // never reached: the loop saves until it is killed
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(std::uniform_int_distribution<int>(0, 15000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        InstallFileSecureStore(folder);
        const long counter = loadAfterKill();
        ASSERT_GT(counter, last) << "round " << round;  // at least the first save of this round
        last = counter;
    }
    ISecurePersister::SetInstance(nullptr);
}

}  // namespace

// A child process saves in a loop with the real file-backed secure store and is killed at a
// random moment; the next load must accept the old or the new content, never a broken file. The
// saves are made at once, and by the save writer off the main thread.
TEST(PersisterCrash, KillingASaveNeverLeavesABrokenFile) {
    for (const bool writer : {false, true}) {
        SCOPED_TRACE(writer ? "saved by the writer" : "saved at once");
        testsupport::TempDir folder;
        testsupport::ScopedPlatformService platform;
        SetWritableFolder(folder.str());
        auto text = [](long i) { return "value-" + std::to_string(i) + std::string(i % 97, 'x'); };
        KillSavesAtRandomMoments(
            folder.str(), writer ? 20270102 : 20261231,
            [&](long first, const std::function<void()>& saved) {
                if (writer) SaveWriter::Start();
                TestStore store;
                store.AddValue("counter", -1L);
                store.AddValue("text", std::string());
                store.SetAutoSave(false);
                for (long i = first;; ++i) {
                    store.SetValue("counter", i);
                    store.SetValue<std::string>("text", text(i));
                    store.Save();
                    if (i != first) continue;
                    SaveWriter::WaitForAll();
                    saved();
                }
            },
            [&] {
                TestStore store;
                store.AddValue("counter", -1L);
                store.AddValue("text", std::string());
                store.Load();
                const long counter = store.GetValue<long>("counter");
                EXPECT_EQ(store.GetString("text", ""), text(counter));
                EXPECT_TRUE(platform->reports.empty()) << platform->reports[0].reason;
                return counter;
            });
        SetWritableFolder("");
    }
}

namespace {

// Holds the save writer's thread at the first flush of a file until released, and records the
// files the writes put in place, in order.
class WriterGate {
public:
    explicit WriterGate(std::string heldFile) : m_heldFile(std::move(heldFile)) {
        engine::SetFileStepHook([this](engine::FileStep step, const std::string& path, std::size_t) {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (step == engine::FileStep::Rename) m_renamed.push_back(fs::path(path).filename().string());
            if (step == engine::FileStep::Write && m_failWrites) return ENOSPC;
            if (step == engine::FileStep::Flush && !m_passed && path.find(m_heldFile) != std::string::npos) {
                m_holding = true;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return m_released; });
                m_passed = true;
            }
            return 0;
        });
    }
    ~WriterGate() {
        Release();
        SaveWriter::Stop();
        engine::SetFileStepHook(nullptr);
    }
    void WaitUntilHolding() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_holding; });
    }
    void Release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    void FailWrites(bool fail) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failWrites = fail;
    }
    // The saved files put in place (the secure store's and the pending files' left out).
    std::vector<std::string> SavedFilesPutInPlace() {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> files;
        for (const std::string& name : m_renamed)
            if (name.find(".pending") == std::string::npos && name.find("secure") == std::string::npos)
                files.push_back(name);
        return files;
    }

private:
    std::string m_heldFile;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_holding = false, m_released = false, m_passed = false, m_failWrites = false;
    std::vector<std::string> m_renamed;
};

long LoadCount(const std::string& file) {
    TestStore reader(file);
    reader.AddValue("count", 0L);
    reader.Load();
    return reader.GetValue<long>("count");
}

}  // namespace

// While the writer runs, a save returns before its file is written (the writer's thread is held
// at the first file's sync here), a load and a save check see what was saved, the writes reach the
// disk in the order the saves were made (a save that follows one of the same file still waiting
// takes its place), and stopping the writer waits for all of them.
TEST_F(PersisterTest, TheWriterSavesOffTheMainThreadInOrderAndIsWaitedFor) {
    TestStore a("a.dat"), b("b.dat");
    for (TestStore* store : {&a, &b}) store->AddValue("count", 0L);
    {
        WriterGate gate("a.dat");
        SaveWriter::Start();
        a.SetValue("count", 1L);
        gate.WaitUntilHolding();
        b.SetValue("count", 1L);
        a.SetValue("count", 2L);
        a.SetValue("count", 3L);
        b.SetValue("count", 1L);  // what is queued already: nothing more to write

        EXPECT_FALSE(fs::exists(Path("a.dat"))) << "the main thread wrote the file";
        EXPECT_EQ(LoadCount("a.dat"), 3L);
        EXPECT_EQ(LoadCount("b.dat"), 1L);
        std::string why;
        EXPECT_TRUE(IsSaved(a.GetFilePath(), a.Serialize(), a.GetDigestKey(), why)) << why;

        gate.Release();
        SaveWriter::Stop();
        EXPECT_EQ(gate.SavedFilesPutInPlace(), (std::vector<std::string>{"a.dat", "b.dat", "a.dat"}));
    }
    EXPECT_FALSE(fs::exists(Path("a.dat.pending")));
    m_secure.Reinstall();  // a restart reads the store from its item
    EXPECT_EQ(LoadCount("a.dat"), 3L);
    EXPECT_EQ(LoadCount("b.dat"), 1L);
    EXPECT_TRUE(m_platform->reports.empty()) << m_platform->reports[0].reason;
}

// A write that fails on the writer's thread is reported on the main thread, and the file keeps its
// previous content and digest; the next save writes it.
TEST_F(PersisterTest, AFailedWriteOfTheWriterIsReportedAndTheFileKeepsItsContent) {
    TestStore store("a.dat");
    store.AddValue("count", 0L);
    store.SetValue("count", 1L);  // written at once
    WriterGate gate("nothing held");
    SaveWriter::Start();
    gate.FailWrites(true);
    store.SetValue("count", 2L);
    SaveWriter::WaitForAll();
    ASSERT_EQ(m_platform->reports.size(), 1u);
    EXPECT_NE(m_platform->reports[0].reason.find("a.dat"), std::string::npos) << m_platform->reports[0].reason;
    EXPECT_EQ(LoadCount("a.dat"), 1L);

    gate.FailWrites(false);
    store.SetValue("count", 2L);
    SaveWriter::Stop();
    m_secure.Reinstall();
    EXPECT_EQ(LoadCount("a.dat"), 2L);
    EXPECT_EQ(m_platform->reports.size(), 1u);
}

// Saves in a batch: the files keep their old content until the batch closes, the secure store is
// written once for all of them, and loads and save checks in between see the new content. A
// batch whose store cannot be written commits nothing.
TEST_F(PersisterTest, ABatchOfSavesCommitsTogetherWithOneStoreWrite) {
    TestStore first("first.dat"), second("second.dat");
    for (TestStore* store : {&first, &second}) {
        store->AddValue("count", 0L);
        store->SetAutoSave(false);
        store->SetValue("count", 1L);
        store->Save();
    }
    const int writesBefore = m_secure.item().updates + m_secure.item().adds;
    const std::string firstBefore = ReadFile(first.GetFilePath());
    {
        SaveBatch batch;
        first.SetValue("count", 2L);
        first.Save();
        second.SetValue("count", 3L);
        second.Save();
        second.SetValue("count", 4L);
        second.Save();  // the same file again: its pending file is written anew
        EXPECT_EQ(m_secure.item().updates + m_secure.item().adds, writesBefore) << "the store was written in the batch";
        TestStore reader("second.dat");
        reader.AddValue("count", 0L);
        reader.Load();
        EXPECT_EQ(reader.GetValue<long>("count"), 4L) << "a load in the batch sees the new content";
        std::string why;
        EXPECT_TRUE(IsSaved(second.GetFilePath(), second.Serialize(), second.GetDigestKey(), why)) << why;
        EXPECT_EQ(ReadFile(first.GetFilePath()), firstBefore) << "the file was replaced in the batch";
    }
    EXPECT_EQ(m_secure.item().updates + m_secure.item().adds, writesBefore + 1);
    m_secure.Reinstall();  // a restart reads the store from its item
    for (auto [name, count] : {std::pair{"first.dat", 2L}, std::pair{"second.dat", 4L}}) {
        TestStore reader(name);
        reader.AddValue("count", 0L);
        reader.Load();
        EXPECT_EQ(reader.GetValue<long>("count"), count) << name;
        EXPECT_FALSE(fs::exists(Path(name) + ".pending")) << name;
    }

    m_secure.item().writeStatus = 5;  // the store cannot be written: nothing of the batch counts
    {
        SaveBatch batch;
        first.SetValue("count", 9L);
        first.Save();
    }
    m_secure.item().writeStatus = 0;
    m_platform->reports.clear();
    m_secure.Reinstall();
    TestStore reader("first.dat");
    reader.AddValue("count", 0L);
    reader.Load();
    EXPECT_EQ(reader.GetValue<long>("count"), 2L);
    EXPECT_FALSE(fs::exists(Path("first.dat.pending")));
    EXPECT_TRUE(m_platform->reports.empty()) << m_platform->reports[0].reason;
}

// A child process saves two files per batch, both with the same counter, with the real
// file-backed secure store, and is killed at a random moment: the next load finds both files
// from the same batch, never one ahead of the other.
TEST(PersisterCrash, KillingABatchNeverSplitsIt) {
    testsupport::TempDir folder;
    testsupport::ScopedPlatformService platform;
    SetWritableFolder(folder.str());
    KillSavesAtRandomMoments(
        folder.str(), 20270101,
        [&](long first, const std::function<void()>& saved) {
            TestStore a("a.dat"), b("b.dat");
            for (TestStore* s : {&a, &b}) {
                s->AddValue("counter", -1L);
                s->SetAutoSave(false);
            }
            for (long i = first;; ++i) {
                {
                    SaveBatch batch;
                    for (TestStore* s : {&a, &b}) {
                        s->SetValue("counter", i);
                        s->Save();
                    }
                }
                if (i == first) saved();
            }
        },
        [&] {
            TestStore a("a.dat"), b("b.dat");
            for (TestStore* s : {&a, &b}) {
                s->AddValue("counter", -1L);
                s->Load();
            }
            const long counter = a.GetValue<long>("counter");
            EXPECT_EQ(b.GetValue<long>("counter"), counter);
            EXPECT_TRUE(platform->reports.empty()) << platform->reports[0].reason;
            return counter;
        });
    SetWritableFolder("");
}
