#pragma once
// Every segment file of the game and what kind each is. The streamer registers the existing files
// at menu load; a level then names the segments it may use, and the streamer asks for the usable
// segments of a category up to a difficulty. A file is read (into the tile map cache) the first
// time it may be used, once: a survival run never reads the adventure levels' hundreds of segments.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "Game/Level/Tiles/TilesetInfo.h"
#include "Game/Level/Tiles/TmxReader.h"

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
    // Forgets the records read so far: each registered file is read again when it may next be used.
    void Build();
    // Starts reading and parsing the selected files not read yet on a worker, so that the level's
    // step finds their models ready when it first asks for candidates (it waits for any still being
    // read). The maps, the cache and the reports are still made on the main thread, in the order
    // the records are asked for.
    void ReadAhead();

    void Select(const std::string& folder, const std::vector<std::string>& names);
    void SelectNumbered(const std::string& folder, const std::vector<int>& numbers);
    void ClearSelection() {
        m_selection.clear();
        m_selected.clear();
        m_usableKnown = false;
    }

    // The usable records (not owned), in the order of registration; reads the files they come from
    // that were not read since the last Build. In the test mode of a survival run, exactly the tested
    // one; throws a message text when there is none to test.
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
    // The registration indices of the selected files (all of them without a selection), in order.
    const std::vector<size_t>& UsableIndices() const;

    // The record of the registered file at `index`, reading the file when it was not read yet;
    // null for a file that does not read as a map.
    TilesetInfo* RecordAt(size_t index) const;
    // Waits for the reader ahead and keeps what it read.
    void TakeReadAhead() const;

    // One file read ahead: its model and what its parse could not read, to be reported.
    struct ReadAheadMap {
        size_t index = 0;
        bool read = false;  // false: the file could not be read, RecordAt reads (and reports) it itself
        TmxMap model;
        std::vector<std::string> problems;
    };
    mutable std::future<std::vector<ReadAheadMap>> m_readAhead;
    mutable std::map<size_t, ReadAheadMap> m_readAheadMaps;  // by registration index

    std::vector<std::string> m_registered;
    bool m_built = false;  // Build was called: records may be read
    // By registration index: read or not, and the record when the file read as a map.
    mutable std::vector<bool> m_read;
    mutable std::vector<std::unique_ptr<TilesetInfo>> m_records;
    bool m_testSingle = false;
    std::vector<std::string> m_selection;
    std::unordered_set<std::string> m_selected;  // the selection, for lookups
    mutable std::vector<size_t> m_usable;  // UsableIndices, made again after a change
    mutable bool m_usableKnown = false;
};

}  // namespace game
