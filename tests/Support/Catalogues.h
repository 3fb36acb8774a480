#pragma once
// The English texts and the equipment and shop catalogues, which the menus, the shop and the
// progress services read.
#include "Game/Foundation/GameEnums.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Texts/TextManager.h"

namespace testsupport {

inline void LoadCatalogues() {
    game::TextManager::Instance().SetLanguage(game::LanguageEnglish);
    game::EquipmentCatalogue::Instance().Init();
    game::ShopCatalogue::Instance().Init();
}

}  // namespace testsupport
