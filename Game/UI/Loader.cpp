/*
 * Keeps a loading screen on stage while a loadable is built step by step, then hands the stage
 * over to it. create puts a new scene holding the loader on the director; Start then retains the
 * loadable, picks the first picture from the flags and schedules LoadUpdate. LoadUpdate works as a
 * state machine, going through the logos, the splash, the steps and the hand-over, driven by
 * m_flags, m_elapsed and m_stepIndex. Flag bits are cleared as their stages end, and draw counts
 * the frames that pace the steps.
 */
#include "Game/UI/Loader.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Progress/CharacterData.h"
#include "Game/UI/ILoadable.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/ProgressBar.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

constexpr const char* kMakerLogo = "fenwax_logo_black.png";
constexpr const char* kPublisherLogo = "publisher_logo.png";
constexpr int kCentre = ScreenUtils::AlignCenterX | ScreenUtils::AlignCenterY;
constexpr int kBottomCentre = ScreenUtils::AlignCenterX | ScreenUtils::AlignBottom;
constexpr int kLeftMiddle = ScreenUtils::AlignLeft | ScreenUtils::AlignCenterY;

engine::CCSprite* FrameSprite(const char* frame) { return TextureManager::Instance().CreateSprite(frame, 1); }

// Stops a node and everything under it from updating and animating (entering the stage again
// resumes them).
void Freeze(engine::CCNode* node) {
    node->pauseSchedulerAndActions();
    if (engine::CCArray* children = node->getChildren())
        for (engine::CCObject* child : *children) Freeze(static_cast<engine::CCNode*>(child));
}

void FadeIn(engine::CCNode* node, float seconds) {
    auto* rgba = dynamic_cast<engine::CCRGBAProtocol*>(node);
    // Zero seconds leaves the node fully opaque, which is how Start gets its first picture up at
    // once.
    if (!rgba || seconds <= 0) return;
    // Cleared before the action starts, so the node does not flash at full opacity first.
    rgba->setOpacity(0);
    node->runAction(engine::CCFadeIn::create(seconds));
}

}  // namespace

Loader* Loader::create(int flags, ILoadable* loadable) {
    // A switch to nothing would leave the player on the loading screen for good.
    if (!loadable) {
        engine::CCLog("Loader: nothing to load");
        return nullptr;
    }
    auto* loader = new Loader();
    if (!loader->init()) {
        delete loader;
        return nullptr;
    }
    loader->autorelease();
    loader->Start(flags, loadable);
    return loader;
}

namespace {
engine::CCScene* g_loadingScene = nullptr;  // not retained: its loader clears it

// A loader done with its loadable forgets it as the loading scene (a later load may have named
// its own scene meanwhile).
void ForgetLoadingScene(ILoadable* loadable) {
    // A cast across from the interface to the engine scene; a loadable that is no scene gives null
    // and cannot match. The object must still be alive here, so callers forget it before they
    // release it.
    if (g_loadingScene != nullptr && dynamic_cast<engine::CCScene*>(loadable) == g_loadingScene) g_loadingScene = nullptr;
}
}  // namespace

engine::CCScene* Loader::GetLoadingScene() { return g_loadingScene; }
void Loader::SetLoadingScene(engine::CCScene* scene) { g_loadingScene = scene; }

Loader::~Loader() {
    // Still set only when the loader goes away before the hand-over, which otherwise takes over
    // the release.
    if (m_loadable) {
        ForgetLoadingScene(m_loadable);
        m_loadable->Release();
    }
}

bool Loader::init() {
    if (!engine::CCLayer::init()) return false;
    m_scene = engine::CCScene::create();
    TextureManager::Instance().AddToGroupWithFormat(0, "splash", engine::kCCTexture2DPixelFormat_RGBA8888);
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    engine::CCScene* running = director->getRunningScene();
    // Nothing is on stage at the first launch, so the scene is run directly instead of replacing
    // another.
    if (running == nullptr) {
        director->runWithScene(m_scene);
    } else if (running->isTransition()) {
        // A switch asked for while another fade hands over: that fade's scenes are on their way
        // out, so there is nothing to fade from.
        director->replaceScene(m_scene);
    } else {
        // The loading screen comes through a fade, as every other change of scene does. What is
        // left behind stands still meanwhile: it is being left, a level already cleaned up.
        Freeze(running);
        engine::CCTransitionFade* fade = engine::CCTransitionFade::create(kFadeSeconds, m_scene);
        // If the fade cannot be made, the switch happens without one.
        director->replaceScene(fade != nullptr ? static_cast<engine::CCScene*>(fade) : m_scene);
    }
    // This child reference keeps the loader alive once create's autorelease has given up the first
    // one, so the loader lives as long as its scene.
    m_scene->addChild(this);
    return true;
}

void Loader::Start(int flags, ILoadable* loadable) {
    // The stats' moments (the first loader's only): the logos and the splash show from here until
    // the steps begin, for their own time.
    engine::CCDirector::sharedDirector()->markStatsMoment("loader started");
    m_flags = flags;
    m_loadable = loadable;
    // Read before any picture is shown, because ShowSplash uses the count to decide on a progress
    // bar.
    m_stepCount = loadable->GetStepCount();
    // Held until after OnLoaded, or until the destructor if the load never gets that far.
    loadable->Retain();
    if (flags & kFlagPublisherLogo)
        ShowLogo(kPublisherLogo, 0, engine::CCPoint(0, 10));
    else if (flags & kFlagMakerLogo)
        ShowLogo(kMakerLogo, 0, engine::CCPoint(0, 0));
    else
        ShowSplash(0);
    // An interval of 0 calls LoadUpdate on every frame.
    schedule(schedule_selector(Loader::LoadUpdate), 0);
}

void Loader::draw() {
    engine::CCLayer::draw();
    ++m_drawnFrames;
}

void Loader::ShowLogo(const std::string& image, float fadeIn, const engine::CCPoint& offset) {
    m_logoBackground = engine::CCLayerColor::create(engine::ccc4(255, 255, 255, 255));
    addChild(m_logoBackground, 10);
    m_logo = FrameSprite(image.c_str());
    // Without the picture the white background stays up and the stage still runs its time, so
    // later uses of m_logo check for null.
    if (!m_logo) return;
    addChild(m_logo, 11);
    ScreenUtils::NodeSetPosOnScreen(m_logo, kCentre, offset, true);
    FadeIn(m_logo, fadeIn);
}

void Loader::ShowSplash(float fadeIn) {
    // LoadUpdate calls this on each frame between 2.2 and 3.5 seconds of the maker logo stage;
    // only the first call builds anything.
    if (m_splash) return;
    m_splash = engine::CCNodeRGBA::create();
    m_splash->setCascadeOpacityEnabled(true);
    addChild(m_splash, 10);
    const engine::CCSize screen = engine::CCDirector::sharedDirector()->getWinSize();
    const float r = screen.height > 0 ? screen.width / screen.height : 1.5f;

    TextManager& texts = TextManager::Instance();
    engine::CCLabelBMFont* label =
        engine::CCLabelBMFont::create(texts.Text(1, 96).c_str(), texts.GetFontFile("fonts/basic"));
    if (label) {
        label->setScale(0.8f);
        m_splash->addChild(label, 6);
        ScreenUtils::NodeSetPosOnScreen(label, kBottomCentre, engine::CCPoint(170, 30), true);
    }
    auto add = [this](const char* frame, int z) -> engine::CCSprite* {
        engine::CCSprite* sprite = FrameSprite(frame);
        if (sprite) m_splash->addChild(sprite, z);
        return sprite;
    };
    if (engine::CCSprite* tile = add("splash_tile.png", 0)) {
        engine::CCSize size = tile->getContentSize();
        // The 5 is added to the scale factor, not to the size: a 64 point tile on a 960 point
        // screen gets 15 + 5 = 20 and covers 1280, well past both edges.
        tile->setScaleX(screen.width / size.width + 5);
        tile->setScaleY(screen.height / size.height + 5);
        tile->setColor(engine::ccc3(66, 0, 0));
        ScreenUtils::NodeSetPosOnScreen(tile, kCentre, engine::CCPointZero, true);
    }
    for (int z : {1, 3}) {
        if (engine::CCSprite* stripes = add("paralax_stripes.png", z)) {
            stripes->setColor(z == 1 ? engine::ccc3(100, 0, 0) : engine::ccc3(115, 1, 1));
            stripes->setFlipY(z == 3);
            stripes->setScaleY(2);
            stripes->setScaleX(screen.width / stripes->getContentSize().width);
            ScreenUtils::NodeSetPosOnScreen(stripes, kCentre, engine::CCPointZero, true);
        }
    }
    if (engine::CCSprite* gradient = add("splash_gradient.png", 4)) {
        engine::CCSize size = gradient->getContentSize();
        gradient->setScaleY(screen.height / size.height + 5);
        gradient->setScaleX(screen.width / size.width);
        ScreenUtils::NodeSetPosOnScreen(gradient, kCentre, engine::CCPointZero, true);
    }
    // A 1024 by 768 screen gives 1.33 and counts as narrow; 1920 by 1080 gives 1.78 and does not.
    // The fallback of 1.5 for a zero height counts as wide.
    const bool narrow = r < 1.5f;
    if (engine::CCSprite* hero = add("splash_hero.png", 5))
        ScreenUtils::NodeSetPosOnScreen(hero, kLeftMiddle, engine::CCPoint(-85, narrow ? -85 : -55), true);
    if (engine::CCSprite* title = add("splash_title.png", 6)) {
        if (!narrow) title->setScale(0.7f);
        ScreenUtils::NodeSetPosOnScreen(title, kCentre, narrow ? engine::CCPoint(0, 135) : engine::CCPoint(90, 116),
                                        true);
    }
    FadeIn(m_splash, fadeIn);
    // With fewer than two steps there is no progress in between to show, so no bar is made and
    // m_progressBar stays as it was.
    if (m_stepCount >= 2) {
        m_progressBar = ProgressBar::create("loading_back.png", "loading_front.png", float(m_stepCount), false);
        if (m_progressBar) {
            m_splash->addChild(m_progressBar, 6);
            ScreenUtils::NodeSetPosOnScreen(m_progressBar, kBottomCentre, engine::CCPoint(170, 20), true);
            FadeIn(m_progressBar, fadeIn);
        }
    }
}

void Loader::LoadUpdate(float dt) {
    if (m_finished) return;
    // Nothing counts while the loading screen is still fading in: a hand-over then would start a
    // fade inside the fade.
    if (engine::CCDirector::sharedDirector()->getRunningScene() != m_scene) return;
    // Lets one update pass without adding its time or running a step. The publisher stage sets the
    // index back to -1 to get the same pause after changing logos.
    if (m_stepIndex < 0) {
        ++m_stepIndex;
        return;
    }
    m_elapsed += dt;
    if (m_flags & kFlagPublisherLogo) {
        // The fade-out runs from 1.2 to about 1.4 seconds, so it is over when the next logo comes
        // at 1.5. The flag keeps the fade from being started again on each frame.
        if (m_elapsed > 1.2f && !m_logoFadeOutStarted) {
            if (m_logo) m_logo->runAction(engine::CCFadeOut::create(0.2f));
            m_logoFadeOutStarted = true;
        }
        if (m_elapsed > 1.5f) {
            // The maker logo follows whether or not its own flag is set; that flag only matters
            // for the timed stage below.
            ShowLogo(kMakerLogo, 0.2f, engine::CCPoint(0, 0));
            m_stepIndex = -1;
            m_flags &= ~kFlagPublisherLogo;
            m_elapsed = 0;
            m_logoFadeOutStarted = false;
        }
        return;
    }
    // Only with both flags does the maker logo get a timed stage. Without the splash flag it stays
    // up while the steps run and is removed at the hand-over.
    if ((m_flags & kFlagMakerLogo) && (m_flags & kFlagSplash)) {
        if (m_elapsed > 1.9f && m_logo) {
            m_logo->runAction(engine::CCFadeOut::create(0.2f));
            // Forgetting the pointer keeps the fade from starting twice; the sprite remains a
            // child of the loader.
            m_logo = nullptr;
        }
        if (m_elapsed > 2.2f) ShowSplash(0.2f);
        if (m_elapsed > 3.5f) {
            m_flags &= ~kFlagMakerLogo;
            m_elapsed = 0;
        }
        return;
    }
    // Tested before a step is run, so the hand-over comes on an update after the last step, and a
    // loadable with no steps goes straight to it.
    if (m_stepIndex == m_stepCount) {
        if (m_logo) {
            m_logo->removeFromParentAndCleanup(true);
            m_logo = nullptr;
        }
        m_finished = true;
        unscheduleAllSelectors();
        ILoadable* loadable = m_loadable;
        // Cleared first so the destructor does not release the loadable a second time.
        m_loadable = nullptr;
        ForgetLoadingScene(loadable);
        // From here on only the local pointer is used, so the loader's own members are not needed
        // after the new scene takes over.
        loadable->OnLoaded();
        loadable->Release();
        return;
    }
    // Waits until a frame has been drawn since the last step, so the screen can show progress
    // between long steps.
    if (m_drawnFrames >= 1) {
        if (m_stepIndex == 0) engine::CCDirector::sharedDirector()->markStatsMoment("loader steps began");
        // The index counts steps begun, hence the minus one: with 3 steps the calls are
        // LoadStep(0), (1) and (2), and the index ends at 3, equal to m_stepCount.
        ++m_stepIndex;
        m_loadable->LoadStep(m_stepIndex - 1);
        // Reset after the step, so frames drawn before or during it do not count towards the next
        // one.
        m_drawnFrames = 0;
        if (m_flags & kFlagCharacterHook) {
            CharacterData::Instance().OnLoaderStep();
            // Cleared at once, so the hook runs a single time, right after the first step.
            m_flags &= ~kFlagCharacterHook;
        }
    }
    if (m_progressBar) m_progressBar->SetValue(float(m_stepIndex));
}

}  // namespace game
