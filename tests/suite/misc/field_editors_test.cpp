// The field editors: phone numbers, zip codes, amounts and accounts in their
// stored form.

#include "suite/misc/field_editors.h"

#include <gtest/gtest.h>

#include "suite/data/gl_files.h"
#include "suite/standin/company_fixture.h"
#include "suite/standin/rows.h"

namespace {

using suitetest::add;
using suitetest::rows;

// Checks the editors that turn typed text into its stored form, mostly with a table of cases and
// one loop. TextCase serves the phone, zip, picture and account tests, while amounts have their
// own table because the value goes in as a Decimal. The account editor needs a chart of accounts
// to compare with, so its test runs on a company fixture; the others are called without one.
struct TextCase {
    const char* typed;
    const char* stored;
};

// The count of digits decides the form. Ten digits become (555) 123-4567, eleven with a leading 1
// lose that 1, and seven become 555-1234. Text that fits none of these, such as 555-12 or a number
// with +44, comes back as typed.
TEST(FieldEditors, PhoneNumbersTakeTheirStoredForm) {
    const TextCase cases[] = {
        {"5551234567", "(555) 123-4567"},
        {"1-555-123-4567", "(555) 123-4567"},
        {"  (555)1234567 ", "(555) 123-4567"},
        {"555.1234", "555-1234"},
        {"+44 20 7946 0958", "+44 20 7946 0958"},
        {"555-12", "555-12"},
        {"", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(EDITPHONENUM(c.typed), c.stored) << c.typed;
}

// Nine digits are split five and four, so 123456789 gives 12345-6789. Six characters that
// alternate letter and digit are put in capitals with a space in the middle, so k1a0b1 gives K1A
// 0B1. Other text is kept.
TEST(FieldEditors, ZipCodesTakeTheirStoredForm) {
    const TextCase cases[] = {
        {"12345", "12345"},       {"123456789", "12345-6789"}, {" 12345 6789", "12345-6789"},
        {"k1a0b1", "K1A 0B1"},    {"K1A 0B1", "K1A 0B1"},      {"SW1A 1AA", "SW1A 1AA"},
        {"1234", "1234"},         {"", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(EDITZIPCODE(c.typed), c.stored) << c.typed;
}

TEST(FieldEditors, AmountsBecomeCurrencyText) {
    struct Case {
        const char* value;
        const char* text;
    };
    // Amounts a double cannot hold come out to the cent: 2.675 and 0.125 round
    // half away from zero, and seventeen digits keep their last cent.
    const Case cases[] = {{"1234.5", "$1,234.50"},
                          {"-12", "-$12.00"},
                          {"0", "$0.00"},
                          {"2.675", "$2.68"},
                          {"0.125", "$0.13"},
                          {"-0.125", "-$0.13"},
                          {"1234567890123.45", "$1,234,567,890,123.45"},
                          {"123456789012345.67", "$123,456,789,012,345.67"}};
    for (const Case& c : cases) {
        std::string text = EDITCURRENCY(rt::Decimal::fromText(c.value), "Amount", "");
        EXPECT_EQ(text, c.text) << c.value;
        // The longest result in the table, $123,456,789,012,345.67, takes 23 characters.
        EXPECT_LE(text.size(), 32u);
    }
}

// In Token mode the third argument is the text to edit, and the amount is passed as 0. The sign
// goes right after @n or @N and is not added twice; pictures of other kinds stay unchanged.
TEST(FieldEditors, TokensGiveAmountPicturesTheCurrencySign) {
    const TextCase cases[] = {
        {"@n-21.2", "@n$-21.2"}, {"@N15.2", "@N$15.2"}, {"@n$-21.2", "@n$-21.2"},
        {"@d1", "@d1"},          {"@s20", "@s20"},     {"not a picture", "not a picture"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(EDITCURRENCY(0, "Token", c.typed), c.stored) << c.typed;
}

class AccountEditor : public suitetest::Company {};

TEST_F(AccountEditor, AccountsAreWrittenAsTheChartOfAccountsWritesThem) {
    add(GLM, [] { GLM.Account = "1000-00"; });
    add(GLM, [] { GLM.Account = "2000-AB"; });
    // Set after the rows are added, because adding them fills this same record buffer.
    GLM.Account = "untouched";
    const TextCase cases[] = {
        {" 100000 ", "1000-00"}, {"2000ab", "2000-AB"}, {"1000-00", "1000-00"},
        {"9999", "9999"},        {"  abc ", "ABC"},     {"", ""},
    };
    // The match ignores outer spaces, hyphens and case, so " 100000 " finds 1000-00. An account
    // that is not in the chart is only trimmed and put in capitals.
    for (const TextCase& c : cases) EXPECT_EQ(EDITACCOUNTNUM(c.typed), c.stored) << c.typed;
    EXPECT_EQ(GLM.Account, "untouched") << "the caller's buffer stays as it was";
}

}  // namespace
