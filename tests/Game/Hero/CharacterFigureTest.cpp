// The hero built in full from the generated resource pack: his figure, animation table, zones,
// outfit, the sword on his back, the ragdoll's sword handling and the immortality effect.
#include <algorithm>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Characters/RagdollDesc.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Progress/CharacterData.h"
#include "HeroFixture.h"

using namespace game;
using namespace herotest;

namespace {

// Builds the real Character from resources on disk and compares the result with literal values, so
// a change in the data or in the building code shows up here. SetUp swaps process-wide state (file
// lookup, resource scale, a texture group) before it creates the layer that the character is built
// on. A test then calls Build, after any change of equipment, and drives the hero through Update,
// state changes or attacks. TearDown lets go of the character before its layer and the caches,
// then puts the shared state back. ScopedFiles does that for the lookup paths.
class HeroFigure : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        hero.reset();  // the scripted hero of the fixture is not needed here
        // The lookup has to point at the resources before the texture group is loaded and before
        // Build reads the hero's settings.
        files = std::make_unique<ScopedFiles>(std::string(QUILL_RESOURCES_DIR) + "/ipad/");
        // The scale is a static shared by the whole process, so the old value is kept for
        // TearDown.
        savedScale = ScreenUtils::ResourceScale;
        ScreenUtils::ResourceScale = 0.140625f;
        // TearDown releases the group by this same number; the two must stay equal.
        TextureManager::Instance().AddAllToGroup(90, {"characters"});
        layer = BatchNodeLayer::create();
        // create() leaves its reference to the autorelease pool, so this one keeps the layer alive
        // until TearDown.
        layer->retain();
    }
    void TearDown() override {
        // A test may stop before Build or get null from it, and then there is nothing to release.
        if (built != nullptr) built->release();
        layer->release();
        FTCPrototypeCache::Clear();
        FTCSettings::ClearCache();
        TextureManager::Instance().ReleaseGroup(90);
        ScreenUtils::ResourceScale = savedScale;
        files.reset();
        // Popping the pool drops the references that create() calls left there, while the base
        // fixture is still up.
        engine::CCPoolManager::sharedPoolManager()->pop();
        HeroTest::TearDown();
    }
    // Call it once per test: the fixture tracks a single character, and a second call would
    // overwrite the pointer whose reference TearDown gives back. The result may be null, so tests
    // assert on it first.
    Character* Build() {
        built = Character::create(layer);
        if (built != nullptr) built->retain();
        return built;
    }

    // Resource lookups from a folder for the test's lifetime.
    struct ScopedFiles {
        // Saves the old root and search paths before replacing them. The purge is needed because
        // file names already resolved under the old root would otherwise still be answered from
        // the cache.
        explicit ScopedFiles(const std::string& root) {
            auto* files = engine::CCFileUtils::sharedFileUtils();
            m_root = files->getResourceRoot();
            m_paths = files->getSearchPaths();
            files->setResourceRoot(root);
            files->setSearchPaths({""});
            files->purgeCachedEntries();
        }
        // Restores both settings and purges again, so that no path resolved during the test
        // outlives it.
        ~ScopedFiles() {
            auto* files = engine::CCFileUtils::sharedFileUtils();
            files->setResourceRoot(m_root);
            files->setSearchPaths(m_paths);
            files->purgeCachedEntries();
        }
        std::string m_root;
        std::vector<std::string> m_paths;
    };

    std::unique_ptr<ScopedFiles> files;
    float savedScale = 1.0f;
    BatchNodeLayer* layer = nullptr;
    Character* built = nullptr;
};

TEST_F(HeroFigure, AfterInitTheHeroIsInvisibleOnHisRunBodyWithHisTableAndZones) {
    Character* h = Build();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->GetSkeleton(), nullptr);
    EXPECT_EQ(h->GetSkeleton()->getOpacity(), 0);
    // The start-of-run state is current but not entered: the level enters it when the run starts.
    EXPECT_EQ(h->GetCurrentStateId(), CharStateStartGame);
    EXPECT_EQ(h->GetStateMachine().GetPreviousStateId(), CharStateInvalid);
    // Entity 0 is the run body and supplies GetBody(), entity 1 exists but is switched off, and
    // entity 2 is the ragdoll's sensor. An index past these gives null.
    EXPECT_EQ(h->GetBody(), h->GetPhysicsEntity(0)->GetBody());
    EXPECT_TRUE(h->GetPhysicsEntity(0)->IsActive());
    EXPECT_FALSE(h->GetPhysicsEntity(1)->IsActive());
    EXPECT_EQ(h->GetPhysicsEntity(2), h->GetRagdoll()->GetSensorEntity());
    EXPECT_EQ(h->GetPhysicsEntity(3), nullptr);
    EXPECT_FLOAT_EQ(h->GetRunSpeed(), 8.0f);
    // Both anchor coordinates scale with the screen's width, also the vertical one: a width of
    // 1000 gives (200, 150).
    const float width = ScreenUtils::GetScreenSize().width;
    EXPECT_FLOAT_EQ(h->GetCameraAnchor().x, 0.2f * width);
    EXPECT_FLOAT_EQ(h->GetCameraAnchor().y, 0.15f * width);
    EXPECT_EQ(h->GetName(), "CharacterBase::Character");
    EXPECT_FLOAT_EQ(h->GetAttackRange(), 45.0f);

    // Ids without an entry in the table answer false.
    EXPECT_FALSE(h->HasAnimation(5));
    EXPECT_FALSE(h->HasAnimation(26));
    EXPECT_EQ(h->GetAnimations().at(30).size(), 3u);
    // The hit frame belongs to a variant, not to the id alone, so the lookup takes both.
    EXPECT_EQ(h->GetAnimationHitFrame(30, "running_stand_attack_b"), 7);
    EXPECT_EQ(h->GetAnimationHitFrame(36, "running_fall_attack"), 4);
    const std::set<std::string> standing = {"running_stand_attack", "running_stand_attack_b", "running_stand_attack_c"};
    // One id can play any of its variants. Ten calls check that the choice stays inside the set,
    // without asking which one comes up.
    for (int i = 0; i < 10; ++i) {
        FTCAnimationHandle* handle = h->PlayAnimation(30);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(standing.count(handle->name), 1u) << handle->name;
    }
    // Every animation of the table exists in the figure.
    for (const auto& [id, variants] : h->GetAnimations()) {
        for (const auto& variant : variants) EXPECT_TRUE(h->GetSkeleton()->Animations().Has(variant->name)) << variant->name;
    }

    const auto& zones = h->GetTargetZones();
    // Asserted before the loop, which indexes three entries.
    ASSERT_EQ(zones.size(), 3u);
    const struct {
        int zone;
        const char* part;
        float factor;
        int animation;
    } expected[] = {{1, "hero_head", 1.5f, 39}, {2, "hero_torso", 1.3f, 40}, {3, "hero_ass", 1.0f, 41}};
    // Order counts as well: entry i of the hero's zones must match row i of the table.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(zones[i]->zone, expected[i].zone);
        EXPECT_EQ(zones[i]->partName, expected[i].part);
        EXPECT_FLOAT_EQ(zones[i]->damageFactor, expected[i].factor);
        EXPECT_EQ(zones[i]->attackerAnimationId, expected[i].animation);
        EXPECT_NE(zones[i]->part, nullptr);
    }
}

TEST_F(HeroFigure, TheSwordOnTheBackAndInTheRagdoll) {
    Character* h = Build();
    ASSERT_NE(h, nullptr);
    // Of these three ids only 2 yields an overlay; the others give null.
    EXPECT_EQ(h->CreateOverlay(0), nullptr);
    EXPECT_EQ(h->CreateOverlay(1), nullptr);
    auto overlay = h->CreateOverlay(2);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->id, 2);
    EXPECT_EQ(overlay->animation, "running_ragdoll");
    ASSERT_EQ(overlay->entries.size(), 1u);
    EXPECT_EQ(overlay->entries[0].part, "hero_torso");
    EXPECT_FLOAT_EQ(overlay->entries[0].offset.x, -4.0f);
    EXPECT_FLOAT_EQ(overlay->entries[0].offset.y, -1.0f);
    EXPECT_FLOAT_EQ(overlay->entries[0].angle, 80.0f);
    // Compared with the frame the figure's sword part shows now, not with a fixed name, so the
    // check holds for whichever sword is equipped.
    EXPECT_EQ(overlay->entries[0].frame, h->GetSkeleton()->GetPart("hero_sword")->GetFrameName());

    auto hasPart = [](const RagdollDesc& d, const std::string& name) {
        return std::any_of(d.GetParts().begin(), d.GetParts().end(), [&](const auto& p) { return p.name == name; });
    };
    auto hasJoint = [](const RagdollDesc& d, const std::string& name) {
        return std::any_of(d.GetJoints().begin(), d.GetJoints().end(), [&](const auto& j) { return j.child == name; });
    };
    // The count must be exactly one, so a sword attached twice fails too. A description without a
    // forearm answers false.
    auto attachedToForearm = [](const RagdollDesc& d) {
        for (const auto& p : d.GetParts()) {
            if (p.name == "hero_forearm")
                return std::count(p.attachedParts.begin(), p.attachedParts.end(), "hero_sword") == 1;
        }
        return false;
    };
    // The untouched description has the sword as a part with its own joint, which is what
    // PrepareRagdoll then takes away or keeps.
    const RagdollDesc full(*h->LoadSettings());
    ASSERT_TRUE(hasPart(full, "hero_sword"));
    ASSERT_TRUE(hasJoint(full, "hero_sword"));
    // With a visible weapon, death leaves the sword as a separate jointed part, while the other
    // modes fold it into the forearm. With a hidden weapon it appears in neither form.
    struct Case {
        bool weapon;
        unsigned flags;
        bool swordPart, swordJoint, inHand;
    } cases[] = {
        {true, CharacterRagdoll::kModeHit, false, false, true},
        {true, CharacterRagdoll::kModeOther, false, false, true},
        {true, CharacterRagdoll::kModeDeath, true, false, false},
        {false, CharacterRagdoll::kModeDeath, false, false, false},
        {false, CharacterRagdoll::kModeHit, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weapon) + " " + std::to_string(c.flags));
        h->SetWeaponVisible(c.weapon);
        // PrepareRagdoll edits the description in place, so every case starts from a fresh copy.
        RagdollDesc d = full;
        h->PrepareRagdoll(c.flags, d);
        EXPECT_EQ(hasPart(d, "hero_sword"), c.swordPart);
        EXPECT_EQ(hasJoint(d, "hero_sword"), c.swordJoint);
        EXPECT_EQ(attachedToForearm(d), c.inHand);
    }
}

TEST_F(HeroFigure, TheEquippedOutfitDressesTheFigure) {
    // Equipped before Build, because the figure is checked straight after it with no further call
    // to dress it.
    CharacterData::Instance().Equip(SubcategoryWeapons, static_cast<EProducts>(102));  // "Weapon06"
    Character* h = Build();
    ASSERT_NE(h, nullptr);
    const std::string frame = h->GetSkeleton()->GetPart("hero_sword")->GetFrameName();
    // rfind with position 0 is a prefix test: the frame name may carry anything after the
    // product's name.
    EXPECT_EQ(frame.rfind("Weapon06", 0), 0u) << frame;
}

// Lying as a ragdoll the camera follows the node plus the torso part, wherever the ragdoll takes
// it, step after step.
TEST_F(HeroFigure, LyingTheFocusFollowsTheTorsoPart) {
    Character* h = Build();
    ASSERT_NE(h, nullptr);
    h->Update(1.0f / 60);
    // ChangeState reports whether the change took place; the ragdoll is entered by way of the move
    // state.
    ASSERT_TRUE(h->GetStateMachine().ChangeState(CharStateMove));
    ASSERT_TRUE(h->GetStateMachine().ChangeState(CharStateRagdoll));
    ASSERT_TRUE(h->IsRagdollActive());
    engine::CCPoint first;
    for (int step = 0; step < 40; ++step) {
        // Physics goes first, so Update works from the bodies' positions of this same step.
        PhysicsWorld::Step(1.0f / 60, 8, 3);
        h->Update(1.0f / 60);
        const engine::CCPoint focus = h->GetFocusPosition();  // asked before anything poses the figure
        FTCSprite* torso = h->GetSkeleton()->GetPart("hero_torso");
        ASSERT_NE(torso, nullptr);
        // The part's position is relative to the character's node, hence the sum.
        const engine::CCPoint expected = h->getPosition() + torso->getPosition();
        EXPECT_FLOAT_EQ(focus.x, expected.x) << step;
        EXPECT_FLOAT_EQ(focus.y, expected.y) << step;
        if (step == 0) first = focus;
    }
    EXPECT_NE(h->GetFocusPosition().y, first.y);  // the ragdoll fell or settled: the focus moved with it
}

TEST_F(HeroFigure, TheImmortalityEffectShowsFollowsAndHides) {
    Character* h = Build();
    ASSERT_NE(h, nullptr);
    h->Update(1.0f / 60);
    EXPECT_EQ(layer->GetBatchNodes().count(1), 0u);  // nothing before the first immortal frame

    RunStatistics::Instance().SetImmortal(true);
    h->Update(1.0f / 60);
    ASSERT_EQ(layer->GetBatchNodes().count(1), 1u);
    engine::CCSpriteBatchNode* batch = layer->GetBatchNodes().at(1);
    ASSERT_EQ(batch->getChildrenCount(), 2u);
    auto* first = static_cast<engine::CCSprite*>(batch->getChildren()->objectAtIndex(0));
    auto* second = static_cast<engine::CCSprite*>(batch->getChildren()->objectAtIndex(1));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isFlipY());
    EXPECT_TRUE(second->isFlipY());
    EXPECT_EQ(first->getZOrder(), 3);
    // The effect sits 12 points below the torso, and both sprites share that height.
    const engine::CCPoint at = h->GetTorsoPosition() - engine::CCPoint(0.0f, 12.0f);
    EXPECT_FLOAT_EQ(first->getPosition().x, at.x);
    EXPECT_FLOAT_EQ(first->getPosition().y, at.y);
    EXPECT_FLOAT_EQ(second->getPosition().y, at.y);

    // A blow while immortal pulses and takes nothing.
    const int before = Health();
    PlainAttacker attacker(30);
    auto blow = std::make_shared<AttackData>();
    // The zone is borrowed from the hero, who outlives the blow; entry 1 is the torso.
    blow->zone = h->GetTargetZones()[1].get();
    h->OnAttacked(&attacker, blow);
    EXPECT_EQ(Health(), before);

    RunStatistics::Instance().SetImmortal(false);
    h->Update(1.0f / 60);
    // The sprite pointers are still good because the batch keeps both children and merely hides
    // them.
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(batch->getChildrenCount(), 2u);  // kept for the next time
}

}  // namespace
