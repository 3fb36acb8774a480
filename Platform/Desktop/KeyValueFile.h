#pragma once
// "KEY=VALUE" text files: one entry per line, '#' at the start of a line makes it a comment,
// blank lines are skipped, blanks around the key and the value are trimmed, the order of
// the file is kept (a key written twice appears twice).
#include <string>
#include <utility>
#include <vector>

namespace platform {

using KeyValueList = std::vector<std::pair<std::string, std::string>>;

// Parses the text; a line without '=' or with an empty key is an error (its 1-based number
// goes into `badLine`) and the parse stops there.
bool ParseKeyValueText(const std::string& text, KeyValueList& out, int* badLine = nullptr);

}  // namespace platform
