/*
 * Gives the language enumerators short names in game::lang, with values taken straight from the
 * enum so that both spellings select the same table.
 */
#pragma once
// Short names of the TextLanguage values that the text tables register under.
#include "Game/Foundation/GameEnums.h"

namespace game::lang {

inline constexpr TextLanguage English = LanguageEnglish;
// Chinese, Japanese and Korean also pick their own font files in TextManager::GetFontFile; the
// other languages share the plain ".fnt" ending.
inline constexpr TextLanguage Chinese = LanguageChinese;
inline constexpr TextLanguage Spanish = LanguageSpanish;
inline constexpr TextLanguage Italian = LanguageItalian;
inline constexpr TextLanguage Russian = LanguageRussian;
inline constexpr TextLanguage Czech = LanguageCzech;
inline constexpr TextLanguage Turkish = LanguageTurkish;
// A separate value from Portuguese, so the two are registered and created as separate tables.
inline constexpr TextLanguage Brazilian = LanguageBrazilian;
inline constexpr TextLanguage Dutch = LanguageDutch;
inline constexpr TextLanguage French = LanguageFrench;
inline constexpr TextLanguage Japanese = LanguageJapanese;
inline constexpr TextLanguage Korean = LanguageKorean;
inline constexpr TextLanguage German = LanguageGerman;
inline constexpr TextLanguage Portuguese = LanguagePortuguese;
inline constexpr TextLanguage Last = LanguageLast;  // no language

}  // namespace game::lang
