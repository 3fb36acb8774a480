// Feeds arbitrary text to the KEY=VALUE readers: services.cfg over the settings, and the plain
// list server_config.txt is read as.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Desktop/KeyValueFile.h"
#include "Platform/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::Settings() = platform::ServiceSettings{};
    std::string error;
    platform::ApplyServiceSettingsText(text, "services.cfg", &error);
    platform::KeyValueList entries;
    int badLine = 0;
    platform::ParseKeyValueText(text, entries, &badLine);
    size_t sum = error.size() + size_t(badLine);
    for (const auto& [key, value] : entries) sum += key.size() + value.size();
    volatile size_t sink = sum;
    (void)sink;
    return 0;
}
