// Feeds arbitrary text to the reader of the configured local account (facebook_account.json).
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Desktop/LocalFacebookClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto account = platform::ParseLocalFacebookAccount(std::string(reinterpret_cast<const char*>(data), size), &error);
    volatile size_t sink = account ? 1 : error.size();
    (void)sink;
    return 0;
}
