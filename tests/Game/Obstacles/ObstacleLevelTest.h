#pragma once
// A running forest level with the pack's own pictures, where the tests place "obstacle" objects on
// the current segment through the level's placement and look at what it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Scene/LevelObjectPlacer.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Obstacles/Obstacle.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Support/SurvivalLevelFixture.h"

namespace obstacletest {

inline constexpr float kTile = 36.0f;   // design points
inline constexpr float kMetre = 32.0f;  // design points per metre
inline constexpr float kTileMetres = kTile / kMetre;

// The pack's forest sheet (and the figures' sheet) next to the fixture's segments.
inline void LinkPackSheets(const std::filesystem::path& bundle) {
    namespace fs = std::filesystem;
    const fs::path pack = fs::path(QUILL_RESOURCES_DIR) / "ipad";
    for (const char* name : {"forest.plist", "forest.png", "characters.plist", "characters.png",
                             "lightning_effect_sheets.bin", "lightning_effect_animations.bin", "particles"})
        fs::create_symlink(pack / name, bundle / name);
}

inline bool Shows(engine::CCSprite* sprite, const std::string& frame) {
    engine::CCSpriteFrame* f = engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame.c_str());
    return sprite != nullptr && f != nullptr && sprite->isFrameDisplayed(f);
}

// The sprites directly below the node.
inline std::vector<engine::CCSprite*> Children(engine::CCNode* node) {
    std::vector<engine::CCSprite*> found;
    if (node == nullptr || node->getChildren() == nullptr) return found;
    for (unsigned i = 0; i < node->getChildren()->count(); ++i)
        if (auto* sprite = dynamic_cast<engine::CCSprite*>(node->getChildren()->objectAtIndex(i))) found.push_back(sprite);
    return found;
}

// Every sprite below the node, depth first.
inline void Walk(engine::CCNode* node, const std::function<void(engine::CCSprite*)>& visit) {
    for (engine::CCSprite* child : Children(node)) {
        visit(child);
        Walk(child, visit);
    }
}

// The first fixture's bounding box of the entity's body (metres), skin left out.
inline b2AABB Box(const game::PhxEntity* entity) {
    b2AABB box{};
    const b2Body* body = entity != nullptr ? entity->GetBody() : nullptr;
    if (body == nullptr || body->GetFixtureList() == nullptr) return box;
    body->GetFixtureList()->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
    const float skin = body->GetFixtureList()->GetShape()->m_radius;
    box.lowerBound += b2Vec2(skin, skin);
    box.upperBound -= b2Vec2(skin, skin);
    return box;
}

class ObstacleLevelTest : public leveltest::SurvivalLevelTest {
protected:
    void SetUp() override {
        SurvivalLevelTest::SetUp();
        LinkPackSheets(m_bundle.path());
        game::TextureManager::Instance().ReleaseGroup(2);  // a zone sheet an earlier level asked for in vain
        m_level = StartLevel();
        ASSERT_NE(m_level, nullptr);
        m_segment = game::LevelSegmentStreamer::Instance().GetCurrentSegment();
        ASSERT_NE(m_segment, nullptr);
        m_origin = m_segment->getPosition();
    }
    void TearDown() override {
        SurvivalLevelTest::TearDown();
        game::TextureManager::Instance().ReleaseGroup(2);  // the forest's sheet goes with its frames
        game::FTCPrototypeCache::Clear();           // the figures the level loaded from the pack
        game::ParticleBatchRegistry::Instance().Clear();
    }
    // An "obstacle" object at the tile (col, row from the segment's bottom) of the current segment.
    game::Obstacle* Place(game::GroundObject::Properties props, float col = 10, float row = 3) {
        const engine::CCPoint at(col * kTile, row * kTile);
        const engine::CCPoint world(m_origin.x + at.x, m_origin.y + at.y);
        const size_t before = Held().size();
        m_level->GetObjectPlacer().Place(
            std::make_shared<game::GroundObject>(game::GroundObject::Obstacle, world, at, m_segment, props));
        const std::vector<game::Obstacle*> held = Held();
        return held.size() == before + 1 ? held.back() : nullptr;
    }
    std::vector<game::Obstacle*> Held() const {
        std::vector<game::Obstacle*> found;
        auto it = m_level->GetObjectRegistry().GetObjectsBySegment().find(m_segment);
        if (it == m_level->GetObjectRegistry().GetObjectsBySegment().end()) return found;
        for (game::GameObject* object : it->second)
            if (auto* obstacle = dynamic_cast<game::Obstacle*>(object)) found.push_back(obstacle);
        return found;
    }
    static int Bodies() {
        return game::PhysicsWorld::World() != nullptr ? game::PhysicsWorld::World()->GetBodyCount() : 0;
    }

    game::LevelBase* m_level = nullptr;
    game::TileMap* m_segment = nullptr;
    engine::CCPoint m_origin;
};

}  // namespace obstacletest
