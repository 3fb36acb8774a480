#pragma once
// One cut-out image of a skeletal character: a sprite with its own key frames for every
// animation. Each displayed frame the character hands every part two key-frame indices, a factor
// between them and a blend weight; the part turns them into a pose. Parts linked into a skeleton
// keep their angle and distance from their parent per key frame, so a limb keeps its length while
// it swings. Parts of a character copied from a prototype share the prototype's key frames.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Assets/FTCTypes.h"

namespace game {

class FTCSprite : public engine::CCSprite {
public:
    using FrameList = std::vector<FTCFrameInfo>;

    // A part showing the cached sprite frame of that name; null when the cache lacks it.
    static FTCSprite* create(const std::string& frameName);
    ~FTCSprite() override;

    void SetAnimationFrames(const std::string& animationName, const FrameList& frames);
    void SetSheetInfo(const std::string& sheetName, const FTCSheetInfo& info);

    // Every animation name stands for one number for the whole run (the same in every figure), so
    // that a part finds an animation's key frames without comparing names.
    static int AnimationKey(const std::string& animationName);

    // Selects the key frames of an animation (hides the part when it has none), takes its sheet
    // entry's anchor and z index, and keeps the present pose as the pose to blend from.
    void SetAnimation(const std::string& animationName) { SetAnimation(AnimationKey(animationName)); }
    void SetAnimation(int animationKey) { SetAnimation(TrackOf(animationKey)); }
    // The same from the part's track as TrackOf gave it.
    void SetAnimation(const FTCPartTrack& track);
    FTCPartTrack TrackOf(int animationKey) const;
    // The part whose key frames this part reads: its prototype, or itself.
    const FTCSprite* TrackHolder() const { return m_prototype != nullptr ? m_prototype : this; }
    // Counts the changes of any part's key frames or sheet entries (from 1): tracks taken at an
    // older count are taken again.
    static uint64_t TrackChanges() { return s_trackChanges.load(std::memory_order_relaxed); }
    // Whether the part has key frames in the animation.
    bool HasKeyFrames(int animationKey) const;
    // Makes the table that finds an animation's key frames by its key now rather than when the
    // first animation starts (made again after the key frames or sheet entries change).
    void PrepareTracks() const;
    // The pose of a part without a parent. Indices count from 0; t and blendWeight are 0..1.
    void UpdateFrame(int fromIndex, int toIndex, float t, float blendWeight, const engine::CCPoint& blendOffset);
    // The pose of a skeleton part (the root with no parent), then of its visible children.
    void UpdateRootFrame(FTCSprite* parent, int fromIndex, int toIndex, float t, float blendWeight,
                         const engine::CCPoint& blendOffset);
    void ApplyTransform(const FTCFrameInfo& pose);
    // The pose UpdateFrame (`freePart`) or UpdateRootFrame (placed from `parentPose` when given)
    // would give the part, without setting anything; false when the part has no key frames to pose.
    bool FramePose(const FTCFrameInfo* parentPose, bool freePart, int fromIndex, int toIndex, float t, float blendWeight,
                   const engine::CCPoint& blendOffset, FTCFrameInfo& pose) const;

    // Re-pivots the part about a point (design points, character space) using the first key frame
    // of `pivotAnimationName` as the reference pose; the image stays where it was.
    void SetAnchorOffset(const engine::CCPoint& point, const std::string& pivotAnimationName, float scale);
    // Turns the key frames of every part below this one into offsets from their parents.
    void SetAsRoot();
    void LinkToParent(FTCSprite* parent);
    // Takes the node's present transform as the current pose (after the ragdoll moved it).
    void CaptureTransform(FTCSprite* parent);

    // How far any key frame puts the part: from its parent when linked, else from the figure's
    // origin (design points).
    float KeyFrameReach(bool linked) const;
    // How far the part's picture reaches from its position at the largest scale and with any
    // anchor its key frames and sheet entries give it (design points).
    float PictureReach() const;

    // A new part that reads this part's key frames and sheet entries.
    FTCSprite* Clone();

    // Shows another cached frame (nothing when it is missing), keeping z order and anchor.
    void SetDisplayFrame(const std::string& frameName);
    void ResetDisplayFrame() { SetDisplayFrame(GetOriginalFrameName()); }

    // A single parabola (maximum error about 0.056) for the per-frame polar placement.
    static float FastSin(float x);
    static float FastCos(float x);

    // A part is named after the frame it was made with; a copy reads its prototype's name.
    const std::string& GetName() const { return GetOriginalFrameName(); }
    const std::string& GetFrameName() const { return m_frameName.empty() ? GetOriginalFrameName() : m_frameName; }
    const std::string& GetOriginalFrameName() const {
        return m_prototype != nullptr ? m_prototype->m_originalFrameName : m_originalFrameName;
    }
    const std::map<std::string, FrameList>& GetAnimations() const;
    const std::map<std::string, FTCSheetInfo>& GetSheets() const;
    const FrameList* GetFrames() const { return m_frames; }
    const FTCFrameInfo& GetCurrentPose() const { return m_currentPose; }
    const FTCFrameInfo& GetPreviousPose() const { return m_previousPose; }

    FTCSprite* GetParentPart() const { return m_parentPart; }
    void SetParentPart(FTCSprite* parent) { m_parentPart = parent; }
    const std::vector<FTCSprite*>& GetChildParts() const { return m_childParts; }
    void AddChildPart(FTCSprite* child) { m_childParts.push_back(child); }
    void ClearChildParts() { m_childParts.clear(); }

    bool IsOpacityLocked() const { return m_opacityLocked; }
    void SetOpacityLocked(bool locked) { m_opacityLocked = locked; }
    bool IsNonScaled() const { return m_nonScaled; }
    void SetNonScaled(bool nonScaled) { m_nonScaled = nonScaled; }
    float GetScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor) { m_scaleFactor = factor; }
    FTCSprite* GetPrototype() const { return m_prototype; }

private:
    // A part of the frame: named after it, or a copy reading its names from the prototype.
    static FTCSprite* Make(const std::string& frameName, FTCSprite* prototype);
    FTCSprite();
    // Sets the node's transform and opacity to the pose.
    void Apply(const FTCFrameInfo& pose);
    // One animation's key frames and sheet entry, found by the animation's key.
    struct Track {
        const FrameList* frames = nullptr;
        const FTCSheetInfo* sheet = nullptr;  // none when no sheet is named like the animation
    };
    // The track of the key in the part that holds the key frames (the prototype for a copy).
    const Track* FindTrack(int animationKey) const;
    void MakeTracks() const;

    // What posing reads and writes every frame comes first, a few cache lines together.
    const FrameList* m_frames = nullptr;
    FTCFrameInfo m_currentPose = ZeroPose();
    FTCFrameInfo m_previousPose = ZeroPose();
    float m_scaleFactor = 1.0f;
    bool m_opacityLocked = false;
    bool m_nonScaled = false;
    FTCSprite* m_parentPart = nullptr;
    std::vector<FTCSprite*> m_childParts;
    FTCSprite* m_prototype = nullptr;
    // The frame shown when another than the original (empty: the original); the original's name
    // is held by the part a figure's files made, not by its copies.
    std::string m_frameName;
    std::string m_originalFrameName;
    // The part's copy while the figure is being copied (its links are copied through it); null
    // otherwise.
    friend class FTCSkeleton;
    FTCSprite* m_copy = nullptr;
    std::map<std::string, FrameList> m_animations;
    std::map<std::string, FTCSheetInfo> m_sheets;
    // The keys sorted, and the track of each key at the same place (the keys alone are searched,
    // a few cache lines); made on first use from the key frames and sheet entries and again after
    // either changes.
    mutable std::vector<int> m_trackKeys;
    mutable std::vector<Track> m_tracks;
    mutable bool m_tracksMade = false;

    static FTCFrameInfo ZeroPose() { return FTCFrameInfo{}; }
    static void TracksChanged() { s_trackChanges.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<uint64_t> s_trackChanges{1};
};

}  // namespace game
