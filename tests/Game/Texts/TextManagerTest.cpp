/*
 * Drives the one shared TextManager through language changes and checks which table, text and font
 * file it gives afterwards. The manager keeps its language from one test to the next, so each test
 * selects a language before it relies on one. A missing table leads to English, and a missing key
 * to a related text or to the key written out.
 */
#include "Game/Texts/TextManager.h"

#include <gtest/gtest.h>

#include <string>

#include "Game/Texts/TextFactory.h"
#include "Game/Texts/TextLanguages.h"

namespace game {
namespace {

TEST(TextManager, LanguageOneKeepsTwoSeparateEnglishTables) {
    TextManager& tm = TextManager::Instance();
    tm.SetLanguage(lang::English);
    ASSERT_NE(tm.Current(), nullptr);
    ASSERT_NE(tm.English(), nullptr);
    // Two objects are needed even when both are English: the current table is replaced on a
    // language change, while the reference table must keep its address.
    EXPECT_NE(tm.Current(), tm.English());
    EXPECT_EQ(tm.Current()->language, lang::English);
    EXPECT_EQ(tm.Text(1, 64), "Start in {0} seconds");

    // Setting the language in force again builds a fresh table and empties the font cache;
    // the reference table lives on.
    const TextBase* english = tm.English();
    tm.GetFontFile("fonts/basic");
    tm.SetLanguage(lang::English);
    ASSERT_NE(tm.Current(), nullptr);
    EXPECT_NE(tm.Current(), english);
    EXPECT_EQ(tm.English(), english);
}

TEST(TextManager, LanguagesWithoutATableShowEnglish) {
    TextManager& tm = TextManager::Instance();
    // The braces turn the enumerator into an int, since all elements of the list must have one
    // type. Zero, a negative number and numbers past the languages all take the same path.
    for (int language : {0, int{lang::Last}, -4, 99}) {
        tm.SetLanguage(language);
        ASSERT_NE(tm.Current(), nullptr);
        // The manager reports the language it really shows, not the one asked for.
        EXPECT_EQ(tm.Language(), lang::English) << language;
        EXPECT_EQ(tm.Text(1, 68), "Game over");
    }
}

TEST(TextManager, EmptyTextsAreFoundNotMissing) {
    TextManager& tm = TextManager::Instance();
    tm.SetLanguage(lang::English);
    // Only the first element names std::pair; the type of the list is deduced from it and the
    // other braces convert to it.
    for (auto [category, id] : {std::pair{12, 0}, {22, 3}, {22, 4}, {23, 3}, {23, 4}}) {
        const std::string* text = tm.Current()->Find(category, id);
        ASSERT_NE(text, nullptr) << category << "/" << id;
        EXPECT_EQ(*text, "");
        // Comparing addresses proves that Text returns the stored empty string itself and does not
        // take the fallback for a missing key.
        EXPECT_EQ(&tm.Text(category, id), text);
    }
}

TEST(TextManager, MissingKeysFallBackToARelatedKeyThenToTheKeyItself) {
    TextManager& tm = TextManager::Instance();
    tm.SetLanguage(lang::English);
    EXPECT_EQ(tm.Current()->Find(1, 23), nullptr);
    EXPECT_EQ(tm.Text(1, 23), "Not enough crystals.");
    EXPECT_EQ(tm.Text(1, 63), "Not enough crystals.");
    EXPECT_EQ(tm.Text(11, 2), "Crystals");
    // With no related text either, the key is spelled as category, slash, id, so a gap is visible
    // on screen.
    EXPECT_EQ(tm.Text(5, 1), "5/1");
    EXPECT_EQ(tm.Text(1, 9999), "1/9999");
    // Text returns a reference, so even a made-up text must live on in the manager; asking twice
    // gives the same object.
    EXPECT_EQ(&tm.Text(5, 1), &tm.Text(5, 1));
}

TEST(TextManager, FontFileFollowsTheLanguageInForceAndIsCached) {
    TextManager& tm = TextManager::Instance();
    struct Case {
        int language;
        const char* file;
    };
    // Tables of the second group may be absent from this program: the font then follows
    // English, which the factory falls back to.
    const TextFactory& factory = TextFactory::Instance();
    const Case cases[] = {
        {lang::Dutch, "fonts/title.fnt"},
        {lang::Chinese, factory.Has(lang::Chinese) ? "fonts/title_zh.fnt" : "fonts/title.fnt"},
        {lang::Korean, factory.Has(lang::Korean) ? "fonts/title_kr.fnt" : "fonts/title.fnt"},
        {lang::Japanese, factory.Has(lang::Japanese) ? "fonts/title_jp.fnt" : "fonts/title.fnt"},
        {lang::French, "fonts/title.fnt"},
    };
    for (const Case& c : cases) {
        tm.SetLanguage(c.language);
        // The pointer is compared below with that of a second request, which must come from the
        // cache while the language stays the same.
        const char* first = tm.GetFontFile("fonts/title");
        EXPECT_STREQ(first, c.file) << c.language;
        EXPECT_EQ(tm.GetFontFile("fonts/title"), first);  // the stored text, not a new one
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(TextManager, TextsFollowTheLanguageWhileEnglishStaysBeside) {
    TextManager& tm = TextManager::Instance();
    tm.SetLanguage(lang::Portuguese);
    EXPECT_EQ(tm.Language(), lang::Portuguese);
    EXPECT_EQ(tm.Text(11, 1), "Melhorias");
    tm.SetLanguage(lang::Brazilian);
    EXPECT_EQ(tm.Text(11, 1), "Aprimoramentos");
    EXPECT_EQ(tm.EnglishText(11, 1), "Upgrades");
    EXPECT_EQ(tm.English()->language, lang::English);

    tm.SetLanguage(lang::Dutch);
    EXPECT_EQ(tm.Text(1, 1), "Ja");
    EXPECT_EQ(tm.EnglishText(1, 1), "Yes");
    EXPECT_STREQ(tm.GetFontFile("fonts/small"), "fonts/small.fnt");
}

}  // namespace
}  // namespace game

#include "Support/FakePlatformService.h"

namespace game {
namespace {

TEST(TextManager, InstallingThePlatformServiceSelectsItsLanguage) {
    TextManager& tm = TextManager::Instance();
    tm.SetLanguage(lang::English);
    {
        auto service = std::make_unique<testsupport::FakePlatformService>();
        service->language = LanguageGerman;
        IPlatformService::SetInstance(std::move(service));
        EXPECT_EQ(tm.Language(), lang::German);
        EXPECT_EQ(tm.Text(1, 1), "Ja");
        // The service was moved into the platform interface, so clearing the instance is how the
        // test takes its fake away again.
        IPlatformService::SetInstance(nullptr);  // removing it leaves the language as it is
        EXPECT_EQ(tm.Language(), lang::German);
    }
    // Puts English back, because the shared manager would otherwise stay German for whatever runs
    // next.
    tm.SetLanguage(lang::English);
}

}  // namespace
}  // namespace game
