/*
 * Fills a scrolling list with captioned values, section titles and an experience bar, and can
 * update them in place later. Each value row holds a function that asks CharacterData::Instance()
 * anew, so Refresh needs no new rows. The constructor first gathers the nodes in m_rows in display
 * order, then hands them to the list in a second pass, wrapping the value rows to shrink them.
 * m_rows keeps plain pointers, so Refresh must not be called once the list has let its rows go.
 */
#include "Game/Menus/StatsContent.h"

#include <algorithm>
#include <functional>
#include <string>

#include "Game/Assets/LabelSprite.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/ProgressBar.h"
#include "Game/UI/ScrollingList.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

using engine::CCPoint;
using Source = std::function<std::string()>;

constexpr int kTextCategory = 1;
constexpr int kEnemyNames = 8;
constexpr int kBossNames = 9;
constexpr float kRowScale = 0.6f;

float ScaleY() { return ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode); }

// Only the member pointer is captured; the profile is looked up on each call, so the function
// gives the current figure whenever the row asks.
Source Integer(int32_t (CharacterData::*getter)() const) {
    return [getter] { return StringUtils::IntToStringPadded((CharacterData::Instance().*getter)(), 0); };
}
Source Distance(int32_t (CharacterData::*getter)() const) {
    return [getter] { return StringUtils::FormatDistance(static_cast<float>((CharacterData::Instance().*getter)()), true); };
}

// The widest caption (in its font's points, before the row's scale) that stays inside the list's
// window left of the row's middle; a longer one ("Следующий уровень") is drawn narrower.
constexpr float kCaptionLimit = 185.f;

LabelSprite* ValueRow(int textId, Source source, int category = kTextCategory, float captionLimit = kCaptionLimit) {
    LabelSpriteDesc desc;
    desc.InitCaptionSource(TextManager::Instance().Text(category, textId), source);
    desc.spacing = 20;
    desc.captionWidthLimit = captionLimit;
    return LabelSprite::create(desc);
}

}  // namespace

StatsContent::StatsContent(ScrollingList* list) {
    engine::CCNode* spacer = engine::CCNode::create();
    spacer->setContentSize(engine::CCSize(0, 10 * ScaleY()));
    list->AddItem(spacer, true, 0);

    // Null rows are dropped, so positions in m_rows shift when a row can't be made; don't rely on
    // a fixed index.
    auto add = [this](engine::CCNode* node) {
        if (node != nullptr) m_rows.push_back(node);
    };
    add(ValueRow(88, [] { return StringUtils::IntToStringPadded(CharacterData::Instance().GetLevel(), 0); }));
    add(ValueRow(87, [] { return StringUtils::IntToStringPadded(CharacterData::Instance().GetExperience(), 0); }));

    engine::CCNode* holder = engine::CCNode::create();
    m_experienceBar = ProgressBar::create("loading_back.png", "loading_front.png", 100, false);
    if (m_experienceBar != nullptr) {
        const engine::CCSize size = m_experienceBar->getContentSize();
        holder->setContentSize(engine::CCSize(size.width * 2.5f, size.height * 2.5f));
        ScreenUtils::NodeSetPos(m_experienceBar, CCPoint(0, 4), CCPoint(0, 0), false);
        holder->addChild(m_experienceBar);
    }
    // Added even without a bar, as an empty node, so the later rows keep their places in the
    // order.
    add(holder);

    add(ValueRow(86, Integer(&CharacterData::GetNextLevelExperience)));
    add(ValueRow(85, Integer(&CharacterData::GetHealth)));
    add(ValueRow(84, Integer(&CharacterData::GetDamage)));
    add(ValueRow(83, Integer(&CharacterData::GetAgility)));
    TextManager& texts = TextManager::Instance();
    add(CreateTitle(texts.Text(kTextCategory, 81), 0.6f, 20));
    add(ValueRow(80, Distance(&CharacterData::GetBestDistance)));
    add(ValueRow(79, Distance(&CharacterData::GetTotalDistance)));
    add(ValueRow(78, Integer(&CharacterData::GetBestScore)));
    add(ValueRow(77, Integer(&CharacterData::GetTotalScore)));
    add(ValueRow(76, Integer(&CharacterData::GetBestCrystals)));
    add(ValueRow(75, Integer(&CharacterData::GetTotalCrystals)));
    LabelSprite* bestBonuses = ValueRow(74, Integer(&CharacterData::GetBestBonuses));
    add(bestBonuses);
    LabelSprite* totalBonuses = ValueRow(73, Integer(&CharacterData::GetTotalBonuses));
    // The two bonus captions read alike: both take the smaller of their (limited) scales.
    if (bestBonuses != nullptr && totalBonuses != nullptr && bestBonuses->GetCaptionLabel() != nullptr &&
        totalBonuses->GetCaptionLabel() != nullptr) {
        // With scales of 0.8 and 1 both captions end at 0.8; enlarging the smaller one instead
        // could take it past the width limit.
        const float scale = std::min(bestBonuses->GetCaptionLabel()->getScale(), totalBonuses->GetCaptionLabel()->getScale());
        bestBonuses->GetCaptionLabel()->setScale(scale);
        totalBonuses->GetCaptionLabel()->setScale(scale);
    }
    add(totalBonuses);
    add(CreateTitle(texts.Text(kTextCategory, 72), 0.6f, 20));
    for (int k = 0; k < EnemyLast; ++k) {
        const auto kind = static_cast<EnemyType>(k);
        // The loop index doubles as the text id, so the names in this category must follow the
        // order of EnemyType. A chieftain counts as a kill of its kind: 5 plain and 2 chieftain
        // kills show as 7.
        add(ValueRow(k, [kind] {
            const CharacterData& data = CharacterData::Instance();
            return StringUtils::IntToStringPadded(data.GetEnemyKills(kind) + data.GetChieftainKills(kind), 0);
        }, kEnemyNames));
    }
    add(CreateTitle(texts.Text(kTextCategory, 71), 0.6f, 20));
    for (int b = 0; b < BossLast; ++b) {
        const auto kind = static_cast<BossType>(b);
        // The same pairing of index and text id holds for BossType. The kind is captured by value
        // because the row outlives the loop.
        add(ValueRow(b, [kind] { return StringUtils::IntToStringPadded(CharacterData::Instance().GetBossKills(kind), 0); },
                     kBossNames));
    }

    for (engine::CCNode* node : m_rows) {
        // The cast tells value rows from the titles and the bar's holder, which go into the list
        // as they are.
        if (auto* row = dynamic_cast<LabelSprite*>(node)) {
            engine::CCNode* rowHolder = engine::CCNode::create();
            rowHolder->addChild(row);
            const engine::CCSize size = row->getContentSize();
            // Scaling a node leaves its content size alone, so the holder carries the drawn size
            // plus 30 percent: a row of 200 x 30 gives 156 x 23.4.
            rowHolder->setContentSize(engine::CCSize(size.width * kRowScale * 1.3f, size.height * kRowScale * 1.3f));
            row->setScale(kRowScale);
            ScreenUtils::NodeSetPos(row, CCPoint(20, 0), CCPoint(0, 0), false);
            list->AddItem(rowHolder, true, 0);
        } else {
            list->AddItem(node, true, 0);
        }
    }
}

engine::CCNode* StatsContent::CreateTitle(const std::string& text, float labelScale, float height) {
    engine::CCNode* node = engine::CCNode::create();
    node->setContentSize(engine::CCSize(0, height * ScaleY()));
    if (!text.empty()) {
        engine::CCLabelBMFont* label =
            engine::CCLabelBMFont::create(text.c_str(), TextManager::Instance().GetFontFile("fonts/basic"));
        if (label != nullptr) {
            ScreenUtils::NodeSetPos(label, CCPoint(0, -5), CCPoint(0, 0), false);
            node->addChild(label);
            label->setScale(labelScale * 1.2f);
            label->setAnchorPoint(CCPoint(0.5f, 1));
            const engine::CCSize size = label->getContentSize();
            // The node grows by the label's height: a label 30 high at labelScale 0.6, with height
            // 20 and a factor of 1, gives 38. With an empty text only the gap and the separator
            // remain.
            node->setContentSize(engine::CCSize(size.width, size.height * labelScale + height * ScaleY()));
        }
    }
    if (engine::CCSprite* separator = TextureManager::Instance().CreateSprite("separator300.png", 1)) {
        ScreenUtils::NodeSetPos(separator, CCPoint(0, 3), CCPoint(0, 0), false);
        node->addChild(separator);
    }
    return node;
}

void StatsContent::Refresh() {
    for (engine::CCNode* node : m_rows)
        if (auto* row = dynamic_cast<LabelSprite*>(node)) row->Refresh();
    // The bar is given the profile's progress here and not in the constructor, so it follows the
    // profile from the first Refresh on.
    if (m_experienceBar != nullptr) m_experienceBar->SetValue(CharacterData::Instance().GetLevelProgress());
}

}  // namespace game
