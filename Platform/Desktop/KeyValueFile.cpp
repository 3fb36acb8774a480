#include "Platform/Desktop/KeyValueFile.h"

namespace platform {
namespace {

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

}  // namespace

void ForEachKeyValueLine(const std::string& text,
                         const std::function<void(int, const std::string&, const std::string&, bool)>& fn) {
    size_t pos = 0;
    int lineNumber = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = Trim(text.substr(pos, end - pos));
        ++lineNumber;
        pos = end + 1;
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        std::string key = eq == std::string::npos ? std::string() : Trim(line.substr(0, eq));
        if (key.empty()) {
            fn(lineNumber, line, std::string(), false);
            continue;
        }
        fn(lineNumber, key, Trim(line.substr(eq + 1)), true);
    }
}

bool ParseKeyValueText(const std::string& text, KeyValueList& out, int* badLine) {
    int firstBad = 0;
    ForEachKeyValueLine(text, [&](int line, const std::string& key, const std::string& value, bool parsed) {
        if (firstBad) return;
        if (!parsed) {
            firstBad = line;
            return;
        }
        out.emplace_back(key, value);
    });
    if (firstBad && badLine) *badLine = firstBad;
    return firstBad == 0;
}

std::string PrintableExcerpt(const std::string& text, size_t limit) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out.push_back(char(c));
        } else {
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    if (text.size() > limit) out += "...";
    return out;
}

}  // namespace platform
