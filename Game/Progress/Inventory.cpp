#include "Game/Progress/Inventory.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Game/Foundation/ErrorReport.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Utils/SafeCount.h"
#include "Platform/MainThreadDispatcher.h"

namespace game {
namespace {
std::unique_ptr<Inventory>& Slot() {
    static std::unique_ptr<Inventory> instance;
    return instance;
}

// Whether adding the product would change anything (a piece owned once, a level at its maximum).
bool WouldGrant(const EquipmentInfo& info, int32_t owned) {
    if (info.id == ProductNone) return false;
    if (info.stackable || owned < 1) return true;
    return info.maxLevel > 0 && owned < info.maxLevel;
}
// The most of a product the game can grant: a piece once, an upgrade up to its last level; of a
// stackable product (crystals, boosts) any number. A product the catalogue does not know keeps what
// is stored. Never fewer than none.
int32_t MostGrantable(EProducts product, int32_t stored) {
    if (stored < 0) return 0;
    const auto& records = EquipmentCatalogue::Instance().Records();
    auto it = records.find(product);
    if (it == records.end() || it->second.stackable) return stored;
    return std::min(stored, it->second.maxLevel > 0 ? it->second.maxLevel : 1);
}
}  // namespace

Inventory& Inventory::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<Inventory>();
    return *slot;
}

void Inventory::DestroyInstance() { Slot().reset(); }

Inventory::Inventory() : m_storage("inventory.cloud") {
    m_products = m_storage.Add(std::make_unique<Products>("inventory"));
    CloudController::Instance().AddSynchronizable(SyncCharacter, this, true);
}

void Inventory::CapToWhatCanBeGranted(const std::string& source) {
    std::string capped;
    std::vector<std::pair<EProducts, int32_t>> changes;
    for (const auto& [product, count] : m_products->Entries()) {
        const int32_t most = MostGrantable(product, count);
        if (most == count) continue;
        capped += (capped.empty() ? "" : ", ") + StringUtils::IntToString(product) + ": " +
                  StringUtils::IntToString(count) + " -> " + StringUtils::IntToString(most);
        changes.emplace_back(product, most);
    }
    for (const auto& [product, most] : changes) m_products->Set(product, most, 0);
    if (!capped.empty())
        ReportErrorToPlatform(std::runtime_error("counts beyond what the game grants were capped (" + capped + ")"),
                              "Reading " + source, "Inventory::CapToWhatCanBeGranted", __LINE__);
}

void Inventory::Init() {
    m_storage.LoadLocal();
    CapToWhatCanBeGranted("inventory.cloud");

    bool migrated = false;
    if (ISecurePersister* secure = ISecurePersister::Instance()) {
        for (const auto& [itemId, item] : ShopCatalogue::Instance().Items()) {
            for (const auto& [product, amount] : item.products) {
                if (m_products->Contains(product)) continue;
                const std::string key = "product_" + StringUtils::IntToString(product);
                const int32_t legacy = secure->GetInt(key, 0);
                if (legacy >= 1) {
                    m_products->Set(product, legacy, 0);
                    secure->SetInt(key, 0);
                    migrated = true;
                }
            }
        }
    }
    if (migrated) m_storage.SaveLocal(false);

    if (GetCount(ProductNone) == 0) {
        m_products->Set(ProductNone, 1, 0);
        // Set, not Add: the one save below writes the gift (Add would save the file twice).
        m_products->Set(ProductCrystals, SaturatingAdd(GetCount(ProductCrystals), kStartingCrystals), 0);
        // The starting gift alone does not make this device's inventory worth uploading; counts
        // migrated from the secure store just now do, or another device's data would replace them.
        if (!migrated) m_products->ResetNeedsSync();
        m_storage.SaveLocal(true);
    }
}

void Inventory::Reset() {
    m_storage.Clear();
    m_storage.SaveLocal(false);
    Init();
}

int32_t Inventory::GetCount(EProducts product) const { return m_products->Get(product, 0); }

void Inventory::Add(EProducts product, int32_t amount) {
    m_products->Set(product, SaturatingAdd(GetCount(product), amount), 0);
    m_storage.SaveLocal(false);
}

void Inventory::AddSavingNextFrame(EProducts product, int32_t amount) {
    m_products->Set(product, SaturatingAdd(GetCount(product), amount), 0);
    if (m_saveHeld) return;
    m_saveHeld = true;
    platform::PostToMainThread([this, alive = m_life.Watch()] {
        if (!alive.expired()) SaveHeld();
    });
}

void Inventory::SaveHeld() {
    if (!m_saveHeld) return;
    m_saveHeld = false;
    m_storage.SaveLocal(false);
}

bool Inventory::Remove(EProducts product, int32_t amount) {
    const int32_t owned = GetCount(product);
    if (owned < amount) return false;
    m_products->Set(product, SaturateToInt32(int64_t(owned) - int64_t(amount)), 0);
    m_storage.SaveLocal(false);
    return true;
}

bool Inventory::Buy(int32_t shopItemId) {
    const ShopItem* item = ShopCatalogue::Instance().FindItem(shopItemId);
    if (!item) return false;
    // Charge only for a purchase that grants something (not an owned piece, not a level beyond the
    // last); stackable products always grant.
    bool grants = false;
    for (const auto& [product, amount] : item->products) {
        const EquipmentInfo& info = EquipmentCatalogue::Instance()[product];
        grants = grants || WouldGrant(info, GetCount(info.id));
    }
    if (!grants) return false;
    const int32_t price = item->GetPrice(GetCount(item->GetMainProductId()), false);
    const int32_t balance = GetCount(ProductCrystals);
    if (balance < price) return false;
    // The crystals paid and what they bought go into one save: a crash between two saves would
    // keep the payment and lose the purchase.
    m_products->Set(ProductCrystals, SaturateToInt32(int64_t(balance) - int64_t(price)), 0);
    for (const auto& [product, amount] : item->products) {
        const EquipmentInfo& info = EquipmentCatalogue::Instance()[product];
        if (WouldGrant(info, GetCount(info.id))) m_products->Set(info.id, SaturatingAdd(GetCount(info.id), amount), 0);
    }
    m_storage.SaveLocal(false);
    return true;
}

int Inventory::GetOfferState(int32_t shopItemId) const {
    const ShopItem* item = ShopCatalogue::Instance().FindItem(shopItemId);
    if (!item) return kOfferUnavailable;
    const EquipmentInfo& main = item->GetMainProduct();
    const int32_t count = GetCount(main.id);
    if (main.maxLevel >= 1 && count >= main.maxLevel) return kOfferAtMaximum;
    if (GetCount(ProductCrystals) - item->GetPrice(count, false) < 0) return kOfferUnavailable;
    return kOfferBuyable;
}

void Inventory::OnCloudData(const Json::Value& document) {
    m_storage.ReplaceFrom(document);
    CapToWhatCanBeGranted("the cloud's character document");
}

}  // namespace game
