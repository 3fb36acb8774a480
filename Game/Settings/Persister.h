#pragma once
// A save file: one binary file in the writable folder holding named, typed values. A store
// registers each value with its default, loads the file once, and then reads and writes values by
// name; every change is saved at once (by the save writer, off the main thread, while it runs). Each save records the MD5 digest of the file in the secure
// store under "persister_hash_" + the file's full path, and a load accepts the file only while
// that digest still matches; otherwise the values stay as they are (the defaults at start-up).
//
// File: int32 count, then per entry in ascending byte-wise name order the name (as a text) and
// the value's encoding (see PersistentData.h). No header, padding or type tags.
//
// Saves never leave a torn file: the new content goes to "<file>.pending" (written atomically),
// the digest is recorded, and only then is the pending file renamed over the old one. A load that
// finds a pending file whose digest was recorded finishes that rename first; any other pending
// file is the remains of an interrupted save and is dropped. So after a crash the load finds the
// old file or the new one, each with its own digest.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Game/Foundation/Assert.h"
#include "Game/Settings/PersistentData.h"

namespace game {

class Persister {
public:
    explicit Persister(std::string fileName);
    virtual ~Persister();
    Persister(const Persister&) = delete;
    Persister& operator=(const Persister&) = delete;

    // Registers a value; a name already registered keeps its entry (value and default).
    template <class T>
    void AddValue(const std::string& name, const T& defaultValue) {
        if (m_entries.count(name)) return;
        m_entries.emplace(name, std::make_unique<ValueData<T>>(name, defaultValue));
    }
    void AddValue(const std::string& name, const char* defaultValue) { AddValue(name, std::string(defaultValue)); }

    // The current value. Asking for a name never registered (or registered with another type)
    // is a programming error and stops the program.
    template <class T>
    T GetValue(const std::string& name) const {
        const ValueData<T>* entry = Find<T>(name);
        GAME_ASSERT(entry != nullptr);
        return entry->GetValue();
    }

    // The current text, or the fallback when the name is not registered as a text.
    std::string GetString(const std::string& name, const std::string& fallback) const;

    // Sets a registered value and, with auto-save on, saves at once (even when unchanged).
    // An unregistered name is ignored.
    template <class T>
    void SetValue(const std::string& name, const T& value) {
        ValueData<T>* entry = Find<T>(name);
        if (!entry) return;
        entry->SetValue(value);
        if (m_autoSave) Save();
    }

    // The file's name in the writable folder (the index, when above 0, goes before the first "."
    // of the name, or at its end when there is none or the name starts with it).
    std::string GetFileNameInFolder() const;
    // The writable folder joined with that name.
    std::string GetFilePath() const;

    // The secure-store key of the file's digest: the file's name within the data folder, so that
    // the folder may move (restored from a backup, opened under another home) and its saves still
    // pass their check.
    std::string GetDigestKey() const;
    // The key earlier versions kept the digest under (the file's full path): still read, so that
    // their saves load; the next save records the digest under the new key.
    std::string GetFullPathDigestKey() const;

    // Reads the file into the registered entries when its digest matches. A file that fails the
    // check, whose content cannot be parsed, or that is larger than any save (it is not read), is
    // reported and kept as "<file>.damaged", or ".damaged.1" and on when an earlier copy is
    // there; the entries keep their values.
    void Load();
    // The last Load found the file but no digest for it (the secure store was lost): already told.
    bool LoadFoundNoDigest() const { return m_loadFoundNoDigest; }
    // True when something other than a file (a folder, a named pipe) stands where this file is
    // saved: Load and Save have told the player once, and neither reads nor writes it.
    bool PathIsNotAFile() const;

    // Writes every entry and records the file's digest. A failure is reported; the previous file
    // and digest then stay as they were. While the save writer runs (and no batch is open), the
    // write is queued to it and this returns at once; a load sees the queued content.
    void Save();

private:
    // Writes `bytes` to the file at `path` through its pending file and records their digest
    // under `digestKey` (on the writer's thread when it runs); in a batch the rename waits for
    // its commit.
    static void Write(const std::string& path, const std::string& bytes, const std::string& digestKey,
                      const std::string& context, bool batched);
    // Reads `content` into the registered entries; on a fault (returned, to follow the file's
    // name in a report) the entries keep their values.
    const char* ReadEntries(std::string_view content);

protected:
    template <class T>
    ValueData<T>* Find(const std::string& name) const {
        auto it = m_entries.find(name);
        return it == m_entries.end() ? nullptr : dynamic_cast<ValueData<T>*>(it->second.get());
    }

    // The file's bytes as Save writes them.
    std::string Serialize() const;

    int32_t m_index = 0;
    std::string m_fileName;
    bool m_loadFoundNoDigest = false;  // the last load found the file with no digest recorded
    std::map<std::string, std::unique_ptr<PersistentData>> m_entries;
    bool m_autoSave = true;
};

}  // namespace game
