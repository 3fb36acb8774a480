// Sprite-sheet buttons, the check box and the menu touch controller, in a running scene on the
// null renderer with the generated pack's interface sheet; taps go through the touch dispatcher.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Texts/TextLanguages.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/Checkbox.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/MenuTouchController.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/ScreenSetUp.h"
#include "TouchDriver.h"

using namespace game;
using engine::CCPoint;

namespace {

// Stands in as the target of the menu items. It keeps the raw sender of each call, so a test can
// compare the whole vector and check the number of calls and who made them in one step.
class Receiver : public engine::CCObject {
public:
    void OnItem(engine::CCObject* sender) { senders.push_back(sender); }
    std::vector<engine::CCObject*> senders;
};

class MenuItemsTest : public ::testing::Test {
protected:
    // The order matters: the search path comes before the plist, which is named relative to it,
    // and the language comes before any caption is looked up. The frame drawn at the end lets the
    // director take up the new scene before a test adds nodes or sends touches.
    void SetUp() override {
        testsupport::StartDirector(&m_renderer, 960, 640);
        testsupport::ResetScreenUtils();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
        TextManager::Instance().SetLanguage(lang::English);
        m_scene = engine::CCScene::create();
        engine::CCDirector::sharedDirector()->runWithScene(m_scene);
        Step();
    }
    // The frame cache and the file utilities are shared objects that outlive the fixture, so the
    // frames and the search path are taken back here, or they would carry over into the next test.
    void TearDown() override {
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        testsupport::StopDirector();
    }
    void Step() { engine::CCDirector::sharedDirector()->drawSceneWithDelta(1.f / 60); }
    // A menu at the origin holding the item centred at (240, 160).
    void InMenu(engine::CCMenuItem* item) {
        // With the menu itself at (0, 0), the item's position is also its window position, so a
        // test can tap (240, 160) directly.
        item->setPosition(CCPoint(240, 160));
        auto* menu = engine::CCMenu::createWithItem(item);
        menu->setPosition(CCPoint(0, 0));
        m_scene->addChild(menu);
        Step();
    }
    // Begin and end share one point and touch id 0, so the touch never leaves the item it started
    // on. No frame is needed between them, as the dispatcher delivers them directly.
    void Tap(CCPoint p) {
        m_touch.Begin(0, p);
        m_touch.End(0, p);
    }

    engine::NullRenderer m_renderer;
    engine::CCScene* m_scene = nullptr;
    uitest::TouchDriver m_touch;
    Receiver m_receiver;
};

TEST_F(MenuItemsTest, SpriteSheetButtonsTakeTheirImagesFromFrameNames) {
    auto* button = CCMenuItemSpriteSheet::create("Buttons/btn_accept_off.png", nullptr, nullptr, &m_receiver,
                                                 menu_selector(Receiver::OnItem));
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->getNormalImage(), nullptr);
    EXPECT_EQ(button->getSelectedImage(), nullptr);
    EXPECT_EQ(button->getDisabledImage(), nullptr);
    EXPECT_GT(button->getContentSize().width, 0.f);
    InMenu(button);
    Tap(CCPoint(240, 160));
    // Comparing the whole vector also rules out a second call for the same tap.
    EXPECT_EQ(m_receiver.senders, std::vector<engine::CCObject*>{button});

    auto* back = BackButton::create(&m_receiver, menu_selector(Receiver::OnItem));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->getSelectedImage(), nullptr);
    // Both images are cut from the one interface sheet, so the selected sprite must share the
    // normal sprite's texture instead of loading its own.
    EXPECT_EQ(static_cast<engine::CCSprite*>(back->getSelectedImage())->getTexture(),
              static_cast<engine::CCSprite*>(back->getNormalImage())->getTexture());

    // A misspelt frame still gives a usable (unseen) button rather than none.
    EXPECT_NE(CCMenuItemSpriteSheet::createNoTarget("Buttons/no_such_button.png", nullptr), nullptr);
}

TEST_F(MenuItemsTest, CaptionIsCentredOnePointLowAndFollowsTheButtonsOpacity) {
    auto* button = CCMenuItemSpriteLabel::createLocalized(1, 1, "fonts/basic", "Buttons/btn_menu_on.png",
                                                          "Buttons/btn_menu_off.png", nullptr, &m_receiver,
                                                          menu_selector(Receiver::OnItem));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetLabel(), nullptr);
    const engine::CCSize size = button->getContentSize();
    EXPECT_FLOAT_EQ(button->GetLabel()->getPositionX(), size.width * 0.5f);
    // The caption sits one point below the middle, and that point is scaled: with a vertical scale
    // of 2 and a height of 60 the expected y would be 30 - 2 = 28.
    EXPECT_FLOAT_EQ(button->GetLabel()->getPositionY(),
                    size.height * 0.5f - ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode));
    auto* text = dynamic_cast<engine::CCLabelBMFont*>(button->GetLabel()->getLabel());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->getString()), TextManager::Instance().Text(1, 1));

    // Opacity passes from the button to its caption, but the caption can still be set alone
    // afterwards: it reads 200, not the 40 handed down before.
    button->setOpacity(40);
    EXPECT_EQ(button->GetLabel()->getOpacity(), 40);
    button->GetLabel()->setOpacity(200);
    EXPECT_EQ(button->GetLabel()->getOpacity(), 200);

    // An empty string still yields a label object, so code that later reaches for GetLabel() finds
    // one.
    auto* empty = CCMenuItemSpriteLabel::createNoDisabled("", TextManager::Instance().GetFontFile("fonts/basic"),
                                                          "Buttons/btn_menu_on.png", "Buttons/btn_menu_off.png",
                                                          nullptr, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(empty->GetLabel(), nullptr);
}

TEST_F(MenuItemsTest, CheckBoxFlipsOnTapsOnlyAndGreysWhenDisabled) {
    Checkbox* box = Checkbox::create("Buttons/btn_checkbox_off.png", "Buttons/btn_checkbox_on.png", 1,
                                     &m_receiver, menu_selector(Receiver::OnItem));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsChecked());
    // Setting the state from code must not call the target; only a tap does. Otherwise a screen
    // that fills in its boxes would trigger its own handlers.
    box->SetChecked(true);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(m_receiver.senders.empty());
    // Back to unchecked, so that the first tap below has to turn the box on.
    box->SetChecked(false);
    InMenu(box);
    const engine::CCSize size = box->getContentSize();
    // The caption's left middle is pinned to the box's right edge. It therefore lies outside the
    // content size, which is the area that answers taps.
    EXPECT_FLOAT_EQ(box->GetLabel()->getPositionX(), size.width);
    EXPECT_EQ(box->GetLabel()->getAnchorPoint(), CCPoint(0.f, 0.5f));

    Tap(CCPoint(240, 160));
    EXPECT_TRUE(box->IsChecked());  // already flipped when the target hears of it
    EXPECT_EQ(m_receiver.senders, std::vector<engine::CCObject*>{box});
    // The caption lies right of the box: a tap there does nothing.
    Tap(CCPoint(240 + size.width * 0.5f + 10.f, 160));
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(m_receiver.senders.size(), 1u);

    // Disabling greys the box and its caption to 150 and blocks taps, but keeps the checked state.
    // After enabling, the next tap goes on from there and turns true into false.
    box->SetEnabled(false);
    EXPECT_EQ(box->getColor().r, 150);
    EXPECT_EQ(box->GetLabel()->getColor().r, 150);
    Tap(CCPoint(240, 160));
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(m_receiver.senders.size(), 1u);
    box->SetEnabled(true);
    EXPECT_EQ(box->getColor().r, 255);
    Tap(CCPoint(240, 160));
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(m_receiver.senders.size(), 2u);
}

// Counts the events it hears. The onBegan hook lets a test change the controller's list from
// inside a delivery.
struct Listener : ITouchListener {
    void TouchBegan(engine::CCSet*, engine::CCEvent*) override {
        ++began;
        // Most listeners leave the hook unset, and calling an empty std::function throws, so it is
        // tested first.
        if (onBegan) onBegan();
    }
    void TouchMoved(engine::CCSet*, engine::CCEvent*) override { ++moved; }
    void TouchEnded(engine::CCSet*, engine::CCEvent*) override { ++ended; }
    void TouchCancelled(engine::CCSet*, engine::CCEvent*) override { ++cancelled; }
    int began = 0, moved = 0, ended = 0, cancelled = 0;
    std::function<void()> onBegan;
};

TEST_F(MenuItemsTest, TouchControllerHandsEveryEventToItsListenersInOrder) {
    MenuTouchController* controller = MenuTouchController::create();
    m_scene->addChild(controller);
    Step();
    m_touch.Begin(0, CCPoint(10, 10));  // nobody listening: nothing happens
    m_touch.End(0, CCPoint(10, 10));

    Listener a, b, c;
    controller->AddListener(&a);
    // Entries are not merged: one touch now reaches a, a, b and c, which is why a counts 2 where b
    // counts 1.
    controller->AddListener(&a);  // twice: hears everything twice
    controller->AddListener(&b);
    controller->AddListener(&c);
    m_touch.Begin(0, CCPoint(10, 10));
    m_touch.Move(0, CCPoint(20, 10));
    // The cancel finishes this touch in place of an end, so id 0 is free for the next Begin.
    m_touch.Cancel(0, CCPoint(20, 10));
    EXPECT_EQ(a.began, 2);
    EXPECT_EQ(a.moved, 2);
    EXPECT_EQ(a.cancelled, 2);
    EXPECT_EQ(b.began, 1);
    controller->RemoveListener(&a);  // both entries
    // Four entries less both of a's leave b and c.
    EXPECT_EQ(controller->GetListenerCount(), 2u);

    // b takes c off while it handles a touch: c is not called any more, b still is.
    b.onBegan = [&] { controller->RemoveListener(&c); };
    // The list shrinks while it is being walked. b goes from 1 to 2 and removes c before c's turn,
    // so c stays at the 1 of the earlier touch and hears no end either.
    m_touch.Begin(0, CCPoint(10, 10));
    m_touch.End(0, CCPoint(10, 10));
    EXPECT_EQ(a.began, 2);
    EXPECT_EQ(b.began, 2);
    EXPECT_EQ(b.ended, 1);
    EXPECT_EQ(c.began, 1);
    EXPECT_EQ(c.ended, 0);

    // Under a menu item the touch is swallowed before it reaches the controller.
    auto* item = CCMenuItemSpriteSheet::createNoTarget("Buttons/btn_accept_off.png", nullptr);
    // The item has no target, yet it still claims the touch, so b stays at 2.
    InMenu(item);
    Tap(CCPoint(240, 160));
    EXPECT_EQ(b.began, 2);
}

}  // namespace
