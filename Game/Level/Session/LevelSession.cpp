#include "Game/Level/Session/LevelSession.h"

#include <memory>

#include "Engine/Base/ProgramState.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Foundation/FirstZone.h"
#include "Game/Foundation/LevelFactory.h"
#include "Game/Level/Zone/ZoneGround.h"
#include "Game/LevelFramework/ZoneTable.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/LevelFramework/LevelContext.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/UI/Loader.h"
#include "Game/Services/VideoRecorder.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Texts/TextManager.h"

namespace game {

namespace {
constinit LevelSession::MenuOpener g_menuOpener = nullptr;
constinit LevelSession::MapOpener g_mapOpener = nullptr;
constinit LevelSession::StoryOpener g_storyOpener = nullptr;

void OpenMenu(int32_t loaderFlags) {
    if (g_menuOpener != nullptr) g_menuOpener(loaderFlags);
}

// Only the launch that was asked for a zone starts in it.
const bool kResetRegistered = engine::ProgramState::AddReset("level: zone chosen at launch", engine::StateScope::kLaunch,
                                                             [] { LevelSession::Instance().SetZoneChosenAtLaunch(false); });
}  // namespace

LevelSession& LevelSession::Instance() {
    static LevelSession session;
    return session;
}

void LevelSession::LeaveLevel() {
    m_pending = nullptr;
    if (m_currentLevel != nullptr) m_currentLevel->Cleanup();
    m_currentLevel = nullptr;
    m_levelType = LevelLast;
    TileMap::ReleaseCached();
    // The figures read for the level go with it: those showing the sheets kept for the whole game
    // (the characters') stayed, and each zone's new enemies added to them. The next level reads
    // what it shows again (its preloader in its first frames); a copy still on the stage keeps
    // its prototype's parts.
    FTCPrototypeCache::Clear();
    // The shop's preview is built again, from the next world's sheet, on its next visit.
    if (ShopScene* shop = ShopScene::Current()) shop->ReleaseBackground();
    engine::CCDirector::sharedDirector()->purgeCachedData();
}

int32_t LevelSession::NextSurvivalType(int32_t levelType) {
    // The zones follow each other in the table's order; after the last one, or no zone, the first.
    const std::vector<ZoneDescription>& zones = ZoneTable::All();
    for (size_t i = 0; i + 1 < zones.size(); ++i)
        if (zones[i].zone == levelType) return zones[i + 1].zone;
    return zones.front().zone;
}

bool LevelSession::Start(int32_t mode, int32_t levelType, int32_t levelNumber, int32_t flags) {
    LeaveLevel();
    GameController::Instance().SetMode(mode);
    if (!LevelFactory::Instance()->IsRegistered(levelType)) {
        // A stored zone the game does not know (a damaged save) must not keep the player from playing.
        engine::CCLog("LevelSession: there is no zone %d; the level is the first zone's", static_cast<int>(levelType));
        levelType = kFirstZone;
    }
    m_levelType = levelType;
    m_levelNumber = levelNumber;
    // The zone's sheet decodes while the level is made and its loader comes on.
    ZoneGround::PrefetchSheet(levelType);
    // And the title font of the level's menu, made in the same load step.
    engine::CCLabelBMFont::prefetchFont(TextManager::Instance().GetFontFile("fonts/title"));
    auto context = std::make_unique<LevelContext>();
    context->flags = flags;
    context->levelNumber = levelNumber;
    context->spendsStartBoosts = mode == GameController::kModeAdventure;
    LevelBase* level = LevelFactory::Instance()->CreateById(levelType, context);
    m_currentLevel = level;
    if (level == nullptr) return false;
    if (Loader::create(flags, level) == nullptr) {
        m_currentLevel = nullptr;
        return false;
    }
    return true;
}

// A scene put on the stage while a fade runs is never entered (the loader would never load): a
// start or quit asked for then is kept and done when the fade is over.
bool LevelSession::WaitForFade(std::function<void()> request) {
    if (m_runningPending || m_currentLevel == nullptr || !m_currentLevel->IsFading()) return false;
    m_pending = std::move(request);
    return true;
}

bool LevelSession::RunPending(const LevelBase* level) {
    if (!m_pending || level == nullptr || level != m_currentLevel) return false;
    std::function<void()> request = std::move(m_pending);
    m_pending = nullptr;
    m_runningPending = true;
    request();
    m_runningPending = false;
    return m_currentLevel != level;
}

bool LevelSession::StartSurvival(int32_t levelType, int32_t flags) {
    if (WaitForFade([=, this] { StartSurvival(levelType, flags); })) return true;
    return Start(GameController::kModeSurvival, levelType, 0, flags);
}

bool LevelSession::StartAdventure(int32_t levelType, int32_t levelNumber, int32_t flags) {
    if (WaitForFade([=, this] { StartAdventure(levelType, levelNumber, flags); })) return true;
    return Start(GameController::kModeAdventure, levelType, levelNumber, flags);
}

int LevelSession::StartAdventureLevel(int32_t index, int32_t flags) {
    int32_t world = 0;
    int32_t level = 0;
    const bool known = LevelCatalogue::Instance().FindLevel(index, world, level);
    if (known && WaitForFade([=, this] { StartAdventureLevel(index, flags); })) return 0;
    m_adventureIndex = index;
    if (!known) return 1;
    StartAdventure(world, level, flags);
    return 0;
}

void LevelSession::NextLevel() {
    if (WaitForFade([this] { NextLevel(); })) return;
    const int mode = GameController::Instance().GetMode();
    if (mode == GameController::kModeAdventure)
        StartAdventureLevel(m_adventureIndex + 1, 0);
    else if (mode == GameController::kModeSurvival)
        StartSurvival(NextSurvivalType(m_levelType), kFlagContinued);
}

void LevelSession::CompleteLevel() {
    const int mode = GameController::Instance().GetMode();
    if (mode == GameController::kModeAdventure) {
        if (m_currentLevel != nullptr) m_currentLevel->GetMenus().ShowMenu(true);
    } else if (mode == GameController::kModeSurvival) {
        NextLevel();
    }
}

void LevelSession::Restart() {
    if (m_currentLevel == nullptr || WaitForFade([this] { Restart(); })) return;
    const int32_t flags = GameController::Instance().GetTutorial().IsRunning() ? kFlagTutorial : 0;
    const int mode = GameController::Instance().GetMode();
    if (mode == GameController::kModeAdventure)
        StartAdventure(m_levelType, m_levelNumber, flags);
    else if (mode == GameController::kModeSurvival)
        StartSurvival(m_levelType, flags);
}

void LevelSession::QuitToMenu(int32_t flags) {
    if (WaitForFade([=, this] { QuitToMenu(flags); })) return;
    LeaveLevel();
    m_zoneChosenAtLaunch = false;
    if ((flags & kFlagToAdventureMap) != 0 && g_mapOpener != nullptr)
        g_mapOpener();
    else
        OpenMenu(flags | kFlagFromLevel);
    VideoRecorder::StopRecording();
}

void LevelSession::QuitToIntro() {
    if (WaitForFade([this] { QuitToIntro(); })) return;
    LeaveLevel();
    // The closing story, which then opens the adventure map.
    if (g_storyOpener != nullptr)
        g_storyOpener(2, -1);
    else
        OpenMenu(kFlagFromLevel);
    VideoRecorder::StopRecording();
}

void LevelSession::ShowShareViewOfTheRun() const {
    const RunStatistics& run = RunStatistics::Instance();
    VideoRecorder::ShowShareView(GameController::Instance().GetMode(), m_adventureIndex, run.GetDistance(),
                                 run.GetScore());
}

void LevelSession::SetMenuOpener(MenuOpener opener) { g_menuOpener = opener; }
void LevelSession::SetMapOpener(MapOpener opener) { g_mapOpener = opener; }
void LevelSession::SetStoryOpener(StoryOpener opener) { g_storyOpener = opener; }

void LevelSession::GoToShop() {
    ShopScene* shop = ShopScene::Instance();
    if (shop == nullptr) return;
    engine::CCDirector::sharedDirector()->pushScene(engine::CCTransitionFade::create(LevelBase::kShopFadeSeconds, shop));
    shop->ShowPage(ShopScene::kPagePreRun);
}

}  // namespace game
