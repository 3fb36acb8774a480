#pragma once
// A text label drawn with a bitmap font (AngelCode BMFont text files). The glyphs are sprites,
// children of the label tagged by their index in the text, drawn as one batch per font page.
// Text is UTF-8; code points the font lacks are skipped.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Nodes/CCLabelProtocol.h"
#include "Engine/Nodes/CCRGBAProtocol.h"
#include "Engine/Sprites/CCSpriteBatchNode.h"

namespace engine {

class BMFontConfiguration;

constexpr float kCCLabelAutomaticWidth = -1.0f;

class CCLabelBMFont : public CCSpriteBatchNode, public CCLabelProtocol, public CCRGBAProtocol {
public:
    CCLabelBMFont();
    ~CCLabelBMFont() override;

    static CCLabelBMFont* create();
    // Null when the font or its page texture cannot be loaded.
    static CCLabelBMFont* create(const char* text, const char* fntFile, float width = kCCLabelAutomaticWidth,
                                 CCTextAlignment alignment = kCCTextAlignmentLeft,
                                 const CCPoint& imageOffset = CCPoint(0, 0));
    bool init() override;
    // False when the font or its page cannot be loaded; the label is left to its owner.
    bool initWithString(const char* text, const char* fntFile, float width = kCCLabelAutomaticWidth,
                        CCTextAlignment alignment = kCCTextAlignmentLeft, const CCPoint& imageOffset = CCPoint(0, 0));

    void setString(const char* text) override;
    const char* getString() override { return m_sInitialString.c_str(); }
    void setCString(const char* text) { setString(text); }
    void setFntFile(const char* fntFile);
    const char* getFntFile() const { return m_sFntFile.c_str(); }
    // Points; kCCLabelAutomaticWidth (or 0) for no wrapping.
    void setWidth(float width);
    void setAlignment(CCTextAlignment alignment);
    void setLineBreakWithoutSpace(bool) {}

    // Purges the cached font files (the director's purgeCachedData).
    static void purgeCachedData();
    // Reads the font file now and has its pages decoded on a worker (the texture cache's
    // prefetch), for a label made a little later without a pause on the main thread.
    static void prefetchFont(const char* fntFile);

    // --- CCRGBAProtocol (cascades to the glyphs) ---
    CCRGBAProtocol* asRGBA() override { return this; }
    void setColor(const ccColor3B& color) override;
    const ccColor3B& getColor() override { return m_rgba.realColor; }
    const ccColor3B& getDisplayedColor() override { return m_rgba.displayedColor; }
    GLubyte getDisplayedOpacity() override { return m_rgba.displayedOpacity; }
    GLubyte getOpacity() override { return m_rgba.realOpacity; }
    void setOpacity(GLubyte opacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
    bool isCascadeColorEnabled() override { return m_rgba.cascadeColor; }
    void setCascadeColorEnabled(bool enabled) override { m_rgba.cascadeColor = enabled; }
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    bool isCascadeOpacityEnabled() override { return m_rgba.cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled) override { m_rgba.cascadeOpacity = enabled; }
    void updateDisplayedOpacity(GLubyte parentOpacity) override;

    bool acceptsTextureOf(CCSprite* sprite) override;

private:
    void createFontChars();
    std::shared_ptr<const BMFontConfiguration> m_pConfiguration;
    void ReleasePages();
    std::vector<CCTexture2D*> m_pages;  // retained; null for a page that did not load
    std::string m_sInitialString;
    std::string m_sFntFile;
    float m_fWidth = kCCLabelAutomaticWidth;
    CCTextAlignment m_pAlignment = kCCTextAlignmentLeft;
    CCPoint m_tImageOffset;
    bool m_bIsOpacityModifyRGB = false;
    RGBAState m_rgba;
};

}  // namespace engine
