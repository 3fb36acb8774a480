#pragma once
// Fetches the pictures of the player and the player's friends, one at a time, with the
// engine's HTTP client (https), and stores each as a file in the data folder. A picture
// is not fetched again within 48 hours while its file exists; the request times are kept in
// "friends.cloud". Only ids made of decimal digits are fetched or given a path.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/Base/CCObject.h"
#include "Game/Settings/CloudCollection.h"
#include "Game/Settings/CloudConvertors.h"

namespace engine {
class CCHttpClient;
class CCHttpResponse;
}  // namespace engine

namespace game {

class CloudStorage;

class FacebookAvatarDownloader : public engine::CCObject {
public:
    using FriendTimes = CloudCollection<std::string, uint32_t, FriendContertor>;
    static constexpr uint32_t kRefreshAfter = 172800;  // seconds (48 hours)

    // The installed downloader, or null until the Facebook service is installed.
    static FacebookAvatarDownloader* Instance();
    // Replaces the installed downloader (the previous one is released: a download still in
    // flight keeps it alive until its answer has been handled).
    static void Install(FacebookAvatarDownloader* downloader);

    FacebookAvatarDownloader();
    ~FacebookAvatarDownloader() override;

    // Queues the id's picture unless it was fetched recently and its file exists.
    void Request(const std::string& id);
    // Where the id's picture is stored: the data folder and the id's text after its last "/".
    // Empty for an id that is not decimal digits (no such picture is ever stored).
    static std::string GetAvatarPath(const std::string& id);
    // The address of the id's picture ("https://<pictures host>/<id>/picture?width=200&height=200").
    static std::string PictureUrl(const std::string& id);

    void OnDownloaded(engine::CCHttpClient* client, engine::CCHttpResponse* response);

    std::vector<std::string> Queue() const;
    const FriendTimes* Times() const { return m_times; }

private:
    void Download(const std::string& id);

    std::vector<std::string> m_queue;
    std::unique_ptr<CloudStorage> m_storage;
    FriendTimes* m_times = nullptr;
};

}  // namespace game
