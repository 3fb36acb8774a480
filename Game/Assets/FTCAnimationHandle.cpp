/*
 * Makes the handles a figure reports on its animations through, and fires their callbacks. Both
 * firing methods call a copy of the callback with copies of the name and data, and touch no member
 * afterwards, because the callback may start another animation and so destroy the handle.
 */
#include "Game/Assets/FTCAnimationHandle.h"

namespace game {

std::unique_ptr<FTCAnimationHandle> FTCAnimationHandle::Make(FTCCharacter* owner, const std::string& name,
                                                             bool* frameCallbackMark) {
    auto handle = std::make_unique<FTCAnimationHandle>();
    handle->owner = owner;
    handle->name = name;
    // Stays in place when a callback is assigned later, since that assignment copies only
    // m_callback.
    handle->frameCallback.m_figureMark = frameCallbackMark;
    return handle;
}

void FTCAnimationHandle::FireFrame(int frame, float fraction) const {
    if (!frameCallback) return;
    const FTCAnimationCallback callback = frameCallback;  // the handle may go while it runs
    FTCAnimationEventArgs args{owner, name, frame, data, fraction};
    callback(owner, args);
}

void FTCAnimationHandle::FireEnd(const std::string& animationName, int frame) const {
    if (!endCallback) return;
    const FTCAnimationCallback callback = endCallback;
    FTCAnimationEventArgs args{owner, animationName, frame, data, 0.f};
    callback(owner, args);
}

}  // namespace game
