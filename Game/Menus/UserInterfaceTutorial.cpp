// The HUD's lessons: the tutorial's messages, the arrows and touch markers that show the gesture
// to make, the praise for a finished step, and the custom hints of ordinary levels.
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Menus/TouchIndicator.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Texts/TextManager.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

using engine::CCPoint;
using ScreenUtils::AlignBottom;
using ScreenUtils::AlignCenterX;
using ScreenUtils::AlignCenterY;
using ScreenUtils::AlignLeft;
using ScreenUtils::AlignRight;

// Seconds of the fades that hide and show the messages, and of the one that hides a finished
// step's hints.
constexpr float kMessageFade = 0.2f;
constexpr float kMessageWidth = 350.f;
constexpr float kFitWidth = 300.f;
constexpr float kFitScale = 0.8f;
constexpr int kFightStep = 5;
constexpr int kStepMessages = 2;   // text category of the steps' messages
constexpr int kFightPrompts = 3;   // text category of the fight step's prompts
constexpr int kStrikePrompt = 3;   // the fight step's last prompt: tap to strike

void Place(engine::CCNode* node, int flags, const CCPoint& offset) {
    ScreenUtils::NodeSetPosOnScreen(node, flags, offset, true);
}

const char* Font() { return TextManager::Instance().GetFontFile("fonts/basic"); }

}  // namespace

// The welcome text sits in the same label the step messages use, so the first ShowTutorialMessage
// fades it out and puts the step's text in its place. It stays 30 points above the bottom edge,
// because CreateTutorialMessage places only a label it has just made.
void UserInterfaceLayer::CreateTutorialWelcome() {
    m_messageLabel = engine::CCLabelBMFont::create(TextManager::Instance().Text(1, 30).c_str(), Font());
    if (m_messageLabel == nullptr) return;
    addChild(m_messageLabel, 0);
    Place(m_messageLabel, AlignCenterX | AlignBottom, CCPoint(0, 30));
}

// The step is stored at once, because CreateTutorialMessage reads it only when the old text has
// faded out. If step 2 is asked for while the text is still fading for step 1, the first sequence
// is dropped and only step 2's text appears. The current step asked for again does nothing.
void UserInterfaceLayer::ShowTutorialMessage(int step) {
    if (step == m_messageStep) return;
    m_messageStep = step;
    if (m_messageLabel == nullptr || m_messageLabel->getOpacity() == 0) {
        CreateTutorialMessage();
        return;
    }
    m_messageLabel->stopAllActions();
    m_messageLabel->runAction(engine::CCSequence::createWithTwoActions(
        engine::CCFadeOut::create(kMessageFade), engine::CCCallFunc::create([this] { CreateTutorialMessage(); })));
}

// A new label is empty, wraps its lines at kMessageWidth and has no position yet, so the caller
// must place it.
void UserInterfaceLayer::EnsureMessageLabel() {
    if (m_messageLabel != nullptr) return;
    m_messageLabel = engine::CCLabelBMFont::create("", Font(), kMessageWidth, engine::kCCTextAlignmentCenter);
    if (m_messageLabel != nullptr) addChild(m_messageLabel, 0);
}

void UserInterfaceLayer::CreateTutorialMessage() {
    if (m_messageLabel == nullptr) {
        EnsureMessageLabel();
        if (m_messageLabel == nullptr) return;
        Place(m_messageLabel, AlignCenterX | AlignBottom, CCPoint(0, 15));
    }
    m_messageLabel->setString(TextManager::Instance().Text(kStepMessages, m_messageStep).c_str());
    // Hidden first, since a new label is opaque and the text would show before the fade starts.
    m_messageLabel->setOpacity(0);
    m_messageLabel->runAction(engine::CCFadeIn::create(kMessageFade));
    FitMessage();
}

// Runs after a change of text, as the label's width follows its string.
void UserInterfaceLayer::FitMessage() {
    if (m_messageLabel != nullptr) ScreenUtils::FitNodeWidth(m_messageLabel, kFitWidth, kFitScale);
}

void UserInterfaceLayer::OnTutorialStepDone(int step) {
    if (m_messageLabel != nullptr && m_messageLabel->getOpacity() != 0) {
        // Also drops a message change still waiting for its fade-out, so the next text does not
        // come up beside the praise.
        m_messageLabel->stopAllActions();
        m_messageLabel->runAction(engine::CCFadeOut::create(kMessageFade));
    }
    if (m_praiseLabel == nullptr) {
        m_praiseLabel = engine::CCLabelBMFont::create("", Font());
        if (m_praiseLabel != nullptr) {
            addChild(m_praiseLabel, 0);
            Place(m_praiseLabel, AlignCenterX | AlignBottom, CCPoint(0, 30));
        }
    }
    if (m_praiseLabel != nullptr && !m_praise.empty()) {
        const int index = Random::Int(0, static_cast<int32_t>(m_praise.size()));
        m_praiseLabel->setString(m_praise[static_cast<size_t>(index)].c_str());
        m_praiseLabel->stopAllActions();
        m_praiseLabel->setOpacity(0);
        // Takes 1.2 seconds in all: 0.5 in, 0.5 held, 0.2 out. A step done sooner restarts it with
        // a newly drawn line.
        m_praiseLabel->runAction(engine::CCSequence::create(engine::CCFadeIn::create(0.5f),
                                                            engine::CCDelayTime::create(0.5f),
                                                            engine::CCFadeOut::create(0.2f), nullptr));
    }
    // The ring runs actions of its own, which the marker's fade does not end, so they are stopped
    // here. Faded hints stay in m_hints, as invisible children, until the next ClearTutorialHints.
    for (engine::CCNode* hint : m_hints) {
        if (auto* marker = dynamic_cast<TouchIndicator*>(hint); marker != nullptr && marker->GetRing() != nullptr)
            marker->GetRing()->stopAllActions();
        hint->runAction(engine::CCFadeTo::create(kMessageFade, 0));
    }
    // The fight step's hints go at once, without their fade. The emptied list also lets a later
    // strike prompt build its marker again.
    if (step == kFightStep) ClearTutorialHints();
}

// Removal can free the nodes, so the raw pointers are dropped with them. m_fightPrompt keeps its
// value, which is why ShowTutorialHint also checks the list before it keeps a marker.
void UserInterfaceLayer::ClearTutorialHints() {
    for (engine::CCNode* hint : m_hints) hint->removeFromParentAndCleanup(true);
    m_hints.clear();
}

engine::CCSprite* UserInterfaceLayer::AddArrow(bool up) {
    engine::CCSprite* arrow = TextureManager::Instance().CreateSprite("tutorial_arrow.png", 1);
    if (arrow == nullptr) return nullptr;
    addChild(arrow, 0);
    Place(arrow, AlignCenterX | AlignCenterY, CCPoint(100, up ? -50.f : 50.f));
    arrow->setAnchorPoint(CCPoint(0.5f, 0.5f));
    arrow->setFlipY(!up);
    arrow->setOpacity(0);
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    // Fade and flight both last 0.6 seconds (0.1 + 0.4 + 0.1). An up arrow goes from 50 design
    // points below the centre to 150 above it, a down arrow the other way.
    arrow->runAction(engine::CCSpawn::createWithTwoActions(
        engine::CCSequence::create(engine::CCFadeIn::create(0.1f), engine::CCDelayTime::create(0.4f),
                                   engine::CCFadeOut::create(0.1f), nullptr),
        engine::CCMoveBy::create(0.6f, CCPoint(0, (up ? 200.f : -200.f) * sy))));
    return arrow;
}

// Records the marker in m_hints itself, while AddArrow leaves that to its caller.
engine::CCNode* UserInterfaceLayer::AddMarker(bool left) {
    TouchIndicator* marker = TouchIndicator::create();
    if (marker == nullptr) return nullptr;
    addChild(marker, 0);
    Place(marker, (left ? AlignLeft : AlignRight) | AlignBottom, CCPoint(left ? 60.f : -60.f, 40));
    m_hints.push_back(marker);
    return marker;
}

void UserInterfaceLayer::ShowTutorialHint(int step, int kind) {
    switch (step) {
        case 0:
        case 1:
            ClearTutorialHints();
            if (engine::CCSprite* arrow = AddArrow(true)) m_hints.push_back(arrow);
            break;
        case 2:
            ClearTutorialHints();
            if (engine::CCSprite* arrow = AddArrow(false)) m_hints.push_back(arrow);
            break;
        case 3:
            ClearTutorialHints();
            AddMarker(true);
            AddMarker(false);
            break;
        case 4:
            ClearTutorialHints();
            AddMarker(false);
            break;
        case kFightStep:
            // The strike prompt is asked for at every step the hero does not block: the marker
            // already showing stays, its ring playing on.
            if (kind == kStrikePrompt && m_fightPrompt == kind && !m_hints.empty()) return;
            ClearTutorialHints();
            m_fightPrompt = kind;
            // Outside a tutorial there may be no message label: the text has nowhere to go.
            if (kind != 0 && m_messageLabel != nullptr) {
                // A fade or message change still running would hide the prompt or replace it with
                // the step's message.
                m_messageLabel->stopAllActions();
                m_messageLabel->setOpacity(255);
                m_messageLabel->setString(TextManager::Instance().Text(kFightPrompts, kind).c_str());
            }
            // Prompt 1 marks both sides and prompt 3 the right one; prompt 2 has text alone, and 0
            // only clears the hints.
            if (kind == 1) {
                AddMarker(true);
                AddMarker(false);
            } else if (kind == 3) {
                AddMarker(false);
            }
            break;
        default:
            return;
    }
    FitMessage();
}

void UserInterfaceLayer::ShowCustomHint(int id) {
    if (GameSettings::Instance().GetButtonControl()) return;
    EnsureMessageLabel();
    // 0 means no new text: ids 0 to 2 leave the string as it is.
    int textId = 0;
    switch (id) {
        case 0:
            ClearTutorialHints();
            if (m_messageLabel != nullptr) m_messageLabel->runAction(engine::CCFadeOut::create(kMessageFade));
            break;
        case 1:
        case 2:
            // Not recorded: the arrow stays, transparent, after its animation.
            AddArrow(id == 1);
            break;
        case 3:
            ClearTutorialHints();
            AddMarker(false);
            textId = 108;
            break;
        case 4:
        case 5:
            ClearTutorialHints();
            AddMarker(true);
            AddMarker(false);
            textId = id == 4 ? 109 : 110;
            break;
        default:
            return;
    }
    if (textId != 0 && m_messageLabel != nullptr) {
        m_messageLabel->setString(TextManager::Instance().Text(1, textId).c_str());
        // Placed each time, as the label may be new and unplaced, or the welcome text standing at
        // 30. Stopping its actions ends a fade-out begun by hint 0, which would otherwise work
        // against the fade-in.
        Place(m_messageLabel, AlignCenterX | AlignBottom, CCPoint(0, 15));
        m_messageLabel->stopAllActions();
        m_messageLabel->setOpacity(0);
        m_messageLabel->runAction(engine::CCFadeIn::create(kMessageFade));
    }
    FitMessage();
}

}  // namespace game
