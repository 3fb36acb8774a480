// The message box, the popup countdown, the end-of-tutorial question and the character screen's
// back button, hosted by a running scene on the null renderer with the generated pack's sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Menus/CharacterLayer.h"
#include "Game/Menus/EndTutorialPopup.h"
#include "Game/UI/BasicScene.h"
#include "Game/Texts/TextLanguages.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/MenuFrame.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/Menus/ScreenLayout.h"
#include "Support/ScreenSetUp.h"

using namespace game;

namespace {

// The scene that popups open on. It records each result reported to it, and its back key closes
// the open popup as the game's scenes do.
class HostScene : public BasicScene {
public:
    static HostScene* create() {
        auto* scene = new HostScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void OnPopupClosed(int result) override { closed.push_back(result); }
    void OnBackKey() override { ClosePopup(); }
    std::vector<int> closed;
};

// The null renderer that darkens what follows when told it may, as the GL renderer does in a
// frame with nothing drawn yet; each darkening is noted with how many primitives came before it.
class DarkeningRenderer : public engine::NullRenderer {
public:
    // keep is the share of brightness that remains, with 1 meaning full. drawnBefore is the length
    // of the log at the call, which places the change among the frame's primitives.
    struct Mark {
        float keep;
        std::size_t drawnBefore;
    };
    // A refusal tells the caller to draw its dimmer itself. Going back to full brightness (keep 1)
    // is accepted and noted in either mode; a refused darkening leaves no mark.
    bool darkenWhatFollows(float keep) override {
        if (keep < 1.f && !accepts) return false;
        marks.push_back({keep, log().size()});
        return true;
    }
    bool accepts = false;
    std::vector<Mark> marks;
};

class PopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StartDirector(&m_renderer, 960, 640);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
        TextManager::Instance().SetLanguage(lang::English);
        // The busy flag is static and shared by all popups, so one left set by a test would make
        // the next Open fail. It is cleared on both sides of each test, here before anything can
        // open.
        PopupWindow::ResetBusyForTesting();
        m_scene = HostScene::create();
        engine::CCDirector::sharedDirector()->runWithScene(m_scene);
        Step();
    }
    void TearDown() override {
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        testsupport::StopDirector();
        PopupWindow::ResetBusyForTesting();
    }
    void Step(float dt = 1.f / 60) { engine::CCDirector::sharedDirector()->drawSceneWithDelta(dt); }
    // Advances in frames of 1/60 s until the sum reaches the given time. Callers add 0.1 s to an
    // animation's length, so its last frame and the actions after it have run before they look.
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) Step();
    }
    // Opens the popup and lets its show animation end.
    void OpenShown(PopupWindow* popup) {
        // Open uses the running scene. A fatal assertion leaves only this helper, so after a
        // refusal the calling test carries on with the failure recorded.
        ASSERT_TRUE(PopupWindow::Open(popup));
        StepSeconds(PopupWindow::kShowSeconds + 0.1f);
        ASSERT_FALSE(PopupWindow::IsBusy());
    }

    DarkeningRenderer m_renderer;
    HostScene* m_scene = nullptr;
};

TEST_F(PopupsTest, MessageBoxButtonsEndWithTheirResults) {
    struct Case {
        int type;
        bool accept;
        int expected;
    };
    // With two buttons, accept gives 1 and reject gives 2. The single button gives 0, the same
    // number the scene receives when a popup closes without a result.
    for (const Case& c : {Case{MessageBox::kTypeAcceptReject, true, 1}, Case{MessageBox::kTypeAcceptReject, false, 2},
                          Case{MessageBox::kTypeAccept, true, 0}}) {
        // The scene lives through all the passes and its list only grows, so it is emptied for
        // each case.
        m_scene->closed.clear();
        MessageBox* box = MessageBox::create("Question?", c.type, 1.0f);
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->GetAcceptButton(), nullptr);
        EXPECT_EQ(box->GetRejectButton() != nullptr, c.type == MessageBox::kTypeAcceptReject);
        OpenShown(box);
        (c.accept ? box->GetAcceptButton() : box->GetRejectButton())->activate();
        // The result is reported when the close animation ends, not at the press, so the test
        // waits for it.
        StepSeconds(PopupWindow::kCloseSeconds + 0.1f);
        EXPECT_EQ(m_scene->closed, std::vector<int>{c.expected}) << c.type << c.accept;
        EXPECT_EQ(m_scene->GetCurrentPopup(), nullptr);
    }
}

// A black dimmer over the whole screen under everything else of the popup is the scene drawn
// darker where the renderer can, and is drawn itself wherever its layer would show otherwise.
TEST_F(PopupsTest, TheDimmerIsTheSceneDarkenedOnlyWhereThatShowsTheSame) {
    struct Case {
        const char* name;
        bool rendererDarkens;
        bool shownAbove;  // something of the scene drawn over the popup
        engine::ccColor4B dimmer;
        bool folded;
    };
    const engine::ccColor4B black = engine::ccc4(0, 0, 0, 100);
    // Only the first case meets all the conditions: a renderer that can darken, nothing of the
    // scene above the popup, and a black dimmer. Each other case breaks one of them, and the
    // dimmer must then be drawn.
    for (const Case& c : {Case{"darkened", true, false, black, true},
                          Case{"the renderer cannot", false, false, black, false},
                          Case{"a layer above the popup", true, true, black, false},
                          Case{"a coloured dimmer", true, false, engine::ccc4(40, 0, 0, 100), false}}) {
        // Each case gets a scene of its own, so layers from an earlier one cannot count as drawn
        // above or below. The new scene takes over on the next frame, hence the Step.
        PopupWindow::ResetBusyForTesting();
        HostScene* scene = HostScene::create();
        engine::CCDirector::sharedDirector()->replaceScene(scene);
        Step();
        // Gives the frame something to draw before the popup, without which the position of the
        // darkening could not be told.
        auto* below = engine::CCLayerColor::create(engine::ccc4(200, 180, 160, 255));
        scene->addChild(below, 0);
        // At 60 this layer is drawn after the popup. Its alpha of 40 keeps it from being taken for
        // the dimmer, which is searched for by an alpha of 100.
        if (c.shownAbove) scene->addChild(engine::CCLayerColor::create(engine::ccc4(255, 255, 255, 40)), 60);
        MessageBox* box = MessageBox::create("Revive?", MessageBox::kTypeAcceptReject, 1.0f);
        ASSERT_NE(box, nullptr);
        // Replaces the box's own dimmer before opening, so the new one goes through the show
        // animation and has reached its alpha of 100 when the frame is recorded.
        box->SetBackground(engine::CCLayerColor::create(c.dimmer));
        OpenShown(box);
        // Darkening is allowed for the one recorded frame only. Marks and log are emptied
        // together, so drawnBefore counts from the start of that frame.
        m_renderer.accepts = c.rendererDarkens;
        m_renderer.marks.clear();
        m_renderer.clearLog();
        m_renderer.setRecording(true);
        Step();
        m_renderer.setRecording(false);
        m_renderer.accepts = false;
        const std::vector<engine::RenderedPrimitive>& log = m_renderer.log();
        // The dimmer is recognised by its alpha, 100 / 255 or about 0.392, and its red, 0 or 40 /
        // 255. The opaque layer below and the white one above match neither pair.
        const auto dimmer = std::find_if(log.begin(), log.end(), [&](const engine::RenderedPrimitive& p) {
            return p.kind == engine::RenderedPrimitive::ColorQuad &&
                   std::fabs(p.color.a - 100.f / 255.f) < 1e-3f && std::fabs(p.color.r - c.dimmer.r / 255.f) < 1e-3f;
        });
        EXPECT_EQ(dimmer == log.end(), c.folded) << c.name;
        if (c.folded) {
            // Darker from the first primitive of the frame up to the popup's own frame, not beyond.
            ASSERT_GE(m_renderer.marks.size(), 2u) << c.name;
            // Skips the first mark, the darkening itself. Everything after it must be at full
            // brightness, so the scene is darkened once per frame and never twice.
            EXPECT_TRUE(std::all_of(m_renderer.marks.begin() + 1, m_renderer.marks.end(),
                                    [](const DarkeningRenderer::Mark& m) { return m.keep == 1.f; }))
                << c.name;
            // Black drawn at alpha 100 / 255 leaves 1 - 0.392, about 0.608, of what lies under it,
            // so this factor gives the same picture as the dimmer.
            EXPECT_NEAR(m_renderer.marks[0].keep, 1.f - 100.f / 255.f, 1e-4f) << c.name;
            EXPECT_EQ(m_renderer.marks[0].drawnBefore, 0u) << c.name;
            EXPECT_EQ(m_renderer.marks[1].keep, 1.f) << c.name;
            // The scene below holds just a colour layer, so the first textured primitive belongs
            // to the popup's frame.
            const auto frame = std::find_if(log.begin(), log.end(), [](const engine::RenderedPrimitive& p) {
                return p.kind == engine::RenderedPrimitive::TexturedQuads;
            });
            ASSERT_NE(frame, log.end()) << c.name;
            // Brightness returns after at least one primitive, the scene's layer, and no later
            // than the frame. Any later and the popup would be darkened along with the scene.
            EXPECT_GT(m_renderer.marks[1].drawnBefore, 0u) << c.name;
            EXPECT_LE(m_renderer.marks[1].drawnBefore, std::size_t(frame - log.begin())) << c.name;
        } else {
            EXPECT_TRUE(std::none_of(m_renderer.marks.begin(), m_renderer.marks.end(),
                                     [](const DarkeningRenderer::Mark& m) { return m.keep < 1.f; }))
                << c.name;
        }
        // A folded dimmer is skipped only while drawing. The node stays visible, so code that
        // looks at or fades the background sees no difference.
        EXPECT_TRUE(box->GetBackground()->isVisible()) << c.name;
    }
}

// The first frames of the fade show the dimmer clear: it is left out, and nothing darkened.
TEST_F(PopupsTest, AClearDimmerIsNotDrawn) {
    MessageBox* box = MessageBox::create("Revive?", MessageBox::kTypeAcceptReject, 1.0f);
    ASSERT_NE(box, nullptr);
    OpenShown(box);
    // Actions are stopped first, so none can set the opacity again before the frame is drawn.
    // Opacity 0 on the finished popup then matches the start of its fade.
    box->stopAllActions();
    box->setOpacity(0);
    m_renderer.marks.clear();
    m_renderer.clearLog();
    m_renderer.setRecording(true);
    Step();
    m_renderer.setRecording(false);
    // Looks for a black four-cornered quad of any alpha, since a clear dimmer would still reach
    // the log as a primitive.
    for (const engine::RenderedPrimitive& p : m_renderer.log())
        EXPECT_FALSE(p.kind == engine::RenderedPrimitive::ColorQuad && p.vertices.size() == 4 &&
                     p.color.r == 0.f && p.color.g == 0.f && p.color.b == 0.f);
    EXPECT_TRUE(std::none_of(m_renderer.marks.begin(), m_renderer.marks.end(),
                             [](const DarkeningRenderer::Mark& m) { return m.keep < 1.f; }));
}

TEST_F(PopupsTest, MessageBoxTakesItsTextFromTheTables) {
    // The placeholder {0} comes back as it stands in the table: the lookup puts no value into it.
    MessageBox* box = MessageBox::createWithTextId(1, 62, MessageBox::kTypeAcceptReject, 1.0f);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), "Sacrifice {0} Give crystals to the gods for resurrection?");
    EXPECT_EQ(box->GetType(), MessageBox::kTypeAcceptReject);
}

TEST_F(PopupsTest, CountdownClosesWithItsResultAndFirstResultStands) {
    MessageBox* box = MessageBox::create("Revive?", MessageBox::kTypeAcceptReject, 1.0f);
    box->retain();  // looked at after it has gone from the scene
    // Set before the popup opens, so the show animation is part of the five seconds: 0.4 + 1.0 +
    // 3.4 gives 4.8 s, still open, and another 0.3 s passes the end.
    box->StartCountdown(5.f, 2);
    auto* label = dynamic_cast<engine::CCLabelBMFont*>(box->GetCountdownLabel());
    ASSERT_NE(label, nullptr);
    OpenShown(box);  // 0.4 s
    // About 4.6 s are left and the label says 5; a second later 3.6 s are left and it says 4. The
    // remainder is not cut down to the whole second below.
    EXPECT_EQ(std::string(label->getString()), "Countdown: 5 s");
    StepSeconds(1.0f);
    EXPECT_EQ(std::string(label->getString()), "Countdown: 4 s");
    StepSeconds(3.4f);  // 4.8 s
    EXPECT_TRUE(m_scene->closed.empty());
    EXPECT_FALSE(box->IsClosing());
    StepSeconds(0.3f);
    // The countdown starts the close animation, so the popup is closing but not yet gone, and the
    // scene has heard nothing. This is the gap in which a late press must be ignored.
    EXPECT_TRUE(box->IsClosing());
    box->GetAcceptButton()->activate();  // too late: the countdown's result stands
    StepSeconds(PopupWindow::kCloseSeconds + 0.1f);
    EXPECT_EQ(m_scene->closed, std::vector<int>{2});
    // Reading the parent is valid only because of the retain above, as the scene has already
    // dropped the popup.
    EXPECT_EQ(box->getParent(), nullptr);
    box->release();
}

TEST_F(PopupsTest, CountdownStopsWhenAButtonAnswers) {
    MessageBox* box = MessageBox::create("Revive?", MessageBox::kTypeAcceptReject, 1.0f);
    box->StartCountdown(5.f, 2);
    OpenShown(box);
    box->GetAcceptButton()->activate();
    // Runs past the five-second mark, so a countdown still alive after the answer would add its 2
    // to the list.
    StepSeconds(6.f);
    EXPECT_EQ(m_scene->closed, std::vector<int>{1});
}

TEST_F(PopupsTest, EndOfTutorialChoices) {
    for (bool swipes : {true, false}) {
        m_scene->closed.clear();
        EndTutorialPopup* popup = EndTutorialPopup::create();
        ASSERT_NE(popup, nullptr);
        OpenShown(popup);
        (swipes ? popup->GetSwipesButton() : popup->GetButtonsButton())->activate();
        StepSeconds(PopupWindow::kCloseSeconds + 0.1f);
        EXPECT_EQ(m_scene->closed, std::vector<int>{swipes ? 1 : 2});
    }
}

TEST_F(PopupsTest, CharacterScreenBackButtonIsIgnoredWhileSomethingSlides) {
    // The layer is never added to the scene; its handler is called directly, as the button would
    // call it.
    CharacterLayer* layer = CharacterLayer::create();
    ASSERT_NE(layer, nullptr);
    int backs = 0;
    layer->SetBackCallback([&backs] { ++backs; });
    // The busy flag belongs to PopupWindow but is honoured by this screen too, so setting it
    // stands for any slide or fade in progress. The press is dropped, not kept for later: backs is
    // 1 at the end, not 2.
    PopupWindow::SetBusy(true);
    layer->OnBack(layer->GetBackButton());
    EXPECT_EQ(backs, 0);
    PopupWindow::SetBusy(false);
    layer->OnBack(layer->GetBackButton());
    EXPECT_EQ(backs, 1);
    layer->Refresh();
    EXPECT_EQ(layer->GetRefreshCount(), 1);
}

TEST_F(PopupsTest, ShowFadesInThenButtonsAnswerAndCallbacksRunInOrder) {
    MessageBox* box = MessageBox::create("Quit?", MessageBox::kTypeAcceptReject, 1.0f);
    std::vector<std::string> calls;
    // A null result is written as -1, so a close without an answer would look different from every
    // button's value.
    box->SetOwnerCallback([&](PopupResult* r) { calls.push_back("first " + std::to_string(r ? r->value : -1)); });
    box->SetExtraCallback([&](PopupResult* r) { calls.push_back("second " + std::to_string(r ? r->value : -1)); });
    ASSERT_TRUE(PopupWindow::Open(box));
    EXPECT_TRUE(PopupWindow::IsBusy());
    // Open makes the popup clear and sets the busy flag itself, before a single frame is drawn.
    // Buttons are thus dead from the first moment, and a second popup is refused.
    EXPECT_EQ(box->getOpacity(), 0);
    box->GetAcceptButton()->activate();  // while fading in: ignored
    EXPECT_FALSE(PopupWindow::Open(MessageBox::create("Another", 0, 1.f)));  // refused while one animates
    StepSeconds(PopupWindow::kShowSeconds + 0.1f);
    EXPECT_FALSE(PopupWindow::IsBusy());
    EXPECT_FALSE(box->IsClosing());
    EXPECT_EQ(box->getOpacity(), 255);
    auto* background = dynamic_cast<engine::CCLayerColor*>(box->GetBackground());
    ASSERT_NE(background, nullptr);
    // The background fades to its own alpha of 100 while the popup reaches 255; following the
    // popup fully would turn the screen black.
    EXPECT_EQ(background->getOpacity(), 100);
    // Frame and buttons end at 0.8 of their own scale.
    ASSERT_NE(box->GetFrame(), nullptr);
    EXPECT_NEAR(box->GetFrame()->getScale(), 0.8f, 1e-3f);
    EXPECT_NEAR(box->GetAcceptButton()->getScale(), 0.8f, 1e-3f);

    box->GetRejectButton()->activate();
    // Busy covers the close animation as well, from the press on, so accept cannot replace the
    // reject already given.
    EXPECT_TRUE(PopupWindow::IsBusy());
    box->GetAcceptButton()->activate();  // closing: the first answer stands
    StepSeconds(PopupWindow::kCloseSeconds + 0.1f);
    EXPECT_FALSE(PopupWindow::IsBusy());
    // The owner's callback runs before the extra one, and both get the same result, the 2 of the
    // reject button.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "second 2"}));
    EXPECT_EQ(m_scene->closed, std::vector<int>{2});  // the scene's callback last
    EXPECT_EQ(m_scene->GetCurrentPopup(), nullptr);
}

TEST_F(PopupsTest, BackKeyClosesThePopupWithoutAResultAndImmediateCloseCallsNobody) {
    MessageBox* box = MessageBox::create("Quit?", MessageBox::kTypeAcceptReject, 1.0f);
    std::vector<bool> results;
    // Records only whether a result came along: the back key passes null, while a button passes an
    // object.
    box->SetOwnerCallback([&](PopupResult* r) { results.push_back(r != nullptr); });
    OpenShown(box);
    // The keypad reaches the scene's listener, whose handler closes the open popup.
    auto* keypad = engine::CCDirector::sharedDirector()->getKeypadDispatcher();
    keypad->dispatchKeypadMSG(engine::kTypeBackClicked);
    StepSeconds(PopupWindow::kCloseSeconds + 0.1f);
    EXPECT_EQ(results, std::vector<bool>{false});
    // The scene's callback takes an int, so the missing result arrives there as 0.
    EXPECT_EQ(m_scene->closed, std::vector<int>{0});

    MessageBox* other = MessageBox::create("Gone", MessageBox::kTypeAccept, 1.0f);
    other->SetOwnerCallback([&](PopupResult*) { results.push_back(true); });
    OpenShown(other);
    // Close removes the popup from its parent at once, which could destroy it. The retain keeps it
    // valid for the checks that follow.
    other->retain();
    other->Close(1);
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_FALSE(PopupWindow::IsBusy());
    EXPECT_EQ(m_scene->GetCurrentPopup(), nullptr) << "the scene forgets the popup that is gone";
    // Waits to show that no callback comes late either: results still holds the one entry from the
    // first popup.
    StepSeconds(0.5f);
    EXPECT_EQ(results.size(), 1u);
    other->release();
}

TEST_F(PopupsTest, APopupGoneBeforeItsAnimationEndedLeavesNoButtonIgnoringTaps) {
    // Each way a popup can go while it fades in or out: afterwards the menus answer again.
    struct Case {
        const char* how;
        bool closing;    // gone during the close animation, else during the show
        bool immediate;  // closed at once, else taken off the stage
    };
    const Case cases[] = {{"closed at once while showing", false, true},
                          {"taken off the stage while showing", false, false},
                          {"taken off the stage while closing", true, false}};
    for (const Case& c : cases) {
        MessageBox* box = MessageBox::create("Quit?", MessageBox::kTypeAcceptReject, 1.0f);
        if (c.closing) {
            OpenShown(box);
            box->GetRejectButton()->activate();
        } else {
            ASSERT_TRUE(PopupWindow::Open(box));
        }
        // Short enough to land in the middle of either animation, which the assertion after it
        // confirms.
        StepSeconds(0.05f);
        ASSERT_TRUE(PopupWindow::IsBusy()) << c.how;
        box->retain();
        if (c.immediate) box->Close(1);
        else box->removeFromParentAndCleanup(true);
        // The flag must drop as soon as the popup goes. The animation that would have cleared it
        // no longer runs, and without this every menu would keep ignoring taps.
        EXPECT_FALSE(PopupWindow::IsBusy()) << c.how;
        StepSeconds(PopupWindow::kCloseSeconds + 0.1f);
        // Checked again after the animation's time has passed, in case something left of it sets
        // the flag late.
        EXPECT_FALSE(PopupWindow::IsBusy()) << c.how;
        m_scene->ForgetPopup(box);  // a popup taken off by hand is not forgotten by its scene
        box->release();
        // A popup that stayed busy would refuse the next one.
        MessageBox* next = MessageBox::create("Next", MessageBox::kTypeAccept, 1.0f);
        EXPECT_TRUE(PopupWindow::Open(next)) << c.how;
        // Closed at once, so the flag is clear and the scene is empty for the next case.
        next->Close(1);
        m_scene->ForgetPopup(next);
    }
}

TEST_F(PopupsTest, BackKeysDuringTheCloseChangeNothing) {
    // Pressed while the popup shrinks away after an answer, or after a first back key: the popup
    // closes once, with its first outcome, and every callback runs once.
    auto* keypad = engine::CCDirector::sharedDirector()->getKeypadDispatcher();
    for (const bool answered : {true, false}) {
        MessageBox* box = MessageBox::create("Quit?", MessageBox::kTypeAcceptReject, 1.0f);
        std::vector<int> results;
        box->SetOwnerCallback([&](PopupResult* r) { results.push_back(r != nullptr ? r->value : -1); });
        OpenShown(box);
        m_scene->closed.clear();
        // The two ways into the close differ in outcome: the button leaves its reject value, the
        // back key leaves null, recorded as -1.
        if (answered) box->GetRejectButton()->activate();
        else keypad->dispatchKeypadMSG(engine::kTypeBackClicked);
        StepSeconds(0.1f);
        // Pressed 0.1 s into the close, while the scene still knows the popup, so ClosePopup
        // really meets one that is already closing.
        keypad->dispatchKeypadMSG(engine::kTypeBackClicked);
        keypad->dispatchKeypadMSG(engine::kTypeBackClicked);
        StepSeconds(PopupWindow::kCloseSeconds + 0.1f);
        EXPECT_EQ(results, std::vector<int>{answered ? PopupButtonReject : -1}) << answered;
        // One entry means the scene was told once, although up to three back keys were sent.
        EXPECT_EQ(m_scene->closed.size(), 1u) << answered;
        EXPECT_FALSE(PopupWindow::IsBusy());
    }
}

TEST_F(PopupsTest, MessageBoxLaysOutItsLinesAndButtonSets) {
    struct Case {
        int type;
        std::vector<int> kinds;
    };
    // The tags show which buttons were made, and in what order. Type 1 gives 1 and 2, type 4 gives
    // 4 and 5, and type 2 has no button set, so its size is zero.
    for (const Case& c : {Case{0, {0}}, Case{1, {1, 2}}, Case{4, {4, 5}}, Case{2, {}}}) {
        MessageBox* box = MessageBox::create("One\n\nThree", c.type, 1.0f);
        std::vector<int> kinds;
        // A type without buttons may have no menu at all. The box is not opened here, because the
        // layout is done when it is created.
        if (box->GetButtonMenu() != nullptr)
            for (engine::CCObject* o : *box->GetButtonMenu()->getChildren())
                kinds.push_back(static_cast<engine::CCNode*>(o)->getTag());
        EXPECT_EQ(kinds, c.kinds) << c.type;
        // The empty middle line counts as a line of its own and keeps its height, which the equal
        // steps below confirm. The first step is positive because y grows upwards.
        ASSERT_EQ(box->GetLines().size(), 3u);
        const float step = box->GetLines()[0]->getPositionY() - box->GetLines()[1]->getPositionY();
        EXPECT_GT(step, 0.f);
        EXPECT_NEAR(box->GetLines()[1]->getPositionY() - box->GetLines()[2]->getPositionY(), step, 1e-3f);
        if (c.kinds.empty()) {
            EXPECT_EQ(box->GetButtonsSize(), engine::CCSize(0, 0));
        }
    }
    // Without text: buttons only, framed around them, at the screen centre.
    MessageBox* bare = MessageBox::create("", MessageBox::kTypeAccept, 1.0f);
    EXPECT_TRUE(bare->GetLines().empty());
    // With no text, the frame's body is just as large as the buttons.
    EXPECT_EQ(bare->frameBodySize, bare->GetButtonsSize());
    // The lines follow the popup's fades.
    MessageBox* faded = MessageBox::create("Fade", MessageBox::kTypeAccept, 1.0f);
    // The lines must take the popup's opacity, or the text would stand at full strength while the
    // rest fades.
    faded->setOpacity(0);
    EXPECT_EQ(faded->GetLines()[0]->getOpacity(), 0);
}

TEST_F(PopupsTest, AMessageBoxOfAnyLengthFitsTheScreenWithItsButtons) {
    // The pack's art and fonts at their size in points, as the game loads them.
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    // Frames keep the size in points worked out when they were loaded, so they are dropped and
    // loaded again after the scale changes. At 1024 / 480, art 1024 pixels wide measures 480
    // points.
    engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    director->setContentScaleFactor(1024.f / 480.f);
    engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
    // The destructor puts the scale back to 1 however the test ends, including when a fatal
    // assertion returns early.
    struct RestoreScale {
        ~RestoreScale() { engine::CCDirector::sharedDirector()->setContentScaleFactor(1.f); }
    } restore;
    std::string paragraph;
    // Each sentence is 58 characters with its space, 2320 in all. The first 180 characters, used
    // for the case that only wraps, are three sentences and a little more.
    for (int i = 0; i < 40; ++i) paragraph += "The cloud holds progress that differs from this device's. ";
    std::string manyLines;
    // The last line gets no break, so the text has thirty lines and not an empty thirty-first.
    for (int i = 1; i <= 30; ++i) manyLines += "Line " + std::to_string(i) + (i < 30 ? "\n" : "");
    // States what should happen to each text. Wrapping comes first, then shrinking, and the end is
    // cut only where the smallest allowed size is still too large.
    struct Case {
        const char* name;
        std::string text;
        int type;
        std::vector<std::string> columns;
        int shrinks;   // drawn below its own size: 1 yes, 0 no, -1 as the font's measures have it
        bool cut;      // its end is dropped, marked with "..."
    };
    const Case cases[] = {
        {"a short question", "Quit?", MessageBox::kTypeAcceptReject, {}, 0, false},
        {"a long paragraph wraps", paragraph.substr(0, 180), MessageBox::kTypeAccept, {}, 0, false},
        {"a very long paragraph", paragraph, MessageBox::kTypeAccept, {}, 1, true},
        {"thirty lines", manyLines, MessageBox::kTypeAcceptReject, {}, 1, true},
        {"a word that cannot wrap", std::string(160, 'W'), MessageBox::kTypeAccept, {}, 1, true},
        {"a question over two columns",
         "Data on the cloud is newer. Which one do you want to use?",
         MessageBox::kTypeCloudDevice,
         {"Cloud:\nLevel: 3\nCrystals: 250\nCompleted levels: 4", "Local:\nLevel: 1\nCrystals: 0\nCompleted levels: 0"},
         -1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBox* box = MessageBox::create(c.text, c.type, 1.0f, c.columns);
        ASSERT_NE(box, nullptr);
        OpenShown(box);
        screenlayout::Layout layout;
        // Read once the show animation is over, because frame and buttons change scale during it
        // and would be measured at the wrong size.
        screenlayout::Read(box, layout);
        EXPECT_EQ(layout.panels.size(), 1u) << "one frame";
        const std::vector<std::string> faults = screenlayout::Faults(layout);
        EXPECT_TRUE(faults.empty()) << screenlayout::Join(faults);
        ASSERT_NE(box->GetButtonMenu(), nullptr);
        // Each button is looked up by its node among the pieces read from the screen, so one that
        // was left out of the layout is noticed.
        for (engine::CCObject* button : *box->GetButtonMenu()->getChildren())
            EXPECT_TRUE(std::any_of(layout.pieces.begin(), layout.pieces.end(),
                                    [&](const screenlayout::Item& item) { return item.node == button; }))
                << "every button is shown";
        EXPECT_EQ(box->GetColumns().size(), c.columns.size());
        EXPECT_GE(box->GetTextScale(), MessageBox::kMinTextScale) << "never below a legible size";
        // The two-column case has -1 here: whether it shrinks depends on the font's measures, so
        // only the lower limit is checked for it.
        if (c.shrinks >= 0) {
            EXPECT_EQ(box->GetTextScale() < 1.f, c.shrinks == 1) << box->GetTextScale();
        }
        // back() on an empty vector is undefined, so the test stops here if the box has no lines.
        ASSERT_FALSE(box->GetLines().empty());
        const std::string last = static_cast<engine::CCLabelBMFont*>(box->GetLines().back()->getLabel())->getString();
        // The length is tested first: for a text shorter than three characters, size() - 3 would
        // wrap round to a huge position and compare would throw.
        EXPECT_EQ(last.size() >= 3 && last.compare(last.size() - 3, 3, "...") == 0, c.cut) << last;
        // Closing at once leaves the flag clear, so the next case's Open is not refused.
        box->Close(1);
        Step();
    }
}

}  // namespace

namespace {

// The descriptions are plain data, so the test needs neither a director nor the sheet.
TEST(MenuFrameTest, SmallDiffersFromStandardInItsBorderAloneAndEdgesAreMirroredExplicitly) {
    const FrameSpriteDesc standard = MenuFrame::Standard();
    const FrameSpriteDesc small = MenuFrame::Small();
    const FrameSpriteDesc shadowed = MenuFrame::Shadowed();
    EXPECT_EQ(standard.border, engine::CCSize(25, 25));
    // The wider border, 40 against 25, is the one value in which Small departs from Standard; the
    // loop below checks the rest for both.
    EXPECT_EQ(small.border, engine::CCSize(40, 25));
    EXPECT_EQ(shadowed.border, engine::CCSize(25, 25));
    for (const FrameSpriteDesc* d : {&standard, &small}) {
        // Right and bottom reuse the left and top images, so each needs its flip set. The bottom
        // right corner needs both flips.
        EXPECT_EQ(d->right.name, "ingame_menu_frame_03.png");
        EXPECT_TRUE(d->right.flipX);
        EXPECT_EQ(d->bottom.name, "ingame_menu_frame_02.png");
        EXPECT_TRUE(d->bottom.flipY);
        EXPECT_TRUE(d->bottomRight.flipX && d->bottomRight.flipY);
        EXPECT_EQ(d->fillName, "ingame_menu_frame_04.png");
        EXPECT_EQ(d->innerSize, engine::CCSize(-1, -1));
    }
    // The shadowed frame has a corner image of its own but shares the plain left edge.
    EXPECT_EQ(shadowed.topLeft.name, "ingame_menu_frame_01_s.png");
    EXPECT_EQ(shadowed.left.name, "ingame_menu_frame_03.png");
}

}  // namespace
