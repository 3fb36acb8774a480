#pragma once
// The node that shows and plays one skeletal cut-out character. Its children are its parts (kept
// by name); it plays one animation at a time with an optional queued follower, blending from the
// pose that was showing, looping, stepping frame by frame at the owner's speed, and reports
// starts, frames, loops and ends to a delegate and to per-animation handles. Its overlays, skin and
// stack of saved playback states are parts of it of their own (FTCOverlays, FTCSkin,
// FTCSavedStates), reached through it.
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Assets/FTCOverlays.h"
#include "Game/Assets/FTCPosingPass.h"
#include "Game/Assets/FTCSavedStates.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSkin.h"
#include "Game/Assets/FTCTypes.h"

namespace game {

class FTCCharacter;
class FTCSprite;

struct FTCAnimationEventArgs {
    FTCCharacter* sender = nullptr;
    std::string name;
    int frame = 0;
    std::shared_ptr<void> data;
    float fraction = 0.f;  // frame events only
};

// A target object and one of its member functions taking (sender, event); fires only when the
// target is set. Trivially copyable, so a callback survives the handle it came from being
// replaced while it runs.
class FTCAnimationCallback {
public:
    FTCAnimationCallback() = default;
    template <class T>
    FTCAnimationCallback(T* target, void (T::*method)(void*, FTCAnimationEventArgs&)) : m_target(target) {
        static_assert(sizeof(method) <= sizeof(m_method));
        std::memcpy(m_method, &method, sizeof(method));
        m_invoke = [](void* target_, const unsigned char* stored, void* sender, FTCAnimationEventArgs& args) {
            void (T::*m)(void*, FTCAnimationEventArgs&);
            std::memcpy(&m, stored, sizeof(m));
            (static_cast<T*>(target_)->*m)(sender, args);
        };
    }
    explicit operator bool() const { return m_target != nullptr && m_invoke != nullptr; }
    void operator()(void* sender, FTCAnimationEventArgs& args) const {
        if (*this) m_invoke(m_target, m_method, sender, args);
    }

private:
    // The two pointers that say whether it is set lie side by side.
    void* m_target = nullptr;
    void (*m_invoke)(void*, const unsigned char*, void*, FTCAnimationEventArgs&) = nullptr;
    alignas(void*) unsigned char m_method[2 * sizeof(void*)] = {};
};

// A handle's frame callback, set and called as an FTCAnimationCallback. Setting one also marks
// the handle's figure as one whose frames look at their handles: the step of a figure whose
// handles never had one (most) leaves them alone.
class FTCFrameCallback {
public:
    FTCFrameCallback() = default;
    FTCFrameCallback(const FTCFrameCallback& other) : m_callback(other.m_callback) {}  // of no figure
    FTCFrameCallback& operator=(const FTCFrameCallback& other) { return *this = other.m_callback; }
    FTCFrameCallback& operator=(const FTCAnimationCallback& callback) {
        m_callback = callback;
        if (m_callback && m_figureMark != nullptr) *m_figureMark = true;
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(m_callback); }
    operator const FTCAnimationCallback&() const { return m_callback; }
    void operator()(void* sender, FTCAnimationEventArgs& args) const { m_callback(sender, args); }

private:
    friend class FTCCharacter;
    FTCAnimationCallback m_callback;
    bool* m_figureMark = nullptr;  // the figure's, which owns the handle
};

// Reports on one started or queued animation; lives until that animation is replaced or stopped.
struct FTCAnimationHandle {
    FTCFrameCallback frameCallback;  // first: the frames of a figure that had one ask whether it is set
    FTCCharacter* owner = nullptr;
    float duration = 0.f;  // seconds of one pass
    FTCAnimationCallback endCallback;
    std::string name;
    std::shared_ptr<void> data;

    void FireFrame(int frame, float fraction) const;
    void FireEnd(const std::string& animationName, int frame) const;
};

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
    // The first request of a key loads and keeps the prototype (and returns it); later ones copy it.
    static FTCCharacter* CreateCached(const std::string& key, const std::string& name, int flags,
                                      const std::shared_ptr<FTCSettings>& settings);
    // Releases every cached prototype (tests; the game keeps them until exit).
    static void ClearPrototypeCache();
    // How many prototypes are kept: each was read from its files once.
    static size_t GetPrototypeCount();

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
    // A part named once for a place asked every step: found by name again only when it was last
    // found on another figure or the figure's part set has changed since.
    class PartRef {
    public:
        explicit PartRef(std::string name) : m_name(std::move(name)) {}
        const std::string& GetName() const { return m_name; }

    private:
        friend class FTCCharacter;
        std::string m_name;
        const FTCCharacter* m_owner = nullptr;
        uint64_t m_version = 0;
        FTCSprite* m_part = nullptr;
    };
    bool GetPartPlace(PartRef& ref, PartPlace& place) const;
    // The part accessors hand out parts in the pose of the last frame shown (see EnsurePosed).
    FTCSprite* GetPart(const std::string& name) const;
    void AddPart(FTCSprite* part, const std::string& name, int z);
    void AddAnimation(const std::string& name, const FTCAnimationInfo& info);
    const std::map<std::string, FTCSprite*>& GetParts() const {
        EnsurePosed();
        return m_parts;
    }
    // New with every change of the part set, and unique among all figures made in the process:
    // a list taken from GetParts() is current while the figure and this number are the same.
    uint64_t GetPartsVersion() const { return m_partsVersion; }
    using AnimationTable = std::map<std::string, FTCAnimationInfo>;
    const AnimationTable& GetAnimations() const { return *m_animations; }
    bool HasAnimation(const std::string& name) const { return m_animations->count(name) != 0; }
    // A name the character does not have (its files lack that animation) is logged with the
    // files' name and counts as 0 frames of 1/60 s, as it would play: nothing.
    int GetFrameCount(const std::string& name) const;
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
    // The markers of the animation last started or shown.
    const std::vector<FTCMarker>& GetMarkers() const { return *m_markers; }
    void SetDelegate(FTCCharacterDelegate* delegate) { m_delegate = delegate; }
    FTCCharacterDelegate* GetDelegate() const { return m_delegate; }
    FTCSprite* GetRootPart() const {
        EnsurePosed();
        return m_rootPart;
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
    void FadeTo(float duration, GLubyte opacity, std::function<void()> callback);
    void OnFadeFinished();
    FTCSkin& Skin() { return m_skin; }
    FTCOverlays& Overlays() { return m_overlays; }
    const FTCOverlays& Overlays() const { return m_overlays; }

    void setOpacity(GLubyte opacity) override;
    void setColor(const engine::ccColor3B& color) override;

private:
    friend class FTCSkin;         // resets the parts' pictures without posing them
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
    struct FramePose {
        int from = 0, to = 0;
        float fraction = 0.f, blend = 0.f;
        engine::CCPoint offset;
        bool overlays = false;  // the overlays follow the parts after this frame
    };
    void PoseParts(const FramePose& pose) const;
    // A handle of this figure's, whose frame callback marks the figure when set.
    std::unique_ptr<FTCAnimationHandle> MakeHandle(const std::string& name);
    // The pose the pending frame gives a part; false when posing leaves the part as it stands.
    bool PendingPoseOf(FTCSprite* part, FTCFrameInfo& pose) const;
    float Reach();

    const FTCAnimationInfo* FindAnimation(const std::string& name) const;
    // Sets every part on the record's animation from the tracks the record keeps, taking them
    // again when they are of another order of parts or of older key frames.
    void SetPartsAnimation(const FTCAnimationInfo& info);
    // The record an animation starts or is shown from, with its key; an unknown name gets an
    // empty record of its own.
    const FTCAnimationInfo& RecordToPlay(const std::string& name);
    // The figure's own table, copied first when another figure shares it.
    AnimationTable& OwnAnimations();
    // Links the copies of the prototype's parts as the prototype's parts are linked.
    void LinkParts(FTCCharacter* prototype);

    // What the step of a playing figure reads, kept on two cache lines: these, then the head of
    // the playback state.
    alignas(64) FTCCharacterDelegate* m_delegate = nullptr;
    int m_drawQueueSlot = -1;  // the place on the posing pass's list, -1 when not on it
    mutable bool m_posePending = false;
    bool m_running = false;  // isRunning(), kept here by onEnter and onExit for the step to read
    bool m_frameCallbacks = false;  // a handle of the figure was given a frame callback once
    FramePose m_pendingPose;
    alignas(64) FTCAnimationState m_state;
    FTCSprite* m_rootPart = nullptr;
    std::string m_fileName;
    std::function<void()> m_fadeCallback;
    FTCOverlays m_overlays{*this};
    FTCSkin m_skin{*this};
    static inline const std::vector<FTCMarker> kNoMarkers;
    const std::vector<FTCMarker>* m_markers = &kNoMarkers;  // in m_animations, whose records stay put
    std::map<std::string, FTCSprite*> m_parts;
    // Unique among all figures made in the process, and new with every change of m_parts.
    uint64_t m_partsVersion = NextPartsVersion();
    static uint64_t NextPartsVersion();
    FTCSprite* ResolvePart(PartRef& ref) const;
    void PlaceOf(FTCSprite* part, PartPlace& place) const;
    // The records are shared by a prototype and its copies (and a fresh figure starts with a
    // shared empty table): a figure changing them copies the table first.
    std::shared_ptr<AnimationTable> m_animations = EmptyAnimations();
    static const std::shared_ptr<AnimationTable>& EmptyAnimations();
    FTCSavedStates m_savedStates{*this};
    // Parts without a parent (the per-frame walk), and every part in m_parts' order (the walks of an
    // animation's start), made again whenever the parts or links change.
    std::vector<FTCSprite*> m_freeParts;
    std::vector<FTCSprite*> m_partsInOrder;
    void RefreshPartLists();
    float m_reach = -1.f;  // design points; below 0 until worked out
    unsigned m_offScreenFrame = ~0u;     // the frame whose posing pass found it off the screen
};

}  // namespace game
