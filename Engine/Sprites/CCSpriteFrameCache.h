#pragma once
// Sprite frames by name, read from sprite-sheet property lists (formats 0 to 3). A sheet that was
// read once is skipped until its frames are removed; a frame name already cached keeps its first
// frame. The cache keeps its frames in order (sheets in load order, each sheet in file order).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Base/CCObject.h"

namespace engine {

class CCDictionary;
class CCSpriteFrame;
class CCTexture2D;

class CCSpriteFrameCache : public CCObject {
public:
    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    void addSpriteFramesWithFile(const char* plist);
    // The same with the file already parsed by the caller (who reads it for more than frames).
    void addSpriteFramesWithDictionary(CCDictionary* dict, const char* plist);
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    void addSpriteFramesWithFile(const char* plist, CCTexture2D* texture);
    void addSpriteFrame(CCSpriteFrame* frame, const char* name);

    // The frame (aliases too), or null.
    CCSpriteFrame* spriteFrameByName(const char* name);
    // The same for a name already held as a string: no key is made for the lookup.
    CCSpriteFrame* spriteFrameByName(const std::string& name);
    // Every cached frame name that begins with `prefix` (byte-wise), in cache order.
    std::vector<std::string> getSpriteFrameNames(const std::string& prefix = "") const;

    void removeSpriteFrames();
    // Frames only the cache holds; when any goes, every sheet may be read again.
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const char* name);
    // Every frame named by that sheet's "frames", and the sheet leaves the loaded set.
    void removeSpriteFramesFromFile(const char* plist);
    void removeSpriteFramesFromTexture(CCTexture2D* texture);
    bool isSheetLoaded(const char* plist) const;

private:
    CCSpriteFrameCache() = default;
    ~CCSpriteFrameCache() override;
    void addFramesFromDictionary(CCDictionary* dict, CCTexture2D* texture);
    void eraseName(const std::string& name);

    std::unordered_map<std::string, CCSpriteFrame*> m_frames;
    std::vector<std::string> m_order;
    // The same names sorted, each with its place in the cache order: a prefix is a range of them
    // (a skin asks for its few frames among thousands).
    std::map<std::string, uint64_t> m_sortedNames;
    uint64_t m_nextPlace = 0;
    std::unordered_map<std::string, std::string> m_aliases;
    std::set<std::string> m_loadedFiles;
};

}  // namespace engine
