#pragma once
// Everything the player can own, one record per product id, filled once at start-up. A lookup of a
// product without a record stores and returns the default record (id -1, not stackable,
// maxLevel -1, no stats). Records never move once stored: shop offers keep pointers to them.
#include <map>

#include "Game/Progress/EquipmentInfo.h"

namespace game {

class EquipmentCatalogue {
public:
    static EquipmentCatalogue& Instance();

    // Fills the catalogue in its four groups, then the empty record of product -1; called once at
    // start-up, before the shop catalogue.
    void Init();
    void AddOutfits();
    void AddUpgrades();
    void AddSpecialProducts();
    void AddSkills();

    // The product's record; never fails (see above).
    EquipmentInfo& operator[](EProducts product);
    EquipmentInfo& operator[](int32_t product) { return (*this)[static_cast<EProducts>(product)]; }

    // Adds a record under its id when the id has none yet; an existing record stays as it is.
    void Insert(const EquipmentInfo& info);

    // In ascending product id.
    const std::map<EProducts, EquipmentInfo>& Records() const { return m_records; }

private:
    EquipmentCatalogue() = default;
    std::map<EProducts, EquipmentInfo> m_records;
};

}  // namespace game
