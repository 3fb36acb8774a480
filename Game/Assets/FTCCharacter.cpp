/*
 * Plays frame animations on a figure built of sprite parts, and puts off moving the parts until
 * something needs them in place. PlayAnimation fills the playback state, Update advances its time
 * and frame numbers, and ApplyFrame copies them into a single pending pose, which EnsurePosed
 * later applies to the skeleton. GetPart, a change of animation and a change of looks apply it
 * first, while PlaceOf can answer from it unapplied. Delegate and handle callbacks run in the
 * midst of this and may stop or replace the animation, so the state is looked at again after
 * several of them.
 */
#include "Game/Assets/FTCCharacter.h"

#include <algorithm>
#include <cmath>

#include "Game/Assets/FTCLoader.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Foundation/Random.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
constexpr float kSixtieth = FTCAnimationTable::kDefaultFrameTime;
}  // namespace

// --- Life ---------------------------------------------------------------------------------------

FTCCharacter::FTCCharacter() {
    // The posing pass runs before each drawing from the first figure on.
    static const bool hooked = [] {
        engine::CCDirector::addBeforeDrawHook("figure posing", [] { FTCPosingPass::Run(); });
        return true;
    }();
    (void)hooked;
}
// A figure still queued has to leave the pass before its memory goes.
FTCCharacter::~FTCCharacter() { FTCPosingPass::Leave(*this); }

FTCCharacter* FTCCharacter::CreateFromFile(const std::string& name, int flags, const std::shared_ptr<FTCSettings>& settings) {
    auto* character = new FTCCharacter();
    if (!character->init()) {
        delete character;
        return nullptr;
    }
    character->autorelease();
    character->m_fileName = name;
    bool loaded = false;
    // With both flags given, the XML files win and the binary ones are not tried.
    if (flags & kLoadXml) loaded = character->LoadXml(name, settings);
    else if (flags & kLoadBinary) loaded = character->LoadBinary(name, settings);
    if (!loaded) return nullptr;  // the release pool takes it
    character->ApplySettings(settings);
    character->m_skeleton.GetReach();  // measured with the files, not when the figure first moves
    // The parts find their key frames by number from the first animation on, which may be
    // started in a level's step.
    for (const auto& [partName, part] : character->m_skeleton.GetParts()) part->PrepareTracks();
    return character;
}

FTCCharacter* FTCCharacter::CreateFromPrototype(FTCCharacter* prototype) {
    auto* character = new FTCCharacter();
    if (!character->init()) {
        delete character;
        return nullptr;
    }
    character->CopyFrom(prototype);
    character->autorelease();
    return character;
}

bool FTCCharacter::LoadXml(const std::string& prefix, const std::shared_ptr<FTCSettings>& settings) {
    const bool ok = FTCLoader::LoadXml(prefix, this, settings);
    if (ok) TakeFirstPartTexture();
    return ok;
}

bool FTCCharacter::LoadBinary(const std::string& prefix, const std::shared_ptr<FTCSettings>& settings) {
    const bool ok = FTCLoader::LoadBinary(prefix, this, settings);
    if (ok) TakeFirstPartTexture();
    return ok;
}

void FTCCharacter::TakeFirstPartTexture() {
    const FTCSkeleton::Parts& parts = m_skeleton.GetParts();
    if (!parts.empty()) setTexture(parts.begin()->second->getTexture());
}

void FTCCharacter::ApplySettings(const std::shared_ptr<FTCSettings>& settings) {
    if (!settings) return;
    for (const auto& [partName, color] : settings->colors) {
        if (FTCSprite* part = GetPart(partName)) part->setColor(color);
    }
    // Without anchors the bone links, the unscaled parts and the root are left alone too.
    if (settings->anchors.empty()) return;

    const float c = settings->scale * ScreenUtils::ResourceScale;
    for (const auto& [partName, anchor] : settings->anchors) {
        FTCSprite* part = GetPart(partName);
        if (part == nullptr) continue;
        // The y axis is turned over: with c = 2, an anchor at (10, 30) and a pivot at (4, 10), the
        // offset is (12, -40).
        const engine::CCPoint offset(c * (anchor.x - settings->pivot.x), -c * (anchor.y - settings->pivot.y));
        part->SetAnchorOffset(offset, settings->ragdoll, 1.0f);
    }
    for (const auto& [boneKey, partNames] : settings->boneParts) m_skeleton.Link(boneKey, partNames);
    for (const std::string& partName : settings->nonScaled) {
        if (FTCSprite* part = GetPart(partName)) {
            part->SetScaleFactor(settings->scale);
            part->SetNonScaled(true);
        }
    }
    m_skeleton.SetRoot(settings->root);
}

void FTCCharacter::CopyFrom(FTCCharacter* prototype) {
    m_fileName = prototype->m_fileName;
    m_skeleton.CopyOf(prototype->m_skeleton, [this](FTCSprite* copy, int z) { addChild(copy, z, z); });
    m_animations.Share(prototype->m_animations);
    TakeFirstPartTexture();
}

// --- Parts and animations -----------------------------------------------------------------------

FTCSprite* FTCCharacter::GetPart(const std::string& name) const {
    // The caller gets the sprite itself and may read or change it, so the pending frame has to be
    // on it first. GetPartPlace answers without that cost.
    EnsurePosed();
    return m_skeleton.Find(name);
}

bool FTCCharacter::GetPartPlace(const std::string& name, PartPlace& place) const {
    FTCSprite* part = m_skeleton.Find(name);
    if (part == nullptr) return false;
    PlaceOf(part, place);
    return true;
}

bool FTCCharacter::GetPartPlace(FTCSkeleton::PartRef& ref, PartPlace& place) const {
    FTCSprite* part = m_skeleton.Find(ref);
    if (part == nullptr) return false;
    PlaceOf(part, place);
    return true;
}

// Works out the place from the pending pose, for this one part, and leaves the pose pending. When
// nothing is pending, or the skeleton has no pose for the part, the sprite's own values are the
// answer.
void FTCCharacter::PlaceOf(FTCSprite* part, PartPlace& place) const {
    FTCFrameInfo pose;
    if (m_posePending && m_skeleton.PoseOf(part, m_pendingPose, pose)) {
        place.position = pose.position;
        place.rotation = pose.rotation;
        // A locked opacity is not the animation's to change, so the sprite's own counts. Otherwise
        // alpha is clamped and cut to a whole number: 127.9 gives 127 and 300 gives 255.
        place.opacity = part->IsOpacityLocked() ? part->getOpacity()
                                                : static_cast<GLubyte>(static_cast<int>(std::clamp(pose.alpha, 0.f, 255.f)));
    } else {
        place.position = part->getPosition();
        place.rotation = part->getRotation();
        place.opacity = part->getOpacity();
    }
}

void FTCCharacter::AddPart(FTCSprite* part, const std::string& name, int z) {
    addChild(part, z, z);
    m_skeleton.Add(part, name);
}

float FTCCharacter::GetFrameDuration(const std::string& name) const {
    // The speed multiplies the time of a frame, so a larger one plays slower: 0.05 s at a speed of
    // 2 is 0.1 s.
    return m_animations.GetFrameTime(name) * m_state.speed;
}

void FTCCharacter::NotifyLoaded() {
    if (m_delegate != nullptr) m_delegate->OnLoaded(this);
}

// --- Playing ------------------------------------------------------------------------------------

FTCAnimationHandle* FTCCharacter::PlayAnimation(const std::string& name, int flags, float blendTime,
                                                const engine::CCPoint& offset, int startFrame) {
    FTCAnimationState& s = m_state;
    // Queues only behind an animation that has frames; with none, the new one starts at once.
    // There is one place in the queue, so a second request replaces the first and destroys its
    // handle.
    if ((flags & kQueue) && s.frameCount > 0) {
        s.queuedHandle = FTCAnimationHandle::Make(this, name, &m_frameCallbacks);
        s.queuedName = name;
        s.queuedBlendTime = blendTime;
        s.queuedOffset = offset;
        s.queuedLoop = (flags & kLoop) != 0;
        return s.queuedHandle.get();
    }
    if ((flags & kKeepWhenSame) && s.name == name) return s.handle.get();

    // The new animation blends from the pose showing now.
    EnsurePosed();
    s.noSeamInterpolation = (flags & kNoSeamInterpolation) != 0;
    s.blend = 0.f;
    s.blendLeft = s.blendTime = blendTime;
    s.offset = offset;
    s.paused = false;
    const FTCAnimationInfo& info = m_animations.Show(name);
    const int key = info.key;
    s.frameCount = info.frameCount;
    s.frameTime = info.frameTime;

    // Random starts draw below frameCount - 1 (never the last frame).
    auto randomStart = [&] { return s.frameCount > 1 ? Random::Int(0, s.frameCount - 1) : 0; };
    if (!s.reverse) {
        s.currentFrame = (flags & kRandomStart) ? randomStart() : startFrame;
        s.nextFrame = s.currentFrame + 1;
        s.fraction = 0.f;
    } else {
        // Played in reverse, startFrame is ignored and the pass begins at the last frame.
        s.currentFrame = (flags & kRandomStart) ? randomStart() : s.frameCount - 1;
        s.nextFrame = s.currentFrame - 1;
        s.fraction = 1.0f;
    }
    s.loop = (flags & kLoop) != 0;
    s.name = name;
    s.key = key;
    s.elapsed = 0.f;
    m_skeleton.SetAnimation(info);
    m_overlays.Update();

    // Destroys the handle of the animation before, so pointers to it handed out earlier end here.
    // The new one is in place before the delegate hears of the start.
    s.handle = FTCAnimationHandle::Make(this, name, &m_frameCallbacks);
    FTCAnimationHandle* handle = s.handle.get();
    // A timed pass is counted in the gaps between frames, an untimed one in frames: at a speed of
    // 1, 11 frames of 0.1 s last 1 s, and 30 untimed frames last half a second.
    handle->duration = s.frameTime > 0.f ? static_cast<float>(s.frameCount - 1) * s.frameTime * s.speed
                                         : static_cast<float>(s.frameCount) * s.speed * kSixtieth;
    s.queuedName.clear();
    s.queuedLoop = false;
    if (m_delegate != nullptr) m_delegate->OnAnimationStart(this, name);
    // The start callback may have started something else: hand back what is current now.
    return m_state.handle.get() == handle ? handle : m_state.handle.get();
}

// The step of a playing figure: most steps only advance the time and leave the frame for
// drawing, so the rare turns (a loop's report, the end of a pass, the queued follower) and the
// frame callbacks are apart from it.
void FTCCharacter::Update(float dt) {
    FTCAnimationState& s = m_state;
    if (s.frameCount == 0 || s.paused) return;
    s.elapsed += dt;
    const bool timed = s.frameTime > 0.f;
    const float step = timed ? s.frameTime * s.speed : s.speed * kSixtieth;
    // Written as a negation so that a NaN step, which fails every comparison, lands here too.
    if (!(step > 0.f) || !std::isfinite(step)) {
        // A speed of 0 (or a broken one): one frame per update, nothing in between.
        AdvanceFrame();
        s.elapsed = 0.f;
        s.fraction = 0.f;
    } else if (timed) {
        if (s.elapsed >= step) {
            AdvanceFrame();
            if (s.frameCount == 0) return;  // the loop callback stopped it
            // However long the update, the figure moves on by one frame; further whole steps are
            // dropped and only the remainder is kept. With a step of 0.1 and 0.25 elapsed, 0.05
            // stays and the fraction becomes 0.5.
            s.elapsed -= std::floor(s.elapsed / step) * step;
            if (s.elapsed < 0.f) s.elapsed = 0.f;
            s.fraction = s.elapsed / step;
        } else {
            s.fraction = (s.nextFrame == 0 && !s.loop) ? 0.f : s.elapsed / step;
        }
    } else if (s.elapsed >= step) {
        AdvanceFrame();
        if (s.frameCount == 0) return;
        s.elapsed = 0.f;
        s.fraction = 0.f;
    }

    // The pass is over once the next frame lies outside the animation: with 4 frames played
    // forward, that is at current 3, next 4.
    const bool pastEnd = s.reverse ? s.nextFrame < 0 : s.nextFrame >= s.frameCount;
    // False means the pass end has already stopped or replaced the animation, or a callback has,
    // so this update must not blend or pose any further.
    if (pastEnd && !PassEnd(timed)) return;

    if (s.blendLeft != 0.f) {
        s.blendLeft -= dt;
        if (s.blendLeft < 0.f) {
            s.blendLeft = 0.f;
            s.blend = 0.f;
        } else {
            // The weight falls from 1 towards 0: of a blend of 0.2 s, 0.15 s left gives 0.75.
            // PlayAnimation sets blendLeft and blendTime to the same value, so a blend time of 0
            // skips this division.
            s.blend = s.blendLeft / s.blendTime;
        }
    }
    ApplyFrame(true);
}

void FTCCharacter::AdvanceFrame() {
    FTCAnimationState& s = m_state;
    // True when the step from the last frame back to frame 0 has been played out. A forward loop
    // that jumps has its nextFrame set to 1 by PassEnd and does not meet this test.
    if (s.loop && s.currentFrame + 1 >= s.frameCount && s.nextFrame == 0 && m_delegate != nullptr) {
        m_delegate->OnAnimationLoop(this, s.name);
    }
    s.currentFrame = s.nextFrame;
    s.nextFrame += s.reverse ? -1 : 1;
}

// Decides what follows a finished pass: the queued animation, the final pose and a stop, or
// another round. Returns true only for another round, with the frame numbers set for it, so that
// Update goes on to blend and pose.
bool FTCCharacter::PassEnd(bool timed) {
    FTCAnimationState& s = m_state;
    if (!s.queuedName.empty()) {
        // Copied out first, because PlayAnimation takes the name by reference and clears the queue
        // while it runs.
        const std::string queued = s.queuedName;
        const bool queuedLoop = s.queuedLoop;
        const float queuedBlend = s.queuedBlendTime;
        const engine::CCPoint queuedOffset = s.queuedOffset;
        std::unique_ptr<FTCAnimationHandle> queuedHandle = std::move(s.queuedHandle);
        PlayAnimation(queued, queuedLoop ? kLoop : 0, queuedBlend, queuedOffset, 0);
        // The caller that queued the animation holds this handle and may have set callbacks on it,
        // so it replaces the one PlayAnimation just made.
        if (queuedHandle) m_state.handle = std::move(queuedHandle);
        return false;
    }
    if (!s.loop) {
        if (s.frameCount >= 2) {
            if (s.reverse) {
                // Frames are posed as a pair with a fraction between them, so the exact final pose
                // is the last pair at 1: with 10 frames, 8 to 9 forward, or 1 to 0 in reverse.
                s.currentFrame = 1;
                s.nextFrame = 0;
            } else {
                s.currentFrame = s.frameCount - 2;
                s.nextFrame = s.frameCount - 1;
            }
            s.fraction = 1.0f;
            ApplyFrame(false);
            if (m_state.frameCount == 0 || m_state.paused) return false;  // a callback changed the playback
        }
        // ApplyFrame has already copied the final pair into the pose, so the figure does not move
        // with this. The end callback is told frame 0.
        m_state.currentFrame = m_state.nextFrame = 0;
        m_state.fraction = 0.f;
        StopAnimation();
        return false;
    }
    // A loop either jumps to its first pair or plays the seam as a step of its own. With 4 frames
    // forward, the jump goes on with 0 to 1, while the seam keeps frame 3 and moves from it to 0.
    const bool jump = s.noSeamInterpolation || !timed;
    if (!s.reverse) {
        if (jump) {
            s.currentFrame = 0;
            s.nextFrame = 1;
        } else {
            s.nextFrame = 0;
        }
    } else if (jump) {
        s.nextFrame = s.frameCount - 2;
        s.currentFrame = s.frameCount - 1;
    } else {
        s.nextFrame = s.frameCount - 1;
    }
    return true;
}

void FTCCharacter::FireFrameEvents() {
    FTCAnimationState& s = m_state;
    if (m_delegate != nullptr) m_delegate->OnAnimationFrame(this, s.currentFrame);
    // The handle is looked up again after the delegate's call, which may have stopped the
    // animation and taken it away.
    if (s.handle && s.handle->frameCallback) s.handle->FireFrame(s.currentFrame, s.fraction);
}

// Reports the frame, then stores it as the pending pose in place of any earlier one, so a frame
// overtaken before it is needed usually costs no posing. A figure that is not running, or a call
// with `now`, is posed at once.
void FTCCharacter::ApplyFrame(bool overlays, bool now) {
    FTCAnimationState& s = m_state;
    if (m_delegate != nullptr || (m_frameCallbacks && s.handle && s.handle->frameCallback)) FireFrameEvents();
    // The callbacks may have stopped or replaced the animation; pose whatever is current.
    if (s.frameCount == 0 && !s.paused) {
        if (overlays) m_overlays.Update();
        return;
    }
    // A frame left for later whose overlays were to follow is posed first: the overlays of this
    // frame stay where that one put them.
    if (m_posePending && m_pendingPose.overlays && !overlays) EnsurePosed();
    FramePose& pose = m_pendingPose;
    pose.from = s.currentFrame;
    pose.to = s.nextFrame;
    pose.fraction = s.fraction;
    pose.blend = s.blend;
    pose.offset = s.offset;
    pose.overlays = overlays;
    m_posePending = true;
    if (now || !m_running) {
        // A slot of 0 or more means the figure is queued already, and the pass will find the
        // newest pose in it.
        EnsurePosed();
    } else if (m_drawQueueSlot < 0) {
        FTCPosingPass::Queue(*this);
    }
}

// Only the node's entry and exit change whether it runs; the copy changes with them, before
// anything they run.
void FTCCharacter::onEnter() {
    m_running = true;
    CCSprite::onEnter();
}

void FTCCharacter::onExit() {
    m_running = false;
    CCSprite::onExit();
}

void FTCCharacter::EnsurePosed() const {
    if (!m_posePending) return;
    // Cleared before the work, so that a call back into the figure during posing returns at once
    // instead of posing again.
    m_posePending = false;
    m_skeleton.Pose(m_pendingPose);
    if (m_pendingPose.overlays && !m_overlays.IsEmpty()) m_overlays.Place();
}

void FTCCharacter::visit() {
    // Catches a pose still pending when the figure is drawn. If the figure is hidden, was marked
    // off screen for this frame or cannot be on screen, the pose stays pending and its cost is
    // saved.
    if (m_posePending && isVisible() && m_offScreenFrame != engine::CCDirector::sharedDirector()->getTotalFrames() &&
        FTCPosingPass::MayBeOnScreen(*this)) {
        EnsurePosed();
    }
    CCSprite::visit();
}

void FTCCharacter::StopAnimation() {
    // The handle is taken out and the state cleared before any callback runs, so a callback can
    // start a new animation without having it wiped here. The local pointer keeps the old handle
    // alive until FireEnd returns.
    std::unique_ptr<FTCAnimationHandle> handle = std::move(m_state.handle);
    const std::string name = m_state.name;
    const int frame = m_state.currentFrame;
    m_state.frameCount = 0;
    m_state.name.clear();
    m_state.key = -1;
    if (m_delegate != nullptr) m_delegate->OnAnimationEnd(this, name);
    if (handle) handle->FireEnd(name, frame);
}

void FTCCharacter::ShowFrame(int frame, const std::string& name) {
    // The pending pose gives its frames by number, so it is applied before SetAnimation changes
    // which animation those numbers belong to.
    EnsurePosed();
    FTCAnimationState& s = m_state;
    const FTCAnimationInfo& info = m_animations.Show(name);
    s.name = name;
    s.key = info.key;
    s.frameCount = info.frameCount;
    s.currentFrame = frame;
    // After the last frame comes 0, which keeps the pair inside the animation: of 10 frames, 9
    // pairs with 0 and 3 with 4.
    s.nextFrame = frame + 1 == s.frameCount ? 0 : frame + 1;
    s.fraction = 0.f;
    // Keeps Update from advancing the shown frame; PlayAnimation lifts it again.
    s.paused = true;
    m_skeleton.SetAnimation(info);
    ApplyFrame(false, true);
}

void FTCCharacter::CapturePose() {
    // The pending frame is dropped, not applied, so no later drawing puts it over the parts as
    // they now stand.
    m_posePending = false;
    m_skeleton.Capture();
}

// --- Looks --------------------------------------------------------------------------------------

void FTCCharacter::setOpacity(GLubyte opacity) {
    // A pose carries an alpha of its own; left pending, it could later undo the opacity set here.
    EnsurePosed();
    CCSprite::setOpacity(opacity);
    for (const auto& [name, part] : m_skeleton.GetParts()) part->setOpacity(opacity);
    m_overlays.SetOpacity(opacity);
}

// Unlike the opacity, the colour goes to the figure and its parts but not to the overlays.
void FTCCharacter::setColor(const engine::ccColor3B& color) {
    EnsurePosed();
    CCSprite::setColor(color);
    for (const auto& [name, part] : m_skeleton.GetParts()) part->setColor(color);
}

}  // namespace game
