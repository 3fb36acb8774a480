/*
 * Loads a sheet's frames into the engine's shared caches and notes which sheet each frame name
 * came from, so a frame lost from the cache can be read again. Sprites and animations are then
 * built by frame name, which requires the sheet to have been added to a group first. Animations
 * are stored in the engine's cache under a name; playing one looks it up, sets its timing and
 * wraps it in a tagged action. The caches and the default pixel format are engine-wide, so changes
 * here reach other users of them.
 */
#include "Game/Assets/TextureManager.h"

#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Foundation/StringUtils.h"

namespace game {

namespace {
engine::CCSpriteFrameCache* Frames() { return engine::CCSpriteFrameCache::sharedSpriteFrameCache(); }
}  // namespace

TextureManager& TextureManagerGlobal() {
    static TextureManager manager;
    // Marks the one instance whose destructor may purge the shared caches; another TextureManager
    // going away leaves them alone.
    manager.m_global = true;
    return manager;
}

namespace {
// Forces the manager to be built during static initialisation; the function's static would
// otherwise wait for its first caller.
[[maybe_unused]] TextureManager& g_textureManager = TextureManagerGlobal();
}  // namespace

TextureManager& TextureManager::Instance() { return TextureManagerGlobal(); }

TextureManager::~TextureManager() {
    if (!m_global) return;
    // At exit: the engine's caches go with the program; give back what only they hold.
    engine::CCAnimationCache::purgeSharedAnimationCache();
    // Done after the purge because cached animations hold references to their frames, which would
    // otherwise still count as used.
    Frames()->removeUnusedSpriteFrames();
}

void TextureManager::AddToGroupWithFormat(int32_t groupId, const std::string& sheet,
                                          engine::CCTexture2DPixelFormat format) {
    // The format is a global default read when a texture is created, so it affects only a picture
    // loaded inside this AddToGroup. A sheet the group already holds, or whose texture is cached,
    // keeps its format.
    engine::CCTexture2D::setDefaultAlphaPixelFormat(format);
    AddToGroup(groupId, sheet);
    engine::CCTexture2D::setDefaultAlphaPixelFormat(engine::kCCTexture2DPixelFormat_RGBA4444);
}

void TextureManager::Load(int32_t, const std::string& sheet) {
    if (engine::CCTextureCache::sharedTextureCache()->textureForKey((sheet + ".png").c_str()) != nullptr) return;
    const std::string plist = sheet + ".plist";
    // One parse serves the frame cache and the names of the sheet's frames.
    engine::CCDictionary* dict = engine::CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(plist);
    if (dict != nullptr) {
        Frames()->addSpriteFramesWithDictionary(dict, plist.c_str());
    } else {
        Frames()->addSpriteFramesWithFile(plist.c_str());  // says what is wrong with the file
        engine::CCLog("TextureManager: sheet \"%s\": %s is missing or not a property list", sheet.c_str(), plist.c_str());
        return;
    }
    if (auto* frames = dynamic_cast<engine::CCDictionary*>(dict->objectForKey("frames"))) {
        engine::CCArray* keys = frames->allKeys();
        for (unsigned i = 0; keys != nullptr && i < keys->count(); ++i) {
            auto* key = dynamic_cast<engine::CCString*>(keys->objectAtIndex(i));
            if (key != nullptr) m_frames.emplace(key->getCString(), sheet);  // the first sheet keeps a name
        }
    } else {
        engine::CCLog("TextureManager: sheet \"%s\": %s has no \"frames\" dictionary", sheet.c_str(), plist.c_str());
    }
    // Gives back the reference that came with the dictionary; it waits until here because the
    // frames dictionary read above belongs to it.
    dict->release();
}

void TextureManager::PrefetchSheet(const std::string& sheet) {
    engine::CCTextureCache::sharedTextureCache()->prefetchImage((sheet + ".png").c_str());
}

void TextureManager::Unload(int32_t, const std::string& sheet) {
    engine::CCTextureCache* cache = engine::CCTextureCache::sharedTextureCache();
    // The figures read from the sheet would hold it for good (a zone left behind stayed in memory).
    FTCPrototypeCache::ReleaseShowing(cache->textureForKey((sheet + ".png").c_str()));
    // The texture is looked up by key above, so that step has to come before the removal from the
    // cache below.
    Frames()->removeSpriteFramesFromFile((sheet + ".plist").c_str());
    cache->removeTextureForKey((sheet + ".png").c_str());
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        it = it->second == sheet ? m_frames.erase(it) : std::next(it);
    }
}

engine::CCSpriteFrame* TextureManager::GetSpriteFrame(const std::string& frameName) {
    if (engine::CCSpriteFrame* frame = Frames()->spriteFrameByName(frameName)) return frame;
    auto it = m_frames.find(frameName);
    if (it == m_frames.end()) return nullptr;
    // The map still names the sheet while it is loaded, so its property list is read again; the
    // second lookup may still give null.
    Frames()->addSpriteFramesWithFile((it->second + ".plist").c_str());
    return Frames()->spriteFrameByName(frameName);
}

engine::CCSprite* TextureManager::CreateSprite(const std::string& name, int mode) {
    if (mode == 1) {
        engine::CCSpriteFrame* frame = GetSpriteFrame(name);
        return frame != nullptr ? engine::CCSprite::createWithSpriteFrame(frame) : nullptr;
    }
    return engine::CCSprite::create(name.c_str());
}

engine::CCAnimation* TextureManager::CreateAnimation(const std::string& name, const std::string& prefix, int last,
                                                     bool pingPong, int first) {
    engine::CCArray* frames = engine::CCArray::create();
    auto append = [&](int n) {
        const std::string frameName = prefix + StringUtils::IntToStringPadded(n, 2) + ".png";
        if (engine::CCSpriteFrame* frame = Frames()->spriteFrameByName(frameName.c_str())) {
            frames->addObject(frame);
        } else {
            engine::CCLog("TextureManager: animation \"%s\": frame \"%s\" is not in any loaded sheet", name.c_str(),
                          frameName.c_str());
        }
    };
    if (first <= last) {
        for (int n = first; n <= last; ++n) append(n);
        if (pingPong) {
            // Going back starts at the last frame again, so first 1 and last 3 give 1, 2, 3, 3, 2,
            // 1: six frames, with both ends doubled when looped.
            for (int n = last; n >= first; --n) append(n);
        }
    }
    // The delay of 0 is a placeholder until MakeAnimationAction sets it. With first above last the
    // animation is empty but is cached all the same.
    engine::CCAnimation* animation = engine::CCAnimation::createWithSpriteFrames(frames, 0.f);
    engine::CCAnimationCache::sharedAnimationCache()->addAnimation(animation, name.c_str());
    return animation;
}

engine::CCAction* TextureManager::MakeAnimationAction(const std::string& name, engine::CCNode* node, bool restore,
                                                      bool loop, float rate) {
    // Stopped before the lookup, so the node's previous animation ends even when the new name is
    // unknown.
    if (node != nullptr && node->getActionByTag(kAnimationTag) != nullptr) node->stopActionByTag(kAnimationTag);
    engine::CCAnimation* animation = engine::CCAnimationCache::sharedAnimationCache()->animationByName(name.c_str());
    if (animation == nullptr) {
        engine::CCLog("TextureManager: no animation \"%s\" to play", name.c_str());
        return nullptr;
    }
    // This and the delay are written to the cached animation itself, which all users of the name
    // share, so both are set anew for each action.
    animation->setRestoreOriginalFrame(restore);
    const float count = static_cast<float>(animation->getFrames() != nullptr ? animation->getFrames()->count() : 0);
    // The frame count enters twice, here and in the total: 6 frames at rate 60 show 0.1 seconds
    // each, 0.6 in all. A rate of 0 or less gives no delay instead of a division by zero.
    animation->setDelayPerUnit(rate > 0.f ? count / rate : 0.f);
    engine::CCAction* action = engine::CCAnimate::create(animation);
    if (loop) action = engine::CCRepeatForever::create(static_cast<engine::CCActionInterval*>(action));
    // Set on the outermost action, the repeat when looping, because that is the one the node runs
    // and finds by tag.
    action->setTag(kAnimationTag);
    return action;
}

engine::CCAction* TextureManager::RunAnimation(const std::string& name, engine::CCNode* node, bool restore, bool loop,
                                               float rate) {
    engine::CCAction* action = MakeAnimationAction(name, node, restore, loop, rate);
    if (action != nullptr && node != nullptr) node->runAction(action);
    return action;
}

}  // namespace game
