// GetHandcheckInfo: check and card modes, the defaults, the account lookup
// and its filter, the refusals of OK and the hand-check number's length.

#include "vlmap/payments/get_handcheck_info.h"

#include <string>
#include <vector>

#include "select_fixture.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/standin/registry.h"
#include "support/chooser_rows.h"
#include "vlmap/payments/payment_values.h"

namespace paytest {
namespace {

constexpr const char* kHand = "Hand Payment Information";

class HandPayment : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        SYS.CLEAR();
        SYS.CheckingAccount = "1010";
        ASSERT_EQ(SYS.ADD(), 0);
        addAccount("1010", "B");
        addAccount("1020", "B");
        addAccount("2400", "V");
        addAccount("2410", "V");
        // 1020 is a checking account too: its bank is on file.
        ASSERT_EQ(GLBK.CREATE(), 0);
        ASSERT_EQ(GLBK.OPEN(), 0);
        GLBK.CLEAR();
        GLBK.Account = "1020";
        GLBK.BankName = "Harbor Savings";
        ASSERT_EQ(GLBK.ADD(), 0);
        GLBK.CLOSE();
    }

    static std::string prompts(rt::Window& w) {
        return w.control("?HandCheckNumber:Prompt").text + "|" + w.control("?HandCheckDate:Prompt").text + "|" +
               w.control("?HandCheckAccount:Prompt").text;
    }
};

// Opening takes the company's checking account and the ledger's first card
// account as defaults; a flag of 2 opens in card mode.
TEST_F(HandPayment, OpeningInCheckOrCardMode) {
    struct Case {
        uint8_t flag;
        const char* prompts;
        const char* number;
        const char* account;
        bool numberDisabled;
    } cases[] = {
        {1, "Check Number|Check Date|Checking Account", "", "1010", false},
        {2, "Pay Type|Payment Date|Credit Card Account", "Card", "2400", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flag));
        vlmap::ClearHandPayment();
        vlmap::HandCheckFlag = c.flag;
        user.window(kHand).inspect([&](rt::Window& w) {
            EXPECT_EQ(prompts(w), c.prompts);
            EXPECT_EQ(w.control("?HandCheckNumber").disabled, c.numberDisabled);
        });
        if (!c.numberDisabled) user.type("?HandCheckNumber", "5001");
        user.press("?OK");
        GetHandcheckInfo();
        EXPECT_EQ(vlmap::HandCheckNumber, c.numberDisabled ? "Card" : "5001");
        EXPECT_EQ(vlmap::HandCheckAccount, c.account);
        EXPECT_EQ(vlmap::HandCheckDate, kToday);
        EXPECT_EQ(vlmap::HandCheckCancelled, 0);
        EXPECT_EQ(vlmap::DefaultCheckingAccount, "1010");
        EXPECT_EQ(vlmap::DefaultCreditCardAccount, "2400");
    }
}

// Switching modes replaces the account only while it is blank or the other
// mode's default, and takes "Card" out of the number.
TEST_F(HandPayment, SwitchingModesKeepsATypedAccount) {
    struct Case {
        const char* typed;  // the account typed in card mode; empty: the default kept
        const char* after;
    } cases[] = {{"", "1010"}, {"2410", "2410"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        vlmap::ClearHandPayment();
        vlmap::HandCheckFlag = 2;
        user.window(kHand);
        if (*c.typed) user.type("?HandCheckAccount", c.typed);
        user.choose("?HandPaymentType", 1)
            .inspect([&](rt::Window& w) {
                EXPECT_EQ(prompts(w), "Check Number|Check Date|Checking Account");
                EXPECT_FALSE(w.control("?HandCheckNumber").disabled);
                EXPECT_EQ(vlmap::HandCheckNumber, "");
                EXPECT_EQ(vlmap::HandCheckAccount, c.after);
            })
            .type("?HandCheckNumber", "77")
            .press("?OK");
        GetHandcheckInfo();
        EXPECT_EQ(vlmap::HandCheckNumber, "77");
    }
}

// OK names what is missing, with what the field takes, and moves to it. A
// number the invoice could not keep whole is refused with a message.
TEST_F(HandPayment, OkRefusesWhatIsMissingOrTooLong) {
    vlmap::HandCheckFlag = 1;
    vlmap::HandCheckDate = rt::DATE(6, 1, 2026);
    auto focusOn = [](const char* use) {
        return [use](rt::Window& w) { EXPECT_EQ(w.focus(), w.number(use)); };
    };
    user.window(kHand)
        .type("?HandCheckAccount", "")
        .press("?OK")
        .answer(1, "Check Number is needed before this can be saved.|This field takes the number written on the "
                   "check.")
        .inspect(focusOn("?HandCheckNumber"))
        .type("?HandCheckNumber", "1234567890123")
        .press("?OK")
        .answer(1, "at most 12 characters")
        .inspect(focusOn("?HandCheckNumber"))
        .type("?HandCheckNumber", "123456789012")
        .press("?OK")
        .answer(1, "Checking Account is needed before this can be saved.|This field takes the general ledger "
                   "account that pays.")
        .inspect(focusOn("?HandCheckAccount"))
        .type("?HandCheckAccount", "1020")
        .press("?OK");
    GetHandcheckInfo();
    EXPECT_EQ(vlmap::HandCheckNumber, "123456789012");
    EXPECT_EQ(vlmap::HandCheckDate, rt::DATE(6, 1, 2026));  // a date given stays
    EXPECT_EQ(vlmap::HandCheckAccount, "1020");
}

// Without a card account in the ledger card mode starts blank and OK waits
// for one; a checking account typed is refused by the lookup of card
// accounts, which then lists none.
TEST_F(HandPayment, NoCardAccountLeavesTheAccountToType) {
    GLM.CLEAR();
    GLM.Account = "2400";
    ASSERT_EQ(GLM.GET(GLM.key("KEYACCOUNT")), 0);
    ASSERT_EQ(GLM.DELETE(), 0);
    GLM.Account = "2410";
    ASSERT_EQ(GLM.GET(GLM.key("KEYACCOUNT")), 0);
    ASSERT_EQ(GLM.DELETE(), 0);
    vlmap::HandCheckFlag = 2;
    std::vector<std::string> cards{"none read"};
    user.window(kHand)
        .press("?OK")
        .answer(1, "Credit Card Account is needed before this can be saved.")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?HandCheckAccount")); })
        .type("?HandCheckAccount", "1020")
        .window("Select a Credit Card Account")
        .inspect([&](rt::Window& w) { cards = vlmtest::chooserRows(w); })
        .press("?Close")
        .window(kHand)
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?HandCheckAccount")); })
        .press("?Cancel");
    GetHandcheckInfo();
    EXPECT_EQ(vlmap::DefaultCreditCardAccount, "");
    EXPECT_TRUE(cards.empty());
}

// The lookup button asks for the mode's accounts; REPORTFILTER is the
// caller's again afterwards. An account the ledger lacks opens the lookup,
// and cancelling it keeps the focus there.
TEST_F(HandPayment, AccountLookupAndTheCallersFilter) {
    REPORTFILTER = "caller's";
    vlmap::HandCheckFlag = 2;
    suite::PreparedAnswers answers;
    answers.choose("BROWSEGLMASTER", [] { GLM.Account = "2410"; })
        .cancel("BROWSEGLMASTER")
        .choose("BROWSEGLMASTER", [] { GLM.Account = "2400"; });
    suite::ThreadStandIn installed(answers);
    user.window(kHand)
        .press("?LookupAccount")
        .inspect([](rt::Window&) {
            EXPECT_EQ(suite::lastCall("BROWSEGLMASTER").input("REPORTFILTER"), "CreditCardsOnly");
            EXPECT_EQ(vlmap::HandCheckAccount, "2410");
        })
        .type("?HandCheckAccount", "9999")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?HandCheckAccount")); })
        .type("?HandCheckAccount", "9998")
        .press("?OK");
    GetHandcheckInfo();
    EXPECT_EQ(vlmap::HandCheckAccount, "2400");
    EXPECT_EQ(REPORTFILTER, "caller's");
    EXPECT_EQ(answers.pending(), 0u);
}

// A number already posted on the account is one check already: the user
// is warned, and either gives it up or keeps it knowingly.
TEST_F(HandPayment, ANumberAlreadyPostedOnTheAccountIsQuestioned) {
    addInvoice(90, 100, "S", "0.00");
    APIP.CLEAR();  // the fixture holds the payment file open
    APIP.InvoiceID = 90;
    APIP.CheckNumber = "5001";
    APIP.CheckingAccount = "1010";
    APIP.Posted = 1;
    ASSERT_EQ(APIP.ADD(), 0);
    vlmap::HandCheckFlag = 1;
    user.window(kHand)
        .type("?HandCheckNumber", "5001")
        .press("?OK")
        .answer(1, "Check number 5001 has already been posted.|Are you sure you want to use this check number?")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number("?HandCheckNumber"));
            EXPECT_EQ(vlmap::HandCheckNumber, "");
        })
        .type("?HandCheckNumber", "5001")
        .type("?HandCheckAccount", "1020")
        .press("?OK");  // another account's check
    GetHandcheckInfo();
    EXPECT_EQ(vlmap::HandCheckAccount, "1020");
    EXPECT_EQ(vlmap::HandCheckNumber, "5001");
    EXPECT_EQ(user.messages().size(), 1u);

    user.window(kHand).type("?HandCheckAccount", "1010").press("?OK").answer(2, "has already been posted");
    GetHandcheckInfo();
    EXPECT_EQ(vlmap::HandCheckNumber, "5001");
    EXPECT_EQ(vlmap::HandCheckAccount, "1010");
    EXPECT_EQ(vlmap::HandCheckCancelled, 0);
}

TEST_F(HandPayment, CancelLeavesTheFieldsAsTyped) {
    vlmap::HandCheckFlag = 1;
    user.window(kHand).type("?HandCheckNumber", "880").press("?Cancel");
    GetHandcheckInfo();
    EXPECT_EQ(vlmap::HandCheckCancelled, 1);
    EXPECT_EQ(vlmap::HandCheckNumber, "880");
    EXPECT_EQ(vlmap::HandCheckAccount, "1010");
}

TEST_F(HandPayment, TheCalendarSetsTheDate) {
    vlmap::HandCheckFlag = 1;
    user.window(kHand)
        .press("?Calendar")
        .answerDate(rt::DATE(6, 3, 2026))
        .type("?HandCheckNumber", "881")
        .press("?OK");
    GetHandcheckInfo();
    EXPECT_EQ(vlmap::HandCheckDate, rt::DATE(6, 3, 2026));
}

}  // namespace
}  // namespace paytest
