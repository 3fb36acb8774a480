// The data folder's disk nearly full: a write that needs more room than is left fails with
// ENOSPC, as on a small file system. A purchase made there, and the start that follows while the
// disk is still full, never lose what was saved before, nor make a save look damaged.
#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "Engine/Files/AtomicFile.h"
#include "Game/Progress/Inventory.h"
#include "FileBackedLaunch.h"
#include "ProgressEnv.h"
#include "Support/Catalogues.h"

using namespace game;
using namespace progresstest;

namespace {

constexpr int32_t kSword = 11;   // 250 crystals, product 101
constexpr int32_t kBoost = 702;  // 75 crystals, product 400
constexpr EProducts kSwordProduct = static_cast<EProducts>(101);

// The bytes the folder's files take.
size_t Used(const std::string& folder) {
    size_t used = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) used += entry.file_size();
    return used;
}

// A disk of `capacity` bytes holding the folder: while installed, a write that would fill it
// beyond that fails.
class SmallDisk {
public:
    SmallDisk(std::string folder, size_t capacity) : m_folder(std::move(folder)), m_capacity(capacity) {
        engine::SetFileStepHook([this](engine::FileStep step, const std::string&, size_t bytes) {
            if (step != engine::FileStep::Write) return 0;
            return Used(m_folder) + bytes > m_capacity ? ENOSPC : 0;
        });
    }
    ~SmallDisk() { engine::SetFileStepHook(nullptr); }

private:
    std::string m_folder;
    size_t m_capacity;
};

// What the purchase of the boost needs written, with room to spare.
size_t BytesOfOnePurchase() {
    size_t written = 0;
    engine::SetFileStepHook([&](engine::FileStep step, const std::string&, size_t bytes) {
        if (step == engine::FileStep::Write) written += bytes;
        return 0;
    });
    Inventory::Instance().Buy(kBoost);
    engine::SetFileStepHook(nullptr);
    return written;
}

TEST(FullDisk, APurchaseAtEveryLevelOfFreeSpaceLosesNothingSavedBefore) {
    testsupport::LoadCatalogues();
    testsupport::ScopedPlatformService platform;
    FastDir saved;  // a player who has bought the sword: 250 crystals left
    Launch(saved.str());
    ASSERT_TRUE(Inventory::Instance().Buy(kSword));
    Quit();

    FastDir dir;
    CopyFolder(saved.str(), dir.str());
    Launch(dir.str());
    const size_t oneSave = BytesOfOnePurchase();
    Quit();
    ASSERT_GT(oneSave, 0u);

    int landed = 0, refused = 0;
    for (size_t free = 0; free <= oneSave; ++free) {
        CopyFolder(saved.str(), dir.str());
        Launch(dir.str());
        {
            SmallDisk disk(dir.str(), Used(dir.str()) + free);
            Inventory::Instance().Buy(kBoost);
            Quit();
            Launch(dir.str());  // started again with the disk still full
            Quit();
        }
        Launch(dir.str());
        const Inventory& inventory = Inventory::Instance();
        EXPECT_EQ(inventory.GetCount(kSwordProduct), 1) << free << " bytes free";
        const int32_t boosts = inventory.GetCount(ProductBoostMagnet);
        EXPECT_EQ(inventory.GetCount(ProductCrystals), boosts == 1 ? 175 : 250) << free << " bytes free";
        EXPECT_LE(boosts, 1) << free << " bytes free";
        // A save the disk had no room for is not taken for damage at the next start.
        for (const auto& entry : std::filesystem::directory_iterator(dir.str()))
            EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path() << ", " << free
                                                                                 << " bytes free";
        (boosts == 1 ? landed : refused) += 1;
        Quit();
        if (::testing::Test::HasFailure()) break;
    }
    // Both outcomes were met: the levels reach from no room to enough.
    EXPECT_GT(refused, 0);
    EXPECT_GT(landed, 0);
}

}  // namespace
