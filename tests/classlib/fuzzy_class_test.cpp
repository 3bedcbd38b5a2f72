#include <gtest/gtest.h>

#include "classlib/fuzzy_class.h"

namespace cltest {
namespace {

TEST(FuzzyMatcher, ScoresQueriesAgainstTexts) {
    struct Case {
        const char* query;
        const char* text;
        int ignoreCase;
        int wordOnly;
        int score;
    };
    const Case cases[] = {
        // Found as it stands.
        {"smith", "SMITH SUPPLY", 1, 0, 100},
        {"smith", "Blacksmith Inc", 1, 0, 100},
        {"smith", "1 Smith Road", 1, 0, 100},
        {"y ac", "Acme Supply Acme Road", 1, 0, 100},  // across the blank between two words
        {"smith   ", "SMITH", 1, 0, 100},                 // trailing blanks do not count
        {"", "anything", 1, 0, 100},
        {"łódź", "Łódź Supply", 1, 0, 100},
        // Case counts unless option 1 is set.
        {"smith", "SMITH SUPPLY", 0, 0, 0},
        {"SMITH", "SMITH SUPPLY", 0, 0, 100},
        // Word by word: each word's closest match, weighted by its length.
        {"supply smith", "Smith Supply", 1, 0, 99},
        {"smyth", "Smith Supply", 1, 0, 79},      // one change in five letters
        {"smth", "Blacksmith", 1, 0, 74},         // one letter missing in four
        {" smith", "BLACKSMITH", 1, 0, 99},       // a leading blank must match
        {"xyz", "Smith Supply", 1, 0, 33},        // only the y is found
        {"--", "Smith Supply", 1, 0, 0},          // no words to look for
        // Option 2: whole words only.
        {"smith supply", "Smith Supply Co", 1, 1, 100},
        {"smith", "Blacksmith Inc", 1, 1, 49},    // half of "blacksmith" must change
        {"smith sup", "Smith Supply", 1, 1, 80},  // "sup" is half of "supply"
        {"co", "Smith Supply Co", 1, 1, 100},
        {"mith", "Smith Supply Co", 1, 1, 79},
    };
    for (const Case& c : cases) {
        cl::FuzzyClass fuzzy;
        fuzzy.Init();
        fuzzy.SetOption(cl::FuzzyClass::IgnoreCase, c.ignoreCase);
        fuzzy.SetOption(cl::FuzzyClass::WordOnly, c.wordOnly);
        EXPECT_EQ(fuzzy.Match(c.query, c.text), c.score)
            << '"' << c.query << "\" in \"" << c.text << "\" options " << c.ignoreCase << "," << c.wordOnly;
    }
}

TEST(FuzzyMatcher, InitAndKillSetTheOptionsBackToZero) {
    cl::FuzzyClass fuzzy;
    fuzzy.Init();
    fuzzy.SetOption(1, 1);
    fuzzy.SetOption(2, 0);
    EXPECT_EQ(fuzzy.Match("acme", "ACME"), 100);
    fuzzy.Kill();
    EXPECT_EQ(fuzzy.Match("acme", "ACME"), 0);
    fuzzy.SetOption(1, 1);
    fuzzy.Init();
    EXPECT_EQ(fuzzy.Match("acme", "ACME"), 0);
}

TEST(FuzzyMatcher, AnUnknownOptionIsRefused) {
    cl::FuzzyClass fuzzy;
    EXPECT_THROW(fuzzy.SetOption(3, 1), std::invalid_argument);
    EXPECT_THROW(fuzzy.SetOption(0, 0), std::invalid_argument);
}

}  // namespace
}  // namespace cltest
