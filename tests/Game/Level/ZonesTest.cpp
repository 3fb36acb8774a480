// The four zones as levels: each one made through the level factory by its level type, with its
// sheet in the zone texture group, its ground tile set, tint colours, ambient sounds and its own
// background.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Environments/CaveBackground.h"
#include "Game/Environments/CityBackground.h"
#include "Game/Environments/ForestBackground.h"
#include "Game/Environments/SwampBackground.h"
#include "Game/Level/Zone/ZoneGround.h"
#include "Game/Level/Zone/ZoneLevel.h"
#include "Game/Foundation/FirstZone.h"
#include "Game/Foundation/LevelFactory.h"
#include "Game/Foundation/SoundLists.h"
#include "Game/Level/Tiles/GroundTiles.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/LevelFramework/LevelContext.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Traps/BearTrap.h"
#include "Support/ScreenSetUp.h"
#include "Support/SurvivalLevelFixture.h"

using namespace game;

namespace {

struct Zone {
    int type;
    const char* sheet;
    std::vector<engine::ccColor3B> colors;
    std::vector<std::string> sounds;
    bool (*isZone)(LevelBase*);
    bool (*isBackground)(BackgroundLayer*);
    std::vector<int> groupKinds;  // in set order
};

template <typename T, typename P>
bool Is(P* p) {
    return dynamic_cast<T*>(p) != nullptr;
}

// The zone's level: the one level kind, made with the zone's row.
template <LevelType kZone>
bool IsZone(LevelBase* level) {
    auto* zone = dynamic_cast<ZoneLevel*>(level);
    return zone != nullptr && zone->GetDescription().zone == kZone;
}

std::unique_ptr<std::vector<TileGroup>> TileSetOf(LevelType zone) {
    return ZoneGround::CreateTileSet(ZoneTable::Get(zone));
}

template <size_t N>
std::vector<std::string> List(const char* const (&names)[N]) {
    return std::vector<std::string>(names, names + N);
}

const std::vector<Zone>& Zones() {
    static const std::vector<Zone> zones{
        {1, "city", {{38, 54, 66}, {38, 54, 66}, {38, 54, 66}}, List(CityAmbientSounds), IsZone<LevelCity>,
         Is<CityBackground>, {0, 3, 2}},
        {2, "forest", {{73, 46, 2}, {111, 58, 14}, {73, 46, 2}}, List(ForestAmbientSounds), IsZone<LevelForest>,
         Is<ForestBackground>, {0, 1, 2}},
        {3, "cave", {{28, 58, 77}, {90, 141, 150}, {28, 58, 77}}, List(CaveAmbientSounds), IsZone<LevelCave>,
         Is<CaveBackground>, {3, 2}},
        {4, "swamp", {{6, 41, 41}, {46, 115, 97}, {6, 41, 41}}, List(SwampAmbientSounds), IsZone<LevelSwamp>,
         Is<SwampBackground>, {0, 1, 2}},
    };
    return zones;
}

class ZonesTest : public leveltest::SurvivalLevelTest {
protected:
    void SetUp() override {
        SurvivalLevelTest::SetUp();
        m_lastSurvivalZone = CharacterData::Instance().GetLastSurvivalZone();
    }
    void TearDown() override {
        SurvivalLevelTest::TearDown();
        CharacterData::Instance().SetLastSurvivalZone(m_lastSurvivalZone);
    }
    int32_t m_lastSurvivalZone = 0;
};

TEST_F(ZonesTest, EachZoneIsMadeByTheFactoryWithItsOwnDataAndBackground) {
    for (const Zone& zone : Zones()) {
        SCOPED_TRACE(zone.sheet);
        auto context = std::make_unique<LevelContext>();
        LevelBase* made = LevelFactory::Instance()->CreateById(zone.type, context);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(zone.isZone(made));
        EXPECT_EQ(static_cast<int>(made->GetZone()), zone.type);

        ASSERT_TRUE(LevelSession::Instance().StartSurvival(zone.type, LevelSession::kFlagContinued));
        LevelBase* level = LevelSession::Instance().GetCurrentLevel();
        for (int i = 0; i < 120 && director()->getRunningScene() != level; ++i) step();
        ASSERT_EQ(director()->getRunningScene(), level);
        EXPECT_TRUE(zone.isZone(level));

        const ResourceList* group = TextureManager::Instance().GetGroup(kZoneTextureGroup);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->names, std::vector<std::string>{zone.sheet});  // the zone before it let go of its sheet
        for (int i = 0; i < 3; ++i) EXPECT_EQ(LevelColors::Get(level->GetColors(), i, 0x000000), zone.colors[i]) << i;
        EXPECT_EQ(LevelColors::Get(level->GetColors(), 3, 0xffffff), (engine::ccColor3B{255, 255, 255}));
        EXPECT_EQ(level->GetAmbience().GetSounds(), zone.sounds);

        // The run started: the zone's set went to the tile maps.
        const std::vector<TileGroup>* installed = GroundTiles::GetTileGroups();
        ASSERT_NE(installed, nullptr);
        std::vector<int> kinds;
        for (const TileGroup& g : *installed) kinds.push_back(g.GetKind());
        EXPECT_EQ(kinds, zone.groupKinds);

        BackgroundLayer* background = level->GetLayers().GetBackground();
        ASSERT_NE(background, nullptr);
        EXPECT_TRUE(zone.isBackground(background));
        EXPECT_EQ(background->getParent(), level);
        EXPECT_EQ(background->getZOrder(), LevelLayers::kBackgroundZ);
        EXPECT_NE(background->GetParallaxNode(), nullptr);
        LevelSession::Instance().LeaveLevel();
        step();
    }
}

TEST_F(ZonesTest, AZoneShowsItsOwnSheetsPicturesAfterAnotherZone) {
    testsupport::UseResourceFiles(QUILL_RESOURCES_DIR, {"ipad"});
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    for (int type : {1, 2, 1}) {
        auto context = std::make_unique<LevelContext>();
        LevelBase* level = LevelFactory::Instance()->CreateById(type, context);
        ASSERT_NE(level, nullptr);
        level->SetupZone();
        const std::string sheet = type == 1 ? "city" : "forest";
        engine::CCSpriteFrame* frame = TextureManager::Instance().GetSpriteFrame("tile_base.png");
        ASSERT_NE(frame, nullptr) << sheet;
        EXPECT_EQ(frame->getTexture(), engine::CCTextureCache::sharedTextureCache()->textureForKey((sheet + ".png").c_str()))
            << sheet;
    }
    TextureManager::Instance().ReleaseGroup(kZoneTextureGroup);
}

TEST_F(ZonesTest, ASheetLeftBehindGoesOnceTheFiguresReadFromItAreGone) {
    testsupport::UseResourceFiles(QUILL_RESOURCES_DIR, {"ipad"});
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    FTCPrototypeCache::Clear();
    engine::CCTextureCache* textures = engine::CCTextureCache::sharedTextureCache();
    const auto setUpZone = [](int type) {
        auto context = std::make_unique<LevelContext>();
        LevelBase* level = LevelFactory::Instance()->CreateById(type, context);
        ASSERT_NE(level, nullptr);
        level->SetupZone();
    };
    setUpZone(LevelCity);
    engine::CCTexture2D* citySheet = textures->textureForKey("city.png");
    ASSERT_NE(citySheet, nullptr);
    citySheet->retain();
    // The first request of a figure keeps it as the prototype; the next one is a copy, as a trap
    // still on the stage of the level being left.
    FTCCharacter* prototype = FTCPrototypeCache::Create(BearTrap::kFigure, BearTrap::kFigure, FTCCharacter::kLoadBinary, nullptr);
    ASSERT_NE(prototype, nullptr);
    ASSERT_EQ(prototype->getTexture(), citySheet);
    FTCCharacter* copy = FTCPrototypeCache::Create(BearTrap::kFigure, BearTrap::kFigure, FTCCharacter::kLoadBinary, nullptr);
    ASSERT_NE(copy, nullptr);
    copy->retain();
    ASSERT_FALSE(copy->GetParts().empty());
    FTCSprite* part = copy->GetParts().begin()->second;
    const size_t animations = part->GetAnimations().size();
    EXPECT_GT(animations, 0u);
    engine::CCPoolManager::sharedPoolManager()->pop();  // frames later: only the cache holds the prototype

    setUpZone(LevelForest);  // the city's sheet is unloaded
    EXPECT_EQ(FTCPrototypeCache::GetCount(), 0u);
    EXPECT_EQ(part->GetAnimations().size(), animations);  // the copy still reads its prototype's parts
    copy->release();
    engine::CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(citySheet->retainCount(), 1u) << "something still holds the city's sheet";
    citySheet->release();

    // Asked for again, the figure is read from the sheet loaded now.
    FTCCharacter* again = FTCPrototypeCache::Create(BearTrap::kFigure, BearTrap::kFigure, FTCCharacter::kLoadBinary, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTexture(), textures->textureForKey("forest.png"));
    FTCPrototypeCache::Clear();
    TextureManager::Instance().ReleaseGroup(kZoneTextureGroup);
}

// Each zone's new enemies joined the figures kept for the whole game, whose sheets stay loaded:
// leaving a level lets go of every figure read for it, whether or not its sheet goes too.
TEST_F(ZonesTest, TheFiguresReadForALevelGoWithIt) {
    testsupport::UseResourceFiles(QUILL_RESOURCES_DIR, {"ipad"});
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    FTCPrototypeCache::Clear();
    auto context = std::make_unique<LevelContext>();
    LevelBase* level = LevelFactory::Instance()->CreateById(LevelCity, context);
    ASSERT_NE(level, nullptr);
    level->SetupZone();
    ASSERT_NE(FTCPrototypeCache::Create(BearTrap::kFigure, BearTrap::kFigure, FTCCharacter::kLoadBinary, nullptr), nullptr);
    FTCCharacter* copy = FTCPrototypeCache::Create(BearTrap::kFigure, BearTrap::kFigure, FTCCharacter::kLoadBinary, nullptr);
    ASSERT_NE(copy, nullptr);
    copy->retain();  // a trap still on the stage of the level being left
    ASSERT_FALSE(copy->GetParts().empty());
    FTCSprite* part = copy->GetParts().begin()->second;
    const size_t animations = part->GetAnimations().size();
    EXPECT_GT(animations, 0u);
    engine::CCPoolManager::sharedPoolManager()->pop();

    LevelSession::Instance().LeaveLevel();
    EXPECT_EQ(FTCPrototypeCache::GetCount(), 0u);
    EXPECT_NE(engine::CCTextureCache::sharedTextureCache()->textureForKey("city.png"), nullptr);  // the sheet stays
    EXPECT_EQ(part->GetAnimations().size(), animations);  // the copy still reads its prototype's parts
    copy->release();
    engine::CCPoolManager::sharedPoolManager()->pop();

    // The next level reads it again.
    ASSERT_NE(FTCPrototypeCache::Create(BearTrap::kFigure, BearTrap::kFigure, FTCCharacter::kLoadBinary, nullptr), nullptr);
    EXPECT_EQ(FTCPrototypeCache::GetCount(), 1u);
    FTCPrototypeCache::Clear();
    TextureManager::Instance().ReleaseGroup(kZoneTextureGroup);
}

TEST_F(ZonesTest, AnUnknownZoneStartsTheCity) {
    ASSERT_TRUE(LevelSession::Instance().StartSurvival(7, LevelSession::kFlagContinued));
    LevelBase* level = LevelSession::Instance().GetCurrentLevel();
    for (int i = 0; i < 120 && director()->getRunningScene() != level; ++i) step();
    ASSERT_EQ(director()->getRunningScene(), level);
    EXPECT_TRUE(IsZone<LevelCity>(level));
    // The zones after it come in the table's order, and the last comes back to it.
    EXPECT_EQ(ZoneTable::All().front().zone, kFirstZone);
    EXPECT_EQ(LevelSession::NextSurvivalType(ZoneTable::All().back().zone), kFirstZone);
}

const TileGroup* Find(const std::vector<TileGroup>& set, int kind) {
    for (const TileGroup& g : set)
        if (g.GetKind() == kind) return &g;
    return nullptr;
}

TEST(ZoneTileSets, GroupsRunsTransitionsAndDecorations) {
    const auto forest = TileSetOf(LevelForest);
    ASSERT_EQ(forest->size(), 3u);
    EXPECT_EQ((*forest)[0].GetTiles().size(), 15u);
    EXPECT_EQ((*forest)[1].GetTiles().size(), 11u);
    EXPECT_EQ((*forest)[1].GetTiles().back(), "tile_turf_04.png");
    EXPECT_TRUE((*forest)[2].IsUnderside());
    EXPECT_EQ((*forest)[2].GetTiles().front(), "tile_root_01.png");
    EXPECT_EQ((*forest)[0].GetEdgeTiles().at(1).front(), "tile_grass_end_01.png");
    EXPECT_EQ((*forest)[1].GetEdgeTiles().at(0).back(), "tile_grass_start_03.png");
    EXPECT_EQ((*forest)[0].GetDecorations().size(), 17u);
    EXPECT_TRUE((*forest)[2].GetDecorations().empty());
    // A second set is the same.
    const auto again = TileSetOf(LevelForest);
    EXPECT_EQ((*again)[0].GetTiles(), (*forest)[0].GetTiles());
    EXPECT_EQ((*again)[1].GetTiles().size(), 11u);

    const TileDecoration& sword3 = (*forest)[0].GetDecorations()[2];
    EXPECT_EQ(sword3.name, "decor_sword_03.png");
    EXPECT_EQ(sword3.offsetA, -8.f);
    EXPECT_EQ(sword3.offsetB, -12.f);
    const TileDecoration& bush = (*forest)[0].GetDecorations().back();
    EXPECT_EQ(bush.name, "decor_bushes_03.png");
    EXPECT_TRUE(bush.tinted && bush.centred && bush.sway);
    EXPECT_EQ(bush.tint, (engine::ccColor3B{111, 58, 14}));

    const auto swamp = TileSetOf(LevelSwamp);
    EXPECT_EQ((*swamp)[1].GetDecorations().back().name, "decor_reeds_03.png");
    EXPECT_EQ((*swamp)[1].GetDecorations().back().tint, (engine::ccColor3B{46, 115, 97}));

    const auto city = TileSetOf(LevelCity);
    const TileGroup* grass = Find(*city, 0);
    const TileGroup* stone = Find(*city, 3);
    ASSERT_TRUE(grass && stone && Find(*city, 2));
    EXPECT_EQ(grass->GetMinRun(), 4);
    EXPECT_EQ(stone->GetMinRun(), 30);
    EXPECT_EQ(stone->GetMaxRun(), 40);
    EXPECT_EQ(stone->GetTiles().size(), 19u);
    EXPECT_EQ(grass->GetDecorations().size(), 24u);
    EXPECT_EQ(stone->GetDecorations().size(), 16u);
    EXPECT_EQ(grass->GetEdgeTiles().count(3), 1u);
    EXPECT_EQ(stone->GetEdgeTiles().count(0), 1u);
    EXPECT_EQ(Find(*city, 2)->GetTiles().back(), "brick_16.png");

    const auto cave = TileSetOf(LevelCave);
    ASSERT_EQ(cave->size(), 2u);
    EXPECT_TRUE((*cave)[0].GetEdgeTiles().empty());  // a cave ground line never changes group
    EXPECT_EQ((*cave)[0].GetTiles().size(), 31u);
    EXPECT_EQ((*cave)[0].GetDecorations().size(), 11u);
    const TileDecoration& mushroom = (*cave)[0].GetDecorations().back();
    EXPECT_EQ(mushroom.name, "decor_musroom_03.png");
    EXPECT_FALSE(mushroom.sway);
    EXPECT_EQ(mushroom.tint, (engine::ccColor3B{90, 141, 150}));
    EXPECT_EQ((*cave)[0].GetDecorations()[0].offsetA, -7.f);
}

}  // namespace
