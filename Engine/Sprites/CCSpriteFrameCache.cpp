/*
 * Keeps a table of sprite frames filled from sprite-sheet dictionaries or single frames, and
 * answers lookups by name, alias or prefix. The loaders obtain a dictionary and a texture and meet
 * in addFramesFromDictionary, which decodes the sheet's format and hands each new frame to
 * addSpriteFrame. m_frames holds one reference per frame, while m_sortedNames and m_order hold the
 * same names, so the three must change together; addSpriteFrame, eraseName and removeSpriteFrames
 * see to that. Aliases point to names and not to frames, so a lookup through one goes back to
 * m_frames.
 */
#include "Engine/Sprites/CCSpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Engine/Base/CCArray.h"
#include "Engine/Base/CCDictionary.h"
#include "Engine/Base/CCString.h"
#include "Engine/Director/CCDirector.h"
#include "Engine/Sprites/CCSpriteFrame.h"
#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/CCTextureCache.h"
#include "Engine/Textures/ResourcePath.h"

namespace engine {
namespace {

CCSpriteFrameCache* g_frameCache = nullptr;

// The numbers of "{a,b}" or "{{a,b},{c,d}}", in order.
std::vector<float> Numbers(const CCString* s) {
    // Braces, commas and blanks only separate, so nesting is lost: "{{2,3},{10,20}}" gives 2, 3,
    // 10, 20. A null string gives an empty list, which the callers turn into zeros.
    std::vector<float> out;
    if (!s) return out;
    const char* p = s->getCString();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            out.push_back(std::strtof(p, &end));
            // strtof consumes nothing for a lone sign or dot; stepping one character on keeps the
            // loop from standing still there, though the 0 it returned stays in the list.
            if (end == p) ++p; else p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// Fewer than four numbers give an all-zero rect, and numbers after the fourth are ignored. PointOf
// and SizeOf do the same with two.
CCRect RectOf(const CCString* s) {
    auto n = Numbers(s);
    return n.size() >= 4 ? CCRect(n[0], n[1], n[2], n[3]) : CCRect(0, 0, 0, 0);
}

CCPoint PointOf(const CCString* s) {
    auto n = Numbers(s);
    return n.size() >= 2 ? CCPoint(n[0], n[1]) : CCPoint(0, 0);
}

CCSize SizeOf(const CCString* s) {
    auto n = Numbers(s);
    return n.size() >= 2 ? CCSize(n[0], n[1]) : CCSize(0, 0);
}

bool BoolOf(const CCString* s) { return s && s->boolValue(); }

}  // namespace

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
    if (!g_frameCache) g_frameCache = new CCSpriteFrameCache();
    return g_frameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache() {
    if (!g_frameCache) return;
    // The global is cleared before the release, so code that runs while the old cache is torn down
    // and asks for the shared one gets a new cache, not the dying one.
    CCSpriteFrameCache* cache = g_frameCache;
    g_frameCache = nullptr;
    cache->release();
}

CCSpriteFrameCache::~CCSpriteFrameCache() { removeSpriteFrames(); }

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* name) {
    if (!frame || !name) return;
    std::string key = name;
    auto it = m_frames.find(key);
    if (it != m_frames.end()) {
        // Replaced in place, as a set of the same key.
        frame->retain();
        // The new frame is retained before the old one is released because both may be the same
        // object, whose last reference could otherwise go here. The name keeps its place in
        // m_order and m_sortedNames.
        it->second->release();
        it->second = frame;
        return;
    }
    frame->retain();
    m_frames[key] = frame;
    // Places only grow and are not reused after a removal, so sorting by place gives the same
    // order as m_order.
    m_sortedNames.emplace(key, m_nextPlace++);
    m_order.push_back(key);
}

// Reads the sheet's "frames" in file order and builds each frame by the rules of its format;
// without metadata the format counts as 0. The caller must pass a non-null dictionary. Names
// already cached are skipped before their aliases are read, so a skipped entry adds no aliases
// either.
void CCSpriteFrameCache::addFramesFromDictionary(CCDictionary* dict, CCTexture2D* texture) {
    auto* metadata = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"));
    auto* frames = dynamic_cast<CCDictionary*>(dict->objectForKey("frames"));
    if (!frames) return;
    int format = metadata ? metadata->valueForKey("format")->intValue() : 0;
    if (format < 0 || format > 3) {
        std::fprintf(stderr, "engine: sprite sheet format %d is not supported\n", format);
        return;
    }
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(frames, element) {
        auto* f = dynamic_cast<CCDictionary*>(element->getObject());
        std::string name = element->getStrKey();
        if (!f || m_frames.count(name)) continue;  // the first sheet that names a frame wins
        CCSpriteFrame* frame = nullptr;
        if (format == 0) {
            float x = f->valueForKey("x")->floatValue(), y = f->valueForKey("y")->floatValue();
            float w = f->valueForKey("width")->floatValue(), h = f->valueForKey("height")->floatValue();
            float ox = f->valueForKey("offsetX")->floatValue(), oy = f->valueForKey("offsetY")->floatValue();
            // The original size is rounded up and made positive: 30.2 becomes 31, and -31.5
            // becomes -31, then 31.
            float ow = std::abs(std::ceil(f->valueForKey("originalWidth")->floatValue()));
            float oh = std::abs(std::ceil(f->valueForKey("originalHeight")->floatValue()));
            frame = CCSpriteFrame::createWithTexture(texture, CCRect(x, y, w, h), false, CCPoint(ox, oy), CCSize(ow, oh));
        } else if (format == 1 || format == 2) {
            CCRect rect = RectOf(f->valueForKey("frame"));
            // Only format 2 reads the rotation here; a "rotated" entry in a format 1 sheet has no
            // effect.
            bool rotated = format == 2 && BoolOf(f->valueForKey("rotated"));
            CCPoint offset = PointOf(f->valueForKey("offset"));
            CCSize source = SizeOf(f->valueForKey("sourceSize"));
            frame = CCSpriteFrame::createWithTexture(texture, rect, rotated, offset, source);
        } else {
            CCSize spriteSize = SizeOf(f->valueForKey("spriteSize"));
            CCPoint offset = PointOf(f->valueForKey("spriteOffset"));
            CCSize source = SizeOf(f->valueForKey("spriteSourceSize"));
            CCRect textureRect = RectOf(f->valueForKey("textureRect"));
            bool rotated = BoolOf(f->valueForKey("textureRotated"));
            // A sheet without a sprite size falls back to the size of its texture rect. Otherwise
            // the rect takes its origin from textureRect and its size from spriteSize.
            if (spriteSize.width == 0 && spriteSize.height == 0) spriteSize = textureRect.size;
            frame = CCSpriteFrame::createWithTexture(
                texture, CCRect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height),
                rotated, offset, source);
            // Each alias maps to this frame's name. Unlike frame names, a later sheet that repeats
            // an alias takes it over.
            if (auto* aliases = dynamic_cast<CCArray*>(f->objectForKey("aliases"))) {
                for (unsigned i = 0; i < aliases->count(); ++i) {
                    if (auto* alias = dynamic_cast<CCString*>(aliases->objectAtIndex(i)))
                        m_aliases[alias->getCString()] = name;
                }
            }
        }
        if (frame) addSpriteFrame(frame, name.c_str());
    }
}

// Works without m_loadedFiles: each call parses the file again and leaves the sheet unmarked, but
// names already cached keep their frames.
void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, CCTexture2D* texture) {
    if (!plist || !texture) return;
    std::string path = ResolveResourcePath(plist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(path.c_str());
    if (!dict) {
        std::fprintf(stderr, "engine: cannot read the sprite sheet %s\n", plist);
        return;
    }
    addFramesFromDictionary(dict, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName) {
    if (!plist || !textureFileName) return;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureFileName);
    if (!texture) {
        std::fprintf(stderr, "engine: cannot load the texture %s of %s\n", textureFileName, plist);
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist) {
    // The set is keyed by the plist string as passed, not by the resolved path, so a sheet must be
    // named the same way in each call to be recognised.
    if (!plist || m_loadedFiles.count(plist)) return;
    std::string path = ResolveResourcePath(plist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(path.c_str());
    if (!dict) {
        std::fprintf(stderr, "engine: cannot read the sprite sheet %s\n", plist);
        return;
    }
    addSpriteFramesWithDictionary(dict, plist);
}

void CCSpriteFrameCache::addSpriteFramesWithDictionary(CCDictionary* dict, const char* plist) {
    // The loaded check is repeated because callers with a parsed dictionary enter here directly.
    if (!dict || !plist || m_loadedFiles.count(plist)) return;
    std::string path = ResolveResourcePath(plist);
    std::string texturePath;
    if (auto* metadata = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"))) {
        std::string name = metadata->valueForKey("textureFileName")->getCString();
        if (!name.empty()) texturePath = ResolveRelativeResource(name, path);
    }
    // With no texture name in the metadata, the picture is taken to sit beside the sheet under the
    // same name: "ui/icons.plist" gives "ui/icons.png". A dot before the last slash belongs to a
    // folder, so "ui.v/icons" loses nothing and gives "ui.v/icons.png".
    if (texturePath.empty()) {
        texturePath = plist;
        size_t dot = texturePath.rfind('.');
        size_t slash = texturePath.rfind('/');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) texturePath.resize(dot);
        texturePath += ".png";
    }
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
    if (!texture) {
        std::fprintf(stderr, "engine: cannot load the texture %s of %s\n", texturePath.c_str(), plist);
        return;
    }
    addFramesFromDictionary(dict, texture);
    // Marked only once the texture was found, so a sheet whose picture failed to load can be tried
    // again.
    m_loadedFiles.insert(plist);
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name) {
    if (!name) return nullptr;
    // The explicit std::string picks the other overload; passing `name` itself would call this
    // method again without end.
    return spriteFrameByName(std::string(name));
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    // A real frame name wins over an alias of the same spelling. The returned frame is not
    // retained for the caller, who must do so to keep it past a removal.
    if (it != m_frames.end()) return it->second;
    auto alias = m_aliases.find(name);
    if (alias != m_aliases.end()) {
        // One step only: an alias of an alias is not followed. The target may have been removed
        // since, so it is looked up and not assumed.
        it = m_frames.find(alias->second);
        if (it != m_frames.end()) return it->second;
    }
    return nullptr;
}

std::vector<std::string> CCSpriteFrameCache::getSpriteFrameNames(const std::string& prefix) const {
    if (prefix.empty()) return m_order;
    std::vector<std::pair<uint64_t, const std::string*>> found;
    // Names with a common prefix are neighbours in the sorted map, so the walk starts at the first
    // name not below the prefix and stops at the first that lacks it.
    for (auto it = m_sortedNames.lower_bound(prefix);
         it != m_sortedNames.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        found.emplace_back(it->second, &it->first);
    }
    // Puts the names back into cache order. With "run_1" at place 5 and "run_2" at place 3, the
    // map yields run_1 first and the sort returns run_2, run_1. Places are unique, so the pointers
    // never decide.
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    out.reserve(found.size());
    for (const auto& [place, name] : found) out.push_back(*name);
    return out;
}

// Drops one name and its reference from the three containers; an unknown name is ignored. `name`
// must not refer to a string inside those containers, since it is still read after the map entry
// is gone and while m_order is being shifted.
void CCSpriteFrameCache::eraseName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    it->second->release();
    m_frames.erase(it);
    m_sortedNames.erase(name);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), name), m_order.end());
}

// Also run by the destructor. m_nextPlace runs on, which is harmless as only the relative order of
// places counts.
void CCSpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : m_frames) frame->release();
    m_frames.clear();
    m_sortedNames.clear();
    m_order.clear();
    m_aliases.clear();
    m_loadedFiles.clear();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    // Walks a copy, because eraseName changes m_order and needs a name that outlives the change.
    std::vector<std::string> order = m_order;
    for (const auto& name : order) {
        auto it = m_frames.find(name);
        // A count of 1 means that the cache's own reference is the last one.
        if (it != m_frames.end() && it->second->retainCount() == 1) {
            eraseName(name);
            removed = true;
        }
    }
    // No record tells which sheet a frame came from, so the whole set is cleared.
    if (removed) m_loadedFiles.clear();  // a dropped frame comes back when its sheet is added again
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* name) {
    if (!name) return;
    std::string key = name;
    auto alias = m_aliases.find(key);
    if (alias != m_aliases.end()) {
        // The target name is copied out before its alias entry is erased. Removing by alias thus
        // removes the frame itself, also for its real name.
        key = alias->second;
        m_aliases.erase(alias);
    }
    if (m_frames.count(key)) {
        eraseName(key);
        m_loadedFiles.clear();
    }
}

void CCSpriteFrameCache::removeSpriteFramesFromFile(const char* plist) {
    if (!plist) return;
    std::string path = ResolveResourcePath(plist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(path.c_str());
    if (dict) {
        if (auto* frames = dynamic_cast<CCDictionary*>(dict->objectForKey("frames"))) {
            CCDictElement* element = nullptr;
            // The file is parsed again to learn its names. The loop runs over that dictionary and
            // not over the cache, so erasing inside it is fine.
            CCDICT_FOREACH(frames, element) { eraseName(element->getStrKey()); }
        }
    }
    // The sheet is unmarked even when its file could not be read.
    m_loadedFiles.erase(plist);
}

void CCSpriteFrameCache::removeSpriteFramesFromTexture(CCTexture2D* texture) {
    std::vector<std::string> order = m_order;
    for (const auto& name : order) {
        auto it = m_frames.find(name);
        if (it != m_frames.end() && it->second->getTexture() == texture) eraseName(name);
    }
}

bool CCSpriteFrameCache::isSheetLoaded(const char* plist) const { return plist && m_loadedFiles.count(plist); }

}  // namespace engine
