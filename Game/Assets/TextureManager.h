#pragma once
// Sprite sheets by name ("<sheet>.plist" + "<sheet>.png") in groups; remembers which sheet holds
// which frame so that a frame the engine's cache dropped is found again while its sheet is held;
// makes sprites from frame names and runs numbered frame animations.
#include <map>
#include <string>

#include "Engine/engine.h"
#include "Game/Assets/ResourceManager.h"

namespace game {

class TextureManager : public ResourceManager {
public:
    // The one sheet manager, built while statics are initialised.
    static TextureManager& Instance();

    TextureManager() = default;
    ~TextureManager() override;

    // AddToGroup under the given default pixel format, then the default becomes RGBA4444.
    void AddToGroupWithFormat(int32_t groupId, const std::string& sheet, engine::CCTexture2DPixelFormat format);

    // Starts decoding the sheet's picture in the background when the sheet is not loaded; the
    // AddToGroup that loads it then takes the decoded picture. For a big sheet known a while ahead.
    void PrefetchSheet(const std::string& sheet);

    // Mode 1: a sprite of the frame (null when no loaded sheet has it); otherwise of the image file.
    engine::CCSprite* CreateSprite(const std::string& name, int mode);
    // The cached frame, reloading its sheet's frames when the cache dropped them; or null.
    engine::CCSpriteFrame* GetSpriteFrame(const std::string& frameName);

    // Frames prefix + NN + ".png" from `first` to `last` (and back down again with `pingPong`),
    // cached under `name`. A frame no loaded sheet provides is left out (and reported).
    engine::CCAnimation* CreateAnimation(const std::string& name, const std::string& prefix, int last, bool pingPong,
                                         int first);
    // Plays the cached animation on the node: each of its n frames shows n / rate seconds. The
    // action carries tag 1, so it replaces the previous one; null when no such animation exists.
    engine::CCAction* MakeAnimationAction(const std::string& name, engine::CCNode* node, bool restore, bool loop,
                                          float rate);
    engine::CCAction* RunAnimation(const std::string& name, engine::CCNode* node, bool restore, bool loop, float rate);

    // Frame name -> sheet that provided it first.
    const std::map<std::string, std::string>& GetFrameMap() const { return m_frames; }

    static constexpr int kAnimationTag = 1;

protected:
    void Load(int32_t groupId, const std::string& sheet) override;
    void Unload(int32_t groupId, const std::string& sheet) override;

private:
    std::map<std::string, std::string> m_frames;
    bool m_global = false;
    friend TextureManager& TextureManagerGlobal();
};

}  // namespace game
