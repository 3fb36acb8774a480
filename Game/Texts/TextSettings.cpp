#include "Game/Texts/TextSettings.h"

namespace game {
namespace {

std::string& SupportAddressSlot() {
    static std::string address = "support@quillmoor.example";
    return address;
}

std::string& StoreLinkSlot() {
    static std::string link = "https://quillmoor.example/get";
    return link;
}

}  // namespace

const std::string& SupportAddress() { return SupportAddressSlot(); }
const std::string& StoreLink() { return StoreLinkSlot(); }
void SetSupportAddress(std::string address) { SupportAddressSlot() = std::move(address); }
void SetStoreLink(std::string link) { StoreLinkSlot() = std::move(link); }

}  // namespace game
