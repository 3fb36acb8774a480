#include "Game/Assets/FTCSprite.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "Engine/Base/ProgramState.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
// Figures may be read on a loading thread while the game plays others.
struct AnimationKeys {
    std::mutex guard;
    std::unordered_map<std::string, int> keys;
    size_t liveParts = 0;  // the parts alive, which may hold keys already given
};

// Never destroyed: parts still held at exit leave it after the statics have gone.
AnimationKeys& Keys() {
    static auto* table = new AnimationKeys();
    return *table;
}

// The numbering starts again only with no part alive: a part (or its figure) keeps the numbers
// it was given.
const bool kResetRegistered = engine::ProgramState::AddReset("figures: animation keys", engine::StateScope::kProcess, [] {
    AnimationKeys& table = Keys();
    const std::lock_guard<std::mutex> lock(table.guard);
    if (table.liveParts == 0) table.keys.clear();
});

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegToRad = 3.1415927f / 180.f;

float Lerp(float a, float b, float t) { return a * (1.f - t) + b * t; }
engine::CCPoint Lerp(const engine::CCPoint& a, const engine::CCPoint& b, float t) {
    return engine::CCPoint(a.x * (1.f - t) + b.x * t, a.y * (1.f - t) + b.y * t);
}
// Angle from +x to the offset (radians, counter-clockwise); a zero offset counts as +x.
float AngleOf(const engine::CCPoint& offset) { return engine::ccpAngleSigned(engine::CCPoint(1.f, 0.f), offset); }

// The per-frame posing works on the part's own pose where it lies: the fields a frame sets are
// written once, and nothing is copied in and out around them. These helpers are the file's own,
// so that they inline into the posing.
inline const FTCFrameInfo& KeyFrameAt(const FTCSprite::FrameList& frames, int index) {
    if (index < 0) return frames.front();
    const size_t i = static_cast<size_t>(index);
    return i < frames.size() ? frames[i] : frames.back();
}

inline float Parabola(float x) {
    if (x >= 0.f) return 1.2732395f * x - 0.40528473f * x * x;
    return 1.2732395f * x + 0.40528473f * x * x;
}

inline float FastSinOf(float x) {
    while (x < -kPi) x += kTwoPi;
    while (x > kPi) x -= kTwoPi;
    return Parabola(x);
}

inline float FastCosOf(float x) {
    while (x < -kPi) x += kTwoPi;
    while (x > kPi) x -= kTwoPi;
    x += 1.5707964f;
    if (x > kPi) x -= kTwoPi;
    return Parabola(x);
}

// A linked part's place: its distance and angle from the parent's position.
inline engine::CCPoint PolarFrom(const engine::CCPoint& base, float angle, float distance) {
    return engine::CCPoint(base.x + distance * FastCosOf(angle), base.y + distance * FastSinOf(angle));
}

// The pose between `a` and `b` at t (0 gives a), into `out` (which may be `a`): a part with a parent
// position is placed from it by angle and distance, any other by position (b's less `offsetOfB`).
inline void PoseBetweenTwo(const FTCFrameInfo& a, const FTCFrameInfo& b, float t, const engine::CCPoint* parentPosition,
                           const engine::CCPoint& offsetOfB, FTCFrameInfo& out) {
    out.rotation = ScreenUtils::LerpAngleDeg(a.rotation, b.rotation, t);
    if (parentPosition != nullptr) {
        const float g = ScreenUtils::LerpAngleRad(a.parentAngle, b.parentAngle, t);
        const float h = Lerp(a.parentDistance, b.parentDistance, t);
        out.position = PolarFrom(*parentPosition, g, h);
        out.parentAngle = g;
        out.parentDistance = h;
    } else {
        out.position = Lerp(a.position, b.position - offsetOfB, t);
    }
    out.scaleX = Lerp(a.scaleX, b.scaleX, t);
    out.scaleY = Lerp(a.scaleY, b.scaleY, t);
    out.alpha = Lerp(a.alpha, b.alpha, t);
}

// The pose a part shows for a frame: between two key frames, blended toward `previous` by w. A
// free part (no parent, posed on its own) holds a single key frame as it is; a part posed down the
// skeleton is placed from its parent's position when it has one. Worked out in `pose`, which holds
// the part's present pose on the way in (the fields a frame does not set stay as they are): the
// part's own pose is posed where it lies, not copied in and out. False without key frames, and
// `pose` untouched.
inline bool PoseBetween(const FTCSprite::FrameList* frames, const FTCFrameInfo& previous, bool freePart,
                        const engine::CCPoint* parentPosition, int fromIndex, int toIndex, float t, float w,
                        const engine::CCPoint& blendOffset, FTCFrameInfo& pose) {
    if (frames == nullptr || frames->empty()) return false;
    if (freePart && frames->size() == 1) {
        const FTCFrameInfo& only = frames->front();
        pose.position = only.position;
        pose.rotation = only.rotation;
        pose.scaleX = only.scaleX;
        pose.scaleY = only.scaleY;
        pose.alpha = only.alpha;
        return true;
    }
    const FTCFrameInfo& a = KeyFrameAt(*frames, fromIndex);
    const FTCFrameInfo& b = KeyFrameAt(*frames, toIndex);
    const engine::CCPoint* placedFrom = freePart ? nullptr : parentPosition;
    PoseBetweenTwo(a, b, t, placedFrom, engine::CCPoint(0, 0), pose);
    // Blended toward the pose the part showed when its animation started.
    if (w != 0.f) PoseBetweenTwo(pose, previous, w, placedFrom, blendOffset, pose);
    return true;
}
}  // namespace

FTCSprite* FTCSprite::create(const std::string& frameName) { return Make(frameName, nullptr); }

FTCSprite* FTCSprite::Make(const std::string& frameName, FTCSprite* prototype) {
    engine::CCSpriteFrame* frame = engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (frame == nullptr) return nullptr;
    auto* part = new FTCSprite();
    if (prototype != nullptr) {
        // Kept while the copy lives: the cache may let its prototype go first (its sheet unloaded).
        prototype->retain();
        part->m_prototype = prototype;
    } else
        part->m_originalFrameName = frameName;
    if (!part->initWithSpriteFrame(frame)) {
        delete part;
        return nullptr;
    }
    part->autorelease();
    return part;
}

const std::map<std::string, FTCSprite::FrameList>& FTCSprite::GetAnimations() const {
    return m_prototype != nullptr ? m_prototype->m_animations : m_animations;
}
const std::map<std::string, FTCSheetInfo>& FTCSprite::GetSheets() const {
    return m_prototype != nullptr ? m_prototype->m_sheets : m_sheets;
}

FTCSprite::FTCSprite() {
    AnimationKeys& table = Keys();
    const std::lock_guard<std::mutex> lock(table.guard);
    ++table.liveParts;
}

FTCSprite::~FTCSprite() {
    if (m_prototype != nullptr) m_prototype->release();
    AnimationKeys& table = Keys();
    const std::lock_guard<std::mutex> lock(table.guard);
    --table.liveParts;
}

void FTCSprite::SetAnimationFrames(const std::string& animationName, const FrameList& frames) {
    m_animations[animationName] = frames;
    m_tracksMade = false;
    TracksChanged();
}

void FTCSprite::SetSheetInfo(const std::string& sheetName, const FTCSheetInfo& info) {
    m_sheets[sheetName] = info;
    m_tracksMade = false;
    TracksChanged();
}

int FTCSprite::AnimationKey(const std::string& animationName) {
    AnimationKeys& table = Keys();
    const std::lock_guard<std::mutex> lock(table.guard);
    auto [it, added] = table.keys.try_emplace(animationName, static_cast<int>(table.keys.size()));
    return it->second;
}

void FTCSprite::MakeTracks() const {
    std::vector<std::pair<int, Track>> made;
    made.reserve(m_animations.size());
    for (const auto& [name, frames] : m_animations) {
        auto sheet = m_sheets.find(name);
        made.emplace_back(AnimationKey(name), Track{&frames, sheet != m_sheets.end() ? &sheet->second : nullptr});
    }
    std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_trackKeys.clear();
    m_tracks.clear();
    for (const auto& [key, track] : made) {
        m_trackKeys.push_back(key);
        m_tracks.push_back(track);
    }
    m_tracksMade = true;
}

void FTCSprite::PrepareTracks() const {
    const FTCSprite* holder = m_prototype != nullptr ? m_prototype : this;
    if (!holder->m_tracksMade) holder->MakeTracks();
}

const FTCSprite::Track* FTCSprite::FindTrack(int animationKey) const {
    const FTCSprite* holder = m_prototype != nullptr ? m_prototype : this;
    if (!holder->m_tracksMade) holder->MakeTracks();
    const std::vector<int>& keys = holder->m_trackKeys;
    auto it = std::lower_bound(keys.begin(), keys.end(), animationKey);
    if (it == keys.end() || *it != animationKey) return nullptr;
    return &holder->m_tracks[static_cast<size_t>(it - keys.begin())];
}

bool FTCSprite::HasKeyFrames(int animationKey) const {
    const Track* track = FindTrack(animationKey);
    return track != nullptr && !track->frames->empty();
}

FTCPartTrack FTCSprite::TrackOf(int animationKey) const {
    FTCPartTrack made;
    made.holder = TrackHolder();
    const Track* track = FindTrack(animationKey);
    if (track == nullptr) return made;
    made.frames = track->frames;
    made.empty = track->frames->empty();
    if (!made.empty) made.firstAlpha = track->frames->front().alpha;
    if (const FTCSheetInfo* sheet = track->sheet) {
        made.hasSheet = true;
        made.anchorX = sheet->anchorX;
        made.anchorY = sheet->anchorY;
        made.zIndex = sheet->zIndex;
    }
    return made;
}

void FTCSprite::SetAnimation(const FTCPartTrack& track) {
    if (track.frames == nullptr) {
        setVisible(false);
        if (m_prototype != nullptr) m_frames = nullptr;
        return;
    }
    m_frames = track.frames;
    if (track.hasSheet) {
        setAnchorPoint(engine::CCPoint(track.anchorX, track.anchorY));
        // Reordered even to the depth it has: parts that share a depth then draw in the order the
        // start sets them, whatever depths they held before.
        if (getParent() != nullptr) getParent()->reorderChild(this, track.zIndex);
    }
    m_previousPose = m_currentPose;
    setVisible(!track.empty);
    if (m_nonScaled && !track.empty) {
        m_previousPose.alpha = track.firstAlpha;
        setOpacity(static_cast<GLubyte>(static_cast<int>(m_previousPose.alpha)));
    }
}

void FTCSprite::UpdateFrame(int fromIndex, int toIndex, float t, float blendWeight, const engine::CCPoint& blendOffset) {
    if (!PoseBetween(m_frames, m_previousPose, true, nullptr, fromIndex, toIndex, t, blendWeight, blendOffset,
                     m_currentPose)) {
        return;
    }
    if (blendWeight == 0.f && m_frames->size() != 1) m_previousPose = m_currentPose;
    Apply(m_currentPose);
}

void FTCSprite::UpdateRootFrame(FTCSprite* parent, int fromIndex, int toIndex, float t, float blendWeight,
                                const engine::CCPoint& blendOffset) {
    if (!PoseBetween(m_frames, m_previousPose, false, parent != nullptr ? &parent->m_currentPose.position : nullptr,
                     fromIndex, toIndex, t, blendWeight, blendOffset, m_currentPose)) {
        return;
    }
    if (blendWeight == 0.f) m_previousPose = m_currentPose;
    Apply(m_currentPose);
    for (FTCSprite* child : m_childParts) {
        if (child->isVisible()) child->UpdateRootFrame(this, fromIndex, toIndex, t, blendWeight, blendOffset);
    }
}

bool FTCSprite::FramePose(const FTCFrameInfo* parentPose, bool freePart, int fromIndex, int toIndex, float t,
                          float blendWeight, const engine::CCPoint& blendOffset, FTCFrameInfo& pose) const {
    if (m_frames == nullptr || m_frames->empty()) return false;
    pose = m_currentPose;
    return PoseBetween(m_frames, m_previousPose, freePart, parentPose != nullptr ? &parentPose->position : nullptr,
                       fromIndex, toIndex, t, blendWeight, blendOffset, pose);
}

void FTCSprite::ApplyTransform(const FTCFrameInfo& pose) { Apply(pose); }

void FTCSprite::Apply(const FTCFrameInfo& pose) {
    // A value the node holds already is not set again: the node's transform stays worked out. The
    // node's own fields are written as CCNode's setters write them (a part overrides none of
    // them), without a call for each.
    bool moved = false;
    if (pose.position.x != m_obPosition.x || pose.position.y != m_obPosition.y) {
        m_obPosition = pose.position;
        moved = true;
    }
    if (pose.rotation != m_fRotation) {
        m_fRotation = pose.rotation;
        moved = true;
    }
    if (pose.scaleX != 0.f) {
        const float scaleX = pose.scaleX * m_scaleFactor;
        if (scaleX != m_fScaleX) {
            m_fScaleX = scaleX;
            moved = true;
        }
    }
    if (pose.scaleY != 0.f) {
        const float scaleY = pose.scaleY * m_scaleFactor;
        if (scaleY != m_fScaleY) {
            m_fScaleY = scaleY;
            moved = true;
        }
    }
    if (moved) markTransformDirty();
    if (!m_opacityLocked) {
        // Compared as the byte it becomes: an alpha between two steps would otherwise set the same
        // opacity (and recolour the quad) every frame.
        const auto opacity = static_cast<GLubyte>(static_cast<int>(std::clamp(pose.alpha, 0.f, 255.f)));
        if (opacity != m_rgba.realOpacity) m_rgba.setOpacity(this, this, opacity);
    }
}

void FTCSprite::SetAnchorOffset(const engine::CCPoint& point, const std::string& pivotAnimationName, float scale) {
    auto pivot = m_animations.find(pivotAnimationName);
    // Without a reference pose the part keeps its pivot.
    if (pivot == m_animations.end() || pivot->second.empty()) return;
    const FTCFrameInfo& k = pivot->second.front();
    const engine::CCPoint r = engine::ccpRotateByAngle(point, k.position, k.rotation * kDegToRad);
    const engine::CCPoint delta = r - k.position;
    const engine::CCSize size = getContentSize();
    const float ax = size.width != 0.f ? delta.x / size.width : 0.f;
    const float ay = size.height != 0.f ? delta.y / size.height : 0.f;
    TracksChanged();
    for (auto& [name, sheet] : m_sheets) {
        sheet.anchorX = ax;
        sheet.anchorY = ay + 1.f;
    }
    for (auto& [name, frames] : m_animations) {
        for (FTCFrameInfo& f : frames) {
            f.position = f.position + engine::ccpRotateByAngle(delta, engine::CCPoint(0.f, 0.f), -(f.rotation * kDegToRad));
        }
    }
    m_scaleFactor = scale;
}

void FTCSprite::SetAsRoot() {
    for (FTCSprite* child : m_childParts) child->LinkToParent(this);
}

void FTCSprite::LinkToParent(FTCSprite* parent) {
    TracksChanged();
    for (FTCSprite* child : m_childParts) child->LinkToParent(this);
    for (auto& [name, frames] : m_animations) {
        auto theirs = parent->m_animations.find(name);
        if (theirs == parent->m_animations.end() || theirs->second.empty()) continue;
        const FrameList& parentFrames = theirs->second;
        for (size_t i = 0; i < frames.size(); ++i) {
            // A parent track shorter than this one: its last key frame stands for the rest.
            const FTCFrameInfo& p = parentFrames[std::min(i, parentFrames.size() - 1)];
            const engine::CCPoint offset = frames[i].position - p.position;
            frames[i].position = offset;
            frames[i].parentAngle = AngleOf(offset);
            frames[i].parentDistance = offset.getLength();
        }
    }
}

void FTCSprite::CaptureTransform(FTCSprite* parent) {
    m_currentPose.position = getPosition();
    m_currentPose.scaleX = getScaleX();
    m_currentPose.scaleY = getScaleY();
    m_currentPose.rotation = ScreenUtils::WrapAngle360(getRotation());
    m_currentPose.alpha = static_cast<float>(getOpacity());
    if (parent != nullptr) {
        const engine::CCPoint offset = m_currentPose.position - parent->getPosition();
        m_currentPose.position = offset;
        m_currentPose.parentAngle = AngleOf(offset);
        m_currentPose.parentDistance = offset.getLength();
    }
    for (FTCSprite* child : m_childParts) child->CaptureTransform(this);
}

float FTCSprite::KeyFrameReach(bool linked) const {
    float reach = 0.f;
    for (const auto& [name, frames] : GetAnimations()) {
        for (const FTCFrameInfo& f : frames) {
            reach = std::max(reach, linked ? std::fabs(f.parentDistance) : f.position.getLength());
        }
    }
    return reach;
}

float FTCSprite::PictureReach() const {
    float scale = std::max(std::fabs(getScaleX()), std::fabs(getScaleY()));
    for (const auto& [name, frames] : GetAnimations()) {
        for (const FTCFrameInfo& f : frames) {
            scale = std::max({scale, std::fabs(f.scaleX * m_scaleFactor), std::fabs(f.scaleY * m_scaleFactor)});
        }
    }
    const engine::CCSize size = getContentSize();
    // The corner farthest from the pivot, for the pivot it has now and those its sheets give it.
    auto farCorner = [&](float ax, float ay) {
        const float x = std::max(std::fabs(ax), std::fabs(1.f - ax)) * size.width;
        const float y = std::max(std::fabs(ay), std::fabs(1.f - ay)) * size.height;
        return std::hypot(x, y);
    };
    float corner = farCorner(getAnchorPoint().x, getAnchorPoint().y);
    for (const auto& [name, sheet] : GetSheets()) corner = std::max(corner, farCorner(sheet.anchorX, sheet.anchorY));
    return corner * scale;
}

FTCSprite* FTCSprite::Clone() {
    // Made as create makes a part, without names of its own: it reads its prototype's.
    FTCSprite* prototype = m_prototype != nullptr ? m_prototype : this;
    FTCSprite* clone = Make(prototype->m_originalFrameName, prototype);
    if (clone == nullptr) return nullptr;
    clone->setAnchorPoint(getAnchorPoint());
    clone->m_scaleFactor = m_scaleFactor;
    clone->setColor(getColor());
    clone->m_nonScaled = m_nonScaled;
    return clone;
}

void FTCSprite::SetDisplayFrame(const std::string& frameName) {
    engine::CCSpriteFrame* frame = engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str());
    if (frame == nullptr) return;
    // The engine's frame change keeps the node's z order, anchor and batch.
    const engine::CCPoint anchor = getAnchorPoint();
    setDisplayFrame(frame);
    setAnchorPoint(anchor);
    m_frameName = frameName;
}

float FTCSprite::FastSin(float x) { return FastSinOf(x); }

float FTCSprite::FastCos(float x) { return FastCosOf(x); }

}  // namespace game
