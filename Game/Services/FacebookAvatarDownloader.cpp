/*
 * Downloads friends' pictures one at a time into the writable folder, each under its numeric id.
 * Request queues an id and starts the download if the queue was empty; OnDownloaded stores the
 * picture of the front id, removes it and starts the next. The front of m_queue is thus the
 * download in progress, and it must stay there until its answer comes. g_queueMutex guards the
 * queue, while "friends.cloud" keeps the time of each id's last request.
 */
#include "Game/Services/FacebookAvatarDownloader.h"

#include <sys/stat.h>

#include "Engine/Files/AtomicFile.h"
#include "Engine/Network/CCHttpClient.h"
#include "Engine/Textures/Image.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Settings/CloudStorage.h"
#include "Game/Settings/WritableFolder.h"
#include "Platform/Clock.h"
#include "Platform/ServiceSettings.h"

namespace game {
namespace {

std::mutex g_queueMutex;
FacebookAvatarDownloader* g_downloader = nullptr;

const char* const kPictureTemplate = "https://{host}/{id}/picture?width=200&height=200";

// Besides letters this bars "/" and ".", so an id cannot lead out of the writable folder. Empty
// text is refused too.
bool IsDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A friend's picture is small; anything larger, or anything that is not a whole picture, is
// another server's mistake or a bomb, and is never stored where the textures would load it.
constexpr int kMaxPictureSide = 512;

// Decodes the picture only as a test and drops the result; the bytes stored are those received.
bool IsSmallPicture(const std::vector<char>& body) {
    engine::Image picture;
    return engine::DecodeImage(reinterpret_cast<const uint8_t*>(body.data()), body.size(), picture, nullptr,
                               kMaxPictureSide);
}

// The part of the id after its last "/".
std::string FileNameOf(const std::string& id) {
    size_t slash = id.rfind('/');
    return slash == std::string::npos ? id : id.substr(slash + 1);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // Only a regular file counts; a folder of that name does not.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Releases the installed downloader at exit.
struct DownloaderAtExit {
    ~DownloaderAtExit() { FacebookAvatarDownloader::Install(nullptr); }
} g_atExit;

}  // namespace

FacebookAvatarDownloader* FacebookAvatarDownloader::Instance() { return g_downloader; }

void FacebookAvatarDownloader::Install(FacebookAvatarDownloader* downloader) {
    FacebookAvatarDownloader* previous = g_downloader;
    // Takes over the caller's reference without a retain. The pointer is changed before the
    // release, so code run by the old object's destructor no longer finds it through Instance.
    g_downloader = downloader;
    if (previous) previous->release();
}

FacebookAvatarDownloader::FacebookAvatarDownloader() : m_storage(std::make_unique<CloudStorage>("friends.cloud")) {
    m_times = m_storage->Add(std::make_unique<FriendTimes>("friends"));
    m_storage->LoadLocal();
}

FacebookAvatarDownloader::~FacebookAvatarDownloader() = default;

std::string FacebookAvatarDownloader::GetAvatarPath(const std::string& id) {
    std::string name = FileNameOf(id);
    // An id such as "a/123" gives the file "123"; a last part that is not all digits gives an
    // empty path, which callers take as no file.
    if (!IsDigits(name)) return "";
    return GetWritableFolder() + name;
}

std::string FacebookAvatarDownloader::PictureUrl(const std::string& id) {
    std::string url = StringUtils::Replace(kPictureTemplate, "{host}", platform::Settings().picturesHost);
    return StringUtils::Replace(url, "{id}", id);
}

std::vector<std::string> FacebookAvatarDownloader::Queue() const {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    return m_queue;
}

void FacebookAvatarDownloader::Request(const std::string& id) {
    // An id reaches a file name and an address only when it is plain digits.
    if (!IsDigits(id)) return;
    const int64_t now = platform::Clock().Now();
    if (FileExists(GetAvatarPath(id))) {
        uint32_t last = m_times->Get(id, 0);
        // The unsigned difference turns a clock set back into a huge age: 10 seconds back gives
        // 4294967286. The time counts only while the file exists, so a missing picture is asked
        // for again at once.
        if (static_cast<uint32_t>(now - static_cast<int64_t>(last)) <= kRefreshAfter) return;
    }
    {
        std::lock_guard<std::mutex> lock(g_queueMutex);
        m_queue.push_back(id);
        // A longer queue means a download is under way, and OnDownloaded will get to this id.
        if (m_queue.size() == 1) Download(id);
    }
    // Noted at the request, not at the answer, so a failed refresh of a stored picture also waits
    // out kRefreshAfter.
    m_times->Set(id, static_cast<uint32_t>(now), 0u);
    m_storage->SaveLocal(false);
}

// Both callers hold g_queueMutex, which is not recursive, so nothing called from here may lock it
// on the same thread.
void FacebookAvatarDownloader::Download(const std::string& id) {
    auto* request = new engine::CCHttpRequest();
    request->setRequestType(engine::kHttpGet);
    request->setUrl(PictureUrl(id).c_str());
    request->setResponseCallback(this, httpresponse_selector(FacebookAvatarDownloader::OnDownloaded));
    engine::CCHttpClient::getInstance()->send(request);
    request->release();
}

void FacebookAvatarDownloader::OnDownloaded(engine::CCHttpClient* /*client*/, engine::CCHttpResponse* response) {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    // Guards the front() and begin() calls below, which need a queue that is not empty.
    if (m_queue.empty()) return;
    if (response && response->isSucceed()) {
        const std::vector<char>* body = response->getResponseData();
        std::string path = GetAvatarPath(m_queue.front());
        if (body && !path.empty() && IsSmallPicture(*body))
            engine::WriteFileAtomically(path, std::string_view(body->data(), body->size()));
    }
    // Removed after a failure as well, or one bad id would block those behind it.
    m_queue.erase(m_queue.begin());
    if (!m_queue.empty()) Download(m_queue.front());
}

}  // namespace game
