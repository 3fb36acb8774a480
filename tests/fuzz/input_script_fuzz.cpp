// Feeds arbitrary text to the input script reader (--input).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Desktop/DesktopInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<engine::ScriptedInput> script;
    std::string error;
    // Success is not checked here: whatever script holds afterwards is summed, even after an
    // error.
    engine::ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), script, error);
    float sum = 0;
    for (const auto& s : script) sum += float(s.frame) + s.event.x + s.event.y + float(s.event.finger);
    // The volatile store keeps the compiler from dropping the reads above.
    volatile float sink = sum;
    (void)sink;
    return 0;
}
