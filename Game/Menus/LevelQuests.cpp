/*
 * Builds one panel row per goal from a level record, and in result mode plays the outcome of the
 * goals over those rows. SetLevel chooses the record, reads the star bits and has AddGoalRow build
 * the rows, each tagged with its goal index. While the panel is in the scene, update runs a clock
 * that calls AnimateNextGoal for goals 0, 1 and 2 and then fires Finished. The two halves share
 * m_starBits: the rows draw those stars as earned, and the animation adds the ones not yet in it.
 * Goals play only after SetLevel(true) on a panel made in result mode.
 */
#include "Game/Menus/LevelQuests.h"

#include <algorithm>
#include <cmath>

#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/Progress/LevelProgress.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Texts/TextManager.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

using engine::CCPoint;
const engine::ccColor3B kMissed{220, 220, 220};
// Tints the star of a goal not yet earned; kMissed tints the texts of a goal not reached.
const engine::ccColor3B kUnearned{128, 128, 128};
// Above the caption, value and star of a row, which sit at z 2.
constexpr int kMarkZ = 5;

// The goals a record has reached: the stored stars, or what the running level's final
// evaluation reached.
uint32_t Reached(const LevelProgress& record, bool result) {
    // Bit n stands for goal n, so a masked value of 5 (binary 101) means goals 0 and 2 are reached
    // and goal 1 is not.
    return (result ? record.resultFlags : record.quest) & LevelProgress::kGoalBits;
}

// Works on a copy, so the text passed in keeps its placeholder.
std::string Threshold(const std::string& text, int64_t value) {
    std::string out = text;
    StringUtils::ReplaceAll(out, "{threshold}", std::to_string(value));
    return out;
}

// The interface font is larger than the rows were laid out for: a caption that wraps to more lines
// than its row holds is drawn smaller, its lines made longer by as much, so that it stays inside
// its box.
constexpr float kCaptionWidth = 160.f, kCaptionHeight = 40.f;
constexpr float kValueWidth = 80.f;  // between the caption and the star
constexpr float kSmallestScale = 0.5f;
constexpr float kRowWidth = 350.f, kRowHeight = 45.f;  // a row's back
constexpr float kValueX = 100.f;  // the value's and the mark's centre
constexpr float kStarX = 150.f;
constexpr float kMarkScale = 0.7f;
constexpr float kGap = 2.f;

void FitCaption(engine::CCLabelBMFont* label) {
    // Tries scales from 1 downwards in steps of 0.05 and stops at the first that fits. Dividing
    // the wrap width by the scale keeps the drawn width the same: at 0.8 the text wraps at 200
    // units and is drawn 160 wide, and it may be up to 50 units high before scaling.
    for (float scale = 1.f; scale > kSmallestScale; scale -= 0.05f) {
        label->setWidth(kCaptionWidth / scale);
        label->setScale(scale);
        const engine::CCSize size = label->getContentSize();
        if (size.height * scale <= kCaptionHeight && size.width * scale <= kCaptionWidth) return;
    }
    // Nothing above the smallest scale fitted, so the caption takes that scale (wrapping at 320
    // units) whether or not its height then fits.
    label->setWidth(kCaptionWidth / kSmallestScale);
    label->setScale(kSmallestScale);
}

}  // namespace

// The panel is deleted here if its set-up fails; otherwise it is autoreleased and the caller must
// add it to a parent or retain it.
LevelQuests* LevelQuests::create(int32_t level, bool resultMode) {
    auto* panel = new LevelQuests();
    if (!panel->initWithLevel(level, resultMode)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool LevelQuests::initWithLevel(int32_t level, bool resultMode) {
    if (!engine::CCNodeRGBA::init()) return false;
    m_level = level;
    m_resultMode = resultMode;
    // Lets a fade of the panel reach its children. Each row switches this on as well, or the fade
    // would stop at the row and leave its labels and star opaque.
    setCascadeOpacityEnabled(true);
    // Builds the rows without playing them; a result panel's owner calls SetLevel(true) when the
    // goals are to be played out.
    SetLevel(false);
    return true;
}

void LevelQuests::onEnter() {
    engine::CCNodeRGBA::onEnter();
    // Ties the clock to being in the scene: outside it no goal is animated and no event is fired.
    scheduleUpdate();
}

void LevelQuests::onExit() {
    engine::CCNodeRGBA::onExit();
    unscheduleUpdate();
}

void LevelQuests::SetLevel(bool animate) {
    m_animate = animate;
    removeAllChildrenWithCleanup(true);
    // The list holds plain pointers to children just removed, so it has to be emptied along with
    // them.
    m_rowBacks.clear();
    LevelProgress stored;
    const LevelProgress* record = &stored;
    if (m_resultMode) {
        // The evaluation comes before the result is read, because the rows below are built from
        // that result.
        RunStatistics::Instance().EvaluateLevelGoals(false);
        record = &RunStatistics::Instance().GetLevelResult();
    } else {
        record = &GameProgress::Instance().GetLevelProgress(m_level);
    }
    // An index outside the catalogue (no adventure level) shows nothing.
    LevelRecord entry;
    int32_t world = 0, number = 0;
    if (LevelCatalogue::Instance().FindLevel(m_level, world, number)) entry = LevelCatalogue::Instance().GetLevel(m_level);
    // The stars held before this run while it is played out, else the stored ones.
    m_starBits = (m_resultMode && animate ? GameProgress::Instance().GetPreviousRecord().quest
                                          : GameProgress::Instance().GetLevelProgress(m_level).quest) &
                 LevelProgress::kGoalBits;

    TextManager& texts = TextManager::Instance();
    // The row centres lie 50 units apart (70, 20, -30), which leaves 5 units between backs 45
    // high. Only this goal has a separate caption for being missed; the other two pass an empty
    // one and keep their caption either way.
    AddGoalRow(0, CCPoint(0, 70), *record, m_starBits, texts.Text(1, 101), texts.Text(1, 102), "");

    std::string time;
    // A record without a time leaves the text empty, and the row then gets no value label. Seconds
    // are rounded up, so 60.3 s reads as 61 s and does not look like a finish within 60 s.
    if (record->time > 0.f)
        time = texts.Text(1, m_resultMode ? 105 : 104) +
               StringUtils::FormatTime(static_cast<int32_t>(std::ceil(record->time)));
    AddGoalRow(1, CCPoint(0, 20), *record, m_starBits, texts.Text(1, 103) + StringUtils::FormatTime(entry.timeLimit), "",
               time);

    std::string value;
    // The goal kind picks the entry within a text category: 21 holds the captions, 22 the value
    // texts for a stored record and 23 those for a running result. A threshold of 0 shows no
    // value.
    if (record->threshold != 0) value = Threshold(texts.Text(m_resultMode ? 23 : 22, entry.goalKind), record->threshold);
    AddGoalRow(2, CCPoint(0, -30), *record, m_starBits, Threshold(texts.Text(21, entry.goalKind), entry.goalTarget), "",
               value);
}

void LevelQuests::AddGoalRow(int goal, const CCPoint& position, const LevelProgress& record, uint32_t starBits,
                             const std::string& caption, const std::string& missedCaption, const std::string& value) {
    TextureManager& textures = TextureManager::Instance();
    const char* font = TextManager::Instance().GetFontFile("fonts/small");
    engine::CCNode* row = engine::CCNodeRGBA::create();
    static_cast<engine::CCNodeRGBA*>(row)->setCascadeOpacityEnabled(true);
    row->setPosition(position);
    // The tag is the goal index, by which GetRow and AnimateNextGoal find the row. The value and
    // star tags 1 and 2 do not clash with it, since they belong to children of the row and not of
    // the panel.
    addChild(row, 2, goal);
    // The back is a child of the panel and not of the row, at z 1 below the rows, so it repeats
    // the row's position.
    if (engine::CCSprite* back = textures.CreateSprite("item_back.png", 1)) {
        const engine::CCSize size = back->getContentSize();
        // An empty picture is left unscaled, which avoids a division by zero.
        if (size.width > 0 && size.height > 0) {
            back->setScaleX(kRowWidth / size.width);
            back->setScaleY(kRowHeight / size.height);
        }
        back->setPosition(position);
        addChild(back, 1);
        m_rowBacks.push_back(back);
    }
    const bool reached = (Reached(record, m_resultMode) & (1u << goal)) != 0;
    const std::string& text = reached || missedCaption.empty() ? caption : missedCaption;
    if (auto* label = engine::CCLabelBMFont::create(text.c_str(), font, 160.f, engine::kCCTextAlignmentLeft)) {
        // Anchored at its left edge, so the caption starts at -160 and its 160 units end at the
        // row's centre.
        label->setAnchorPoint(CCPoint(0, 0.5f));
        label->setPosition(CCPoint(-160, 0));
        FitCaption(label);
        if (!reached) label->setColor(kMissed);
        row->addChild(label, 2);
    }
    // The full star of an earned goal is the frame named "adv_star_off.png".
    const bool earned = (starBits & (1u << goal)) != 0;
    float valueWidth = kValueWidth;
    if (engine::CCSprite* star = textures.CreateSprite(earned ? "adv_star_off.png" : "adv_star_on.png", 1)) {
        if (!earned) star->setColor(kUnearned);
        star->setPosition(CCPoint(kStarX, 0));
        row->addChild(star, 2, kStarTag);
        // The value, centred on its place, ends short of the star.
        const float starLeft = kStarX - star->getContentSize().width * 0.5f;
        // Being centred on 100, the value can use twice the distance from there to the star's left
        // edge less the gap. A star 30 wide starts at 135, which allows 2 * (135 - 2 - 100) = 66
        // units instead of 80.
        valueWidth = std::min(valueWidth, 2.f * (starLeft - kGap - kValueX));
    }
    if (!value.empty()) {
        if (auto* label = engine::CCLabelBMFont::create(value.c_str(), font)) {
            label->setAnchorPoint(CCPoint(0.5f, 0.5f));
            label->setPosition(CCPoint(kValueX, 0));
            // A star 96 or more units wide would make the allowed width zero or negative, hence
            // the lower bound of 1.
            ScreenUtils::FitNodeWidth(label, std::max(valueWidth, 1.f), 1.f);
            if (!reached) label->setColor(kMissed);
            row->addChild(label, 2, kValueTag);
        }
    }
}

// The clock moves on after both tests, and each goal sets it back to 0. The third goal thus starts
// the longer wait for Finished, which m_finishedSent limits to one firing.
void LevelQuests::update(float dt) {
    const bool playing = m_animate && m_resultMode;
    if (playing && m_timer > kGoalInterval && m_nextGoal <= 2) {
        AnimateNextGoal();
        m_timer = 0.f;
    }
    if (!m_finishedSent && playing && m_nextGoal == 3 && m_timer > kFinishedDelay) {
        int nothing = 0;
        Finished.Fire(this, &nothing);
        m_finishedSent = true;
    }
    m_timer += dt;
}

// Marks the goal m_nextGoal as reached or missed and moves on to the next. A missing row or
// picture only skips its drawing: GoalShown is still fired and the count still advances, so the
// sequence reaches its end.
void LevelQuests::AnimateNextGoal() {
    const int goal = m_nextGoal;
    const LevelProgress& result = RunStatistics::Instance().GetLevelResult();
    const bool reachedNow = (result.resultFlags & (1u << goal)) != 0;
    engine::CCNode* row = getChildByTag(goal);
    if (row != nullptr) {
        TextureManager& textures = TextureManager::Instance();
        engine::CCSprite* mark =
            textures.CreateSprite(reachedNow ? "Buttons/btn_accept_off.png" : "Buttons/btn_reject_off.png", 1);
        const auto playMark = [] { SoundManager::Instance().PlayEffect("goblincarriage_lash"); };
        if (mark != nullptr) {
            // Starts tiny and invisible; the actions below make it visible and let it bounce up to
            // size.
            mark->setScale(0.1f);
            mark->setOpacity(0);
            row->addChild(mark, kMarkZ);
            if (engine::CCNode* value = row->getChildByTag(kValueTag)) {
                // The value slides down to the row's foot and the mark comes in the room above
                // it, as large as that room lets it be.
                const float half = kRowHeight * 0.5f;
                // The content size does not include the scale set by FitNodeWidth, so it is
                // multiplied in. For a drawn height of 16 the value's centre goes to -22.5 + 2 + 8
                // = -12.5, and the room above it runs from -2.5 to 20.5.
                const float valueHeight = value->getContentSize().height * value->getScale();
                const float valueY = -half + kGap + valueHeight * 0.5f;
                const float roomBottom = valueY + valueHeight * 0.5f + kGap, roomTop = half - kGap;
                const float markHeight = mark->getContentSize().height;
                // In that room of 23 units a mark 46 high gets scale 0.5, while a small one stops
                // at kMarkScale. The lower bound of 1 keeps the scale positive when the value
                // fills the row.
                const float markScale =
                    markHeight > 0.f ? std::min(kMarkScale, std::max(roomTop - roomBottom, 1.f) / markHeight) : kMarkScale;
                // The move is never upwards: a value too tall to go lower stays where it is.
                value->runAction(engine::CCEaseSineInOut::create(
                    engine::CCMoveBy::create(0.3f, CCPoint(0, std::min(0.f, valueY - value->getPositionY())))));
                mark->setPosition(CCPoint(kValueX, (roomBottom + roomTop) * 0.5f));
                SoundManager::Instance().PlayEffect("hero_slide");
                // The first 0.3 s wait for the value to finish its slide out of the mark's place.
                mark->runAction(engine::CCSequence::create(
                    engine::CCDelayTime::create(0.3f), engine::CCCallFunc::create(playMark), engine::CCFadeIn::create(0.01f),
                    engine::CCEaseBounceOut::create(engine::CCScaleTo::create(0.3f, markScale)), nullptr));
            } else {
                // With no value to move aside, the mark takes the value's place at full mark scale
                // and without a wait.
                mark->setPosition(CCPoint(kValueX, -1));
                mark->runAction(engine::CCSequence::create(
                    engine::CCFadeIn::create(0.01f), engine::CCCallFunc::create(playMark),
                    engine::CCEaseBounceOut::create(engine::CCScaleTo::create(0.3f, kMarkScale)), nullptr));
            }
        }
        engine::CCNode* star = row->getChildByTag(kStarTag);
        // Only a star that was not held before pops in; one already drawn as earned stays as it
        // is.
        if (reachedNow && (m_starBits & (1u << goal)) == 0 && star != nullptr) {
            if (engine::CCSprite* second = textures.CreateSprite("adv_star_off.png", 1)) {
                second->setPosition(star->getPosition());
                second->setOpacity(0);
                row->addChild(second, kMarkZ);
                // The 0.6 s delay lets the mark finish first, which beside a value takes 0.3 +
                // 0.01 + 0.3 s. The new star then covers the grey one, which stays beneath it.
                second->runAction(engine::CCSequence::create(
                    engine::CCDelayTime::create(0.6f),
                    engine::CCCallFunc::create([] { SoundManager::Instance().PlayEffect("pick_bonus"); }),
                    engine::CCFadeIn::create(0.01f), engine::CCEaseBounceOut::create(engine::CCScaleTo::create(0.3f, 1.1f)),
                    nullptr));
            }
        }
    }
    // Stays 0 for a missed goal and for a reached one without an entry; no label is shown then,
    // but the listener still gets the 0.
    int bonus = 0;
    if (reachedNow) {
        auto it = result.bonuses.find(goal);
        if (it != result.bonuses.end()) bonus = it->second;
    }
    if (bonus >= 1 && row != nullptr) {
        const std::string text = TextManager::Instance().Text(1, 94) + " +" + std::to_string(bonus);
        if (auto* label = engine::CCLabelBMFont::create(text.c_str(), TextManager::Instance().GetFontFile("fonts/small"))) {
            label->setPosition(CCPoint(40, 0));
            label->setOpacity(0);
            row->addChild(label, kMarkZ);
            // The label is visible for 1.6 s in all, longer than the interval between goals, so it
            // can overlap the next goal's animation. It stays in the row, transparent, until the
            // rows are rebuilt.
            label->runAction(engine::CCSequence::create(engine::CCFadeIn::create(0.3f), engine::CCDelayTime::create(1.0f),
                                                        engine::CCFadeOut::create(0.3f), nullptr));
        }
    }
    // The listener gets a pointer to a local variable and must copy the number during the call.
    // GetNextGoal still returns the goal being shown at that moment, as the count rises
    // afterwards.
    GoalShown.Fire(this, &bonus);
    ++m_nextGoal;
}

}  // namespace game
