// The language tables: the same keys as English, the same placeholders, and the rows that
// must read exactly as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "Game/Texts/TextBase.h"
#include "Game/Texts/TextFactory.h"
#include "Game/Texts/TextLanguages.h"
#include "Game/Texts/TextManager.h"
#include "Game/Texts/TextSettings.h"

#include "TableChecks.h"

namespace game {
namespace {

// The tables built in this part of the game: English and the Western European ones.
const int kWesternLanguages[] = {lang::English, lang::Spanish, lang::Italian, lang::Brazilian, lang::Dutch,
                                 lang::French,  lang::German,  lang::Portuguese};

using tabletest::IsValidUtf8;
using tabletest::Keys;
using tabletest::Placeholders;

// Builds a new table owned by the caller, apart from the TextManager. Looking up a key here uses
// the table alone, so a missing row gives null instead of being hidden by a fallback text.
std::unique_ptr<TextBase> Create(int language) { return TextFactory::Instance().Create(language); }

TEST(TextTables, EnglishHoldsItsFourHundredNinetyFourRows) {
    auto english = Create(lang::English);
    ASSERT_TRUE(english);
    EXPECT_EQ(english->language, lang::English);
    // Counts distinct pairs of category and id, so the same id in two categories counts twice.
    EXPECT_EQ(Keys(*english).size(), 494u);
    const std::vector<int> categories = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26};
    std::vector<int> found;
    // The vectors are compared in order, so this also relies on the table listing its categories
    // in ascending order. The expected list has gaps, for example at 5, 15 and 18.
    for (const auto& [category, texts] : english->categories) found.push_back(category);
    EXPECT_EQ(found, categories);
}

// English is the yardstick: a row added to or removed from it must be changed in all the Western
// tables too, or the key comparison fails in both directions, for missing keys and for extra ones.
TEST(TextTables, EveryWesternTableHoldsExactlyTheEnglishKeysAndPlaceholders) {
    auto english = Create(lang::English);
    const auto englishKeys = Keys(*english);
    for (int language : kWesternLanguages) {
        // Adds the language number to every failure message in this round of the loop, including
        // those that print only a category and an id.
        SCOPED_TRACE(language);
        auto table = Create(language);
        ASSERT_TRUE(table);
        // The factory falls back to English for a language it lacks, and an English table would
        // pass the key and placeholder checks. This line catches that case.
        EXPECT_EQ(table->language, language);
        EXPECT_EQ(Keys(*table), englishKeys);
        for (const auto& [category, texts] : table->categories) {
            for (const auto& [id, text] : texts) {
                const std::string* reference = english->Find(category, id);
                if (!reference) continue;  // reported by the key comparison above
                // Placeholders come back sorted, so a translation may put them in another order,
                // but it may not drop, rename or repeat one. A text with "{1} {0}" matches a
                // reference with "{0} {1}".
                EXPECT_EQ(Placeholders(text), Placeholders(*reference)) << category << "/" << id << " " << text;
                EXPECT_TRUE(IsValidUtf8(text)) << category << "/" << id;
            }
        }
        // These rows are empty on purpose and must exist all the same: without the row, a lookup
        // would go on to a fallback and could show text where none is wanted.
        for (auto [category, id] : {std::pair{12, 0}, {22, 3}, {22, 4}, {23, 3}, {23, 4}}) {
            ASSERT_NE(table->Find(category, id), nullptr);
            EXPECT_EQ(*table->Find(category, id), "") << category << "/" << id;
        }
        // Time labels stay apart from the time shown after them.
        for (int id : {103, 104, 105}) EXPECT_EQ(table->Find(1, id)->back(), ' ') << "1/" << id;
        // Share texts carry one store link each.
        for (int id : {2, 4, 6, 8}) {
            // Comparing with a list of one element rules out a missing link, a second link and any
            // other placeholder at once.
            EXPECT_EQ(Placeholders(*table->Find(26, id)), std::vector<std::string>{"{store_link}"});
        }
        // This message is the same English sentence in all the Western tables, so a translated
        // version would fail here.
        EXPECT_EQ(*table->Find(1, 16),
                  "Cannot synchronize with cloud due to connection problems.\n\nPlease try again later.");
        EXPECT_EQ(*table->Find(25, 10), SupportAddress());
    }
}

// The Western tables write their languages with ASCII and these characters only, which the
// default fonts carry.
TEST(TextTables, WesternTablesKeepToTheirCharacterSet) {
    const std::string allowed = "¡¿àáâãäçèéêëìíîñòóôõöùúûüßÈÉÊÍÜ’…";
    for (int language : kWesternLanguages) {
        auto table = Create(language);
        for (const auto& [category, texts] : table->categories) {
            for (const auto& [id, text] : texts) {
                // Walks the text one character at a time, not one byte at a time, because the
                // accented letters take two bytes or more in UTF-8.
                for (std::size_t i = 0; i < text.size();) {
                    std::size_t length = 1;
                    // Bytes of the form 10xxxxxx continue a character. For "é", stored as C3 A9,
                    // the length grows from 1 to 2 and stops at the next byte that starts a
                    // character.
                    while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
                        ++length;
                    }
                    const std::string character = text.substr(i, length);
                    // A length of 1 is plain ASCII, which needs no entry in the list.
                    if (length > 1) {
                        // Searching for the whole byte sequence is exact: it begins with a lead
                        // byte, so in the list it can match only where a character starts, never
                        // across two neighbours.
                        EXPECT_NE(allowed.find(character), std::string::npos)
                            << language << " " << category << "/" << id << " uses " << character;
                    }
                    i += length;
                }
            }
        }
    }
}

// One expected row: the language, the key within its table and the full text. The text points to a
// string literal, which lives as long as the program.
struct QuotedRow {
    int language, category, id;
    const char* text;
};

// Rows that must read exactly as written, byte for byte.
const QuotedRow kQuotedRows[] = {
    {lang::English, 1, 103, "Finish level in "},
    {lang::English, 1, 62, "Sacrifice {0} Give crystals to the gods for resurrection?"},
    {lang::English, 25, 9, "\n-----------------------\nDevice: {0}\nFirmware: {1}\nHardware: {2}\n-----------------------\n"},
    {lang::English, 6, 14, "Orc's Doom"},
    {lang::English, 4, 0, "You can buy armor and weapons for your hero to  make him more powerful!"},
    {lang::Spanish, 1, 19, "¿Quieres restaurar todo el progreso?"},
    {lang::Spanish, 24, 2, "El nombre seleccionado es demasiado corto (el mínimo son 3 caracteres)."},
    {lang::Spanish, 26, 6, "¡Mira cómo acabo con los monstruos en @QuillmoorGame! Consíguelo: {store_link}"},
    {lang::Spanish, 1, 60, "¡Guardián del tótem!\n¡Derrótalo rápido!"},
    {lang::Spanish, 1, 103, "Completa el nivel en  "},
    {lang::Spanish, 13, 500, "Asestar un golpe"},
    {lang::Spanish, 13, 501, "Blast"},
    {lang::Spanish, 25, 0, "¿Te gusta Quillmoor?"},
    {lang::Spanish, 1, 6, "Sincronizando..."},
    {lang::Italian, 1, 51, "Hai completato '{0}' obiettivi."},
    {lang::Italian, 16, 26, "Uccidi {threshold} nemico/i"},
    {lang::Italian, 17, 29, "Sei risuscitato {value} volte"},
    {lang::Italian, 1, 62, "Sacrificare {0} cristalli agli dèi per ottenere la risurrezione?"},
    {lang::Italian, 26, 4, "Osservami mentre combatto i mostri in Quillmoor! Scarica il gioco sull’App Store: {store_link}"},
    {lang::Italian, 1, 60, "Custode del totem!\nSconfiggilo velocemente!"},
    {lang::Italian, 13, 603, "Stamina"},
    {lang::Portuguese, 1, 13, "Sobrevivência"},
    {lang::Portuguese, 11, 1, "Melhorias"},
    {lang::Portuguese, 24, 2, "O nome escolhido é demasiado pequeno (no mínimo 3 carateres)."},
    {lang::Portuguese, 26, 3,
     "corrida,batalha,rpg,horror,fantasia,corredor,aventura,espada,machado,arma,corte,redução,orc,ogre,armadura"},
    {lang::Portuguese, 12, 6, "Aumentos de\npotência"},
    {lang::Portuguese, 19, 1, "Quadros de\nclassificações"},
    {lang::Portuguese, 1, 6, "A sincronizar..."},
    {lang::Portuguese, 1, 7, "Iniciar sessão"},
    {lang::Portuguese, 10, 6, "Íman"},
    {lang::Portuguese, 8, 7, "Zombie"},
    {lang::Portuguese, 1, 60, "O guardião do totem!\nDerrota-o rápido!"},
    {lang::Brazilian, 1, 6, "Sincronizando..."},
    {lang::Brazilian, 1, 7, "Fazer logon"},
    {lang::Brazilian, 1, 13, "Sobrevida"},
    {lang::Brazilian, 11, 1, "Aprimoramentos"},
    {lang::Brazilian, 10, 6, "Ímã"},
    {lang::Brazilian, 8, 7, "Zumbi"},
    {lang::Brazilian, 26, 8, "Você quer um pouco de ação e corrida loucas? Baixe o Quillmoor em: {store_link}"},
    {lang::Brazilian, 12, 6, "Aumentos de\npotência"},
    {lang::Brazilian, 19, 1, "Quadros de\nclassificações"},
    {lang::Brazilian, 1, 60, "O guardião do totem!\nDerrote-o rápido!"},
    {lang::Dutch, 16, 27, "Kill {threshold} bosses in een run"},
    {lang::Dutch, 1, 62, "Offer {0} Geef kristallen aan de goden voor wederopstanding?"},
    {lang::Dutch, 17, 0, "Afstand rennend afgelegd {value_distance}"},
    {lang::Dutch, 1, 60, "Totem Bewaarder!\nVersla hem snel!"},
    {lang::Dutch, 26, 2, "Quillmoor gameplay! Battle runner game! App Store: {store_link}"},
    {lang::Dutch, 26, 7, "Quillmoor - Gameplay!"},
    {lang::French, 1, 6, "Synchronisation en cours…"},
    {lang::French, 1, 35, "Chargement du tableau des scores…"},
    {lang::French, 1, 61, "Vous étiez trop lent…"},
    {lang::French, 1, 96, "Chargement…"},
    {lang::French, 21, 0, "Terminez le niveau avec au moins {threshold} % de santé."},
    {lang::French, 22, 0, "Meilleur {threshold}%"},
    {lang::French, 26, 3,
     "course, bataille, rpg, horreur, fantasy, coureur, aventure, épée, hache, arme, abattre, taillader, dragon, "
     "orque, ogre, armure"},
    {lang::French, 26, 6, "Regardez-moi abattre des monstres dans Quillmoor ! Téléchargez le jeu : {store_link}"},
    {lang::French, 13, 615, "Score bonus"},
    {lang::French, 10, 7, "ExtraScore"},
    {lang::French, 1, 60, "Gardien du Totem!\nBattez-le rapidement !"},
    {lang::French, 25, 0, "Vous aimez Quillmoor ?"},
    {lang::German, 26, 6, "QuillmoorGame! Hol es dir hier: {store_link}"},
    {lang::German, 1, 60, "Totem Keeper!\nBesieg es schnell!"},
    {lang::German, 1, 62, "Sacrifice {0} Gib Kristalle zu den Göttern für die Auferstehung?"},
    {lang::German, 1, 31, "Glückwunsch!\n\nTutorial abgeschlossen! Wählen Sie Steuermodus:"},
    {lang::German, 6, 12, "Ork Kicker"},
    {lang::German, 6, 13, "Ork Jäger"},
    {lang::German, 6, 14, "Ork's Doom"},
    {lang::German, 6, 36, "Boss Kicker"},
    {lang::German, 6, 38, "Boss's Doom"},
    {lang::German, 7, 0, "Run {threshold}"},
    {lang::German, 7, 6, "Punkte {threshold}"},
    {lang::German, 17, 0, "Du bist {value_distance} gelaufen"},
};

// Complements the comparison of keys and placeholders, which cannot notice changed wording. Line
// breaks, double spaces and odd spellings in the quoted rows count as part of the text, so tidying
// a table breaks this test.
TEST(TextTables, QuotedRowsReadExactlyAsWritten) {
    for (const QuotedRow& row : kQuotedRows) {
        // The table must stay alive until the end of the round, since the text found below points
        // into it.
        auto table = Create(row.language);
        ASSERT_TRUE(table) << row.language;
        const std::string* text = table->Find(row.category, row.id);
        // A missing row ends the whole test, because the next line reads through the pointer. A
        // row with different wording is only reported, and the remaining rows are still compared.
        ASSERT_NE(text, nullptr) << row.language << " " << row.category << "/" << row.id;
        EXPECT_EQ(*text, row.text) << row.language << " " << row.category << "/" << row.id;
    }
}

TEST(TextTables, SupportRowsCarryTheSupportAddress) {
    // Each label ends with its own space, so the address follows without anything put between
    // them. Changing the address alone needs no change here, as it is taken from the same
    // function.
    const std::pair<int, const char*> labels[] = {
        {lang::English, "Support: "},
        {lang::Spanish, "Apoyar: "},
        {lang::Italian, "Sostenere: "},
        {lang::Brazilian, "Suporte: "},
        {lang::Portuguese, "Assistência: "},
        {lang::Dutch, "Ondersteuning: "},
        {lang::French, "Assistance : "},
        {lang::German, "Unterstützungt: "},
    };
    for (auto [language, label] : labels) {
        auto table = Create(language);
        ASSERT_TRUE(table);
        EXPECT_EQ(*table->Find(1, 57), label + SupportAddress()) << language;
    }
}

// Each table registers itself from its own file: one the linker dropped would leave its language
// without texts.
TEST(TextTables, EveryLanguageHasItsTable) {
    // Runs over the numbers themselves, so it relies on the languages being numbered without gaps
    // from English up to, but not including, Last.
    for (int language = lang::English; language < lang::Last; ++language) {
        // Has is asked instead of Create, because Create would answer with an English table for a
        // language that is absent.
        EXPECT_TRUE(TextFactory::Instance().Has(language)) << "language " << language;
    }
}

// Whatever key any table defines, every language gives a text for it: its own, or the
// fallback of a key it lacks, never an empty text where English has one.
TEST(TextTables, EveryKeyOfAnyTableGivesATextInEveryLanguage) {
    const std::vector<int> languages = TextFactory::Instance().Languages();
    std::set<std::pair<int, int>> keys;
    for (int language : languages) {
        // The table is temporary and gone after this statement, but the set holds plain numbers
        // and stays valid. Naming it also makes both iterators of the insert below belong to the
        // same set.
        auto keysOfTable = Keys(*Create(language));
        // Collects the union, so a key that only one table defines is tried in all the languages,
        // English included.
        keys.insert(keysOfTable.begin(), keysOfTable.end());
    }
    TextManager& tm = TextManager::Instance();
    for (int language : languages) {
        // Goes through the manager this time, since the fallbacks are what is being tested and a
        // table on its own has none.
        tm.SetLanguage(language);
        for (auto [category, id] : keys) {
            const std::string* english = tm.English()->Find(category, id);
            // Rows such as 12/0 are empty in English by intent, so they may be empty elsewhere. A
            // key that English lacks gives null here and is still checked.
            if (english && english->empty()) continue;
            // A key without any text comes back written out, as "5/1" does, and passes. What fails
            // is a row that a language has but left empty although English has words for it.
            EXPECT_FALSE(tm.Text(category, id).empty()) << language << " " << category << "/" << id;
        }
    }
}

}  // namespace
}  // namespace game
