#pragma once
// One HTTP transfer with libcurl, run synchronously on the caller's thread (the HTTP client's
// worker). TLS peers and host names are always verified against the system CA store.
#include <atomic>
#include <string>
#include <vector>

namespace engine {

struct HttpTransferRequest {
    enum Method { Get = 0, Post = 1, Put = 2, Delete = 3 };
    Method method = Get;
    std::string url;
    std::vector<std::string> headers;  // "Name: value" lines
    std::string body;                  // POST and PUT
    long connectTimeoutSeconds = 30;
    long timeoutSeconds = 60;          // the whole transfer
};

struct HttpTransferResult {
    bool completed = false;  // the transfer ran to its end (any status)
    long status = -1;        // the final HTTP status, or -1 when no answer arrived
    std::vector<char> body;
    std::vector<char> headers;
    std::string error;       // curl's text when not completed
};

// Performs the transfer. When `abort` becomes true the transfer stops soon after.
HttpTransferResult PerformHttpTransfer(const HttpTransferRequest& request, const std::atomic<bool>* abort = nullptr);

}  // namespace engine
