#pragma once
// Menu items: a hit rectangle (the content box), selected/disabled states, and activation, which
// calls target->selector(item) when enabled. Items do not retain their target.
#include "Engine/Nodes/CCNodeRGBA.h"

namespace engine {

class CCArray;

class CCMenuItem : public CCNodeRGBA {
public:
    CCMenuItem() = default;
    ~CCMenuItem() override = default;
    static CCMenuItem* create();
    static CCMenuItem* create(CCObject* target, SEL_MenuHandler selector);
    bool initWithTarget(CCObject* target, SEL_MenuHandler selector);

    // (position − anchor × size, size) in the parent's space.
    CCRect rect();
    virtual void activate();
    virtual void selected() { m_bSelected = true; }
    virtual void unselected() { m_bSelected = false; }
    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
    virtual bool isSelected() { return m_bSelected; }
    void setTarget(CCObject* target, SEL_MenuHandler selector);

protected:
    bool m_bSelected = false;
    bool m_bEnabled = true;
    CCObject* m_pListener = nullptr;
    SEL_MenuHandler m_pfnSelector = nullptr;
};

// An item shown by up to three image nodes (normal, selected, disabled), children at (0, 0).
class CCMenuItemSprite : public CCMenuItem {
public:
    static CCMenuItemSprite* create(CCNode* normal, CCNode* selected, CCNode* disabled = nullptr);
    static CCMenuItemSprite* create(CCNode* normal, CCNode* selected, CCObject* target, SEL_MenuHandler selector);
    static CCMenuItemSprite* create(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* target,
                                    SEL_MenuHandler selector);
    bool initWithNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* target,
                              SEL_MenuHandler selector);

    CCNode* getNormalImage() const { return m_pNormalImage; }
    CCNode* getSelectedImage() const { return m_pSelectedImage; }
    CCNode* getDisabledImage() const { return m_pDisabledImage; }
    void setNormalImage(CCNode* image);
    void setSelectedImage(CCNode* image);
    void setDisabledImage(CCNode* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    virtual void updateImagesVisibility();
    CCNode* m_pNormalImage = nullptr;
    CCNode* m_pSelectedImage = nullptr;
    CCNode* m_pDisabledImage = nullptr;
};

// An item showing a label (any node; text changes go through CCLabelProtocol). Pressing zooms it
// to 1.2 × its scale; disabling shows the disabled colour.
class CCMenuItemLabel : public CCMenuItem {
public:
    static constexpr int kZoomActionTag = static_cast<int>(0xc0c05002);
    static CCMenuItemLabel* create(CCNode* label);
    static CCMenuItemLabel* create(CCNode* label, CCObject* target, SEL_MenuHandler selector);
    bool initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector);

    CCNode* getLabel() const { return m_pLabel; }
    void setLabel(CCNode* label);
    // Sets the label's text and resizes the item to it.
    void setString(const char* text);
    const ccColor3B& getDisabledColor() const { return m_tDisabledColor; }
    void setDisabledColor(const ccColor3B& color) { m_tDisabledColor = color; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    CCNode* m_pLabel = nullptr;
    float m_fOriginalScale = 1.f;
    ccColor3B m_tColorBackup{255, 255, 255};
    ccColor3B m_tDisabledColor{126, 126, 126};
};

// An item that cycles through sub-items. Only the current sub-item is a child (so other children
// survive a switch); activation advances the index first, then calls the target.
class CCMenuItemToggle : public CCMenuItem {
public:
    static constexpr int kCurrentItemTag = static_cast<int>(0xc0c05001);
    ~CCMenuItemToggle() override;
    // createWithTarget(target, selector, item, ..., NULL)
    static CCMenuItemToggle* createWithTarget(CCObject* target, SEL_MenuHandler selector, CCMenuItem* item, ...);
    static CCMenuItemToggle* createWithTarget(CCObject* target, SEL_MenuHandler selector, CCArray* items);
    static CCMenuItemToggle* create();
    static CCMenuItemToggle* create(CCMenuItem* item);
    bool initWithItem(CCMenuItem* item);
    bool initWithTarget(CCObject* target, SEL_MenuHandler selector, CCArray* items);

    void addSubItem(CCMenuItem* item);
    CCArray* getSubItems() const { return m_pSubItems; }
    void setSubItems(CCArray* items);
    unsigned int getSelectedIndex() const { return m_uSelectedIndex; }
    virtual void setSelectedIndex(unsigned int index);
    CCMenuItem* selectedItem();

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    unsigned int m_uSelectedIndex = 0xffffffffu;
    CCArray* m_pSubItems = nullptr;
};

}  // namespace engine
