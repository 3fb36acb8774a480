// A character in a running level: its attached nodes live in the level's HUD layer and sit over
// the character's place on screen as the camera moves.
#include <gtest/gtest.h>

#include <string>

#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/UI/PopupWindow.h"
#include "Support/SurvivalLevelFixture.h"
#include "TestCharacter.h"

using namespace game;
using engine::CCPoint;

namespace {

using CharacterInLevelTest = leveltest::SurvivalLevelTest;

}  // namespace

TEST_F(CharacterInLevelTest, AttachedNodesLiveInTheHudAndFollowTheCharacterOnScreen) {
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->GetLayers().GetHud(), nullptr);
    ASSERT_NE(level->GetLayers().GetCamera(), nullptr);
    // No figure files: the character still lives, without a skeleton.
    auto* character = new herotest::TestCharacter(nullptr, true, false, "no_figure");
    ASSERT_TRUE(character->init());
    character->setPosition(CCPoint(300, 100));
    engine::CCNode* node = character->AttachNode(engine::CCNode::create(), CCPoint(0, 20));
    EXPECT_EQ(node->getParent(), level->GetLayers().GetHud());

    level->GetLayers().GetCamera()->setPosition(CCPoint(250, -10));
    character->UpdateAttachedNodes(0.0f);
    EXPECT_EQ(node->getPosition(), CCPoint(50, 110));

    character->release();
    EXPECT_EQ(node->getParent(), nullptr);
}
