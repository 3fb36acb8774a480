/*
 * Runs small scenes in a real Box2D world and compares what the contact code reports, line by
 * line, with what is expected. A test builds entities with or without an owner, adds contact
 * handlers, steps the world and reads g_log, which owners and handlers both write to. The fixture
 * starts each test with a new world and an empty log. Later tests use the same entities to check
 * changes asked for during a step, and entities whose world has been replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Physics/GameObject.h"
#include "Game/Physics/PhxCharacter.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhxPickable.h"
#include "Game/Physics/PhysicsWorld.h"

using namespace game;

namespace {

// One log for owners and handlers alike: separate logs would lose the order in which the two were
// called.
std::vector<std::string> g_log;

// An owner whose lines carry its own name and the number of the other entity's kind, so "hero
// begin with 1" means that the hero touched the ground.
class RecordingObject : public GameObject {
public:
    explicit RecordingObject(std::string name) : GameObject(nullptr), m_name(std::move(name)) {}
    void OnBeginContact(PhxEntity* other, b2Contact*) override {
        g_log.push_back(m_name + " begin with " + std::to_string(other->GetKind()));
    }
    void OnPreSolve(PhxEntity* other, b2Contact*) override {
        g_log.push_back(m_name + " presolve with " + std::to_string(other->GetKind()));
    }

private:
    std::string m_name;
};

// Listens for contacts, but is not a game object: the entities it owns tell it nothing.
class PlainListener : public IContactListener {
public:
    void OnBeginContact(PhxEntity*, b2Contact*) override { g_log.push_back("plain begin"); }
    void OnPreSolve(PhxEntity*, b2Contact*) override { g_log.push_back("plain presolve"); }
};

// The text is captured by value, since the temporary string made from a literal is gone before the
// handler runs.
ContactCallback Logger(const std::string& text) {
    return [text](b2Contact*, PhxEntity*, PhxEntity*) { g_log.push_back(text); };
}

class ContactDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        PhysicsWorld::Reset();
        g_log.clear();
    }
    void TearDown() override { PhysicsWorld::Destroy(); }

    // A dynamic hero box (1 x 1 m) at (x, y) that falls.
    static void MakeHero(PhxEntity& entity, float x, float y) {
        PhxCharacter desc(1.0f);
        // These are half extents: at y = 1.05 the underside is at 0.55, which is 0.05 m above a
        // ground box of half height 0.5 centred on 0.
        desc.AddBox(0.5f, 0.5f, b2Vec2(0, 0), 0);
        // Unless a group index decides otherwise, Box2D lets two fixtures touch when each one's
        // mask holds the other's category, so a wrong bit here would leave the tests without
        // contacts.
        desc.CurrentFixture().filter.categoryBits = 0x0040;
        desc.CurrentFixture().filter.maskBits = 0xCE02;
        desc.BodyDef().position.Set(x, y);
        entity.CreateBody(desc);
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) PhysicsWorld::Step(0.0166f, 8, 8);
    }
};

}  // namespace

TEST_F(ContactDispatchTest, BothOwnersHearABeginBeforeAnyHandlerRuns) {
    // Owners are declared before the entities that point to them, so they are destroyed after
    // them.
    RecordingObject pickableOwner("pickable"), heroOwner("hero");
    PhxEntity pickable(PhxKindPickable, &pickableOwner);
    PhxPickable sensor(0.5f);
    pickable.CreateBody(sensor);
    PhxEntity hero(PhxKindHero, &heroOwner);
    MakeHero(hero, 0.0f, 1.2f);
    pickable.AddContactHandlerForKind(PhxKindHero, Logger("pickable handler"));
    hero.AddContactHandlerForKind(PhxKindPickable, Logger("hero handler"));

    Steps(10);
    // Two owners and two handlers, once each over ten steps. A presolve line or a repeated begin
    // would raise the count, and g_log[0] may be read only once the size is known.
    ASSERT_EQ(g_log.size(), 4u);
    // Fixture A's side first: Box2D orders the pair, so read which one it is from the owners' lines.
    const bool pickableFirst = g_log[0] == "pickable begin with 5";
    if (pickableFirst) {
        EXPECT_EQ(g_log, (std::vector<std::string>{"pickable begin with 5", "hero begin with 11", "pickable handler",
                                                   "hero handler"}));
    } else {
        EXPECT_EQ(g_log, (std::vector<std::string>{"hero begin with 11", "pickable begin with 5", "hero handler",
                                                   "pickable handler"}));
    }
}

TEST_F(ContactDispatchTest, HandlersMatchTheEntityOrItsKindAndAllMatchesRunInOrder) {
    PhxEntity ground(PhxKindGround, nullptr);
    PhxEnvironment box(5.f, 0.5f, 0.f, 0.f);
    ground.CreateBody(box);
    PhxEntity hero(PhxKindHero, nullptr), other(PhxKindHero, nullptr);
    MakeHero(hero, 0.0f, 1.05f);
    MakeHero(other, 3.0f, 20.0f);  // far above: no contact during the test

    ground.AddContactHandlerForKind(PhxKindHero, Logger("kind 5"));
    // The kind fits but the entity does not: a handler for one entity must ignore others of the
    // same kind.
    ground.AddContactHandlerForEntity(&other, Logger("the other hero"));
    ground.AddContactHandlerForKind(PhxKindEnemy, Logger("kind 9"));
    ground.AddContactHandlerForEntity(&hero, Logger("this hero"));
    hero.AddContactHandlerForEntity(&other, Logger("hero sees other"));

    Steps(5);
    // Ownerless entities hear nothing; the ground's two matching handlers run in the order added.
    EXPECT_EQ(g_log, (std::vector<std::string>{"kind 5", "this hero"}));
}

TEST_F(ContactDispatchTest, PreSolveReachesOwnersAndEndReachesNobody) {
    RecordingObject heroOwner("hero");
    PhxEntity ground(PhxKindGround, nullptr);
    PhxEnvironment box(5.f, 0.5f, 0.f, 0.f);
    ground.CreateBody(box);
    PhxEntity hero(PhxKindHero, &heroOwner);
    MakeHero(hero, 0.0f, 1.05f);
    ground.AddContactHandlerForKind(PhxKindHero, Logger("handler"));

    Steps(3);
    EXPECT_EQ(g_log.front(), "hero begin with 1");
    EXPECT_EQ(g_log[1], "handler");
    ASSERT_GT(g_log.size(), 2u);
    EXPECT_EQ(g_log[2], "hero presolve with 1");  // every step while touching; never a handler

    // Lift the hero away: ending the contact calls nothing.
    g_log.clear();
    // 30 m is far more than two steps of falling can cover, so the pair cannot touch again before
    // the log is read.
    PhysicsWorld::SetTransform(hero.GetBody(), b2Vec2(0, 30), 0);
    Steps(2);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(ContactDispatchTest, OnlyOwnersThatAreGameObjectsHearTheirContacts) {
    // Two heroes land on one ground box: one owned by a game object, one by a plain listener.
    RecordingObject objectOwner("object");
    PlainListener plainOwner;
    PhxEntity ground(PhxKindGround, nullptr);
    PhxEnvironment box(5.f, 0.5f, 0.f, 0.f);
    ground.CreateBody(box);
    PhxEntity heard(PhxKindHero, &objectOwner), unheard(PhxKindHero, &plainOwner);
    // With a half width of 0.5 the heroes span -2.5 to -1.5 and 1.5 to 2.5: both are over the
    // ground, which reaches from -5 to 5, and they do not touch each other.
    MakeHero(heard, -2.0f, 1.05f);
    MakeHero(unheard, 2.0f, 1.05f);
    unheard.AddContactHandlerForKind(PhxKindGround, Logger("plain's handler"));

    Steps(4);  // a begin, then a presolve every step while they touch
    ASSERT_GE(g_log.size(), 3u);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "object begin with 1"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "plain's handler"), 1);  // handlers run all the same
    // Three presolves in four steps leave room for a touch that begins as late as the second step.
    EXPECT_GE(std::count(g_log.begin(), g_log.end(), "object presolve with 1"), 3);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "plain begin"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "plain presolve"), 0);
}

TEST_F(ContactDispatchTest, ActiveStateChangedInsideAStepWaitsForTheNextCall) {
    PhxEntity pickable(PhxKindPickable, nullptr);
    PhxPickable sensor(0.5f);
    pickable.CreateBody(sensor);
    PhxEntity hero(PhxKindHero, nullptr);
    MakeHero(hero, 0.0f, 1.2f);
    pickable.AddContactHandlerForKind(PhxKindHero, [](b2Contact*, PhxEntity* self, PhxEntity*) {
        // self is the entity the handler was added to, here the pickable. Box2D locks the world
        // during the callback and cannot enable or disable a body then, so only the entity's flag
        // changes.
        self->SetActive(false);
        g_log.push_back("deactivate");
    });

    Steps(10);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_FALSE(pickable.IsActive());
    EXPECT_TRUE(pickable.GetBody()->IsEnabled());  // the body kept its state inside the step
    // The flag is already false, so SetActive has to apply it to the body even when the value is
    // unchanged; an early return would leave the body enabled.
    pickable.SetActive(false);                     // the same call after the step
    EXPECT_FALSE(pickable.GetBody()->IsEnabled());
}

TEST_F(ContactDispatchTest, ActiveFlagSetBeforeTheBodyIsApplied) {
    PhxEntity entity(PhxKindPickable, nullptr);
    // There is no body yet, so the entity has to keep the flag until CreateBody can use it.
    entity.SetActive(false);
    PhxPickable sensor(0.2f);
    entity.CreateBody(sensor);
    EXPECT_FALSE(entity.GetBody()->IsEnabled());
    entity.SetActive(true);
    EXPECT_TRUE(entity.GetBody()->IsEnabled());
}

TEST_F(ContactDispatchTest, ABoneOnTheGroundIsHeardByItsOwnerOnly) {
    RecordingObject character("character");
    PhxEntity ground(PhxKindGround, nullptr);
    PhxEnvironment box(5.f, 0.5f, 0.f, 0.f);
    ground.CreateBody(box);
    PhxEntity bone(PhxKindBone, &character);
    PhxCharacter desc(1.f);
    desc.AddBox(0.2f, 0.2f, b2Vec2(0, 0), 0);
    desc.CurrentFixture().filter.categoryBits = 0x0100;
    desc.CurrentFixture().filter.maskBits = 0x2200;
    // The underside starts at 0.8 - 0.2 = 0.6, so the bone has 0.1 m to fall within the five
    // steps.
    desc.BodyDef().position.Set(0, 0.8f);
    bone.CreateBody(desc);

    Steps(5);
    ASSERT_FALSE(g_log.empty());
    EXPECT_EQ(g_log.front(), "character begin with 1");
}

TEST_F(ContactDispatchTest, ABodyDestroyedInsideAStepGoesWhenTheStepEnds) {
    PhxEntity ground(PhxKindGround, nullptr);
    PhxEnvironment box(5.f, 0.5f, 0.f, 0.f);
    ground.CreateBody(box);
    auto hero = std::make_unique<PhxEntity>(PhxKindHero, nullptr);
    MakeHero(*hero, 0.0f, 1.05f);
    ground.AddContactHandlerForKind(PhxKindHero, [&hero](b2Contact*, PhxEntity*, PhxEntity*) {
        hero->DestroyBody();  // Box2D cannot destroy it inside the step: it goes right after
        g_log.push_back("gone");
    });
    Steps(5);
    EXPECT_EQ(g_log, std::vector<std::string>{"gone"});
    EXPECT_EQ(hero->GetBody(), nullptr);
    // The ground's body is the one left, so the hero's was really destroyed and not just forgotten
    // by its entity.
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), 1);
}

TEST_F(ContactDispatchTest, EntitiesOfAReplacedWorldForgetTheirBody) {
    auto entity = std::make_unique<PhxEntity>(PhxKindGround, nullptr);
    PhxEnvironment box(1.f, 1.f, 0.f, 0.f);
    entity->CreateBody(box);
    const uint32_t generation = PhysicsWorld::Generation();
    ASSERT_NE(entity->GetBody(), nullptr);

    PhysicsWorld::Reset();
    EXPECT_EQ(PhysicsWorld::Generation(), generation + 1);
    // Nobody called DestroyBody: the entity has to notice that its body belonged to an earlier
    // world, or it would hand out a pointer to freed memory.
    EXPECT_EQ(entity->GetBody(), nullptr);
    entity->SetActive(false);  // touches nothing of the old world
    entity.reset();
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), 0);

    // Likewise when the world is destroyed without a new one (program exit).
    auto survivor = std::make_unique<PhxEntity>(PhxKindGround, nullptr);
    survivor->CreateBody(box);
    PhysicsWorld::Destroy();
    EXPECT_EQ(survivor->GetBody(), nullptr);
    // The destructor runs with no world at all, and TearDown then calls Destroy a second time, so
    // both have to cope with that.
    survivor.reset();
}
