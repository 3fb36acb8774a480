#pragma once
// Choosing the text language from the device: the desktop locale ($LANGUAGE, $LC_ALL,
// $LC_MESSAGES, $LANG) or a language named on the command line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The TextLanguage of a preferred-language code, matched exactly ("es", "es-MX", "pt-PT",
// "pt-BR", "zh-Hans", ...); English for any code not in the table.
int LanguageFromLocaleCode(std::string_view code);

// The preferred-language code of one POSIX locale value: charset and modifier dropped,
// "C"/"POSIX"/empty -> "en", "pt_BR" -> "pt-BR", "zh_TW" -> "zh-Hant", "de_AT" -> "de".
std::string LocaleCodeFromPosix(std::string_view value);

// The code of the first locale variable that is set and not empty, in the order
// LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG; "en" when none is.
using EnvironmentReader = std::function<const char*(const char*)>;
std::string DesktopLocaleCode(const EnvironmentReader& getEnv);

// A language as a player names it: its name in the language-name table ("german",
// "brazilian"), a preferred-language code ("de", "pt-BR") or a POSIX locale ("pt_BR.UTF-8").
// Nothing for an unknown name.
std::optional<int> LanguageFromName(std::string_view name);

// The preferred-language code of a language named as LanguageFromName accepts it ("german" ->
// "de", "brazilian" -> "pt-BR", "pt_PT.UTF-8" -> "pt-PT"); "" for an unknown name.
std::string PreferredLanguageCode(std::string_view name);

// The name of a TextLanguage in the language-name table ("" for none).
std::string LanguageName(int language);

// The language to start with: the named override when given, else the desktop locale.
int DeviceLanguage(const std::string& overrideName, const EnvironmentReader& getEnv);

}  // namespace game
