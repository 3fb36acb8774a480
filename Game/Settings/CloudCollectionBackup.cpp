#include "Game/Settings/CloudCollectionBackup.h"

#include <stdexcept>

#include "Game/Settings/SaveCheck.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Utils/JsonCompat.h"

namespace game {
namespace {
constexpr const char* kDataEntry = "data";
}  // namespace

CloudCollectionBackup::CloudCollectionBackup(ICloudCollection& collection)
    : Persister(collection.GetName() + ".backup"), m_collection(collection) {
    AddValue<std::string>(kDataEntry, "");
}

bool CloudCollectionBackup::Backup() {
    const std::string context = "Backup of collection: " + m_collection.GetName();
    try {
        m_entries.clear();
        Json::Value object;
        m_collection.Save(object);
        AddValue<std::string>(kDataEntry, json::WriteCompact(object));
        const std::string bytes = Serialize();
        Save();
        // Something other than a file in the backup's place: Save has said so, once.
        if (PathIsNotAFile()) return false;
        std::string why;
        if (!IsSaved(GetFilePath(), bytes, GetDigestKey(), why)) throw std::runtime_error(why);
        return true;
    } catch (const std::exception& e) {
        ReportErrorToPlatform(e, context, "CloudCollectionBackup::Backup", 23);
    } catch (...) {
        ReportErrorToPlatform(std::runtime_error("unknown failure"), context, "CloudCollectionBackup::Backup", 23);
    }
    return false;
}

bool CloudCollectionBackup::Restore() {
    const std::string context = "Restoring of collection: " + m_collection.GetName();
    try {
        Load();
        Json::Value object;
        if (!json::Parse(GetString(kDataEntry, ""), object)) return false;
        m_collection.Clear();
        m_collection.Load(object);
        return true;
    } catch (const std::exception& e) {
        ReportErrorToPlatform(e, context, "CloudCollectionBackup::Restore", 43);
    } catch (const char* message) {
        ReportErrorToPlatform(std::runtime_error(message), context, "CloudCollectionBackup::Restore", 43);
    } catch (...) {
        ReportErrorToPlatform(std::runtime_error("unknown failure"), context, "CloudCollectionBackup::Restore", 43);
    }
    return false;
}

}  // namespace game
