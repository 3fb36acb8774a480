#pragma once
// The device's language-code form of the desktop locale: "pt_BR.UTF-8" -> "pt-BR",
// "zh_TW" -> "zh-Hant", "de_AT" -> "de", "C"/"POSIX"/empty -> "en". One place for the
// platform's host info and the game's language names alike.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Turns one POSIX locale value into the device's language code form (see above).
std::string LanguageCodeFromLocale(std::string_view locale);

// The code of the first locale variable that is set and not empty, in the order LANGUAGE
// (its first entry), LC_ALL, LC_MESSAGES, LANG; "en" when none is. `getEnv` reads one variable.
using EnvironmentReader = std::function<const char*(const char*)>;
std::string LanguageCodeFromEnvironment(const EnvironmentReader& getEnv);

}  // namespace platform
