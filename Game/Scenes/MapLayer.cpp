/*
 * Shows the world map: a picture on a draggable node, with flags for the catalogue's levels, path
 * dots and locks placed from three SVG drawings. BuildBannersAndPaths walks levels and drawings in
 * step, and the map opens on the world of the furthest open level. A tapped flag leads to a
 * message or to the level's detail popup, whose play answer starts a story or the level. Menu and
 * overlay stay outside the dragged node and slide away while a popup opened here is up.
 */
#include "Game/Scenes/MapLayer.h"

#include <cmath>
#include <string>

#include "Game/Assets/LabelSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Menus/FlagSprite.h"
#include "Game/Menus/LevelDetailPopup.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/Scenes/AdventureScene.h"
#include "Game/Scenes/IntroScene.h"
#include "Game/SvgLoader/ElementContainer.h"
#include "Game/SvgLoader/SvgLoader.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/UI/TouchArea.h"
#include "Game/UI/TouchMoveNode.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

using engine::CCPoint;

constexpr int kTextCategory = 1;
constexpr int kTextShortOfStars = 106;
constexpr int kTextKnownMapCompleted = 107;
constexpr int kTextLevelLocked = 115;  // "Finish the level before this one to play it."
constexpr int kStateLocked = 0;
constexpr int kResultPlay = PopupButtonResume;
constexpr float kBoundsWidth = 360.f;
constexpr float kBoundsHeight = 300.f;
constexpr int kBannerZ = 1000;

engine::CCSprite* Frame(const char* name) { return TextureManager::Instance().CreateSprite(name, 1); }

// The world positions' factors: below 1 on the axis along which the window is longer than 3:2.
void AspectFactors(float& kx, float& ky) {
    const float screen = ScreenUtils::GetScreenAspect();
    // With a design aspect of 1.5 and a screen aspect of 2.0, r is 0.75, so kx stays 1 and ky
    // becomes 0.75. With a screen aspect of 1.2, r is 1.25, kx becomes 0.8 and ky stays 1. Neither
    // factor exceeds 1.
    const float r = screen > 0 ? ScreenUtils::GetDesignAspect() / screen : 1.f;
    kx = std::min(1.f, 1.f / r);
    ky = std::min(1.f, r);
}

CCPoint Scaled(const XmlElement* element, float s) {
    const b2Vec2 p = element->GetPosition();
    return CCPoint(s * p.x, s * p.y);
}

void FlagTapped(void* target, FlagSprite*, int* levelIndex) { static_cast<MapLayer*>(target)->OnLevelSelected(*levelIndex); }
void EndLockPressed(void* target, void*, void* point) {
    static_cast<MapLayer*>(target)->OnEndLockTouched(*static_cast<CCPoint*>(point));
}
void EndLockReleased(void* target, void*, void* point) {
    static_cast<MapLayer*>(target)->OnEndLockTapped(*static_cast<CCPoint*>(point));
}

}  // namespace

MapLayer* MapLayer::create() {
    auto* map = new MapLayer();
    if (!map->init()) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

bool MapLayer::init() {
    if (!BaseMenuPage::init()) return false;
    ScreenUtils::Init();
    const engine::CCSize window = engine::CCDirector::sharedDirector()->getWinSize();

    engine::CCLayerColor* backdrop = engine::CCLayerColor::create(engine::ccc4(139, 114, 83, 255));
    backdrop->setScale(10);
    addChild(backdrop, 0);

    m_overlay = engine::CCNodeRGBA::create();
    addChild(m_overlay, 5);
    engine::CCLayerColor* bar = engine::CCLayerColor::create(engine::ccc4(0, 0, 0, 255), window.width, 40);
    ScreenUtils::NodeSetPosOnScreen(bar, ScreenUtils::AlignLeft | ScreenUtils::AlignBottom, CCPoint(0, 0), true);
    m_overlay->addChild(bar, 5);
    bar->setOpacity(150);

    const auto selector = menu_selector(MapLayer::OnButton);
    m_back = BackButton::create(this, selector);
    if (m_back != nullptr) {
        m_menu->addChild(m_back, 1);
        ScreenUtils::NodeSetPosOnScreen(m_back, ScreenUtils::AlignRight | ScreenUtils::AlignBottom, CCPoint(-10, 0), true);
    }
    m_centre = CCMenuItemSpriteSheet::createNoDisabled("Buttons/btn_centr_map_off.png", "Buttons/btn_centr_map_on.png",
                                                       this, selector);
    if (m_centre != nullptr) {
        m_menu->addChild(m_centre, 1);
        ScreenUtils::NodeSetPosOnScreen(m_centre, ScreenUtils::AlignLeft | ScreenUtils::AlignBottom, CCPoint(10, 0), true);
    }

    m_drag = TouchMoveNode::create();
    addChild(m_drag, 0);

    float kx = 1, ky = 1;
    AspectFactors(kx, ky);
    // Where the dragged node goes to show each world, keyed from 1. The factors shrink worlds 1
    // and 2 together with the drag bounds set below, which keeps 358 inside 360 and 266 inside 300
    // at any aspect.
    m_worldPositions = {{1, CCPoint(358 * kx, 266 * ky)}, {2, CCPoint(228 * kx, 146 * ky)}, {3, CCPoint(0, 18)}, {4, CCPoint(0, 260)}};

    m_mapImage = Frame("map.png");
    if (m_mapImage == nullptr) {
        // Without its picture the map still lists the levels on a plain ground.
        m_mapImage = engine::CCSprite::create();
        // The size matters even without a picture: m_scale is taken from its height, and a height
        // of 0 would scale every position from the drawings down to zero.
        m_mapImage->setContentSize(engine::CCSize(880, 640));
    }
    m_drag->addChild(m_mapImage);
    // Shifted by half the drag bounds, so moving the node by half of them cancels the shift: at
    // factors of 1 that is -180 + 180 on x and -150 + 150 on y.
    ScreenUtils::NodeSetPosOnScreen(m_mapImage, ScreenUtils::AlignCenterX | ScreenUtils::AlignCenterY,
                                    CCPoint(-0.5f * kBoundsWidth * kx, -0.5f * kBoundsHeight * ky), true);
    engine::CCLayerColor* tint = engine::CCLayerColor::create(engine::ccc4(135, 105, 69, 60));
    tint->setScale(10);
    m_mapImage->addChild(tint, 0);
    m_drag->bounds = engine::CCSize(kBoundsWidth * kx, kBoundsHeight * ky);
    m_mapImage->setScale(1);
    // Picture units for one unit of the drawings. Banners, dots and locks are scaled by it, so it
    // must be set before they are built.
    m_scale = m_mapImage->getContentSize().height / kSvgHeight;

    BuildBannersAndPaths();

    MapLayer::Show(0, false);

    LabelSpriteDesc stars;
    stars.InitIcon("adv_star_off.png", StringUtils::IntToString(GameProgress::Instance().GetTotalStars()));
    if (LabelSprite* label = LabelSprite::create(stars)) {
        ScreenUtils::NodeSetPosOnScreen(label, ScreenUtils::AlignCenterX | ScreenUtils::AlignBottom, CCPoint(10, 20), true);
        if (label->GetValueLabel() != nullptr) label->GetValueLabel()->setScale(1.2f);
        m_overlay->addChild(label, 6);
    }
    // The resting places. Hiding and restoring both aim at points derived from these, so repeated
    // or interrupted slides add up to no drift. Taken at the end, when no slide has moved anything
    // yet.
    m_savedMenuPosition = m_menu->getPosition();
    m_savedOverlayPosition = m_overlay->getPosition();
    return true;
}

void MapLayer::BuildBannersAndPaths() {
    ElementContainer path, banners, locks;
    for (auto [file, container] : {std::pair{"map_path.svg", &path}, {"map_banners.svg", &banners}, {"map_locks.svg", &locks}}) {
        container->SetInited();
        SvgLoader::Load(file, *container);
    }
    const float s = m_scale;
    LevelCatalogue& catalogue = LevelCatalogue::Instance();
    const int count = catalogue.GetLevelCount();
    int k = 0;  // path cursor
    int j = 0;  // lock cursor
    int last = 0;
    const int pathCount = path.GetElementCount();
    // Takes up where the previous run stopped, as k lives outside it. With lockDotFirst only the
    // dot that closes the run is marked, not the ones before it.
    auto takeRun = [&](FlagSprite* flag, bool lockDotFirst) {
        // Dots up to and including the next one that names an id (the end of the level's run).
        while (k < pathCount) {
            const XmlElement* dot = path.GetElement(k++);
            const bool closes = !dot->GetId().empty();
            flag->AddPathDot(Scaled(dot, s), closes && lockDotFirst);
            if (closes) return;
        }
    };
    for (int i = 0; i < count; ++i) {
        FlagSprite* flag = FlagSprite::create(i);
        if (flag == nullptr) continue;
        m_banners.push_back(flag);
        if (const XmlElement* place = banners.GetElement(i)) {
            const CCPoint at = Scaled(place, s);
            flag->setPosition(CCPoint(at.x + 2.5f, at.y - 7.5f));
        }
        flag->setTag(i);
        // Levels 10, 20, 30 and so on stand behind a lock and take two runs of dots, one up to the
        // lock and one from there to the banner. Level 0 takes none, levels 1 to 9 take runs 1 to
        // 9, level 10 takes runs 10 and 11, and level 11 goes on with run 12. A run too few or too
        // many in the drawing would shift the paths of the levels after it.
        const bool lockLevel = i >= 1 && i % 10 == 0;
        if (i >= 1) {
            if (lockLevel) {
                takeRun(flag, true);
                if (const XmlElement* lock = locks.GetElement(j)) flag->SetLock(Scaled(lock, s));
                ++j;
            }
            takeRun(flag, false);
        }
        flag->SetSelection(this, FlagTapped);
        m_mapImage->addChild(flag, kBannerZ);
        flag->Refresh();
        // Ends as the highest index that is neither locked nor in a closed world, or 0 when there
        // is none.
        if (flag->GetLevelState() != 0 && flag->IsWorldOpen()) last = i;
    }

    int world = 1, number = 1;
    if (catalogue.FindLevel(last, world, number)) m_currentWorld = world;
    m_drag->setPosition(GetWorldPosition(m_currentWorld));

    // The end lock: the padlock at the far end of the known map.
    if (const int lockCount = locks.GetElementCount(); lockCount > 0) {
        const CCPoint at = Scaled(locks.GetElement(lockCount - 1), s);
        if (engine::CCSprite* padlock = Frame("map_lock.png")) {
            padlock->setPosition(at);
            m_mapImage->addChild(padlock, 0);
        }
        m_endLock = TouchArea::create(engine::CCSize(60, 100));
        if (m_endLock != nullptr) {
            m_endLock->setPosition(at);
            m_endLock->onPress = {this, EndLockPressed};
            m_endLock->onRelease = {this, EndLockReleased};
            m_mapImage->addChild(m_endLock, 0);
        }
    }
}

CCPoint MapLayer::GetWorldPosition(int world) { return m_worldPositions[world]; }

void MapLayer::onEnter() {
    BaseMenuPage::onEnter();
    scheduleUpdate();
}

void MapLayer::onExit() {
    BaseMenuPage::onExit();
    unscheduleUpdate();
    // Gives back the reference taken in OnLevelSelected; clearing the pointer keeps a second exit
    // from releasing twice.
    if (m_detail != nullptr) {
        m_detail->release();
        m_detail = nullptr;
    }
}

void MapLayer::Show(int sceneMode, bool reshow) {
    BaseMenuPage::Show(sceneMode, reshow);
    // A hidden page must not be dragged, so Show and Hide switch the drag node along with the
    // page. The test covers a call made before init has created it.
    if (m_drag != nullptr) m_drag->enabled = true;
}

void MapLayer::Hide() {
    BaseMenuPage::Hide();
    if (m_drag != nullptr) m_drag->enabled = false;
}

void MapLayer::update(float dt) {
    BaseMenuPage::update(dt);
    if (m_friendsTimer > kFriendsSeconds) {
        FacebookFriends::Refresh(false);
        for (FlagSprite* flag : m_banners) flag->UpdateFriends();
        m_friendsTimer = 0;
    }
    m_friendsTimer += dt;
    // Runs on all the time; a press on the end lock sets it to 0, so at release it holds the
    // length of the press.
    m_endLockPressTime += dt;
}

void MapLayer::OnButton(engine::CCObject* sender) {
    if (PopupWindow::IsBusy()) return;
    SoundManager::Instance().PlayEffect("ui_click");
    if (sender == m_back) {
        AdventureScene::Leave();
    } else if (sender == m_centre) {
        m_drag->MoveTo(GetWorldPosition(m_currentWorld), kCentreSeconds);
    }
}

void MapLayer::OnLevelSelected(int levelIndex) {
    if (!m_active) return;
    // Stops a glide still under way, so the map doesn't move on beneath the popup.
    m_drag->Stop();
    int world = 1, number = 1;
    LevelCatalogue& catalogue = LevelCatalogue::Instance();
    if (!catalogue.FindLevel(levelIndex, world, number)) return;
    const int need = catalogue.GetRequiredStars(world);
    PopupWindow* popup = nullptr;
    // Stars are tested before the lock: a level that is locked in a world the player lacks stars
    // for gets the message that names the number needed.
    if (GameProgress::Instance().GetTotalStars() < need) {
        std::string text = TextManager::Instance().Text(kTextCategory, kTextShortOfStars);
        StringUtils::ReplaceAll(text, "{stars}", StringUtils::IntToString(need));
        popup = MessageBox::create(text, MessageBox::kTypeAccept, 1.0f);
    } else if (GameProgress::Instance().GetLevelProgress(levelIndex).state == kStateLocked) {
        popup = MessageBox::createWithTextId(kTextCategory, kTextLevelLocked, MessageBox::kTypeAccept, 1.0f);
    } else {
        LevelDetailPopup* detail = LevelDetailPopup::create(levelIndex);
        if (detail != nullptr) {
            detail->SetOwnerCallback([this](PopupResult* result) { OnDetailClosed(result); });
            detail->setTag(levelIndex);
            // Keeps the popup until the next one replaces it or the page exits; the new one is
            // retained before the old is released. The tag carries the level index to
            // OnDetailClosed.
            detail->retain();
            if (m_detail != nullptr) m_detail->release();
            m_detail = detail;
        }
        popup = detail;
    }
    if (popup == nullptr) return;
    popup->SetExtraCallback([this](PopupResult*) { RestoreControls(); });
    // The controls slide away only if the popup did open: it is the popup's callback that brings
    // them back, so after a refusal they would stay down.
    if (PopupWindow::Open(popup)) HideControls();
}

void MapLayer::OnDetailClosed(PopupResult* result) {
    if (result == nullptr || result->value != kResultPlay || result->popup == nullptr) return;
    const int index = result->popup->getTag();
    TextureManager::Instance().ReleaseGroup(AdventureScene::kTextureGroup);
    // Levels 0, 10, 20 and so on go through their story, while 13 starts at once. For an index
    // without a story, such as 40, IntroScene::Show starts the level itself.
    if (index % 10 == 0)
        IntroScene::Show(2, index);
    else
        LevelSession::Instance().StartAdventureLevel(index, 0);
}

void MapLayer::HideControls() {
    for (auto [node, saved] : {std::pair<engine::CCNode*, CCPoint>{m_menu, m_savedMenuPosition}, {m_overlay, m_savedOverlayPosition}}) {
        // A slide still running the other way is dropped, or two moves would pull at the node
        // together.
        node->stopAllActions();
        node->runAction(engine::CCEaseSineOut::create(engine::CCMoveTo::create(kControlsSeconds, saved + CCPoint(0, -kControlsDrop))));
    }
}

void MapLayer::RestoreControls() {
    for (auto [node, saved] : {std::pair<engine::CCNode*, CCPoint>{m_menu, m_savedMenuPosition}, {m_overlay, m_savedOverlayPosition}}) {
        node->stopAllActions();
        node->runAction(engine::CCEaseSineOut::create(engine::CCMoveTo::create(kControlsSeconds, saved)));
    }
}

void MapLayer::OnEndLockTouched(const CCPoint& point) {
    m_endLockPressTime = 0;
    m_endLockPressPoint = point;
}

void MapLayer::OnEndLockTapped(const CCPoint& point) {
    if (!m_active) return;
    // A drag that starts on the padlock can end here too, so only a short press with little
    // movement counts. The distance is compared squared: a move of 3 and 4 gives 25, with no
    // square root needed.
    if (m_endLockPressTime >= FlagSprite::kTapSeconds) return;
    const CCPoint d = point - m_endLockPressPoint;
    if (d.x * d.x + d.y * d.y >= FlagSprite::kTapDistanceSq) return;
    MessageBox* box = MessageBox::createWithTextId(kTextCategory, kTextKnownMapCompleted, MessageBox::kTypeAccept, 1.0f);
    if (box == nullptr) return;
    box->SetExtraCallback([this](PopupResult*) { RestoreControls(); });
    if (PopupWindow::Open(box)) HideControls();
}

}  // namespace game
