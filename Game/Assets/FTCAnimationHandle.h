#pragma once
// What a figure reports on one started or queued animation: the handle and the callbacks set on
// it, with the arguments they are called with.
#include <cstring>
#include <memory>
#include <string>

namespace game {

class FTCCharacter;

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
    friend struct FTCAnimationHandle;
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

    // A handle of `owner`'s whose frame callback, once set, sets `frameCallbackMark`.
    static std::unique_ptr<FTCAnimationHandle> Make(FTCCharacter* owner, const std::string& name,
                                                    bool* frameCallbackMark);
    void FireFrame(int frame, float fraction) const;
    void FireEnd(const std::string& animationName, int frame) const;
};

}  // namespace game
