// Crystals: their worth at pick-up and the tier picker's bands.
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Foundation/Random.h"
#include "Game/Pickables/Crystal.h"
#include "Game/Progress/Inventory.h"
#include "Game/Utils/ScreenUtils.h"
#include "PickablesFixture.h"

using namespace game;
using pickabletest::PickableTest;

namespace {

// The tier (0-3) the bands give for a draw r at the run's distance and upgrade level.
int ExpectedTier(float distance, int level, int r) {
    float w[4] = {100, 0, 0, 0};
    // The bounds are strict: exactly 150 still gives only tier 0, while 150.5 opens tier 1.
    if (distance > 600) {
        w[1] = 20.0f + 2 * level, w[2] = 15.0f + 2 * level, w[3] = 10.0f + 2 * level;
    } else if (distance > 350) {
        w[1] = 20.0f + 2 * level, w[2] = 15.0f + 2 * level;
    } else if (distance > 150) {
        w[1] = 30.0f + 2 * level;
    }
    // Tier 0 takes what the others leave. Level 0 at 351 gives 65 / 20 / 15 / 0.
    w[0] = 100 - w[1] - w[2] - w[3];
    float sum = 0;
    for (int tier = 0; tier < 4; ++tier) {
        sum += w[tier];
        // A draw equal to the running sum belongs to the lower tier, so r = 0 and r = 100 both
        // land in a band.
        if (static_cast<float>(r) <= sum) return tier;
    }
    // Reached only by a draw above 100, since the weights add up to 100.
    return -1;
}

// The game's own art for the test's span: the crystal's figure with its parts.
class BundledArt {
public:
    // Saves the shared file utilities' root and search paths before replacing them, so the
    // destructor can put them back.
    BundledArt() : m_files(engine::CCFileUtils::sharedFileUtils()) {
        ScreenUtils::ResetForTesting();
        ScreenUtils::Init();
        ScreenUtils::ResourceScale = 0.140625f;
        m_root = m_files->getResourceRoot();
        m_paths = m_files->getSearchPaths();
        m_files->setResourceRoot(QUILL_RESOURCES_DIR);
        m_files->setSearchPaths({"ipad"});
        m_files->purgeCachedEntries();
    }
    // Pooled pickables and cached prototypes go first, so nothing built from this art outlives the
    // test that asked for it.
    ~BundledArt() {
        PickableFactory::Instance()->ClearPools();
        FTCPrototypeCache::Clear();
        m_files->setResourceRoot(m_root);
        m_files->setSearchPaths(m_paths);
        m_files->purgeCachedEntries();
        ScreenUtils::ResetForTesting();
    }

private:
    engine::CCFileUtils* m_files;
    std::string m_root;
    std::vector<std::string> m_paths;
};

}  // namespace

TEST_F(PickableTest, ACrystalCountsItsWorthOnceAndAgainWhenReused) {
    PickableContext stock;
    // Kind 3 is the one registered under "crystal3", which is what makes the unchecked cast below
    // valid.
    PickableFactory::Instance()->Prefill(3, stock, 1);
    auto* crystal =
        static_cast<Crystal*>(PickableFactory::Instance()->Create("crystal3", std::make_unique<PickableContext>()));
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->GetName(), "Pickable::Crystal");
    EXPECT_EQ(crystal->GetWorth(), 3);
    EXPECT_EQ(crystal->GetAnimationName(), "ignis_3b");
    // Two contacts in a row: only the first may count, which the totals and the single sound
    // effect confirm.
    crystal->OnBeginContact(nullptr, nullptr);
    crystal->OnBeginContact(nullptr, nullptr);
    EXPECT_EQ(run().GetPickedCrystals(), 3);
    // This total rises by twice the worth here: 3 picked gives 6, and after the second pick-up 6
    // gives 12.
    EXPECT_EQ(run().GetCrystals(), 6);
    EXPECT_EQ(context.effects, std::vector<std::string>{"pick_crystal"});

    // The magnet's pull counts exactly as a touch.
    crystal->Activate(std::make_unique<PickableContext>());
    crystal->FlyTo(engine::CCPoint(0.0f, 0.0f));
    // 30 updates of 0.0166 s make about 0.5 s, longer than the 0.4 s a flight takes to collect.
    for (int i = 0; i < 30; ++i) crystal->Update(0.0166f);
    EXPECT_EQ(run().GetPickedCrystals(), 6);
    EXPECT_EQ(run().GetCrystals(), 12);
}

TEST_F(PickableTest, ACrystalHandedOutAgainIsOpaqueWhetherOrNotItWasPickedUp) {
    // Must come before the pool is filled, so that the crystal is built with its figure, and must
    // live until the test ends.
    const BundledArt art;
    PickableFactory& factory = *PickableFactory::Instance();
    // With a stock of one, the next hand-out has to be the very crystal just dropped; a larger
    // pool could return another and hide a leftover fade.
    ASSERT_EQ(factory.Prefill(1, PickableContext{}, 1), 1);
    // Checks the parts as well as the figure, as each has an opacity of its own. A missing figure
    // counts as a failure.
    auto opaque = [](Crystal* crystal) {
        FTCCharacter* figure = crystal->GetFigure();
        if (figure == nullptr || figure->getOpacity() != 255) return false;
        for (const auto& [name, part] : figure->GetParts())
            if (part->getOpacity() != 255) return false;
        return true;
    };
    auto* crystal = static_cast<Crystal*>(factory.Acquire(1, std::make_unique<PickableContext>()));
    ASSERT_NE(crystal, nullptr);
    ASSERT_NE(crystal->GetFigure(), nullptr);
    EXPECT_TRUE(opaque(crystal));
    // Picked up: the figure fades out (here at once, as the fade leaves it), then the level drops it.
    const auto pickUpAndDrop = [](Crystal* picked) {
        picked->OnBeginContact(nullptr, nullptr);
        // Leaves the figure fully transparent, so a later opaque result can only come from the
        // reset on reuse.
        picked->GetFigure()->setOpacity(0);
        picked->GetFigure()->Fade().Finish();
        picked->OnRemove();
    };
    pickUpAndDrop(crystal);
    ASSERT_EQ(factory.Acquire(1, std::make_unique<PickableContext>()), crystal);
    EXPECT_TRUE(opaque(crystal));
    // Dropped untouched, handed out again: still opaque, and a later pick-up fades it again.
    crystal->OnRemove();
    ASSERT_EQ(factory.Acquire(1, std::make_unique<PickableContext>()), crystal);
    EXPECT_TRUE(opaque(crystal));
    pickUpAndDrop(crystal);
    ASSERT_EQ(factory.Acquire(1, std::make_unique<PickableContext>()), crystal);
    EXPECT_TRUE(opaque(crystal));
}

TEST_F(PickableTest, TheTierPickerKeepsAGroupsTierAndDrawsByDistanceAndUpgrade) {
    struct Case {
        float distance;
        int level;
    };
    const Case cases[] = {{0, 0}, {150, 0}, {150.5f, 0}, {351, 0}, {601, 0}, {601, 5}, {400, 3}};
    for (const Case& c : cases) {
        Inventory& inventory = Inventory::Instance();
        // The inventory is shared between cases, so the old count is removed first; the count then
        // equals the case's level.
        inventory.Remove(ProductUpgradeCrystals, inventory.GetCount(ProductUpgradeCrystals));
        inventory.Add(ProductUpgradeCrystals, c.level);
        // The run holds distance in units a hundred times finer than the bands: 601 is set as
        // 60100.
        run().SetDistance(c.distance * 100.0f);
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            Random::SeedForTesting(seed);
            // Stands in for the draw the picker makes before its tier draw. Seeding again below
            // replays the same sequence for the picker, so a change in the number or order of its
            // draws breaks this match.
            Random::Int(0, 4);
            const int r = Random::Int(0, 100);
            Random::SeedForTesting(seed);
            const std::string name = Crystal::PickCrystalTier(true);
            const int tier = ExpectedTier(c.distance, c.level, r);
            // Tiers count from 0 but names from 1: tier 2 is "crystal3".
            EXPECT_EQ(name, "crystal" + std::to_string(tier + 1)) << c.distance << " " << c.level << " r " << r;
            // The group's later crystals repeat it.
            EXPECT_EQ(Crystal::PickCrystalTier(false), name);
        }
    }
    // Level 5 above 600: 25 / 30 / 25 / 20.
    EXPECT_EQ(ExpectedTier(601, 5, 25), 0);
    // The running sums are 25, 55, 80 and 100, so tier 1 covers 26 to 55 and tier 3 starts at 81.
    EXPECT_EQ(ExpectedTier(601, 5, 26), 1);
    EXPECT_EQ(ExpectedTier(601, 5, 55), 1);
    EXPECT_EQ(ExpectedTier(601, 5, 56), 2);
    EXPECT_EQ(ExpectedTier(601, 5, 81), 3);

    // The first crystal of the program draws even without "start".
    Crystal::SetLastTierForTesting(-1);
    // At distance 0 tier 0 has the whole weight at every upgrade level, so the result needs no
    // seed and the level left by the last case doesn't matter.
    run().SetDistance(0.0f);
    EXPECT_EQ(Crystal::PickCrystalTier(false), "crystal1");
    EXPECT_EQ(Crystal::GetLastTier(), 0);
}
