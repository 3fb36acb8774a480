#pragma once
// Buttons made in one call from sprite-frame names of the loaded sheets: the plain button, the
// button with a bitmap-font caption centred on it (a text, or a text key of the current
// language), and the menu pages' back button.
#include <string>

#include "Engine/engine.h"

namespace game {

class CCMenuItemSpriteSheet : public engine::CCMenuItemSprite {
public:
    // A null selected or disabled name gives no such image. Null when the normal frame is missing.
    static CCMenuItemSpriteSheet* create(const char* normal, const char* selected, const char* disabled,
                                         engine::CCObject* target, engine::SEL_MenuHandler selector);
    static CCMenuItemSpriteSheet* createNoDisabled(const char* normal, const char* selected,
                                                   engine::CCObject* target, engine::SEL_MenuHandler selector);
    // For items whose menu or owner reacts otherwise (a toggle's states).
    static CCMenuItemSpriteSheet* createNoTarget(const char* normal, const char* selected);

    bool initWithFrameNames(const char* normal, const char* selected, const char* disabled,
                            engine::CCObject* target, engine::SEL_MenuHandler selector);
};

class CCMenuItemSpriteLabel : public CCMenuItemSpriteSheet {
public:
    static CCMenuItemSpriteLabel* create(const char* text, const char* fontFile, const char* normal,
                                         const char* selected, const char* disabled, engine::CCObject* target,
                                         engine::SEL_MenuHandler selector);
    static CCMenuItemSpriteLabel* createNoDisabled(const char* text, const char* fontFile, const char* normal,
                                                   const char* selected, engine::CCObject* target,
                                                   engine::SEL_MenuHandler selector);
    // The caption is the text (category, id) of the current language in its file of `fontBaseName`.
    static CCMenuItemSpriteLabel* createLocalized(int textCategory, int textId, const char* fontBaseName,
                                                  const char* normal, const char* selected, const char* disabled,
                                                  engine::CCObject* target, engine::SEL_MenuHandler selector);

    bool initWithText(const char* text, const char* fontFile, const char* normal, const char* selected,
                      const char* disabled, engine::CCObject* target, engine::SEL_MenuHandler selector);
    bool initWithTextId(int textCategory, int textId, const char* fontBaseName, const char* normal,
                        const char* selected, const char* disabled, engine::CCObject* target,
                        engine::SEL_MenuHandler selector);

    // Centres the caption on the button, one scaled point low.
    void LayoutLabel();
    // The caption first, then the button and its images.
    void setOpacity(GLubyte opacity) override;

    engine::CCMenuItemLabel* GetLabel() const { return m_label; }

private:
    void AttachLabel(engine::CCNode* label);

    engine::CCMenuItemLabel* m_label = nullptr;  // child at z 1
};

class BackButton : public CCMenuItemSpriteSheet {
public:
    static constexpr const char* kFrame = "Buttons/btn_back_off.png";
    // The same picture pressed and not.
    static BackButton* create(engine::CCObject* target, engine::SEL_MenuHandler selector);
};

}  // namespace game
