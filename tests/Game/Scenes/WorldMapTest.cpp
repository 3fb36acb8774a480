// The world map page in its adventure scene, on the null renderer with the generated pack's map
// drawings and sheets, over the progress of a fresh data folder: the map drifts on after a flick and
// stays within its bounds, a locked banner says why (the level before it, or the stars a closed
// world needs, as its padlock does), and with
// the stars the padlock is gone and the banner opens the level's detail popup, which shows the
// friends who played the level with their scores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/NullRenderer.h"
#include "Engine/engine.h"
#include "Game/Menus/FlagSprite.h"
#include "Game/Menus/LevelDetailPopup.h"
#include "Game/Menus/LevelQuests.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Scenes/AdventureScene.h"
#include "Game/Scenes/MapLayer.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/UI/ScrollingList.h"
#include "Game/UI/TouchArea.h"
#include "Game/UI/TouchMoveNode.h"
#include "Game/Progress/ProgressEnv.h"
#include "Game/UI/TouchDriver.h"
#include "Platform/Desktop/SqliteCloudStore.h"
#include "Support/FakePlatformService.h"
#include "Support/MenuScreenTest.h"
#include "Support/ScreenSetUp.h"

using namespace game;

namespace {

class WorldMapTest : public testsupport::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        m_device.Activate();
        StartProgressServices();
    }
    void TearDown() override {
        MenuScreenTest::TearDown();
        DestroyProgressServices();
    }
    // The scene as the loader leaves it: loaded in its one step and running.
    MapLayer* OpenMap() {
        AdventureScene* scene = AdventureScene::create();
        scene->LoadStep(0);
        engine::CCDirector* director = engine::CCDirector::sharedDirector();
        if (director->getRunningScene() != nullptr)
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        Step(2);
        m_scene = scene;
        return scene->GetMap();
    }
    // A short tap on a touch area of a banner, as its callbacks see it.
    static void Tap(FlagSprite* flag, TouchArea* area) {
        engine::CCPoint at = area->convertToWorldSpace(engine::CCPointZero);
        flag->OnPress(at);
        Step(2);
        flag->OnRelease(at);
    }

    // The children of `node` that show the sprite frame `name`.
    static std::vector<engine::CCSprite*> ShowingFrame(engine::CCNode* node, const char* name) {
        std::vector<engine::CCSprite*> found;
        engine::CCSpriteFrame* frame = engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
        engine::CCArray* children = node->getChildren();
        for (unsigned int i = 0; frame != nullptr && children != nullptr && i < children->count(); ++i)
            if (auto* sprite = dynamic_cast<engine::CCSprite*>(children->objectAtIndex(i)))
                if (sprite->isFrameDisplayed(frame)) found.push_back(sprite);
        return found;
    }
    static int VisibleDots(FlagSprite* flag) {
        int visible = 0;
        for (engine::CCSprite* dot : flag->GetDotSprites()) visible += dot->isVisible() ? 1 : 0;
        return visible;
    }
    static LevelProgress Record(int32_t state, uint32_t quest, float time = 0.f, uint32_t threshold = 0) {
        LevelProgress record;
        record.state = state;
        record.quest = quest;
        record.time = time;
        record.threshold = threshold;
        return record;
    }

    progresstest::Device m_device;
    testsupport::ScopedPlatformService m_platform;
    AdventureScene* m_scene = nullptr;
};

// Opening the map starts decoding its sheet on a worker while the loader comes on, so that the
// loader's step only makes the texture from the decoded picture.
TEST_F(WorldMapTest, OpeningTheMapDecodesItsSheetBeforeTheLoadStep) {
    engine::CCTextureCache* cache = engine::CCTextureCache::sharedTextureCache();
    ASSERT_EQ(cache->textureForKey("adventure.png"), nullptr);
    AdventureScene::Show();
    EXPECT_TRUE(cache->isPrefetched("adventure.png"));
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    for (int frame = 0; frame < 120 && dynamic_cast<AdventureScene*>(director->getRunningScene()) == nullptr; ++frame)
        Step();
    ASSERT_NE(dynamic_cast<AdventureScene*>(director->getRunningScene()), nullptr) << "the map did not open";
    EXPECT_FALSE(cache->isPrefetched("adventure.png")) << "the load step took the decoded picture";
    EXPECT_NE(cache->textureForKey("adventure.png"), nullptr);
}

TEST_F(WorldMapTest, AFlickDriftsTheMapOnWithinItsBounds) {
    MapLayer* map = OpenMap();
    ASSERT_NE(map, nullptr);
    TouchMoveNode* drag = map->GetDragLayer();
    EXPECT_EQ(map->GetCurrentWorld(), 1) << "no progress: world 1";
    const engine::CCPoint start = drag->getPosition();
    EXPECT_EQ(start, map->GetWorldPosition(1));

    uitest::TouchDriver finger;
    finger.Begin(0, engine::CCPoint(240, 160));
    Step();
    finger.Move(0, engine::CCPoint(200, 140));
    Step();
    finger.Move(0, engine::CCPoint(120, 100));
    Step();
    finger.End(0, engine::CCPoint(120, 100));
    const float released = drag->getPositionX();
    EXPECT_LT(released, start.x);
    Step(5);
    EXPECT_LT(drag->getPositionX(), released) << "the flick drifts on";
    EXPECT_TRUE(drag->HasInertia());
    Step(240);
    EXPECT_GE(drag->getPositionX(), 0.f);
    EXPECT_LE(drag->getPositionX(), drag->bounds.width);
    EXPECT_GE(drag->getPositionY(), 0.f);
    EXPECT_LE(drag->getPositionY(), drag->bounds.height);
}

TEST_F(WorldMapTest, AClosedWorldsPadlockTellsTheStarsItNeedsAndOpensWithThem) {
    MapLayer* map = OpenMap();
    ASSERT_GT(map->GetBanners().size(), 10u);
    FlagSprite* second = map->GetBanners()[10];  // world 2's first level
    EXPECT_TRUE(second->HasLock());
    ASSERT_NE(second->GetPadlock(), nullptr);
    ASSERT_NE(second->GetLockArea(), nullptr);
    EXPECT_FALSE(second->GetBannerArea()->enabled) << "only the padlock answers";

    // Every locked banner says why it is locked: a level of the open world whose previous level
    // is not finished, and any banner of the closed world as its padlock does.
    struct Locked {
        int banner;
        std::string says;
    };
    for (const Locked& locked : {Locked{1, TextManager::Instance().Text(1, 115)}, Locked{13, "20"}}) {
        SCOPED_TRACE(locked.banner);
        FlagSprite* banner = map->GetBanners()[locked.banner];
        Tap(banner, banner->GetBannerArea());
        auto* why = dynamic_cast<MessageBox*>(m_scene->GetCurrentPopup());
        ASSERT_NE(why, nullptr);
        EXPECT_NE(why->GetText().find(locked.says), std::string::npos) << why->GetText();
        Step(30);
        m_scene->OnBackKey();
        Step(30);
        EXPECT_EQ(m_scene->GetCurrentPopup(), nullptr);
    }

    Tap(second, second->GetLockArea());
    auto* message = dynamic_cast<MessageBox*>(m_scene->GetCurrentPopup());
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->GetText().find("20"), std::string::npos) << message->GetText();
    Step(30);
    m_scene->OnBackKey();  // closes the message; the map is left only by a second press
    Step(30);
    EXPECT_EQ(m_scene->GetCurrentPopup(), nullptr);
    EXPECT_EQ(engine::CCDirector::sharedDirector()->getRunningScene(), m_scene);

    // Seven levels with three stars each, and world 2's first level open: no padlock any more.
    GameProgress& progress = GameProgress::Instance();
    for (int level = 0; level < 7; ++level) {
        LevelProgress record;
        record.state = LevelProgress::kCompleted;
        record.quest = 7;
        progress.SetLevelResult(level, record);
    }
    LevelProgress open;
    open.state = LevelProgress::kOpen;
    progress.SetLevelResult(10, open);
    map = OpenMap();
    second = map->GetBanners()[10];
    EXPECT_EQ(second->GetPadlock(), nullptr);
    EXPECT_EQ(map->GetCurrentWorld(), 2) << "the map opens on the world of the last open level";
    EXPECT_EQ(map->GetBanners()[0]->GetStarCount(), 3);
    Tap(second, second->GetBannerArea());
    auto* detail = dynamic_cast<LevelDetailPopup*>(m_scene->GetCurrentPopup());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getTag(), 10);
    EXPECT_EQ(std::string(detail->GetTitle()->getString()).rfind("11. ", 0), 0u);
    ASSERT_NE(detail->GetGoals(), nullptr) << "the popup shows the level's goals";
    for (int goal = 0; goal < 3; ++goal) EXPECT_NE(detail->GetGoals()->GetRow(goal), nullptr) << goal;
}

TEST_F(WorldMapTest, ALevelsDetailPopupShowsTheFriendsWhoPlayedItBestFirst) {
    platform::SqliteCloudStore store(m_device.File("online.sqlite"));
    CloudController& cloud = CloudController::Instance();
    cloud.SetStorageService(&store.Storage());
    const char* db = CloudController::kDatabaseName;
    store.SeedDocument(db, "level_progress", R"({"facebookId":"2002","levels":{"a":{"0":{"state":2,"score":480}}}})");
    store.SeedDocument(db, "level_progress", R"({"facebookId":"3003","levels":{"a":{"0":{"state":2,"score":150}}}})");
    // The player's own result reaches the cloud with the synchronisation that the login starts.
    LevelProgress own;
    own.state = LevelProgress::kCompleted;
    own.score = 300;
    own.quest = 1;
    GameProgress::Instance().SetLevelResult(0, own);
    FacebookUser::Set("1001", "Ann");
    store.RunUntilIdle();
    GameProgress::Instance().FeedFriendsProgress({{"1001", "Ann"}, {"2002", "Bob"}, {"3003", "Cid"}});
    store.RunUntilIdle();

    MapLayer* map = OpenMap();
    ASSERT_FALSE(map->GetBanners().empty());
    Tap(map->GetBanners()[0], map->GetBanners()[0]->GetBannerArea());
    auto* detail = dynamic_cast<LevelDetailPopup*>(m_scene->GetCurrentPopup());
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->GetFriendsList(), nullptr) << "friends played the level";
    std::vector<std::string> scores;
    for (const ScrollingList::Item& item : detail->GetFriendsList()->GetItems()) {
        std::string text;
        engine::CCArray* children = item.node->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
            if (auto* label = dynamic_cast<engine::CCLabelBMFont*>(children->objectAtIndex(i))) text = label->getString();
        scores.push_back(text);
    }
    EXPECT_EQ(scores, (std::vector<std::string>{"480", "300", "150"})) << "the player's own result among them";
    Step(60);
    ASSERT_NE(detail->GetFriendsStrip(), nullptr);
    EXPECT_TRUE(detail->GetFriendsStrip()->isVisible()) << "the strip slides in once the popup is shown";

    // A level no friend has played has no strip.
    detail->Close(1);
    Step(30);
    auto* second = dynamic_cast<LevelDetailPopup*>(LevelDetailPopup::create(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetFriendsList(), nullptr) << "the player's own row alone";
    FacebookUser::Set("", "");
    cloud.SetStorageService(nullptr);
}

TEST_F(WorldMapTest, EachBannerShowsItsLevelsStateStarsAndPath) {
    GameProgress& progress = GameProgress::Instance();
    progress.SetLevelResult(0, Record(LevelProgress::kCompleted, 0b101));
    progress.SetLevelResult(1, Record(LevelProgress::kOpen, 0));
    progress.SetLevelResult(3, Record(LevelProgress::kUnlocked, 0));
    progress.SetLevelResult(9, Record(LevelProgress::kCompleted, 0b111));
    progress.SetLevelResult(10, Record(LevelProgress::kOpen, 0));  // world 2 still lacks stars
    progress.SetLevelResult(11, Record(LevelProgress::kOpen, 0));
    MapLayer* map = OpenMap();
    ASSERT_GT(map->GetBanners().size(), 10u);

    const engine::ccColor3B greyish = engine::ccc3(165, 147, 137);
    struct Banner {
        int level;
        const char* image;
        std::vector<float> starsX;
        bool greyNumber;
        enum { kNone, kAll, kUpToThePadlock } dots;
    };
    // In a closed world only its first level shows its path, up to the padlock.
    for (const Banner& b : {Banner{0, "wrbanner_done.png", {-7, 7}, false, Banner::kNone},  // level 0 has no path
                            Banner{1, "wrbanner_progress.png", {}, false, Banner::kAll},
                            Banner{2, "wrbanner_lock.png", {}, true, Banner::kNone},
                            Banner{9, "wrbanner_boss_done.png", {-15, 0, 15}, false, Banner::kAll},
                            Banner{10, "wrbanner_lock.png", {}, false, Banner::kUpToThePadlock},
                            Banner{11, "wrbanner_lock.png", {}, false, Banner::kNone},
                            Banner{19, "wrbanner_boss_lock.png", {}, true, Banner::kNone}}) {
        SCOPED_TRACE(b.level);
        FlagSprite* flag = map->GetBanners()[b.level];
        ASSERT_NE(flag->GetBannerImage(), nullptr);
        EXPECT_EQ(ShowingFrame(flag, b.image).size(), 1u) << "the banner's image";
        std::vector<float> starsX;
        for (engine::CCSprite* star : ShowingFrame(flag, "star_on.png")) {
            starsX.push_back(star->getPositionX());
            EXPECT_EQ(star->getPositionY(), -4.f);
        }
        EXPECT_EQ(starsX, b.starsX);
        engine::CCLabelBMFont* number = nullptr;
        engine::CCArray* children = flag->GetBannerImage()->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
            if (auto* label = dynamic_cast<engine::CCLabelBMFont*>(children->objectAtIndex(i))) number = label;
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(std::string(number->getString()), std::to_string(b.level + 1));
        const engine::ccColor3B colour = number->getColor();
        EXPECT_EQ(colour.r == greyish.r && colour.g == greyish.g && colour.b == greyish.b, b.greyNumber);
        const int dots = static_cast<int>(flag->GetDotSprites().size());
        // Level 11's path is there, hidden while its world is closed.
        if (b.dots != Banner::kNone || b.level == 11) {
            EXPECT_GT(dots, 0) << "the level has a path";
        }
        switch (b.dots) {
        case Banner::kNone: EXPECT_EQ(VisibleDots(flag), 0); break;
        case Banner::kAll: EXPECT_EQ(VisibleDots(flag), dots); break;
        case Banner::kUpToThePadlock:
            ASSERT_GE(flag->GetLockDotIndex(), 0);
            EXPECT_LT(flag->GetLockDotIndex() + 1, dots) << "dots beyond the padlock";
            EXPECT_EQ(VisibleDots(flag), flag->GetLockDotIndex() + 1);
            break;
        }
    }

    // A newly unlocked level is stored as open and reveals its path one dot every 0.2 s.
    FlagSprite* fresh = map->GetBanners()[3];
    EXPECT_EQ(progress.GetLevelProgress(3).state, LevelProgress::kOpen);
    EXPECT_EQ(ShowingFrame(fresh, "wrbanner_progress.png").size(), 1u);
    const int dots = static_cast<int>(fresh->GetDotSprites().size());
    ASSERT_GE(dots, 2);
    EXPECT_TRUE(fresh->IsRevealing());
    EXPECT_EQ(VisibleDots(fresh), 0);
    Step(18);  // about 0.33 s after the map opened
    EXPECT_EQ(VisibleDots(fresh), 1);
    Step(14 * dots);
    EXPECT_EQ(VisibleDots(fresh), dots);
    EXPECT_FALSE(fresh->IsRevealing());
    // Opened again, the map shows the path at once.
    map = OpenMap();
    EXPECT_FALSE(map->GetBanners()[3]->IsRevealing());
    EXPECT_EQ(VisibleDots(map->GetBanners()[3]), dots);
}

// The goals of the level detail popup: the stored record, its stars and best values.
TEST_F(WorldMapTest, TheGoalsPanelShowsTheStoredRecordOfItsLevel) {
    TextManager& texts = TextManager::Instance();
    const engine::ccColor3B missed = engine::ccc3(220, 220, 220);
    auto isMissedColour = [&](engine::CCNode* node) {
        const engine::ccColor3B c = dynamic_cast<engine::CCLabelBMFont*>(node)->getColor();
        return c.r == missed.r && c.g == missed.g && c.b == missed.b;
    };
    const LevelRecord& first = LevelCatalogue::Instance().GetLevel(0);
    ASSERT_LT(first.goalKind, 3) << "a goal with a value";
    int noValueLevel = -1;  // a goal of a way of playing (kind 3 or 4)
    for (int level = 0; level < LevelCatalogue::Instance().GetLevelCount() && noValueLevel < 0; ++level)
        if (LevelCatalogue::Instance().GetLevel(level).goalKind >= 3) noValueLevel = level;
    ASSERT_GE(noValueLevel, 0);
    GameProgress::Instance().SetLevelResult(0, Record(LevelProgress::kCompleted, 0b011, 61.2f, 40));
    GameProgress::Instance().SetLevelResult(noValueLevel, Record(LevelProgress::kCompleted, 0b001, 30.f, 40));

    struct Row {
        std::string caption;
        std::string value;  // empty: no value label
        bool missed;
        bool starred;
    };
    std::string threshold = texts.Text(21, first.goalKind);
    StringUtils::ReplaceAll(threshold, "{threshold}", std::to_string(first.goalTarget));
    std::string best = texts.Text(22, first.goalKind);
    StringUtils::ReplaceAll(best, "{threshold}", "40");
    const std::string inTime = texts.Text(1, 103) + StringUtils::FormatTime(first.timeLimit);
    struct Case {
        int level;
        std::vector<Row> rows;
    };
    for (const Case& c :
         {Case{1, {{texts.Text(1, 102), "", true, false}, {"", "", true, false}, {"", "", true, false}}},  // never played
          Case{0,
               {{texts.Text(1, 101), "", false, true},
                {inTime, texts.Text(1, 104) + StringUtils::FormatTime(62), false, true},  // 61.2 s shown as 62
                {threshold, best, true, false}}},
          Case{noValueLevel, {{texts.Text(1, 101), "", false, true}, {"", texts.Text(1, 104) + "00:30", true, false},
                              {"", "", true, false}}}}) {
        SCOPED_TRACE(c.level);
        LevelQuests* panel = LevelQuests::create(c.level, false);
        ASSERT_NE(panel, nullptr);
        for (int goal = 0; goal < 3; ++goal) {
            SCOPED_TRACE(goal);
            const Row& want = c.rows[goal];
            engine::CCNode* row = panel->GetRow(goal);
            ASSERT_NE(row, nullptr);
            engine::CCNode* caption = nullptr;
            engine::CCArray* children = row->getChildren();
            for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
                auto* node = static_cast<engine::CCNode*>(children->objectAtIndex(i));
                if (dynamic_cast<engine::CCLabelBMFont*>(node) != nullptr && node->getTag() != LevelQuests::kValueTag)
                    caption = node;
            }
            ASSERT_NE(caption, nullptr);
            if (!want.caption.empty()) {
                EXPECT_EQ(std::string(dynamic_cast<engine::CCLabelBMFont*>(caption)->getString()), want.caption);
            }
            EXPECT_EQ(isMissedColour(caption), want.missed);
            engine::CCNode* value = row->getChildByTag(LevelQuests::kValueTag);
            if (want.value.empty()) {
                EXPECT_EQ(value, nullptr);
            } else {
                ASSERT_NE(value, nullptr);
                EXPECT_EQ(std::string(dynamic_cast<engine::CCLabelBMFont*>(value)->getString()), want.value);
                EXPECT_EQ(isMissedColour(value), want.missed);
            }
            // The full star of an earned goal is the frame named "adv_star_off.png"; an unearned
            // one is the other frame, greyed.
            auto* star = dynamic_cast<engine::CCSprite*>(row->getChildByTag(LevelQuests::kStarTag));
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(ShowingFrame(row, want.starred ? "adv_star_off.png" : "adv_star_on.png").size(), 1u);
            const engine::ccColor3B tint = star->getColor();
            EXPECT_EQ(tint.r == 128 && tint.g == 128 && tint.b == 128, !want.starred);
        }
    }
}

}  // namespace
