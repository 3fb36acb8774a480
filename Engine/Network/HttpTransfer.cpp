/*
 * Runs one blocking curl transfer from a filled-in request to a plain result. The two callbacks at
 * the top are called by curl on the same thread during the transfer: one collects bytes, the other
 * lets another thread stop the transfer through an atomic flag. The request must stay unchanged
 * until the call returns, because curl reads the body from it directly.
 */
#include "Engine/Network/HttpTransfer.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {
namespace {

// Serves both body and headers; userdata selects the vector. Curl takes any return value other
// than the byte count it offered as a write error and ends the transfer.
size_t AppendBytes(char* data, size_t size, size_t count, void* userdata) {
    auto* out = static_cast<std::vector<char>*>(userdata);
    out->insert(out->end(), data, data + size * count);
    return size * count;
}

// A non-zero return makes curl abort, so the transfer then ends as not completed. A null flag
// means it cannot be stopped this way.
int CheckAbort(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* abort = static_cast<const std::atomic<bool>*>(userdata);
    return (abort && abort->load()) ? 1 : 0;
}

}  // namespace

HttpTransferResult PerformHttpTransfer(const HttpTransferRequest& request, const std::atomic<bool>* abort) {
    static std::once_flag globalInit;
    // Global setup must happen once per process before any handle is made, even when several
    // threads arrive here together.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpTransferResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps curl from using signals for timeouts, which would not suit a transfer on a worker
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect ends the transfer with an error instead of a result.
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Only web protocols, also after a redirect.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, AppendBytes);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result.headers);
    // Curl calls the progress function only when this is 0; without it the abort flag would never
    // be looked at.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, abort);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    switch (request.method) {
        case HttpTransferRequest::Get: break;
        case HttpTransferRequest::Post:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
            // Curl keeps only the pointer to the body, and the explicit size lets it contain zero
            // bytes.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
            break;
        case HttpTransferRequest::Put:
            // Setting the post fields makes curl send a body from memory; the custom verb then
            // replaces POST in the request line.
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
            break;
        case HttpTransferRequest::Delete: curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
    }

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Curl reports 0 when no answer arrived. Status and completion are independent: a 404 read to
    // its end is completed with status 404, while a timeout in the middle of a body can leave
    // status 200 and completed false.
    result.status = status > 0 ? status : -1;
    result.completed = code == CURLE_OK;
    if (!result.completed) result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    // The header list is not copied by curl, so it may be freed only after the transfer.
    if (headers) curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace engine
