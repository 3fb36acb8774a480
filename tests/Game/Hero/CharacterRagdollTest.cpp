/*
 * Runs CharacterRagdoll against a hand-made owner in a real physics world, so that each result can
 * be computed from a few known positions. Start reads the owner's figure and settings and creates
 * bodies and joints, Update writes the bodies' places back to the figure's parts, and Release
 * destroys the bones. The ragdoll reaches the character through the owner interface alone, and the
 * owner's public fields steer those answers. Screen scale, world, owner and ragdoll are set up in
 * that order, as each needs the one before, and are taken down in reverse.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/EngineFixture.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Characters/CharacterRagdoll.h"
#include <map>
#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/IContactListener.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Characters/TrapAttacker.h"
#include "Game/Utils/ScreenUtils.h"
#include "TestCharacter.h"

using namespace game;
using engine::CCPoint;

namespace {

// A three-bone figure (torso lists arm, arm lists hand and a sword part) over a ground box.
class TestOwner : public IRagdollOwner, public IContactListener {
public:
    // Needs the screen scale and the physics world to be ready, since it converts a position and
    // creates a body.
    TestOwner() {
        node = new engine::CCNode();
        node->init();
        node->setPosition(CCPoint(200, 200));
        figure = new FTCCharacter();
        figure->init();
        int z = 0;
        for (const char* name : {"torso", "arm", "hand", "sword"}) {
            auto* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
            // The frame cache is shared by the whole process, so frames added by an earlier test
            // are reused. No texture is needed: the ragdoll tests rely on the 20 by 40 size alone.
            if (cache->spriteFrameByName(name) == nullptr)
                cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(nullptr, engine::CCRect(0, 0, 20, 40)),
                                      name);
            FTCSprite* part = FTCSprite::create(name);
            figure->AddPart(part, name, z++);
        }
        // Positions are in points inside the figure: the arm is 30 above the torso and the hand 30
        // above the arm. The sword is 10 to the right of the hand, which is the attached offset
        // tested below.
        figure->GetPart("arm")->setPosition(CCPoint(0, 30));
        figure->GetPart("hand")->setPosition(CCPoint(0, 60));
        figure->GetPart("sword")->setPosition(CCPoint(10, 60));

        settings = std::make_shared<FTCSettings>("", 1.0f);
        settings->root = "torso";
        // The two maps are inverses of each other and must be changed together. The sword is
        // listed under the hand but gets no bone settings, so it rides on the hand as an attached
        // part: four parts make three bones and two joints.
        settings->boneParts = {{"torso", {"arm"}}, {"arm", {"hand"}}, {"hand", {"sword"}}};
        settings->partBones = {{"arm", "torso"}, {"hand", "arm"}, {"sword", "hand"}};
        for (const char* name : {"torso", "arm", "hand"}) {
            FTCBoneSettings bone;
            bone.scale = CCPoint(1, 1);
            // Joint limits are in radians, as Box2D takes them.
            bone.lowerAngle = -0.5f;
            bone.upperAngle = 0.5f;
            // Just the hand's joint is marked to break on death, so a dead ragdoll keeps one joint
            // of two.
            bone.flags.set(JointFlagBreakOnDead, std::string(name) == "hand");
            settings->bones[name] = bone;
        }

        const CCPoint at = ScreenUtils::ScreenToPhysics(CCPoint(200, 200));
        mainBody = Box(b2_dynamicBody, b2Vec2(at.x, at.y), 0x0040);
    }
    // The box is 0.6 by 1 metre, as SetAsBox takes half extents. Its mask 0x0100 is the category
    // of the bones, whose own mask is 0x2200, and Box2D requires both sides to agree. A box of
    // category 0x0200 therefore touches bones (0x2200 & 0x0200 is not zero), while the main body's
    // 0x0040 does not.
    static b2Body* Box(b2BodyType type, const b2Vec2& at, uint16_t category) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        b2Body* body = PhysicsWorld::CreateBody(def);
        b2PolygonShape shape;
        shape.SetAsBox(0.3f, 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.filter.categoryBits = category;
        fixture.filter.maskBits = 0x0100;
        body->CreateFixture(&fixture);
        return body;
    }
    // Releases whichever figure the field holds, so a test that swaps the figure must put the
    // first one back. The main body is left to the world's destruction.
    ~TestOwner() {
        figure->release();
        node->release();
    }

    FTCCharacter* GetRagdollFigure() const override { return figure; }
    engine::CCNode* GetRagdollNode() override { return node; }
    b2Body* GetRagdollMainBody() const override { return mainBody; }
    IContactListener* GetRagdollContactListener() override { return this; }
    std::shared_ptr<FTCSettings> LoadRagdollSettings() override { return settings; }
    std::string GetRagdollTypeName() const override { return "Test::Figure"; }
    std::string GetRagdollFigureName() const override { return "no_such_figure"; }
    std::string GetRagdollAnimationName() const override { return "ragdoll"; }
    bool IsRagdollOwnerEnemy() const override { return enemy; }
    bool IsRagdollOwnerDead() const override { return dead; }
    bool IsRagdollOwnerLying() const override { return lying; }
    // Works on the description before bones are made from it, so removeArm takes effect at the
    // next Start.
    void PrepareRagdoll(unsigned, RagdollDesc& description) override {
        if (removeArm) description.RemovePart("arm");
    }
    // A fixed push. Its direction and any halving are the ragdoll's work, which is what the hit
    // test measures.
    b2Vec2 GetHitImpulse(const AttackData&, bool, CharacterRagdollBone*&) override { return impulse; }
    b2Vec2 AdjustHitImpulse(const AttackData&, const b2Vec2& pushed) override { return adjustFactor * pushed; }
    // Called from inside the ragdoll's Update and releases the bones right there, so Update must
    // cope with losing them midway.
    void DisappearFromRagdoll() override {
        ++disappeared;
        ragdoll->Release();
    }
    // Keeps the data, so a null field after a reset shows that no handover took place.
    void OnRagdollStoodUp(const std::shared_ptr<StandingUpData>& data) override { stoodUp = data; }
    void OnPreSolve(PhxEntity*, b2Contact*) override {}
    void OnBeginContact(PhxEntity*, b2Contact*) override {}

    engine::CCNode* node = nullptr;
    FTCCharacter* figure = nullptr;
    std::shared_ptr<FTCSettings> settings;
    b2Body* mainBody = nullptr;
    // Not owned. A test that builds its own ragdoll points this at it and back again before that
    // ragdoll is out of reach.
    CharacterRagdoll* ragdoll = nullptr;
    bool dead = false;
    bool enemy = false;
    bool lying = true;
    bool removeArm = false;
    b2Vec2 impulse{4.0f, 1.0f};
    float adjustFactor = 1.0f;
    int disappeared = 0;
    std::shared_ptr<StandingUpData> stoodUp;
};

class CharacterRagdollTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScreenUtils::ResetForTesting();
        ScreenUtils::Init();  // 32 points per metre
        PhysicsWorld::Reset();
        // Without gravity the bones move only when a test moves or pushes them, so velocities can
        // be compared exactly.
        PhysicsWorld::World()->SetGravity(b2Vec2(0, 0));
        owner = std::make_unique<TestOwner>();
        ragdoll = std::make_unique<CharacterRagdoll>(*owner);
        // The owner is built first because the ragdoll takes it by reference; the link back is
        // closed here.
        owner->ragdoll = ragdoll.get();
    }
    void TearDown() override {
        // The ragdoll refers to the owner, so it goes first, and the world goes last because both
        // have bodies in it.
        ragdoll.reset();
        owner.reset();
        PhysicsWorld::Destroy();
        EngineTest::TearDown();
    }
    static int JointCount() { return PhysicsWorld::World()->GetJointCount(); }
    static b2Vec2 Metres(const CCPoint& points) {
        const CCPoint m = ScreenUtils::ScreenToPhysics(points);
        return b2Vec2(m.x, m.y);
    }

    std::unique_ptr<TestOwner> owner;
    std::unique_ptr<CharacterRagdoll> ragdoll;
};

}  // namespace

TEST_F(CharacterRagdollTest, StartBuildsABoxPerBoneAndAJointPerChildRelease) {
    EXPECT_FALSE(ragdoll->IsActive());
    // Other bodies, such as the main body, exist already, so the counts are compared with this
    // one.
    const int bodiesBefore = PhysicsWorld::World()->GetBodyCount();
    ragdoll->Start(CharacterRagdoll::kModeHit);
    ASSERT_TRUE(ragdoll->IsActive());
    EXPECT_EQ(ragdoll->GetBones().size(), 3u);
    ASSERT_NE(ragdoll->GetRoot(), nullptr);
    EXPECT_EQ(ragdoll->GetRoot()->name, "torso");
    // Three bones give two joints, as the root has no parent to hang from.
    EXPECT_EQ(JointCount(), 2);
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodiesBefore + 3);

    const CharacterRagdollBone* hand = ragdoll->GetBone("hand");
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->attachedParts.size(), 1u);
    // The sword's x of 10 less the hand's x of 0.
    EXPECT_EQ(hand->attachedOffsets[0].x, 10.0f);
    const b2Filter filter = hand->GetBody()->GetFixtureList()->GetFilterData();
    EXPECT_EQ(filter.categoryBits, 0x0100);
    EXPECT_EQ(filter.maskBits, 0x2200);
    // The bones start where the figure's parts are, moving with the main body.
    EXPECT_NEAR(ragdoll->GetBone("arm")->GetBody()->GetPosition().y - ragdoll->GetRoot()->GetBody()->GetPosition().y,
                ScreenUtils::ScreenToPhysics(CCPoint(0, 30)).y - ScreenUtils::ScreenToPhysics(CCPoint(0, 0)).y, 1e-4);

    // Takes away the bodies and joints that Start made and nothing else: the count returns to its
    // first value.
    ragdoll->Release();
    EXPECT_FALSE(ragdoll->IsActive());
    EXPECT_EQ(ragdoll->GetRoot(), nullptr);
    EXPECT_EQ(JointCount(), 0);
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodiesBefore);
}

TEST_F(CharacterRagdollTest, TheStepPlacesTheBonesOfTheLatestStartOnly) {
    ragdoll->Start(CharacterRagdoll::kModeHit);
    ragdoll->Update(0.01f);
    ragdoll->Release();
    owner->removeArm = true;  // the next start has no arm bone
    ragdoll->Start(CharacterRagdoll::kModeHit);
    // Torso and hand remain.
    ASSERT_EQ(ragdoll->GetBones().size(), 2u);
    FTCSprite* arm = owner->figure->GetPart("arm");
    FTCSprite* hand = owner->figure->GetPart("hand");
    arm->setVisible(true);
    arm->setPosition(CCPoint(-500, -500));
    ragdoll->Update(0.01f);
    // Read after an Update, so the difference below comes from the body's move alone.
    const CCPoint before = hand->getPosition();
    // A metre to the right of its body is 32 points to the right of its part.
    b2Body* body = ragdoll->GetBone("hand")->GetBody();
    PhysicsWorld::SetTransform(body, body->GetPosition() + b2Vec2(1.0f, 0.0f), body->GetAngle());
    ragdoll->Update(0.01f);
    EXPECT_NEAR(hand->getPosition().x - before.x, 32.0f, 1e-3);
    EXPECT_NEAR(hand->getPosition().y, before.y, 1e-3);
    EXPECT_TRUE(hand->isVisible());
    // The arm of the first start is no bone any more: hidden, and left where it was.
    EXPECT_FALSE(arm->isVisible());
    EXPECT_EQ(arm->getPosition().x, -500.0f);
    EXPECT_EQ(arm->getPosition().y, -500.0f);
}

// The lying step hides every part of the figure before it shows the bones' parts; a part added
// while it lies, or the parts of another figure the owner shows, are hidden from the next step.
TEST_F(CharacterRagdollTest, TheLyingStepHidesThePartsTheFigureHasNow) {
    // Makes a visible part with a frame of its own, reusing the frame if an earlier run left it in
    // the cache.
    auto makePart = [](const char* name) {
        auto* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
        if (cache->spriteFrameByName(name) == nullptr)
            cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(nullptr, engine::CCRect(0, 0, 20, 40)), name);
        return FTCSprite::create(name);
    };
    ragdoll->Start(CharacterRagdoll::kModeHit);
    ragdoll->Update(0.01f);
    FTCCharacter* figure = owner->figure;
    for (const char* name : {"torso", "arm", "hand", "sword"}) EXPECT_TRUE(figure->GetPart(name)->isVisible()) << name;

    FTCSprite* cape = makePart("cape");
    figure->AddPart(cape, "cape", 9);
    ASSERT_TRUE(cape->isVisible());
    ragdoll->Update(0.01f);
    EXPECT_FALSE(cape->isVisible());
    // Shown again by hand, to prove that hiding happens at every step and not once when the part
    // first appears.
    cape->setVisible(true);
    ragdoll->Update(0.01f);
    EXPECT_FALSE(cape->isVisible());
    EXPECT_TRUE(figure->GetPart("torso")->isVisible());

    // Another figure: its parts are hidden, the first one's are left as they are.
    auto* other = new FTCCharacter();
    other->init();
    FTCSprite* cloak = makePart("cloak");
    other->AddPart(cloak, "cloak", 0);
    cape->setVisible(true);
    // The ragdoll asks the owner for the figure at each step, so the swap needs no restart.
    owner->figure = other;
    ragdoll->Update(0.01f);
    EXPECT_FALSE(cloak->isVisible());
    EXPECT_TRUE(cape->isVisible());
    // Also needed for the clean-up, since the owner releases the figure it holds at the end.
    owner->figure = figure;
    ragdoll->Update(0.01f);
    EXPECT_FALSE(cape->isVisible());
    ragdoll->Release();
    other->release();
}

TEST_F(CharacterRagdollTest, JointOfARemovedBoneIsSkipped) {
    owner->removeArm = true;  // the hand's joint names the arm as its parent
    ragdoll->Start(CharacterRagdoll::kModeDeath);
    EXPECT_EQ(ragdoll->GetBones().size(), 2u);
    // The torso is the root and the hand's parent is gone, so no joint can be made. The hand still
    // gets its body and falls freely.
    EXPECT_EQ(JointCount(), 0);
    EXPECT_EQ(ragdoll->GetBone("hand")->physics.joint, nullptr);
}

TEST_F(CharacterRagdollTest, BreakOnDeadJointsBreakOnlyInDeathMode) {
    struct Case {
        unsigned mode;
        int jointsLeft;
    };
    for (const Case& c : {Case{CharacterRagdoll::kModeDeath, 1}, Case{CharacterRagdoll::kModeHit, 2},
                          Case{CharacterRagdoll::kModeOther, 2}}) {
        ragdoll->Start(c.mode);
        // Breaking is delayed: 0.1 s is too early, and 0.1 + 0.15 = 0.25 s is past the 0.2 s mark.
        ragdoll->Update(0.1f);
        EXPECT_EQ(JointCount(), 2) << c.mode;  // not before 0.2 s
        ragdoll->Update(0.15f);
        EXPECT_EQ(JointCount(), c.jointsLeft) << c.mode;
        // The bone must forget a broken joint, as its pointer would otherwise refer to a joint the
        // world has destroyed.
        EXPECT_EQ(ragdoll->GetBone("hand")->physics.joint == nullptr, c.jointsLeft == 1) << c.mode;
        // Drops the bones so that the next mode starts with both joints whole.
        ragdoll->Release();
    }
}

TEST_F(CharacterRagdollTest, BreakRandomJointsNeverBreaksMoreThanAsked) {
    ragdoll->Start(CharacterRagdoll::kModeHit);
    ragdoll->BreakRandomJoints(1, 80, 0.2f);
    int scheduled = 0;
    // The flag adds up as 0 or 1 per bone.
    for (const auto& [name, bone] : ragdoll->GetBones()) scheduled += bone->physics.breakScheduled;
    // The choice is random, so fewer than asked, even none, is a valid result.
    EXPECT_LE(scheduled, 1);
    ragdoll->BreakRandomJoints(10, 80, 0.2f);  // more than there are bones: every joint that can
    // The root hangs from no joint, so it is passed over even when more breaks are asked for than
    // there are bones.
    EXPECT_FALSE(ragdoll->GetRoot()->physics.breakScheduled);
    EXPECT_TRUE(ragdoll->GetBone("arm")->physics.breakScheduled);
    EXPECT_TRUE(ragdoll->GetBone("hand")->physics.breakScheduled);
    // 0.25 s is past the 0.2 s delay given above, so both joints go in this one step.
    ragdoll->Update(0.25f);
    EXPECT_EQ(JointCount(), 0);
}

TEST_F(CharacterRagdollTest, DeadRagdollAtRestSinksFadesAndDisappearsOnce) {
    owner->dead = true;
    ragdoll->Start(CharacterRagdoll::kModeDeath);
    FTCSprite* torso = owner->figure->GetPart("torso");
    FTCSprite* sword = owner->figure->GetPart("sword");
    for (int i = 0; i < 20; ++i) ragdoll->Update(0.1f);  // 2.0 s: not yet
    EXPECT_EQ(owner->disappeared, 0);
    EXPECT_EQ(torso->numberOfRunningActions(), 0u);
    // Adding 0.1 repeatedly in floats need not land exactly on 2.0, so the check comes after 2.2
    // s, clearly past the limit.
    ragdoll->Update(0.1f);
    ragdoll->Update(0.1f);
    EXPECT_EQ(owner->disappeared, 1);
    EXPECT_TRUE(ragdoll->HasDisappeared());
    // The bones are already gone because the owner released them from within Update.
    EXPECT_FALSE(ragdoll->IsActive());
    // The fade runs on the figure's parts, not on the bodies, so it goes on after the release. The
    // sword has no bone and still fades, along with the hand that carries it.
    EXPECT_EQ(torso->numberOfRunningActions(), 1u);
    EXPECT_EQ(sword->numberOfRunningActions(), 1u);
    // A further step must not report the disappearance a second time.
    ragdoll->Update(0.1f);
    EXPECT_EQ(owner->disappeared, 1);
}

TEST_F(CharacterRagdollTest, DragMovesTheRootOnlyInOtherModeAndNotWhenDead) {
    ragdoll->Start(CharacterRagdoll::kModeOther);
    b2Body* root = ragdoll->GetRoot()->GetBody();
    // A nonzero start, so that the zero after Update proves the root was stopped.
    root->SetLinearVelocity(b2Vec2(5, 5));
    ragdoll->Update(1.0f / 60);
    EXPECT_EQ(root->GetLinearVelocity(), b2Vec2(0, 0));  // no finger: held still
    const b2Vec2 target = root->GetPosition() + b2Vec2(3, 0);
    // Drag takes screen points while bodies live in metres. The target is 3 metres to the right,
    // and the pull follows the distance: 3 metres away gives a speed of 3.
    const CCPoint targetPoints = ScreenUtils::PhysicsToScreen(CCPoint(target.x, target.y));
    ragdoll->Drag(targetPoints);
    ragdoll->Update(1.0f / 60);
    EXPECT_NEAR(root->GetLinearVelocity().x, 3.0f, 1e-3);
    // With the finger lifted the root is held still again and does not drift on.
    ragdoll->StopDrag();
    ragdoll->Update(1.0f / 60);
    EXPECT_EQ(root->GetLinearVelocity(), b2Vec2(0, 0));

    owner->dead = true;
    // A new target, so a drag accepted from a dead character would leave a nonzero velocity.
    ragdoll->Drag(targetPoints + CCPoint(100, 0));
    EXPECT_EQ(ragdoll->GetDragVelocity(), b2Vec2(0, 0));
    ragdoll->Release();

    owner->dead = false;
    ragdoll->Start(CharacterRagdoll::kModeHit);
    ragdoll->Drag(targetPoints);
    ragdoll->GetRoot()->GetBody()->SetLinearVelocity(b2Vec2(1, 0));
    ragdoll->Update(1.0f / 60);
    // In hit mode the root is neither pulled to the finger nor held still, so the velocity set
    // above survives the step.
    EXPECT_EQ(ragdoll->GetRoot()->GetBody()->GetLinearVelocity(), b2Vec2(1, 0));
}

TEST_F(CharacterRagdollTest, StandUpMovesAFarBodyBackAndHandsOverTheRootPart) {
    struct Case {
        float distance;
        float standUpDistance;  // the character's own setting (1.0 unless it sets one)
        bool moved;
    };
    EXPECT_EQ(ragdoll->GetStandUpDistance(), CharacterRagdoll::StandUpDistance);
    // The limit is what decides: 1.5 metres is too far with a limit of 1.0 and near enough with
    // 2.0.
    for (const Case& c : {Case{0.5f, 1.0f, false}, Case{1.5f, 1.0f, true}, Case{1.5f, 2.0f, false},
                          Case{2.5f, 2.0f, true}}) {
        ragdoll->SetStandUpDistance(c.standUpDistance);
        ragdoll->Start(CharacterRagdoll::kModeHit);
        // Read after Start, because the bones are placed anew in every round.
        const b2Vec2 rootAt = ragdoll->GetRoot()->GetBody()->GetPosition();
        const b2Vec2 bodyAt = rootAt + b2Vec2(c.distance, 0);
        owner->mainBody->SetTransform(bodyAt, 0);
        ragdoll->StandUp(0.5f);
        EXPECT_FALSE(ragdoll->IsActive());
        ASSERT_NE(owner->stoodUp, nullptr);
        EXPECT_EQ(owner->stoodUp->rootPart, owner->figure->GetPart("torso"));
        EXPECT_EQ(owner->stoodUp->value, 0.5f);
        // A body that is too far away returns to its starting place relative to the root; a near
        // one stays. The offset is asked for in each round because the main body is left where the
        // previous round ended.
        const b2Vec2 expected = c.moved ? rootAt + ragdoll->GetRootOffset() : bodyAt;
        EXPECT_NEAR(owner->mainBody->GetPosition().x, expected.x, 1e-4) << c.distance << " within " << c.standUpDistance;
        // Cleared so that the next round's data must come from a new handover.
        owner->stoodUp.reset();
    }
    ragdoll->StandUp(0.5f);  // no bones: nothing at all
    EXPECT_EQ(owner->stoodUp, nullptr);
}

TEST_F(CharacterRagdollTest, TeleportMovesEveryBoneByOneShift) {
    ragdoll->Start(CharacterRagdoll::kModeHit);
    std::map<std::string, b2Vec2> before;
    for (const auto& [name, bone] : ragdoll->GetBones()) before[name] = bone->GetBody()->GetPosition();
    const b2Vec2 root = ragdoll->GetRoot()->GetBody()->GetPosition();
    const b2Vec2 point(40, 12);
    ragdoll->TeleportTo(point);
    // The point is meant for the main body, not for the root: the root goes to the point less the
    // offset, and the other bones make the same move. The pose is thereby kept.
    const b2Vec2 shift = point - ragdoll->GetRootOffset() - root;
    for (const auto& [name, bone] : ragdoll->GetBones()) {
        EXPECT_NEAR(bone->GetBody()->GetPosition().x, before[name].x + shift.x, 1e-4) << name;
        EXPECT_NEAR(bone->GetBody()->GetPosition().y, before[name].y + shift.y, 1e-4) << name;
        EXPECT_EQ(bone->GetBody()->GetAngle(), 0.0f) << name;
    }
    EXPECT_EQ(owner->mainBody->GetPosition(), point);

    // Once the bones are gone the ragdoll keeps no body of its own: it moves the owner's current
    // one, and none when the owner has deleted it.
    ragdoll->Release();
    ragdoll->TeleportTo(b2Vec2(10, 4));
    EXPECT_EQ(owner->mainBody->GetPosition(), b2Vec2(10, 4));
    EXPECT_NEAR(owner->node->getPositionX(), ScreenUtils::PhysicsToScreen(CCPoint(10, 4)).x, 1e-3);
    PhysicsWorld::DestroyBody(owner->mainBody);
    // Cleared together with the destroyed body, since the ragdoll asks the owner for the pointer
    // and would otherwise use a dead one.
    owner->mainBody = nullptr;
    ragdoll->TeleportTo(b2Vec2(12, 4));
    // Without a body the node does not move either: it stays at 10 metres instead of going to 12.
    EXPECT_NEAR(owner->node->getPositionX(), ScreenUtils::PhysicsToScreen(CCPoint(10, 4)).x, 1e-3);
}

TEST_F(CharacterRagdollTest, HitFromTheRightPushesLeftCharactersPushHalfAndTheOwnerAdjustsLast) {
    // The owner's node stands at x 200.
    herotest::TestAttacker left(CCPoint(150, 0)), right(CCPoint(250, 0));
    // Stands left of the owner at x 100, so its push goes right, while the trap at 260 pushes
    // left.
    herotest::TestCharacter character;
    character.setPosition(CCPoint(100, 0));
    TrapAttacker trap(TrapAttacker::KindSaw);
    trap.SetPosition(CCPoint(260, 0));
    struct Case {
        const char* name;
        IAttacker* attacker;
        float adjust;
        float expectedX;
    };
    // The owner's push is 4 to the right. An attacker on the right turns it to -4, and a character
    // or a trap halves it. The owner's factor comes last: 4 / 2 * 3 = 6.
    const Case cases[] = {
        {"from the left", &left, 1.0f, 4.0f},
        {"from the right", &right, 1.0f, -4.0f},
        {"no attacker", nullptr, 1.0f, 4.0f},
        {"a character pushes half", &character, 1.0f, 2.0f},
        {"a trap pushes half, from the right", &trap, 1.0f, -2.0f},
        {"the owner adjusts the halved push", &character, 3.0f, 6.0f},
    };
    for (const Case& c : cases) {
        owner->adjustFactor = c.adjust;
        // A fresh ragdoll for each case, so the root starts at rest and earlier pushes do not add
        // up.
        ragdoll->Start(CharacterRagdoll::kModeHit);
        b2Body* root = ragdoll->GetRoot()->GetBody();
        const float mass = root->GetMass();
        AttackData attack;
        attack.attacker = c.attacker;
        ragdoll->ApplyHit(attack, false);
        // An impulse changes velocity by impulse / mass, so multiplying by the mass gives the
        // impulse back whatever the bone's size.
        EXPECT_NEAR(root->GetLinearVelocity().x * mass, c.expectedX, 1e-3) << c.name;
        ragdoll->Release();
    }
}

TEST_F(CharacterRagdollTest, TheTriggerSensorSitsOnTheRootOnlyInTheRagdollState) {
    PhxEntity* sensor = ragdoll->GetSensorEntity();
    ragdoll->SyncSensor();
    EXPECT_FALSE(sensor->IsActive());  // no ragdoll yet
    ragdoll->Start(CharacterRagdoll::kModeHit);
    // Start switches the sensor on by itself, before any SyncSensor.
    EXPECT_TRUE(sensor->IsActive());
    b2Body* root = ragdoll->GetRoot()->GetBody();
    root->SetTransform(root->GetPosition() + b2Vec2(2, 1), 0.3f);
    ragdoll->SyncSensor();
    EXPECT_EQ(sensor->GetBody()->GetPosition(), root->GetPosition());
    // The sensor takes the root's position but not its turn, so its box stays upright.
    EXPECT_EQ(sensor->GetBody()->GetAngle(), 0.0f);
    owner->lying = false;  // the character has left the ragdoll state
    ragdoll->SyncSensor();
    EXPECT_FALSE(sensor->IsActive());
    owner->lying = true;
    // Lying alone is not enough: without bones there is no root to follow, and the sensor stays
    // off.
    ragdoll->Release();
    ragdoll->SyncSensor();
    EXPECT_FALSE(sensor->IsActive());
}

// Releasing the ragdoll from a contact callback inside the step must wait for the step's end.
TEST_F(CharacterRagdollTest, ReleasedInsideTheStepDestroysAfterIt) {
    // Calls into the ragdoll at the worst moment: the Box2D world is locked during a step and must
    // not create or destroy bodies then.
    class Releaser : public b2ContactListener {
    public:
        explicit Releaser(CharacterRagdoll& ragdoll) : m_ragdoll(ragdoll) {}
        void BeginContact(b2Contact*) override {
            m_ragdoll.Release();
            m_ragdoll.Start(CharacterRagdoll::kModeHit);  // refused inside the step
            bodiesDuring = PhysicsWorld::World()->GetBodyCount();
        }
        CharacterRagdoll& m_ragdoll;
        int bodiesDuring = 0;
    };
    ragdoll->Start(CharacterRagdoll::kModeDeath);
    // Schedules breaks that are still pending at the release, so the last Update has something
    // stale to trip over.
    ragdoll->BreakRandomJoints(3, 80, 0.0f);
    Releaser releaser(*ragdoll);
    PhysicsWorld::World()->SetContactListener(&releaser);
    // A static box on the root bone makes a contact in the first step.
    TestOwner::Box(b2_staticBody, ragdoll->GetRoot()->GetBody()->GetPosition(), 0x0200);
    // Counted after the static box is added, so the only later change should be the three bones.
    const int bodies = PhysicsWorld::World()->GetBodyCount();
    PhysicsWorld::Step(1.0f / 60, 8, 3);
    // The listener is a local object, so the world must drop its pointer before the test ends.
    PhysicsWorld::World()->SetContactListener(nullptr);
    // Within the callback the count is unchanged: the bones are not destroyed yet, and the refused
    // Start added none.
    EXPECT_EQ(releaser.bodiesDuring, bodies);
    EXPECT_FALSE(ragdoll->IsActive());
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodies - 3);
    EXPECT_EQ(JointCount(), 0);
    ragdoll->Update(0.1f);  // nothing left to break
}

// Facing left mirrors the hero's bones: offsets and the anchors' pivots flip their x and the joint
// limits swap sides. An enemy's figure is drawn facing the other way, so its limits mirror while
// it faces right and its offsets only while it faces left.
TEST_F(CharacterRagdollTest, FacingAndKindMirrorOffsetsAnchorsAndLimits) {
    // A reference into the shared settings, so the changes below reach every ragdoll started in
    // this test.
    FTCBoneSettings& hand = owner->settings->bones["hand"];
    hand.offset = CCPoint(6, 4);
    // The limits are uneven on purpose of the check: mirrored, -0.2 to 0.7 becomes -0.7 to 0.2,
    // which equal sides could not show.
    hand.lowerAngle = -0.2f;
    hand.upperAngle = 0.7f;
    FTCSprite* handPart = owner->figure->GetPart("hand");
    handPart->setAnchorPoint(CCPoint(0.25f, 0.0f));  // pivot (-5, -20) from the centre
    struct Case {
        bool enemy;
        float scaleX;
        bool offsetsFlip, limitsMirror;
        float turn;  // the hand's turn in the pose the joints are anchored in, degrees
    };
    // Offsets flip whenever the node's scale is negative. Limits mirror for a hero facing left or
    // an enemy facing right, and the two effects cancel for an enemy facing left. The last two
    // rows turn the hand, which must not shift the joint.
    for (const Case& c : {Case{false, 1.0f, false, false, 0.0f}, Case{false, -1.0f, true, true, 0.0f},
                          Case{true, 1.0f, false, true, 0.0f}, Case{true, -1.0f, true, false, 0.0f},
                          Case{false, 1.0f, false, false, 40.0f}, Case{true, -1.0f, true, false, -65.0f}}) {
        SCOPED_TRACE(std::string(c.enemy ? "enemy" : "hero") + (c.scaleX < 0 ? " facing left" : " facing right") +
                     " turned " + std::to_string(c.turn));
        owner->enemy = c.enemy;
        owner->node->setScaleX(c.scaleX);
        handPart->setRotation(c.turn);
        CharacterRagdoll built(*owner);
        // The owner's callbacks use this pointer, so it has to name the ragdoll under test.
        owner->ragdoll = &built;
        built.Start(CharacterRagdoll::kModeHit);
        const CharacterRagdollBone* child = built.GetBone("hand");
        ASSERT_NE(child, nullptr);
        ASSERT_NE(child->physics.joint, nullptr);
        EXPECT_EQ(child->offset, CCPoint(c.offsetsFlip ? -6.0f : 6.0f, 4.0f));

        auto* joint = static_cast<b2RevoluteJoint*>(child->physics.joint);
        EXPECT_FLOAT_EQ(joint->GetLowerLimit(), c.limitsMirror ? -0.7f : -0.2f);
        EXPECT_FLOAT_EQ(joint->GetUpperLimit(), c.limitsMirror ? 0.2f : 0.7f);
        EXPECT_TRUE(joint->IsLimitEnabled());
        // Neighbouring bones overlap at their joint, and colliding there would push them apart.
        EXPECT_FALSE(joint->GetCollideConnected());

        // The joint is where the hand turns, its pivot (its node's place), however it is turned and
        // whichever way the figure faces.
        const CCPoint place = handPart->getPosition();
        // The part's place is mirrored about the node by the scale before it is converted to
        // metres.
        const b2Vec2 expected = Metres(owner->node->getPosition() + CCPoint(place.x * c.scaleX, place.y));
        EXPECT_NEAR(joint->GetAnchorB().x, expected.x, 1e-4);
        EXPECT_NEAR(joint->GetAnchorB().y, expected.y, 1e-4);
        EXPECT_NEAR(joint->GetAnchorA().x, expected.x, 1e-4);  // both bodies pivot there
        EXPECT_NEAR(joint->GetAnchorA().y, expected.y, 1e-4);
    }
    handPart->setRotation(0.0f);
    // The local ragdolls are gone by now, so the owner must refer to the fixture's one again.
    owner->ragdoll = ragdoll.get();
}

TEST_F(CharacterRagdollTest, AJointWithTorqueHoldsItsAngleWithAMotor) {
    // Set before Start, which is when joints are made from the settings.
    owner->settings->bones["arm"].torque = 2.5f;
    CharacterRagdoll built(*owner);
    owner->ragdoll = &built;
    built.Start(CharacterRagdoll::kModeHit);
    auto* arm = static_cast<b2RevoluteJoint*>(built.GetBone("arm")->physics.joint);
    auto* hand = static_cast<b2RevoluteJoint*>(built.GetBone("hand")->physics.joint);
    ASSERT_NE(arm, nullptr);
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(arm->IsMotorEnabled());
    // A motor with target speed 0 works as a brake: it resists turning with up to the given
    // torque, here 2.5.
    EXPECT_EQ(arm->GetMotorSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(arm->GetMaxMotorTorque(), 2.5f);
    EXPECT_FALSE(hand->IsMotorEnabled());  // torque 0
    owner->ragdoll = ragdoll.get();
}

TEST_F(CharacterRagdollTest, BonesStartWithTheMainBodysMotion) {
    owner->mainBody->SetLinearVelocity(b2Vec2(1.5f, -2.0f));
    owner->mainBody->SetAngularVelocity(0.7f);
    // The shift is 0.5 metres long, which sets the body apart from the root and gives the offset
    // something to measure.
    owner->mainBody->SetTransform(owner->mainBody->GetPosition() + b2Vec2(0.4f, -0.3f), 0.0f);
    ragdoll->Start(CharacterRagdoll::kModeHit);
    for (const auto& [name, bone] : ragdoll->GetBones()) {
        EXPECT_EQ(bone->GetBody()->GetLinearVelocity(), b2Vec2(1.5f, -2.0f)) << name;
        EXPECT_FLOAT_EQ(bone->GetBody()->GetAngularVelocity(), 0.7f) << name;
    }
    // Runs from the root to the main body, the same direction in which StandUp and TeleportTo use
    // it.
    const b2Vec2 offset = owner->mainBody->GetPosition() - ragdoll->GetRoot()->GetBody()->GetPosition();
    EXPECT_NEAR(ragdoll->GetRootOffset().x, offset.x, 1e-5);
    EXPECT_NEAR(ragdoll->GetRootOffset().y, offset.y, 1e-5);
    EXPECT_GT(ragdoll->GetRootOffset().Length(), 0.1f);
}

// The level's triggers (death zones, resets) meet a lying character's sensor where its root bone
// lies, in the character's own category, and meet nothing once it has left the ragdoll state.
TEST_F(CharacterRagdollTest, LevelTriggersMeetTheSensorWhereTheRootLies) {
    struct Case {
        bool enemy;
        bool lying;
        uint16_t category;
        int contacts;
    };
    // The enemy flag selects the sensor's category, 0x0040 or 0x0400. The third row has bones but
    // is not lying, so no contact may come.
    for (const Case& c : {Case{false, true, 0x0040, 1}, Case{true, true, 0x0400, 1}, Case{false, false, 0x0040, 0}}) {
        SCOPED_TRACE(std::string(c.enemy ? "enemy" : "hero") + (c.lying ? " lying" : " standing"));
        owner->enemy = c.enemy;
        owner->lying = true;
        // Built after the enemy flag is set, since the sensor and its category already exist
        // before Start.
        CharacterRagdoll built(*owner);
        owner->ragdoll = &built;
        PhxEntity* sensor = built.GetSensorEntity();
        EXPECT_EQ(sensor->GetKind(), PhxKindCharacterProbe);
        const b2Fixture* fixture = sensor->GetBody()->GetFixtureList();
        EXPECT_EQ(fixture->GetFilterData().categoryBits, c.category);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0800);
        const b2AABB box = PhysicsWorld::FixtureBounds(fixture);
        // Box2D grows a polygon's bounds by its skin radius on both sides, hence twice the radius
        // on top of 0.3.
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 0.3f + 2 * b2_polygonRadius, 1e-4);

        built.Start(CharacterRagdoll::kModeHit);
        b2Body* root = built.GetRoot()->GetBody();
        // Far from the main body, so a contact can arise only if the sensor has followed the root
        // here.
        root->SetTransform(b2Vec2(30, 30), 0.5f);
        // Changed after Start, so the standing case tests that SyncSensor switches off a sensor
        // that was on.
        owner->lying = c.lying;
        built.SyncSensor();

        // A trigger sensor the size of a tile, over the root bone only.
        PhxEntity trigger(PhxKindTrigger, nullptr);
        BodyDesc description;
        description.AddBox(0.5f, 0.5f, b2Vec2(0, 0), 0.0f);
        description.BodyDef().type = b2_staticBody;
        description.BodyDef().position = b2Vec2(30, 30);
        description.CurrentFixture().isSensor = true;
        description.CurrentFixture().filter.categoryBits = 0x0800;
        // 0x0440 is 0x0040 and 0x0400 together, so the trigger accepts heroes and enemies. Its
        // category 0x0800 is in turn what the sensor's mask accepts.
        description.CurrentFixture().filter.maskBits = 0x0440;
        trigger.CreateBody(description);
        int contacts = 0;
        trigger.AddContactHandlerForKind(PhxKindCharacterProbe, [&](b2Contact*, PhxEntity*, PhxEntity* other) {
            EXPECT_EQ(other, sensor);
            ++contacts;
        });
        // Contacts are found during a step, so one is needed before the count means anything.
        PhysicsWorld::Step(1.0f / 60, 8, 3);
        EXPECT_EQ(contacts, c.contacts);
        built.Release();
    }
    owner->ragdoll = ragdoll.get();
}
