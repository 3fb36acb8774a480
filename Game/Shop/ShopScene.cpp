/*
 * Runs the single scene that hosts the menu pages in front of an animated hero preview. LoadStep
 * builds the camera, the hero and the registered pages once; SetEnvironment then builds the world
 * behind them, and ShowPage swaps the page on stage. A page leaves through its back handler, which
 * ends in Close, and Close hands control to a one-time callback or pops the scene. The current
 * page and mode are shared state: popups hide and show that page again in the same mode. Each
 * frame, update drives the preview and carries out a close that had to wait for the fade-in.
 */
#include "Game/Shop/ShopScene.h"

#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Environments/BackgroundFactory.h"
#include "Game/Environments/BackgroundLayer.h"
#include "Game/Environments/ParallaxNode.h"
#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/Camera.h"
#include "Game/LevelFramework/ZoneTable.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/Shop/ShopMenu.h"
#include "Game/Shop/ShopPreviewGround.h"
#include "Game/UI/BaseMenuPage.h"
#include "Game/UI/MenuTouchController.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// Holds the reference from the creation of the shop, which DestroyInstance gives up. Null before
// the first Instance call and after the end.
ShopScene* g_shop = nullptr;

constexpr const char* kHeroKey = "CharacterBase::Character";  // the level's hero shares the cache entry
constexpr const char* kRunAnimation = "running_stand";
constexpr const char* kBattleIdleAnimation = "walking_battle_idle";
constexpr float kRunSeconds = 7.f;
constexpr float kBattleIdleSeconds = 3.f;
constexpr float kBlendSeconds = 0.2f;

// A static inside a function exists from its first use, so pages can register from static objects
// of other files, whatever order those are initialised in. GroundFactory relies on the same.
std::map<int, ShopScene::PageCreator>& PageCreators() {
    static std::map<int, ShopScene::PageCreator> creators;
    return creators;
}

ShopPreviewGround::Factory& GroundFactory() {
    static ShopPreviewGround::Factory factory = nullptr;
    return factory;
}

}  // namespace

namespace ShopPreviewGround {
bool SetFactory(Factory factory) {
    GroundFactory() = factory;
    return true;
}
std::unique_ptr<IShopPreviewGround> Create() {
    return GroundFactory() != nullptr ? GroundFactory()() : nullptr;
}
}  // namespace ShopPreviewGround

bool ShopScene::RegisterPage(int pageId, PageCreator creator) {
    PageCreators()[pageId] = creator;
    return true;
}

ShopScene::ShopScene() = default;

// Gives back the references LoadStep took on the pages. The test on g_shop matters because
// DestroyInstance has already cleared it, and a newer shop may be registered by then.
ShopScene::~ShopScene() {
    for (auto& [id, page] : m_pages) page->release();
    m_pages.clear();
    if (g_shop == this) g_shop = nullptr;
}

ShopScene* ShopScene::Instance() {
    // The shop outlives scene changes, not the director: at its end the shop goes, and with it
    // whatever its callbacks still hold (a level waiting under the pre-run shop).
    engine::CCDirector::addEndHook("shop", [] { ShopScene::DestroyInstance(); });
    if (g_shop == nullptr) {
        g_shop = new ShopScene();
        if (!g_shop->init()) {
            delete g_shop;
            g_shop = nullptr;
        }
    }
    return g_shop;
}

ShopScene* ShopScene::Current() { return g_shop; }

// The pointer is cleared first, so Current returns null while the shop is being taken down. The
// release drops only the shop's own reference: a director that still holds the scene keeps it
// alive until it lets go.
void ShopScene::DestroyInstance() {
    if (g_shop == nullptr) return;
    ShopScene* scene = g_shop;
    g_shop = nullptr;
    scene->ReleaseBackground();
    scene->release();
}

// --- Loading --------------------------------------------------------------------------------------

void ShopScene::LoadStep(int) {
    // A second call does nothing. The pages receive the level index stored at this moment, so a
    // SetEnvironment meant to supply it has to come before the load.
    if (m_loaded) return;
    m_loaded = true;
    m_attackNames = {"running_stand_attack", "running_stand_attack_b", "running_stand_attack_c"};
    m_camera = Camera::create();
    if (m_camera != nullptr) addChild(m_camera);
    m_touchController = MenuTouchController::create();
    if (m_touchController != nullptr) addChild(m_touchController);
    BuildHeroPreview();

    // The shop page first: the others may ask it for the hero's lines.
    const EventHandler leave{this, &ShopScene::OnPageLeave};
    for (int id : {kPageShop, kPageAbout, kPageCharacter, kPageOptions, kPageAchievements}) {
        auto it = PageCreators().find(id);
        if (it == PageCreators().end() || it->second == nullptr) continue;
        BaseMenuPage* page = it->second(m_levelIndex);
        if (page == nullptr) {
            engine::CCLog("ShopScene: page %d could not be built", id);
            continue;
        }
        // ShowPage removes a page from the tree when another takes its place; this reference keeps
        // it alive for the next time.
        page->retain();
        page->SetBackHandler(leave);
        m_pages[id] = page;
    }
}

void ShopScene::BuildHeroPreview() {
    std::shared_ptr<FTCSettings> settings = FTCSettings::Load("hero");
    // The cached figure is the prototype every hero of a level is copied from: the preview is a
    // copy of its own, so that the skins it tries on never reach a level's hero.
    // (The first request of the key returns the prototype itself, any later one a copy.)
    FTCCharacter* figure = FTCPrototypeCache::Create(kHeroKey, "hero", FTCCharacter::kLoadBinary, settings);
    if (figure != nullptr) figure = FTCPrototypeCache::Create(kHeroKey, "hero", FTCCharacter::kLoadBinary, settings);
    if (figure == nullptr) {
        engine::CCLog("ShopScene: the hero's figure is missing; the shop shows no preview");
        return;
    }
    m_hero = figure;
    addChild(m_hero, kHeroZ);
    m_hero->PlayAnimation(kRunAnimation, FTCCharacter::kLoop, 0.f, engine::CCPointZero, 0);
    ScreenUtils::NodeSetPosOnScreen(m_hero, ScreenUtils::AlignLeft | ScreenUtils::AlignBottom,
                                    engine::CCPoint(130.f, 103.f), true);
    m_hero->setScale(1.3f);
    m_hero->Update(1.0f);
    UpdateHeroOutfit();
}

// Only before an adventure does the shop put itself on stage, replacing the running scene; in the
// other modes nothing happens here.
void ShopScene::OnLoaded() {
    if (m_mode != kModeBeforeAdventure) return;
    engine::CCDirector::sharedDirector()->replaceScene(engine::CCTransitionFade::create(0.3f, this));
}

BaseMenuPage* ShopScene::GetPageById(int pageId) const {
    auto it = m_pages.find(pageId);
    return it != m_pages.end() ? it->second : nullptr;
}

// --- The preview's world --------------------------------------------------------------------------

void ShopScene::PrefetchPreviewSheet(int levelType) {
    if (const ZoneDescription* zone = ZoneTable::Find(levelType)) TextureManager::Instance().PrefetchSheet(zone->name);
}

void ShopScene::SetEnvironment(int mode, int levelType, int levelIndex) {
    if (levelType == LevelLast) {
        int32_t world = 0, level = 0;
        if (m_mode == kModeBeforeAdventure) {
            if (LevelCatalogue::Instance().FindLevel(m_levelIndex, world, level)) levelType = world;
        } else {
            levelType = CharacterData::Instance().GetLastSurvivalZone();
        }
    }
    const int previous = m_environment;
    m_environment = levelType;
    m_mode = mode;
    m_levelIndex = levelIndex;
    // A shop that has not loaded shows nothing: its preview waits for the first call after the load.
    if (!m_loaded) return;
    // The background test covers an unchanged type with nothing built: type 2 set before the load
    // and again after it is equal, yet the second call must build. The same holds after
    // ReleaseBackground.
    if (previous == m_environment && m_background != nullptr) return;

    if (const ZoneDescription* zone = ZoneTable::Find(m_environment)) {
        TextureManager& textures = TextureManager::Instance();
        textures.ReleaseGroup(kZoneTextureGroup);
        textures.AddToGroupWithFormat(kZoneTextureGroup, zone->name, engine::kCCTexture2DPixelFormat_RGBA8888);
        m_backgroundKind = static_cast<int>(BackgroundFactory::KindNamed(zone->background));
        if (!m_ground) m_ground = ShopPreviewGround::Create();
        if (m_ground) m_ground->InstallTileSet(m_environment);
    }
    BuildBackground();
}

// The old world goes first, then the particle registry is emptied, and only then is the new
// background created. The background gets its camera source and its parent before Init runs.
void ShopScene::BuildBackground() {
    ReleaseBackground();
    ParticleBatchRegistry::Instance().Clear();
    ++m_backgroundBuilds;

    m_background = BackgroundFactory::Create(static_cast<unsigned>(m_backgroundKind));
    if (m_background != nullptr) {
        m_background->SetCameraSource([this] { return GetCamera(); });
        addChild(m_background, 0);
        m_background->Init();
        // The preview stands still: the parallax node stays at the origin.
        if (engine::CCNode* parallax = m_background->GetParallaxNode()) parallax->setPosition(engine::CCPointZero);
    }

    // ReleaseBackground has dropped the builder, so a fresh one is made here. It stays null when
    // no factory is set, and the preview then has no ground.
    if (!m_ground) m_ground = ShopPreviewGround::Create();
    if (m_ground) m_ground->Build(this, this, 20.f * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode));

    // One of three things in front of the ground, about one time in three each.
    std::string name;
    if (Random::Int(0, 101) <= 33)
        name = "bridge_dragon_skull.png";
    else
        name = Random::Int(0, 101) <= 50 ? "stone_01.png" : "obs_statue_01.png";
    m_decoration = TextureManager::Instance().CreateSprite(name, 1);
    if (m_decoration != nullptr) {
        ScreenUtils::NodeSetPosOnScreen(m_decoration, ScreenUtils::AlignLeft | ScreenUtils::AlignBottom,
                                        engine::CCPoint(0.f, 100.f), true);
        addChild(m_decoration);
        m_decoration->setScale(1.4f);
    }
}

// Can be called at any time, also twice, as each pointer is cleared after use. The next
// SetEnvironment on a loaded shop builds the world anew.
void ShopScene::ReleaseBackground() {
    if (m_background != nullptr) {
        m_background->removeFromParentAndCleanup(true);
        m_background = nullptr;
    }
    if (m_decoration != nullptr) {
        m_decoration->removeFromParentAndCleanup(true);
        m_decoration = nullptr;
    }
    m_ground.reset();
}

engine::CCNode* ShopScene::GetCamera() { return m_camera; }

// --- Hero preview ---------------------------------------------------------------------------------

void ShopScene::UpdateHeroOutfit() {
    if (m_hero == nullptr) return;
    CharacterData& character = CharacterData::Instance();
    EquipmentCatalogue& catalogue = EquipmentCatalogue::Instance();
    if (character.GetPreviewProduct() != ProductNone) {
        const std::string skin = catalogue[character.GetPreviewProduct()].GetSkin();
        if (!skin.empty()) m_hero->Skin().ApplyByBaseName(skin);
    }
    for (const auto& [slot, product] : character.GetOutfit()) {
        const std::string skin = catalogue[product].GetSkin();
        if (!skin.empty()) m_hero->Skin().Apply(skin);
    }
}

void ShopScene::ResetHeroOutfit() {
    if (m_hero != nullptr) m_hero->Skin().Reset();
}

// A small state machine keyed on the name of the playing animation. The hero runs for 7 seconds,
// then stands in battle idle; each 3 seconds of idling start one strike until m_attacksLeft is
// used up, and he runs again. During a strike neither branch applies, so the timer rests until
// OnPreviewAttackEnd brings the idle back.
void ShopScene::UpdatePreview(float dt) {
    if (m_hero == nullptr) return;
    m_hero->Update(dt);
    FTCAnimationState& state = m_hero->GetState();
    if (state.name == kRunAnimation) {
        if (m_previewTimer > kRunSeconds) {
            m_attacksLeft = Random::Int(1, 5);
            m_hero->PlayAnimation(kBattleIdleAnimation, FTCCharacter::kLoop, kBlendSeconds);
            m_previewTimer = 0.f;
        }
        m_previewTimer += dt;
    }
    if (m_hero->GetState().name == kBattleIdleAnimation) {
        if (m_previewTimer > kBattleIdleSeconds) {
            if (m_attacksLeft >= 1 && !m_attackNames.empty()) {
                const std::string& attack = m_attackNames[Random::Int(0, static_cast<int32_t>(m_attackNames.size()))];
                if (FTCAnimationHandle* handle = m_hero->PlayAnimation(attack, 0, kBlendSeconds))
                    handle->endCallback = FTCAnimationCallback(this, &ShopScene::OnPreviewAttackEnd);
                // The strike plays at half speed.
                m_hero->GetState().speed = 2.0f;
                m_previewTimer = 0.f;
                --m_attacksLeft;
            } else {
                // The timer is kept: the next run lasts only what is left of its seven seconds.
                m_hero->PlayAnimation(kRunAnimation, FTCCharacter::kLoop, kBlendSeconds);
            }
        }
        m_previewTimer += dt;
    }
}

// Without this step the preview would stay in the strike, since UpdatePreview only leaves the run
// and the idle. The speed set for the strike is put back to 1 here.
void ShopScene::OnPreviewAttackEnd(void*, FTCAnimationEventArgs&) {
    if (m_hero == nullptr) return;
    m_hero->PlayAnimation(kBattleIdleAnimation, FTCCharacter::kLoop, kBlendSeconds);
    m_hero->GetState().speed = 1.0f;
}

// --- Pages ----------------------------------------------------------------------------------------

void ShopScene::ShowPage(int page) {
    m_page = page;
    BaseMenuPage* next = GetPageById(page);
    if (next == nullptr) {
        // Nothing to show (the scene has not loaded, or no page has that id): the pre-run shop
        // lets the run begin at once.
        m_closePending = page == kPagePreRun;
        if (m_loaded) engine::CCLog("ShopScene: no page %d", page);
        return;
    }
    m_closePending = false;
    if (m_currentPage != nullptr && m_currentPage->getParent() == this) removeChild(m_currentPage, true);
    m_currentPage = next;
    m_currentPage->Show(m_mode, false);
    addChild(m_currentPage, kPageZ);
}

void ShopScene::OnPageLeave(void* target, void*, void*) { static_cast<ShopScene*>(target)->Close(); }

// The callback is moved out and the member emptied before the call, so it runs once and may itself
// set a new one for the next visit.
void ShopScene::Close() {
    if (m_currentPage != nullptr) m_currentPage->Hide();
    std::function<void()> callback = std::move(m_onClose);
    m_onClose = nullptr;
    if (callback) {
        callback();
        return;
    }
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    // Pops only while the shop is the running scene and another lies beneath it: popping the last
    // scene would end the director.
    if (director->getRunningScene() == this && director->getScenesStackCount() > 1) director->popScene();
}

void ShopScene::RefreshCharacterInfo() {
    // The cast gives null both for a missing page and for one that is no ShopMenu, so the call
    // then does nothing.
    if (auto* page = dynamic_cast<ShopMenu*>(GetPageById(kPageShop))) page->UpdateCharacterInfo();
}

void ShopScene::RefreshCrystals() {
    if (auto* page = dynamic_cast<ShopMenu*>(GetPageById(kPageShop))) page->UpdateCrystals();
}

void ShopScene::OnPopupShown(PopupWindow*) {
    if (m_currentPage != nullptr) m_currentPage->Hide();
}

// The second argument is true here and false in ShowPage, which lets the page tell a return from a
// popup from a fresh showing.
void ShopScene::OnPopupClosed(int) {
    if (m_currentPage != nullptr) m_currentPage->Show(m_mode, true);
}

void ShopScene::OnBackKey() {
    if (m_currentPage == nullptr) return;
    if (ClosePopup()) m_currentPage->OnBack();
}

// --- Scene ----------------------------------------------------------------------------------------

// The shop acts only once its fade-in has finished: a scene switch asked for during a transition
// would be lost.
void ShopScene::onEnterTransitionDidFinish() {
    BasicScene::onEnterTransitionDidFinish();
    m_onStage = true;
}

// Also runs when another scene is pushed on top, so a pending close waits until the shop has fully
// entered again.
void ShopScene::onExit() {
    m_onStage = false;
    BasicScene::onExit();
}

void ShopScene::update(float dt) {
    UpdatePreview(dt);
    if (!m_closePending || !m_onStage) return;
    // The flag is cleared before Close, so one request closes the shop once. Close stays last, as
    // its callback may switch scenes or give up the shop.
    m_closePending = false;
    Close();
}

}  // namespace game
