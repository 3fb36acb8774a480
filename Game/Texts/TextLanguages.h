#pragma once
// The TextLanguage values that the text tables register under (stored as plain ints).
namespace game::lang {

inline constexpr int English = 1;
inline constexpr int Chinese = 2;
inline constexpr int Spanish = 3;
inline constexpr int Italian = 4;
inline constexpr int Russian = 5;
inline constexpr int Czech = 6;
inline constexpr int Turkish = 7;
inline constexpr int Brazilian = 8;
inline constexpr int Dutch = 9;
inline constexpr int French = 10;
inline constexpr int Japanese = 11;
inline constexpr int Korean = 12;
inline constexpr int German = 13;
inline constexpr int Portuguese = 14;
inline constexpr int Last = 15;  // no language

}  // namespace game::lang
