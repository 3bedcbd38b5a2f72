// The checks before a selection: the vendor's payment notes, its policies
// and certificates (asked about for one invoice, collected for Select
// All), a disputed amount, a hold, and an invoice without amounts.

#include "vlmap/payments/select_checks.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "runtime/store/errors.h"
#include "select_fixture.h"
#include "suite/books/books.h"
#include "suite/data/call_log.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/payments/ap_pay_select_routines.h"

namespace paytest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SelectChecks : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        addInvoice(1, 100, "S", "100.00");
    }
    // The vendor with one policy (general liability) expiring on `expires`.
    void insuredVendor(rt::Date expires, uint8_t warnInvoice = 1, uint8_t warnAdvance = 1) {
        // Written through the open vendor file, whose buffer the checks read.
        APV.CLEAR();
        APV.VendorID = 100;
        APV.VendorName = "Ridge Lumber";
        APV.Active = 1;
        APV.Type = "V";
        APV.LiabFile = 1;
        APV.LiabExpire = expires;
        APV.WarnInvoice = warnInvoice;
        APV.WarnAdvance = warnAdvance;
        ASSERT_EQ(APV.ADD(), 0) << rt::ERROR();
    }
    static void dropVendor() {
        APV.CLEAR();
        APV.VendorID = 100;
        if (APV.GET(APV.key("KEYVENDORID")) == 0) {
            ASSERT_EQ(APV.DELETE(), 0);
        }
    }
    bool checkInvoice() {
        list({1});
        readInvoice(1);
        return vlmap::PassSingleInvoiceChecks(state);
    }
    void addNote(uint8_t type, const std::string& text) {
        NOTE.CLEAR();
        NOTE.VendorID = 100;
        NOTE.Heading = "Pay by Friday";
        NOTE.Note = text;
        NOTE.RemindType = type;
        ASSERT_EQ(NOTE.ADD(), 0) << rt::ERROR();
    }
};

// A policy that expired asks (No ends the command); one expiring from
// today up to 29 days ahead is a notice; the 30th day and later say nothing.
TEST_F(SelectChecks, PoliciesAskOrNotice) {
    struct Case {
        int days;  // expiry from today
        const char* message;
        int answer;
        bool passes;
    } cases[] = {
        {-1, "The General Liability Insurance for Ridge Lumber expired on 6/14/26.|Are you certain", 1, false},
        {-1, "General Liability Expired", 2, true},
        {0, "The General Liability Insurance for Ridge Lumber will expire on 6/15/26.", 1, true},
        {29, "General Liability Expiration Notice", 1, true},
        {30, "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        dropVendor();
        insuredVendor(kToday + c.days);
        if (*c.message) user.answer(c.answer, c.message);
        EXPECT_EQ(checkInvoice(), c.passes);
    }
}

TEST_F(SelectChecks, CertificatesAreAskedAboutInTurn) {
    insuredVendor(0);
    for (auto [document, days] : {std::pair{"Bond", 5}, std::pair{"Safety Plan", -3}}) {
        EXP.CLEAR();
        EXP.VendorID = 100;
        EXP.Document = document;
        EXP.ExpireDate = kToday + days;
        EXP.Certificate = 1;
        ASSERT_EQ(EXP.ADD(), 0);
    }
    user.answer(1, "The Bond for Ridge Lumber will expire on 6/20/26.")
        .answer(1, "The Safety Plan for Ridge Lumber expired on 6/12/26.|Are you certain");
    EXPECT_FALSE(checkInvoice());
}

// Select All asks nothing: a vendor's expired cover leaves its invoices
// out and is listed once; an expiring one is listed once and selected.
TEST_F(SelectChecks, SelectAllCollectsTheVendorsCover) {
    struct Case {
        int days;
        bool passes;
        std::vector<std::string> expired, expiring;
    } cases[] = {
        {-1, false, {"General Liability Insurance for Ridge Lumber expired 6/14/26"}, {}},
        {10, true, {}, {"General Liability Insurance for Ridge Lumber will expire 6/25/26"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        dropVendor();
        insuredVendor(kToday + c.days);
        state = {};
        for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(vlmap::PassBatchInsuranceCheck(state), c.passes);
        auto texts = [](const std::vector<vlmap::InsuranceLine>& q) {
            std::vector<std::string> t;
            for (const vlmap::InsuranceLine& l : q) t.push_back(l.text.str());
            return t;
        };
        EXPECT_EQ(texts(state.ExpiredInsuranceQueue), c.expired);
        EXPECT_EQ(texts(state.ExpiringInsuranceQueue), c.expiring);
    }
}

TEST_F(SelectChecks, DisputedAmountAndHold) {
    books::vendor({.id = 100, .name = "Ridge Lumber"});
    struct Case {
        const char* disputed;
        uint8_t hold;
        const char* reason;
        std::vector<std::pair<int, std::string>> answers;
        bool passes;
    } cases[] = {
        {"12.50", 0, "", {{2, "This invoice has a disputed amount of 12.50.|"}}, true},
        {"12.50", 0, "", {{1, "Select Despite Disputed Amount?"}}, false},
        {"0", 1, "Short shipped", {{1, "held for the following reason:||Short shipped||"}}, false},
        {"0", 1, "", {{1, "This invoice is currently held and cannot be selected"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.disputed) + c.reason);
        readInvoice(1);
        API.NotApproved = rt::Decimal::fromText(c.disputed);
        API.HoldPayment = c.hold;
        API.HoldReason = c.reason;
        ASSERT_EQ(API.PUT(), 0);
        for (const auto& [button, text] : c.answers) user.answer(button, text);
        EXPECT_EQ(checkInvoice(), c.passes);
    }
}

// An invoice without amounts may be marked paid, which takes its row out
// of the list; either way it is not selected.
TEST_F(SelectChecks, InvoiceWithoutAmountsMayBeMarkedPaid) {
    books::vendor({.id = 100, .name = "Ridge Lumber"});
    readInvoice(1);
    API.ApprovedAmount = 0;
    API.PreTaxAmount = 0;
    ASSERT_EQ(API.PUT(), 0);
    for (int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        user.answer(answer, "Mark Invoice Paid?");
        EXPECT_FALSE(checkInvoice());
        readInvoice(1);
        EXPECT_EQ(API.PayStatusFlag, answer == 1 ? "P" : "O");
        EXPECT_EQ(state.list.count(), answer == 1 ? 0 : 1);
    }
}

// Notes of types 2 and 3 are shown, type 1 (invoice entry's) is not; a
// blank at or after every 50th character breaks the line.
TEST_F(SelectChecks, VendorNotesForPaymentSelection) {
    books::vendor({.id = 100, .name = "Ridge Lumber"});
    addNote(1, "Only at invoice entry");
    const std::string longText = std::string(49, 'a') + " " + std::string(30, 'b') + "x" + std::string(19, 'c') + " d";
    addNote(2, longText);
    addNote(3, "Both");
    list({1});
    user.answer(1, "Vendor (100) Ridge Lumber|Pay by Friday|" + std::string(49, 'a') + "|" + std::string(30, 'b') +
                       "x" + std::string(19, 'c') + "|d")
        .answer(1, "Vendor (100) Ridge Lumber|Pay by Friday|Both");
    vlmap::ShowVendorNote(state.list.row(1));
    EXPECT_EQ(user.messages().front().title, "Important Vendor Note");
}

}  // namespace
}  // namespace paytest
