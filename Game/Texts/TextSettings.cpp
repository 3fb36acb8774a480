/*
 * Holds the address in a function-local static, built on first use, so other units' static
 * initialisers can already read it.
 */
#include "Game/Texts/TextSettings.h"

namespace game {
namespace {

std::string& SupportAddressSlot() {
    static std::string address = "support@quillmoor.invalid";
    return address;
}

}  // namespace

const std::string& SupportAddress() { return SupportAddressSlot(); }
void SetSupportAddress(std::string address) { SupportAddressSlot() = std::move(address); }

}  // namespace game
