#pragma once
// A figure's animations by name, as its files give them: frame counts, rates, markers. A
// prototype and its copies share one table (and a fresh figure a shared empty one) until one of
// them changes it, which copies the table first.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Assets/FTCTypes.h"

namespace game {

class FTCAnimationTable {
public:
    using Records = std::map<std::string, FTCAnimationInfo>;
    // Seconds per frame of an animation that names no rate.
    static constexpr float kDefaultFrameTime = 0.016666668f;

    // `fileName` names the figure's files in the log line of a missing animation.
    explicit FTCAnimationTable(const std::string& fileName) : m_fileName(fileName) {}
    FTCAnimationTable(const FTCAnimationTable&) = delete;
    FTCAnimationTable& operator=(const FTCAnimationTable&) = delete;

    void Add(const std::string& name, const FTCAnimationInfo& info);
    const Records& GetAll() const { return *m_records; }
    bool Has(const std::string& name) const { return m_records->count(name) != 0; }
    // A name the figure does not have (its files lack that animation) is logged with the files'
    // name and counts as 0 frames of 1/60 s, as it would play: nothing.
    int GetFrameCount(const std::string& name) const;
    // Seconds per frame at the speed of 1.
    float GetFrameTime(const std::string& name) const;
    // The record an animation starts or is shown from, with its key, and whose markers are shown
    // from now on; an unknown name gets an empty record of its own.
    const FTCAnimationInfo& Show(const std::string& name);
    // The markers of the animation last started or shown.
    const std::vector<FTCMarker>& GetShownMarkers() const { return *m_shownMarkers; }
    // Takes the prototype's records, shared, with nothing shown.
    void Share(const FTCAnimationTable& prototype);

private:
    // Null when the files lack the name, which is logged.
    const FTCAnimationInfo* Find(const std::string& name) const;
    // The table of this figure's own, copied first when another figure shares it.
    Records& Own();
    static const std::shared_ptr<Records>& Empty();

    const std::string& m_fileName;
    std::shared_ptr<Records> m_records = Empty();
    static inline const std::vector<FTCMarker> kNoMarkers;
    const std::vector<FTCMarker>* m_shownMarkers = &kNoMarkers;  // in m_records, whose records stay put
};

}  // namespace game
