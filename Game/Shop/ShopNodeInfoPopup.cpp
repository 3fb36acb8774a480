/*
 * Builds the popup that describes one shop offer, and formats the stat text of upgrades. init
 * stacks name, description and optional stat lines from top to bottom, with m_height as the
 * running cursor: each text is placed at -m_height and then adds its drawn height. The same total
 * finally sizes the frame and places the content and the button menu around the screen's centre,
 * so anything that takes up height must be added before that point. A picture or label that cannot
 * be created is left out and adds no height.
 */
#include "Game/Shop/ShopNodeInfoPopup.h"

#include <algorithm>
#include <sstream>

#include "Game/Assets/TextureManager.h"
#include "Game/Progress/Inventory.h"
#include "Game/Texts/TextManager.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// An upgrade's value grows linearly: base + step * level. Health at level 2 gives 400 + 2 * 80 =
// 560.
struct StatRule {
    int32_t product;
    int label;   // text 1/label
    float base;  // the value at level 0
    float step;  // added per level
    int suffix;  // text 1/suffix, 0: none
};
constexpr StatRule kStatRules[] = {
    {ProductUpgradeHealth, 85, 400.f, 80.f, 0},   {ProductUpgradeDamage, 84, 30.f, 10.f, 0},
    {ProductUpgradeAgility, 83, 10.f, 1.f, 0},    {ProductUpgradeMegaCrystal, 93, 100.f, 20.f, 0},
    {ProductUpgradeHealing, 85, 50.f, 20.f, 0},   {ProductUpgradeImmortality, 92, 15.f, 3.f, 95},
    {ProductUpgradeMagnet, 92, 15.f, 3.f, 95},    {ProductUpgradeExtraScore, 94, 200.f, 50.f, 0},
};
// From this level on, FormatStats prints the current value alone, with no next-level block.
constexpr int32_t kLastLevel = 5;
// The interface font's glyphs are larger than the popup was laid out for: its small texts are drawn
// smaller, wrapping at the same width, so that a description and the stat lines fit the screen.
constexpr float kTextScale = 0.6f;

}  // namespace

ShopNodeInfoPopup* ShopNodeInfoPopup::create(const ShopItem& item) {
    auto* popup = new ShopNodeInfoPopup();
    if (!popup->init(item)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// Builds the text from the rule table alone and reads no player state, so any level can be asked
// for. Health at level 0 shows 400, then 480 (+80) as the first level; at level 2 it shows 560,
// then 640 (+80); at level 5 only 800.
std::string ShopNodeInfoPopup::FormatStats(int32_t product, int32_t level) {
    const StatRule* rule = nullptr;
    for (const StatRule& r : kStatRules)
        if (r.product == product) rule = &r;
    // Products without a rule give an empty string, which AddStatLines takes as the sign to add no
    // label.
    if (rule == nullptr) return std::string();
    TextManager& texts = TextManager::Instance();
    const std::string label = texts.Text(1, rule->label);
    const std::string suffix = rule->suffix != 0 ? texts.Text(1, rule->suffix) : std::string();
    auto value = [rule](int32_t n) { return rule->base + rule->step * static_cast<float>(n); };
    std::ostringstream out;
    out << "\n" << texts.Text(1, 90) << ": " << level << "\n" << label << ": " << value(level) << " " << suffix << "\n\n";
    if (level <= 0)
        out << "\n" << texts.Text(1, 91) << ":\n" << label << ": " << value(1) << " (+" << rule->step << ")  " << suffix
            << "   \n";
    else if (level < kLastLevel)
        out << "\n" << texts.Text(1, 86) << ":\n" << label << ": " << value(level + 1) << " (+" << rule->step << ")  "
            << suffix << "   \n";
    return out.str();
}

bool ShopNodeInfoPopup::init(const ShopItem& item) {
    if (!PopupWindow::init()) return false;
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    TextManager& texts = TextManager::Instance();
    m_content = engine::CCNodeRGBA::create();
    if (m_content == nullptr) return false;
    addChild(m_content, 2);
    // Opacity set on the content node reaches the picture and labels under it, so they can fade
    // together.
    m_content->setCascadeOpacityEnabled(true);
    m_item = item;
    m_height = 0.f;

    if (engine::CCSprite* picture = TextureManager::Instance().CreateSprite(m_item.icon + ".png", 1)) {
        ScreenUtils::NodeSetPos(picture, engine::CCPointZero, engine::CCPoint(-32.f, -20.f), false);
        m_content->addChild(picture, 2);
    }
    if (engine::CCLabelBMFont* name =
            engine::CCLabelBMFont::create(texts.Text(13, m_item.id).c_str(), texts.GetFontFile("fonts/basic"))) {
        ScreenUtils::NodeSetPos(name, engine::CCPointZero, engine::CCPoint(8.f, 0.f), false);
        name->setScale(0.7f);
        name->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
        m_content->addChild(name, 2);
        // Taking 5 design points off the name's drawn height pulls the description up closer to
        // it.
        m_height += name->getContentSize().height * name->getScale() - 5.f * sy;
    }
    // The label wraps at its unscaled width and is drawn smaller afterwards, so the width is
    // divided by the scale: 170 / 0.6 is about 283, which appears as 170 design points.
    if (engine::CCLabelBMFont* description =
            engine::CCLabelBMFont::create(texts.Text(14, m_item.id).c_str(), texts.GetFontFile("fonts/small"),
                                          170.f * sx / kTextScale, engine::kCCTextAlignmentLeft)) {
        ScreenUtils::NodeSetPos(description, engine::CCPoint(0.f, -m_height), engine::CCPoint(9.f, 0.f), false);
        // Anchored at its top left corner, the text grows downwards from the cursor however many
        // lines it wraps to.
        description->setAnchorPoint(engine::CCPoint(0.f, 1.f));
        description->setScale(kTextScale);
        m_content->addChild(description, 2);
        m_height += description->getContentSize().height * description->getScale();
    }
    const EquipmentInfo& product = m_item.GetMainProduct();
    // The upgrade mark may be a stat of the product or one of its parts; either is enough. The
    // call must come after the description, because the lines are placed at the current m_height.
    if (product.HasStat(StatUpgrade) || product.parts.count(StatUpgrade) != 0) AddStatLines();

    engine::CCMenuItem* button = AddButton(1, 0, PopupButtonAccept);
    if (button != nullptr) m_height += button->getContentSize().height;
    // A short description still gets a body 110 points high.
    m_height = std::max(m_height, 110.f);
    frameBodySize = engine::CCSize(200.f * sx, m_height);

    const engine::CCSize visible = engine::CCDirector::sharedDirector()->getVisibleSize();
    // The menu is measured from the body's lower edge and the content from its upper one. With a
    // visible height of 320 and m_height 140 these edges lie at 90 and 230, before the fixed
    // offsets are applied.
    if (engine::CCMenu* menu = GetButtonMenu())
        ScreenUtils::NodeSetPos(menu, engine::CCPoint(visible.width * 0.5f, visible.height * 0.5f - m_height * 0.5f),
                                engine::CCPoint(0.f, 20.f), false);
    ScreenUtils::NodeSetPos(m_content, engine::CCPoint(visible.width * 0.5f, m_height * 0.5f + visible.height * 0.5f),
                            engine::CCPoint(-50.f, -20.f), false);
    frameScale = 0.9f;
    return true;
}

void ShopNodeInfoPopup::AddStatLines() {
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const int32_t level = Inventory::Instance().GetCount(m_item.GetMainProductId());
    const std::string text = FormatStats(m_item.GetMainProductId(), level);
    if (text.empty()) return;
    TextManager& texts = TextManager::Instance();
    m_statsLabel = engine::CCLabelBMFont::create(text.c_str(), texts.GetFontFile("fonts/small"), 250.f * sx / kTextScale,
                                                 engine::kCCTextAlignmentLeft);
    if (m_statsLabel == nullptr) return;
    m_statsLabel->setScale(kTextScale);
    ScreenUtils::NodeSetPos(m_statsLabel, engine::CCPoint(0.f, -m_height), engine::CCPoint(9.f, 0.f), false);
    // The text starts with a line break. An anchor slightly below the top edge lifts the label by
    // 5% of its height, which takes back part of that blank space.
    m_statsLabel->setAnchorPoint(engine::CCPoint(0.f, 0.95f));
    m_content->addChild(m_statsLabel, 2);
    m_height += m_statsLabel->getContentSize().height * m_statsLabel->getScale();
}

}  // namespace game
