/*
 * Builds the main menu page and answers its buttons. init loads the sheet, makes and places the
 * buttons and only then builds the two cards, which are laid out from the buttons' positions. The
 * buttons share one selector, and OnButton tells them apart by sender. Four of the small ones push
 * the shop scene over the menu, which waits on the director's stack until ReturnFromShop pops back
 * to it; m_switching keeps further taps out in between and onEnter clears it. The login caption is
 * polled in update.
 */
#include "Game/Scenes/MainMenu.h"

#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Scenes/AdventureScene.h"
#include "Game/Services/AdScheduler.h"
#include "Game/Services/IPlatformService.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Shop/SaleBadge.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/ClippingLayer.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

using engine::CCPoint;

constexpr int kCentre = ScreenUtils::AlignCenterX | ScreenUtils::AlignCenterY;
constexpr int kRightBottom = ScreenUtils::AlignRight | ScreenUtils::AlignBottom;
constexpr int kLeftBottom = ScreenUtils::AlignLeft | ScreenUtils::AlignBottom;

constexpr int kTextCategory = 1;
constexpr int kTextLogin = 7;
constexpr int kTextLogout = 8;
constexpr int kTextNoConnection = 11;
constexpr int kTextSurvival = 13;
constexpr int kTextAdventure = 14;
constexpr int kTextQuit = 21;
constexpr int kAdEventMoreGames = 3;
constexpr int kCardsZ = 5;
constexpr float kCardTitleHeight = 95.f;  // above the card's centre, points

engine::CCSprite* Frame(const char* name) { return TextureManager::Instance().CreateSprite(name, 1); }

// A stripe that runs left by two of its widths in `seconds` and jumps back, forever.
void RunStripe(engine::CCSprite* stripe, float seconds) {
    // Read before the action starts, so the caller must have set the position. With a width of 200
    // and the pair at x 100 and 500, both travel 400 to the left: the second arrives at 100, just
    // where the first jumps back to, so the pattern picks up where it began.
    const CCPoint start = stripe->getPosition();
    const float width = stripe->getContentSize().width;
    stripe->runAction(engine::CCRepeatForever::create(engine::CCSequence::createWithTwoActions(
        engine::CCMoveBy::create(seconds, CCPoint(-2 * width, 0)), engine::CCMoveTo::create(0, start))));
}

// Two stripes side by side over the card, so that one is always in view.
void AddStripes(engine::CCNode* parent, const CCPoint& at, const engine::ccColor3B& colour, bool flipped, int z,
                float seconds) {
    const float screenWidth = engine::CCDirector::sharedDirector()->getVisibleSize().width;
    engine::CCSprite* first = nullptr;
    for (int i = 0; i < 2; ++i) {
        engine::CCSprite* stripe = Frame("paralax_stripes.png");
        if (stripe == nullptr) return;
        stripe->setColor(colour);
        stripe->setFlipY(flipped);
        stripe->setScale(1.8f);
        // Replaces the horizontal part of the 1.8 just set, so it must come second. The stripe is
        // drawn as wide as the screen and 1.8 times its own height.
        stripe->setScaleX(screenWidth / stripe->getContentSize().width);
        stripe->setPosition(first == nullptr ? at
                                             : first->getPosition() + CCPoint(2 * first->getContentSize().width, 0));
        parent->addChild(stripe, z);
        RunStripe(stripe, seconds);
        if (first == nullptr) first = stripe;
    }
}

}  // namespace

MainMenu* MainMenu::create() {
    auto* menu = new MainMenu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool MainMenu::init() {
    if (!BaseMenuPage::init()) return false;
    TextureManager::Instance().AddToGroupWithFormat(kTextureGroup, "mainmenu", engine::kCCTexture2DPixelFormat_RGBA8888);

    const auto selector = menu_selector(MainMenu::OnButton);
    auto button = [&](const char* normal, const char* selected) {
        return CCMenuItemSpriteSheet::createNoDisabled(normal, selected, this, selector);
    };
    // The two card buttons show a transparent picture, so what is seen there comes from
    // BuildCards, with the overlay while pressed.
    m_survival = button("transparent_button.png", "overlay.png");
    m_adventure = button("transparent_button.png", "overlay.png");
    m_options = button("Buttons/btn_options_off.png", "Buttons/btn_options_on.png");
    m_achievements = button("Buttons/btn_achievements_off.png", "Buttons/btn_achievements_on.png");
    m_shop = button("Buttons/btn_shop_off.png", "Buttons/btn_shop_on.png");
    m_statistics = button("Buttons/btn_stats_off.png", "Buttons/btn_stats_on.png");
    // Created with an empty caption; the update(0) at the end of init fills it before the page is
    // first shown.
    m_facebook = CCMenuItemSpriteLabel::createNoDisabled("", TextManager::Instance().GetFontFile("fonts/basic"),
                                                         "Buttons/btn_facebook_login_off.png",
                                                         "Buttons/btn_facebook_login_on.png", this, selector);
    m_moreGames = button("Buttons/btn_moregames_off.png", "Buttons/btn_moregames_on.png");

    if (m_moreGames != nullptr) {
        m_menu->addChild(m_moreGames, 5);
        // Continues the bottom row, whose buttons stand 60 apart: -12, -72, -132, -192 and here
        // -252.
        ScreenUtils::NodeSetPosOnScreen(m_moreGames, kRightBottom, CCPoint(-252, 10), true);
    }
    if (m_facebook != nullptr && m_facebook->GetLabel() != nullptr)
        ScreenUtils::FitNodeWidth(m_facebook->GetLabel(), 50, 1.0f);

    struct Placement {
        engine::CCMenuItem* item;
        int z;
        int flags;
        CCPoint offset;
    };
    const Placement placements[] = {
        {m_survival, 1, kCentre, CCPoint(-100, 20)},
        {m_adventure, 1, kCentre, CCPoint(100, 20)},
        {m_options, 1, kRightBottom, CCPoint(-12, 10)},
        {m_shop, 1, kRightBottom, CCPoint(-72, 10)},
        {m_achievements, 1, kRightBottom, CCPoint(-132, 10)},
        {m_statistics, 5, kRightBottom, CCPoint(-192, 10)},
        {m_facebook, 5, kLeftBottom, CCPoint(5, 10)},
    };
    for (const Placement& p : placements)
        if (p.item != nullptr) m_menu->addChild(p.item, p.z);

    // The shop button carries a pulsing badge while the shop has a sale.
    if (m_shop != nullptr) {
        if (SaleBadge* badge = SaleBadge::create(CCPoint(10, 35))) {
            m_shop->addChild(badge);
            m_saleBadge = badge;
        }
    }

    // Must come before BuildCards, which reads the positions of the two card buttons.
    for (const Placement& p : placements)
        if (p.item != nullptr) ScreenUtils::NodeSetPosOnScreen(p.item, p.flags, p.offset, true);

    BuildCards();
    update(0);
    return true;
}

void MainMenu::BuildCards() {
    // Cleanup is true so that the endless stripe and picture actions of the old cards stop with
    // them.
    if (m_cards != nullptr) removeChild(m_cards, true);
    m_cards = engine::CCNodeRGBA::create();
    addChild(m_cards, kCardsZ);
    m_cards->setCascadeOpacityEnabled(true);
    m_cards->addChild(engine::CCLayerColor::create(engine::ccc4(0, 0, 0, 255)));
    if (m_survival != nullptr) BuildCard(m_survival, true);
    if (m_adventure != nullptr) BuildCard(m_adventure, false);
}

void MainMenu::BuildCard(engine::CCNode* button, bool survival) {
    const CCPoint buttonPos = button->getPosition();
    const CCPoint menuPos = m_menu->getPosition();
    const engine::CCSize buttonSize = button->getContentSize();

    ClippingLayer* clip = ClippingLayer::create(true);
    clip->setContentSize(engine::CCSize(buttonSize.width - 1, buttonSize.height - 1));
    // The card layer hangs on the page and the button on the menu, so the menu's position is added
    // to get from one to the other.
    clip->setPosition(buttonPos + menuPos + CCPoint(0.5f, 0.5f));
    m_cards->addChild(clip);

    if (engine::CCSprite* tile = Frame("splash_tile.png")) {
        const engine::CCSize size = tile->getContentSize();
        tile->setPosition(buttonPos);
        // With a button 180 wide and a tile 20 wide the scale is 9 + 5 = 14, so the tile is drawn
        // 280 wide. The surplus is there for the clip to cut off.
        tile->setScaleX(buttonSize.width / size.width + 5);
        tile->setScaleY(buttonSize.height / size.height + 5);
        tile->setColor(survival ? engine::ccc3(66, 0, 0) : engine::ccc3(115, 0, 0));
        clip->addChild(tile, 0);
    }
    if (survival) {
        // Depth comes from order and pace: the dark stripes at z 1 take 8 seconds a run, the
        // lighter ones at z 3 take 4, and the runner stands in front at z 5.
        AddStripes(clip, buttonPos, engine::ccc3(100, 0, 0), true, 1, 8.f);
        AddStripes(clip, buttonPos, engine::ccc3(115, 1, 1), false, 3, 4.f);
        if (engine::CCSprite* runner = Frame("Survival/run_01.png")) clip->addChild(runner, 5);
    } else {
        if (engine::CCSprite* far = Frame("Level/level_02.png")) {
            far->setPosition(buttonPos + CCPoint(-40, 0));
            // 20 points left and 20 back, 15 seconds each way: the moves cancel, so the picture
            // swings between -40 and -60 from the button's position and doesn't drift over the
            // loops.
            far->runAction(engine::CCRepeatForever::create(engine::CCSequence::createWithTwoActions(
                engine::CCEaseSineInOut::create(engine::CCMoveBy::create(15, CCPoint(-20, 0))),
                engine::CCEaseSineInOut::create(engine::CCMoveBy::create(15, CCPoint(20, 0))))));
            clip->addChild(far, 0);
        }
        if (engine::CCSprite* level = Frame("Level/level_01.png")) clip->addChild(level, 5);
    }

    TextManager& texts = TextManager::Instance();
    engine::CCLabelBMFont* title = engine::CCLabelBMFont::create(
        texts.Text(kTextCategory, survival ? kTextSurvival : kTextAdventure).c_str(), texts.GetFontFile("fonts/basic"));
    if (title != nullptr) {
        // The title hangs on the card layer and not on the clip, so the card's edge can't cut it.
        title->setPosition(buttonPos + menuPos + CCPoint(0, kCardTitleHeight));
        m_cards->addChild(title, 100);
    }
}

void MainMenu::onEnter() {
    BaseMenuPage::onEnter();
    scheduleUpdate();
    // Asked again at each entry, since coming back from the shop enters the menu anew and the sale
    // may have changed.
    if (m_saleBadge != nullptr) m_saleBadge->setVisible(ShopCatalogue::Instance().HasSale());
    // Ends the lock set by OpenShopPage; popping the shop scene leads through here.
    m_switching = false;
}

void MainMenu::onEnterTransitionDidFinish() {
    BaseMenuPage::onEnterTransitionDidFinish();
    engine::CCDirector::sharedDirector()->markStatsMoment("main menu interactive");
}

void MainMenu::onExit() {
    BaseMenuPage::onExit();
    unscheduleUpdate();
}

void MainMenu::update(float) {
    // Polled every frame, because nothing in this class is called when a login completes. A
    // missing service counts as logged out.
    if (m_facebook == nullptr) return;
    IFacebook* facebook = IFacebook::Instance();
    const bool open = facebook != nullptr && facebook->IsOpen();
    const std::string& caption = TextManager::Instance().Text(kTextCategory, open ? kTextLogout : kTextLogin);
    if (engine::CCMenuItemLabel* label = m_facebook->GetLabel()) {
        label->setString(caption.c_str());
        m_facebook->LayoutLabel();
        ScreenUtils::FitNodeWidth(label, kFacebookCaptionWidth, 1.0f);
    }
}

void MainMenu::OnButton(engine::CCObject* sender) {
    if (PopupWindow::IsBusy() || m_switching) return;
    SoundManager::Instance().PlayEffect("ui_click");
    if (sender == m_survival) {
        // The menu's sheet goes before the level session starts, so that the two sets of pictures
        // needn't share memory. The adventure branch keeps the same order.
        TextureManager::Instance().ReleaseGroup(kTextureGroup);
        const int32_t flags = GameSettings::Instance().GetTutorial() ? LevelSession::kFlagTutorial : 0;
        LevelSession::Instance().StartSurvival(CharacterData::Instance().GetLastSurvivalZone(), flags);
        return;
    }
    if (sender == m_adventure) {
        TextureManager::Instance().ReleaseGroup(kTextureGroup);
        AdventureScene::Show();
        return;
    }
    // Reached by each small button, login and more games included, so this is set even where no
    // shop page follows.
    if (ShopScene* shop = ShopScene::Instance()) shop->SetEnvironment(1, 5, -1);
    if (sender == m_options) {
        OpenShopPage(kPageOptions);
    } else if (sender == m_shop) {
        OpenShopPage(kPageShop);
    } else if (sender == m_statistics) {
        OpenShopPage(kPageCharacter);
    } else if (sender == m_achievements) {
        OpenShopPage(kPageAchievements);
    } else if (sender == m_facebook) {
        if (CheckNetwork() != nullptr) return;
        IFacebook* facebook = IFacebook::Instance();
        if (facebook == nullptr) return;
        if (facebook->IsOpen()) {
            facebook->Logout();
        } else {
            // Raised before Login, so it is in place even if the answer comes during the call.
            FacebookLoginPending() = true;
            facebook->Login();
        }
    } else if (sender == m_moreGames) {
        AdScheduler::Instance().OnGameEvent(kAdEventMoreGames);
    }
}

void MainMenu::OpenShopPage(int pageId) {
    ShopScene* shop = ShopScene::Instance();
    if (shop == nullptr) return;
    // Set only once a shop exists: onEnter clears it, and without a scene change that wouldn't
    // come and the buttons would stay dead.
    m_switching = true;
    // The callback holds a bare this, which stays valid while the menu scene waits under the shop
    // on the stack.
    shop->SetCloseCallback([this] { ReturnFromShop(); });
    engine::CCDirector::sharedDirector()->pushScene(engine::CCTransitionFade::create(kShopFadeSeconds, shop));
    shop->ShowPage(pageId);
}

void MainMenu::ReturnFromShop() { engine::CCDirector::sharedDirector()->popSceneWithTransition(kShopFadeSeconds); }

MessageBox* MainMenu::CheckNetwork() {
    IPlatformService* platform = IPlatformService::Instance();
    // Without a platform service there is no way to ask, so that counts as no network.
    if (platform != nullptr && platform->IsNetworkAvailable()) return nullptr;
    MessageBox* box = MessageBox::createWithTextId(kTextCategory, kTextNoConnection, 0, 1.0f);
    PopupWindow::Open(box);
    return box;
}

void MainMenu::OnBack() {
    if (PopupWindow::IsBusy()) return;
    SoundManager::Instance().PlayEffect("ui_click");
    MessageBox* question = MessageBox::createWithTextId(kTextCategory, kTextQuit, MessageBox::kTypeAcceptReject, 1.0f);
    if (question == nullptr) return;
    // The answer comes later, through OnQuitResult; OnBack itself doesn't end the application.
    question->SetOwnerCallback([this](PopupResult* result) { OnQuitResult(result); });
    PopupWindow::Open(question);
}

void MainMenu::OnQuitResult(PopupResult* result) {
    // A result that is missing or anything but accept leaves the menu as it is.
    if (result == nullptr || result->value != MessageBox::kResultAccept) return;
    if (IPlatformService* platform = IPlatformService::Instance()) platform->ExitApplication();
}

}  // namespace game
