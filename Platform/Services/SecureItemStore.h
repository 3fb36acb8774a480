#pragma once
// The one secret item the secure store keeps its payload in: the four operations the store needs
// of the system's keychain, plus one to set an unreadable item aside instead of overwriting it.
// Status 0 means success; anything else is a failure (kItemNotFound when there is no item).
#include <string>

namespace platform {

class ISecureItemStore {
public:
    static constexpr int kItemNotFound = -25300;

    virtual ~ISecureItemStore() = default;

    // The item's data.
    virtual int Read(std::string& data) = 0;
    // 0 when the item exists.
    virtual int Exists() = 0;
    // Replaces the data of the existing item.
    virtual int Update(const std::string& data) = 0;
    // Creates the item.
    virtual int Add(const std::string& data) = 0;
    // Moves an item that exists but cannot be read out of the way, keeping its bytes; afterwards
    // there is no item. Returns 0 when done (or when there was nothing to move).
    virtual int SetAsideUnreadable() = 0;

    // What the last failing call ran into, for error reports.
    virtual std::string LastError() const = 0;
};

}  // namespace platform
