#pragma once
// Every segment file of the game and what kind each is. The streamer registers the existing files
// at menu load and builds the records once (which also reads each map into the tile map cache);
// a level then names the segments it may use, and the streamer asks for the usable segments of a
// category up to a difficulty.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Level/TilesetInfo.h"

namespace game {

// The connection piece streamed between every two segments.
extern const std::string ConnectionSegmentPath;

class TilesetRegistry {
public:
    static TilesetRegistry& Instance();

    // Registers folder/name for each name whose file exists, once.
    void AddSpecial(const std::string& folder, const std::vector<std::string>& names);
    // The same for prefix + the number padded to three digits. A call with exactly one number
    // switches the test mode on, any other call switches it off.
    void AddNumbered(const std::string& folder, const std::string& prefix, const std::vector<int>& numbers);
    // Reads every registered file (into the tile map cache) and rebuilds the records.
    void Build();

    void Select(const std::string& folder, const std::vector<std::string>& names);
    void SelectNumbered(const std::string& folder, const std::vector<int>& numbers);
    void ClearSelection() { m_selection.clear(); }

    // The usable records (not owned). In the test mode of a survival run, exactly the tested one;
    // throws a message text when there is none to test.
    std::vector<TilesetInfo*> GetCandidates(int zone, int category, int difficulty, bool survivalMode) const;

    const std::vector<std::string>& GetRegistered() const { return m_registered; }
    const std::vector<std::string>& GetSelection() const { return m_selection; }
    bool IsTestSingle() const { return m_testSingle; }
    // Forgets registrations, records and selection (tests, and a fresh load).
    void Clear();

private:
    TilesetRegistry() = default;
    void Register(const std::string& path);
    bool IsSelected(const std::string& path) const;

    std::map<int, std::vector<TilesetInfo*>> m_byZone;
    std::vector<std::unique_ptr<TilesetInfo>> m_records;  // owns what m_byZone points to
    std::vector<std::string> m_registered;
    bool m_testSingle = false;
    std::vector<std::string> m_selection;
};

}  // namespace game
