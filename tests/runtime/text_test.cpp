/*
 * Checks the text helpers: counting and cutting UTF-8, the fixed-width Text<N> field, and the
 * functions that search, justify, change case and clean up typed numbers. One rule runs through
 * them: widths and positions count characters, not bytes, which is why so many inputs mix letters
 * of one to four bytes. Most tests are tables of inputs and exact results. INSTRING is also
 * compared with a simple search over random texts.
 */
#include "runtime/text.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace rt;

// ---- UTF-8 counting and cutting ---------------------------------------------

TEST(Text, CountsCharactersNotBytes) {
    // Sizes in bytes would differ for the accented and symbol cases: "łódź" has 7 bytes but 4
    // characters.
    EXPECT_EQ(charCount(""), 0u);
    EXPECT_EQ(charCount("abc"), 3u);
    EXPECT_EQ(charCount("łódź"), 4u);
    EXPECT_EQ(charCount("€1"), 2u);
    EXPECT_EQ(charCount("😀x"), 2u);
    EXPECT_EQ(charCount(kBullet), 1u);
    // Longer texts, whose characters straddle every byte of an eight-byte word.
    EXPECT_EQ(charCount("Vendor 12345 Supply"), 19u);
    EXPECT_EQ(charCount("łódźłódźłódź"), 12u);      // 21 bytes
    EXPECT_EQ(charCount("aaaaaaa€€€😀😀x"), 13u);   // 25 bytes
    EXPECT_EQ(charCount("😀😀😀😀😀😀😀😀😀"), 9u);   // 36 bytes
    EXPECT_EQ(charCount("\x80\x80\x80\x80\x80\x80\x80\x80\xC3"), 1u);  // stray bytes: a lead counts
}

TEST(Text, CutsNeverSplitACharacter) {
    const std::string s = "aé€😀z";  // 1, 2, 3, 4 and 1 bytes
    EXPECT_EQ(cutChars(s, 0), "");
    EXPECT_EQ(cutChars(s, 1), "a");
    EXPECT_EQ(cutChars(s, 2), "aé");
    EXPECT_EQ(cutChars(s, 3), "aé€");
    EXPECT_EQ(cutChars(s, 4), "aé€😀");
    EXPECT_EQ(cutChars(s, 5), s);
    EXPECT_EQ(cutChars(s, 50), s);
    // Every cut is valid UTF-8: it ends where a character ends.
    for (std::size_t n = 0; n <= 5; ++n) {
        std::string_view c = cutChars(s, n);
        EXPECT_EQ(charCount(c), n);
        // The byte after a cut must not be a continuation byte, which has 10 as its top two bits.
        // Cutting to 2 characters gives 3 bytes, and the next byte begins the euro sign.
        ASSERT_TRUE(c.size() == s.size() || (static_cast<unsigned char>(s[c.size()]) & 0xC0) != 0x80);
    }
}

TEST(Text, FieldAssignmentCutsToTheWidth) {
    Text<4> t = "łódź Supply";
    EXPECT_EQ(t.str(), "łódź");
    EXPECT_EQ(t.padded(), "łódź");
    // The three characters kept take 8 bytes, so the width of a field says nothing about its size
    // in bytes.
    Text<3> e = "a€😀b";
    EXPECT_EQ(e.str(), "a€😀");
    Text<10> v = "Acme";
    EXPECT_EQ(v.padded(), "Acme      ");
    // Padding adds blanks by character count: "łó" is 2 characters in 4 bytes, and needs 4 blanks,
    // not 2.
    EXPECT_EQ(charCount(Text<6>("łó").padded()), 6u);
    Text<5> w;
    EXPECT_TRUE(w.empty());
    w = std::string("abcdefgh");
    EXPECT_EQ(w.str(), "abcde");
    w = "ab   cd";  // the cut leaves a trailing blank, which is not kept
    EXPECT_EQ(w.str(), "ab");
    w = v;  // from a wider field
    EXPECT_EQ(w.str(), "Acme");
    Text<2> narrow = v;
    EXPECT_EQ(narrow.str(), "Ac");
}

TEST(Text, ComparisonsIgnoreTrailingBlanks) {
    // Trailing blanks are ignored on either side and across widths, for fields, literals and
    // strings alike. Leading blanks and case still count, as the two EXPECT_FALSE checks show.
    Text<10> a = "Acme   ";
    Text<10> b = "Acme";
    Text<20> c = "Acme";
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a == "Acme");
    EXPECT_TRUE(a == "Acme     ");
    EXPECT_TRUE("Acme  " == a);
    EXPECT_TRUE(a == std::string("Acme "));
    EXPECT_TRUE(a == std::string_view("Acme"));
    EXPECT_TRUE(a == c);
    EXPECT_FALSE(a == " Acme");
    EXPECT_FALSE(a == "acme");
    EXPECT_TRUE(a != "Acm");
    EXPECT_LT(Text<5>("abc"), Text<5>("abd"));
    EXPECT_TRUE(a < "Acmf");
    EXPECT_TRUE(a >= "Acme  ");
    EXPECT_TRUE(Text<5>() == "");
    // An empty field and a blank one are the same value, so a test for "" also finds fields filled
    // with blanks.
    EXPECT_TRUE(Text<5>() == "   ");
}

// ---- functions ----------------------------------------------------------------

TEST(Text, Clip) {
    EXPECT_EQ(CLIP("abc   "), "abc");
    EXPECT_EQ(CLIP("  abc"), "  abc");
    EXPECT_EQ(CLIP("    "), "");
    EXPECT_EQ(CLIP(""), "");
    EXPECT_EQ(CLIP("łódź  "), "łódź");
}

TEST(Text, UpperAndLower) {
    EXPECT_EQ(UPPER("abc xyz 123!"), "ABC XYZ 123!");
    EXPECT_EQ(LOWER("ABC XYZ 123!"), "abc xyz 123!");
    EXPECT_EQ(UPPER("łódź"), "ŁÓDŹ");
    EXPECT_EQ(LOWER("ŁÓDŹ"), "łódź");
    EXPECT_EQ(UPPER("àéîõüçñøåæþ"), "ÀÉÎÕÜÇÑØÅÆÞ");
    EXPECT_EQ(LOWER("ÀÉÎÕÜÇÑØÅÆÞ"), "àéîõüçñøåæþ");
    // This pair does not follow the fixed distance of its neighbours: the small letter is U+00FF
    // and the capital U+0178.
    EXPECT_EQ(UPPER("ÿ"), "Ÿ");
    EXPECT_EQ(LOWER("Ÿ"), "ÿ");
    EXPECT_EQ(UPPER("ąćęńśżźčďěňřšťůžőűœĳ"), "ĄĆĘŃŚŻŹČĎĚŇŘŠŤŮŽŐŰŒĲ");
    EXPECT_EQ(LOWER("ĄĆĘŃŚŻŹČĎĚŇŘŠŤŮŽŐŰŒĲ"), "ąćęńśżźčďěňřšťůžőűœĳ");
    // ß stays, since its usual capital form is two letters and would change the length. × and ÷
    // sit among the accented letters in Unicode but are not letters, so a plain range test would
    // wrongly alter them.
    EXPECT_EQ(UPPER("straße ×÷ µ"), "STRAßE ×÷ µ");
    // Both forms of small sigma become the same capital, so the way back is ambiguous; the LOWER
    // check below leaves that letter out.
    EXPECT_EQ(UPPER("αβγ σς москва ёж"), "ΑΒΓ ΣΣ МОСКВА ЁЖ");
    EXPECT_EQ(LOWER("ΑΒΓ МОСКВА ЁЖ"), "αβγ москва ёж");
    EXPECT_EQ(UPPER(std::string(kBullet) + " €5 😀"), std::string(kBullet) + " €5 😀");
    // Bytes that are not UTF-8 pass through untouched.
    EXPECT_EQ(UPPER("a\xE9z"), "A\xE9Z");
    EXPECT_EQ(LOWER("A\x80\xC3"), "a\x80\xC3");
    // An overlong form stays as it is; a valid character before a stray
    // continuation byte still changes case.
    EXPECT_EQ(UPPER("\xC1\xA1"), "\xC1\xA1");
    // The first two bytes are a whole é and become É; the third belongs to no character and is
    // copied.
    EXPECT_EQ(UPPER("\xC3\xA9\xA9"), "\xC3\x89\xA9");
}

TEST(Text, Sub) {
    EXPECT_EQ(SUB("abcdef", 2, 3), "bcd");
    EXPECT_EQ(SUB("abcdef", 1, 6), "abcdef");
    EXPECT_EQ(SUB("abcdef", 5, 4), "ef  ");  // past the end: blanks
    EXPECT_EQ(SUB("abc", 7, 2), "  ");
    EXPECT_EQ(SUB("", 1, 3), "   ");
    EXPECT_EQ(SUB("łódź", 2, 2), "ód");
    EXPECT_EQ(SUB("łódź", 4, 3), "ź  ");
    EXPECT_EQ(SUB("abcdef", 3, 0), "");
    EXPECT_EQ(SUB("abcdef", 3, -1), "");
    // The two ends differ. Positions past the end are filled with blanks, but those before 1 are
    // dropped without filling: positions 0, 1 and 2 give just "ab", and -5 to -3 give nothing.
    EXPECT_EQ(SUB("abcdef", 0, 3), "ab");  // position 0 is dropped
    EXPECT_EQ(SUB("abcdef", -5, 3), "");
}

TEST(Text, Instring) {
    // The result is the position of the match counted from 1, with 0 for none. An empty search
    // text also gives 0, not a match at 1.
    EXPECT_EQ(INSTRING("b", "abc"), 2);
    EXPECT_EQ(INSTRING("abc", "abc"), 1);
    EXPECT_EQ(INSTRING("x", "abc"), 0);
    EXPECT_EQ(INSTRING("abcd", "abc"), 0);
    EXPECT_EQ(INSTRING("", "abc"), 0);
    EXPECT_EQ(INSTRING("a", ""), 0);
    // From a start position.
    EXPECT_EQ(INSTRING("a", "abcabc", 1, 1), 1);
    // The third argument is the step and the fourth the start. The result is still counted from
    // the beginning of the text, not from the start position.
    EXPECT_EQ(INSTRING("a", "abcabc", 1, 2), 4);
    EXPECT_EQ(INSTRING("a", "abcabc", 1, 5), 0);
    EXPECT_EQ(INSTRING("a", "abcabc", 1, 7), 0);
    EXPECT_EQ(INSTRING("a", "abcabc", 1, 0), 0);
    // With a step: only positions start, start+step, ... are tried.
    EXPECT_EQ(INSTRING("cd", "abcdef", 2, 1), 3);
    EXPECT_EQ(INSTRING("de", "abcdef", 2, 1), 0);
    EXPECT_EQ(INSTRING("de", "abcdef", 2, 2), 4);
    // A step of 2 reads the text as two-character codes, trying positions 1, 3 and 5. That keeps
    // "31" from matching across two codes in the next check.
    EXPECT_EQ(INSTRING("03", "010203", 2, 1), 5);
    EXPECT_EQ(INSTRING("31", "031020", 2, 1), 0);  // "31" only at position 2
    EXPECT_EQ(INSTRING("02", "010203", 3, 1), 0);
    // Backwards.
    EXPECT_EQ(INSTRING("a", "abcabc", -1, 6), 4);
    EXPECT_EQ(INSTRING("a", "abcabc", -1, 3), 1);
    EXPECT_EQ(INSTRING("c", "abcabc", -1, 2), 0);
    EXPECT_EQ(INSTRING("a", "abcabc", -3, 4), 4);
    // Positions 5, 3 and 1 are tried, so the "a" at 4 is stepped over.
    EXPECT_EQ(INSTRING("a", "abcabc", -2, 5), 1);
    // A start beyond the last character is not moved back to it: the search fails at once, just as
    // it does going forward.
    EXPECT_EQ(INSTRING("a", "abcabc", -1, 7), 0);
    EXPECT_EQ(INSTRING("ł", "łódź łódź", -2, 8), 6);
    // A match running past the end is no match.
    EXPECT_EQ(INSTRING("cx", "abc", 1, 1), 0);
    EXPECT_EQ(INSTRING("cx", "abc", -1, 3), 0);
    // Positions count characters.
    EXPECT_EQ(INSTRING("dź", "łódź łódź"), 3);
    EXPECT_EQ(INSTRING("ł", "łódź łódź", 1, 2), 6);
    EXPECT_EQ(INSTRING("ó", "łódź", 2, 2), 2);
    // The view filters' manager lists.
    EXPECT_EQ(INSTRING("*12*", "*7**12**5*", 1, 1), 4);
    // The asterisks on both sides of each number keep 1 from being found inside 12. Each entry has
    // its own pair, hence the doubled ones between neighbours.
    EXPECT_EQ(INSTRING("*1*", "*7**12**5*", 1, 1), 0);
}

TEST(Text, InstringAgreesWithAPlainSearchOverCharacters) {
    const std::vector<std::string> alphabet = {"a", "b", "ł", "€", " ", "😀"};
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    for (int round = 0; round < 20000; ++round) {
        // Each element holds one whole character, so the expected position is a plain index and
        // needs no UTF-8 decoding. Texts have 0 to 8 characters, search texts 1 to 3.
        std::vector<std::string> chars(rng() % 9), subChars(1 + rng() % 3);
        for (auto& c : chars) c = alphabet[rng() % alphabet.size()];
        for (auto& c : subChars) c = alphabet[rng() % 3];  // mostly short letters
        std::string text, sub;
        for (auto& c : chars) text += c;
        for (auto& c : subChars) sub += c;
        // The cast comes before the subtraction, since the generator's values are unsigned and
        // could not go below zero. Steps run from -3 to 3, and starts from 0 to one past the end,
        // so both invalid sides are tried.
        long step = (long)(rng() % 7) - 3;
        long start = (long)(rng() % (chars.size() + 2));
        long expect = 0;
        long n = (long)chars.size(), m = (long)subChars.size();
        // A step of 0 is expected to act as 1; used as it is, it would also keep the loop below
        // from moving on.
        long dir = step == 0 ? 1 : step;
        if (start >= 1 && start <= n)
            for (long pos = start; pos >= 1 && pos <= n; pos += dir) {
                bool hit = pos + m - 1 <= n;
                for (long k = 0; hit && k < m; ++k) hit = chars[pos - 1 + k] == subChars[k];
                if (hit) {
                    expect = pos;
                    break;
                }
            }
        ASSERT_EQ(INSTRING(sub, text, step, start), expect)
            << '"' << sub << "\" in \"" << text << "\" step " << step << " start " << start;
    }
}

TEST(Text, Numeric) {
    // Blanks around the number, a leading sign and a point with digits on just one side are
    // accepted, and so are more digits than a 64-bit integer can hold.
    for (const char* yes : {"0", "-12.5", " 7 ", "+3", ".5", "5.", "  -0.001", "123456789012345678901234567890"})
        EXPECT_TRUE(NUMERIC(yes)) << yes;
    // At least one digit is needed, with no blank inside. Grouping commas, currency signs,
    // exponents and a trailing minus are refused, although DEFORMAT below takes some of these.
    for (const char* no : {"", "  ", "-", ".", "+.", "1,000", "$5", "1e5", "1.2.3", "12-", "- 1", "1 2", "abc"})
        EXPECT_FALSE(NUMERIC(no)) << no;
}

TEST(Text, Justify) {
    EXPECT_EQ(LEFT("  abc", 6), "abc   ");
    EXPECT_EQ(LEFT("abc  ", 3), "abc");
    EXPECT_EQ(LEFT("abcdef", 3), "abc");
    EXPECT_EQ(LEFT("", 2), "  ");
    EXPECT_EQ(RIGHT("abc  ", 6), "   abc");
    EXPECT_EQ(RIGHT(" abc", 6), "   abc");  // leading blanks are kept
    EXPECT_EQ(RIGHT("abcdef", 3), "abc");
    EXPECT_EQ(CENTER("ab", 6), "  ab  ");
    // CENTER removes blanks on both sides first. "ab" in 5 leaves 3 blanks; the odd one goes to
    // the right, giving 1 before and 2 after.
    EXPECT_EQ(CENTER("  ab    ", 5), " ab  ");
    EXPECT_EQ(CENTER("abcdef", 4), "abcd");
    EXPECT_EQ(CENTER("", 3), "   ");
    EXPECT_EQ(LEFT(" łódź", 6), "łódź  ");
    EXPECT_EQ(RIGHT("łódź", 6), "  łódź");
    EXPECT_EQ(CENTER("łó", 4), " łó ");
    // Text too long for the width loses its end even when justified right, so the first characters
    // are kept.
    EXPECT_EQ(RIGHT("łódź", 2), "łó");
}

TEST(Text, Deformat) {
    // Parentheses, a leading minus and a trailing minus all give a leading minus, but a zero loses
    // it. Commas are taken as grouping, so "€ 99,95" becomes 9995. Leading zeros are reduced, a
    // bare ".50" gains one, and after the first point any others are dropped: "1.2.3" gives
    // "1.23". Input without a digit gives an empty text, not 0.
    struct Row {
        const char* typed;
        const char* plain;
    } rows[] = {
        {"$1,234.50", "1234.50"},
        {"(12.00)", "-12.00"},
        {"1,234-", "-1234"},
        {"", ""},
        {"   ", ""},
        {"$", ""},
        {"-", ""},
        {"()", ""},
        {"-$1,234.56", "-1234.56"},
        {"$-1,234.56", "-1234.56"},
        {"$1,234.50-", "-1234.50"},
        {"1 234 567.89", "1234567.89"},
        {"€ 99,95", "9995"},
        {"£12", "12"},
        {"$.50", "0.50"},
        {"007", "7"},
        {"0.00", "0.00"},
        {"-0.00", "0.00"},
        {"(0)", "0"},
        {"12.", "12"},
        {"1.2.3", "1.23"},
        {"42", "42"},
    };
    for (const Row& r : rows) EXPECT_EQ(DEFORMAT(r.typed), r.plain) << '"' << r.typed << '"';
}

TEST(Text, Bullet) {
    // Written as bytes, so the check does not depend on how this source is encoded.
    EXPECT_EQ(kBullet, "\xE2\x80\xA2");
}
