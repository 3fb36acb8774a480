/*
 * Supplies the shared working parts of the in-level menus, while subclasses add their buttons and
 * decide what each does. A press enters through Click, which takes the click lock and passes it to
 * OnButton; an action that leaves the run goes through Confirm, which either runs it or holds it
 * until the message box is answered. Separately, the layer registers with the video recorder, so
 * closing the share view leads to a single question about opening it automatically.
 */
#include "Game/Menus/InGameMenuLayer.h"

#include "Game/Assets/FrameSprite.h"
#include "Game/Assets/LabelSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Menus/IInLevelHost.h"
#include "Game/Services/VideoRecorder.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuFrame.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
constexpr int kShareViewClosedPair = 2;  // the recorder delegate's second callback pair
constexpr float kLabelScale = 0.65f;
constexpr float kLabelSpacing = 30.f;
}  // namespace

InGameMenuLayer::InGameMenuLayer() {
    // The newest in-game menu hears when the share view closes.
    if (VideoRecorderDelegate* delegate = VideoRecorder::Instance().Delegate()) {
        delegate->SetPair(kShareViewClosedPair, this, &InGameMenuLayer::OnShareViewClosed);
        m_registered = true;
    }
}

// The callback pair is cleared only if it still points here. When menu A is followed by menu B, B
// has taken the pair over, and destroying A must not cut B off.
InGameMenuLayer::~InGameMenuLayer() {
    if (!m_registered) return;
    VideoRecorderDelegate* delegate = VideoRecorder::Instance().Delegate();
    if (delegate != nullptr && delegate->GetPair(kShareViewClosedPair).userData == this)
        delegate->SetPair(kShareViewClosedPair, nullptr, nullptr);
}

void InGameMenuLayer::Show(bool levelFinished) {
    ++m_shownCount;
    m_levelFinished = levelFinished;
}

void InGameMenuLayer::onEnter() {
    engine::CCLayer::onEnter();
    // A press that left the stage with the lock held would otherwise block the buttons when the
    // menu comes back.
    m_clickLock = false;
}

engine::CCPoint InGameMenuLayer::Centre(const engine::CCPoint& offset) {
    ScreenUtils::Init();
    const engine::CCSize win = engine::CCDirector::sharedDirector()->getWinSize();
    const int mode = ScreenUtils::CurrentScaleMode;
    // Only the offset is scaled, not the centre. On a 480 x 320 window with both scales at 1, the
    // offset (100, -50) gives (340, 110).
    return engine::CCPoint(win.width / 2 + offset.x * ScreenUtils::GetScaleX(mode),
                           win.height / 2 + offset.y * ScreenUtils::GetScaleY(mode));
}

void InGameMenuLayer::PlaceAt(engine::CCNode* node, const engine::CCPoint& offset) {
    if (node == nullptr) return;
    node->setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
    node->setPosition(Centre(offset));
}

bool InGameMenuLayer::BuildFrame() {
    FrameSpriteDesc desc = MenuFrame::Standard();
    desc.innerSize = engine::CCSize(380, 250);
    if (FrameSprite* frame = FrameSprite::create(desc)) {
        addChild(frame, 0);
        PlaceAt(frame, engine::CCPoint(0, 0));
    }
    m_buttonMenu = FenwaxMenu::create();
    // The frame is optional but the button menu is not: AddButton uses m_buttonMenu without a
    // check, so a subclass must not go on after false.
    if (m_buttonMenu == nullptr) return false;
    m_buttonMenu->setPosition(engine::CCPoint(0, 0));
    m_buttonMenu->ignoreAnchorPointForPosition(true);
    addChild(m_buttonMenu, 1);
    return true;
}

CCMenuItemSpriteSheet* InGameMenuLayer::AddButton(const char* normal, const char* pressed) {
    CCMenuItemSpriteSheet* item =
        CCMenuItemSpriteSheet::createNoDisabled(normal, pressed, this, menu_selector(InGameMenuLayer::Click));
    if (item != nullptr) m_buttonMenu->addChild(item, 1);
    return item;
}

LabelSprite* InGameMenuLayer::AddRunLabel(int captionId, std::function<std::string()> source,
                                          const engine::CCPoint& offset) {
    LabelSpriteDesc desc;
    desc.InitCaptionSource(TextManager::Instance().Text(1, captionId), source);
    desc.spacing = kLabelSpacing;
    LabelSprite* label = LabelSprite::create(desc);
    if (label == nullptr) return nullptr;
    addChild(label, 2);
    label->setScale(kLabelScale);
    label->setPosition(Centre(offset));
    return label;
}

engine::CCLabelBMFont* InGameMenuLayer::AddTitle(const engine::CCPoint& offset) {
    engine::CCLabelBMFont* title = engine::CCLabelBMFont::create("", TextManager::Instance().GetFontFile("fonts/title"));
    if (title == nullptr) return nullptr;
    addChild(title, 2);
    title->setScale(0.75f);
    PlaceAt(title, offset);
    return title;
}

void InGameMenuLayer::Click(engine::CCObject* sender) {
    // A press while a popup or the menu animates, or while another is handled, is dropped.
    if (PopupWindow::IsBusy() || m_clickLock) return;
    // The lock stays held when OnButton returns. It is given back by ReleaseClickLock, by the
    // answer to a confirmation, by a confirmation that fails to open, or by the next onEnter, so a
    // button that keeps the menu open has to see to one of these.
    m_clickLock = true;
    SoundManager::Instance().PlayEffect("ui_click");
    OnButton(sender);
}

void InGameMenuLayer::Confirm(std::function<void()> action) {
    if (m_levelFinished) {
        if (action) action();
        return;
    }
    m_pendingAction = std::move(action);
    MessageBox* box = MessageBox::createWithTextId(1, kConfirmTextId, MessageBox::kTypeAcceptReject, 1.f);
    if (box != nullptr) box->SetOwnerCallback([this](PopupResult* result) { OnConfirmResult(result); });
    // A question that cannot be shown leaves the menu usable.
    if (box == nullptr || !PopupWindow::Open(box)) m_clickLock = false;
}

void InGameMenuLayer::OnConfirmResult(PopupResult* result) {
    // The lock is released before the action runs, so a rejected or missing answer leaves the
    // buttons working. The refused action stays stored but does not run, and the next question
    // replaces it.
    m_clickLock = false;
    if (result != nullptr && result->value == MessageBox::kResultAccept && m_pendingAction) m_pendingAction();
}

void InGameMenuLayer::ShowVideoShare(bool force) {
    if (force || GameSettings::Instance().GetVideoAutoShow()) IInLevelHost::Current().ShowShareView();
}

int InGameMenuLayer::OnShareViewClosed(void* userData, VideoRecorderDelegate*, void*) {
    static_cast<InGameMenuLayer*>(userData)->AskAboutVideoSharing();
    return 0;
}

void InGameMenuLayer::AskAboutVideoSharing() {
    GameSettings& settings = GameSettings::Instance();
    if (!settings.GetVideoAutoShow() || settings.GetVideoQuestionShow()) return;
    MessageBox* box = MessageBox::createWithTextId(1, kVideoQuestionTextId, MessageBox::kTypeAcceptReject, 1.f);
    if (box != nullptr) {
        box->SetOwnerCallback([this](PopupResult* result) { OnVideoQuestionResult(result); });
        PopupWindow::Open(box);
    }
    // Asked, whether or not the scene took the question.
    settings.SetVideoQuestionShow(true);
}

void InGameMenuLayer::OnVideoQuestionResult(PopupResult* result) {
    // Only a clear rejection turns auto-show off; accepting, or closing without a result, leaves
    // the setting as it was.
    if (result != nullptr && result->value == MessageBox::kResultReject) GameSettings::Instance().SetVideoAutoShow(false);
}

}  // namespace game
