// The character base on the pack's hero figure: creation and ids, animation variants, target
// zones, the ground probe, teleports, the weapon and its overlay, effects and attached nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Engine/EngineFixture.h"
#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/AssetsFixture.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Utils/ScreenUtils.h"
#include "PackFigureFixture.h"
#include "TestCharacter.h"

using namespace game;
using engine::CCPoint;

namespace {

constexpr int kTextureGroup = 81;

// The pack's hero figure under a kind of its own, watching the hooks the base calls.
class Figure : public herotest::TestCharacter {
public:
    // Figures are enemies unless a test says otherwise, and have no batch layer; only the skin
    // test passes one, because there the skeleton's parent matters.
    explicit Figure(bool enemy = true, bool preload = false, BatchNodeLayer* layer = nullptr)
        : TestCharacter(layer, enemy, preload, "hero") {}
    std::shared_ptr<FTCSettings> LoadSettings() override { return FTCSettings::Load("hero"); }
    void OnAnimationStart(FTCCharacter* skeleton, const std::string& name) override {
        // Counts only calls that come through this virtual hook. The base version is called by
        // name afterwards, so its own work on an animation start is still done.
        ++animationStarts;
        CharacterBase::OnAnimationStart(skeleton, name);
    }
    std::shared_ptr<OverlaySettings> CreateOverlay(int id) override {
        // Only id 2 has an overlay; the null for other ids lets a test ask for one the kind does
        // not give. The entry reads the sword's current frame, so the skeleton must exist by the
        // time an overlay is applied.
        if (id != 2) return nullptr;
        auto settings = std::make_shared<OverlaySettings>(2, "running_ragdoll", "");
        settings->AddEntry(OverlayEntry("hero_torso", CCPoint(-4, -1), CCPoint(0, 0), 80, false,
                                        GetSkeleton()->GetPart("hero_sword")->GetFrameName()));
        return settings;
    }
    void OnOverlayApplied(int id, const std::vector<std::shared_ptr<SpriteOverlay>>& overlays) override {
        // An id without an entry in the map means the hook was never called for it, which an entry
        // of 0 would not tell.
        applied[id] = overlays.size();
    }
    // Contacts of the ragdoll's bones and sensor reach the character inside the world's step.
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override {
        // Empty unless a test sets it. Such a function captures the test's locals by reference, so
        // it has to be cleared before they go out of scope.
        if (onBeginContact) onBeginContact();
    }

    int animationStarts = 0;
    std::map<int, size_t> applied;
    std::function<void()> onBeginContact;
};

// A state that records the events it hears and allows every change.
class RecordingState : public CharacterFSMState {
public:
    explicit RecordingState(CharacterStateId id) : CharacterFSMState(id) {
        // The loop relies on the state ids from CharStateMove to CharStateResurrection being
        // consecutive numbers.
        for (int target = CharStateMove; target <= CharStateResurrection; ++target)
            AddTransition(static_cast<CharacterStateId>(target));
    }
    bool SetEvent(CharacterEvents event) override {
        events.push_back(event);
        return true;
    }
    std::vector<CharacterEvents> events;
};

// Figures at resource scale 1, in a world without gravity.
class CharacterBaseTest : public herotest::PackFigureTest {
protected:
    // Without gravity a body stays where a test puts it, so positions can be compared directly.
    CharacterBaseTest() : PackFigureTest({kTextureGroup, 1.0f, b2Vec2(0, 0)}) {}
    void SetUp() override {
        PackFigureTest::SetUp();
        // The tile size is a static shared by all tests, so it is saved here and restored in
        // TearDown. It must be set before a figure is made, because init sizes the ground probe by
        // it. Width and height differ so that a mix-up of the axes shows.
        m_savedTile = TileMap::TileSizeInMetres;
        TileMap::TileSizeInMetres = engine::CCSize(1.0f, 1.5f);
    }
    void TearDown() override {
        // The figures go first, while the base fixture's set-up that their bodies and nodes depend
        // on is still in place.
        for (Figure* figure : m_figures) {
            figure->cleanup();
            figure->release();
        }
        m_figures.clear();
        TileMap::TileSizeInMetres = m_savedTile;
        PackFigureTest::TearDown();
    }

    // A figure made and initialised; it lives until the test ends.
    Figure* Make(bool enemy = true) {
        // The figure's first reference belongs to m_figures and is released in TearDown. A test
        // that releases such a figure itself must take it out of the list first. A failed init is
        // only recorded, since gtest's ASSERT macros do not work in a function that returns a
        // value.
        auto* figure = new Figure(enemy);
        EXPECT_TRUE(figure->init());
        m_figures.push_back(figure);
        return figure;
    }
    // Files a recording state for each id, the first current.
    static std::map<CharacterStateId, RecordingState*> AddStates(CharacterBase& character,
                                                                 std::initializer_list<CharacterStateId> ids) {
        std::map<CharacterStateId, RecordingState*> states;
        bool first = true;
        for (CharacterStateId id : ids) {
            auto state = std::make_unique<RecordingState>(id);
            // The plain pointer is taken before ownership moves to the state machine; it stays
            // valid only as long as the machine keeps the state.
            states[id] = state.get();
            character.GetStateMachine().AddState(std::move(state), first);
            first = false;
        }
        return states;
    }
    // One engine frame of the scheduler (the ground probe's follower runs there; a new timer
    // arms on its first frame and runs from the next).
    void Tick() { director()->getScheduler()->update(1.0f / 60); }

    std::vector<Figure*> m_figures;
    engine::CCSize m_savedTile;
};

}  // namespace

TEST_F(CharacterBaseTest, InitBuildsTheSkeletonRagdollAndProbeAndTakesTheNextId) {
    Figure* first = Make();
    ASSERT_NE(first->GetSkeleton(), nullptr);
    EXPECT_EQ(first->GetSprite(), first->GetSkeleton());
    EXPECT_EQ(first->GetWeaponPartName(), "hero_sword");
    EXPECT_NE(first->GetRagdoll(), nullptr);
    EXPECT_EQ(first->GetBloodEffectNames(),
              (std::vector<std::string>{"blood_a", "blood_b", "blood_c", "blood_d", "blood_e"}));
    EXPECT_EQ(first->GetBlockEffectNames(), std::vector<std::string>{"block_a"});

    // A preloading character takes no id and is discarded; the next one copies the cached skeleton.
    auto* preload = new Figure(true, true);
    EXPECT_FALSE(preload->init());
    EXPECT_EQ(preload->GetCharacterId(), 0);
    EXPECT_EQ(preload->GetSkeleton(), nullptr);
    preload->release();
    Figure* second = Make();
    // Exactly one above the first, which shows that the preloading character in between used up no
    // id.
    EXPECT_EQ(second->GetCharacterId(), first->GetCharacterId() + 1);
    ASSERT_NE(second->GetSkeleton(), nullptr);
    // Another object with the same number of parts: the skeleton is copied from the cache, not
    // shared.
    EXPECT_NE(second->GetSkeleton(), first->GetSkeleton());
    EXPECT_EQ(second->GetSkeleton()->GetParts().size(), first->GetSkeleton()->GetParts().size());
}

TEST_F(CharacterBaseTest, TheGroundProbeIsAnInactiveBoxOfTheCharactersCategory) {
    for (bool enemy : {true, false}) {
        Figure* figure = Make(enemy);
        PhxEntity* probe = figure->GetGroundProbe();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->GetKind(), PhxKindCharacterProbe);
        EXPECT_FALSE(probe->IsActive());
        EXPECT_FALSE(figure->IsGroundProbeActive());
        ASSERT_NE(probe->GetBody(), nullptr);
        EXPECT_FALSE(probe->GetBody()->IsEnabled());
        const b2Fixture* fixture = probe->GetBody()->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        // The category tells enemy from hero, while the mask is 0x0200 for both. That is the
        // category the tests below give their ground bodies, so the probe collides with ground and
        // with neither kind of character.
        EXPECT_EQ(fixture->GetFilterData().categoryBits, enemy ? 0x0400 : 0x0040);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0200);
        // With tiles of 1 by 1.5 m the box is 2 * 0.3 * 1 = 0.6 m wide and 2 * 0.3 * 1.5 = 0.9 m
        // high. The skin adds its radius on each side, hence twice.
        const b2AABB box = PhysicsWorld::FixtureBounds(fixture);
        // 0.3 tile sizes each side of the centre, plus the polygon skin.
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 0.6f + 2 * b2_polygonRadius, 1e-4);
        EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 0.9f + 2 * b2_polygonRadius, 1e-4);
    }
}

TEST_F(CharacterBaseTest, SettingTheContentSizeKeepsItInMetres) {
    Figure* figure = Make();
    figure->setContentSize(engine::CCSize(64, 96));
    // At this resource scale 32 points make a metre: 64 / 32 = 2 and 96 / 32 = 3.
    EXPECT_FLOAT_EQ(figure->GetSizeInMetres().width, 2.0f);
    EXPECT_FLOAT_EQ(figure->GetSizeInMetres().height, 3.0f);
}

TEST_F(CharacterBaseTest, AnimationVariantsAndHitFrames) {
    Figure* figure = Make();
    figure->AddAnimation(30, "running_stand_attack", 8, 60);
    figure->AddAnimation(30, "running_stand_attack_b", 7, 50);
    // The variant is kept here although SetAnimation drops it from the table on the next line, so
    // that a lookup with an outdated variant can be tried below. AddAnimation appends to an id's
    // list, SetAnimation replaces the list.
    auto walking = figure->AddAnimation(31, "walking_attack", 8, 60);
    figure->SetAnimation(31, "walking_attack_c", 4, 40);

    EXPECT_TRUE(figure->HasAnimation(30));
    EXPECT_FALSE(figure->HasAnimation(5));
    EXPECT_EQ(figure->GetRandomAnimation(5), nullptr);
    ASSERT_EQ(figure->GetAnimations().at(31).size(), 1u);
    struct Case {
        CharacterAnimationId id;
        const char* name;
        int hitFrame;
    };
    // Id and name must both match. The name of another id's variant, a replaced variant and an
    // unknown id all give 0, the same answer as a variant whose hit frame is 0.
    for (const Case& c : {Case{30, "running_stand_attack", 8}, Case{30, "running_stand_attack_b", 7},
                          Case{31, "walking_attack_c", 4}, Case{31, "walking_attack", 0}, Case{30, "walking_attack_c", 0},
                          Case{5, "running_stand", 0}})
        EXPECT_EQ(figure->GetAnimationHitFrame(c.id, c.name), c.hitFrame) << c.id << " " << c.name;
    EXPECT_EQ(figure->GetAnimationHitFrame(walking), 0);  // replaced
    EXPECT_EQ(figure->GetAnimationHitFrame(figure->GetAnimations().at(30).back()), 7);

    // The fixed seed makes the 50 draws the same on each run; both variants have to turn up among
    // them.
    Random::SeedForTesting(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 50; ++i) drawn.insert(figure->GetRandomAnimation(30)->name);
    EXPECT_EQ(drawn, (std::set<std::string>{"running_stand_attack", "running_stand_attack_b"}));
}

namespace {

// "30:a/8,c/0;31:b/4": each id's variants with their hit frames, in order.
std::string Describe(const CharacterBase::AnimationTable& table) {
    // The reach is not part of the text. Two tables that differ only in reach read the same here,
    // and the pointer comparison in the test below has to tell them apart.
    std::string text;
    for (const auto& [id, variants] : table) {
        if (!text.empty()) text += ";";
        text += std::to_string(id) + ":";
        for (size_t i = 0; i < variants.size(); ++i)
            text += (i != 0 ? "," : "") + variants[i]->name + "/" + std::to_string(variants[i]->hitFrame);
    }
    return text;
}

}  // namespace

// The enemies of a kind share the table the first one's init filled, but only while their own adds
// match it one by one: a look in between, an add that differs, one less or one more, and a change
// after sharing each leave the character with exactly what it added, and the others untouched.
TEST_F(CharacterBaseTest, AnimationRecordIsSharedOnlyByTheSameAdds) {
    struct Add {
        CharacterAnimationId id;
        const char* name;
        int hitFrame;
        float reach;
    };
    // The ids alternate 30, 31, 30, so the record has to be followed in the order of the calls;
    // comparing the adds id by id would not be enough.
    const std::vector<Add> recorded = {{30, "a", 8, 60.0f}, {31, "b", 4, 40.0f}, {30, "c", 0, 0.0f}};
    CharacterBase::AnimationRecord record;
    Figure* first = Make();
    first->ShareAnimations(record);
    for (const Add& add : recorded) first->AddAnimation(add.id, add.name, add.hitFrame, add.reach);
    EXPECT_EQ(record.table, nullptr);  // filled only once the init has succeeded
    // Settling marks the end of the adds. For the first character it fills the record; for a later
    // one it decides whether the recorded table is adopted.
    first->SettleAnimations();
    ASSERT_NE(record.table, nullptr);
    const std::string kRecorded = "30:a/8,c/0;31:b/4";
    EXPECT_EQ(Describe(*record.table), kRecorded);

    struct Case {
        const char* what;
        std::vector<Add> adds;
        int lookAfter;  // adds before HasAnimation(31) and GetAnimations() are asked; -1: never
        std::string expected;
        bool shared;
    };
    // The lookups must be answered correctly at any moment, but a look half way needs a table that
    // holds only part of the adds, so from then on the character has one of its own. Before the
    // first add there is nothing to show, and after the last the record itself fits, so these
    // looks leave the sharing intact. An empty list of adds does not match the record either.
    const Case cases[] = {
        {"the same adds", recorded, -1, kRecorded, true},
        {"looked at before any add", recorded, 0, kRecorded, true},
        {"looked at after them all", recorded, 3, kRecorded, true},
        {"looked at half way", recorded, 1, kRecorded, false},
        {"another hit frame", {{30, "a", 8, 60.0f}, {31, "b", 5, 40.0f}, {30, "c", 0, 0.0f}}, -1, "30:a/8,c/0;31:b/5", false},
        {"another reach", {{30, "a", 8, 61.0f}}, -1, "30:a/8", false},
        {"another name", {{30, "a", 8, 60.0f}, {31, "d", 4, 40.0f}}, -1, "30:a/8;31:d/4", false},
        {"another id", {{32, "a", 8, 60.0f}}, -1, "32:a/8", false},
        {"one less", {{30, "a", 8, 60.0f}, {31, "b", 4, 40.0f}}, -1, "30:a/8;31:b/4", false},
        {"one more", {{30, "a", 8, 60.0f}, {31, "b", 4, 40.0f}, {30, "c", 0, 0.0f}, {31, "e", 2, 0.0f}}, -1,
         "30:a/8,c/0;31:b/4,e/2", false},
        {"none", {}, -1, "", false},
    };
    for (const Case& c : cases) {
        Figure* figure = Make();
        figure->ShareAnimations(record);
        // Runs one round past the last add, so that a look after all the adds gets its turn as
        // well.
        for (size_t i = 0; i <= c.adds.size(); ++i) {
            if (static_cast<int>(i) == c.lookAfter) {
                // The looks happen only in cases with the recorded adds, where id 31 is the second
                // one: after 0, 1 and 3 adds the table has 0, 1 and 2 ids.
                const bool has31 = i >= 2;
                EXPECT_EQ(figure->HasAnimation(31), has31) << c.what;
                EXPECT_EQ(figure->GetAnimations().size(), i == 0 ? 0u : has31 ? 2u : 1u) << c.what;
            }
            if (i < c.adds.size()) {
                const Add& add = c.adds[i];
                auto variant = figure->AddAnimation(add.id, add.name, add.hitFrame, add.reach);
                // The caller must get the variant it asked for even while its adds are merely
                // compared with the record.
                EXPECT_EQ(variant->name, add.name) << c.what;
                EXPECT_EQ(variant->hitFrame, add.hitFrame) << c.what;
            }
        }
        figure->SettleAnimations();
        EXPECT_EQ(Describe(figure->GetAnimations()), c.expected) << c.what;
        // The address decides, because a private table with equal contents would pass a comparison
        // by text.
        EXPECT_EQ(&figure->GetAnimations() == record.table.get(), c.shared) << c.what;
    }
    // None of the differing characters may have written into the shared table.
    EXPECT_EQ(Describe(*record.table), kRecorded);

    // A change after sharing is the changer's own, the recorder's as well as a follower's.
    Figure* follower = Make();
    follower->ShareAnimations(record);
    for (const Add& add : recorded) follower->AddAnimation(add.id, add.name, add.hitFrame, add.reach);
    follower->SettleAnimations();
    // Both characters hold the shared table at this point. A change must therefore be made on a
    // copy, for otherwise one enemy's change would appear in the others of its kind, and late
    // below would start from a spoilt table.
    follower->SetAnimation(31, "f", 3);
    first->AddAnimation(30, "g", 1);
    EXPECT_EQ(Describe(follower->GetAnimations()), "30:a/8,c/0;31:f/3");
    EXPECT_EQ(Describe(first->GetAnimations()), "30:a/8,c/0,g/1;31:b/4");
    EXPECT_EQ(Describe(*record.table), kRecorded);
    Figure* late = Make();
    late->ShareAnimations(record);
    for (const Add& add : recorded) late->AddAnimation(add.id, add.name, add.hitFrame, add.reach);
    late->SettleAnimations();
    EXPECT_EQ(Describe(late->GetAnimations()), kRecorded);
    EXPECT_EQ(&late->GetAnimations(), record.table.get());

    // A character whose init replaced a list fills no record.
    CharacterBase::AnimationRecord unfilled;
    Figure* replacing = Make();
    replacing->ShareAnimations(unfilled);
    replacing->AddAnimation(30, "a", 8, 60.0f);
    // The list ends up with one plain variant, yet the record stays empty: it stands for a
    // sequence of adds, and a replacement cannot be followed as one.
    replacing->SetAnimation(30, "h", 2);
    replacing->SettleAnimations();
    EXPECT_EQ(unfilled.table, nullptr);
    EXPECT_EQ(Describe(replacing->GetAnimations()), "30:h/2");
}

TEST_F(CharacterBaseTest, KeepFlagLeavesARunningVariantOfTheIdAlone) {
    Figure* figure = Make();
    figure->AddAnimation(30, "running_stand_attack", 8, 60);
    figure->AddAnimation(30, "running_stand_attack_b", 7, 50);
    figure->AddAnimation(1, "running_stand");

    FTCAnimationHandle* attack = figure->PlayAnimation(30, 0, 0.0f);
    ASSERT_NE(attack, nullptr);
    // The handle carries the character's variant as untyped shared data, so the cast relies on the
    // character having started this animation itself.
    auto variant = std::static_pointer_cast<CharacterAnimation>(attack->data);
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->id, 30);
    EXPECT_EQ(variant->name, attack->name);
    // Some frames must pass first. At frame 0 a restart could not be told from an animation that
    // was kept.
    for (int i = 0; i < 3; ++i) figure->Update(1.0f / 60);
    const int frame = figure->GetSkeleton()->GetState().currentFrame;
    ASSERT_GT(frame, 0);

    // Asking for id 30 again could draw its other variant. With the flag, whichever variant is
    // running counts as the same, so the handle and the frame stay; another id still starts at
    // once.
    EXPECT_EQ(figure->PlayAnimation(30, FTCCharacter::kKeepWhenSame, 0.1f), attack);
    EXPECT_EQ(figure->GetSkeleton()->GetState().currentFrame, frame);
    FTCAnimationHandle* stand = figure->PlayAnimation(1, FTCCharacter::kKeepWhenSame, 0.1f);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->name, "running_stand");
    EXPECT_EQ(figure->PlayAnimation(5, 0), nullptr);  // no variant: nothing plays
    EXPECT_EQ(figure->GetSkeleton()->GetState().name, "running_stand");
}

TEST_F(CharacterBaseTest, AttackersAimAtTheZonesTheyHaveAnAnimationFor) {
    Figure* hero = Make(false);
    // The last argument is the animation id an attacker needs to aim at the zone. An unknown part
    // name does not prevent the zone from being added; its part is just null, so code that uses a
    // zone's part must allow for that.
    hero->AddTargetZone(1, "hero_head", 1.5f, 39);
    hero->AddTargetZone(2, "hero_torso", 1.3f, 40);
    hero->AddTargetZone(3, "hero_ass", 1.0f, 41);
    hero->AddTargetZone(3, "no_such_part", 1.0f, 41);
    EXPECT_EQ(hero->GetTargetZones()[0]->part, hero->GetSkeleton()->GetPart("hero_head"));
    EXPECT_NE(hero->GetTargetZones()[0]->part, nullptr);
    EXPECT_EQ(hero->GetTargetZones()[3]->part, nullptr);

    Figure* headAndLegs = Make();
    headAndLegs->AddAnimation(39, "walking_attack");
    headAndLegs->AddAnimation(41, "walking_attack_b");
    Random::SeedForTesting(3);
    std::map<const TargetZone*, int> chosen;
    // Three of the four zones are open to this attacker, so about 100 of the 300 draws fall on
    // each; the limit of 60 leaves room for chance. Zone 2 needs animation 40, which the attacker
    // lacks.
    for (int i = 0; i < 300; ++i) ++chosen[headAndLegs->SelectTargetZone(hero)];
    const auto& zones = hero->GetTargetZones();
    EXPECT_EQ(chosen.count(zones[1].get()), 0u);
    ASSERT_EQ(chosen.size(), 3u);  // the head and both legs zones, the one without its part too
    for (const auto& [zone, count] : chosen) EXPECT_GT(count, 60) << zone->partName;

    Figure* unarmed = Make();
    // An attacker without any of the needed animations falls back on zone 2. If the target has no
    // such zone, or there is no target, the result is null and the caller has to cope with it.
    EXPECT_EQ(unarmed->SelectTargetZone(hero), zones[1].get());
    Figure* noTorso = Make();
    noTorso->AddTargetZone(1, "hero_head", 1.5f, 39);
    EXPECT_EQ(unarmed->SelectTargetZone(noTorso), nullptr);
    EXPECT_EQ(unarmed->SelectTargetZone(nullptr), nullptr);
}

TEST_F(CharacterBaseTest, TheProbeFollowsTheBodyWhileOnAndSwitchesItselfOff) {
    Figure* figure = Make(false);
    figure->MakeBody(b2Vec2(5, 8));
    figure->onEnter();  // the follower runs only while the node is on stage
    auto* scheduler = director()->getScheduler();
    const size_t targetsBefore = scheduler->targetCount();

    // The second call must not schedule a second follower, so the number of targets rises by one
    // only.
    figure->SetGroundProbeActive(true);
    figure->SetGroundProbeActive(true);
    EXPECT_EQ(scheduler->targetCount(), targetsBefore + 1);
    Tick();
    Tick();
    b2Body* probe = figure->GetGroundProbe()->GetBody();
    EXPECT_TRUE(figure->GetGroundProbe()->IsActive());
    EXPECT_TRUE(probe->IsEnabled());
    EXPECT_EQ(probe->GetPosition(), b2Vec2(5, 8));

    // Off and on again before the next frame: the follower keeps going.
    figure->SetGroundProbeActive(false);
    figure->SetGroundProbeActive(true);
    // The body is moved so that the next check proves the follower is still copying its position,
    // not just that the probe has stayed enabled.
    figure->GetBody()->SetTransform(b2Vec2(6, 9), 0.0f);
    Tick();
    EXPECT_EQ(probe->GetPosition(), b2Vec2(6, 9));
    EXPECT_TRUE(probe->IsEnabled());

    figure->SetGroundProbeActive(false);
    EXPECT_TRUE(probe->IsEnabled());  // until the follower's next run
    Tick();
    EXPECT_FALSE(probe->IsEnabled());
    EXPECT_EQ(scheduler->targetCount(), targetsBefore);
    figure->onExit();
}

TEST_F(CharacterBaseTest, TheProbeTouchingGroundTellsTheCurrentState) {
    Figure* figure = Make(false);
    auto states = AddStates(*figure, {CharStateFall});
    figure->MakeBody(b2Vec2(5, 5));
    figure->onEnter();
    figure->SetGroundProbeActive(true);
    Tick();
    Tick();
    // A ground box under the probe, of the ground kind.
    PhxEntity ground(PhxKindGround, nullptr);
    BodyDesc description;
    description.AddBox(2.0f, 0.5f, b2Vec2(0, 0), 0.0f);
    description.BodyDef().type = b2_staticBody;
    description.BodyDef().position = b2Vec2(5, 5);
    description.CurrentFixture().filter.categoryBits = 0x0200;
    ground.CreateBody(description);
    // Box2D reports contacts only from within the step, so the state hears nothing before it. The
    // list is compared as a whole: one event, not one for each overlap.
    PhysicsWorld::Step(1.0f / 60, 8, 3);
    EXPECT_EQ(states[CharStateFall]->events, std::vector<CharacterEvents>{CharacterEvents::GroundContact});
    figure->SetGroundProbeActive(false);
    // The follower gets one more run to switch the probe's body off and unschedule itself before
    // the node leaves the stage.
    Tick();
    figure->onExit();
}

TEST_F(CharacterBaseTest, TeleportMovesTheRagdollOrLandsInTheMoveState) {
    // The character starts with speed (8, -3) in a jump or ragdoll and is sent to a node at (640,
    // 320). A jump ends in the move state at the target; a ragdoll stays a ragdoll and only its
    // bones are moved.
    struct Case {
        const char* name;
        CharacterStateId state;
        bool lowered;
    };
    for (const Case& c : {Case{"running", CharStateJump, false}, Case{"lowered exit", CharStateJump, true},
                          Case{"ragdoll", CharStateRagdoll, false}}) {
        Figure* figure = Make(false);
        AddStates(*figure, {c.state, CharStateMove});
        figure->setContentSize(engine::CCSize(40, 64));
        figure->MakeBody(b2Vec2(1, 1))->SetLinearVelocity(b2Vec2(8, -3));
        if (c.state == CharStateRagdoll) figure->StartRagdoll(CharacterRagdoll::kModeOther);
        engine::CCNode exit;
        exit.setPosition(CCPoint(640, 320));
        figure->TeleportTo(&exit, c.lowered);

        // The character is placed its own width before the exit: 640 - 40 = 600 points, or 18.75
        // m. The lowered exit subtracts the height as well, 320 - 64 = 256 points, so it lies at 8
        // m and not at 10.
        const b2Vec2 target(600.0f / 32, (c.lowered ? 320.0f - 64.0f : 320.0f) / 32);
        b2Body* body = figure->GetBody();
        if (c.state == CharStateRagdoll) {
            EXPECT_EQ(figure->GetCurrentStateId(), CharStateRagdoll) << c.name;
            ASSERT_NE(figure->GetRagdollRoot(), nullptr) << c.name;
            const b2Vec2 root = figure->GetRagdollRoot()->GetBody()->GetPosition();
            // The root bone has an offset from the character's position, so the bone alone is not
            // at the target; bone plus offset is.
            EXPECT_NEAR((root + figure->GetRagdoll()->GetRootOffset() - target).Length(), 0.0f, 1e-3) << c.name;
        } else {
            EXPECT_EQ(figure->GetCurrentStateId(), CharStateMove) << c.name;
            EXPECT_NEAR((body->GetPosition() - target).Length(), 0.0f, 1e-4) << c.name;
            // The fall speed is dropped for the landing, while the running speed is kept.
            EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(8, 0)) << c.name;
            EXPECT_NEAR(figure->getPositionX(), 600.0f, 1e-3) << c.name;
        }
    }
}

TEST_F(CharacterBaseTest, TheWeaponAndTheOverlayOnTheBackShowInTurn) {
    Figure* figure = Make(false);
    figure->ApplyOverlay(1);  // the kind gives nothing for it
    EXPECT_EQ(figure->applied.count(1), 0u);
    figure->ApplyOverlay(2);
    ASSERT_EQ(figure->applied[2], 1u);
    const std::shared_ptr<SpriteOverlay> overlay = figure->GetSkeleton()->Overlays().GetAll().front();
    FTCSprite* sword = figure->GetSkeleton()->GetPart("hero_sword");
    figure->AddAnimation(30, "running_stand_attack", 8, 60);
    // The weapon can only be shown in an animation that has key frames for it, so one must be
    // running before SetWeaponVisible is tested.
    figure->PlayAnimation(30);

    figure->SetWeaponVisible(true);
    EXPECT_TRUE(figure->IsWeaponVisible());
    EXPECT_TRUE(sword->isVisible());
    EXPECT_FALSE(overlay->sprite->isVisible());

    // Every animation start shows the weapon again, without calling the kind's hook.
    sword->setVisible(false);
    const int starts = figure->animationStarts;
    figure->AddAnimation(1, "running_stand");
    figure->PlayAnimation(1);
    EXPECT_TRUE(sword->isVisible());
    EXPECT_EQ(figure->animationStarts, starts);

    figure->SetWeaponVisible(false);
    EXPECT_FALSE(sword->isVisible());
    EXPECT_TRUE(overlay->sprite->isVisible());

    // A weapon without key frames in the running animation stays hidden; the overlay still goes.
    figure->GetSkeleton()->PlayAnimation("no_such_animation");
    figure->SetWeaponVisible(true);
    EXPECT_FALSE(sword->isVisible());
    EXPECT_FALSE(overlay->sprite->isVisible());
}

TEST_F(CharacterBaseTest, EffectsReuseFinishedSpritesAndSitOnTheNearestPart) {
    Figure* enemy = Make(true);
    enemy->setPosition(CCPoint(100, 50));
    // With all parts in one place the nearest one has a known position, whichever part is picked.
    // The offset must then be (3, 20), and the sprite's position the character's plus that offset:
    // (103, 70).
    for (const auto& [name, part] : enemy->GetSkeleton()->GetParts()) part->setPosition(CCPoint(3, 20));
    auto attack = std::make_shared<AttackData>();
    attack->point = CCPoint(40, -30);

    enemy->ShowBloodEffect(attack);
    // The first effect is still running, so the second call needs a sprite of its own.
    enemy->ShowBloodEffect(attack);
    ASSERT_EQ(enemy->GetEffects().size(), 2u);
    for (const auto& effect : enemy->GetEffects()) {
        EXPECT_TRUE(effect->IsBusy());
        EXPECT_EQ(effect->offset, CCPoint(3, 20));
        EXPECT_EQ(effect->GetSprite()->getPosition(), CCPoint(103, 70));
        EXPECT_FLOAT_EQ(effect->GetSprite()->getScaleX(), 1.2f);
    }
    // 120 steps of 1/30 s are 4 s, enough for both effects to run out.
    for (int i = 0; i < 120; ++i) enemy->UpdateEffects(1.0f / 30);
    EXPECT_FALSE(enemy->GetEffects()[0]->IsBusy());
    EXPECT_FALSE(enemy->GetEffects()[1]->IsBusy());
    // The first free entry is taken again, so the list stays at two and entry 0 now plays the
    // block effect.
    enemy->ShowBlockEffect(attack);
    ASSERT_EQ(enemy->GetEffects().size(), 2u);
    EXPECT_TRUE(enemy->GetEffects()[0]->IsBusy());
    EXPECT_EQ(enemy->GetEffects()[0]->GetSprite()->GetState().name, "block_a");
    EXPECT_FLOAT_EQ(enemy->GetEffects()[0]->GetSprite()->getScaleY(), 0.7f);

    // An enemy facing the other way keeps the plain scale; the hero's effects are mirrored.
    enemy->SetFlipped(true);
    // Entry 0 is still busy with the block, so the blood goes to entry 1.
    enemy->ShowBloodEffect(attack);
    EXPECT_FLOAT_EQ(enemy->GetEffects()[1]->GetSprite()->getScaleX(), 1.2f);
    Figure* hero = Make(false);
    hero->ShowBloodEffect(attack);
    EXPECT_FLOAT_EQ(hero->GetEffects()[0]->GetSprite()->getScaleX(), -1.2f);

    // Effects follow the character.
    enemy->setPosition(CCPoint(200, 50));
    // A time step of 0 moves the sprites along without advancing their animation.
    enemy->UpdateEffects(0.0f);
    EXPECT_EQ(enemy->GetEffects()[0]->GetSprite()->getPosition(), CCPoint(203, 70));
}

TEST_F(CharacterBaseTest, AnImmortalHerosBlockFlashes) {
    Figure* hero = Make(false);
    // The flag belongs to a global object, so it is cleared right after the call. Doing it before
    // the first ASSERT matters: a failed one leaves the test, and later tests would see an
    // immortal hero.
    RunStatistics::Instance().SetImmortal(true);
    hero->ShowBlockEffect(std::make_shared<AttackData>());
    RunStatistics::Instance().SetImmortal(false);
    ASSERT_EQ(hero->GetEffects().size(), 1u);
    EXPECT_EQ(hero->GetEffects()[0]->GetSprite()->GetState().name, "immortal_a");
    EXPECT_FLOAT_EQ(hero->GetEffects()[0]->GetSprite()->getScaleY(), 0.7f);
}

TEST_F(CharacterBaseTest, AttachedNodesFollowFadeOnDisappearAndGoWithTheCharacter) {
    // Made without the helper, since this test has to drop the last reference itself and watch
    // what happens to the attached node.
    auto* figure = new Figure(true);
    ASSERT_TRUE(figure->init());
    figure->setPosition(CCPoint(100, 50));
    engine::CCLayer parent;
    auto* bar = engine::CCSprite::create();
    parent.addChild(bar);
    int updates = 0, removals = 0;
    EXPECT_EQ(figure->AttachNode(bar, CCPoint(0, 20), [&](engine::CCNode* node) {
        ++updates;
        EXPECT_EQ(node, bar);
    }, [&](engine::CCNode*) { ++removals; }), bar);
    // The position is the character's plus the offset, 50 + 20 = 70 in height, and the update
    // callback runs once per update.
    figure->Update(1.0f / 60);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(bar->getPosition(), CCPoint(100, 70));

    figure->Disappear();
    // Disappearing only starts a fade on the node. It keeps its parent, and the removal callback
    // has to wait until the character is freed.
    EXPECT_EQ(bar->numberOfRunningActions(), 1u);
    EXPECT_EQ(bar->getParent(), &parent);
    EXPECT_EQ(removals, 0);
    // The last reference goes here. Freeing the character calls the removal callback once and
    // takes the node out of its parent, so whatever the callback captured must still exist at this
    // point.
    figure->release();
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(bar->getParent(), nullptr);
}

TEST_F(CharacterBaseTest, AttachedNodeOffsetsScaleWithTheScreen) {
    // A 576 x 384 design area: both screen factors are 1.2.
    engine::CCEGLView::sharedOpenGLView()->setDesignResolutionSize(576, 384, engine::kResolutionNoBorder);
    // The factors are set up anew after the design size has changed; the assertion makes sure the
    // new ones are in force before an offset is checked.
    ScreenUtils::ResetForTesting();
    ScreenUtils::Init();
    ASSERT_FLOAT_EQ(ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode), 1.2f);
    Figure* figure = Make();
    figure->setPosition(CCPoint(100, 50));
    engine::CCNode* node = figure->AttachNode(engine::CCNode::create(), CCPoint(10, 20));
    figure->UpdateAttachedNodes(0.0f);
    // The offset (10, 20) becomes (12, 24), while the character's own position is not scaled: 100
    // + 12 and 50 + 24.
    EXPECT_NEAR(node->getPositionX(), 112.0f, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 74.0f, 1e-4);
}

TEST_F(CharacterBaseTest, TheRagdollRunsInsteadOfTheAnimationAndStandsUpIntoState14) {
    Figure* figure = Make();
    auto states = AddStates(*figure, {CharStateRagdoll, CharStateStandingUp});
    figure->AddAnimation(25, "running_ragdoll");
    figure->AddAnimation(1, "running_stand");
    figure->MakeBody(b2Vec2(5, 5));
    figure->PlayAnimation(1, FTCCharacter::kLoop);
    figure->StartRagdoll(CharacterRagdoll::kModeHit);
    ASSERT_TRUE(figure->IsRagdollActive());
    EXPECT_NE(figure->GetRagdollBone("hero_torso"), nullptr);
    EXPECT_EQ(figure->GetRagdollRoot(), figure->GetRagdollBone("hero_torso"));

    CharacterRagdollBone* bone = nullptr;
    // An attack without data gives no impulse, but the bone is still filled in with the root, so a
    // caller has a bone to work on in this case too.
    EXPECT_EQ(figure->GetHitImpulse(AttackData{}, false, bone), b2Vec2(0, 0));
    EXPECT_EQ(bone, figure->GetRagdollRoot());

    const float elapsed = figure->GetSkeleton()->GetState().elapsed;
    figure->Update(1.0f / 60);
    EXPECT_EQ(figure->GetSkeleton()->GetState().elapsed, elapsed);  // the animation held still
    EXPECT_GT(figure->GetRagdoll()->GetElapsed(), 0.0f);

    // Standing up ends the ragdoll and changes the state in one call. The new state gets its data
    // along with the change: the value passed in and the skeleton part of the root bone, from
    // which it can carry on after the bones are gone.
    figure->StandUp(0.5f);
    EXPECT_FALSE(figure->IsRagdollActive());
    EXPECT_EQ(figure->GetCurrentStateId(), CharStateStandingUp);
    auto* data = states[CharStateStandingUp]->GetDataAs<StandingUpData>();
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->value, 0.5f);
    EXPECT_EQ(data->rootPart, figure->GetSkeleton()->GetPart("hero_torso"));
}

// Contact callbacks run inside the world's step, where Box2D must not lose a body or joint: what
// they ask for is carried out once the step has ended, and nothing of the ragdoll is touched after
// it was freed (the sanitizer build checks).
TEST_F(CharacterBaseTest, BreaksAndRemovalsAskedForInsideTheStepHappenAfterIt) {
    struct Case {
        const char* name;
        unsigned mode;
        std::function<void(Figure&)> request;
        bool bonesGo;  // else only joints go
    };
    // Each request would destroy joints or bodies if it were carried out at once. The death case
    // needs a single update of 0.25 s, because breakable joints give way after 0.2 s. The first
    // two cases keep the bones and lose only joints; the others lose both.
    const Case cases[] = {
        {"random breaks", CharacterRagdoll::kModeHit,
         [](Figure& f) {
             f.GetRagdoll()->BreakRandomJoints(100, 80.0f, 0.0f);
             f.GetRagdoll()->Update(1.0f / 60);
         },
         false},
        {"breaks on death", CharacterRagdoll::kModeDeath, [](Figure& f) { f.GetRagdoll()->Update(0.25f); }, false},
        {"release", CharacterRagdoll::kModeHit, [](Figure& f) { f.GetRagdoll()->Release(); }, true},
        {"stand up", CharacterRagdoll::kModeHit, [](Figure& f) { f.StandUp(0.0f); }, true},
        {"disappear", CharacterRagdoll::kModeDeath, [](Figure& f) { f.Disappear(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure* figure = Make();
        AddStates(*figure, {CharStateRagdoll, CharStateStandingUp});
        figure->AddAnimation(25, "running_ragdoll");
        figure->MakeBody(b2Vec2(5, 5));
        figure->StartRagdoll(c.mode);
        ASSERT_TRUE(figure->IsRagdollActive());
        // Taken before the step, since the bones are gone in three of the cases when their number
        // is needed for the body count.
        const int bones = static_cast<int>(figure->GetRagdoll()->GetBones().size());
        const int joints = PhysicsWorld::World()->GetJointCount();
        ASSERT_GT(joints, 0);

        // Ground over the whole figure: every bone touches it in the first step.
        PhxEntity ground(PhxKindGround, nullptr);
        BodyDesc description;
        description.AddBox(20.0f, 20.0f, b2Vec2(0, 0), 0.0f);
        description.BodyDef().type = b2_staticBody;
        description.BodyDef().position = b2Vec2(5, 5);
        description.CurrentFixture().filter.categoryBits = 0x0200;
        ground.CreateBody(description);
        const int bodies = PhysicsWorld::World()->GetBodyCount();

        int calls = 0, bodiesDuring = 0, jointsDuring = 0;
        figure->onBeginContact = [&] {
            // Many bones touch the ground in the same step. Only the first contact makes the
            // request, so it is tested once; the others are just counted.
            if (calls++ > 0) return;
            c.request(*figure);
            // Counted inside the callback, directly after the request: both numbers must be
            // unchanged, because Box2D's world is locked during a step and nothing may be
            // destroyed then.
            bodiesDuring = PhysicsWorld::World()->GetBodyCount();
            jointsDuring = PhysicsWorld::World()->GetJointCount();
        };
        PhysicsWorld::Step(1.0f / 60, 8, 3);
        // The function refers to locals of this round, and the second step below could call it
        // again.
        figure->onBeginContact = nullptr;
        ASSERT_GT(calls, 0);
        EXPECT_EQ(bodiesDuring, bodies);
        EXPECT_EQ(jointsDuring, joints);
        // Just the bones leave the world; the ground, the character's own body and its sensors are
        // still counted.
        EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), c.bonesGo ? bodies - bones : bodies);
        // How many joints go depends on the request, so only a drop is required here; the cases
        // that free the bones must reach 0.
        EXPECT_LT(PhysicsWorld::World()->GetJointCount(), joints);
        if (c.bonesGo) {
            EXPECT_FALSE(figure->IsRagdollActive());
            EXPECT_EQ(PhysicsWorld::World()->GetJointCount(), 0);
        }
        // The character goes on as usual after the step, and leaves nothing behind.
        figure->Update(1.0f / 60);
        // Switched off inside the step, the trigger sensor goes off at the next update.
        if (c.bonesGo) {
            EXPECT_FALSE(figure->GetRagdoll()->GetSensorEntity()->GetBody()->IsEnabled());
        }
        PhysicsWorld::Step(1.0f / 60, 8, 3);
        figure->Update(1.0f / 60);
        // Taken out of the list before the release, or TearDown would release the figure a second
        // time. For the cases that kept their bones, this is where the remaining joints have to
        // go.
        m_figures.pop_back();
        figure->release();
        EXPECT_EQ(PhysicsWorld::World()->GetJointCount(), 0);
    }
}

TEST_F(CharacterBaseTest, TheFiguresBreakOnDeadJointsComeApartOnlyAfterADeath) {
    struct Case {
        unsigned mode;
        bool breaks;
    };
    for (const Case& c : {Case{CharacterRagdoll::kModeDeath, true}, Case{CharacterRagdoll::kModeHit, false},
                          Case{CharacterRagdoll::kModeOther, false}}) {
        SCOPED_TRACE(c.mode);
        Figure* figure = Make();
        figure->AddAnimation(25, "running_ragdoll");
        figure->MakeBody(b2Vec2(5, 5));
        figure->StartRagdoll(c.mode);
        // The joints built, and which of them the figure's settings let break on death.
        std::map<std::string, bool> flagged;
        for (const RagdollJointDesc& joint : figure->GetRagdoll()->GetDescription().GetJoints()) {
            // The description can list joints that were never built, for instance because a bone
            // is absent. Only those that exist are compared.
            const CharacterRagdollBone* bone = figure->GetRagdollBone(joint.child);
            if (bone != nullptr && bone->physics.joint != nullptr) flagged[joint.child] = joint.HasFlag(JointFlagBreakOnDead);
        }
        // Without these three checks the test could pass on a figure that has nothing to break.
        ASSERT_FALSE(flagged.empty());
        ASSERT_EQ(flagged.count("hero_sword"), 1u);
        ASSERT_TRUE(flagged["hero_sword"]);
        const int joints = PhysicsWorld::World()->GetJointCount();
        // 11 frames are 0.183 s, still short of the limit; the 3 that follow make it 0.233 s.
        for (int i = 0; i < 11; ++i) figure->Update(1.0f / 60);  // not yet 0.2 s
        EXPECT_EQ(PhysicsWorld::World()->GetJointCount(), joints);
        for (int i = 0; i < 3; ++i) figure->Update(1.0f / 60);
        int broken = 0;
        for (const auto& [name, isFlagged] : flagged) {
            const bool gone = figure->GetRagdollBone(name)->physics.joint == nullptr;
            // A joint is gone only if the mode is a death and its own flag is set; both halves are
            // needed.
            EXPECT_EQ(gone, c.breaks && isFlagged) << name;
            broken += gone;
        }
        // The world's count confirms that the missing joints were really destroyed and not just
        // forgotten by their bones, and that no other joint went with them.
        EXPECT_EQ(PhysicsWorld::World()->GetJointCount(), joints - broken);
        // The figures of earlier rounds live until TearDown, so the bones are freed here to keep
        // them out of the next round's world.
        figure->GetRagdoll()->Release();
    }
}

// A death lets go of the hero's sword, not of his head: the neck joint holds.
TEST_F(CharacterBaseTest, ADeadHerosRagdollKeepsItsHeadOn) {
    Figure* figure = Make(false);
    figure->AddAnimation(25, "running_ragdoll");
    figure->MakeBody(b2Vec2(5, 5));
    figure->SetDead(true);
    figure->StartRagdoll(CharacterRagdoll::kModeDeath);
    const CharacterRagdollBone* head = figure->GetRagdollBone("hero_head");
    const CharacterRagdollBone* sword = figure->GetRagdollBone("hero_sword");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->physics.joint, nullptr);
    // 30 frames are 0.5 s.
    for (int i = 0; i < 30; ++i) figure->Update(1.0f / 60);  // past the 0.2 s a breakable joint lasts
    EXPECT_NE(head->physics.joint, nullptr);
    // The sword may have no bone at all; then there is nothing to check for it.
    if (sword != nullptr) {
        EXPECT_EQ(sword->physics.joint, nullptr);
    }
    figure->GetRagdoll()->Release();
}

// The dead character lies still: its parts fade over 3 s and sink by their height over 10 s on the
// engine's clock, its attached nodes fade, and from then on its update only carries the overlays.
TEST_F(CharacterBaseTest, ADeadRagdollAtRestSinksFadesAndThenOnlyCarriesItsOverlays) {
    Figure* figure = Make();
    AddStates(*figure, {CharStateRagdoll, CharStateStandingUp});
    figure->AddAnimation(25, "running_ragdoll");
    figure->MakeBody(b2Vec2(5, 5));
    figure->PlayAnimation(25);  // the reference pose: the joints pull nothing
    figure->setPosition(CCPoint(160, 160));
    auto* bar = engine::CCSprite::create();
    figure->AttachNode(bar, CCPoint(0, 20));
    // Normally the stage enters its nodes. Neither the skeleton nor the bar is on one here, so
    // they are entered by hand and left again at the end of the test.
    figure->GetSkeleton()->onEnter();  // engine actions run on nodes on stage
    bar->onEnter();

    figure->SetDead(true);
    figure->StartRagdoll(CharacterRagdoll::kModeDeath);
    ASSERT_NE(figure->GetRagdoll()->GetReferenceFigure(), nullptr);
    EXPECT_EQ(figure->GetRagdoll()->GetReferenceFigure()->GetState().name, "running_ragdoll");
    FTCSprite* torso = figure->GetRagdollRoot()->part;
    int steps = 0;
    // Both calls are needed in each round: the step moves the bones, and the update lets the
    // ragdoll notice that they rest. 600 rounds are 10 s, a limit for a body that never settles.
    while (!figure->GetRagdoll()->HasDisappeared() && steps < 600) {
        figure->Update(1.0f / 60);
        PhysicsWorld::Step(1.0f / 60, 8, 3);
        ++steps;
    }
    ASSERT_TRUE(figure->GetRagdoll()->HasDisappeared());
    // The character has to lie for about 2 s before it disappears. The upper limit also shows that
    // it was at rest from the start, which holds only because its pose puts no strain on the
    // joints.
    EXPECT_GT(steps * (1.0f / 60), 2.0f);
    EXPECT_LT(steps * (1.0f / 60), 2.1f);
    EXPECT_FALSE(figure->IsRagdollActive());
    // Disappearing frees the reference figure as well, unlike a plain release, which keeps it for
    // the next start.
    EXPECT_EQ(figure->GetRagdoll()->GetReferenceFigure(), nullptr);
    EXPECT_EQ(bar->numberOfRunningActions(), 1u);
    EXPECT_EQ(bar->getParent(), nullptr);  // no level: the node was never put anywhere
    // Noted before the first engine frame, while the sinking has not moved the part yet.
    const CCPoint start = torso->getPosition();
    const float height = torso->getContentSize().height;
    ASSERT_GT(height, 0.0f);

    // 182 frames, two more than 3 s, leave room for the actions' first frame. The fade is over by
    // then, but the sinking is not.
    for (int i = 0; i < 60 * 3 + 2; ++i) Tick();
    EXPECT_EQ(torso->getOpacity(), 0);
    EXPECT_EQ(bar->getOpacity(), 0);
    EXPECT_GT(torso->getPositionY(), start.y - height);  // eased in: slow at first
    // Together with the first loop this makes 604 frames, just over the 10 s of the sinking.
    for (int i = 0; i < 60 * 7 + 2; ++i) Tick();
    EXPECT_NEAR(torso->getPositionY(), start.y - height, 1e-3);
    EXPECT_NEAR(torso->getPositionX(), start.x, 1e-3);

    // Afterwards the character stays where it lay and its nodes stay put.
    const CCPoint barAt = bar->getPosition();
    const CCPoint at = figure->getPosition();
    // Body and node are both moved away. Before the disappearance an update would have carried the
    // bar along; now neither the bar nor the sunken parts may follow.
    figure->GetBody()->SetTransform(b2Vec2(9, 9), 0.0f);
    figure->setPosition(CCPoint(300, 160));
    figure->Update(1.0f / 60);
    EXPECT_EQ(bar->getPosition(), barAt);
    EXPECT_NE(at, figure->getPosition());
    EXPECT_NEAR(torso->getPositionY(), start.y - height, 1e-3);  // the parts are left alone

    // A new start builds the bones and the reference figure again; the mark stays.
    figure->StartRagdoll(CharacterRagdoll::kModeHit);
    EXPECT_TRUE(figure->IsRagdollActive());
    EXPECT_NE(figure->GetRagdoll()->GetReferenceFigure(), nullptr);
    // HasDisappeared therefore does not mean that no ragdoll is running; IsRagdollActive has to be
    // asked for that.
    EXPECT_TRUE(figure->GetRagdoll()->HasDisappeared());
    figure->GetRagdoll()->Release();
    EXPECT_TRUE(figure->GetRagdoll()->HasDisappeared());
    bar->onExit();
    figure->GetSkeleton()->onExit();
}

// A new skin changes the parts' frames; the skeleton goes back into its batch as it was, its
// running actions kept.
TEST_F(CharacterBaseTest, ASkinDressesThePartsAndKeepsTheSkeletonInItsBatch) {
    BatchNodeLayer* layer = BatchNodeLayer::create();
    auto* figure = new Figure(true, false, layer);
    ASSERT_TRUE(figure->init());
    FTCCharacter* skeleton = figure->GetSkeleton();
    engine::CCNode* batch = skeleton->getParent();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getParent(), layer);
    EXPECT_EQ(batch->getZOrder(), 2);
    EXPECT_EQ(skeleton->getZOrder(), 4);
    // A marker: removing the skeleton from its batch with a full cleanup would stop this action,
    // and the count below would be 0.
    skeleton->runAction(engine::CCDelayTime::create(5.0f));
    // Taking a node out and putting it back needs a temporary reference. The same count afterwards
    // proves that none was leaked or lost on the way.
    const unsigned references = skeleton->retainCount();
    const std::string torso = skeleton->GetPart("hero_torso")->GetFrameName();

    figure->SetSkin("Helmet02");
    EXPECT_EQ(skeleton->GetPart("hero_head")->GetFrameName(), "Helmet02/hero_head.png");
    // The skin changes the head here, while the torso keeps the frame it had before.
    EXPECT_EQ(skeleton->GetPart("hero_torso")->GetFrameName(), torso);
    EXPECT_EQ(skeleton->getParent(), batch);
    EXPECT_EQ(skeleton->getZOrder(), 4);
    EXPECT_EQ(skeleton->numberOfRunningActions(), 1u);
    EXPECT_EQ(skeleton->retainCount(), references);
    figure->release();
}

// The hidden reference figure the joints are anchored in is copied once and kept while later
// starts take the same pose; a start in another pose copies it afresh, posed as a new ragdoll's.
TEST_F(CharacterBaseTest, TheRagdollsReferenceFigureIsKeptForTheSamePoseAndCopiedAfreshForAnother) {
    // Records the position and rotation of each part by name, so two figures can be compared whole
    // and without a tolerance.
    auto pose = [](FTCCharacter* reference) {
        std::map<std::string, std::pair<CCPoint, float>> parts;
        for (const auto& [name, part] : reference->GetParts()) parts[name] = {part->getPosition(), part->getRotation()};
        return parts;
    };
    // The returned pointer belongs to the ragdoll. The test compares it to see whether the copy
    // was kept, and reads it only while that copy is still the current one.
    auto start = [](Figure* figure) {
        figure->StartRagdoll(CharacterRagdoll::kModeHit);
        EXPECT_TRUE(figure->IsRagdollActive());
        return figure->GetRagdoll()->GetReferenceFigure();
    };
    Figure* figure = Make();
    figure->AddAnimation(25, "running_ragdoll");
    figure->MakeBody(b2Vec2(5, 5));
    FTCCharacter* first = start(figure);
    ASSERT_NE(first, nullptr);
    // The pose is copied out now, because the figure it was read from is replaced later in the
    // test.
    const auto lying = pose(first);
    figure->GetRagdoll()->Release();
    EXPECT_EQ(figure->GetRagdoll()->GetReferenceFigure(), first);  // kept by the release
    EXPECT_EQ(start(figure), first);
    // Being kept is not enough: the run in between must not have moved the reference, or the
    // joints of the next start would be anchored in the wrong places.
    EXPECT_EQ(pose(first), lying);
    figure->GetRagdoll()->Release();

    // Another pose: the figure shows it as the reference of a ragdoll started in it at once.
    figure->SetAnimation(25, "running_stand_attack");
    // This figure has never been a ragdoll in another pose, so its reference is the measure for
    // the one that changed pose.
    Figure* fresh = Make();
    fresh->AddAnimation(25, "running_stand_attack");
    fresh->MakeBody(b2Vec2(5, 5));
    FTCCharacter* other = start(figure);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetState().name, "running_stand_attack");
    const auto attacking = pose(start(fresh));
    // The two poses must really differ, or the comparisons around this line would prove nothing.
    EXPECT_NE(attacking, lying);
    EXPECT_EQ(pose(other), attacking);
    figure->GetRagdoll()->Release();
    EXPECT_EQ(pose(start(figure)), attacking);
    figure->GetRagdoll()->Release();
    figure->SetAnimation(25, "running_ragdoll");
    // The way back needs a new copy as well, and it must match the first pose exactly, with
    // nothing left over from the attack pose.
    EXPECT_EQ(pose(start(figure)), lying);
}
