#pragma once
// A value in a bitmap font with an optional caption before it or an icon beside it, laid out
// around the widget's origin; the value can be re-read from a text source (counters, prices).
#include <functional>
#include <string>

#include "Engine/engine.h"

namespace game {

struct LabelSpriteDesc {
    using TextSource = std::function<std::string()>;

    std::string caption;
    std::string font;  // empty: the language's "fonts/basic"
    std::string icon;  // sprite-frame name; empty: no icon
    bool iconAfterValue = false;
    float spacing = 0.f;  // design points between caption or icon and value
    std::string value;
    TextSource textSource;
    float captionWidthLimit = -1.f;  // design points; below 1: no limit
    // With a caption: caption and value together stand centred on the origin (else the gap
    // between them does), so that a long caption does not run out under what stands beside.
    bool centred = false;

    void InitCaption(const std::string& caption, const std::string& value);
    void InitCaptionSource(const std::string& caption, const TextSource& source);
    void InitIcon(const std::string& icon, const std::string& value);
    void InitIconSource(const std::string& icon, const TextSource& source);
};

class LabelSprite : public engine::CCNodeRGBA {
public:
    static LabelSprite* create(const LabelSpriteDesc& desc);
    ~LabelSprite() override;

    bool init() override;
    void SetText(const std::string& text);
    // Re-reads the text source, when there is one.
    void Refresh();

    const std::string& GetText() const { return m_text; }
    engine::CCLabelBMFont* GetValueLabel() const { return m_valueLabel; }
    engine::CCLabelBMFont* GetCaptionLabel() const { return m_captionLabel; }
    engine::CCSprite* GetIcon() const { return m_icon; }

private:
    explicit LabelSprite(const LabelSpriteDesc& desc) : m_desc(desc) {}
    bool Build();
    void Centre();

    LabelSpriteDesc m_desc;
    std::string m_text;
    engine::CCLabelBMFont* m_valueLabel = nullptr;
    engine::CCLabelBMFont* m_captionLabel = nullptr;
    engine::CCSprite* m_icon = nullptr;
    LabelSpriteDesc::TextSource m_textSource;
};

}  // namespace game
