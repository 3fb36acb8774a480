#pragma once
// "KEY=VALUE" text files: one entry per line, '#' at the start of a line makes it a comment,
// blank lines are skipped, blanks around the key and the value are trimmed, the order of
// the file is kept (a key written twice appears twice).
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using KeyValueList = std::vector<std::pair<std::string, std::string>>;

// Parses the text; a line without '=' or with an empty key is an error (its 1-based number
// goes into `badLine`) and the parse stops there.
bool ParseKeyValueText(const std::string& text, KeyValueList& out, int* badLine = nullptr);

// Calls fn(lineNumber, key, value, parsed) for each line that is not blank or a comment; a line that
// does not parse comes with `parsed` false and the whole line in `key`.
void ForEachKeyValueLine(const std::string& text,
                         const std::function<void(int, const std::string&, const std::string&, bool)>& fn);

// Text fit for one terminal line: bytes outside printable ASCII as \xNN, at most `limit` bytes
// of the original followed by "...".
std::string PrintableExcerpt(const std::string& text, size_t limit = 40);

}  // namespace platform
