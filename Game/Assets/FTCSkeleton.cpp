#include "Game/Assets/FTCSkeleton.h"

#include <algorithm>
#include <array>

#include "Game/Assets/FTCSprite.h"

namespace game {

namespace {
// True when `ancestor` is `part` or lies above it in the skeleton.
bool IsAncestorOrSelf(const FTCSprite* ancestor, const FTCSprite* part) {
    for (int depth = 0; part != nullptr && depth < 10000; part = part->GetParentPart(), ++depth) {
        if (part == ancestor) return true;
    }
    return false;
}
}  // namespace

uint64_t FTCSkeleton::NextVersion() {
    static uint64_t last = 0;
    return ++last;
}

void FTCSkeleton::Add(FTCSprite* part, const std::string& name) {
    m_parts[name] = part;
    m_version = NextVersion();
    RefreshPartLists();
}

void FTCSkeleton::CopyOf(FTCSkeleton& prototype, const std::function<void(FTCSprite* copy, int z)>& adopt) {
    // As Add, with the parts taken in name order (each goes at the end of the map) and the
    // version and the free parts made new once for all of them. Each prototype part points at
    // its copy until the links are copied (of a part kept under two names, its last name's).
    for (const auto& [name, part] : prototype.m_parts) {
        FTCSprite* clone = part->Clone();
        part->m_copy = clone;
        if (clone == nullptr) continue;
        adopt(clone, part->getZOrder());
        m_parts.insert_or_assign(m_parts.end(), name, clone);
    }
    m_version = NextVersion();
    CopyLinks(prototype);
    if (prototype.m_root != nullptr) m_root = prototype.m_root->m_copy;
    for (const auto& [name, part] : prototype.m_parts) part->m_copy = nullptr;
    m_freeParts.reserve(m_parts.size());
    m_partsInOrder.reserve(m_parts.size());
    RefreshPartLists();
    m_reach = prototype.GetReach();
}

void FTCSkeleton::CopyLinks(const FTCSkeleton& prototype) {
    for (const auto& [name, part] : prototype.m_parts) {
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

void FTCSkeleton::Link(const std::string& parentName, const std::vector<std::string>& childNames) {
    FTCSprite* parent = Find(parentName);
    if (parent == nullptr) return;
    for (const std::string& childName : childNames) {
        FTCSprite* child = Find(childName);
        if (child == nullptr) continue;
        // A link that would close a loop in the skeleton is refused.
        if (IsAncestorOrSelf(child, parent)) {
            engine::CCLog("FTCCharacter: bone \"%s\" cannot hold \"%s\" (the skeleton would loop)", parentName.c_str(),
                          childName.c_str());
            continue;
        }
        child->SetParentPart(parent);
        parent->AddChildPart(child);
    }
    RefreshPartLists();
}

void FTCSkeleton::SetRoot(const std::string& name) {
    if (FTCSprite* root = Find(name)) {
        m_root = root;
        root->SetAsRoot();
    }
    RefreshPartLists();
}

void FTCSkeleton::RefreshPartLists() {
    m_freeParts.clear();
    m_partsInOrder.clear();
    for (const auto& [name, part] : m_parts) {
        m_partsInOrder.push_back(part);
        if (part->GetParentPart() == nullptr) m_freeParts.push_back(part);
    }
}

FTCSprite* FTCSkeleton::Find(const std::string& name) const {
    auto it = m_parts.find(name);
    return it != m_parts.end() ? it->second : nullptr;
}

FTCSprite* FTCSkeleton::Find(PartRef& ref) const {
    if (ref.m_owner != this || ref.m_version != m_version) {
        ref.m_part = Find(ref.m_name);
        ref.m_owner = this;
        ref.m_version = m_version;
    }
    return ref.m_part;
}

void FTCSkeleton::SetAnimation(const FTCAnimationInfo& info) const {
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

void FTCSkeleton::Pose(const FTCFramePose& frame) const {
    const int from = frame.from, to = frame.to;
    if (m_root != nullptr) m_root->UpdateRootFrame(nullptr, from, to, frame.fraction, frame.blend, frame.offset);
    for (FTCSprite* part : m_freeParts) {
        if (part->isVisible()) part->UpdateFrame(from, to, frame.fraction, frame.blend, frame.offset);
    }
}

bool FTCSkeleton::PoseOf(FTCSprite* part, const FTCFramePose& frame, FTCFrameInfo& pose) const {
    const FTCFramePose& p = frame;
    if (part->GetParentPart() == nullptr) {
        // The free parts are posed last, the root among them when it shows; a hidden root is still
        // posed for its skeleton.
        if (part->isVisible()) return part->FramePose(nullptr, true, p.from, p.to, p.fraction, p.blend, p.offset, pose);
        return part == m_root && part->FramePose(nullptr, false, p.from, p.to, p.fraction, p.blend, p.offset, pose);
    }
    // Down the skeleton from the root, through shown parts with key frames only.
    std::array<FTCSprite*, 64> chain;
    size_t n = 0;
    for (FTCSprite* at = part; at != nullptr; at = at->GetParentPart()) {
        if (n == chain.size()) return false;  // no skeleton is this deep
        chain[n++] = at;
    }
    if (chain[n - 1] != m_root) return false;  // hangs from a part posed on its own: left as it is
    FTCFrameInfo parentPose;
    if (!m_root->FramePose(nullptr, false, p.from, p.to, p.fraction, p.blend, p.offset, parentPose)) return false;
    for (size_t i = n - 1; i-- > 0;) {
        FTCSprite* link = chain[i];
        if (!link->isVisible() || !link->FramePose(&parentPose, false, p.from, p.to, p.fraction, p.blend, p.offset, pose)) {
            return false;
        }
        parentPose = pose;
    }
    return true;
}

void FTCSkeleton::Capture() const {
    if (m_root != nullptr) m_root->CaptureTransform(nullptr);
    for (FTCSprite* part : m_freeParts) part->CaptureTransform(nullptr);
}

float FTCSkeleton::GetReach() {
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
    if (m_root != nullptr) walk(walk, m_root, 0.f, 0);
    for (const FTCSprite* part : m_freeParts) walk(walk, part, 0.f, 0);
    m_reach = reach;
    return m_reach;
}

}  // namespace game
