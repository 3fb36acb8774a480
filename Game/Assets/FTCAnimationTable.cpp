/*
 * Keeps a figure's animation records in a table shared between figures and copied on the first
 * write. Reads go straight to the shared table, while Add and Show reach it through Own when they
 * have to write. Beside the records it holds a pointer to the markers last shown, which must
 * follow whenever the table is copied or replaced.
 */
#include "Game/Assets/FTCAnimationTable.h"

#include "Game/Assets/FTCSprite.h"

namespace game {

void FTCAnimationTable::Add(const std::string& name, const FTCAnimationInfo& info) {
    FTCAnimationInfo& kept = Own()[name] = info;
    kept.key = FTCSprite::AnimationKey(name);
}

const std::shared_ptr<FTCAnimationTable::Records>& FTCAnimationTable::Empty() {
    static const std::shared_ptr<Records> empty = std::make_shared<Records>();
    return empty;
}

FTCAnimationTable::Records& FTCAnimationTable::Own() {
    // The shared empty table also has its static holder, so its count is at least 2 here and it is
    // copied, not written to.
    if (m_records.use_count() != 1) {
        auto own = std::make_shared<Records>(*m_records);
        // The markers shown may be the left table's, which need not outlive this figure's hold.
        for (auto from = m_records->begin(), to = own->begin(); from != m_records->end(); ++from, ++to) {
            // The copy has the same keys in the same order, so both iterators stand on the same
            // animation.
            if (&from->second.markers == m_shownMarkers) m_shownMarkers = &to->second.markers;
        }
        m_records = std::move(own);
    }
    return *m_records;
}

const FTCAnimationInfo& FTCAnimationTable::Show(const std::string& name) {
    auto it = m_records->find(name);
    const FTCAnimationInfo* info = nullptr;
    // A record that has its key is only read, and the table stays shared; a missing record or key
    // means a write, and so a table of its own.
    if (it != m_records->end() && it->second.key >= 0) {
        info = &it->second;
    } else {
        FTCAnimationInfo& own = Own()[name];
        if (own.key < 0) own.key = FTCSprite::AnimationKey(name);
        info = &own;
    }
    m_shownMarkers = &info->markers;
    return *info;
}

void FTCAnimationTable::Share(const FTCAnimationTable& prototype) {
    // Reset first, as the old records, markers included, may be freed by the next line.
    m_shownMarkers = &kNoMarkers;
    m_records = prototype.m_records;
}

const FTCAnimationInfo* FTCAnimationTable::Find(const std::string& name) const {
    auto it = m_records->find(name);
    if (it != m_records->end()) return &it->second;
    // Asked for by the game's code, missing from the files: a data fault to name, not to die of.
    engine::CCLog("FTCCharacter: %s has no animation \"%s\"",
                  m_fileName.empty() ? "a character made in code" : (m_fileName + "_animations").c_str(), name.c_str());
    return nullptr;
}

int FTCAnimationTable::GetFrameCount(const std::string& name) const {
    const FTCAnimationInfo* info = Find(name);
    return info != nullptr ? info->frameCount : 0;
}

float FTCAnimationTable::GetFrameTime(const std::string& name) const {
    const FTCAnimationInfo* info = Find(name);
    return info != nullptr && info->frameTime > 0.f ? info->frameTime : kDefaultFrameTime;
}

}  // namespace game
