/*
 * Checks that SpriteGameObject::create puts its sprite into the layer's batch for the given depth,
 * and that an unknown frame still gives a usable object, with a report and no sprite.
 */
#include <gtest/gtest.h>

#include "Engine/EngineFixture.h"
#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Physics/SpriteGameObject.h"
#include "Support/FakePlatformService.h"

using namespace game;

namespace {

class SpriteGameObjectTest : public enginetest::EngineTest {};

}  // namespace

TEST_F(SpriteGameObjectTest, AMissingFrameGivesAnObjectWithoutSprite) {
    // In place before create, so that the report about the frame lands in its list.
    testsupport::ScopedPlatformService platform;
    BatchNodeLayer* layer = BatchNodeLayer::create();
    layer->retain();
    SpriteGameObject* object = SpriteGameObject::create("no_such_frame.png", layer, 4, 0);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetSprite(), nullptr);
    EXPECT_EQ(object->GetLayer(), layer);
    EXPECT_TRUE(layer->GetBatchNodes().empty());
    ASSERT_EQ(platform->reports.size(), 1u);
    EXPECT_NE(platform->reports[0].reason.find("no_such_frame.png"), std::string::npos);
    object->setPosition(engine::CCPoint(10, 10));  // moves only the node
    object->SetFlipped(true);
    object->OnRemove();
    layer->release();
}

TEST_F(SpriteGameObjectTest, TheSpriteGoesIntoTheLayersBatchOfItsDepth) {
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    const std::string root = files->getResourceRoot();
    const std::vector<std::string> paths = files->getSearchPaths();
    files->setResourceRoot(QUILL_RESOURCES_DIR);
    files->setSearchPaths({"ipad"});
    // Lookups are cached, so the cache is emptied after the root and search paths change.
    files->purgeCachedEntries();
    // The frame is looked up by name, so its group has to be added before create.
    TextureManager::Instance().AddToGroup(990, "ui");

    BatchNodeLayer* layer = BatchNodeLayer::create();
    layer->retain();
    SpriteGameObject* object = SpriteGameObject::create("Buttons/btn_accept_on.png", layer, 4, 2);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetSprite(), nullptr);
    // 4 is the key of the batch, and 2 is the sprite's order within it.
    ASSERT_EQ(layer->GetBatchNodes().count(4), 1u);
    EXPECT_EQ(object->GetSprite()->getParent(), layer->GetBatchNodes().at(4));
    EXPECT_EQ(object->GetSprite()->getZOrder(), 2);
    object->OnRemove();
    EXPECT_EQ(layer->GetBatchNodes().at(4)->getChildrenCount(), 0u);

    layer->release();
    TextureManager::Instance().ReleaseGroup(990);
    // The file utilities are shared by the whole process, so later tests need the old settings
    // back.
    files->setResourceRoot(root);
    files->setSearchPaths(paths);
    files->purgeCachedEntries();
}
