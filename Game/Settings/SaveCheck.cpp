#include "Game/Settings/SaveCheck.h"

#include "Engine/Files/AtomicFile.h"
#include "Game/Settings/ISecurePersister.h"
#include "Engine/Files/MD5.h"

namespace game {

bool IsSaved(const std::string& path, const std::string& bytes, const std::string& digestKey, std::string& why) {
    std::string onDisk;
    if (!engine::ReadWholeFile(path, onDisk) || onDisk != bytes) {
        why = path + " was not written";
        return false;
    }
    ISecurePersister* store = ISecurePersister::Instance();
    if (!store) {
        why = "no secure store holds the digest of " + path;
        return false;
    }
    engine::MD5 md5;
    md5.Update(bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (store->GetString(digestKey) != md5.Finalize().HexDigest()) {
        why = "the digest of " + path + " was not recorded";
        return false;
    }
    return true;
}

}  // namespace game
