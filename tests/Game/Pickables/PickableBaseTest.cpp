// The pickable base, its factory and its pools, with a test kind that draws a plain sprite.
#include <memory>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Pickables/Pickable.h"
#include "Game/Pickables/PickableKindCreator.h"
#include "PickablesFixture.h"

using namespace game;
using pickabletest::PickableTest;

namespace {

constexpr int kTestKind = 50;

class TestGem : public Pickable {
public:
    TestGem(const PickableDescriptor& descriptor, std::unique_ptr<PickableContext>& context)
        : Pickable(descriptor, context) {}
    ~TestGem() override {
        if (m_sprite != nullptr) m_sprite->release();
    }
    bool init() override {
        if (!Pickable::init()) return false;
        m_sprite = engine::CCSprite::create();
        m_sprite->retain();
        return true;
    }
    int collections = 0;

protected:
    void OnCollected() override { ++collections; }
};

const bool registered = [] {
    PickableDescriptor descriptor;
    descriptor.kind = kTestKind;
    PickableFactory::Instance()->AddDescriptor(descriptor);
    return PickableFactory::Instance()->Register(kTestKind, MakePickableCreator<TestGem>(kTestKind), {"testgem"},
                                                 nullptr);
}();

std::unique_ptr<PickableContext> Context(engine::CCPoint point = {0.0f, 0.0f}) {
    auto context = std::make_unique<PickableContext>();
    context->point = point;
    return context;
}

}  // namespace

TEST_F(PickableTest, EveryKindIsRegisteredUnderItsNamesWithItsDescriptor) {
    const PickableFactory& factory = *PickableFactory::Instance();
    for (int kind = 1; kind <= 9; ++kind) {
        EXPECT_TRUE(factory.IsRegistered(kind)) << kind;
        EXPECT_EQ(factory.GetDescriptor(kind).kind, kind);
        EXPECT_FLOAT_EQ(factory.GetDescriptor(kind).bodyRadius, 0.2f);
        EXPECT_EQ(factory.GetDescriptor(kind).value, kind <= 4 ? kind : 0) << kind;
    }
    struct Case {
        const char* name;
        std::vector<int> kinds;
    };
    const Case cases[] = {{"crystal1", {1}}, {"crystal2", {2}}, {"crystal3", {3}}, {"crystal4", {4}},
                          {"mega", {5}},     {"megacrystal", {5}}, {"magnet", {6}}, {"extrascore", {7}},
                          {"healing", {8}},  {"immortality", {9}}, {"nothing", {}}};
    for (const Case& c : cases) EXPECT_EQ(factory.IdsForName(c.name), c.kinds) << c.name;
    std::vector<int> ultra = factory.IdsForName("ultra");
    std::sort(ultra.begin(), ultra.end());
    EXPECT_EQ(ultra, (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(factory.GetDescriptor(6).sprite, "colectible_magnet.png");
    EXPECT_EQ(factory.GetDescriptor(6).lightSprite, "colectible_magnet_light.png");
}

TEST_F(PickableTest, PoolsHandOutFromTheFrontGrowByThreeAndTakeBackOnlyTheirOwn) {
    PickableFactory& factory = *PickableFactory::Instance();
    EXPECT_EQ(factory.Prefill(kTestKind, PickableContext{}, 2), 2);
    EXPECT_EQ(factory.Prefill(kTestKind, PickableContext{}, 0), 0);
    Pickable* first = factory.Acquire(kTestKind, Context());
    Pickable* second = factory.Acquire(kTestKind, Context());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(factory.GetFreeCount(kTestKind), 0u);
    // The list ran dry: three more are built, one handed out.
    Pickable* third = factory.Acquire(kTestKind, Context());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(factory.GetFreeCount(kTestKind), 2u);
    EXPECT_EQ(factory.GetInUseCount(kTestKind), 3u);

    // Back to the end of the free list; a second release, or one of a stranger, changes nothing.
    factory.Release(first);
    factory.Release(first);
    std::unique_ptr<PickableContext> strangerContext = Context();
    auto* stranger = new TestGem(factory.GetDescriptor(kTestKind), strangerContext);
    stranger->init();
    factory.Release(stranger);
    delete stranger;
    EXPECT_EQ(factory.GetFreeCount(kTestKind), 3u);
    EXPECT_EQ(factory.GetInUseCount(kTestKind), 2u);
    // Never the same live object twice: the two free ones built last come first, `first` last.
    Pickable* a = factory.Acquire(kTestKind, Context());
    Pickable* b = factory.Acquire(kTestKind, Context());
    Pickable* c = factory.Acquire(kTestKind, Context());
    EXPECT_NE(a, second);
    EXPECT_NE(b, third);
    EXPECT_EQ(c, first);

    // A kind that cannot build (no creator) gives up at once.
    EXPECT_EQ(factory.Acquire(77, Context()), nullptr);
    EXPECT_EQ(factory.Create("nothing", Context()), nullptr);
}

TEST_F(PickableTest, StockBuiltForASegmentThatWentBelongsToTheLayerOfTheSegmentItIsPlacedIn) {
    PickableFactory& factory = *PickableFactory::Instance();
    PickableContext loading;
    loading.layer = BatchNodeLayer::create();
    loading.layer->retain();
    ASSERT_EQ(factory.Prefill(kTestKind, loading, 1), 1);
    loading.layer->release();  // that segment goes
    loading.layer = nullptr;
    auto placing = Context();
    BatchNodeLayer* next = BatchNodeLayer::create();
    placing->layer = next;
    Pickable* gem = factory.Acquire(kTestKind, std::move(placing));
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->GetLayer(), next);
    factory.Release(gem);
}

TEST_F(PickableTest, AHundredSegmentsLeaveThePoolsAsTheyWere) {
    PickableFactory& factory = *PickableFactory::Instance();
    factory.Prefill(kTestKind, PickableContext{}, 30);
    const size_t before = factory.GetPooledCount();
    for (int segment = 0; segment < 100; ++segment) {
        std::vector<Pickable*> placed;
        for (int i = 0; i < 12; ++i) {
            placed.push_back(factory.Create("testgem", Context()));
            host.AddLevelObject(nullptr, placed.back(), 0);
        }
        for (Pickable* pickable : placed) {
            EXPECT_TRUE(pickable->GetEntity()->IsActive());
            host.Drop(pickable);
            EXPECT_FALSE(pickable->GetEntity()->IsActive());  // stock is out of reach
        }
    }
    EXPECT_EQ(factory.GetPooledCount(), before);
    EXPECT_EQ(factory.GetFreeCount(kTestKind), 30u);
}

TEST_F(PickableTest, ItIsCollectedOnceByTheHerosContactThroughThePhysicsWorld) {
    auto* gem = static_cast<TestGem*>(PickableFactory::Instance()->Acquire(kTestKind, Context()));
    ASSERT_NE(gem, nullptr);
    gem->setPosition(engine::CCPoint(320.0f, 64.0f));  // (10, 2) m

    // A hero-like body on the sensor: the sensor's mask admits it.
    PhxEntity hero(PhxKindHero, nullptr);
    BodyDesc body;
    body.BodyDef().type = b2_dynamicBody;
    body.BodyDef().position = b2Vec2(10.0f, 2.0f);
    body.BodyDef().gravityScale = 0.0f;
    body.AddBox(0.3f, 0.3f, b2Vec2(0.0f, 0.0f), 0.0f);
    body.CurrentFixture().filter.categoryBits = Collision::Hero;
    hero.CreateBody(body);
    for (int i = 0; i < 3; ++i) PhysicsWorld::Step(1.0f / 60, 8, 8);
    EXPECT_TRUE(gem->IsCollected());
    EXPECT_EQ(gem->collections, 1);
    gem->OnBeginContact(nullptr, nullptr);  // a second touch
    EXPECT_EQ(gem->collections, 1);

    // An enemy-like body is not admitted.
    gem->Activate(Context());
    hero.DestroyBody();
    PhxEntity enemy(PhxKindEnemy, nullptr);
    body.CurrentFixture().filter.categoryBits = Collision::Enemy;
    enemy.CreateBody(body);
    for (int i = 0; i < 3; ++i) PhysicsWorld::Step(1.0f / 60, 8, 8);
    EXPECT_FALSE(gem->IsCollected());
}

// The pool hands back the object it took last; its sensor enters the world only where it is placed
// next (or, placed nowhere, where it is at its next update), never at the spot it left.
TEST_F(PickableTest, AHandedOutPickableTouchesOnlyWhereItIsPlacedNow) {
    PickableFactory& factory = *PickableFactory::Instance();
    factory.Prefill(kTestKind, PickableContext{}, 1);
    auto* gem = static_cast<TestGem*>(factory.Acquire(kTestKind, Context()));
    gem->setPosition(engine::CCPoint(320.0f, 64.0f));  // (10, 2) m
    host.AddLevelObject(nullptr, gem, 0);
    host.Drop(gem);
    PhxEntity hero(PhxKindHero, nullptr);
    BodyDesc body;
    body.BodyDef().type = b2_dynamicBody;
    body.BodyDef().position = b2Vec2(10.0f, 2.0f);  // on the spot the gem left
    body.BodyDef().gravityScale = 0.0f;
    body.AddBox(0.3f, 0.3f, b2Vec2(0.0f, 0.0f), 0.0f);
    body.CurrentFixture().filter.categoryBits = Collision::Hero;
    hero.CreateBody(body);

    ASSERT_EQ(factory.Acquire(kTestKind, Context()), gem);
    EXPECT_TRUE(gem->GetEntity()->IsActive());
    gem->setPosition(engine::CCPoint(640.0f, 64.0f));  // (20, 2) m
    const b2Body* sensor = gem->GetEntity()->GetBody();
    EXPECT_TRUE(sensor->IsEnabled());
    EXPECT_FLOAT_EQ(sensor->GetPosition().x, 20.0f);
    for (int i = 0; i < 3; ++i) PhysicsWorld::Step(1.0f / 60, 8, 8);
    EXPECT_FALSE(gem->IsCollected());

    // Handed out and never placed: its next update gives the sensor its flag where it stands.
    gem->Activate(Context());
    gem->Update(0.0166f);
    EXPECT_TRUE(sensor->IsEnabled());
    hero.GetBody()->SetTransform(b2Vec2(20.0f, 2.0f), 0.0f);
    for (int i = 0; i < 3; ++i) PhysicsWorld::Step(1.0f / 60, 8, 8);
    EXPECT_EQ(gem->collections, 1);
    factory.Release(gem);
}

TEST_F(PickableTest, AFlightCollectsAfterFourTenthsOfASecondAndFollowsItsTarget) {
    auto* gem = static_cast<TestGem*>(PickableFactory::Instance()->Acquire(kTestKind, Context()));
    gem->setPosition(engine::CCPoint(100.0f, 0.0f));
    gem->FlyTo(engine::CCPoint(0.0f, 0.0f));
    EXPECT_TRUE(gem->IsFlying());
    EXPECT_FALSE(gem->GetEntity()->IsActive());  // no contact during the flight
    int steps = 0;
    while (!gem->IsCollected() && steps < 100) {
        ++steps;
        if (steps == 10) gem->FlyTo(engine::CCPoint(0.0f, 50.0f));  // only the target moves
        gem->Update(0.0166f);
    }
    EXPECT_EQ(steps, 26);
    EXPECT_EQ(gem->collections, 1);
    EXPECT_FALSE(gem->IsFlying());
    // The last placement before the pick-up was at 0.4 s or less of the way to the moved target.
    EXPECT_NEAR(gem->getPosition().y, 50.0f * (24 * 0.0166f) / 0.4f, 0.01f);
    gem->FlyTo(engine::CCPoint(500.0f, 500.0f));  // collected: nothing
    EXPECT_FALSE(gem->IsFlying());

    // Handed out again: uncollected, body active, and a new first position.
    gem->Activate(Context(engine::CCPoint(10.0f, 20.0f)));
    EXPECT_FALSE(gem->IsCollected());
    EXPECT_TRUE(gem->GetEntity()->IsActive());
    gem->setPosition(engine::CCPoint(1000.0f, 300.0f));
    EXPECT_EQ(gem->GetSprite()->getPosition(), engine::CCPoint(10.0f, 20.0f));
    gem->setPosition(engine::CCPoint(1005.0f, 297.0f));
    EXPECT_EQ(gem->GetSprite()->getPosition(), engine::CCPoint(15.0f, 17.0f));
}

// The burst is drawn in the level's own coordinates, where the object is, not inside the tile
// layer of the segment that holds the sprite (that layer moves with its segment).
TEST_F(PickableTest, ThePickUpBurstShowsWhereTheObjectIsInTheWorld) {
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->addSearchPath(std::string(QUILL_RESOURCES_DIR) + "/ipad");  // the burst's effect file
    BatchNodeLayer* world = BatchNodeLayer::create();
    world->retain();
    host.objectLayer = world;
    BatchNodeLayer* segment = BatchNodeLayer::create();
    segment->setPosition(engine::CCPoint(500.0f, 0.0f));  // a segment 500 points along the run
    world->addChild(segment);

    for (bool flying : {false, true}) {
        auto context = Context(engine::CCPoint(40.0f, 60.0f));
        context->layer = segment;
        auto* gem = static_cast<TestGem*>(PickableFactory::Instance()->Acquire(kTestKind, std::move(context)));
        ASSERT_NE(gem, nullptr);
        ASSERT_NE(gem->GetParticle(), nullptr);
        gem->setPosition(engine::CCPoint(540.0f, 60.0f));
        engine::CCPoint expected(540.0f, 60.0f);
        if (flying) {
            gem->FlyTo(engine::CCPoint(440.0f, 60.0f));
            for (int i = 0; i < 100 && !gem->IsCollected(); ++i) gem->Update(0.0166f);
            expected = gem->getPosition();  // where the flight's last step put it
        } else {
            gem->OnBeginContact(nullptr, nullptr);
        }
        ASSERT_EQ(gem->collections, 1) << flying;
        engine::CCNode* parent = gem->GetParticle()->getParent();
        ASSERT_NE(parent, nullptr) << flying;
        const engine::CCPoint shown = parent->convertToWorldSpace(gem->GetParticle()->getPosition());
        const engine::CCPoint want = world->convertToWorldSpace(expected);
        EXPECT_NEAR(shown.x, want.x, 0.01f) << flying;
        EXPECT_NEAR(shown.y, want.y, 0.01f) << flying;
        gem->OnRemove();
    }
    host.objectLayer = nullptr;
    world->release();
    files->setSearchPaths(searchPaths);
}
