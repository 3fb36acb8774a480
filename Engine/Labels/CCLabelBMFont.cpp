/*
 * Shows a string as a sprite batch with a child sprite for each drawable glyph, using parsed font
 * files shared between labels. initWithString() obtains the font and its page textures before
 * replacing the label's own, then hands the text to setString(). Changes of text, width or
 * alignment all end in createFontChars(), which discards every child and builds new ones, so a
 * glyph sprite should not be held across them. m_pages keeps its own reference to each loaded
 * texture and is indexed by the font's page numbers. Colour and opacity live in m_rgba, from which
 * new glyphs take their tint.
 */
#include "Engine/Labels/CCLabelBMFont.h"

#include <cstdio>
#include <map>
#include <memory>

#include "Engine/Base/CCArray.h"
#include "Engine/Director/CCDirector.h"
#include "Engine/Labels/BMFontConfiguration.h"
#include "Engine/Sprites/CCSprite.h"
#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/CCTextureCache.h"
#include "Engine/Textures/ResourcePath.h"

namespace engine {
namespace {

// Font files by resolved path, for the whole run (purged by purgeCachedData; a label keeps its own
// font alive, so a purge while labels still show does not pull it from under them).
std::map<std::string, std::shared_ptr<const BMFontConfiguration>>& Fonts() {
    // Allocated once and never deleted, so the map stays usable even while other static objects
    // are destroyed at exit.
    static auto* fonts = new std::map<std::string, std::shared_ptr<const BMFontConfiguration>>();
    return *fonts;
}

std::shared_ptr<const BMFontConfiguration> LoadFont(const std::string& fntFile) {
    // The purge hook is registered with the first font request and only once, however many fonts
    // follow.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        CCDirector::addPurgeCachedDataHook([] { CCLabelBMFont::purgeCachedData(); });
    }
    std::string path = ResolveResourcePath(fntFile);
    // Keyed by the resolved path, so two names that resolve to the same file share one parsed
    // font.
    auto it = Fonts().find(path);
    if (it != Fonts().end()) return it->second;
    std::string error;
    auto font = BMFontConfiguration::LoadFile(path, &error);
    if (!font) {
        std::fprintf(stderr, "engine: %s\n", error.c_str());
        // A failure is not stored, so the next request tries the file again.
        return nullptr;
    }
    std::shared_ptr<const BMFontConfiguration> shared(std::move(font));
    Fonts()[path] = shared;
    return shared;
}

// Callers divide by this value, so a zero or negative factor is replaced by 1.
float ContentScale() {
    float s = CCDirector::sharedDirector()->getContentScaleFactor();
    return s > 0 ? s : 1.0f;
}

}  // namespace

CCLabelBMFont::CCLabelBMFont() {
    m_obAnchorPoint = CCPoint(0.5f, 0.5f);
    m_rgba.cascadeColor = m_rgba.cascadeOpacity = true;
}

CCLabelBMFont::~CCLabelBMFont() { ReleasePages(); }

// A page that did not load, or a page number the font skips, is kept as null so that glyph page
// numbers still index the list; only the pages that loaded are held.
void CCLabelBMFont::ReleasePages() {
    for (auto* t : m_pages) {
        if (t) t->release();
    }
    // Emptying the list makes a repeated call harmless: the destructor can follow an earlier
    // release without letting go of a texture twice.
    m_pages.clear();
}

// Drops only the map's references. The next request parses the file anew, so labels made before
// and after a purge may hold separate copies of the same font.
void CCLabelBMFont::purgeCachedData() { Fonts().clear(); }

// Parses the font right away, which leaves it in the shared map, and passes its page images to the
// texture cache. Page ids the font skips have empty names and are left out.
void CCLabelBMFont::prefetchFont(const char* fntFile) {
    if (!fntFile || !*fntFile) return;
    std::shared_ptr<const BMFontConfiguration> font = LoadFont(fntFile);
    if (!font) return;
    for (const auto& file : font->pageFiles())
        if (!file.empty()) CCTextureCache::sharedTextureCache()->prefetchImage(file.c_str());
}

CCLabelBMFont* CCLabelBMFont::create() {
    auto* l = new CCLabelBMFont();
    if (l->init()) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

CCLabelBMFont* CCLabelBMFont::create(const char* text, const char* fntFile, float width, CCTextAlignment alignment,
                                     const CCPoint& imageOffset) {
    auto* l = new CCLabelBMFont();
    if (l->initWithString(text, fntFile, width, alignment, imageOffset)) {
        l->autorelease();
        return l;
    }
    // The label was not autoreleased on this path, so it is deleted directly.
    delete l;
    return nullptr;
}

// With no font file the loading step is skipped and m_pConfiguration stays null, so the label has
// no glyphs until setFntFile() supplies a font.
bool CCLabelBMFont::init() { return initWithString(nullptr, nullptr); }

bool CCLabelBMFont::initWithString(const char* text, const char* fntFile, float width, CCTextAlignment alignment,
                                   const CCPoint& imageOffset) {
    std::shared_ptr<const BMFontConfiguration> font;
    std::vector<CCTexture2D*> pages;
    CCTexture2D* first = nullptr;  // the batch draws from the first page that loaded
    if (fntFile && *fntFile) {
        font = LoadFont(fntFile);
        if (!font) return false;
        for (const auto& file : font->pageFiles()) {
            CCTexture2D* t = file.empty() ? nullptr : CCTextureCache::sharedTextureCache()->addImage(file.c_str());
            if (!t && !file.empty())
                std::fprintf(stderr, "engine: font %s: cannot load its page %s\n", fntFile, file.c_str());
            if (t && !first) first = t;
            pages.push_back(t);
        }
        // One loaded page is enough to go on; createFontChars() leaves out the glyphs whose page
        // is null.
        if (!first) return false;  // not one page to draw from
    }
    if (!CCSpriteBatchNode::initWithTexture(first, 0)) return false;
    ReleasePages();
    m_pages = pages;
    for (auto* t : m_pages) {
        if (t) t->retain();
    }
    m_pConfiguration = font;
    m_sFntFile = fntFile ? fntFile : "";
    m_fWidth = width;
    m_pAlignment = alignment;
    m_tImageOffset = imageOffset;
    m_bIsOpacityModifyRGB = m_pobTexture && m_pobTexture->hasPremultipliedAlpha();
    // This also runs when setFntFile() changes the font, so colour, opacity and anchor point
    // return to their defaults then.
    m_rgba.realOpacity = m_rgba.displayedOpacity = 255;
    m_rgba.realColor = m_rgba.displayedColor = ccColor3B{255, 255, 255};
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    // Without this, setFntFile() passing the same non-empty text could meet the early return in
    // setString() and keep the glyphs of the previous font.
    m_sInitialString.clear();
    setString(text ? text : "");
    return true;
}

void CCLabelBMFont::setString(const char* text) {
    std::string s = text ? text : "";
    // Equal text is skipped only if there are glyphs to keep; a label without children goes
    // through the rebuild again.
    if (s == m_sInitialString && getChildrenCount() > 0) return;
    m_sInitialString = s;
    createFontChars();
}

void CCLabelBMFont::setFntFile(const char* fntFile) {
    if (!fntFile || m_sFntFile == fntFile) return;
    // A copy is needed because initWithString() clears m_sInitialString before it reads its text
    // argument, so a pointer into that member would lose the text. If the new font or all its
    // pages fail to load, the label keeps its old font and string.
    std::string text = m_sInitialString;
    initWithString(text.c_str(), fntFile, m_fWidth, m_pAlignment, m_tImageOffset);
}

void CCLabelBMFont::setWidth(float width) {
    m_fWidth = width;
    createFontChars();
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment) {
    m_pAlignment = alignment;
    createFontChars();
}

void CCLabelBMFont::createFontChars() {
    removeAllChildrenWithCleanup(true);
    // Without a font the size is set to zero, so no size from earlier text lingers.
    if (!m_pConfiguration) {
        setContentSize(CCSize(0, 0));
        return;
    }
    float scale = ContentScale();
    std::u32string text = DecodeUtf8(m_sInitialString);
    TextLayout layout = LayoutText(*m_pConfiguration, text, m_fWidth > 0 ? m_fWidth : 0, int(m_pAlignment), scale);
    for (const PlacedGlyph& g : layout.glyphs) {
        // A negative page number turns into a huge unsigned value here and fails the range test
        // below, like any page past the end.
        size_t page = size_t(g.glyph->page);
        CCTexture2D* texture = page < m_pages.size() ? m_pages[page] : nullptr;
        if (!texture) continue;
        // The glyph's place in the page is in pixels and is divided here, while width and height
        // already come in points from the layout. At scale 2, a glyph at pixel 64 with no image
        // offset starts at 32.
        CCRect rect((float(g.glyph->x) + m_tImageOffset.x) / scale, (float(g.glyph->y) + m_tImageOffset.y) / scale,
                    g.width, g.height);
        CCSprite* glyph = CCSprite::createWithTexture(texture, rect);
        if (!glyph) continue;
        // The layout gives the lower-left corner, and the sprite is placed by its centre: x 10
        // with width 8 gives 14.
        glyph->setPosition(CCPoint(g.x + g.width / 2, g.y + g.height / 2));
        glyph->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
        // The tag is the character's index in the decoded string, so a glyph can be found by
        // position. Newlines, characters the font lacks and spaces trimmed at a wrap leave gaps in
        // the tags.
        addChild(glyph, 0, int(g.index));
        // The sprite is new and has missed earlier colour and opacity changes, so the label's
        // current values are applied to it here.
        glyph->updateDisplayedColor(m_rgba.displayedColor);
        glyph->updateDisplayedOpacity(m_rgba.displayedOpacity);
    }
    // Taken from the layout rather than from the sprites, so glyphs skipped for a missing page
    // still count towards the size.
    setContentSize(CCSize(layout.width, layout.height));
}

// The batch is set up with the first loaded page only, so textures of the font's other pages have
// to be let in here before the base class is asked.
bool CCLabelBMFont::acceptsTextureOf(CCSprite* sprite) {
    for (auto* t : m_pages) {
        if (t && sprite->getTexture() == t) return true;  // glyphs of every page of the font
    }
    return CCSpriteBatchNode::acceptsTextureOf(sprite);
}

// --- Colour and opacity: always passed down to the glyphs ----------------------------------------

void CCLabelBMFont::setColor(const ccColor3B& color) { m_rgba.setColor(this, this, color); }

void CCLabelBMFont::setOpacity(GLubyte opacity) { m_rgba.setOpacity(this, this, opacity); }

void CCLabelBMFont::setOpacityModifyRGB(bool modify) {
    // Stored as well as passed on, because createFontChars() gives this flag to the glyphs it
    // makes later.
    m_bIsOpacityModifyRGB = modify;
    for (CCObject* o : getChildren()->data()) {
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(o)) rgba->setOpacityModifyRGB(modify);
    }
}

void CCLabelBMFont::updateDisplayedColor(const ccColor3B& parentColor) {
    m_rgba.updateDisplayedColor(this, parentColor);
}

void CCLabelBMFont::updateDisplayedOpacity(GLubyte parentOpacity) {
    m_rgba.updateDisplayedOpacity(this, parentOpacity);
}

}  // namespace engine
