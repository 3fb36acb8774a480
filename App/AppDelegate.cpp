#include "App/AppDelegate.h"

#include "App/EarlierLaunch.h"
#include "App/StartupServices.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Settings/SaveBatch.h"
#include "Game/Settings/SaveWriter.h"
#include "Game/Scenes/Resolution.h"

namespace app {

void AppDelegate::SetUpEngine() {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
    director->setOpenGLView(view);
    const engine::CCSize frame = view->getFrameSize();
    const engine::CCSize design = game::FitDesignSize(frame);
    view->setDesignResolutionSize(design.width, design.height, engine::kResolutionNoBorder);

    const game::ResolutionEntry& entry = game::ChooseResolution(frame.height);
    engine::CCFileUtils::sharedFileUtils()->setSearchPaths({entry.directory});
    director->setContentScaleFactor(entry.width / game::kDesignWidth);
    game::ResolutionFactor = entry.factor;
    game::AnimationScale() = entry.factor / director->getContentScaleFactor();

    director->setProjection(engine::kCCDirectorProjection2D);
    director->setAnimationInterval(1.0 / 60);
}

void AppDelegate::SetGraphicsSwitches(int deviceClass) {
    std::map<int, bool>& switches = game::GraphicsSwitches::Instance();
    switches.clear();  // the table of this launch alone, not one an earlier launch of the process left
    switches[2] = false;
    switches[3] = false;
    if (deviceClass == 2) {
        for (int id : {11, 9, 4, 1}) switches[id] = false;
        switches[2] = true;
    }
}

bool AppDelegate::applicationDidFinishLaunching() {
    ForgetEarlierLaunch();
    m_services.InitVideoRecorder();
    SetUpEngine();
    m_services.StartReplyPump();

    {
        // The services load, back up and save every collection: their saves share one write of the
        // secure store and one flush of the folder (the batch commits at the end of this block).
        game::SaveBatch saves;
        InitServices();
    }
    // From here on no frame waits for a save: the files are written and synced off the main
    // thread, and the run waits for them at its end.
    game::SaveWriter::Start();
    return true;
}

void AppDelegate::InitServices() {
    m_services.InitServerConfiguration();
    m_services.InitAnalytics();
    m_services.InitEquipmentCatalogue();
    m_services.InitShopCatalogue();
    m_services.LoadSettings();
    m_services.InitMusic();
    m_services.InitSound();
    m_services.InitGameProgress();
    m_services.InitInventory();
    m_services.InitCharacterData();
    m_services.CreateAchievements();
    m_services.InitCloudController();
    m_services.InitLeaderboard();

    SetGraphicsSwitches(m_services.GetDeviceClass());
    m_services.StartAnalyticsSession(m_services.GetCrystalBalance());
    m_services.AddAdProviders();
    m_services.InstallParticleParent();
    if (m_startSurvival)
        m_services.StartSurvivalRun();
    else if (m_startShop)
        m_services.OpenShop(kFirstSceneFlags);
    else
        m_services.ShowMenu(kFirstSceneFlags);
}

void AppDelegate::applicationDidEnterBackground() {
    engine::CCDirector::sharedDirector()->pause();
    engine::CCLog("AppDelegate::applicationDidEnterBackground");
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::sharedEngine();
    audio->pauseBackgroundMusic();
    audio->stopAllEffects();
    game::Inventory::Instance().SaveHeld();
    game::GameQuests::Instance().GetStorage()->SaveLocal(false);
    game::GameAchievements::Instance().GetStorage()->SaveLocal(false);
}

void AppDelegate::applicationWillEnterForeground() {
    engine::CCDirector::sharedDirector()->resume();
    engine::SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
}

}  // namespace app
