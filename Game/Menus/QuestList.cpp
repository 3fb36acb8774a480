/*
 * Shows the active quests as up to three rows and keeps m_rows, the child tags and the skip
 * buttons in step with GameQuests. A row is tagged with its quest's id and its button with that id
 * + 1000; refresh, rebuild and completion find both by these tags. A tapped button leads through a
 * MessageBox to OnSkipConfirmed, while the end of a run goes through ShowCompletedQuests. Both
 * paths end in CompleteQuest, which moves the crystals, swaps the quest and fades the rows.
 * PopupWindow's busy flag is set there and cleared in OnRowFaded, and skip taps are dropped
 * meanwhile.
 */
#include "Game/Menus/QuestList.h"

#include <algorithm>
#include <vector>

#include "Game/Assets/LabelSprite.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

using engine::CCPoint;

constexpr int kDescriptionCategory = 16;
constexpr int kProgressCategory = 17;
constexpr float kCompletedDelay = 2.0f;  // seconds the completed row stays before it fades
constexpr float kFade = 0.3f;
// Counted from the same moment as kCompletedDelay, so Finished fires 0.5 s before a completed row
// starts to fade.
constexpr float kFinishedDelay = 1.5f;

float Sx() { return ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode); }
float Sy() { return ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode); }

// base + offset x the screen's factors.
CCPoint At(const CCPoint& base, const CCPoint& offset) { return CCPoint(base.x + offset.x * Sx(), base.y + offset.y * Sy()); }

// The active quests in QuestID order.
std::vector<Quest> ActiveQuests() {
    std::vector<Quest> quests;
    for (const auto& [id, quest] : GameQuests::Instance().GetActive().Entries()) quests.push_back(quest);
    return quests;
}

// A threshold2 of -1 means no upper limit; otherwise both ends count as done. With threshold 3 and
// threshold2 10, a value of 2 fails, 3 and 10 pass and 11 fails.
bool IsDone(const Quest& quest, float value) {
    if (value < static_cast<float>(quest.threshold)) return false;
    return quest.threshold2 == -1 || value <= static_cast<float>(quest.threshold2);
}

}  // namespace

QuestList* QuestList::create(FenwaxMenu* buttonMenu) {
    auto* list = new QuestList(buttonMenu);
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool QuestList::init() {
    if (!engine::CCNodeRGBA::init()) return false;
    ScreenUtils::Init();
    for (const Quest& quest : ActiveQuests()) {
        if (quest.slot < 0 || quest.slot > 2) continue;
        m_rows[quest.slot] = CreateQuestRow(quest, RowY(quest.slot));
    }
    // Three lines of 41 make a height of 123 at a factor of 1. With the centre anchor below, the
    // list's position is the middle of that height, while the rows are measured from its lower
    // edge.
    setContentSize(engine::CCSize(0, 3 * kRowStep * Sy()));
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    return true;
}

float QuestList::RowY(int slot) { return kRowStep * static_cast<float>(slot) * Sy(); }

// Works on a copy of the template in two passes: plural forms are chosen while the placeholders
// are still there to be found, then the numbers go in. With the passes swapped the find calls
// would match nothing and no plural would be picked.
std::string QuestList::FormatQuestText(const std::string& templateText, const Quest& quest) {
    const float value = GameQuests::Instance().Get(quest.id);
    std::string text = templateText;
    if (text.find("{threshold}") != std::string::npos) text = StringUtils::SelectPlural(text, quest.threshold);
    if (text.find("{threshold2}") != std::string::npos) text = StringUtils::SelectPlural(text, quest.threshold2);
    if (text.find("{value}") != std::string::npos) text = StringUtils::SelectPlural(text, static_cast<int32_t>(value));
    const auto whole = [](float v) { return std::to_string(static_cast<int64_t>(v)); };
    const auto metres = [](float v) { return StringUtils::FormatDistance(v, true); };
    StringUtils::ReplaceAll(text, "{value}", whole(value));
    StringUtils::ReplaceAll(text, "{threshold}", std::to_string(quest.threshold));
    StringUtils::ReplaceAll(text, "{threshold2}", std::to_string(quest.threshold2));
    StringUtils::ReplaceAll(text, "{value_distance}", metres(static_cast<float>(static_cast<int64_t>(value))));
    StringUtils::ReplaceAll(text, "{threshold_distance}", metres(static_cast<float>(quest.threshold)));
    StringUtils::ReplaceAll(text, "{threshold2_distance}", metres(static_cast<float>(quest.threshold2)));
    StringUtils::ReplaceAll(text, "{threshold_distance_range}",
                            std::to_string(quest.threshold) + " - " + metres(static_cast<float>(quest.threshold2)));
    return text;
}

// Adds the row to the list and its skip button to the owner's menu, but leaves m_rows to the
// caller. A part that can't be created is left out and the rest still stands, so code that looks
// up a part by tag must accept null.
engine::CCNode* QuestList::CreateQuestRow(const Quest& quest, float y) {
    TextManager& texts = TextManager::Instance();
    TextureManager& textures = TextureManager::Instance();
    const char* font = texts.GetFontFile("fonts/basic");
    auto* row = engine::CCNodeRGBA::create();
    row->setCascadeOpacityEnabled(true);
    addChild(row, 0, quest.id);
    // This base isn't scaled, only the offsets added to it are: at factors of 1 the description
    // starts at x = -140 and the reward stands at 150.
    const CCPoint left(-150, 38);

    if (engine::CCSprite* back = textures.CreateSprite("item_back.png", 1)) {
        const engine::CCSize size = back->getContentSize();
        if (size.width > 0 && size.height > 0) {
            back->setScaleX(350.f * Sx() / size.width);
            back->setScaleY(38.f * Sy() / size.height);
        }
        back->setPosition(At(CCPoint(0, 38), CCPoint(0, 0)));
        row->addChild(back, 1);
    }
    if (auto* description = engine::CCLabelBMFont::create(
            FormatQuestText(texts.Text(kDescriptionCategory, quest.id), quest).c_str(), font)) {
        description->setAnchorPoint(CCPoint(0, 0.5f));
        // It ends before the reward at 300: our interface font is wider than the 380 points of
        // room the rows were laid out with, and a long description ran under the reward.
        const float width = description->getContentSize().width;
        // At an x factor of 1, a text 400 wide keeps 0.65 (270 / 400 is 0.675), while one 600 wide
        // shrinks to 0.45. The test on width avoids a division by zero.
        description->setScale(width > 0 ? std::min(0.65f, 270.f * Sx() / width) : 0.65f);
        description->setPosition(At(left, CCPoint(10, 6)));
        row->addChild(description, 1, kDescriptionTag);
    }
    if (CCMenuItemSpriteSheet* skip = CCMenuItemSpriteSheet::createNoDisabled(
            "Buttons/btn_restart_off.png", "Buttons/btn_restart_on.png", this, menu_selector(QuestList::OnQuestButton))) {
        skip->setScale(0.6f);
        // The button is no child of the row, so it doesn't fade or go away with it: RebuildRow and
        // CompleteQuest have to deal with it separately.
        m_buttonMenu->addChild(skip, 0, quest.id + kSkipTagOffset);
        // The owner's menu lies over its whole layer, whose centre the list stands below: the
        // button stands left of its row.
        const engine::CCSize win = engine::CCDirector::sharedDirector()->getWinSize();
        // Reckoned from the window and the row's y, not from the list's position, so moving the
        // list in its owner doesn't move the buttons. At factors of 1 the button of slot 1 stands
        // 18 points below the window's centre (41 - 59).
        skip->setPosition(At(CCPoint(win.width / 2, win.height / 2 + y), CCPoint(-157, -59)));
    }
    if (auto* progress = engine::CCLabelBMFont::create(
            FormatQuestText(texts.Text(kProgressCategory, quest.id), quest).c_str(), font)) {
        progress->setAnchorPoint(CCPoint(0, 0.5f));
        progress->setScale(0.58f);
        progress->setPosition(At(left, CCPoint(10, -11)));
        row->addChild(progress, 1, kProgressTag);
    }
    LabelSpriteDesc rewardDesc;
    rewardDesc.InitIcon("ui_crystal_small.png", std::to_string(Quest::GetReward(quest)));
    if (LabelSprite* reward = LabelSprite::create(rewardDesc)) {
        if (reward->GetValueLabel() != nullptr) reward->GetValueLabel()->setScale(0.6f);
        reward->setPosition(At(left, CCPoint(300, 0)));
        row->addChild(reward, 1);
    }
    for (auto [frame, tag] : {std::pair{"check.png", kCompletedTag}, std::pair{"Buttons/btn_reject_off.png", kFailedTag}}) {
        if (engine::CCSprite* mark = textures.CreateSprite(frame, 1)) {
            mark->setVisible(false);
            mark->setScale(0.6f);
            mark->setPosition(At(left, CCPoint(265, 0)));
            row->addChild(mark, 0, tag);
        }
    }
    row->setPosition(CCPoint(0, y));
    return row;
}

void QuestList::RebuildRow(const Quest& quest) {
    const int slot = std::clamp(quest.slot, 0, 2);
    if (engine::CCNode* old = m_rows[slot]) {
        // The old button goes first, while the old row can still be asked for its tag, and before
        // CreateQuestRow adds a button that may carry the same tag.
        m_buttonMenu->removeChildByTag(old->getTag() + kSkipTagOffset, true);
        old->removeFromParentAndCleanup(true);
    }
    m_rows[slot] = CreateQuestRow(quest, RowY(slot));
}

void QuestList::UpdateRows(bool showButtons) {
    TextManager& texts = TextManager::Instance();
    GameQuests& quests = GameQuests::Instance();
    for (const Quest& quest : ActiveQuests()) {
        engine::CCNode* row = getChildByTag(quest.id);
        if (row == nullptr) {  // a quest added since the rows were built
            RebuildRow(quest);
            row = getChildByTag(quest.id);
        } else {
            if (auto* d = dynamic_cast<engine::CCLabelBMFont*>(row->getChildByTag(kDescriptionTag)))
                d->setString(FormatQuestText(texts.Text(kDescriptionCategory, quest.id), quest).c_str());
            if (auto* p = dynamic_cast<engine::CCLabelBMFont*>(row->getChildByTag(kProgressTag)))
                p->setString(FormatQuestText(texts.Text(kProgressCategory, quest.id), quest).c_str());
            // A quest whose required product is now owned is built anew. A quest without a
            // template (an old save) keeps its row as it is.
            bool rebuild = false;
            try {
                // ProductNone means that the quest needs no product. Nothing remembers an earlier
                // rebuild, so such a row is built anew on each call for as long as the product is
                // owned.
                const EProducts product = quests.GetTemplate(quest.id).requiredProduct;
                rebuild = product != ProductNone && Inventory::Instance().GetCount(product) >= 1;
            } catch (...) {
            }
            if (rebuild) {
                RebuildRow(quest);
                row = getChildByTag(quest.id);
            }
        }
        if (row == nullptr) continue;
        if (engine::CCNode* mark = row->getChildByTag(kCompletedTag)) mark->setVisible(IsDone(quest, quests.Get(quest.id)));
        if (engine::CCNode* mark = row->getChildByTag(kFailedTag)) mark->setVisible(quest.failed);
        if (engine::CCNode* skip = m_buttonMenu->getChildByTag(quest.id + kSkipTagOffset)) skip->setVisible(showButtons);
    }
}

// Completes the first completed quest it meets, then calls itself to look for the next one in a
// freshly read list, because CompleteQuest changes the active set. Only the outermost call
// arranges Finished, so two completed quests start their delays together and still give a single
// event.
void QuestList::ShowCompletedQuests(bool show, bool nested) {
    if (!show) return;
    for (const Quest& quest : ActiveQuests()) {
        if (!quest.completed) continue;
        CompleteQuest(quest.id, false);
        ShowCompletedQuests(true, true);
        if (!nested)
            runAction(engine::CCSequence::createWithTwoActions(engine::CCDelayTime::create(kFinishedDelay),
                                                              engine::CCCallFunc::create([this] { FireFinished(); })));
        return;
    }
    if (!nested) FireFinished();
}

void QuestList::FireFinished() {
    int nothing = 0;
    Finished.Fire(this, &nothing);
}

// Changes the data at once and lets the picture follow: payment, ReplaceQuest and the new row all
// happen in this call, while the old row lives on under a tag of -1 until its fade ends. Does
// nothing when the quest has no row.
void QuestList::CompleteQuest(QuestID id, bool skipped) {
    engine::CCNode* row = getChildByTag(id);
    if (row == nullptr) return;
    // Copied before ReplaceQuest takes the quest away, because the reward is worked out from it.
    const Quest old = GameQuests::Instance().GetActive().Get(id, Quest());
    if (!skipped) {
        if (engine::CCNode* mark = row->getChildByTag(kCompletedTag)) {
            mark->setVisible(true);
            // Five blinks of 0.5 s last 2.5 s, longer than the 2.3 s the row stays, so the mark
            // blinks until the row is gone.
            mark->runAction(engine::CCRepeat::create(
                engine::CCSequence::createWithTwoActions(engine::CCFadeTo::create(0.25f, 100), engine::CCFadeTo::create(0.25f, 255)),
                5));
        }
    }
    // Nothing else reacts until the row is gone.
    PopupWindow::SetBusy(true);
    const float delay = skipped ? 0.f : kCompletedDelay;
    row->setTag(-1);  // the replacement may be of the same kind
    row->runAction(engine::CCSequence::create(engine::CCDelayTime::create(delay), engine::CCFadeOut::create(kFade),
                                              engine::CCCallFunc::create([this, row] { OnRowFaded(row); }), nullptr));
    engine::CCNode* oldSkip = m_buttonMenu->getChildByTag(id + kSkipTagOffset);
    if (oldSkip != nullptr) {
        // Takes the button out of tag lookups, so the new row's button can't be confused with it;
        // OnQuestButton also ignores a sender whose tag is below 1000.
        oldSkip->setTag(-1);
        oldSkip->runAction(engine::CCSequence::createWithTwoActions(engine::CCFadeOut::create(kFade), engine::CCRemoveSelf::create()));
    }
    int slot = 0;
    for (int s = 0; s < 3; ++s)
        if (m_rows[s] == row) slot = s;

    Inventory& inventory = Inventory::Instance();
    if (skipped)
        inventory.Remove(ProductCrystals, kSkipPrice);
    else
        inventory.Add(ProductCrystals, Quest::GetReward(old));

    CharacterData& character = CharacterData::Instance();
    Quest next = GameQuests::Instance().ReplaceQuest(id, character.GetQuestTier(), character.GetBestDistance());
    // An id of QuestNone or above means there is no quest to show, and the slot then stays empty.
    engine::CCNode* fresh = next.id < QuestNone ? CreateQuestRow(next, row->getPositionY()) : nullptr;
    if (fresh != nullptr) {
        fresh->setPosition(row->getPosition());
        static_cast<engine::CCNodeRGBA*>(fresh)->setOpacity(0);
        // The new row waits until the old one has gone: after a completion the old fade ends at
        // 2.3 s and the new one starts at 2.5 s, after a skip at 0.3 s and 0.5 s.
        fresh->runAction(engine::CCSequence::createWithTwoActions(engine::CCDelayTime::create(delay + 0.5f),
                                                                 engine::CCFadeIn::create(kFade)));
        if (auto* skip = dynamic_cast<engine::CCNodeRGBA*>(m_buttonMenu->getChildByTag(next.id + kSkipTagOffset))) {
            skip->setOpacity(0);
            skip->runAction(engine::CCSequence::createWithTwoActions(engine::CCDelayTime::create(delay + 0.5f),
                                                                    engine::CCFadeIn::create(kFade)));
        }
    }
    m_rows[slot] = fresh;
    // Fired last, so a handler finds the crystals, the quests and m_rows already changed.
    QuestID nextId = next.id;
    (skipped ? QuestSkipped : QuestCompleted).Fire(this, &nextId);
}

void QuestList::OnRowFaded(engine::CCNode* row) {
    row->removeFromParentAndCleanup(true);
    PopupWindow::SetBusy(false);
}

void QuestList::OnQuestButton(engine::CCObject* sender) {
    auto* button = dynamic_cast<engine::CCNode*>(sender);
    if (PopupWindow::IsBusy() || button == nullptr || button->getTag() < kSkipTagOffset) return;
    // The menu takes no touches while the question is open; the extra callback or the last line
    // below turns them on again.
    m_buttonMenu->touchFlag = false;
    m_pendingSkip = static_cast<QuestID>(button->getTag() - kSkipTagOffset);
    MessageBox* box = nullptr;
    if (Inventory::Instance().GetCount(ProductCrystals) >= kSkipPrice) {
        std::string text = TextManager::Instance().Text(1, 27);
        StringUtils::ReplaceAll(text, "{0}", std::to_string(kSkipPrice));
        box = MessageBox::create(text, MessageBox::kTypeAcceptReject, 1.f);
        if (box != nullptr) box->SetOwnerCallback([this](PopupResult* result) { OnSkipConfirmed(result); });
    } else {
        box = MessageBox::createWithTextId(1, 22, MessageBox::kTypeAcceptReject, 1.f);
    }
    if (box != nullptr) box->SetExtraCallback([this](PopupResult*) { m_buttonMenu->touchFlag = true; });
    // Without the question the menu takes touches again at once.
    if (box == nullptr || !PopupWindow::Open(box)) m_buttonMenu->touchFlag = true;
}

void QuestList::OnSkipConfirmed(PopupResult* result) {
    // The price is checked again: the balance may have changed while the question was open.
    if (result == nullptr || result->value != MessageBox::kResultAccept) return;
    if (Inventory::Instance().GetCount(ProductCrystals) < kSkipPrice) return;
    CompleteQuest(m_pendingSkip, true);
}

}  // namespace game
