/*
 * Keeps one texture per resolved path and can have files decoded ahead on worker threads. addImage
 * looks among the finished textures, then among the started decodes, and only then decodes on the
 * calling thread; the texture object is made on the calling thread in each case. The cache owns
 * one reference to each texture in its map and hands out borrowed pointers, so a caller that keeps
 * one must retain it. The maps have no lock, so calls must come from one thread.
 */
#include "Engine/Textures/CCTextureCache.h"

#include <chrono>
#include <cstdio>

#include "Engine/Director/CCDirector.h"
#include "Engine/Textures/CCImage.h"
#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/Image.h"
#include "Engine/Textures/ResourcePath.h"

namespace engine {
namespace {

CCTextureCache* g_cache = nullptr;

}  // namespace

CCTextureCache* CCTextureCache::sharedTextureCache() {
    if (!g_cache) {
        g_cache = new CCTextureCache();
        // The hooks are added once, although the cache can be purged and made again: they read
        // g_cache when they run, so they serve whichever cache exists then.
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            CCDirector::addPurgeCachedDataHook([] {
                if (g_cache) g_cache->removeUnusedTextures();
            });
            CCDirector::addEndHook("texture cache", [] {
                if (g_cache) g_cache->removeAllTextures();
            });
        }
    }
    return g_cache;
}

void CCTextureCache::purgeSharedTextureCache() {
    if (!g_cache) return;
    CCTextureCache* cache = g_cache;
    // Cleared before the release, so that g_cache does not point at a cache whose destructor is
    // running.
    g_cache = nullptr;
    cache->release();
}

CCTextureCache::~CCTextureCache() { removeAllTextures(); }

// The error text travels with the picture, because a worker's failure is reported only later, in
// createTexture.
struct CCTextureCache::Decoded {
    Image image;
    bool ok = false;
    std::string error;

    static Decoded Of(const std::string& path) {
        Decoded decoded;
        decoded.ok = LoadImageFile(path, decoded.image, &decoded.error);
        return decoded;
    }
};

CCTexture2D* CCTextureCache::addImage(const char* path) {
    if (!path || !*path) return nullptr;
    std::string key = ResolveResourcePath(path);
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    auto started = m_prefetches.find(key);
    if (started != m_prefetches.end()) {
        // Blocks until the worker is done. A future gives its value once, so the entry is erased;
        // a failed decode is not remembered, and the next addImage reads the file again.
        Decoded decoded = started->second.get();
        m_prefetches.erase(started);
        return createTexture(key, decoded);
    }
    Decoded decoded = Decoded::Of(key);
    return createTexture(key, decoded);
}

CCTexture2D* CCTextureCache::createTexture(const std::string& key, Decoded& decoded) {
    if (!decoded.ok) {
        std::fprintf(stderr, "engine: texture not loaded: %s\n", decoded.error.c_str());
        return nullptr;
    }
    auto* texture = new CCTexture2D();
    // The picture is given away here, so decoded.image must not be used after this call.
    if (!texture->initWithImage(std::move(decoded.image))) {
        texture->release();
        return nullptr;
    }
    texture->setKey(key);
    m_textures[key] = texture;  // the cache keeps the first reference
    return texture;
}

void CCTextureCache::prefetchImage(const char* path) {
    if (!path || !*path) return;
    std::string key = ResolveResourcePath(path);
    if (m_textures.count(key) != 0 || m_prefetches.count(key) != 0) return;
    // The worker only reads and decodes the file: no engine state is touched off this thread.
    m_prefetches.emplace(key, std::async(std::launch::async, [key] { return Decoded::Of(key); }));
}

bool CCTextureCache::isPrefetched(const char* path) const {
    return path != nullptr && m_prefetches.count(ResolveResourcePath(path)) != 0;
}

bool CCTextureCache::isPrefetching() const {
    // A zero wait only polls. Finished decodes that addImage has not taken yet do not count here,
    // though isPrefetched still reports them.
    for (const auto& [key, decode] : m_prefetches)
        if (decode.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
    return false;
}

CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key) {
    if (!image) return nullptr;
    std::string k = key && *key ? ResolveResourcePath(key) : std::string();
    if (!k.empty()) {
        auto it = m_textures.find(k);
        // On a hit the given image is ignored, even if its pixels differ from the cached ones.
        if (it != m_textures.end()) return it->second;
    }
    auto* texture = new CCTexture2D();
    if (!texture->initWithImage(image->image())) {
        texture->release();
        return nullptr;
    }
    if (k.empty()) {
        // Without a key the cache keeps no reference, so the caller must retain the texture to
        // hold it beyond the autorelease pool.
        texture->autorelease();
        return texture;
    }
    texture->setKey(k);
    m_textures[k] = texture;
    return texture;
}

CCTexture2D* CCTextureCache::textureForKey(const char* key) {
    if (!key) return nullptr;
    auto it = m_textures.find(ResolveResourcePath(key));
    return it == m_textures.end() ? nullptr : it->second;
}

void CCTextureCache::removeTexture(CCTexture2D* texture) {
    // The map is ordered by path, so a pointer is found by walking it. Null or an uncached texture
    // changes nothing.
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            m_textures.erase(it);
            return;
        }
    }
}

void CCTextureCache::removeTextureForKey(const char* key) {
    if (!key) return;
    auto it = m_textures.find(ResolveResourcePath(key));
    if (it == m_textures.end()) return;
    it->second->release();
    m_textures.erase(it);
}

void CCTextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference. The loop goes on from what erase returns,
        // because the erased iterator is no longer valid.
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void CCTextureCache::removeAllTextures() {
    // Drops the cache's references only; a texture retained elsewhere lives on.
    for (auto& [key, texture] : m_textures) texture->release();
    m_textures.clear();
    m_prefetches.clear();  // waits for decodes still running; their pictures are not wanted now
}

}  // namespace engine
