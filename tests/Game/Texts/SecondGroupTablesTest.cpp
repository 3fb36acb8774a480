// The Czech, Russian, Turkish, Chinese, Japanese and Korean tables: their common key set,
// the placeholders and line breaks of the English rows, the rows that are meant to stay in
// English, the texts that several keys share, and rows that must read exactly as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/Foundation/StringUtils.h"
#include "Game/Texts/TextBase.h"
#include "Game/Texts/TextFactory.h"
#include "Game/Texts/TextLanguages.h"
#include "Game/Texts/TextSettings.h"

#include "TableChecks.h"

namespace game {
namespace {

using Key = std::pair<int, int>;
using KeySet = std::set<Key>;

// The tests below loop over this list. The row lists further down hold one entry for each of these
// six languages, so a language added here needs an entry there too.
const int kSecondGroup[] = {lang::Czech, lang::Russian, lang::Turkish, lang::Chinese, lang::Japanese, lang::Korean};

// The 497 keys every one of the six tables holds: ranges of ids per category, both ends included.
KeySet SecondGroupKeys() {
    struct Range {
        int category, first, last;
    };
    // The gaps are deliberate: {1, 0, 8} and {1, 11, 16} mean that 1/9 and 1/10 must not exist in
    // these tables. A range adds last - first + 1 keys, so the second one adds six.
    const Range ranges[] = {
        {1, 0, 8},     {1, 11, 16},   {1, 19, 19},   {1, 21, 25},   {1, 27, 44},   {1, 46, 115},
        {2, 0, 5},     {3, 1, 4},     {4, 0, 1},     {6, 0, 56},    {7, 0, 56},    {8, 0, 12},
        {8, 14, 14},   {9, 0, 3},     {10, 5, 9},    {11, 0, 2},    {12, 0, 9},    {13, 10, 32},
        {13, 100, 107}, {13, 200, 207}, {13, 300, 307}, {13, 400, 407}, {13, 500, 503}, {13, 600, 603},
        {13, 610, 615}, {13, 701, 702}, {14, 500, 503}, {14, 600, 603}, {14, 610, 615}, {16, 0, 29},
        {17, 0, 29},   {19, 0, 1},    {20, 0, 39},   {21, 0, 4},    {22, 0, 4},    {23, 0, 4},
        {24, 0, 2},    {25, 0, 11},   {26, 0, 8},
    };
    // A set drops duplicates, so two ranges that overlapped by mistake would make the total
    // smaller and be caught by the size check in the first test.
    KeySet keys;
    for (const Range& range : ranges) {
        for (int id = range.first; id <= range.last; ++id) keys.insert({range.category, id});
    }
    return keys;
}

using tabletest::IsValidUtf8;
using tabletest::Keys;
using tabletest::Placeholders;

// The tables spell their texts as u8 literals; so do the expectations here.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Each call hands out a table owned by the caller, so tests can hold the English table and another
// one side by side without touching the language in force.
std::unique_ptr<TextBase> Create(int language) { return TextFactory::Instance().Create(language); }

// A missing row gives a visible marker instead of a null pointer. As the marker contains the key,
// two different missing rows never compare equal, so a shared pair cannot pass by being absent
// twice.
std::string Text(const TextBase& table, int category, int id) {
    const std::string* text = table.Find(category, id);
    return text ? *text : "<missing " + std::to_string(category) + "/" + std::to_string(id) + ">";
}

// Used for both exception lists below: the rows that stay in English and the rows with line breaks
// of their own.
struct LanguageRows {
    int language;
    std::vector<Key> keys;
};

// Rows each table keeps as the English table has them (beside the empty rows and the support
// address, which every table shares): names left untranslated and texts left in English.
const LanguageRows kRowsAsInEnglish[] = {
    {lang::Czech, {{1, 0},   {1, 7},   {1, 56},  {1, 99},  {6, 1},   {6, 9},   {8, 2},   {8, 3},   {8, 8},
                   {8, 14},  {9, 0},   {9, 1},   {9, 2},   {9, 3},   {10, 6},  {13, 16}, {13, 500}, {13, 501},
                   {13, 502}, {13, 503}, {13, 614}, {14, 500}, {14, 501}, {14, 502}, {14, 503}, {20, 9}, {20, 19},
                   {20, 20}, {20, 29}, {20, 35}, {20, 39}, {25, 9}, {26, 2}, {26, 3}, {26, 7}}},
    {lang::Russian, {{1, 16}, {1, 25}, {1, 56}, {9, 0}, {9, 1}, {9, 2}, {13, 500}, {13, 501}, {13, 502}, {13, 503},
                     {14, 500}, {14, 501}, {14, 502}, {14, 503}, {20, 9}, {20, 19}, {20, 29}, {25, 9}}},
    {lang::Turkish, {{1, 16}, {1, 56}, {1, 99}, {1, 100}, {8, 3}, {8, 8}, {8, 14}, {9, 0}, {9, 1}, {9, 2},
                     {9, 3}, {13, 16}, {20, 9}, {20, 19}, {20, 20}, {20, 26}, {20, 29}, {20, 35}, {20, 39}, {25, 9}}},
    {lang::Chinese, {{1, 16}, {1, 25}, {1, 56}, {9, 0}, {9, 1}, {9, 2}, {13, 500}, {13, 501}, {13, 502}, {13, 503},
                     {14, 500}, {14, 501}, {14, 502}, {14, 503}, {20, 9}, {20, 19}, {20, 29}, {25, 9}}},
    {lang::Japanese, {{1, 16}, {1, 25}, {1, 50}, {1, 56}, {1, 82}, {10, 7}, {12, 7}, {13, 500}, {13, 501},
                      {13, 502}, {13, 503}, {13, 603}, {14, 500}, {14, 501}, {14, 502}, {14, 503}, {25, 5}, {25, 6},
                      {25, 7}, {25, 8}, {25, 9}, {25, 11}}},
    {lang::Korean, {{1, 16}, {1, 25}, {1, 50}, {1, 56}, {1, 82}, {10, 7}, {12, 7}, {13, 500}, {13, 501},
                    {13, 502}, {13, 503}, {13, 603}, {14, 500}, {14, 501}, {14, 502}, {14, 503}, {25, 5}, {25, 6},
                    {25, 7}, {25, 8}, {25, 9}, {25, 11}}},
};

// Rows whose line breaks differ from the English row's: where the language breaks a line
// that English runs on (or runs on where English breaks twice).
const LanguageRows kRowsWithTheirOwnLineBreaks[] = {
    {lang::Czech, {{1, 33}, {1, 60}}},
    {lang::Russian, {{1, 60}, {25, 1}}},
    {lang::Turkish, {{1, 60}, {25, 1}}},
    {lang::Chinese, {{14, 600}, {14, 612}, {14, 613}, {14, 614}, {25, 1}}},
    {lang::Japanese, {{1, 60}, {25, 1}}},
    {lang::Korean, {{25, 1}}},
};

// The first entry for the language decides and the search stops there, so a second entry for the
// same language would be ignored. A language without an entry lists nothing.
bool Lists(const LanguageRows (&lists)[6], int language, Key key) {
    for (const LanguageRows& list : lists) {
        if (list.language == language) return std::find(list.keys.begin(), list.keys.end(), key) != list.keys.end();
    }
    return false;
}

TEST(SecondGroupTables, EachHoldsExactlyTheCommonKeySet) {
    const KeySet expected = SecondGroupKeys();
    // Checks the expectation itself before any table is measured against it; a slip in the ranges
    // would otherwise appear as missing or extra rows in six languages.
    ASSERT_EQ(expected.size(), 497u);
    for (int language : kSecondGroup) {
        SCOPED_TRACE(language);
        auto table = Create(language);
        ASSERT_TRUE(table);
        // The table must also carry its own language number, which would expose a factory that
        // returns the wrong table under the right key set.
        EXPECT_EQ(table->language, language);
        const KeySet keys = Keys(*table);
        for (const Key& key : expected) {
            EXPECT_TRUE(keys.count(key)) << "missing " << key.first << "/" << key.second;
        }
        // The first loop finds rows that are missing, this one rows that are too many. Both are
        // needed, as one missing and one extra row would leave the count unchanged.
        for (const Key& key : keys) {
            EXPECT_TRUE(expected.count(key)) << "extra " << key.first << "/" << key.second;
        }
    }
}

TEST(SecondGroupTables, RowsKeepTheEnglishPlaceholdersAndLineBreaks) {
    auto english = Create(lang::English);
    ASSERT_TRUE(english);
    for (int language : kSecondGroup) {
        SCOPED_TRACE(language);
        auto table = Create(language);
        ASSERT_TRUE(table);
        for (const auto& [category, texts] : table->categories) {
            for (const auto& [id, text] : texts) {
                // Checked before the text is compared: a broken byte sequence could leave
                // placeholders and line breaks intact and still not be displayable.
                EXPECT_TRUE(IsValidUtf8(text)) << category << "/" << id;
                const std::string* reference = english->Find(category, id);
                // A key the English table lacks (1/23, 1/63, 11/2) has no placeholder to keep.
                const std::string englishText = reference ? *reference : "";
                // A placeholder lost or misspelt in translation would leave its value out or show
                // the raw name to the player, so a row must have the same ones as the English row.
                EXPECT_EQ(Placeholders(text), Placeholders(englishText)) << category << "/" << id << " " << text;
                // Rows in the exception list skip just the line break count; their encoding and
                // placeholders have been checked above. Every other row needs as many breaks as
                // the English one.
                if (!Lists(kRowsWithTheirOwnLineBreaks, language, {category, id})) {
                    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                              std::count(englishText.begin(), englishText.end(), '\n'))
                        << category << "/" << id << " " << text;
                }
            }
        }
    }
}

TEST(SecondGroupTables, OnlyTheListedRowsStayInEnglish) {
    auto english = Create(lang::English);
    ASSERT_TRUE(english);
    // Five of these rows are empty and 25/10 is the support address. They equal the English text
    // in every table by design, so they are left out here and checked in the next test.
    const std::set<Key> sharedByAll = {{12, 0}, {22, 3}, {22, 4}, {23, 3}, {23, 4}, {25, 10}};
    for (int language : kSecondGroup) {
        SCOPED_TRACE(language);
        auto table = Create(language);
        ASSERT_TRUE(table);
        for (const auto& [category, texts] : table->categories) {
            for (const auto& [id, text] : texts) {
                const std::string* reference = english->Find(category, id);
                // Without an English row there is nothing to compare with, so such keys pass.
                if (!reference || sharedByAll.count({category, id})) continue;
                // The list is binding in both directions. A listed row must still equal the
                // English one and an unlisted row must differ, so translating a listed row means
                // taking it off the list as well.
                const bool listed = Lists(kRowsAsInEnglish, language, {category, id});
                if (listed) {
                    EXPECT_EQ(text, *reference) << category << "/" << id;
                } else {
                    EXPECT_NE(text, *reference) << "left in English: " << category << "/" << id;
                }
            }
        }
    }
}

TEST(SecondGroupTables, EmptyRowsAndSupportRows) {
    // Each label ends in a blank, because the address is appended directly after it.
    const std::pair<int, const char8_t*> supportLabels[] = {
        {lang::Czech, u8"Podpora: "}, {lang::Russian, u8"помощь: "}, {lang::Turkish, u8"Destek: "},
        {lang::Chinese, u8"支持: "},   {lang::Japanese, u8"サポート: "}, {lang::Korean, u8"지원: "},
    };
    for (auto [language, label] : supportLabels) {
        SCOPED_TRACE(language);
        auto table = Create(language);
        ASSERT_TRUE(table);
        for (Key key : {Key{12, 0}, Key{22, 3}, Key{22, 4}, Key{23, 3}, Key{23, 4}}) {
            // The pointer is asserted before it is dereferenced; an empty row has to exist as an
            // empty string and may not simply be absent.
            ASSERT_NE(table->Find(key.first, key.second), nullptr);
            EXPECT_EQ(*table->Find(key.first, key.second), "") << key.first << "/" << key.second;
        }
        // The same address appears twice, after the label in 1/57 and alone in 25/10, and both
        // must come from SupportAddress() and not from a copy typed into the table.
        EXPECT_EQ(Text(*table, 1, 57), U8(label) + SupportAddress());
        EXPECT_EQ(Text(*table, 25, 10), SupportAddress());
    }
}

// Keys that show the same words in every one of the six tables: the kill quest and the kill
// achievement of a kind, a boss and the level named after it, a power-up and its shop item,
// a statistic and its upgrade.
const std::pair<Key, Key> kSharedEverywhere[] = {
    {{16, 12}, {7, 12}}, {{16, 13}, {7, 15}}, {{16, 14}, {7, 24}}, {{16, 15}, {7, 18}}, {{16, 16}, {7, 21}},
    {{16, 17}, {7, 30}}, {{16, 18}, {7, 45}}, {{16, 19}, {7, 42}}, {{16, 20}, {7, 39}}, {{16, 21}, {7, 54}},
    {{16, 22}, {7, 27}}, {{16, 23}, {7, 48}}, {{16, 24}, {7, 51}}, {{16, 25}, {7, 36}}, {{9, 0}, {20, 19}},
    {{9, 1}, {20, 29}},  {{9, 2}, {20, 9}},   {{9, 3}, {20, 39}},  {{8, 8}, {20, 20}},  {{8, 9}, {20, 8}},
    {{11, 2}, {13, 610}}, {{11, 2}, {1, 93}}, {{13, 600}, {1, 85}}, {{13, 601}, {1, 84}}, {{13, 602}, {1, 83}},
    {{13, 603}, {1, 82}}, {{12, 8}, {1, 54}}, {{19, 0}, {1, 58}},  {{10, 5}, {13, 611}}, {{10, 6}, {13, 614}},
    {{10, 8}, {13, 612}}, {{10, 9}, {13, 613}},
};

// One pair of keys for one language. The other tables are not tested for such a pair, so they may
// translate its two keys alike or differently.
struct SharedPair {
    int language;
    Key a, b;
};

// Pairs that only some tables share.
const SharedPair kSharedInOneLanguage[] = {
    {lang::Czech, {10, 7}, {13, 615}},     {lang::Turkish, {1, 70}, {1, 101}},   {lang::Russian, {25, 3}, {25, 8}},
    {lang::Russian, {6, 2}, {1, 97}},      {lang::Chinese, {10, 7}, {13, 615}},  {lang::Chinese, {12, 4}, {12, 9}},
    {lang::Chinese, {25, 3}, {25, 8}},     {lang::Chinese, {1, 71}, {8, 14}},    {lang::Chinese, {6, 2}, {1, 97}},
    {lang::Japanese, {1, 71}, {8, 14}},    {lang::Japanese, {6, 2}, {1, 97}},    {lang::Korean, {1, 71}, {8, 14}},
    {lang::Korean, {6, 2}, {1, 97}},
};

TEST(SecondGroupTables, KeysThatShareATextShowTheSameWords) {
    for (int language : kSecondGroup) {
        SCOPED_TRACE(language);
        auto table = Create(language);
        ASSERT_TRUE(table);
        for (const auto& [a, b] : kSharedEverywhere) {
            // Comparing the two rows with each other, not with a fixed text, lets a translation
            // change as long as both places change together.
            EXPECT_EQ(Text(*table, a.first, a.second), Text(*table, b.first, b.second))
                << a.first << "/" << a.second << " and " << b.first << "/" << b.second;
        }
        for (const SharedPair& pair : kSharedInOneLanguage) {
            if (pair.language != language) continue;
            EXPECT_EQ(Text(*table, pair.a.first, pair.a.second), Text(*table, pair.b.first, pair.b.second))
                << pair.a.first << "/" << pair.a.second << " and " << pair.b.first << "/" << pair.b.second;
        }
    }
    // Turkish keeps the run-together power-up name apart from the shop item.
    auto turkish = Create(lang::Turkish);
    // The keys 10/7 and 13/615 share their text in Czech and Chinese but must stay different in
    // Turkish, so the pair is fixed by its exact words here.
    EXPECT_EQ(Text(*turkish, 10, 7), U8(u8"EkstraSkor"));
    EXPECT_EQ(Text(*turkish, 13, 615), U8(u8"Ekstra puan"));
}

// One row with its full expected text. It is kept as u8 so that the bytes are UTF-8 whatever the
// compiler's ordinary literal encoding is.
struct QuotedRow {
    int language, category, id;
    const char8_t* text;
};

// Rows that must read exactly as written, byte for byte: edge blanks, line breaks, dashes,
// punctuation and the particular spellings of each language.
const QuotedRow kQuotedRows[] = {
    {lang::Czech, 1, 104, u8"Nejlepší "},
    {lang::Czech, 1, 33, u8"Přehráváš si vlastní hudbu.\n\nChceš se přepnout na herní hudbu?"},
    {lang::Czech, 1, 60, u8"Pozor! Ochránce totemu!\nRychle ho poraž!"},
    {lang::Czech, 7, 21, u8"Zabij {threshold} kostěných obryň"},
    {lang::Czech, 16, 28, u8"Zabij {threshold} [1:nepřítele|2-4:nepřátele|nepřátel] v jedné hře"},
    {lang::Czech, 26, 6, u8"Mrkněte se, jak jsem bojoval s příšerami v @QuillmoorGame! Stáhni zde: {store_link}"},
    {lang::Czech, 6, 5, u8"Tireless Runner"},
    {lang::Russian, 1, 103, u8"Завершить уровень за "},
    {lang::Russian, 1, 89, u8"Обратный отсчет: {0} s"},
    {lang::Russian, 16, 7, u8"Cобрано {threshold} очков за одну игру"},
    {lang::Russian, 17, 8, u8"Собрано {value}"},
    {lang::Russian, 26, 0, u8"Quillmoor - Игра на выживание - Расстояние {value}"},
    {lang::Russian, 26, 7, u8"Quillmoor \u2013 геймплей!"},
    {lang::Russian, 10, 7, u8"Extra score"},
    {lang::Russian, 26, 3, u8"бег,битва,rpg,ужасы,фэнтези,бегун,приключение,меч,топор,оружие,мясорубка,дракон,орк,огр,броня"},
    {lang::Turkish, 1, 8, u8"Log Out"},
    {lang::Turkish, 1, 30, u8"Quillmoor'e hoş geldiniz!"},
    {lang::Turkish, 1, 106, u8"Yeteri kadar yıldızın yok.Diğer seviyeleri oynayabilmek için en az {stars} yıldıza ihtiyacın var."},
    {lang::Turkish, 16, 26, u8"{threshold}düşman öldür."},
    {lang::Turkish, 22, 0, u8"En iyi %{threshold}"},
    {lang::Turkish, 6, 5, u8"Tireless Runner"},
    {lang::Turkish, 1, 105, u8"Şu an "},
    {lang::Chinese, 1, 51, u8"你完成了 \u2018{0}\u2019 个成就"},
    {lang::Chinese, 1, 64, u8"{0}秒后开始"},
    {lang::Chinese, 1, 104, u8"最佳"},
    {lang::Chinese, 26, 2, u8"Quillmoor——战斗跑酷游戏！应用商店： {store_link}"},
    {lang::Chinese, 26, 3, u8"奔跑，战斗，角色扮演，惊悚，幻想，跑酷，冒险，剑，斧，武器，劈，砍，龙，兽人，怪物，盔甲"},
    {lang::Chinese, 26, 6, u8"QuillmoorGame打怪兽吧！获取地址：{store_link}"},
    {lang::Chinese, 4, 1, u8"你还可以提升英 雄的生命、 力量和敏捷状态！ 这会让你与众不同！"},
    {lang::Chinese, 14, 614, u8"英雄在一段时间内吸引附近所有的\n水晶。可升级。"},
    {lang::Japanese, 1, 51, u8"{0}'の実績を達成しました。"},
    {lang::Japanese, 1, 105, u8"現在"},
    {lang::Japanese, 7, 12, u8"キル{threshold} オーク"},
    {lang::Japanese, 7, 15, u8"キル {threshold} ゴブリン"},
    {lang::Japanese, 16, 0, u8"ラン合計 {threshold_distance} "},
    {lang::Japanese, 26, 3, u8"走る、戦う、RPG、ホラー、ファンタジー、ランナー、アドベンチャー、ソード、アックス、武器、ハック、スラッシュ、ドラゴン、オーク、オウガ、アーマー"},
    {lang::Japanese, 4, 0, u8"ヒーローのために防具 や武器を購入し、 より強くさせましょう。"},
    {lang::Japanese, 1, 0, u8"OK"},
    {lang::Korean, 1, 33, u8"사용자의 음악을 연주하고 있습니다.\n\n게임 음악으로 \n\n바꾸겠습니까?"},
    {lang::Korean, 1, 89, u8"카운트다운: {0} "},
    {lang::Korean, 1, 103, u8"레벨을 마칩니다"},
    {lang::Korean, 7, 12, u8"오크 {threshold}을/를 죽이다"},
    {lang::Korean, 17, 12, u8"{value} 을/를 죽였습니다."},
    {lang::Korean, 25, 2, u8"rate"},
    {lang::Korean, 26, 0, u8"Quillmoor \u2013 서바이벌 모드 \u2013 거리 {value}"},
    {lang::Korean, 26, 6, u8"에서 몬스터와 전투하는 나를 확인합니다! 알았습니다: {store_link}"},
};

// These texts include blanks at the end, missing blanks and doubled line breaks that look like
// slips but are part of the expected data. Tidying one of them in a table makes this test fail.
TEST(SecondGroupTables, QuotedRowsReadExactlyAsWritten) {
    for (const QuotedRow& row : kQuotedRows) {
        // The table is created anew for each row, which keeps the rows independent of one another
        // and of their order in the list.
        auto table = Create(row.language);
        ASSERT_TRUE(table) << row.language;
        EXPECT_EQ(Text(*table, row.category, row.id), U8(row.text))
            << row.language << " " << row.category << "/" << row.id;
    }
}

TEST(SecondGroupTables, RussianQuestRowsOpenWithALatinC) {
    auto russian = Create(lang::Russian);
    ASSERT_TRUE(russian);
    for (int id : {7, 10, 11}) {
        const std::string text = Text(*russian, 16, id);
        ASSERT_FALSE(text.empty());
        // The Cyrillic letter that looks the same takes two bytes in UTF-8, the first of them
        // 0xD0, so comparing one byte with the ASCII letter tells them apart. ASSERT_FALSE above
        // makes index 0 valid.
        EXPECT_EQ(text[0], 'C') << "16/" << id;
    }
    // Everywhere else the same word is written in Cyrillic only.
    EXPECT_EQ(Text(*russian, 16, 8).rfind(U8(u8"Всего собрано"), 0), 0u);
    // This row starts with the same word as 16/7, but its first letter must be the Cyrillic one; a
    // search and replace across the table would break one of the two checks.
    EXPECT_NE(Text(*russian, 17, 8)[0], 'C');
}

// A row such as "[1:nepřítele|2-4:nepřátele|nepřátel]" holds its word forms with the numbers they
// belong to, and the last form, without a number, takes whatever is left.
TEST(SecondGroupTables, CzechPluralChoicesResolveForTheThreshold) {
    auto czech = Create(lang::Czech);
    ASSERT_TRUE(czech);
    struct Case {
        int id, threshold;
        const char8_t* expected;
    };
    // Threshold 1 picks the first form and 2 to 4 the second; 0, 5, 10 and 25 fall to the last.
    // The cases 3 and 4 lie within the range and at its upper end, and 2 at its lower end.
    const Case cases[] = {
        {9, 1, u8"Nasbírej celkem {threshold} bonus"},
        {9, 3, u8"Nasbírej celkem {threshold} bonusy"},
        {9, 5, u8"Nasbírej celkem {threshold} bonusů"},
        {9, 0, u8"Nasbírej celkem {threshold} bonusů"},
        {11, 2, u8"Nasbírej {threshold} bonusy v jedné hře"},
        {27, 4, u8"Zabij {threshold} bosse v jedné hře"},
        {27, 10, u8"Zabij {threshold} bossů v jedné hře"},
        {28, 1, u8"Zabij {threshold} nepřítele v jedné hře"},
        {28, 4, u8"Zabij {threshold} nepřátele v jedné hře"},
        {28, 25, u8"Zabij {threshold} nepřátel v jedné hře"},
    };
    for (const Case& c : cases) {
        // Only the bracketed choice is resolved. "{threshold}" stays in the result, so the number
        // itself has to be filled in by a separate step.
        EXPECT_EQ(StringUtils::SelectPlural(Text(*czech, 16, c.id), c.threshold),
                  U8(c.expected))
            << "16/" << c.id << " with " << c.threshold;
    }
}

}  // namespace
}  // namespace game
