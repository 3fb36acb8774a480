#pragma once
// Textures by resolved path. A texture that only the cache holds is "unused" and goes at
// removeUnusedTextures (the director's purgeCachedData).
#include <future>
#include <map>
#include <string>

#include "Engine/Base/CCObject.h"

namespace engine {

class CCImage;
class CCTexture2D;

class CCTextureCache : public CCObject {
public:
    static CCTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    // The cached texture, or a new one decoded from the file; null when it cannot be read.
    CCTexture2D* addImage(const char* path);
    // Starts decoding the file on a worker thread, so that the addImage that later asks for it
    // finds the picture decoded (or waits only for the rest). Nothing when the texture is cached or
    // its decode already started. The texture itself is still made on this thread, by addImage.
    void prefetchImage(const char* path);
    // A started decode has not finished yet.
    bool isPrefetching() const;
    // A decode of the file was started and no addImage has taken it yet.
    bool isPrefetched(const char* path) const;
    // A texture from a decoded image, cached under `key` (when given).
    CCTexture2D* addUIImage(CCImage* image, const char* key);
    // Keys are resolved like paths, so a bare "sheet.png" finds the texture of its full path.
    CCTexture2D* textureForKey(const char* key);
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* key);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return m_textures.size(); }

private:
    CCTextureCache() = default;
    ~CCTextureCache() override;
    struct Decoded;
    CCTexture2D* createTexture(const std::string& key, Decoded& decoded);

    std::map<std::string, CCTexture2D*> m_textures;
    std::map<std::string, std::future<Decoded>> m_prefetches;  // by resolved path
};

}  // namespace engine
