#pragma once
// The numberings the shop and the inventory share: what the player can own (product ids), how the
// shop groups its offers, and the stat keys of an owned piece.
#include <cstdint>

namespace game {

// Product ids. Products are addressed by number throughout (cloud documents carry them as text);
// the names below are the ones the code refers to.
enum EProducts : int32_t {
    ProductNone = -1,  // no product; also the key of the inventory's first-run marker
    ProductCrystals = 0,
    ProductDefaultHelmet = 2,
    ProductDefaultArmor = 3,
    ProductDefaultGloves = 4,
    ProductDefaultBoots = 5,
    ProductDefaultWeapon = 6,
    ProductWeaponFirst = 100,
    ProductWeaponLast = 122,
    ProductHelmetFirst = 131,
    ProductArmorFirst = 161,
    ProductGlovesFirst = 201,
    ProductBootsFirst = 231,
    ProductUpgradeHealth = 300,
    ProductUpgradeDamage = 301,
    ProductUpgradeAgility = 302,
    ProductUpgradeStamina = 303,
    ProductUpgradeCrystals = 310,
    ProductUpgradeMegaCrystal = 311,
    ProductUpgradeHealing = 312,
    ProductUpgradeImmortality = 313,
    ProductUpgradeMagnet = 314,
    ProductUpgradeExtraScore = 315,
    ProductBoostMagnet = 400,
    ProductBoostImmortality = 401,
    ProductSkillBash = 500,
    ProductSkillBlast = 501,
    ProductSkillAttract = 502,
    ProductSkillSlowMotion = 503,
};

enum EShopCategory : int32_t {
    ShopCategoryInventory = 0,  // outfits
    ShopCategoryUpgrades = 1,   // upgrades and consumables
    ShopCategoryNone = 2,       // what a fresh offer holds until it is given one
};

// Also the outfit slots (1-5).
enum EShopSubcategory : int32_t {
    SubcategoryHelmets = 1,
    SubcategoryArmor = 2,
    SubcategoryWeapons = 3,
    SubcategoryBoots = 4,
    SubcategoryGloves = 5,
    SubcategoryPowerups = 6,
    SubcategorySkills = 7,
    SubcategoryCharacter = 8,
    SubcategoryBoosts = 9,
};

enum EquipmentStat : int32_t {
    StatSlot = 0,
    StatHealth = 2,
    StatDamage = 3,
    StatAgility = 4,
    StatStamina = 5,
    StatUpgrade = 7,
    StatBoost = 8,
};

// The sprite-part key of an outfit piece's skin.
inline constexpr int32_t kPartSkin = 1;

}  // namespace game
