/*
 * Turns achievement and quest events into notices shown one at a time at the top of the screen.
 * Listen points the services' handlers at the last control initialised, and they push entries onto
 * its queue. Tick takes the front entry when the state is Idle, ShowNotice lays it out and starts
 * the fade-in, and the end of each fade moves the state on, to Shown and later back to Idle. The
 * child nodes may be null, so they are checked before use.
 */
#include "Game/Menus/AchievementControl.h"

#include <string>

#include "Game/Assets/FrameSprite.h"
#include "Game/Assets/LabelSprite.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuFrame.h"
#include "Game/Utils/ScreenUtils.h"
#include "Game/Foundation/StringUtils.h"

namespace game {

namespace {

constexpr int kTopCentre = 0x10 | 0x08;
constexpr float kLabelWidth = 500.f;
constexpr float kLabelScale = 0.45f;
constexpr float kRewardScale = 0.7f;
constexpr float kFrameScale = 0.85f;
constexpr float kQuestHeight = 30.f;
constexpr float kAchievementHeight = 60.f;
// Design points below the frame's top (which stands the inset below the screen's top edge).
constexpr float kFrameY = 0.f;
constexpr float kLabelY = -5.f;
constexpr float kRewardY = -13.f;
constexpr float kInside = 2.f;  // design points the reward keeps from the frame's edge
constexpr float kTextPadding = 24.f;  // frame units left and right of the text, inside the frame
constexpr float kSideGap = 2.f;       // design points between the frame and the side inset

// The control whose handlers the progress services hold; the services outlive every level.
AchievementControl* g_listening = nullptr;

// The handlers capture nothing and read g_listening when an event comes, so a new control takes
// the events over by replacing the pointer; an older one gets no further entries.
void Listen(AchievementControl* control) {
    g_listening = control;
    GameAchievements::Instance().SetCompletionListener([](GameAchievements&, AchievementId id) {
        if (g_listening != nullptr) g_listening->OnAchievementCompleted(id);
    });
    GameQuests& quests = GameQuests::Instance();
    quests.SetCompletedHandler([](GameQuests&, QuestID id) {
        if (g_listening != nullptr) g_listening->OnQuestCompleted(id);
    });
    quests.SetFailedHandler([](GameQuests&, QuestID id) {
        if (g_listening != nullptr) g_listening->OnQuestFailed(id);
    });
}

}  // namespace

AchievementControl* AchievementControl::create() {
    auto* control = new AchievementControl();
    if (!control->init()) {
        delete control;
        return nullptr;
    }
    control->autorelease();
    return control;
}

AchievementControl::~AchievementControl() {
    // A newer level's control may have taken the events over already.
    if (g_listening != this) return;
    // Pointer and handlers are both dropped, or a later event would be pushed onto the queue of a
    // deleted control.
    g_listening = nullptr;
    GameAchievements::Instance().SetCompletionListener(nullptr);
    GameQuests::Instance().SetCompletedHandler(nullptr);
    GameQuests::Instance().SetFailedHandler(nullptr);
}

bool AchievementControl::init() {
    if (!engine::CCNodeRGBA::init()) return false;
    m_menu = FenwaxMenu::create();
    if (m_menu != nullptr) addChild(m_menu);

    // One line: the frame is as tall as one line makes it (a wrapped line ran over the reward).
    m_label = engine::CCLabelBMFont::create("", TextManager::Instance().GetFontFile("fonts/basic"),
                                            engine::kCCLabelAutomaticWidth, engine::kCCTextAlignmentCenter);
    if (m_label != nullptr) {
        addChild(m_label, 1);
        m_label->setScale(kLabelScale);
        PlaceFromTop(m_label, kLabelY);
    }

    LabelSpriteDesc reward;
    reward.InitIcon("ui_crystal_small.png", StringUtils::IntToStringPadded(GameAchievements::kReward, 0));
    m_reward = LabelSprite::create(reward);
    if (m_reward != nullptr) {
        m_reward->setScale(kRewardScale);
        PlaceFromTop(m_reward, kRewardY);
        addChild(m_reward, 1);
    }

    setVisible(false);
    Listen(this);
    schedule(schedule_selector(AchievementControl::Tick));
    m_state = State::Idle;
    m_shownTime = 0.f;
    m_frameWidth = m_frameHeight = 0.f;
    // The fades run on this node alone; cascading carries its opacity down to the label, reward
    // and frame.
    setCascadeOpacityEnabled(true);
    return true;
}

// Negative y goes down, and the inset is added to that depth: with an inset of 17, the label's -5
// puts it 22 points below the top edge.
void AchievementControl::PlaceFromTop(engine::CCNode* node, float y) {
    ScreenUtils::NodeSetPosOnScreen(node, kTopCentre, engine::CCPoint(0.f, y - m_topInset), true);
}

// Measures a frame that is built but never added to the tree, scales it as a notice's frame is
// scaled and turns the height back into design points. Should the frame fail to build, the bare
// inner height stands in: 60 * 0.85 = 51, and an inset of 17 gives 68.
float AchievementControl::GetBandDepth() const {
    FrameSpriteDesc desc = MenuFrame::Shadowed();
    desc.innerSize = engine::CCSize(kLabelWidth, kAchievementHeight);
    desc.border = engine::CCSize(0.f, 0.f);
    float height = kAchievementHeight * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    if (FrameSprite* tallest = FrameSprite::create(desc)) height = tallest->getContentSize().height;
    return m_topInset + height * kFrameScale / ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
}

void AchievementControl::SetTopInset(float points) {
    m_topInset = points;
    if (m_label != nullptr) PlaceFromTop(m_label, kLabelY);
    if (m_reward != nullptr) PlaceFromTop(m_reward, kRewardY);
    if (m_frame != nullptr) PlaceFromTop(m_frame, kFrameY);
}

// The text's drawn width is divided by the frame's scale because the frame is shrunk afterwards:
// text drawn 85 wide gives 85 / 0.85 + 48 = 148 inside, drawn as 125.8, which is the text plus
// 20.4 either side.
void AchievementControl::FrameText(float height) {
    // The frame's inside holds the text with some room either side.
    const float width =
        m_label != nullptr ? m_label->getContentSize().width * m_label->getScale() / kFrameScale + 2.f * kTextPadding : 0.f;
    // An unchanged size keeps the frame. One that failed to build leaves m_frame null, so the next
    // call tries again even at the same size.
    if (m_frame != nullptr && width == m_frameWidth && height == m_frameHeight) return;
    if (m_frame != nullptr) m_frame->removeFromParentAndCleanup(true);
    FrameSpriteDesc desc = MenuFrame::Shadowed();
    desc.innerSize = engine::CCSize(width, height);
    desc.border = engine::CCSize(0.f, 0.f);
    m_frame = FrameSprite::create(desc);
    if (m_frame != nullptr) {
        addChild(m_frame, 0);
        PlaceFromTop(m_frame, kFrameY);
        m_frame->setScale(kFrameScale);
    }
    m_frameWidth = width;
    m_frameHeight = height;
}

void AchievementControl::Tick(float dt) {
    if (!m_queue.empty() && m_state == State::Idle) {
        // Copied, since pop_front destroys the element. If ShowNotice returns early the state is
        // still Idle, and the next Tick goes on to the next entry.
        const Entry entry = m_queue.front();
        m_queue.pop_front();
        ShowNotice(entry);
    }
    if (m_state == State::Shown) {
        m_shownTime += dt;
        if (m_shownTime > kHoldSeconds) HideNotice();
    }
}

void AchievementControl::ShowNotice(const Entry& entry) {
    TextManager& texts = TextManager::Instance();
    float height = kQuestHeight;
    std::string text;
    // Completed and failed quests are queued alike; the text depends on the quest's state now, not
    // on which event came.
    if (entry.achievement == AchievementNone) {
        // A quest replaced before its notice came up has nothing left to announce.
        bool failed = false;
        try {
            failed = GameQuests::Instance().IsFailed(entry.quest);
        } catch (const std::exception&) {
            return;
        }
        text = texts.Text(1, failed ? 53 : 52);
        if (m_reward != nullptr) m_reward->setVisible(false);
    } else {
        text = texts.Text(1, 51);
        StringUtils::ReplaceAll(text, "{0}", texts.Text(6, entry.achievement));
        height = kAchievementHeight;
        if (m_reward != nullptr) m_reward->setVisible(true);
    }
    m_state = State::FadingIn;
    if (m_label != nullptr) {
        m_label->setString(text.c_str());
        m_label->setScale(kLabelScale);
    }
    FrameText(height);
    // The frame stays clear of the sides' insets: a text too long for the room is drawn smaller.
    if (m_label != nullptr && m_frame != nullptr) {
        const float scaleX = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
        const float room = engine::CCDirector::sharedDirector()->getVisibleSize().width - 2.f * (m_sideInset + kSideGap) * scaleX;
        // What the frame adds around the text. It stays the same when the text shrinks, so fitting
        // the text to room - rim makes the frame just fill the room: with room 600, a frame 700
        // wide around text 640 wide has a rim of 60, and the text is fitted to 540.
        const float rim = ScreenUtils::NodeWorldBox(m_frame).size.width - m_label->getContentSize().width * m_label->getScale();
        if (room - rim > 0.f && ScreenUtils::NodeWorldBox(m_frame).size.width > room) {
            ScreenUtils::FitNodeWidth(m_label, room - rim, kLabelScale);
            FrameText(height);
        }
    }

    // The reward stands inside the frame, whatever the font makes of the text above it.
    if (m_reward != nullptr && m_reward->isVisible() && m_frame != nullptr) {
        // Put back first, because the last notice's NodeKeepInside may have shifted it.
        PlaceFromTop(m_reward, kRewardY);
        ScreenUtils::NodeKeepInside(m_reward, m_frame, kInside * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode));
    }
    setVisible(true);
    setOpacity(0);
    runAction(engine::CCSequence::createWithTwoActions(engine::CCFadeIn::create(kFadeSeconds),
                                                       engine::CCCallFunc::create([this] {
                                                           m_state = State::Shown;
                                                           m_shownTime = 0.f;
                                                       })));
}

void AchievementControl::HideNotice() {
    // FadingOut stops Tick from calling this again, and Idle comes only at the fade's end, so the
    // next notice waits until this one is gone.
    m_state = State::FadingOut;
    runAction(engine::CCSequence::createWithTwoActions(engine::CCFadeOut::create(kFadeSeconds),
                                                       engine::CCCallFunc::create([this] {
                                                           m_state = State::Idle;
                                                           setVisible(false);
                                                       })));
}

}  // namespace game
