#pragma once
// A figure's parts by name and how they hang together: which part holds which, the root, and the
// walks down the links that pose, capture and measure the parts.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Assets/FTCTypes.h"

namespace game {

class FTCSprite;

// One frame of the playback as the parts take it: between two key frames, blended from the pose
// that showed before.
struct FTCFramePose {
    int from = 0, to = 0;
    float fraction = 0.f, blend = 0.f;
    engine::CCPoint offset;
};

class FTCSkeleton {
public:
    using Parts = std::map<std::string, FTCSprite*>;

    // A part named once for a place asked every step: found by name again only when it was last
    // found in another skeleton or the skeleton's part set has changed since.
    class PartRef {
    public:
        explicit PartRef(std::string name) : m_name(std::move(name)) {}
        const std::string& GetName() const { return m_name; }

    private:
        friend class FTCSkeleton;
        std::string m_name;
        const FTCSkeleton* m_owner = nullptr;
        uint64_t m_version = 0;
        FTCSprite* m_part = nullptr;
    };

    FTCSkeleton() = default;
    FTCSkeleton(const FTCSkeleton&) = delete;
    FTCSkeleton& operator=(const FTCSkeleton&) = delete;

    // A part kept under a name already taken replaces the one kept before.
    void Add(FTCSprite* part, const std::string& name);
    // Copies of the prototype's parts under the same names, linked as the prototype's parts are,
    // each handed to `adopt` with its original's z order as it is made. A part that gives no copy
    // is left out, and so are the links to it.
    void CopyOf(FTCSkeleton& prototype, const std::function<void(FTCSprite* copy, int z)>& adopt);
    // The part named `parentName` holds the parts named `childNames` (names of no part are passed
    // over); a link that would close a loop in the skeleton is refused with a log line.
    void Link(const std::string& parentName, const std::vector<std::string>& childNames);
    // The part of that name becomes the root, its linked parts placed from it; none: left as is.
    void SetRoot(const std::string& name);

    FTCSprite* Find(const std::string& name) const;
    FTCSprite* Find(PartRef& ref) const;
    const Parts& GetParts() const { return m_parts; }
    FTCSprite* GetRoot() const { return m_root; }
    // New with every change of the part set, and unique among all skeletons made in the process:
    // a list taken from GetParts() is current while the skeleton and this number are the same.
    uint64_t GetVersion() const { return m_version; }

    // Sets every part on the record's animation from the tracks the record keeps, taking them
    // again when they are of another order of parts or of older key frames.
    void SetAnimation(const FTCAnimationInfo& info) const;
    // Poses the shown parts: the root and its linked parts, then the free ones.
    void Pose(const FTCFramePose& frame) const;
    // The pose `frame` gives `part`; false when posing leaves the part as it stands (hidden, or
    // hanging from a part posed on its own).
    bool PoseOf(FTCSprite* part, const FTCFramePose& frame, FTCFrameInfo& pose) const;
    // Takes the parts' present transforms as their pose.
    void Capture() const;
    // Design points: how far any part's picture reaches from the origin in any key frame. Worked
    // out once.
    float GetReach();

private:
    void RefreshPartLists();
    static uint64_t NextVersion();
    // A part outside the prototype's parts has no copy: a link to it is left out.
    void CopyLinks(const FTCSkeleton& prototype);

    FTCSprite* m_root = nullptr;
    Parts m_parts;
    uint64_t m_version = NextVersion();
    // Parts without a parent (the per-frame walk), and every part in m_parts' order (the walks of an
    // animation's start), made again whenever the parts or links change.
    std::vector<FTCSprite*> m_freeParts;
    std::vector<FTCSprite*> m_partsInOrder;
    float m_reach = -1.f;  // below 0 until worked out
};

}  // namespace game
