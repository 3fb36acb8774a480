/*
 * Keeps the list of segment files a level may draw from and reads each one when first needed, or
 * earlier on a worker thread. Registration comes first, then Build, which sizes the tables, then
 * optionally ReadAhead; GetCandidates filters the records that RecordAt makes. An index into
 * m_registered also names the entry in m_read, m_records and m_readAheadMaps, so the list only
 * grows until Clear. The worker hands its models over through a future, and TakeReadAhead collects
 * them on the calling thread.
 */
#include "Game/Level/Tiles/TilesetRegistry.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Engine/engine.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

const std::string ConnectionSegmentPath = "special/connection";

namespace {

// What the file utilities' reading does, on any thread: a regular file read whole.
bool ReadRegularFile(const std::string& path, std::string& out) {
    // The overload with an error code returns false on a failed query instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(length));
    // An empty file counts as read; its parse then decides what to report.
    return length == 0 || static_cast<bool>(in.read(&out[0], length));
}

}  // namespace

TilesetRegistry& TilesetRegistry::Instance() {
    static TilesetRegistry registry;
    return registry;
}

void TilesetRegistry::Register(const std::string& path) {
    // A path without a file is skipped silently, and so is a repeat, which would otherwise give
    // one segment two entries and double its share among the candidates.
    if (!engine::CCFileUtils::sharedFileUtils()->isFileExist("tilesets/" + path + ".tmx")) return;
    if (std::find(m_registered.begin(), m_registered.end(), path) != m_registered.end()) return;
    m_registered.push_back(path);
    m_usableKnown = false;
}

void TilesetRegistry::AddSpecial(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) Register(StringUtils::PathJoin(folder, name));
}

void TilesetRegistry::AddNumbered(const std::string& folder, const std::string& prefix, const std::vector<int>& numbers) {
    // Set anew by each call, so the last numbered batch decides whether GetCandidates may take its
    // single-segment branch.
    m_testSingle = numbers.size() == 1;
    for (int number : numbers) Register(StringUtils::PathJoin(folder, prefix + StringUtils::IntToStringPadded(number, 3)));
}

void TilesetRegistry::Build() {
    // Waits for a running worker and then drops its models; left pending, they would be merged
    // into the new tables by a later RecordAt.
    TakeReadAhead();
    m_readAheadMaps.clear();
    m_records.clear();
    m_read.clear();
    m_records.resize(m_registered.size());
    m_read.resize(m_registered.size(), false);
    m_built = true;
}

void TilesetRegistry::ReadAhead() {
    if (!m_built) return;
    // Collects the previous batch first, so at most one worker runs and the loop below can skip
    // what that batch already holds.
    TakeReadAhead();
    struct Job {
        size_t index;
        std::string fileName;
        std::string fullPath;
    };
    std::vector<Job> jobs;
    for (size_t i = 0; i < m_registered.size(); ++i) {
        if (m_read[i] || m_readAheadMaps.count(i) != 0) continue;
        // An empty selection means that every registered segment may be used.
        if (!m_selection.empty() && !IsSelected(m_registered[i])) continue;
        const std::string fileName = "tilesets/" + m_registered[i] + ".tmx";
        // The full path is looked up here because the file utilities belong to the engine, which
        // the worker must not touch.
        jobs.push_back({i, fileName, engine::CCFileUtils::sharedFileUtils()->fullPathForFilename(fileName)});
    }
    if (jobs.empty()) return;
    TmxReader::Prepare();
    // Copied on this thread, so the worker does not read the shared setting while it runs.
    const float scale = ScreenUtils::ResourceScale;
    // The worker touches no engine or game state: files, the XML parser and its own models.
    m_readAhead = std::async(std::launch::async, [jobs = std::move(jobs), scale] {
        std::vector<ReadAheadMap> maps;
        maps.reserve(jobs.size());
        for (const Job& job : jobs) {
            ReadAheadMap map;
            map.index = job.index;
            std::string bytes;
            // A failed read leaves map.read false, and RecordAt then loads that segment through
            // CreateUncached, which does its own reading.
            if (ReadRegularFile(job.fullPath, bytes)) {
                map.read = true;
                TmxReader::Parse(bytes.data(), bytes.size(), job.fileName, scale, map.model, &map.problems);
            }
            maps.push_back(std::move(map));
        }
        return maps;
    });
}

void TilesetRegistry::TakeReadAhead() const {
    if (!m_readAhead.valid()) return;
    // get() blocks until the whole batch is done and leaves the future invalid, so the next call
    // returns at once.
    for (ReadAheadMap& map : m_readAhead.get()) {
        const size_t index = map.index;
        m_readAheadMaps[index] = std::move(map);
    }
}

TilesetInfo* TilesetRegistry::RecordAt(size_t index) const {
    if (!m_built || index >= m_read.size()) return nullptr;
    if (!m_read[index]) {
        // Marked before the load, so a segment that yields no map is not tried again: later calls
        // return the null record.
        m_read[index] = true;
        const std::string& path = m_registered[index];
        // The first record asked for while a worker runs waits for all of its files, not just this
        // one.
        TakeReadAhead();
        TileMap* map = nullptr;
        auto ahead = m_readAheadMaps.find(index);
        if (ahead != m_readAheadMaps.end() && ahead->second.read) {
            // Parse problems gathered by the worker are reported here, on the calling thread, when
            // the map is made from its model.
            map = TileMap::CreateFromModel(path, std::move(ahead->second.model), std::move(ahead->second.problems));
        } else {
            map = TileMap::CreateUncached(path);
        }
        if (ahead != m_readAheadMaps.end()) m_readAheadMaps.erase(ahead);
        if (map != nullptr) {
            // The map goes into the cache under its registered path, so the level can reuse this
            // model instead of reading the file again.
            TileMap::AddToCache(path, map);
            m_records[index] = std::make_unique<TilesetInfo>(*map);
        }
    }
    return m_records[index].get();
}

void TilesetRegistry::Select(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        m_selection.push_back(StringUtils::PathJoin(folder, name));
        // The set answers IsSelected quickly; the vector is what the tests for an empty selection
        // look at.
        m_selected.insert(m_selection.back());
    }
    m_usableKnown = false;
}

void TilesetRegistry::SelectNumbered(const std::string& folder, const std::vector<int>& numbers) {
    for (int number : numbers) {
        // Appended rather than "R" + number: GCC 12's release build warns (falsely) on the insert.
        std::string name = "R";
        name += StringUtils::IntToStringPadded(number, 3);
        m_selection.push_back(StringUtils::PathJoin(folder, name));
        m_selected.insert(m_selection.back());
    }
    m_usableKnown = false;
}

bool TilesetRegistry::IsSelected(const std::string& path) const {
    return m_selected.count(path) != 0;
}

const std::vector<size_t>& TilesetRegistry::UsableIndices() const {
    // Asked for five categories at every difficulty step and whenever a category runs out: the
    // selection's lookups are made once per change.
    if (!m_usableKnown) {
        m_usable.clear();
        // Indices stay in registration order, which is therefore the order of the candidates too.
        for (size_t i = 0; i < m_registered.size(); ++i)
            if (m_selection.empty() || IsSelected(m_registered[i])) m_usable.push_back(i);
        m_usableKnown = true;
    }
    return m_usable;
}

std::vector<TilesetInfo*> TilesetRegistry::GetCandidates(int zone, int category, int difficulty, bool survivalMode) const {
    (void)zone;  // every registered segment serves every zone; a level's selection narrows them
    std::vector<TilesetInfo*> result;
    // With a single numbered segment in survival mode, category and difficulty are ignored: the
    // first selected record wins, otherwise the first that loads. Without a selection the loop
    // reads every registered segment before it settles on that first one.
    if (m_testSingle && survivalMode) {
        TilesetInfo* first = nullptr;
        for (size_t i = 0; i < m_registered.size(); ++i) {
            TilesetInfo* info = RecordAt(i);
            if (info == nullptr) continue;
            if (IsSelected(info->path)) return {info};
            if (first == nullptr) first = info;
        }
        if (first == nullptr)
            throw "Testing tile: Cannot find any tile for testing. Probably tested tile is determined for other level type.";
        return {first};
    }
    // Unselected files are not read at all.
    for (const size_t i : UsableIndices()) {
        TilesetInfo* info = RecordAt(i);
        // Rank is a lower bound: at difficulty 3 a segment of rank 2 or 3 qualifies and one of
        // rank 4 does not. The pointers belong to m_records and hold until the next Build or
        // Clear.
        if (info != nullptr && info->category == category && info->rank <= difficulty) result.push_back(info);
    }
    return result;
}

void TilesetRegistry::Clear() {
    // The worker is waited for before the list goes, since its results carry indices that would
    // name other segments after a new registration.
    TakeReadAhead();
    m_readAheadMaps.clear();
    m_built = false;
    m_read.clear();
    m_records.clear();
    m_registered.clear();
    ClearSelection();
    m_testSingle = false;
}

}  // namespace game
