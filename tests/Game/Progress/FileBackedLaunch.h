#pragma once
// Launches of the progress services as the game makes them: the secure store is the real file in
// the data folder, and the start-up's saves share one batch.
#include <filesystem>
#include <memory>
#include <string>

#include "Game/Foundation/GameEnums.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/KeychainWrapper.h"
#include "Game/Settings/SaveBatch.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Texts/TextManager.h"
#include "Platform/Desktop/FileSecureItemStore.h"

namespace progresstest {

inline void Launch(const std::string& folder) {
    game::SetWritableFolder(folder);
    game::ISecurePersister::SetInstance(
        std::make_unique<game::KeychainWrapper>(std::make_unique<platform::FileSecureItemStore>(folder)));
    game::SaveBatch saves;
    game::StartProgressServices();
}

inline void Quit() {
    game::DestroyProgressServices();
    game::ISecurePersister::SetInstance(nullptr);
    game::SetWritableFolder("");
}

// Makes `to` hold exactly the files of `from`.
inline void CopyFolder(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(to)) fs::remove_all(entry.path());
    for (const auto& entry : fs::directory_iterator(from))
        fs::copy(entry.path(), fs::path(to) / entry.path().filename(), fs::copy_options::overwrite_existing);
}

}  // namespace progresstest
