/*
 * Runs a popup from opening to removal. Open offers it to the running scene, and Show then
 * measures the content, collapses it and animates it back to the places and scales it had, so
 * content must be laid out before that. A button, the countdown or a caller ends it through
 * CloseWithResult, which stores the value for Close; when the closing fade ends, OnCloseFinished
 * passes the result to the callbacks and removes the popup. The static busy flag is paired with a
 * per-popup mark of who set it, and m_closing, once set, is never cleared, so a popup serves for
 * one showing.
 */
#include "Game/UI/PopupWindow.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Base/ProgramState.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/BasicScene.h"
#include "Game/UI/MenuFrame.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {
// A popup still opening or closing when its scene went.
const bool kResetRegistered =
    engine::ProgramState::AddReset("ui: popup busy", engine::StateScope::kProcess, [] { PopupWindow::ResetBusyForTesting(); });
}  // namespace

namespace {
constexpr float kEaseRate = 4.f;
constexpr float kButtonRise = 15.f;  // design points above the menu's origin the buttons grow from
constexpr int kCountdownText = 89;   // category 1: "Countdown: {0} s"

// Points per design unit vertically, read afresh on each call because it depends on the current
// scale mode.
float ScaleY() { return ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode); }

struct ButtonImages {
    const char* normal;
    const char* pressed;
};

// Null for the labelled kind.
const ButtonImages* ImagesOf(int kind) {
    // Static, so the pointers handed out stay valid after the return.
    static const ButtonImages accept{"Buttons/btn_accept_off.png", "Buttons/btn_accept_on.png"};
    static const ButtonImages reject{"Buttons/btn_reject_off.png", "Buttons/btn_reject_on.png"};
    static const ButtonImages cloud{"Buttons/btn_cloud_off.png", "Buttons/btn_cloud_on.png"};
    static const ButtonImages device{"Buttons/btn_device_off.png", "Buttons/btn_device_on.png"};
    static const ButtonImages resume{"Buttons/btn_resume_off.png", "Buttons/btn_resume_on.png"};
    switch (kind) {
        // These two share a picture but keep their own tags, so a press still ends with 0 for one
        // and 1 for the other.
        case PopupButtonAccept:
        case PopupButtonYes: return &accept;
        case PopupButtonReject: return &reject;
        case PopupButtonCloud: return &cloud;
        case PopupButtonDevice: return &device;
        case PopupButtonResume: return &resume;
        default: return nullptr;
    }
}

// Returns a copy of the child list, so callers do not walk the live array. A null node gives an
// empty list, which lets the loops over the button menu run unchecked for popups without buttons.
std::vector<engine::CCNode*> ChildrenOf(engine::CCNode* node) {
    std::vector<engine::CCNode*> children;
    if (node != nullptr && node->getChildren() != nullptr)
        for (engine::CCObject* o : *node->getChildren()) children.push_back(static_cast<engine::CCNode*>(o));
    return children;
}

// Close uses this too, so the shrinking lasts kShowSeconds while the fade that ends in removal
// lasts kCloseSeconds. Both are 0.3 s; a shorter closing time would remove the popup before its
// parts had shrunk.
engine::CCActionInterval* ScaleAndMove(float scale, const engine::CCPoint& to) {
    return engine::CCSpawn::createWithTwoActions(engine::CCScaleTo::create(PopupWindow::kShowSeconds, scale),
                                                 engine::CCMoveTo::create(PopupWindow::kShowSeconds, to));
}

// The search resumes behind the inserted text, so a replacement containing `what` is not replaced
// again. `what` must not be empty: it would match at every position and the loop would not end.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
}  // namespace

PopupWindow* PopupWindow::create() {
    auto* popup = new PopupWindow();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

PopupWindow::~PopupWindow() {
    ReleaseBusy();
    if (m_background != nullptr) m_background->release();
}

void PopupWindow::onExit() {
    ReleaseBusy();
    engine::CCLayerRGBA::onExit();
}

// A flag, not a count: closing during the show animation holds it a second time, and a single
// release still clears it.
void PopupWindow::HoldBusy() {
    s_busy = true;
    m_holdsBusy = true;
}

// Only the popup that set the flag clears it, so that a popup gone before its animation ended
// cannot leave every button of the game ignoring taps.
void PopupWindow::ReleaseBusy() {
    if (!m_holdsBusy) return;
    m_holdsBusy = false;
    s_busy = false;
}

bool PopupWindow::init() {
    if (!engine::CCLayerRGBA::init()) return false;
    ScreenUtils::Init();
    // Black at alpha 100 of 255 leaves about 61 percent of the scene's brightness. The alpha
    // equals backgroundMaxOpacity, which setOpacity applies at full opacity.
    SetBackground(engine::CCLayerColor::create(engine::ccc4(0, 0, 0, 100)));
    m_buttonMenu = nullptr;
    m_countdownActive = false;
    backgroundMaxOpacity = 100;
    frameBodySize = engine::CCSize(0, 0);
    frameScale = 0.8f;
    frameScaleOverride = 0.f;
    // Lets the popup's fades reach its children as well.
    setCascadeOpacityEnabled(true);
    return true;
}

// Holds its own reference besides the parent's, so m_background stays valid even if the node is
// taken off the popup; the destructor gives it back. Null leaves the popup without a background.
void PopupWindow::SetBackground(engine::CCNode* background) {
    if (m_background != nullptr) {
        m_background->removeFromParentAndCleanup(true);
        m_background->release();
    }
    m_background = background;
    if (m_background != nullptr) {
        m_background->retain();
        addChild(m_background, kBackgroundZ);
    }
}

// The kind decides first: one with its own pictures ignores the text. Otherwise a non-zero
// category gives a captioned button, and category 0 a plain one. The new button is not positioned
// here; that is left to the caller.
engine::CCMenuItem* PopupWindow::AddButton(int textCategory, int textId, int kind) {
    engine::CCMenuItem* button = nullptr;
    if (const ButtonImages* images = ImagesOf(kind)) {
        button = CCMenuItemSpriteSheet::createNoDisabled(images->normal, images->pressed, this,
                                                         menu_selector(PopupWindow::OnButton));
    } else if (textCategory != 0) {
        // The labelled kind: here the "_on" picture is the normal one.
        button = CCMenuItemSpriteLabel::createLocalized(textCategory, textId, "fonts/basic", "Buttons/btn_menu_on.png",
                                                        "Buttons/btn_menu_off.png", nullptr, this,
                                                        menu_selector(PopupWindow::OnButton));
    } else {
        button = CCMenuItemSpriteSheet::createNoDisabled("Buttons/btn_menu_on.png", "Buttons/btn_menu_off.png", this,
                                                         menu_selector(PopupWindow::OnButton));
    }
    if (button == nullptr) return nullptr;  // a caption font that cannot be loaded
    // OnButton reads this tag back as the result, so a button of kind 5 closes the popup with 5.
    button->setTag(kind);
    // Created with the first button, so m_buttonMenu stays null in a popup without buttons and its
    // users must allow for that.
    if (m_buttonMenu == nullptr) {
        m_buttonMenu = engine::CCMenu::createWithItem(button);  // centred on the screen
        addChild(m_buttonMenu, kButtonsZ);
    } else {
        m_buttonMenu->addChild(button, 0);
    }
    return button;
}

// Takes positions as lower left corners and sizes unscaled. Two buttons 100 wide at x -60 and 60
// span -60 to 160, giving 220; for buttons of equal size and anchor the difference comes out right
// wherever the anchor is.
engine::CCSize PopupWindow::GetButtonsSize() {
    float minX = 2147483648.f, minY = 2147483648.f, maxX = -2147483648.f, maxY = -2147483648.f;
    for (engine::CCNode* child : ChildrenOf(m_buttonMenu)) {
        const engine::CCPoint p = child->getPosition();
        const engine::CCSize s = child->getContentSize();
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x + s.width);
        maxY = std::max(maxY, p.y + s.height);
    }
    // The start value is still there only when the loop saw no button.
    if (maxX == -2147483648.f) return engine::CCSize(0, 0);
    return engine::CCSize(maxX - minX, maxY - minY);
}

bool PopupWindow::Open(PopupWindow* popup) {
    if (popup == nullptr) return false;
    // While a transition runs the running scene is the transition, which hosts nothing.
    auto* scene = dynamic_cast<BasicScene*>(engine::CCDirector::sharedDirector()->getRunningScene());
    // Show comes after the scene's consent, so a refused popup never sets the busy flag.
    if (scene == nullptr || !scene->ShowPopup(popup)) return false;
    popup->Show();
    return true;
}

// Subclasses override this to choose another frame; Show replaces the inner size with
// frameBodySize in any case.
FrameSpriteDesc PopupWindow::GetFrameDesc() { return MenuFrame::Small(); }

// The frame grows evenly about its centre, so the farthest edge on either side sets the half
// extent. With the centre at x 500, content from 300 to 600 and scale 0.8, the half width is 200
// and the body 400 / 0.8 = 500, drawn 400 wide. The body only grows: a size set by a subclass is a
// minimum.
void PopupWindow::FitBodyToContent() {
    std::vector<engine::CCRect> boxes;
    // Puts the node at its final scale just for the measurement, then restores it. Hidden nodes
    // and empty boxes do not count.
    const auto measure = [&boxes](engine::CCNode* node, float finalScale) {
        if (!node->isVisible()) return;
        const float scale = node->getScale();
        node->setScale(finalScale);
        const engine::CCRect box = ScreenUtils::NodeWorldBox(node);
        node->setScale(scale);
        if (box.size.width > 0.f && box.size.height > 0.f) boxes.push_back(box);
    };
    for (engine::CCNode* button : ChildrenOf(m_buttonMenu)) measure(button, frameScale);
    // The background would stretch the frame to its own size, and the menu is already measured
    // through its buttons. The scales match those the animations in Show end at.
    for (engine::CCNode* child : ChildrenOf(this))
        if (child != m_background && child != m_buttonMenu && child != m_frame) measure(child, child->getScale() * frameScale);
    if (boxes.empty()) return;
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    const engine::CCSize screen = director->getVisibleSize();
    const engine::CCPoint origin = director->getVisibleOrigin();
    // The frame's centre on the screen; frameOffset is in design units and has to be scaled to
    // points first.
    const engine::CCPoint centre(
        origin.x + screen.width * 0.5f + frameOffset.x * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode),
        origin.y + screen.height * 0.5f + frameOffset.y * ScaleY());
    float halfWidth = 0.f, halfHeight = 0.f;
    for (const engine::CCRect& box : boxes) {
        halfWidth = std::max({halfWidth, centre.x - box.getMinX(), box.getMaxX() - centre.x});
        halfHeight = std::max({halfHeight, centre.y - box.getMinY(), box.getMaxY() - centre.y});
    }
    const float scale = frameScaleOverride > 0.f ? frameScaleOverride : frameScale;
    // Guards the divisions below.
    if (scale <= 0.f) return;
    frameBodySize.width = std::max(frameBodySize.width, 2.f * halfWidth / scale);
    frameBodySize.height = std::max(frameBodySize.height, 2.f * halfHeight / scale);
}

void PopupWindow::Show() {
    // Has to come first: the loops below set the scales to 0 and move the content, after which
    // nothing could be measured.
    FitBodyToContent();
    HoldBusy();
    setOpacity(0);
    // The fade on the popup itself times the whole opening; its end releases the busy flag.
    runAction(engine::CCSequence::createWithTwoActions(engine::CCFadeIn::create(kShowSeconds),
                                                       engine::CCCallFunc::create([this] { OnShowFinished(); })));
    // Buttons live in the menu's coordinates, so they start near its origin instead of the screen
    // centre, and grow to frameScale whatever scale they had.
    for (engine::CCNode* button : ChildrenOf(m_buttonMenu)) {
        const engine::CCPoint at = button->getPosition();
        button->setScale(0.f);
        button->setPosition(engine::CCPoint(0, kButtonRise * ScaleY()));
        button->runAction(engine::CCEaseIn::create(ScaleAndMove(frameScale, at), kEaseRate));
    }
    for (engine::CCNode* child : ChildrenOf(this)) {
        if (child == m_background || child == m_buttonMenu) continue;
        // Where the child stands now is where it will end. Only its scale is multiplied: 0.5 with
        // a frameScale of 0.8 ends at 0.4.
        const float scale = child->getScale();
        const engine::CCPoint at = child->getPosition();
        const engine::CCPoint anchor = child->getAnchorPoint();
        child->setScale(0.f);
        ScreenUtils::NodeSetPosOnScreen(child, ScreenUtils::AlignCenterX | ScreenUtils::AlignCenterY,
                                        engine::CCPoint(0, 0), true);
        // Centring may have changed the anchor, and the saved position is only right with the
        // original one.
        child->setAnchorPoint(anchor);
        child->runAction(engine::CCEaseIn::create(ScaleAndMove(scale * frameScale, at), kEaseRate));
    }
    // Built after the loop above, so the frame is not animated as content: it stays in place,
    // grows only in scale and can take the override. By now frameBodySize includes the fitted
    // content.
    FrameSpriteDesc desc = GetFrameDesc();
    desc.innerSizeInPoints = frameBodySize;
    m_frame = FrameSprite::create(desc);
    if (m_frame == nullptr) return;  // frame art missing (reported by the frame): the popup works unframed
    addChild(m_frame, kFrameZ);
    ScreenUtils::NodeSetPosOnScreen(m_frame, ScreenUtils::AlignCenterX | ScreenUtils::AlignCenterY, frameOffset,
                                    true);
    m_frame->setScale(0.f);
    m_frame->runAction(engine::CCEaseIn::create(
        engine::CCScaleTo::create(kShowSeconds, frameScaleOverride > 0.f ? frameScaleOverride : frameScale),
        kEaseRate));
}

// The flag is released first, so a subclass's OnShown already finds the interface responsive.
void PopupWindow::OnShowFinished() {
    ReleaseBusy();
    OnShown();
}

void PopupWindow::OnButton(engine::CCObject* sender) {
    // Checked before the sound, so an ignored press is silent too.
    if (s_busy || m_closing) return;
    SoundManager::Instance().PlayEffect("ui_click");
    auto* node = dynamic_cast<engine::CCNode*>(sender);
    // A sender that is not a node counts as 0, the accept button's value.
    CloseWithResult(node != nullptr ? node->getTag() : 0, 0);
}

void PopupWindow::CloseWithResult(int value, int immediate) {
    // The first result stands: a second one while the popup closes changes nothing.
    if (m_closing) return;
    // Stored before Close, which drops it again when immediate: the callbacks do not run then.
    m_hasResult = true;
    m_result = PopupResult{this, value};
    Close(immediate);
}

// Called directly, without CloseWithResult, it leaves no result and the callbacks get null.
void PopupWindow::Close(int immediate) {
    if (m_closing) return;
    m_closing = true;
    m_countdownActive = false;
    if (immediate) {
        m_hasResult = false;
        ReleaseBusy();
        // The scene must not keep pointing at a popup that is gone.
        if (m_ownerScene != nullptr) m_ownerScene->ForgetPopup(this);
        // May destroy the popup, so no member may be touched after it.
        removeFromParentAndCleanup(true);
        return;
    }
    // Closing may interrupt the show animation. Stopping the actions cancels OnShowFinished, so
    // from here OnCloseFinished is what releases the flag.
    HoldBusy();
    stopAllActions();
    runAction(engine::CCSequence::createWithTwoActions(engine::CCFadeOut::create(kCloseSeconds),
                                                       engine::CCCallFunc::create([this] { OnCloseFinished(); })));
    // Starts from wherever the show animation had got to, so an early close does not jump.
    for (engine::CCNode* button : ChildrenOf(m_buttonMenu)) {
        button->stopAllActions();
        button->runAction(
            engine::CCEaseOut::create(ScaleAndMove(0.f, engine::CCPoint(0, kButtonRise * ScaleY())), kEaseRate));
    }
    const engine::CCSize screen = ScreenUtils::GetScreenSize();
    // Includes the frame and the countdown label; the background only fades.
    for (engine::CCNode* child : ChildrenOf(this)) {
        if (child == m_background || child == m_buttonMenu) continue;
        child->stopAllActions();
        child->runAction(engine::CCEaseOut::create(
            ScaleAndMove(0.f, engine::CCPoint(screen.width * 0.5f, screen.height * 0.5f)), kEaseRate));
    }
}

void PopupWindow::OnCloseFinished() {
    // Released before the callbacks, so that they already find the flag clear, for instance to
    // open another popup.
    ReleaseBusy();
    // Keep the popup alive through the callbacks and its removal.
    retain();
    // Points into the popup, so a callback must copy the value if it needs it later.
    PopupResult* result = m_hasResult ? &m_result : nullptr;
    if (m_ownerCallback) m_ownerCallback(result);
    if (m_extraCallback) m_extraCallback(result);
    if (m_sceneCallback) m_sceneCallback(result);
    m_hasResult = false;
    removeFromParentAndCleanup(true);
    release();
}

// Half opacity, 128, gives the background 128 / 255 * 100, cut to 50. A missing background, or one
// without an opacity, is skipped.
void PopupWindow::setOpacity(GLubyte opacity) {
    if (auto* background = dynamic_cast<engine::CCRGBAProtocol*>(m_background))
        background->setOpacity(static_cast<GLubyte>(static_cast<float>(opacity) / 255.f *
                                                    static_cast<float>(backgroundMaxOpacity)));
    engine::CCLayerRGBA::setOpacity(opacity);
}

std::optional<float> PopupWindow::DimmerKeep() {
    auto* layer = dynamic_cast<engine::CCLayerColor*>(m_background);
    if (layer == nullptr || !isVisible() || !layer->isVisible()) return std::nullopt;
    // Only a layer drawn first of the popup: nothing of the popup may lie under it.
    if (getChildren() == nullptr || getChildren()->data().front() != layer) return std::nullopt;
    const engine::ccColor3B colour = layer->getDisplayedColor();
    const engine::ccBlendFunc blend = layer->getBlendFunc();
    // With black and this blending the result is the colour below times (1 - alpha), so a plain
    // multiplication can replace the layer. Another colour or blend would add something of its
    // own.
    if (colour.r != 0 || colour.g != 0 || colour.b != 0 || blend.src != GL_SRC_ALPHA ||
        blend.dst != GL_ONE_MINUS_SRC_ALPHA)
        return std::nullopt;
    const engine::CCSize screen = engine::CCDirector::sharedDirector()->getWinSize();
    const engine::CCRect box = ScreenUtils::NodeWorldBox(layer);
    // An uncovered strip would be darkened along with the rest, so the layer must reach all four
    // screen edges.
    if (box.getMinX() > 0.f || box.getMinY() > 0.f || box.getMaxX() < screen.width || box.getMaxY() < screen.height)
        return std::nullopt;
    // Uses the displayed opacity, so the value follows the fades; at opacity 100 it is 1 - 100 /
    // 255, about 0.61.
    return 1.f - static_cast<float>(layer->getDisplayedOpacity()) / 255.f;
}

void PopupWindow::visit() {
    if (!m_dimmerFolded || m_background == nullptr || !isVisible()) {
        engine::CCLayerRGBA::visit();
        return;
    }
    // The scene stands for the background (darkened below it, or as it is while the background is
    // clear); the rest of the popup shows undarkened.
    engine::Renderer::current()->darkenWhatFollows(1.f);
    m_background->setVisible(false);
    engine::CCLayerRGBA::visit();
    // Hidden only for this one drawing: DimmerKeep answers none for an invisible layer, so leaving
    // it hidden would end the folding.
    m_background->setVisible(true);
}

// Call it after adding the buttons, whose menu places the label, and before Show, which measures
// and animates the label with the content. A second call restarts the time and replaces the
// result.
void PopupWindow::StartCountdown(float seconds, int result) {
    m_countdownActive = true;
    m_countdownLeft = seconds;
    m_countdownResult = result;
    schedule(schedule_selector(PopupWindow::UpdateCountdown));
    if (m_countdownLabel != nullptr) return;  // a second start keeps its label
    TextManager& texts = TextManager::Instance();
    m_countdownLabel = engine::CCLabelBMFont::create(texts.Text(1, kCountdownText).c_str(),
                                                     texts.GetFontFile("fonts/basic"));
    if (m_countdownLabel == nullptr) return;  // no font: the countdown still closes the popup
    const engine::CCPoint below = m_buttonMenu != nullptr
                                      ? m_buttonMenu->getPosition()
                                      : engine::CCPoint(ScreenUtils::GetScreenSize().width * 0.5f,
                                                        ScreenUtils::GetScreenSize().height * 0.5f);
    const float height = m_countdownLabel->getContentSize().height;
    // The distance grows with the font: a label 20 high sits 26 below the menu's position.
    m_countdownLabel->setPosition(below + engine::CCPoint(0, -1.3f * height));
    m_countdownLabel->setScale(0.9f);
    addChild(m_countdownLabel, kCountdownZ);
    frameBodySize.height += height;
}

void PopupWindow::UpdateCountdown(float dt) {
    // The update stays scheduled after the countdown ends or the popup starts closing; this makes
    // it do nothing.
    if (!m_countdownActive) return;
    m_countdownLeft -= dt;
    if (m_countdownLabel != nullptr) {
        // Rounded to the nearest second, so 2.4 shows 2 and the last moments below half a second
        // show 0. The clamp keeps a late frame from showing a negative number.
        const long shown = std::lround(std::max(0.f, m_countdownLeft));
        m_countdownLabel->setString(
            Replace(TextManager::Instance().Text(1, kCountdownText), "{0}", std::to_string(shown)).c_str());
    }
    if (m_countdownLeft <= 0.f) {
        m_countdownActive = false;
        // Goes past OnButton, so it closes the popup without a click sound and even while the busy
        // flag is set.
        CloseWithResult(m_countdownResult, 0);
    }
}

}  // namespace game
