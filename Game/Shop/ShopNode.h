#pragma once
// The base of every shop row (an upgrade, an outfit piece, a boost): its own button menu, a hidden
// sale badge, taps on pictures that are not buttons (children tagged kTappableTag, seen through
// the shop scene's touch controller), and the switches the row's tab uses to make it inert while
// it is scrolled out of view or while the tab is hidden.
#include <string>

#include "Engine/engine.h"
#include "Game/UI/ITouchListener.h"

namespace game {

class CCMenuItemSpriteSheet;
class FenwaxMenu;
class LabelSprite;
class SaleBadge;
class ScrollingList;
class ShopCategory;

class ShopNode : public engine::CCNode, public ITouchListener {
public:
    // Marks a child that opens something when tapped without being a button.
    static constexpr int kTappableTag = 12345874;
    // A tap is a touch that moved less than 10 points.
    static constexpr float kTapDistanceSquared = 100.f;
    static constexpr int kMenuZ = 10;
    static constexpr int kBadgeZ = 100;
    // The rows' small texts (prices, notes, stats) at this share of the font's size, so that the
    // interface font's glyphs fit a 65-point row.
    static constexpr float kSmallTextScale = 0.75f;
    // The widest a row's "Min level" note may be, in design points: centred 58 points right of the
    // row's middle, it ends a little before the list's scroll bar (about 88 points right of it).
    static constexpr float kNoteWidth = 56.f;

    virtual bool Init(ShopCategory* owner);
    virtual void SetTouchEnabled(bool enabled);
    // Re-reads the player's inventory and updates every child.
    virtual void Refresh() {}
    virtual void Activate();
    virtual void Deactivate();
    // Decides from one child whether the row lies inside the list's clip rectangle.
    virtual void UpdateVisibility(ScrollingList* list) {}
    // `item` is the button or tagged child that was tapped.
    virtual void OnItemTapped(engine::CCObject* item) {}

    void TouchBegan(engine::CCSet* touches, engine::CCEvent* event) override;
    void TouchMoved(engine::CCSet*, engine::CCEvent*) override {}
    void TouchEnded(engine::CCSet* touches, engine::CCEvent* event) override;
    void TouchCancelled(engine::CCSet*, engine::CCEvent*) override {}

    void onEnter() override;
    void onExit() override;

    // The visible tagged child whose box holds the GL point (edges included), or null.
    engine::CCNode* FindTouchedItem(const engine::CCPoint& point);

    ShopCategory* GetOwner() const { return m_owner; }
    SaleBadge* GetSaleBadge() const { return m_saleBadge; }
    FenwaxMenu* GetMenu() const { return m_menu; }
    bool IsTouchEnabled() const { return m_touchEnabled; }
    bool IsActive() const { return m_active; }
    bool IsInView() const { return m_inView; }

protected:
    // The row's state after the tab's last visibility check: touches follow it.
    void SetInView(bool inView);
    // Row children are placed at design-point offsets from the row's origin, scaled to the screen.
    static void Place(engine::CCNode* node, float x, float y);
    // A label in the language's file of the font (an empty label when the font cannot be read).
    static engine::CCLabelBMFont* MakeLabel(const std::string& text, const char* fontBase);
    // A left-aligned label drawn smaller where it would reach past `right` (row space, design
    // points): a long name keeps off what stands beside it and off the list's scroll bar.
    static void FitBefore(engine::CCLabelBMFont* label, float right);
    static constexpr float kNameRight = 88.f;  // the rows' text ends here, clear of the scroll bar
    // The struck-through sale value beside the price: shown (with the price's value moved down)
    // when `sale` is above 0 and `show`; the badge follows the old price.
    void ShowSale(class LabelSprite* price, engine::CCLabelBMFont* oldPrice, engine::CCSprite* strike, int sale,
                  bool show);
    // The parts every kind of row shows at the same places; each returns null (and adds nothing)
    // when its picture or font cannot be read.
    // The item's picture at the row's left; `tappable` opens the item's information.
    engine::CCSprite* AddIcon(const std::string& icon, bool tappable);
    // The crystal price under the name.
    LabelSprite* AddPrice(int value);
    // The row's action button (buy, put on) at the right, in the row's menu.
    CCMenuItemSpriteSheet* AddRowButton(const char* offFrame, const char* onFrame);
    // The same button with a caption of text category 1 in the small font, fitted to the button.
    CCMenuItemSpriteSheet* AddRowButton(const char* offFrame, const char* onFrame, int captionTextId);
    // The red "Min level" note shown in the button's place while the hero's level is too low.
    engine::CCLabelBMFont* AddMinLevelNote();
    // The check mark of a row that is complete (bought out, worn).
    engine::CCSprite* AddCheckMark();
    // The red old price at height `y` and the line that strikes it through (see ShowSale).
    void AddOldPrice(float y, engine::CCLabelBMFont*& label, engine::CCSprite*& strike);
    // Every row is 194 × 65 design points.
    void SetRowSize();
    // Whether the list's clip rectangle holds the world point that lies at the middle of the
    // bottom edge of a button anchored at (0.5, 0).
    static bool ButtonInList(engine::CCNode* button, ScrollingList* list);

    ShopCategory* m_owner = nullptr;  // not retained
    SaleBadge* m_saleBadge = nullptr;
    FenwaxMenu* m_menu = nullptr;
    bool m_touchEnabled = true;
    bool m_active = false;
    bool m_inView = true;
    engine::CCPoint m_touchStart{0.f, 0.f};
    engine::CCNode* m_touchedItem = nullptr;

private:
    bool m_registered = false;
};

}  // namespace game
