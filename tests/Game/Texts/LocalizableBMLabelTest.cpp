/*
 * Tests the label that takes its text from the tables by category and id and its font file from
 * the language in force. The fixture sets up the shared director with a null renderer and points
 * the file utilities at the pack's fonts, then undoes both. Since text and font are chosen while a
 * label is built, the tests set the language before they create one.
 */
#include "Game/Texts/LocalizableBMLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/engine.h"
#include "Game/Texts/TextLanguages.h"
#include "Game/Texts/TextManager.h"

namespace game {
namespace {

// Labels on the generated resource pack's fonts, with the null renderer.
class LocalizableBMLabelTest : public ::testing::Test {
protected:
    // The director, file utilities and text manager are singletons, so each test starts by
    // resetting them; English is set because an earlier test may have left another language in
    // force.
    void SetUp() override {
        engine::CCDirector* director = engine::CCDirector::sharedDirector();
        director->resetForTesting();
        director->setRenderer(&m_renderer);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(QUILL_RESOURCES_DIR) + "/ipad"});
        TextManager::Instance().SetLanguage(lang::English);
    }
    void TearDown() override {
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        engine::CCDirector::sharedDirector()->resetForTesting();
        // The director holds a plain pointer to the fixture's renderer, which is destroyed with
        // the fixture, so the pointer is cleared here.
        engine::CCDirector::sharedDirector()->setRenderer(nullptr);
        TextManager::Instance().SetLanguage(lang::English);
    }

    engine::NullRenderer m_renderer;
};

TEST_F(LocalizableBMLabelTest, TakesTheTextOfTheKeyInTheLanguageInForce) {
    TextManager::Instance().SetLanguage(lang::German);
    LocalizableBMLabel* label = LocalizableBMLabel::create(1, 69, "fonts/basic");
    ASSERT_NE(label, nullptr);
    // The key 1/69 is looked up in the German table; an English text here would mean that the
    // label ignored the language set just before.
    EXPECT_STREQ(label->getString(), "Pausiert");
    EXPECT_STREQ(label->getFntFile(), "fonts/basic.fnt");
    EXPECT_EQ(label->GetCategory(), 1);
    EXPECT_EQ(label->GetTextId(), 69);
    EXPECT_EQ(label->GetFontName(), "fonts/basic");
    EXPECT_GT(label->getContentSize().width, 0);
    // create() leaves the "{0}" of the text as it is: its argument is empty.
    LocalizableBMLabel* countdown = LocalizableBMLabel::create(1, 64, "fonts/basic");
    ASSERT_NE(countdown, nullptr);
    EXPECT_STREQ(countdown->getString(), "Start in {0} Sekunden");
}

TEST_F(LocalizableBMLabelTest, TextIdBelowOneGivesAnEmptyLabelWhateverTheCategory) {
    for (int id : {0, -3}) {
        // Category 999 shows that the id is tested before any lookup: 0 and -3 both give a valid
        // label with no text and no width, not null.
        LocalizableBMLabel* label = LocalizableBMLabel::create(999, id, "fonts/title");
        ASSERT_NE(label, nullptr) << id;
        EXPECT_STREQ(label->getString(), "");
        EXPECT_FLOAT_EQ(label->getContentSize().width, 0);
    }
}

TEST_F(LocalizableBMLabelTest, TheArgumentFillsOnlyTheFirstPlaceholder) {
    // Built by hand because create() takes no argument for the text. An object made with new
    // starts with one reference, which the release() at the end gives up.
    LocalizableBMLabel* label = new LocalizableBMLabel();
    ASSERT_TRUE(label->initWithTextId(1, 64, "7", "fonts/basic", engine::kCCLabelAutomaticWidth,
                                      engine::kCCTextAlignmentLeft, engine::CCPoint(0, 0)));
    EXPECT_STREQ(label->getString(), "Start in 7 seconds");
    // FormatText() uses the argument stored by the init call, "7". It replaces the first "{0}" and
    // leaves the second, and a text without a placeholder comes back unchanged.
    EXPECT_EQ(label->FormatText("{0} and {0}"), "7 and {0}");
    EXPECT_EQ(label->FormatText("No placeholder"), "No placeholder");
    label->release();
}

TEST_F(LocalizableBMLabelTest, FontFileFollowsTheLanguage) {
    struct Case {
        int language;
        const char* file;
    };
    // Korean needs a font of its own and gets the "_kr" suffix, while French shares the plain
    // file. The base name passed in is the same in both cases.
    for (const Case& c : {Case{lang::Korean, "fonts/small_kr.fnt"}, Case{lang::French, "fonts/small.fnt"}}) {
        TextManager::Instance().SetLanguage(c.language);
        LocalizableBMLabel* label = LocalizableBMLabel::create(1, 1, "fonts/small");
        ASSERT_NE(label, nullptr) << c.language;
        EXPECT_STREQ(label->getFntFile(), c.file);
    }
}

TEST_F(LocalizableBMLabelTest, AFontThatCannotBeLoadedGivesNoLabel) {
    // The key 1/1 is valid, so the missing font alone must make creation fail, and callers have to
    // expect null.
    EXPECT_EQ(LocalizableBMLabel::create(1, 1, "fonts/missing"), nullptr);
}

}  // namespace
}  // namespace game
