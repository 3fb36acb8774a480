/*
 * Checks how a game object keeps its node, sprite and body in step: setPosition carries the sprite
 * or the body along at a fixed offset, SetFlipped mirrors the scale, and OnRemove lets the sprite
 * go. The on-screen checks depend on the 480 x 320 window that the fixture sets up first.
 * BoxObject and PictureObject act as subclasses do, filling in the protected members that the base
 * classes then work with.
 */
#include <gtest/gtest.h>

#include "Engine/EngineFixture.h"
#include "Game/Physics/GameObject.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhysicsObject.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;
using engine::CCPoint;
using engine::CCSize;

namespace {

class GameObjectTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScreenUtils::ResetForTesting();
        ScreenUtils::Init();  // a 480 x 320 window
        PhysicsWorld::Reset();
    }
    void TearDown() override {
        PhysicsWorld::Destroy();
        ScreenUtils::ResetForTesting();
        EngineTest::TearDown();
    }
};

// A physics object with a body, as traps and pickables make theirs.
class BoxObject : public PhysicsObject {
public:
    BoxObject() : PhysicsObject(nullptr) {
        m_entity = std::make_unique<PhxEntity>(PhxKindTrap, this);
        PhxEnvironment desc(0.5f, 0.5f, 0.f, 0.f);
        m_entity->CreateBody(desc);
        // The offset is in points and is added to the node's position before the conversion to
        // metres; the angle is in radians. Both reach the body at the next setPosition.
        m_bodyOffset = CCPoint(16, 0);
        m_bodyAngle = 0.25f;
    }
};

}  // namespace

TEST_F(GameObjectTest, IdsGrowByOneAndNameTheObject) {
    GameObject first(nullptr), second(nullptr);
    EXPECT_EQ(second.GetId(), first.GetId() + 1);
    EXPECT_EQ(first.Describe(), "GameObject: GameObject with id: " + std::to_string(first.GetId()));
}

TEST_F(GameObjectTest, OnScreenAndRemovableFollowTheVisibleRectangle) {
    GameObject unsized(nullptr);
    EXPECT_EQ(unsized.GetVisibleRect(), engine::CCRect(0, 0, 0, 0));
    EXPECT_TRUE(unsized.IsOnScreen());
    unsized.setPosition(CCPoint(-0.5f, 0));
    EXPECT_TRUE(unsized.CanBeRemoved());
    EXPECT_FALSE(unsized.IsOnScreen());

    GameObject object(nullptr);
    object.setContentSize(CCSize(100, 50));
    // Origin and size, not two corners: the window grows by the object's size to the left and
    // below, so it is 480 + 100 = 580 wide and 320 + 50 = 370 high, with the right and top edges
    // still at 480 and 320.
    EXPECT_EQ(object.GetVisibleRect(), engine::CCRect(-100, -50, 580, 370));
    struct Case { CCPoint at; bool onScreen, removable; };
    // A position right on an edge still counts as on screen. Of these cases only the one past the
    // left edge is removable: an object at x = 480.5 is off screen and yet kept.
    const Case cases[] = {
        {CCPoint(-100, 0), true, false},
        {CCPoint(-100.5f, 0), false, true},
        {CCPoint(480, 320), true, false},
        {CCPoint(480.5f, 0), false, false},
        {CCPoint(0, -50.5f), false, false},
    };
    for (const Case& c : cases) {
        object.setPosition(c.at);
        EXPECT_EQ(object.IsOnScreen(), c.onScreen) << c.at.x << "," << c.at.y;
        EXPECT_EQ(object.CanBeRemoved(), c.removable) << c.at.x << "," << c.at.y;
    }
}

TEST_F(GameObjectTest, FlippingMirrorsTheNodeOnce) {
    GameObject object(nullptr);
    object.setScaleX(2);
    object.SetFlipped(true);
    EXPECT_FLOAT_EQ(object.getScaleX(), -2);
    // A second call with the same value must not negate the scale again.
    object.SetFlipped(true);
    EXPECT_FLOAT_EQ(object.getScaleX(), -2);
    object.SetFlipped(false);
    EXPECT_FLOAT_EQ(object.getScaleX(), 2);

    GameObject mirrored(nullptr);
    mirrored.setScaleX(-2);
    // The scale is made negative rather than negated, so -2 stays -2.
    mirrored.SetFlipped(true);
    EXPECT_FLOAT_EQ(mirrored.getScaleX(), -2);
    mirrored.OnRemove();  // without a sprite: nothing, twice
    mirrored.OnRemove();
}

TEST_F(GameObjectTest, APhysicsObjectCarriesItsBodyWithIt) {
    BoxObject object;
    object.setPosition(CCPoint(320, 64));
    const b2Body* body = object.GetEntity()->GetBody();
    // The node's 320 plus the body offset of 16 gives 336.
    const CCPoint expected = ScreenUtils::ScreenToPhysics(CCPoint(336, 64));
    EXPECT_FLOAT_EQ(body->GetPosition().x, expected.x);
    EXPECT_FLOAT_EQ(body->GetPosition().y, expected.y);
    EXPECT_FLOAT_EQ(body->GetAngle(), 0.25f);

    object.setRotation(90);  // turning the node leaves the body alone
    EXPECT_FLOAT_EQ(body->GetAngle(), 0.25f);
}

namespace {

// A kind that shows a sprite kept in a separate parent, as batch nodes hold them.
class PictureObject : public GameObject {
public:
    explicit PictureObject(engine::CCNode* batch) : GameObject(nullptr) {
        m_sprite = engine::CCSprite::create();
        batch->addChild(m_sprite);
        m_spriteOffset = CCPoint(5, -3);
    }
};

}  // namespace

TEST_F(GameObjectTest, TheSpriteFollowsMovesFlipsAndRemoval) {
    engine::CCNode* batch = engine::CCNode::create();
    batch->retain();
    PictureObject object(batch);
    engine::CCSprite* sprite = object.GetSprite();

    object.setPosition(CCPoint(100, 40));
    EXPECT_EQ(sprite->getPosition(), CCPoint(105, 37));

    object.setScaleX(2);
    object.SetFlipped(true);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FLOAT_EQ(sprite->getScaleX(), -2);
    object.SetFlipped(false);
    EXPECT_FALSE(sprite->isFlipX());
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);

    // OnRemove takes the sprite out of its parent and clears the pointer; the repeated call and
    // the move below rely on that null.
    object.OnRemove();
    EXPECT_EQ(object.GetSprite(), nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    object.OnRemove();
    object.setPosition(CCPoint(0, 0));  // no sprite any more: only the node moves
    batch->release();
}
