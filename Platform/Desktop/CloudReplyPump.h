#pragma once
// Hands the desktop cloud store's replies to the game from the engine's scheduler: one reply per
// frame at most, in the timer phase of the frame, like the engine's HTTP client.
#include <memory>
#include <string>

#include "Engine/Base/CCObject.h"
#include "Platform/Desktop/SqliteCloudStore.h"

namespace platform {

class CloudReplyPump final : public engine::CCObject {
public:
    explicit CloudReplyPump(SqliteCloudStore& store) : m_store(store) {}
    // Schedules Deliver on the director's scheduler every frame; Stop removes it.
    void Start();
    void Stop();
    void Deliver(float dt);

private:
    SqliteCloudStore& m_store;
    bool m_started = false;
};

// The desktop cloud of a launch: the store on the file `storeFile` names (see CloudStoreFile),
// installed in CloudKit, its replies pumped every frame. Destroying it uninstalls and stops everything (undelivered
// replies are dropped without their callbacks).
class DesktopCloud {
public:
    DesktopCloud(const std::string& dataFolder, const std::string& storeFile = "");
    ~DesktopCloud();
    DesktopCloud(const DesktopCloud&) = delete;
    DesktopCloud& operator=(const DesktopCloud&) = delete;

    SqliteCloudStore& Store() { return *m_store; }

private:
    std::unique_ptr<SqliteCloudStore> m_store;
    CloudReplyPump* m_pump = nullptr;  // reference counted by the engine
};

}  // namespace platform
