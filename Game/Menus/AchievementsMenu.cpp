/*
 * Builds a page with two tabs, one listing achievements and one showing scores, of which one is
 * current at a time. Each tab carries its own frame, title and list as children, and Select and
 * Deselect slide them in and out. A tab's first Select fires onFirstSelect, which builds its fixed
 * contents, and every Select then fires onSelect, which brings them up to date. Buttons and tabs
 * all report to OnButton, which tells them apart by sender. Scores come back through callbacks
 * that check m_alive, since the page may be gone by then.
 */
#include "Game/Menus/AchievementsMenu.h"

#include <algorithm>
#include <cstdlib>

#include "Game/Assets/FrameSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuFrame.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/PopupWindow.h"
#include "Game/UI/ProgressBar.h"
#include "Game/UI/ScrollingList.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

using engine::CCPoint;

constexpr int kTextCategory = 1;
constexpr int kTabTitles = 19;
constexpr int kAchievementNames = 6;
constexpr int kAchievementDescriptions = 7;
constexpr int kTextUpdating = 35;
constexpr int kTextNoScores = 36;
constexpr float kSlide = 300.f;
constexpr float kRowTextWidth = 140.f;  // of a row's name and description
// Design points: the frame's gap to the screen's right edge, the tabs' to the frame, the title's
// to the tabs and to the screen's left edge.
constexpr float kFrameRight = 7.f;
constexpr float kTabGap = 1.f;
constexpr float kTitleGap = 5.f;

float ScaleX() { return ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode); }
float ScaleY() { return ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode); }

void At(engine::CCNode* node, const CCPoint& offset) { ScreenUtils::NodeSetPos(node, CCPoint(0, 0), offset, false); }

engine::CCLabelBMFont* Label(const std::string& text, const char* font) {
    return engine::CCLabelBMFont::create(text.c_str(), TextManager::Instance().GetFontFile(font));
}

// Wraps a member function as a plain function for the tabs' event slots. The cast is unchecked, so
// the target stored with it has to be an AchievementsMenu pointer.
template <void (AchievementsMenu::*Handler)()>
void Thunk(void* target, void*, void*) {
    (static_cast<AchievementsMenu*>(target)->*Handler)();
}

// The mark, gauge and percent are made here but stay hidden; Achievements_OnUpdate finds them by
// tag and decides which to show. Positions are offsets from the row's origin, with the parts
// hanging below it. A part that fails to build is left out.
engine::CCNode* AchievementRow(const AchievementDesc& desc, bool last) {
    engine::CCNode* row = engine::CCNode::create();
    TextManager& texts = TextManager::Instance();
    engine::CCLabelBMFont* name = Label(texts.Text(kAchievementNames, desc.id), "fonts/basic");
    float nameScale = 0.62f;
    if (name != nullptr) {
        name->setAnchorPoint(CCPoint(0, 0.5f));
        ScreenUtils::FitNodeWidth(name, kRowTextWidth, 0.62f);
        nameScale = name->getScale();
        At(name, CCPoint(-48, -5));
        row->addChild(name);
    }
    std::string text = texts.Text(kAchievementDescriptions, desc.id);
    if (desc.distance)
        StringUtils::ReplaceAll(text, "{threshold}", StringUtils::FormatDistance(static_cast<float>(desc.threshold), true));
    else
        StringUtils::ReplaceNumber(text, "{threshold}", static_cast<float>(desc.threshold));
    // Wrapped at the width it is fitted to, as drawn (the line width is in the label's own units,
    // before its scale): a long description takes two lines under its name, not four that reach
    // down onto the next row's.
    const float descriptionScale = 0.8f * nameScale;
    // With the name at 0.62 the description's scale is 0.496, so lines wrap at 140 / 0.496, about
    // 282 label units, which is 140 once drawn.
    if (engine::CCLabelBMFont* description = engine::CCLabelBMFont::create(
            text.c_str(), texts.GetFontFile("fonts/basic"),
            kRowTextWidth / descriptionScale, engine::kCCTextAlignmentLeft)) {
        description->setAnchorPoint(CCPoint(0, 1));
        ScreenUtils::FitNodeWidth(description, kRowTextWidth, descriptionScale);
        At(description, CCPoint(-47.5f, -15));
        row->addChild(description);
    }
    if (engine::CCSprite* mark = TextureManager::Instance().CreateSprite("Achievements/progress_complete.png", 1)) {
        At(mark, CCPoint(-75, -20));
        mark->setVisible(false);
        row->addChild(mark, 1, AchievementsMenu::kTagComplete);
    }
    float overhang = 0.f;  // of the gauge above the row's top
    if (ProgressBar* gauge = ProgressBar::create("Achievements/progress_background.png",
                                                 "Achievements/progress_foreground.png", 100, false)) {
        At(gauge, CCPoint(-75, -20));
        // Neither the gauge nor the row has a parent yet, so the world box is in the row's own
        // coordinates, and a top edge above 0 is the overhang.
        overhang = std::max(0.f, ScreenUtils::NodeWorldBox(gauge).getMaxY());
        gauge->setVisible(false);
        row->addChild(gauge, 0, AchievementsMenu::kTagGauge);
    }
    if (desc.cumulative) {
        if (engine::CCLabelBMFont* percent = Label("", "fonts/small")) {
            percent->setScale(0.7f);
            At(percent, CCPoint(-75, -12));
            percent->setVisible(false);
            row->addChild(percent, 0, AchievementsMenu::kTagPercent);
        }
    }
    // The gauge stands taller than the row's line: every part is lowered by what it would reach
    // above the row, so that the first row keeps inside the list's window.
    if (overhang > 0.f && row->getChildren() != nullptr)
        for (engine::CCObject* child : *row->getChildren()) {
            // An overhang of 6 takes a part at y -10 to -16 and brings the gauge's top down to 0.
            auto* node = static_cast<engine::CCNode*>(child);
            node->setPositionY(node->getPositionY() - overhang);
        }
    // The text and gauge reach below the row's line and no row follows the last one, so it gets
    // 110 design points of height in place of 25.
    row->setContentSize(engine::CCSize(200 * ScaleX(), (last ? 110 : 25) * ScaleY()));
    return row;
}

// Rank is centred, name left-aligned and score right-aligned on fixed points, so the columns line
// up whatever the length of the numbers. A row marked as own keeps the label's colour and the
// others are greyed.
engine::CCNode* ScoreRow(const Score& score, bool last) {
    engine::CCNode* row = engine::CCNode::create();
    struct Part {
        std::string text;
        CCPoint anchor;
        CCPoint offset;
    } parts[] = {{StringUtils::IntToString(score.rank) + ".", CCPoint(0.5f, 0.5f), CCPoint(-88, -4)},
                 {score.name, CCPoint(0, 0.5f), CCPoint(-70, -4)},
                 {StringUtils::IntToString(score.score), CCPoint(1, 0.5f), CCPoint(90, -4)}};
    for (const Part& part : parts) {
        engine::CCLabelBMFont* label = Label(part.text, "fonts/basic");
        if (label == nullptr) continue;
        label->setScale(0.5f);
        label->setAnchorPoint(part.anchor);
        At(label, part.offset);
        if (!score.own) label->setColor(engine::ccc3(160, 160, 160));
        row->addChild(label);
    }
    row->setContentSize(engine::CCSize(200 * ScaleX(), last ? 15 : 5));
    return row;
}

}  // namespace

// ---- a tab ---------------------------------------------------------------------------------------

AchievementsMenu::ReportingCategory* AchievementsMenu::ReportingCategory::create(int index, const std::string& imageBase,
                                                                                 int spacing) {
    auto* tab = new ReportingCategory();
    if (!tab->Init(index, imageBase, spacing)) {
        delete tab;
        return nullptr;
    }
    tab->autorelease();
    return tab;
}

// Fails only when the off item cannot be built or taken on. The frame, title and list may be null
// afterwards, which is why Select and Deselect check each of them.
bool AchievementsMenu::ReportingCategory::Init(int tabIndex, const std::string& imageBase, int spacing) {
    const std::string off = imageBase + "_off.png";
    const std::string on = imageBase + "_on.png";
    CCMenuItemSpriteSheet* offItem = CCMenuItemSpriteSheet::createNoTarget(off.c_str(), off.c_str());
    CCMenuItemSpriteSheet* onItem = CCMenuItemSpriteSheet::createNoTarget(on.c_str(), on.c_str());
    if (offItem == nullptr || !initWithItem(offItem)) return false;
    // The off item is sub-item 0 and this one sub-item 1, the indices that Deselect and Select
    // set.
    if (onItem != nullptr) addSubItem(onItem);
    index = tabIndex;

    FrameSpriteDesc desc = MenuFrame::Standard();
    desc.innerSize = engine::CCSize(180, 200);
    frame = FrameSprite::create(desc);
    if (frame != nullptr) {
        frame->setVisible(false);
        addChild(frame, 0);
    }
    title = Label(TextManager::Instance().Text(kTabTitles, index), "fonts/title");
    if (title != nullptr) {
        title->setVisible(false);
        title->setAnchorPoint(CCPoint(0.5f, 1));
        ScreenUtils::FitNodeWidth(title, 180, 0.75f);
        addChild(title, 6);
    }
    list = ScrollingList::create(true);
    if (list != nullptr) {
        const engine::CCSize size = frame != nullptr ? frame->getContentSize() : engine::CCSize(180, 200);
        // The content size is divided by the scale, then cut by 4 each way: a frame 380 wide at a
        // scale of 2 gives a list 186 wide. Select later fits the list into the frame.
        list->SetSize(engine::CCSize(size.width / ScreenUtils::GetScaleX(3) - 4, size.height / ScreenUtils::GetScaleY(3) - 4));
        list->spacing = static_cast<float>(spacing);
        list->setVisible(false);
        // Both tabs' lists take the same place on the screen, so an unselected one must not take
        // touches.
        list->touchEnabled = false;
        addChild(list, 3);
    }
    return true;
}

// Puts the parts at their resting places first and only then, unless immediate, moves them out and
// slides them back by the same distance. Positions are set afresh each time, so a slide that was
// cut short leaves no offset behind.
void AchievementsMenu::ReportingCategory::Select(bool immediate) {
    if (!shownOnce) {
        // Fires before onSelect below, so the rows or the status label exist by the time onSelect
        // fills them in.
        onFirstSelect.Fire(this, nullptr);
        shownOnce = true;
    }
    // The current tab cannot be tapped again, which would otherwise flip its image back to off.
    setEnabled(false);
    if (list != nullptr) list->touchEnabled = true;
    if (frame != nullptr) ScreenUtils::NodeSetPosOnScreen(frame, ScreenUtils::AlignRight | ScreenUtils::AlignTop, CCPoint(-kFrameRight, -20), true);
    if (title != nullptr) {
        ScreenUtils::NodeSetPosOnScreen(title, ScreenUtils::AlignLeft | ScreenUtils::AlignTop, CCPoint(110, -20), false);
        // On a narrower screen the title keeps left of the tabs beside the frame.
        const float left = engine::CCDirector::sharedDirector()->getVisibleOrigin().x;
        ScreenUtils::NodeFitLeftOf(title, ScreenUtils::NodeWorldBox(this).getMinX() - kTitleGap * ScaleX(), left + kTitleGap * ScaleX());
    }
    if (list != nullptr) {
        ScreenUtils::NodeSetPosOnScreen(list, ScreenUtils::AlignRight | ScreenUtils::AlignTop, CCPoint(-113, -137), true);
        // The rows scroll inside the frame's rim, not over its wood.
        if (frame != nullptr) list->FitInto(frame, MenuFrame::kRim);
    }
    if (!immediate) {
        if (title != nullptr) {
            title->stopAllActions();
            title->setPosition(title->getPosition() + CCPoint(0, kSlide));
            title->runAction(engine::CCEaseOut::create(engine::CCMoveBy::create(0.4f, CCPoint(0, -kSlide)), 2.5f));
        }
        for (engine::CCNode* node : {static_cast<engine::CCNode*>(frame), static_cast<engine::CCNode*>(list)}) {
            if (node == nullptr) continue;
            // A Deselect still sliding out ends in OnDeselected, which would hide the parts again
            // after they are shown here; stopping the list's actions cancels that call as well.
            node->stopAllActions();
            node->setPosition(node->getPosition() + CCPoint(kSlide, 0));
            node->runAction(engine::CCEaseOut::create(engine::CCMoveBy::create(0.4f, CCPoint(-kSlide, 0)), 2.5f));
        }
    }
    for (engine::CCNode* node : {static_cast<engine::CCNode*>(title), static_cast<engine::CCNode*>(frame),
                                 static_cast<engine::CCNode*>(list)})
        if (node != nullptr) node->setVisible(true);
    setSelectedIndex(1);
    onSelect.Fire(this, nullptr);
}

void AchievementsMenu::ReportingCategory::Deselect() {
    setEnabled(true);
    setSelectedIndex(0);
    if (list != nullptr) list->touchEnabled = false;
    if (title != nullptr) {
        title->stopAllActions();
        title->runAction(engine::CCEaseIn::create(engine::CCMoveBy::create(0.3f, CCPoint(0, kSlide)), 2.0f));
    }
    if (frame != nullptr) {
        frame->stopAllActions();
        frame->runAction(engine::CCEaseIn::create(engine::CCMoveBy::create(0.3f, CCPoint(kSlide, 0)), 2.0f));
    }
    if (list != nullptr) {
        list->stopAllActions();
        list->runAction(engine::CCSequence::createWithTwoActions(
            engine::CCEaseIn::create(engine::CCMoveBy::create(0.3f, CCPoint(kSlide, 0)), 2.0f),
            engine::CCCallFunc::create(this, callfunc_selector(AchievementsMenu::ReportingCategory::OnDeselected))));
    } else {
        OnDeselected();
    }
}

void AchievementsMenu::ReportingCategory::OnDeselected() {
    for (engine::CCNode* node : {static_cast<engine::CCNode*>(title), static_cast<engine::CCNode*>(frame),
                                 static_cast<engine::CCNode*>(list)})
        if (node != nullptr) node->setVisible(false);
}

// ---- the page ------------------------------------------------------------------------------------

AchievementsMenu* AchievementsMenu::create() {
    auto* page = new AchievementsMenu();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

// Score requests may still be pending; clearing the flag tells their callbacks to leave this page
// alone.
AchievementsMenu::~AchievementsMenu() { *m_alive = false; }

bool AchievementsMenu::init() {
    if (!BaseMenuPage::init()) return false;
    if (ReportingCategory* tab = AddCategory(kTabAchievements, "Achievements/ach_ach", 35)) {
        // The slots are filled before any Select, which first happens in Show; setting them later
        // would lose the one-time onFirstSelect.
        tab->onFirstSelect = {this, Thunk<&AchievementsMenu::Achievements_OnInit>};
        tab->onSelect = {this, Thunk<&AchievementsMenu::Achievements_OnUpdate>};
    }
    if (ReportingCategory* tab = AddCategory(kTabLeaderboards, "Achievements/ach_leaderboards", 5)) {
        tab->onFirstSelect = {this, Thunk<&AchievementsMenu::Leaderboards_OnInit>};
        tab->onSelect = {this, Thunk<&AchievementsMenu::Leaderboards_OnUpdate>};
    }
    // Null if that tab could not be built, so m_current is checked before it is used. The tab is
    // not selected until Show.
    m_current = GetCategory(kTabAchievements);
    const auto selector = menu_selector(AchievementsMenu::OnButton);
    m_back = BackButton::create(this, selector);
    if (m_back != nullptr) {
        m_menu->addChild(m_back, 1);
        ScreenUtils::NodeSetPosOnScreen(m_back, ScreenUtils::AlignRight | ScreenUtils::AlignBottom, CCPoint(-10, 10), true);
    }
    m_gameCenter = CCMenuItemSpriteSheet::createNoDisabled("Buttons/btn_gamecenter_off.png", "Buttons/btn_gamecenter_on.png",
                                                           this, selector);
    if (m_gameCenter != nullptr) {
        m_menu->addChild(m_gameCenter);
        ScreenUtils::NodeSetPosOnScreen(m_gameCenter, ScreenUtils::AlignLeft | ScreenUtils::AlignBottom, CCPoint(10, 7), true);
    }
    return true;
}

// Asking for an index that exists returns its tab unchanged and ignores the image and spacing
// given.
AchievementsMenu::ReportingCategory* AchievementsMenu::AddCategory(int index, const std::string& imageBase, int spacing) {
    auto it = m_categories.find(index);
    if (it != m_categories.end()) return it->second;
    ReportingCategory* tab = ReportingCategory::create(index, imageBase, spacing);
    if (tab == nullptr) return nullptr;
    m_categories[index] = tab;
    m_menu->addChild(tab, 1);
    // The new tab is already counted, so the first stands at 40 - 50 = -10 and the second at 40 -
    // 100 = -60 design points from the top.
    const float n = static_cast<float>(m_categories.size());
    // The tabs stand at the frame's left side, off its border.
    const float frameWidth = tab->frame != nullptr ? tab->frame->getContentSize().width / ScaleX() : 0.f;
    ScreenUtils::NodeSetPosOnScreen(tab, ScreenUtils::AlignRight | ScreenUtils::AlignTop,
                                    CCPoint(-(kFrameRight + frameWidth + kTabGap), 40 - 50 * n), true);
    tab->setTarget(this, menu_selector(AchievementsMenu::OnButton));
    return tab;
}

AchievementsMenu::ReportingCategory* AchievementsMenu::GetCategory(int index) const {
    auto it = m_categories.find(index);
    return it != m_categories.end() ? it->second : nullptr;
}

// Select runs on every Show, so the progress or the scores are asked for again each time the page
// comes up.
void AchievementsMenu::Show(int sceneMode, bool reshow) {
    BaseMenuPage::Show(sceneMode, reshow);
    if (m_current != nullptr) m_current->Select(true);
}

// Goes through OnButton so that the back key gets the same popup check and sound as the button. If
// the button could not be built, the null sender makes OnButton return and nothing happens.
void AchievementsMenu::OnBack() { OnButton(m_back); }

void AchievementsMenu::OnButton(engine::CCObject* sender) {
    if (PopupWindow::IsBusy() || sender == nullptr) return;
    SoundManager::Instance().PlayEffect("ui_click");
    if (sender == m_back) CallBackHandler();
    if (sender == m_gameCenter) {
        GameServices& services = GameServices::Instance();
        // The button opens the service's own view for the current tab; a service that is not there
        // opens nothing.
        if (m_current != nullptr && m_current->index == kTabAchievements) {
            if (IAchievements* achievements = services.Achievements()) achievements->ShowAchievements();
        } else if (ILeaderboards* leaderboards = services.Leaderboards()) {
            leaderboards->ShowLeaderboards();
        }
    }
    for (const auto& [index, tab] : m_categories) {
        if (sender != tab || tab == m_current) continue;
        if (m_current != nullptr) m_current->Deselect();
        // Set before Select: onSelect may ask for scores, and OnScores drops them unless the
        // leaderboard tab is already current.
        m_current = tab;
        tab->Select(false);
        break;
    }
}

// Rows are built once and kept; the id stored with each item is how Achievements_OnUpdate finds
// its descriptor. The last row is flagged for its extra height, and an empty list adds none.
void AchievementsMenu::Achievements_OnInit() {
    ReportingCategory* tab = GetCategory(kTabAchievements);
    if (tab == nullptr || tab->list == nullptr) return;
    const std::vector<const AchievementDesc*> all = GameAchievements::Instance().GetSortedList();
    for (size_t i = 0; i < all.size(); ++i)
        tab->list->AddItem(AchievementRow(*all[i], i + 1 == all.size()), true, all[i]->id);
}

void AchievementsMenu::Achievements_OnUpdate() {
    ReportingCategory* tab = GetCategory(kTabAchievements);
    if (tab == nullptr || tab->list == nullptr) return;
    GameAchievements& achievements = GameAchievements::Instance();
    for (const ScrollingList::Item& item : tab->list->GetItems()) {
        const AchievementDesc* desc = achievements.Find(static_cast<AchievementId>(item.value));
        if (desc == nullptr || desc->threshold <= 0) continue;
        // The stored progress may be any float (a save or another device's document): the service saturates it.
        const int percent = achievements.GetPercent(*desc, achievements.GetProgress(desc->id));
        engine::CCNode* mark = item.node->getChildByTag(kTagComplete);
        if (percent >= 100) {
            if (mark != nullptr) mark->setVisible(true);
            continue;
        }
        // The casts give null for a missing child, so a row without a gauge or percent label is
        // simply passed over; only cumulative achievements have the label.
        if (auto* gauge = dynamic_cast<ProgressBar*>(item.node->getChildByTag(kTagGauge))) {
            gauge->SetValue(static_cast<float>(percent));
            gauge->setVisible(true);
        }
        if (auto* label = dynamic_cast<engine::CCLabelBMFont*>(item.node->getChildByTag(kTagPercent))) {
            std::string text = "{0}%";
            StringUtils::ReplaceAll(text, "{0}", StringUtils::IntToString(percent));
            label->setString(text.c_str());
            label->setVisible(true);
        }
        // Takes the mark off again if the row showed it earlier and progress is now below 100.
        if (mark != nullptr) mark->setVisible(false);
    }
}

void AchievementsMenu::Leaderboards_OnInit() {
    ReportingCategory* tab = GetCategory(kTabLeaderboards);
    if (tab == nullptr || tab->frame == nullptr) return;
    // Wrapped at the frame's face, not at a third of it: "No scores available yet." is one line.
    constexpr float kStatusScale = 0.6f, kStatusWidth = 180.f;  // design points
    // At a scale of 2 the line width is 180 * 2 / 0.6 = 600 label units, drawn 360 wide, which is
    // 180 design points again. As a child of the frame the label slides and hides with it.
    m_status = engine::CCLabelBMFont::create(
        "", TextManager::Instance().GetFontFile("fonts/basic"),
        kStatusWidth * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode) / kStatusScale, engine::kCCTextAlignmentCenter);
    if (m_status == nullptr) return;
    ScreenUtils::NodeSetPos(m_status, CCPoint(0, 0), CCPoint(105, 120), false);
    m_status->setScale(kStatusScale);
    tab->frame->addChild(m_status, 100);
}

void AchievementsMenu::Leaderboards_OnUpdate() {
    if (m_status != nullptr) {
        m_status->setString(TextManager::Instance().Text(kTextCategory, kTextUpdating).c_str());
        m_status->setVisible(true);
    }
    // OnScores only appends, so rows from an earlier visit have to go here.
    if (ReportingCategory* tab = GetCategory(kTabLeaderboards); tab != nullptr && tab->list != nullptr) tab->list->Clear();
    ILeaderboards* leaderboards = GameServices::Instance().Leaderboards();
    if (leaderboards == nullptr) return;
    // The weak pointer keeps nothing alive. A reply that comes after the page is gone fails to
    // lock, or reads false, and touches no member.
    std::weak_ptr<bool> alive = m_alive;
    leaderboards->LoadScores(
        [this, alive](const std::vector<Score>& scores) {
            if (auto token = alive.lock(); token && *token) OnScores(scores);
        },
        [this, alive](const std::string& text) {
            if (auto token = alive.lock(); token && *token) OnScoresError(text);
        });
}

void AchievementsMenu::OnScoresError(const std::string& text) {
    if (m_status != nullptr) m_status->setString(text.c_str());
}

void AchievementsMenu::OnScores(const std::vector<Score>& scores) {
    if (m_status != nullptr) {
        // The label hides as soon as there are scores; with none it stays and says so.
        m_status->setVisible(scores.empty());
        if (scores.empty()) m_status->setString(TextManager::Instance().Text(kTextCategory, kTextNoScores).c_str());
    }
    ReportingCategory* tab = GetCategory(kTabLeaderboards);
    // Scores that arrive after a switch to the other tab are dropped; selecting the leaderboard
    // again makes a new request.
    if (m_current != tab || tab == nullptr || tab->list == nullptr) return;
    for (size_t i = 0; i < scores.size(); ++i) {
        // A jump in rank gets a separator: for ranks 1, 2, 3, 57 it goes between 3 and 57. Equal
        // or neighbouring ranks get none, nor does a row after one ranked 0.
        if (i > 0 && scores[i - 1].rank != 0 && std::abs(scores[i].rank - scores[i - 1].rank) > 1) {
            engine::CCNode* separator = engine::CCNode::create();
            separator->setContentSize(engine::CCSize(0, 5));
            if (engine::CCSprite* line = TextureManager::Instance().CreateSprite("separator300.png", 1)) {
                line->setPosition(CCPoint(0, -3));
                separator->addChild(line);
            }
            tab->list->AddItem(separator, false, 0);
        }
        tab->list->AddItem(ScoreRow(scores[i], i + 1 == scores.size()), false, 0);
    }
}

}  // namespace game
