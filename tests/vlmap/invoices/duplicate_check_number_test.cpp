// The check-number test the invoice forms share: a number already posted, or
// already on another unposted invoice of the account, is warned of; the
// invoice's own payment is not.

#include "vlmap/payments/duplicate_check_number.h"

#include "vlmap/invoices/invoice_form_texts.h"

#include <string>

#include "prepaid_fixture.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"

namespace invoicetest {
namespace {

using vlmap::CheckNumberUse;

class DuplicateCheckNumber : public PrepaidTest {
protected:
    void SetUp() override {
        PrepaidTest::SetUp();
        addInvoice(kInvoice);
        addLine(kInvoice, 1, "1000.00");
        saveInvoice(kInvoice);  // its own payment carries check 1234
        add(API, [] {
            API.InvoiceID = 300;
            API.Type = "T";
            API.PayStatusFlag = "P";
            API.PendingHandCheck = "5002";  // row 2
            API.PendingCheckingAccount = "1000";
        });
        postedRow(1, "5001", "1000", 1);
        postedRow(2, "5002", "1000", 0);  // chosen for payment, not posted
        postedRow(3, "5003", "1010", 1);
        postedRow(4, "ab12", "1000", 1);
        addInvoice(kInvoice + 1, [](APINVBRecord& inv) { inv.CheckNo = "6001"; });
        addLine(kInvoice + 1, 2, "250.00");
        saveInvoice(kInvoice + 1);
    }

    static void postedRow(uint32_t id, const char* number, const char* account, uint32_t posted) {
        add(APIP, [&] {
            APIP.RecordID = id;
            APIP.InvoiceID = 300;
            APIP.Posted = posted;
            APIP.FPPosted = posted ? 5 : 0;
            APIP.FPPostedLabel = posted ? "MAY" : "";
            APIP.PostedJournalNo = posted ? 9 : 0;
            APIP.HandCheck = 1;
            APIP.CheckNumber = number;
            APIP.CheckingAccount = account;
        });
    }
};

TEST_F(DuplicateCheckNumber, ANumberIsFoundWhereItStandsForTheSameAccount) {
    struct Case {
        const char *number, *account;
        uint32_t invoice;
        CheckNumberUse use;
    };
    const Case cases[] = {
        {"5001", "1000", kInvoice, CheckNumberUse::Posted},
        {"5001", "", kInvoice, CheckNumberUse::Posted},  // no account yet: any account
        {"5001", "1010", kInvoice, CheckNumberUse::Unused},
        {"5003", "1010", kInvoice, CheckNumberUse::Posted},
        {"5002", "1000", kInvoice, CheckNumberUse::Unused},  // pending only
        {"AB12", "1000", kInvoice, CheckNumberUse::Posted},  // the posted key ignores case
        {"6001", "1000", kInvoice, CheckNumberUse::OtherInvoice},
        {"6001", "1000", kInvoice + 1, CheckNumberUse::Unused},  // its own payment
        {"1234", "1000", kInvoice, CheckNumberUse::Unused},
        {"1234", "1000", kInvoice + 1, CheckNumberUse::OtherInvoice},
        {"6001", "1010", kInvoice, CheckNumberUse::Unused},
        {"", "1000", kInvoice, CheckNumberUse::Unused},
        {"9999", "1000", kInvoice, CheckNumberUse::Unused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " " + c.account + " " + std::to_string(c.invoice));
        EXPECT_EQ(vlmap::FindCheckNumberUse(c.number, c.account, c.invoice), c.use);
    }
}

TEST_F(DuplicateCheckNumber, CardPaymentsAreNoChecks) {
    for (uint32_t id : {kInvoice + 2, kInvoice + 3}) {
        addInvoice(id, [](APINVBRecord& inv) {
            inv.PrePaid = 2;
            inv.CheckNo = "Card";
        });
        saveInvoice(id);
    }
    EXPECT_EQ(vlmap::FindCheckNumberUse("Card", "1000", kInvoice + 2), CheckNumberUse::Unused);
}

TEST_F(DuplicateCheckNumber, TheUserKeepsOrGivesUpTheNumber) {
    struct Case {
        const char* number;
        int button;  // 0: no question
        const char *text, *kept;
        bool accepted;
    };
    const Case cases[] = {
        {"5001", 1,
         "Check number 5001 has already been posted.|Are you sure you want to use this check number?", "", false},
        {"5001", 2, "Check number 5001 has already been posted.|", "5001", true},
        {"6001", 1,
         "Check number 6001 has already been used on another unposted invoice.|Are you sure you want to use this "
         "check number?",
         "", false},
        {"7001", 0, "", "7001", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        APINVBRecord inv = storedInvoice(kInvoice);
        inv.CheckNo = c.number;
        if (c.button) user.answer(c.button, "Duplicate Check Number Warning");
        const std::size_t shown = user.messages().size();
        EXPECT_EQ(vlmap::ConfirmCheckNumber(inv.CheckNo, inv.CheckingAccount, inv.InvoiceID, vlmap::kTradeFormTexts.checkNumberBreak), c.accepted);
        EXPECT_EQ(inv.CheckNo, c.kept);
        if (c.button) {
            ASSERT_EQ(user.messages().size(), shown + 1);
            const rt::MessageBox& box = user.messages().back();
            EXPECT_EQ(box.text.substr(0, std::string(c.text).size()), c.text);
            EXPECT_EQ(box.icon, rt::Icon::Exclamation);
            EXPECT_EQ(box.buttons, "&No|&Yes");
        } else {
            EXPECT_EQ(user.messages().size(), shown);
        }
        expectPaymentFilesSound();
    }
}

}  // namespace
}  // namespace invoicetest
