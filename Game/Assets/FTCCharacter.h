#pragma once
// The node that shows and plays one skeletal cut-out character. Its children are its parts; it
// plays one animation at a time with an optional queued follower, blending from the pose that was
// showing, looping, stepping frame by frame at the owner's speed, and reports starts, frames,
// loops and ends to a delegate and to per-animation handles. The parts and their links
// (FTCSkeleton), the animations by name (FTCAnimationTable), the fade, the overlays, the skin and
// the stack of saved playback states are parts of it of their own, reached through it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Assets/FTCAnimationHandle.h"
#include "Game/Assets/FTCAnimationTable.h"
#include "Game/Assets/FTCFade.h"
#include "Game/Assets/FTCOverlays.h"
#include "Game/Assets/FTCPosingPass.h"
#include "Game/Assets/FTCSavedStates.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSkeleton.h"
#include "Game/Assets/FTCSkin.h"
#include "Game/Assets/FTCTypes.h"

namespace game {

class FTCCharacter;
class FTCSprite;

class FTCCharacterDelegate {
public:
    virtual ~FTCCharacterDelegate() = default;
    virtual void OnLoaded(FTCCharacter*) {}
    virtual void OnReserved(FTCCharacter*) {}
    virtual void OnAnimationEnd(FTCCharacter*, const std::string& /*name*/) {}
    virtual void OnAnimationStart(FTCCharacter*, const std::string& /*name*/) {}
    virtual void OnAnimationFrame(FTCCharacter*, int /*frame*/) {}
    virtual void OnAnimationLoop(FTCCharacter*, const std::string& /*name*/) {}
};

// The fields every step reads come first, up to the current handle, so that a playing figure's
// step reads one cache line of its state; the names and the queued follower come after.
struct FTCAnimationState {
    int nextFrame = 0;
    float fraction = 0.f;
    int currentFrame = 0;
    float blendLeft = 0.f;
    float blendTime = 0.f;
    float blend = 0.f;
    int frameCount = 0;  // 0: nothing plays
    float elapsed = 0.f;
    float speed = 1.0f;  // multiplies the frame time (2 plays at half speed)
    float frameTime = 1.0f;
    engine::CCPoint offset;
    bool loop = false;
    bool noSeamInterpolation = false;
    bool paused = false;
    bool reverse = false;
    bool queuedLoop = false;
    std::unique_ptr<FTCAnimationHandle> handle;
    int key = -1;  // the name's FTCSprite::AnimationKey while name is set
    std::string name;
    std::string queuedName;
    float queuedBlendTime = 0.f;
    engine::CCPoint queuedOffset;
    std::unique_ptr<FTCAnimationHandle> queuedHandle;
};

class FTCCharacter : public engine::CCSprite {
public:
    enum PlayFlags : int {
        kLoop = 0x02,
        kQueue = 0x04,
        kKeepWhenSame = 0x08,
        kRandomStart = 0x10,
        kNoSeamInterpolation = 0x20,
    };
    enum LoadFlags : int {
        kLoadXml = 0x02,
        kLoadBinary = 0x04,
    };

    FTCCharacter();
    ~FTCCharacter() override;

    // --- Creation ---
    // Loads the files "<name>_sheets.*" and "<name>_animations.*" (flag 2 XML, else flag 4 binary)
    // and applies the settings; null when nothing could be loaded.
    static FTCCharacter* CreateFromFile(const std::string& name, int flags, const std::shared_ptr<FTCSettings>& settings);
    // A copy sharing the prototype's key frames.
    static FTCCharacter* CreateFromPrototype(FTCCharacter* prototype);

    bool LoadXml(const std::string& prefix, const std::shared_ptr<FTCSettings>& settings);
    bool LoadBinary(const std::string& prefix, const std::shared_ptr<FTCSettings>& settings);
    void ApplySettings(const std::shared_ptr<FTCSettings>& settings);
    void CopyFrom(FTCCharacter* prototype);

    // --- Parts and animations (filled by the file readers) ---
    // Where a part stands in the figure in the pose of the last frame shown, as its node says once
    // posed. A pose still waiting for drawing is worked out for the part and the parts it hangs
    // from only: a bone read each step does not pose the whole figure. False for no such part.
    struct PartPlace {
        engine::CCPoint position;
        float rotation = 0.f;  // degrees, clockwise (the node's)
        GLubyte opacity = 255;
    };
    bool GetPartPlace(const std::string& name, PartPlace& place) const;
    bool GetPartPlace(FTCSkeleton::PartRef& ref, PartPlace& place) const;
    // The part accessors hand out parts in the pose of the last frame shown (see EnsurePosed).
    FTCSprite* GetPart(const std::string& name) const;
    void AddPart(FTCSprite* part, const std::string& name, int z);
    const FTCSkeleton::Parts& GetParts() const {
        EnsurePosed();
        return m_skeleton.GetParts();
    }
    // The parts as they stand, without posing them.
    const FTCSkeleton& Skeleton() const { return m_skeleton; }
    FTCAnimationTable& Animations() { return m_animations; }
    const FTCAnimationTable& Animations() const { return m_animations; }
    // Seconds per frame of the animation at the figure's speed (see FTCAnimationTable for a
    // name the figure does not have).
    float GetFrameDuration(const std::string& name) const;
    // The file prefix the character (or its prototype) was read from; empty when made in code.
    const std::string& GetFileName() const { return m_fileName; }
    void NotifyLoaded();

    // --- Playing ---
    FTCAnimationHandle* PlayAnimation(const std::string& name, int flags = 0, float blendTime = 0.f,
                                      const engine::CCPoint& offset = engine::CCPoint(0.f, 0.f), int startFrame = 0);
    void Update(float dt);
    void StopAnimation();
    void ShowFrame(int frame, const std::string& name);
    FTCSavedStates& SavedStates() { return m_savedStates; }
    FTCAnimationState& GetState() { return m_state; }
    const FTCAnimationState& GetState() const { return m_state; }
    void SetDelegate(FTCCharacterDelegate* delegate) { m_delegate = delegate; }
    FTCCharacterDelegate* GetDelegate() const { return m_delegate; }
    FTCSprite* GetRootPart() const {
        EnsurePosed();
        return m_skeleton.GetRoot();
    }
    // Takes the parts' present transforms as the pose (after the ragdoll moved them); a frame
    // whose pose was left for later is dropped, the nodes hold the truth now.
    void CapturePose();

    // --- Posing ---
    // A figure in a running scene leaves the parts' pose of each frame it shows for later: the
    // posing pass just before the scene is drawn poses the figures that may be on the screen, and
    // any figure is posed when its parts are asked for or it comes to be drawn, whichever comes
    // first, and only with the last frame's pose. The step only advances time and fires the frame
    // callbacks. Posed this way the figure looks the same on the screen, and game code reading its
    // parts sees the same pose. Outside a running scene (tools, tests) a frame is posed at once.
    void EnsurePosed() const;
    bool IsPosePending() const { return m_posePending; }
    // Poses a pending frame first when the figure can be seen.
    void visit() override;
    void onEnter() override;
    void onExit() override;

    // --- Looks ---
    FTCFade& Fade() { return m_fade; }
    FTCSkin& Skin() { return m_skin; }
    FTCOverlays& Overlays() { return m_overlays; }
    const FTCOverlays& Overlays() const { return m_overlays; }

    void setOpacity(GLubyte opacity) override;
    void setColor(const engine::ccColor3B& color) override;

private:
    friend class FTCSkin;         // resets the parts' pictures without posing them
    friend class FTCFade;         // holds the parts' opacity without posing them
    friend class FTCPosingPass;   // keeps the figure's place on its list and poses it
    // Fires the frame callbacks, then leaves the current frame's pose for drawing (in a running
    // scene) or poses it at once; `now` never leaves it for later.
    void ApplyFrame(bool overlays, bool now = false);
    // Out of line, as is the pass's end below: the common step makes no call.
    [[gnu::noinline]] void FireFrameEvents();
    // The step's move to the next frame, telling the delegate when a loop starts over.
    void AdvanceFrame();
    // The playback ran past its last frame: starts the queued follower, ends a single pass, or
    // wraps a loop round. True when the step goes on to show the wrapped loop's frame.
    [[gnu::noinline]] bool PassEnd(bool timed);
    void TakeFirstPartTexture();
    // The pose of one frame: what ApplyFrame hands the parts.
    struct FramePose : FTCFramePose {
        bool overlays = false;  // the overlays follow the parts after this frame
    };

    // What the step of a playing figure reads, kept on two cache lines: these, then the head of
    // the playback state.
    alignas(64) FTCCharacterDelegate* m_delegate = nullptr;
    int m_drawQueueSlot = -1;  // the place on the posing pass's list, -1 when not on it
    mutable bool m_posePending = false;
    bool m_running = false;  // isRunning(), kept here by onEnter and onExit for the step to read
    bool m_frameCallbacks = false;  // a handle of the figure was given a frame callback once
    FramePose m_pendingPose;
    alignas(64) FTCAnimationState m_state;
    FTCSkeleton m_skeleton;
    std::string m_fileName;
    FTCAnimationTable m_animations{m_fileName};
    FTCFade m_fade{*this};
    FTCOverlays m_overlays{*this};
    FTCSkin m_skin{*this};
    FTCSavedStates m_savedStates{*this};
    unsigned m_offScreenFrame = ~0u;  // the frame whose posing pass found it off the screen
    void PlaceOf(FTCSprite* part, PartPlace& place) const;
};

}  // namespace game
