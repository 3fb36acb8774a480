/*
 * Drives FacebookAvatarDownloader against a scripted HTTP transport, a temporary data folder and a
 * clock the test sets. Request queues an id, the transport records the address and answers, and
 * scheduler ticks in Finish hand the answers over until the queue is empty. The tests then look at
 * the addresses sent, the files written and the stored times to see when a picture is fetched,
 * kept or refused.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "Engine/Director/CCDirector.h"
#include "Engine/Files/AtomicFile.h"
#include "Engine/Network/CCHttpClient.h"
#include "Engine/Scheduler/CCScheduler.h"
#include "Engine/Textures/Image.h"
#include "Game/Services/FacebookAvatarDownloader.h"
#include "Platform/ServiceSettings.h"
#include "Support/FakeSecureItemStore.h"
#include "Support/FakeServiceClients.h"

using engine::CCHttpClient;
using game::FacebookAvatarDownloader;

namespace {

struct DownloaderFixture : ::testing::Test {
    testsupport::ScopedSecureStore secure;
    testsupport::ScopedFakeClients clients;
    // A copy taken before the constructor body changes the host. The destructor puts it back,
    // since the settings are global.
    platform::ServiceSettings savedSettings = platform::Settings();
    // The transport runs on the worker thread and touches the containers below, so it holds this
    // lock throughout. The tests fill missing and odd while no request is waiting, and read urls
    // and served directly once Finish has emptied the queue.
    std::mutex mutex;
    std::vector<std::string> urls;
    std::set<std::string> missing;  // ids the server has no picture for
    std::map<std::string, std::string> odd;  // ids the server answers with these bytes instead of a picture
    std::map<std::string, std::string> served;  // by address
    FacebookAvatarDownloader* downloader = nullptr;

    DownloaderFixture() {
        platform::Settings().picturesHost = "pictures.example";
        clients.clock.Set(5'000'000);
        CCHttpClient::getInstance()->setTransportForTesting([this](const engine::CCHttpRequest& r) {
            std::string url = r.getUrl();
            std::lock_guard<std::mutex> lock(mutex);
            urls.push_back(url);
            CCHttpClient::TestReply reply;
            // The id is matched with its slashes, so 1001 would not match inside 21001.
            for (const auto& id : missing)
                if (url.find("/" + id + "/") != std::string::npos) reply.status = 404;
            // A small picture of its own for each address, or the odd answer set for the id.
            std::vector<uint8_t> pixel = {uint8_t(url.size()), uint8_t(urls.size()), 7, 255};
            // The request count is part of the pixel. Addresses for 1001 and 2002 have equal
            // length, yet their pictures differ, so a file saved under the wrong id is noticed.
            engine::EncodePng(pixel.data(), 1, 1, false, reply.body);
            for (const auto& [id, bytes] : odd)
                if (url.find("/" + id + "/") != std::string::npos) reply.body = bytes;
            served[url] = reply.body;
            return reply;
        });
        downloader = new FacebookAvatarDownloader();
    }
    ~DownloaderFixture() override {
        // The client goes first because its transport lambda holds this fixture and uses the
        // members that are about to be destroyed.
        CCHttpClient::destroyInstance();
        downloader->release();
        platform::Settings() = savedSettings;
    }
    size_t Sent() {
        std::lock_guard<std::mutex> lock(mutex);
        return urls.size();
    }
    // Lets the worker answer and hands the answers over, one per tick.
    void Finish() {
        // A lost answer ends the loop after five seconds and fails the check below instead of
        // hanging the run.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!downloader->Queue().empty() && std::chrono::steady_clock::now() < until) {
            // Without a waiting answer the scheduler is not ticked; the loop sleeps 2 ms to give
            // the worker time.
            if (CCHttpClient::getInstance()->pendingResponses() == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            engine::CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
        }
        // ASSERT leaves this helper but not the calling test, so a test goes on after a failure
        // here.
        ASSERT_TRUE(downloader->Queue().empty());
    }
    std::string Picture(const std::string& id) {
        std::string body;
        // When there is no file, body stays empty, so the tests read "" as nothing stored.
        engine::ReadWholeFile(FacebookAvatarDownloader::GetAvatarPath(id), body);
        return body;
    }
};

}  // namespace

TEST_F(DownloaderFixture, DownloadsOneAtATimeOverHttpsIntoTheDataFolder) {
    downloader->Request("1001");
    downloader->Request("2002");
    // The check for a kept picture happens in Request. No file exists yet at this point, so the
    // repeated id is queued again.
    downloader->Request("1001");  // queued again: fetched twice
    EXPECT_EQ(downloader->Queue(), (std::vector<std::string>{"1001", "2002", "1001"}));
    Finish();
    ASSERT_EQ(Sent(), 3u);
    EXPECT_EQ(urls[0], "https://pictures.example/1001/picture?width=200&height=200");
    EXPECT_EQ(urls[1], "https://pictures.example/2002/picture?width=200&height=200");
    EXPECT_EQ(Picture("2002"), served[urls[1]]);
    EXPECT_EQ(FacebookAvatarDownloader::GetAvatarPath("2002"), secure.folder().str() + "2002");
    EXPECT_EQ(downloader->Times()->Get("1001", 0), 5'000'000u);
}

TEST_F(DownloaderFixture, IdsThatAreNotDigitsNeverReachAPathOrAnAddress) {
    // One character that is not a digit is enough to refuse the id, wherever it stands. A refused
    // id gets neither a queue entry nor a stored time.
    for (const char* id : {"", "..", ".", "../1001", "12a", "1001/", "a/1001", "1 2", "-1"}) {
        downloader->Request(id);
        EXPECT_TRUE(downloader->Queue().empty()) << id;
        EXPECT_EQ(downloader->Times()->Get(id, 0), 0u) << id;
    }
    EXPECT_EQ(FacebookAvatarDownloader::GetAvatarPath(".."), "");
    // Only the part after the slash is used, so a folder prefix cannot lead out of the data
    // folder.
    EXPECT_EQ(FacebookAvatarDownloader::GetAvatarPath("x/1001"), secure.folder().str() + "1001");
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(DownloaderFixture, APictureIsKeptFortyEightHoursThenFetchedAgain) {
    downloader->Request("1001");
    Finish();
    ASSERT_EQ(Sent(), 1u);
    // The limit is 48 × 3600 = 172,800 seconds. A picture of exactly that age is kept; one second
    // more fetches it again.
    const std::pair<int64_t, bool> cases[] = {
        {3600, false}, {172800, false}, {172801, true}};
    int64_t start = clients.clock.Now();
    size_t expected = 1;
    for (const auto& [after, again] : cases) {
        // Offsets count from the first fetch, not from the previous case. A skipped request must
        // leave the stored time alone: if the one at 172,800 renewed it, the picture would be one
        // second old at 172,801 and not be fetched.
        clients.clock.Set(start + after);
        downloader->Request("1001");
        Finish();
        if (again) ++expected;
        EXPECT_EQ(Sent(), expected) << after;
    }
    // A clock set back makes the age huge: fetched again.
    clients.clock.Set(start);
    // The last fetch stored start + 172,801, so the stored time now lies that many seconds in the
    // future.
    downloader->Request("1001");
    Finish();
    EXPECT_EQ(Sent(), expected + 1);
}

TEST_F(DownloaderFixture, FailedDownloadsWriteNothingAndAreRetriedNextTime) {
    missing = {"3003"};
    downloader->Request("3003");
    downloader->Request("1001");
    Finish();
    EXPECT_EQ(Sent(), 2u);  // the failure does not stop the queue
    EXPECT_EQ(Picture("3003"), "");
    EXPECT_NE(Picture("1001"), "");
    // The clock has not moved since the failed attempt, so the retry depends on the missing file
    // and not on the age.
    missing.clear();
    downloader->Request("3003");  // no file: fetched again whatever the time says
    Finish();
    EXPECT_EQ(Sent(), 3u);
    EXPECT_NE(Picture("3003"), "");

    // A file without a stored time is fetched again.
    engine::WriteFileAtomically(FacebookAvatarDownloader::GetAvatarPath("4004"), "old");
    downloader->Request("4004");
    Finish();
    EXPECT_EQ(Sent(), 4u);
}

TEST_F(DownloaderFixture, RequestTimesSurviveARestart) {
    downloader->Request("1001");
    Finish();
    // The new object has to get the times from the store. No Finish is needed, since Request
    // itself decides and leaves the queue empty.
    FacebookAvatarDownloader* later = new FacebookAvatarDownloader();
    later->Request("1001");  // within 48 hours, file present
    EXPECT_TRUE(later->Queue().empty());
    later->release();
}

TEST_F(DownloaderFixture, OnlyWholeSmallPicturesAreStored) {
    // One row of 513 four-byte pixels, 2,052 bytes.
    std::vector<uint8_t> wide(513 * 4, 200);
    std::string tooWide;
    ASSERT_TRUE(engine::EncodePng(wide.data(), 513, 1, false, tooWide));
    // Three kinds of refusal: a valid picture that is too wide, bytes that are no picture, and a
    // picture cut off halfway.
    odd = {{"5005", tooWide}, {"6006", "not a picture"}, {"7007", tooWide.substr(0, tooWide.size() / 2)}};
    for (const auto& [id, bytes] : odd) downloader->Request(id);
    // Requested last, to show that refused answers do not hold up the queue. All four ids are
    // fetched, because the content can be judged only after the answer arrives.
    downloader->Request("1001");
    Finish();
    EXPECT_EQ(Sent(), 4u);
    for (const auto& [id, bytes] : odd) EXPECT_EQ(Picture(id), "") << id;
    EXPECT_NE(Picture("1001"), "");
}
