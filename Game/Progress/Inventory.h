#pragma once
// How many of each product the player owns: the crystal balance, upgrade levels, bought outfit
// pieces and boosts. Crystals are earned and spent here and purchases land here. Saved in
// "inventory.cloud" and synchronised with the player's "character" document.
#include <memory>
#include <string>

#include "Game/Settings/CloudCollection.h"
#include "Game/Settings/CloudConvertors.h"
#include "Game/Settings/CloudStorage.h"
#include "Game/Progress/ISynchronizable.h"
#include "Game/Foundation/ShopTypes.h"
#include "Platform/LifeToken.h"

namespace game {

class Inventory : public ISynchronizable {
public:
    using Products = CloudCollection<EProducts, int32_t, InventoryStorageConvertor>;

    static constexpr int32_t kStartingCrystals = 500;
    // Offer states.
    static constexpr int kOfferBuyable = 0;
    static constexpr int kOfferAtMaximum = 1;
    static constexpr int kOfferUnavailable = 2;  // unknown, or not affordable

    static Inventory& Instance();
    static void DestroyInstance();

    Inventory();

    // Loads the file, migrates counts an earlier version kept in the secure store, gives the
    // first-run crystals once.
    void Init();
    // Back to the first-run state.
    void Reset();

    int32_t GetCount(EProducts product) const;
    int32_t GetCount(int32_t product) const { return GetCount(static_cast<EProducts>(product)); }
    void Add(EProducts product, int32_t amount);
    // As Add, but saved at the start of the next frame instead of at once: for what the level's
    // step grants (an achievement's reward), which then does not serialise the inventory inside
    // the step. Any save before then writes it too.
    void AddSavingNextFrame(EProducts product, int32_t amount);
    // Saves what AddSavingNextFrame left unsaved, now (the game going to the background).
    void SaveHeld();
    // False (nothing changed) when fewer than `amount` are owned.
    bool Remove(EProducts product, int32_t amount);
    // Buys one shop offer with crystals. False, charging nothing, when the offer is unknown, not
    // affordable, or would grant nothing (an outfit piece already owned, an upgrade at its last
    // level). Boosts stack: each purchase adds one.
    bool Buy(int32_t shopItemId);
    int GetOfferState(int32_t shopItemId) const;

    CloudStorage* GetStorage() override { return &m_storage; }
    void OnCloudData(const Json::Value& document) override;
    void OnSynchronized() override {}

    const Products& GetProducts() const { return *m_products; }

private:
    // Stored and downloaded counts are another program's (or device's) data: each is cut to what
    // the game can grant, and the change reported.
    void CapToWhatCanBeGranted(const std::string& source);

    CloudStorage m_storage;
    Products* m_products;
    bool m_saveHeld = false;  // a save is posted to the next frame
    platform::LifeToken m_life;
};

}  // namespace game
