#pragma once
// The layout of what a screen shows, read from its scene graph: the panels (framed boxes and panel
// pictures) and the pieces a player reads or touches on them (labels, buttons, bars, timers,
// icons). A sound layout keeps every shown piece on the visible screen, keeps a piece that reaches
// onto a panel wholly inside it, and lets no two pieces, and no two panels, cover each other.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Assets/FrameSprite.h"
#include "Game/Assets/LabelSprite.h"
#include "Game/UI/ClippingLayer.h"
#include "Game/UI/ProgressBar.h"
#include "Game/UI/TouchArea.h"
#include "Game/Utils/ScreenUtils.h"

namespace screenlayout {

using engine::CCNode;
using engine::CCPoint;
using engine::CCRect;

// Shown: the node and every parent visible, and not faded out.
inline bool Shown(CCNode* node) {
    for (CCNode* n = node; n != nullptr; n = n->getParent())
        if (!n->isVisible()) return false;
    if (auto* rgba = dynamic_cast<engine::CCRGBAProtocol*>(node)) return rgba->getDisplayedOpacity() > 8;
    return true;
}

inline bool IsAncestor(CCNode* ancestor, CCNode* node) {
    for (CCNode* n = node != nullptr ? node->getParent() : nullptr; n != nullptr; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// The node's box on the screen (design points): a label's glyphs and a touch button's picture,
// what a player sees of them; any other node's content or, with none, its children's.
inline CCRect ScreenBox(CCNode* node) {
    const engine::CCSize size = node->getContentSize();
    // A touch button's layer spans the window; what it shows is its picture.
    const bool byChildren = dynamic_cast<engine::CCLabelBMFont*>(node) != nullptr || dynamic_cast<game::TouchArea*>(node) != nullptr;
    if (!byChildren && size.width > 0.f && size.height > 0.f) {
        const CCPoint corners[] = {node->convertToWorldSpace(CCPoint(0, 0)),
                                   node->convertToWorldSpace(CCPoint(size.width, 0)),
                                   node->convertToWorldSpace(CCPoint(0, size.height)),
                                   node->convertToWorldSpace(CCPoint(size.width, size.height))};
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const CCPoint& p : corners) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        return CCRect(minX, minY, maxX - minX, maxY - minY);
    }
    bool any = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (engine::CCArray* children = node->getChildren())
        for (engine::CCObject* object : *children) {
            auto* child = static_cast<CCNode*>(object);
            if (!child->isVisible()) continue;
            const CCRect box = ScreenBox(child);
            if (box.size.width <= 0.f || box.size.height <= 0.f) continue;
            if (!any) {
                minX = box.getMinX(), maxX = box.getMaxX(), minY = box.getMinY(), maxY = box.getMaxY();
                any = true;
            }
            minX = std::min(minX, box.getMinX());
            maxX = std::max(maxX, box.getMaxX());
            minY = std::min(minY, box.getMinY());
            maxY = std::max(maxY, box.getMaxY());
        }
    return any ? CCRect(minX, minY, maxX - minX, maxY - minY) : CCRect(0, 0, 0, 0);
}

struct Item {
    std::string name;
    CCNode* node = nullptr;
    CCRect box;
    // Seen through a window: the points of it hidden above the window's top, and beside its sides.
    float cutAbove = 0.f;
    float cutAside = 0.f;
};

// What one screen (or one part of it) shows.
struct Layout {
    std::vector<Item> panels;
    std::vector<Item> pieces;
};

inline std::string Describe(CCNode* node) {
    if (auto* label = dynamic_cast<engine::CCLabelBMFont*>(node)) return std::string("label \"") + label->getString() + "\"";
    // A line of text that opens something (the about page's links) reads as a label.
    if (auto* link = dynamic_cast<engine::CCMenuItemLabel*>(node))
        if (auto* text = dynamic_cast<engine::CCLabelBMFont*>(link->getLabel())) return std::string("label \"") + text->getString() + "\"";
    if (dynamic_cast<engine::CCMenuItem*>(node) != nullptr) return "button";
    if (dynamic_cast<game::ProgressBar*>(node) != nullptr) return "bar";
    if (dynamic_cast<game::LabelSprite*>(node) != nullptr) return "icon with text";
    if (dynamic_cast<game::TouchArea*>(node) != nullptr) return "touch button";
    if (dynamic_cast<game::FrameSprite*>(node) != nullptr) return "framed panel";
    return "picture";
}

inline void ReadThrough(CCNode* root, const CCRect& window, Layout& layout, const std::set<CCNode*>& panels,
                        const std::set<CCNode*>& ignored);

// Reads the shown subtree of `root`. Framed boxes and the nodes in `panels` are panels; labels,
// buttons, bars, icons with text and pictures without children are pieces; `ignored` nodes (a
// dimming layer, an invisible touch area over the whole window) are passed over with what they hold.
inline void Read(CCNode* root, Layout& layout, const std::set<CCNode*>& panels = {},
                 const std::set<CCNode*>& ignored = {}) {
    if (root == nullptr || !root->isVisible() || ignored.count(root) != 0) return;
    if (dynamic_cast<engine::CCLayerColor*>(root) != nullptr) return;
    auto add = [&](std::vector<Item>& to) {
        if (!Shown(root)) return;
        const CCRect box = ScreenBox(root);
        if (box.size.width > 0.f && box.size.height > 0.f) to.push_back({Describe(root), root, box});
    };
    if (panels.count(root) != 0 || dynamic_cast<game::FrameSprite*>(root) != nullptr) {
        add(layout.panels);
        // A frame is drawn from sprites; anything else on it (a status line) is what it holds.
        if (engine::CCArray* children = dynamic_cast<game::FrameSprite*>(root) != nullptr ? root->getChildren() : nullptr)
            for (engine::CCObject* child : *children)
                if (dynamic_cast<engine::CCSprite*>(child) == nullptr) Read(static_cast<CCNode*>(child), layout, panels, ignored);
        return;
    }
    if (auto* label = dynamic_cast<engine::CCLabelBMFont*>(root)) {
        if (label->getString()[0] != '\0') add(layout.pieces);
        return;
    }
    // A clipping layer (a scrolling list) shows what it holds only inside its window; the window
    // itself is a piece that must lie inside the panel it is drawn on.
    if (auto* clip = dynamic_cast<game::ClippingLayer*>(root); clip != nullptr && clip->clipping) {
        const CCPoint origin = engine::CCDirector::sharedDirector()->getVisibleOrigin();
        CCRect window = clip->GetClipRect();
        window.origin = CCPoint(window.origin.x + origin.x, window.origin.y + origin.y);
        if (window.size.width <= 0.f || window.size.height <= 0.f || !Shown(root)) return;
        layout.pieces.push_back({"list", root, window});
        if (engine::CCArray* children = root->getChildren())
            for (engine::CCObject* child : *children) ReadThrough(static_cast<CCNode*>(child), window, layout, panels, ignored);
        return;
    }
    const bool piece = dynamic_cast<engine::CCMenuItem*>(root) != nullptr || dynamic_cast<game::ProgressBar*>(root) != nullptr ||
                       dynamic_cast<game::LabelSprite*>(root) != nullptr || dynamic_cast<game::TouchArea*>(root) != nullptr;
    const bool leafPicture = dynamic_cast<engine::CCSprite*>(root) != nullptr &&
                             (root->getChildren() == nullptr || root->getChildren()->count() == 0);
    if (piece || leafPicture) {
        add(layout.pieces);
        // A toggle that stands for a tab holds the tab's page as well (its title, frame and
        // list): all it holds besides the picture it shows is read as the screen's.
        if (auto* toggle = dynamic_cast<engine::CCMenuItemToggle*>(root); toggle != nullptr && toggle->getChildren() != nullptr)
            for (engine::CCObject* child : *toggle->getChildren())
                if (child != toggle->getChildByTag(engine::CCMenuItemToggle::kCurrentItemTag))
                    Read(static_cast<CCNode*>(child), layout, panels, ignored);
        return;
    }
    if (engine::CCArray* children = root->getChildren())
        for (engine::CCObject* child : *children) Read(static_cast<CCNode*>(child), layout, panels, ignored);
}

// Reads the shown subtree of `root` as seen through a window (a list's, or the screen over a map
// that scrolls): a piece cut by the window's edge counts as what is seen of it, a piece wholly
// outside as not shown.
inline void ReadThrough(CCNode* root, const CCRect& window, Layout& layout, const std::set<CCNode*>& panels,
                        const std::set<CCNode*>& ignored) {
    Layout inside;
    Read(root, inside, panels, ignored);
    auto cut = [&](const std::vector<Item>& from, std::vector<Item>& to) {
        for (Item item : from) {
            const float minX = std::max(item.box.getMinX(), window.getMinX());
            const float maxX = std::min(item.box.getMaxX(), window.getMaxX());
            const float minY = std::max(item.box.getMinY(), window.getMinY());
            const float maxY = std::min(item.box.getMaxY(), window.getMaxY());
            if (maxX - minX <= 0.75f || maxY - minY <= 0.75f) continue;
            item.cutAbove = std::max(item.cutAbove, item.box.getMaxY() - maxY);
            item.cutAside = std::max({item.cutAside, minX - item.box.getMinX(), item.box.getMaxX() - maxX});
            item.box = CCRect(minX, minY, maxX - minX, maxY - minY);
            to.push_back(item);
        }
    };
    cut(inside.panels, layout.panels);
    cut(inside.pieces, layout.pieces);
}

// Overlap of more than a hair (the outlines of neighbours may touch).
inline bool Covers(const CCRect& a, const CCRect& b, float hair = 0.75f) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > hair && h > hair;
}

inline bool Inside(const CCRect& inner, const CCRect& outer, float hair = 0.75f) {
    return inner.getMinX() >= outer.getMinX() - hair && inner.getMaxX() <= outer.getMaxX() + hair &&
           inner.getMinY() >= outer.getMinY() - hair && inner.getMaxY() <= outer.getMaxY() + hair;
}

inline std::string Where(const Item& item) {
    char text[96];
    std::snprintf(text, sizeof text, " [%.0f..%.0f x %.0f..%.0f]", item.box.getMinX(), item.box.getMaxX(),
                  item.box.getMinY(), item.box.getMaxY());
    return item.name + text;
}

// Every fault of the layout on the visible screen, one line each.
inline std::vector<std::string> Faults(const Layout& layout) {
    const engine::CCSize size = engine::CCDirector::sharedDirector()->getVisibleSize();
    const engine::CCPoint origin = engine::CCDirector::sharedDirector()->getVisibleOrigin();
    const CCRect screen(origin.x, origin.y, size.width, size.height);
    std::vector<std::string> faults;
    for (const Item& piece : layout.pieces)
        if (!Inside(piece.box, screen)) faults.push_back(Where(piece) + " leaves the screen");
    for (const Item& piece : layout.pieces)
        for (const Item& panel : layout.panels)
            if (Covers(piece.box, panel.box) && !Inside(piece.box, panel.box))
                faults.push_back(Where(piece) + " straddles the edge of " + Where(panel));
    for (size_t a = 0; a < layout.pieces.size(); ++a)
        for (size_t b = a + 1; b < layout.pieces.size(); ++b) {
            const Item& first = layout.pieces[a];
            const Item& second = layout.pieces[b];
            if (IsAncestor(first.node, second.node) || IsAncestor(second.node, first.node)) continue;
            // A picture laid right over another stands in for it (a star earned over the grey one).
            if (first.name == "picture" && second.name == "picture" && Inside(first.box, second.box, 2.f) &&
                Inside(second.box, first.box, 2.f))
                continue;
            if (Covers(first.box, second.box)) faults.push_back(Where(first) + " and " + Where(second) + " cover each other");
        }
    for (size_t a = 0; a < layout.panels.size(); ++a)
        for (size_t b = a + 1; b < layout.panels.size(); ++b) {
            const Item& first = layout.panels[a];
            const Item& second = layout.panels[b];
            // A panel drawn on another (a row on its menu's frame) is a part of it.
            if (Inside(first.box, second.box) || Inside(second.box, first.box)) continue;
            if (Covers(first.box, second.box)) faults.push_back(Where(first) + " and " + Where(second) + " cover each other");
        }
    return faults;
}

inline std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

}  // namespace screenlayout
