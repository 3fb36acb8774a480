#include "Game/Assets/FTCCharacter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "Game/Assets/FTCLoader.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Foundation/Random.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
constexpr float kSixtieth = 0.016666668f;  // seconds per frame when an animation names no rate

std::map<std::string, FTCCharacter*>& PrototypeCache() {
    static std::map<std::string, FTCCharacter*> cache;
    // The prototypes hold their parts, sheets and textures: they go when the director ends, with the
    // other caches, and not with the map at exit, which would only forget them.
    engine::CCDirector::addEndHook("figure prototypes", [] { FTCCharacter::ClearPrototypeCache(); });
    return cache;
}

// True when `ancestor` is `part` or lies above it in the skeleton.
bool IsAncestorOrSelf(const FTCSprite* ancestor, const FTCSprite* part) {
    for (int depth = 0; part != nullptr && depth < 10000; part = part->GetParentPart(), ++depth) {
        if (part == ancestor) return true;
    }
    return false;
}
}  // namespace

// --- Handles --------------------------------------------------------------------------------------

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

// --- Life ---------------------------------------------------------------------------------------

FTCCharacter::FTCCharacter() {
    // The posing pass runs before each drawing from the first figure on.
    static const bool hooked = [] {
        engine::CCDirector::addBeforeDrawHook("figure posing", [] { FTCPosingPass::Run(); });
        return true;
    }();
    (void)hooked;
}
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
    if (flags & kLoadXml) loaded = character->LoadXml(name, settings);
    else if (flags & kLoadBinary) loaded = character->LoadBinary(name, settings);
    if (!loaded) return nullptr;  // the release pool takes it
    character->ApplySettings(settings);
    character->Reach();  // measured with the files, not when the figure first moves
    // The parts find their key frames by number from the first animation on, which may be
    // started in a level's step.
    for (const auto& [partName, part] : character->m_parts) part->PrepareTracks();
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

FTCCharacter* FTCCharacter::CreateCached(const std::string& key, const std::string& name, int flags,
                                         const std::shared_ptr<FTCSettings>& settings) {
    auto& cache = PrototypeCache();
    auto it = cache.find(key);
    if (it != cache.end()) return CreateFromPrototype(it->second);
    FTCCharacter* character = CreateFromFile(name, flags, settings);
    if (character == nullptr) return nullptr;
    character->retain();
    cache[key] = character;
    return character;
}

void FTCCharacter::ClearPrototypeCache() {
    auto& cache = PrototypeCache();
    for (auto& [key, prototype] : cache) prototype->release();
    cache.clear();
}

size_t FTCCharacter::GetPrototypeCount() { return PrototypeCache().size(); }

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
    if (!m_parts.empty()) setTexture(m_parts.begin()->second->getTexture());
}

void FTCCharacter::ApplySettings(const std::shared_ptr<FTCSettings>& settings) {
    if (!settings) return;
    for (const auto& [partName, color] : settings->colors) {
        if (FTCSprite* part = GetPart(partName)) part->setColor(color);
    }
    if (settings->anchors.empty()) return;

    const float c = settings->scale * ScreenUtils::ResourceScale;
    for (const auto& [partName, anchor] : settings->anchors) {
        FTCSprite* part = GetPart(partName);
        if (part == nullptr) continue;
        const engine::CCPoint offset(c * (anchor.x - settings->pivot.x), -c * (anchor.y - settings->pivot.y));
        part->SetAnchorOffset(offset, settings->ragdoll, 1.0f);
    }
    for (const auto& [boneKey, partNames] : settings->boneParts) {
        FTCSprite* parent = GetPart(boneKey);
        if (parent == nullptr) continue;
        for (const std::string& childName : partNames) {
            FTCSprite* child = GetPart(childName);
            if (child == nullptr) continue;
            // A link that would close a loop in the skeleton is refused.
            if (IsAncestorOrSelf(child, parent)) {
                engine::CCLog("FTCCharacter: bone \"%s\" cannot hold \"%s\" (the skeleton would loop)", boneKey.c_str(),
                              childName.c_str());
                continue;
            }
            child->SetParentPart(parent);
            parent->AddChildPart(child);
        }
    }
    for (const std::string& partName : settings->nonScaled) {
        if (FTCSprite* part = GetPart(partName)) {
            part->SetScaleFactor(settings->scale);
            part->SetNonScaled(true);
        }
    }
    if (FTCSprite* root = GetPart(settings->root)) {
        m_rootPart = root;
        root->SetAsRoot();
    }
    RefreshPartLists();
}

void FTCCharacter::CopyFrom(FTCCharacter* prototype) {
    m_fileName = prototype->m_fileName;
    m_markers = &kNoMarkers;  // the records are about to be replaced
    // As AddPart, with the parts taken in name order (each goes at the end of the map) and the
    // version and the free parts made new once for all of them. Each prototype part points at
    // its copy until the links are copied (of a part kept under two names, its last name's).
    for (const auto& [name, part] : prototype->m_parts) {
        FTCSprite* clone = part->Clone();
        part->m_copy = clone;
        if (clone == nullptr) continue;
        const int z = part->getZOrder();
        addChild(clone, z, z);
        m_parts.insert_or_assign(m_parts.end(), name, clone);
    }
    m_partsVersion = NextPartsVersion();
    m_animations = prototype->m_animations;
    LinkParts(prototype);
    if (prototype->m_rootPart != nullptr) m_rootPart = prototype->m_rootPart->m_copy;
    for (const auto& [name, part] : prototype->m_parts) part->m_copy = nullptr;
    TakeFirstPartTexture();
    m_freeParts.reserve(m_parts.size());
    m_partsInOrder.reserve(m_parts.size());
    RefreshPartLists();
    m_reach = prototype->Reach();
}

void FTCCharacter::LinkParts(FTCCharacter* prototype) {
    // A part outside the prototype's parts has no copy: a link to it is left out.
    for (const auto& [name, part] : prototype->m_parts) {
        FTCSprite* clone = part->m_copy;
        if (clone == nullptr) continue;
        const FTCSprite* parent = part->GetParentPart();
        clone->SetParentPart(parent != nullptr ? parent->m_copy : nullptr);
        clone->ClearChildParts();
        for (FTCSprite* child : part->GetChildParts()) {
            if (child->m_copy != nullptr) clone->AddChildPart(child->m_copy);
        }
    }
}

// --- Parts and animations -----------------------------------------------------------------------

FTCSprite* FTCCharacter::GetPart(const std::string& name) const {
    EnsurePosed();
    auto it = m_parts.find(name);
    return it != m_parts.end() ? it->second : nullptr;
}

bool FTCCharacter::GetPartPlace(const std::string& name, PartPlace& place) const {
    auto it = m_parts.find(name);
    if (it == m_parts.end()) return false;
    PlaceOf(it->second, place);
    return true;
}

bool FTCCharacter::GetPartPlace(PartRef& ref, PartPlace& place) const {
    FTCSprite* part = ResolvePart(ref);
    if (part == nullptr) return false;
    PlaceOf(part, place);
    return true;
}

uint64_t FTCCharacter::NextPartsVersion() {
    static uint64_t last = 0;
    return ++last;
}

FTCSprite* FTCCharacter::ResolvePart(PartRef& ref) const {
    if (ref.m_owner != this || ref.m_version != m_partsVersion) {
        auto it = m_parts.find(ref.m_name);
        ref.m_part = it != m_parts.end() ? it->second : nullptr;
        ref.m_owner = this;
        ref.m_version = m_partsVersion;
    }
    return ref.m_part;
}

void FTCCharacter::PlaceOf(FTCSprite* part, PartPlace& place) const {
    FTCFrameInfo pose;
    if (m_posePending && PendingPoseOf(part, pose)) {
        place.position = pose.position;
        place.rotation = pose.rotation;
        place.opacity = part->IsOpacityLocked() ? part->getOpacity()
                                                : static_cast<GLubyte>(static_cast<int>(std::clamp(pose.alpha, 0.f, 255.f)));
    } else {
        place.position = part->getPosition();
        place.rotation = part->getRotation();
        place.opacity = part->getOpacity();
    }
}

bool FTCCharacter::PendingPoseOf(FTCSprite* part, FTCFrameInfo& pose) const {
    const FramePose& p = m_pendingPose;
    if (part->GetParentPart() == nullptr) {
        // The free parts are posed last, the root among them when it shows; a hidden root is still
        // posed for its skeleton.
        if (part->isVisible()) return part->FramePose(nullptr, true, p.from, p.to, p.fraction, p.blend, p.offset, pose);
        return part == m_rootPart && part->FramePose(nullptr, false, p.from, p.to, p.fraction, p.blend, p.offset, pose);
    }
    // Down the skeleton from the root, through shown parts with key frames only.
    std::array<FTCSprite*, 64> chain;
    size_t n = 0;
    for (FTCSprite* at = part; at != nullptr; at = at->GetParentPart()) {
        if (n == chain.size()) return false;  // no skeleton is this deep
        chain[n++] = at;
    }
    if (chain[n - 1] != m_rootPart) return false;  // hangs from a part posed on its own: left as it is
    FTCFrameInfo parentPose;
    if (!m_rootPart->FramePose(nullptr, false, p.from, p.to, p.fraction, p.blend, p.offset, parentPose)) return false;
    for (size_t i = n - 1; i-- > 0;) {
        FTCSprite* link = chain[i];
        if (!link->isVisible() || !link->FramePose(&parentPose, false, p.from, p.to, p.fraction, p.blend, p.offset, pose)) {
            return false;
        }
        parentPose = pose;
    }
    return true;
}

void FTCCharacter::AddPart(FTCSprite* part, const std::string& name, int z) {
    addChild(part, z, z);
    m_parts[name] = part;
    m_partsVersion = NextPartsVersion();
    RefreshPartLists();
}

void FTCCharacter::RefreshPartLists() {
    m_freeParts.clear();
    m_partsInOrder.clear();
    for (const auto& [name, part] : m_parts) {
        m_partsInOrder.push_back(part);
        if (part->GetParentPart() == nullptr) m_freeParts.push_back(part);
    }
}

void FTCCharacter::AddAnimation(const std::string& name, const FTCAnimationInfo& info) {
    FTCAnimationInfo& kept = OwnAnimations()[name] = info;
    kept.key = FTCSprite::AnimationKey(name);
}

const std::shared_ptr<FTCCharacter::AnimationTable>& FTCCharacter::EmptyAnimations() {
    static const std::shared_ptr<AnimationTable> empty = std::make_shared<AnimationTable>();
    return empty;
}

FTCCharacter::AnimationTable& FTCCharacter::OwnAnimations() {
    if (m_animations.use_count() != 1) {
        auto own = std::make_shared<AnimationTable>(*m_animations);
        // The markers shown may be the left table's, which need not outlive this figure's hold.
        for (auto from = m_animations->begin(), to = own->begin(); from != m_animations->end(); ++from, ++to) {
            if (&from->second.markers == m_markers) m_markers = &to->second.markers;
        }
        m_animations = std::move(own);
    }
    return *m_animations;
}

const FTCAnimationInfo& FTCCharacter::RecordToPlay(const std::string& name) {
    auto it = m_animations->find(name);
    if (it != m_animations->end() && it->second.key >= 0) return it->second;
    FTCAnimationInfo& info = OwnAnimations()[name];
    if (info.key < 0) info.key = FTCSprite::AnimationKey(name);
    return info;
}

const FTCAnimationInfo* FTCCharacter::FindAnimation(const std::string& name) const {
    auto it = m_animations->find(name);
    if (it != m_animations->end()) return &it->second;
    // Asked for by the game's code, missing from the files: a data fault to name, not to die of.
    engine::CCLog("FTCCharacter: %s has no animation \"%s\"",
                  m_fileName.empty() ? "a character made in code" : (m_fileName + "_animations").c_str(), name.c_str());
    return nullptr;
}

int FTCCharacter::GetFrameCount(const std::string& name) const {
    const FTCAnimationInfo* info = FindAnimation(name);
    return info != nullptr ? info->frameCount : 0;
}

float FTCCharacter::GetFrameDuration(const std::string& name) const {
    const FTCAnimationInfo* info = FindAnimation(name);
    return info != nullptr && info->frameTime > 0.f ? info->frameTime * m_state.speed : m_state.speed * kSixtieth;
}

void FTCCharacter::NotifyLoaded() {
    if (m_delegate != nullptr) m_delegate->OnLoaded(this);
}

// --- Playing ------------------------------------------------------------------------------------

FTCAnimationHandle* FTCCharacter::PlayAnimation(const std::string& name, int flags, float blendTime,
                                                const engine::CCPoint& offset, int startFrame) {
    FTCAnimationState& s = m_state;
    if ((flags & kQueue) && s.frameCount > 0) {
        s.queuedHandle = MakeHandle(name);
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
    const FTCAnimationInfo& info = RecordToPlay(name);
    const int key = info.key;
    m_markers = &info.markers;
    s.frameCount = info.frameCount;
    s.frameTime = info.frameTime;

    // Random starts draw below frameCount - 1 (never the last frame).
    auto randomStart = [&] { return s.frameCount > 1 ? Random::Int(0, s.frameCount - 1) : 0; };
    if (!s.reverse) {
        s.currentFrame = (flags & kRandomStart) ? randomStart() : startFrame;
        s.nextFrame = s.currentFrame + 1;
        s.fraction = 0.f;
    } else {
        s.currentFrame = (flags & kRandomStart) ? randomStart() : s.frameCount - 1;
        s.nextFrame = s.currentFrame - 1;
        s.fraction = 1.0f;
    }
    s.loop = (flags & kLoop) != 0;
    s.name = name;
    s.key = key;
    s.elapsed = 0.f;
    SetPartsAnimation(info);
    m_overlays.Update();

    s.handle = MakeHandle(name);
    FTCAnimationHandle* handle = s.handle.get();
    handle->duration = s.frameTime > 0.f ? static_cast<float>(s.frameCount - 1) * s.frameTime * s.speed
                                         : static_cast<float>(s.frameCount) * s.speed * kSixtieth;
    s.queuedName.clear();
    s.queuedLoop = false;
    if (m_delegate != nullptr) m_delegate->OnAnimationStart(this, name);
    // The start callback may have started something else: hand back what is current now.
    return m_state.handle.get() == handle ? handle : m_state.handle.get();
}

void FTCCharacter::SetPartsAnimation(const FTCAnimationInfo& info) {
    std::vector<FTCPartTrack>& tracks = info.partTracks;
    const size_t count = m_partsInOrder.size();
    bool current = info.partTracksMade == FTCSprite::TrackChanges() && tracks.size() == count;
    for (size_t i = 0; current && i < count; ++i) current = tracks[i].holder == m_partsInOrder[i]->TrackHolder();
    if (!current) {
        tracks.resize(count);
        for (size_t i = 0; i < count; ++i) tracks[i] = m_partsInOrder[i]->TrackOf(info.key);
        info.partTracksMade = FTCSprite::TrackChanges();
    }
    for (size_t i = 0; i < count; ++i) m_partsInOrder[i]->SetAnimation(tracks[i]);
}

// The step of a playing figure: most steps only advance the time and leave the frame for
// drawing, so the rare turns (a loop's report, the end of a pass, the queued follower) and the
// frame callbacks are apart from it.
std::unique_ptr<FTCAnimationHandle> FTCCharacter::MakeHandle(const std::string& name) {
    auto handle = std::make_unique<FTCAnimationHandle>();
    handle->owner = this;
    handle->name = name;
    handle->frameCallback.m_figureMark = &m_frameCallbacks;
    return handle;
}

void FTCCharacter::Update(float dt) {
    FTCAnimationState& s = m_state;
    if (s.frameCount == 0 || s.paused) return;
    s.elapsed += dt;
    const bool timed = s.frameTime > 0.f;
    const float step = timed ? s.frameTime * s.speed : s.speed * kSixtieth;
    if (!(step > 0.f) || !std::isfinite(step)) {
        // A speed of 0 (or a broken one): one frame per update, nothing in between.
        AdvanceFrame();
        s.elapsed = 0.f;
        s.fraction = 0.f;
    } else if (timed) {
        if (s.elapsed >= step) {
            AdvanceFrame();
            if (s.frameCount == 0) return;  // the loop callback stopped it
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

    const bool pastEnd = s.reverse ? s.nextFrame < 0 : s.nextFrame >= s.frameCount;
    if (pastEnd && !PassEnd(timed)) return;

    if (s.blendLeft != 0.f) {
        s.blendLeft -= dt;
        if (s.blendLeft < 0.f) {
            s.blendLeft = 0.f;
            s.blend = 0.f;
        } else {
            s.blend = s.blendLeft / s.blendTime;
        }
    }
    ApplyFrame(true);
}

void FTCCharacter::AdvanceFrame() {
    FTCAnimationState& s = m_state;
    if (s.loop && s.currentFrame + 1 >= s.frameCount && s.nextFrame == 0 && m_delegate != nullptr) {
        m_delegate->OnAnimationLoop(this, s.name);
    }
    s.currentFrame = s.nextFrame;
    s.nextFrame += s.reverse ? -1 : 1;
}

bool FTCCharacter::PassEnd(bool timed) {
    FTCAnimationState& s = m_state;
    if (!s.queuedName.empty()) {
        const std::string queued = s.queuedName;
        const bool queuedLoop = s.queuedLoop;
        const float queuedBlend = s.queuedBlendTime;
        const engine::CCPoint queuedOffset = s.queuedOffset;
        std::unique_ptr<FTCAnimationHandle> queuedHandle = std::move(s.queuedHandle);
        PlayAnimation(queued, queuedLoop ? kLoop : 0, queuedBlend, queuedOffset, 0);
        if (queuedHandle) m_state.handle = std::move(queuedHandle);
        return false;
    }
    if (!s.loop) {
        if (s.frameCount >= 2) {
            if (s.reverse) {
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
        m_state.currentFrame = m_state.nextFrame = 0;
        m_state.fraction = 0.f;
        StopAnimation();
        return false;
    }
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
    if (s.handle && s.handle->frameCallback) s.handle->FireFrame(s.currentFrame, s.fraction);
}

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
    m_posePending = false;
    PoseParts(m_pendingPose);
    if (m_pendingPose.overlays && !m_overlays.IsEmpty()) m_overlays.Place();
}

void FTCCharacter::PoseParts(const FramePose& pose) const {
    const int from = pose.from, to = pose.to;
    if (m_rootPart != nullptr) m_rootPart->UpdateRootFrame(nullptr, from, to, pose.fraction, pose.blend, pose.offset);
    for (FTCSprite* part : m_freeParts) {
        if (part->isVisible()) part->UpdateFrame(from, to, pose.fraction, pose.blend, pose.offset);
    }
}

void FTCCharacter::visit() {
    if (m_posePending && isVisible() && m_offScreenFrame != engine::CCDirector::sharedDirector()->getTotalFrames() &&
        FTCPosingPass::MayBeOnScreen(*this)) {
        EnsurePosed();
    }
    CCSprite::visit();
}

float FTCCharacter::Reach() {
    if (m_reach >= 0.f) return m_reach;
    // The fast sine and cosine of the linked parts' placement overshoot a unit circle a little.
    constexpr float kPolarSlack = 1.1f;
    float reach = 0.f;
    auto walk = [&](auto&& self, const FTCSprite* part, float base, int depth) -> void {
        if (depth > 64) return;  // a skeleton is never this deep; a damaged one stops here
        const float at = base + (part->GetParentPart() != nullptr ? kPolarSlack : 1.f) *
                                    part->KeyFrameReach(part->GetParentPart() != nullptr);
        reach = std::max(reach, at + part->PictureReach());
        for (const FTCSprite* child : part->GetChildParts()) self(self, child, at, depth + 1);
    };
    if (m_rootPart != nullptr) walk(walk, m_rootPart, 0.f, 0);
    for (const FTCSprite* part : m_freeParts) walk(walk, part, 0.f, 0);
    m_reach = reach;
    return m_reach;
}

void FTCCharacter::StopAnimation() {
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
    EnsurePosed();
    FTCAnimationState& s = m_state;
    const FTCAnimationInfo& info = RecordToPlay(name);
    s.name = name;
    s.key = info.key;
    m_markers = &info.markers;
    s.frameCount = info.frameCount;
    s.currentFrame = frame;
    s.nextFrame = frame + 1 == s.frameCount ? 0 : frame + 1;
    s.fraction = 0.f;
    s.paused = true;
    SetPartsAnimation(info);
    ApplyFrame(false, true);
}

void FTCCharacter::CapturePose() {
    m_posePending = false;
    if (m_rootPart != nullptr) m_rootPart->CaptureTransform(nullptr);
    for (FTCSprite* part : m_freeParts) part->CaptureTransform(nullptr);
}

// --- Looks --------------------------------------------------------------------------------------

void FTCCharacter::FadeTo(float duration, GLubyte opacity, std::function<void()> callback) {
    EnsurePosed();
    std::function<void()> pending = std::move(m_fadeCallback);
    m_fadeCallback = nullptr;
    if (pending) pending();
    m_fadeCallback = std::move(callback);
    if (!(duration > 0.f)) {
        setOpacity(opacity);
        return;
    }
    runAction(engine::CCSequence::createWithTwoActions(
        engine::CCFadeTo::create(duration, opacity),
        engine::CCCallFunc::create(this, static_cast<engine::SEL_CallFunc>(&FTCCharacter::OnFadeFinished))));
    for (const auto& [name, part] : m_parts) part->SetOpacityLocked(true);
}

void FTCCharacter::OnFadeFinished() {
    EnsurePosed();
    std::function<void()> callback = std::move(m_fadeCallback);
    m_fadeCallback = nullptr;
    if (callback) callback();
    for (const auto& [name, part] : m_parts) part->SetOpacityLocked(false);
}

void FTCCharacter::setOpacity(GLubyte opacity) {
    EnsurePosed();
    CCSprite::setOpacity(opacity);
    for (const auto& [name, part] : m_parts) part->setOpacity(opacity);
    m_overlays.SetOpacity(opacity);
}

void FTCCharacter::setColor(const engine::ccColor3B& color) {
    EnsurePosed();
    CCSprite::setColor(color);
    for (const auto& [name, part] : m_parts) part->setColor(color);
}

}  // namespace game
