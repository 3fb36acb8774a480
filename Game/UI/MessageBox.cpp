/*
 * Builds a popup with buttons and, optionally, a message above a row of text columns, sized to
 * stay within the visible screen. initWithText adds the buttons first, as their size limits the
 * room for text, then calls Layout at smaller and smaller text scales until an attempt fits. If
 * the smallest scale fails too, a last call cuts the text. Layout measures everything before it
 * adds anything to the box, so a rejected attempt leaves no text behind. The attempt that is kept
 * sets the positions, the item lists and frameBodySize.
 */
#include "Game/UI/MessageBox.h"

#include <algorithm>

#include "Game/Foundation/StringUtils.h"
#include "Game/Texts/TextManager.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
constexpr int kLineZ = 2;
constexpr float kScreenMargin = 4.f;  // design points left free between the frame and the screen's edges
constexpr float kPadding = 6.f;       // between the frame's border and what it holds
constexpr float kGap = 8.f;           // between the message, the columns and the buttons
constexpr float kColumnGap = 30.f;    // between two columns
// Each failed attempt multiplies the text scale by this: 1, 0.9, 0.81 and so on.
constexpr float kShrinkStep = 0.9f;
const char* const kCutMark = "...";

// In UTF-8, every byte of a character after its first has the top bits 10. For "é", bytes C3 A9,
// this is false for C3 and true for A9.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the bytes that start a character, so "é" counts as 1 although it takes 2 bytes.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The text's first `count` code points.
std::string Prefix(const std::string& text, std::size_t count) {
    // Cuts only where a character starts, so none is split. For "aéb" and a count of 2, the loop
    // stops at byte 3, the "b", and returns the first 3 bytes. A count beyond the text's length
    // returns all of it.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

engine::CCMenuItemLabel* MakeItem(const std::string& text, const char* font, float width) {
    engine::CCLabelBMFont* label =
        engine::CCLabelBMFont::create(text.c_str(), font, width, engine::kCCTextAlignmentCenter);
    // If no label can be made, an empty node takes its place, so the callers get an item they can
    // measure and position.
    engine::CCNode* shown = label != nullptr ? static_cast<engine::CCNode*>(label) : engine::CCNode::create();
    return engine::CCMenuItemLabel::create(shown);
}

}  // namespace

// One line or column as laid out: its item and its size at the text scale.
struct MessageBox::Block {
    // Not owned: the item is autoreleased, so a block that is dropped needs no cleanup, and one
    // that is kept is held by addChild.
    engine::CCMenuItemLabel* item = nullptr;
    float width = 0.f;
    float height = 0.f;
    bool cut = false;  // its text was cut short to fit
};

MessageBox* MessageBox::create(const std::string& text, int type, float scale, const std::vector<std::string>& columns) {
    auto* box = new MessageBox();
    if (!box->initWithText(text, type, scale, columns)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

MessageBox* MessageBox::createWithTextId(int category, int textId, int type, float scale) {
    // Category 0 stands for no text and skips the lookup.
    return create(category == 0 ? std::string() : TextManager::Instance().Text(category, textId), type, scale);
}

bool MessageBox::initWithText(const std::string& text, int type, float scale, const std::vector<std::string>& columns) {
    if (!PopupWindow::init()) return false;
    m_text = text;
    m_type = type;
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    if (type == kTypeAccept) {
        m_accept = AddButton(1, 0, PopupButtonAccept);
    } else if (type == kTypeAcceptReject) {
        m_accept = AddButton(1, 1, PopupButtonYes);
        m_reject = AddButton(1, 2, PopupButtonReject);
        if (GetButtonMenu() != nullptr) GetButtonMenu()->alignItemsHorizontallyWithPadding(25.f * sx);
    } else if (type == kTypeCloudDevice) {
        m_accept = AddButton(1, 1, PopupButtonCloud);
        m_reject = AddButton(1, 2, PopupButtonDevice);
        if (GetButtonMenu() != nullptr) GetButtonMenu()->alignItemsHorizontallyWithPadding(100.f * sx);
    }
    // This is the size that stays when there is no text; otherwise Layout replaces it.
    frameBodySize = GetButtonsSize();
    if (text.empty() && columns.empty()) return true;  // the buttons stay at the screen's centre

    const std::vector<std::string> lines = text.empty() ? std::vector<std::string>() : StringUtils::Split(text, "\n");
    // Shrink until everything fits; at the smallest legible scale, cut what still does not.
    const float smallest = std::min(scale, kMinTextScale);
    // The last step is clamped to exactly `smallest`, which is what lets the test below end the
    // loop.
    for (float textScale = scale;; textScale = std::max(smallest, textScale * kShrinkStep)) {
        if (Layout(lines, columns, textScale, false)) break;
        if (textScale <= smallest) {
            // With cutToFit set, Layout always returns true, so the result is not needed.
            Layout(lines, columns, smallest, true);
            break;
        }
    }
    return true;
}

// The lists hold plain pointers, so they must be emptied once the items are off the box and may be
// gone.
void MessageBox::RemoveText() {
    for (engine::CCMenuItemLabel* item : m_lines) item->removeFromParentAndCleanup(true);
    for (engine::CCMenuItemLabel* item : m_columns) item->removeFromParentAndCleanup(true);
    m_lines.clear();
    m_columns.clear();
}

bool MessageBox::Layout(const std::vector<std::string>& lines, const std::vector<std::string>& columns, float scale,
                        bool cutToFit) {
    // Starts each attempt from an empty box. The lists are filled again only after the fit has
    // been decided.
    RemoveText();
    m_textScale = scale;
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    const engine::CCSize screen = director->getVisibleSize();
    const engine::CCPoint origin = director->getVisibleOrigin();
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    // Everything below is in the frame's own units: the popup shows the frame and what it holds at
    // the frame scale about the screen's centre.
    const float shown = frameScale > 0.f ? frameScale : 1.f;
    const engine::CCSize border = GetFrameDesc().border;
    // The screen's share is divided by the frame scale before the border is taken off. With a
    // screen 480 wide, scales of 1 and a side border of 25, this gives 480 - 8 - 50 = 422, and
    // `inner` is then 410.
    const float maxWidth = std::max(0.f, (screen.width - 2.f * kScreenMargin * sx) / shown - 2.f * border.width * sx);
    const float maxHeight = std::max(0.f, (screen.height - 2.f * kScreenMargin * sy) / shown - 2.f * border.height * sy);
    const float inner = std::max(1.f, maxWidth - 2.f * kPadding);
    const engine::CCSize buttons = GetButtonsSize();
    const char* font = TextManager::Instance().GetFontFile("fonts/basic");

    // An empty line keeps the height of one line of the font.
    float lineHeight = 0.f;
    if (engine::CCLabelBMFont* probe = engine::CCLabelBMFont::create(" ", font)) lineHeight = probe->getContentSize().height;
    auto measure = [&](const std::string& text, float wrap) {
        Block block;
        // The label wraps before it is scaled, so the width is divided by the scale: to show 200
        // points at scale 0.5, it wraps at 400.
        block.item = MakeItem(text, font, wrap / scale);
        const engine::CCSize size = block.item->getContentSize();
        block.width = size.width * scale;
        block.height = (text.empty() ? lineHeight : size.height) * scale;
        return block;
    };
    // The text as it fits `height` and `wrap`, cut short with the mark when it must be.
    auto fitted = [&](const std::string& text, float wrap, float height, bool markAnyway = false) {
        Block whole = measure(text, wrap);
        if (!cutToFit || (!markAnyway && whole.height <= height && whole.width <= wrap)) return whole;
        std::size_t keep = 0;
        // Binary search for the longest prefix that fits together with the mark. If 6 of 10
        // characters fit, it tries 5 (fits), 8 (no), 6 (fits) and 7 (no), and keeps 6.
        for (std::size_t low = 0, high = CodePoints(text); low <= high && high > 0;) {
            const std::size_t middle = (low + high) / 2;
            const Block cut = measure(Prefix(text, middle) + kCutMark, wrap);
            if (cut.height <= height && cut.width <= wrap) {
                keep = middle;
                low = middle + 1;
            } else {
                // The counters are unsigned, so going below 0 would wrap round to a huge value.
                if (middle == 0) break;
                high = middle - 1;
            }
        }
        // If no prefix fitted, `keep` is 0 and the mark stands alone.
        Block cut = measure(Prefix(text, keep) + kCutMark, wrap);
        cut.cut = true;
        return cut;
    };

    const float fixed = 2.f * kPadding + buttons.height;
    bool fits = true;
    // The columns first (the choice rests on them), then the message in what is left.
    std::vector<Block> columnBlocks;
    float columnsHeight = 0.f, columnsWidth = 0.f;
    if (!columns.empty()) {
        const float count = static_cast<float>(columns.size());
        // The columns share the width evenly after the gaps: with 410 inside and two columns, each
        // gets (410 - 30) / 2 = 190.
        const float wrap = std::max(1.f, (inner - (count - 1.f) * kColumnGap) / count);
        const float room = maxHeight - fixed - (buttons.height > 0.f ? kGap : 0.f);
        for (const std::string& column : columns) {
            Block block = fitted(column, wrap, room);
            columnsHeight = std::max(columnsHeight, block.height);
            columnsWidth += block.width;
            fits = fits && block.width <= wrap;
            columnBlocks.push_back(block);
        }
        columnsWidth += (count - 1.f) * kColumnGap;
    }
    const float columnsBlock = columns.empty() ? 0.f : columnsHeight + (buttons.height > 0.f ? kGap : 0.f);
    std::vector<Block> lineBlocks;
    float linesHeight = 0.f, widest = 0.f;
    // A gap is set aside only if columns or buttons follow the message. In an attempt without
    // cutting, `room` may go below 0; the total height is checked further down.
    float room = maxHeight - fixed - columnsBlock - (columns.empty() && buttons.height <= 0.f ? 0.f : kGap);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (cutToFit && room < lineHeight * scale) {
            // No room for another line: the last one shown says that more was meant.
            if (!lineBlocks.empty() && !lineBlocks.back().cut) {
                // Gives the last line's height back to `room`, then cuts that line again with the
                // mark forced. Each earlier line added one block, so its text is lines[i - 1].
                Block last = lineBlocks.back();
                linesHeight -= last.height;
                room += last.height;
                last = fitted(lines[i - 1], inner, room, true);
                linesHeight += last.height;
                room -= last.height;
                widest = std::max(widest, last.width);
                lineBlocks.back() = last;
            }
            break;
        }
        Block block = fitted(line, inner, room);
        fits = fits && block.width <= inner;
        widest = std::max(widest, block.width);
        linesHeight += block.height;
        room -= block.height;
        lineBlocks.push_back(block);
        if (block.cut) break;  // the rest of the message is dropped
    }
    // From top to bottom the body holds padding, message, gap, columns, gap, buttons and padding.
    // This is the gap under the message; the one under the columns is already in columnsBlock.
    const float between = !lineBlocks.empty() && (!columnBlocks.empty() || buttons.height > 0.f) ? kGap : 0.f;
    const float height = fixed + linesHeight + between + columnsBlock;
    fits = fits && height <= maxHeight;
    if (!fits && !cutToFit) return false;  // the items go with the autorelease pool

    const float bodyHeight = std::min(height, maxHeight);
    const float bodyWidth = std::min(maxWidth, std::max({buttons.width, widest, columnsWidth}) + 2.f * kPadding);
    const engine::CCPoint centre(origin.x + screen.width * 0.5f, origin.y + screen.height * 0.5f);
    auto at = [&](float x, float y) { return engine::CCPoint(centre.x + x * shown, centre.y + y * shown); };
    float top = bodyHeight * 0.5f - kPadding;
    for (const Block& block : lineBlocks) {
        block.item->setPosition(at(0.f, top - block.height * 0.5f));
        block.item->setScale(scale);
        addChild(block.item, kLineZ);
        m_lines.push_back(block.item);
        top -= block.height;
    }
    top -= between;
    // Starts half the row's width left of centre. Columns 100 and 60 wide make a row of 190, so
    // they are centred at -45 and 65.
    float left = -columnsWidth * 0.5f;
    for (const Block& block : columnBlocks) {
        // Anchored at the top, so columns of different heights line up along their upper edge.
        block.item->setAnchorPoint(engine::CCPoint(0.5f, 1.f));
        block.item->setPosition(at(left + block.width * 0.5f, top));
        block.item->setScale(scale);
        addChild(block.item, kLineZ);
        m_columns.push_back(block.item);
        left += block.width + kColumnGap;
    }
    // The buttons rest on the bottom padding: in a body 100 high with buttons 40 high, their
    // centre is at -24.
    if (GetButtonMenu() != nullptr)
        GetButtonMenu()->setPosition(at(0.f, -bodyHeight * 0.5f + kPadding + buttons.height * 0.5f));
    frameBodySize = engine::CCSize(bodyWidth, bodyHeight);
    return true;
}

void MessageBox::setOpacity(GLubyte opacity) {
    // The lists hold just the items now on the box, so no item from a rejected attempt is touched.
    for (engine::CCMenuItemLabel* line : m_lines) line->setOpacity(opacity);
    for (engine::CCMenuItemLabel* column : m_columns) column->setOpacity(opacity);
    PopupWindow::setOpacity(opacity);
}

}  // namespace game
