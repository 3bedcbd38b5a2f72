#include <map>

#include <gtest/gtest.h>

#include "kits/spell_checker.h"
#include "runtime/files.h"
#include "runtime/ui/scripted_user.h"
#include "support/temp_dir.h"

namespace {

using kits::Misspelling;
using kits::SpellChecker;

const SpellChecker& english() {
    static const SpellChecker checker("en_US");
    return checker;
}

std::vector<std::pair<std::size_t, std::string>> misspelled(std::string_view text) {
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const Misspelling& m : english().misspellings(text)) found.emplace_back(m.offset, m.word);
    return found;
}

using Found = std::vector<std::pair<std::size_t, std::string>>;

TEST(SpellChecker, KnowsEnglishWords) {
    EXPECT_TRUE(english().isCorrect("vendor"));
    EXPECT_TRUE(english().isCorrect("Invoice"));
    EXPECT_FALSE(english().isCorrect("vendr"));
    const auto offered = english().suggestions("recieve");
    EXPECT_NE(std::find(offered.begin(), offered.end(), "receive"), offered.end());
}

struct WordsCase {
    const char* what;
    const char* text;
    Found found;
};

class Words : public ::testing::TestWithParam<WordsCase> {};

TEST_P(Words, AreFoundWhereTheyStand) { EXPECT_EQ(misspelled(GetParam().text), GetParam().found) << GetParam().what; }

INSTANTIATE_TEST_SUITE_P(
    Table, Words,
    ::testing::Values(WordsCase{"plain text", "Pay the vendr on recieve.", {{8, "vendr"}, {17, "recieve"}}},
                      WordsCase{"nothing wrong", "Retention held on the invoice.", {}},
                      WordsCase{"runs with digits are no words", "INV1042 teh 3rd", {{8, "teh"}}},
                      WordsCase{"apostrophes inside words", "the vendor's 'invoice'", {}},
                      WordsCase{"typographic apostrophe", "the vendor\u2019s check", {}},
                      WordsCase{"byte offsets after accented letters", "\u0141\u00F3d\u017A vendr",
                                {{0, "\u0141\u00F3d\u017A"}, {8, "vendr"}}},
                      WordsCase{"dashes and symbols part words", "vendor\u2014payment vendr\u00D7", {{17, "vendr"}}},
                      WordsCase{"empty", "", {}}));

TEST(SpellChecker, CheckReplacesTheWordsTheChooserCorrects) {
    const std::map<std::string, std::string> corrections{{"vendr", "vendor"}, {"recieve", "receive"}};
    std::vector<std::string> asked;
    const std::string checked = english().check("Pay teh vendr on recieve.", [&](const Misspelling& m) {
        asked.push_back(m.word);
        auto it = corrections.find(m.word);
        return it == corrections.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    EXPECT_EQ(checked, "Pay teh vendor on receive.");
    EXPECT_EQ(asked, (std::vector<std::string>{"teh", "vendr", "recieve"}));
}

TEST(SpellChecker, PopupOffersTheSuggestions) {
    const Misspelling m{0, "teh", {"the", "ten", "tea"}};
    rt::ScriptedUser script;
    script.answerPopup(2).dismissPopup().dismissPopup();
    rt::ThreadUserPort port(script);
    EXPECT_EQ(kits::chooseFromPopup(m), "ten");
    EXPECT_EQ(kits::chooseFromPopup(m), std::nullopt);  // dismissed
    EXPECT_EQ(kits::chooseFromPopup({0, "qqqzx", {}}), std::nullopt);  // nothing to offer
    EXPECT_TRUE(script.finished());
}

TEST(SpellChecker, LanguageNamesComeFromFixedWidthFields) {
    SpellChecker padded("en_US   ");
    EXPECT_TRUE(padded.isCorrect("payable"));
}

TEST(SpellChecker, RefusesALanguageWithoutADictionary) {
    for (const char* language : {"xx_XX", "", "../../etc/passwd", "en_US/../en_US"})
        EXPECT_THROW(SpellChecker{language}, kits::SpellError) << language;
}

TEST(SpellChecker, SettingsFilesLiveInTheProgramFolder) {
    vlmtest::TempDir dir;
    EXPECT_EQ(kits::JSpell_GetIniFileName("sol.ini"), rt::currentFolder() + "/sol.ini");
    kits::JSpell_SetExePath(dir.path().string());
    EXPECT_EQ(kits::JSpell_GetIniFileName("sol.ini"), dir.file("sol.ini"));
    EXPECT_THROW(kits::JSpell_GetIniFileName("..\\sol.ini"), rt::FileError);
    kits::JSpell_SetExePath("");
}

}  // namespace
