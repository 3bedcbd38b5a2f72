// A lien waiver made from an earlier payment: which payments are listed for a
// cutoff date, how the list sorts, and the row the chosen payment makes.

#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "lien_books.h"
#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/invoice_files.h"
#include "suite/data/globals.h"
#include "suite/data/payment_files.h"
#include "suite/misc/posting.h"
#include "support/opened_files.h"
#include "suite/misc/check_books.h"
#include "vlmap/liens/services.h"

namespace lientest {
namespace {

constexpr const char* kWindow = "Create a Lien Waiver from a Previous Payment";
const rt::Date kToday = checkbooks::June30;

// An invoice of `vendor` paid by one payment, posted by a check run of its
// own; the clerk's fields the books leave out (job, co-payee, invoice date,
// cost code) are set before the run.
struct Paid {
    uint32_t id = 0;
    uint32_t vendor = 12;
    const char* check = "1001";
    const char* job = "J1";
    rt::Date date = kToday;
    const char* amount = "100.00";
    const char* retention = "0";
    uint32_t coPayee = 0;
    uint8_t payType = 0;
};

void paid(const Paid& p) {
    const rt::Decimal amount = rt::Decimal::fromText(p.amount), retention = rt::Decimal::fromText(p.retention);
    const std::string approved = (amount + retention).toText(2);
    const bool card = std::string(p.check) == "Card";
    checkbooks::invoice({.id = p.id, .vendor = p.vendor, .type = retention.isZero() ? "T" : "S",
                         .approved = approved.c_str(), .retention = p.retention, .pending = p.amount,
                         .pendingRetention = p.retention});
    checkbooks::payment({.id = p.id, .invoice = p.id, .check = p.check,
                         .paid = p.amount, .retention = p.retention, .payType = card ? uint8_t(1) : p.payType,
                         .date = p.date});
    {
        vlmtest::OpenedFiles files{&API, &APIP};
        API.InvoiceID = p.id;
        ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0) << rt::ERROR();
        API.InvoiceDate = p.date - 10;
        API.CostCode = "0300";
        ASSERT_EQ(API.PUT(), 0) << rt::ERROR();
        APIP.RecordID = p.id;
        ASSERT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0) << rt::ERROR();
        APIP.JobID = p.job;
        APIP.CoPayee = p.coPayee;
        ASSERT_EQ(APIP.PUT(), 0) << rt::ERROR();
    }
    checkbooks::postCheckRun({p.id});
}

// The checks listed, in list order.
std::string listed(rt::Window& w) {
    std::string checks;
    const rt::ListBox& list = w.control("?PAYMENTLIST").list();
    for (int row = 1; row <= list.rowCount(); ++row) checks += rt::CLIP(list.cell(row, 3)) + " ";
    return checks;
}

std::string date(rt::Date d) { return rt::FORMAT(static_cast<long long>(d), "@d1"); }

class LienFromPayment : public LienBooks {};

// The window opens on 360 days back; payments dated 360 days ahead or later
// are never listed. A later date drops rows; an earlier one reads the span
// it lacks and merges it by date, newest first. The calendar (its button or
// F2) loads as typing does; Select on an empty list makes nothing.
TEST_F(LienFromPayment, TheCutoffDateBoundsThePayments) {
    paid({.id = 1, .check = "101", .date = kToday - 360});
    paid({.id = 2, .check = "102", .date = kToday - 361});
    paid({.id = 3, .check = "103", .date = kToday + 359});
    paid({.id = 4, .check = "104", .date = kToday + 360});
    paid({.id = 5, .check = "105", .date = kToday - 30});
    paid({.id = 6, .check = "106", .job = "", .date = kToday - 30});
    paid({.id = 7, .check = "099", .date = kToday - 30});
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(listed(w), "103 099 105 101 ");
            EXPECT_EQ(rt::CLIP(w.control("?PAYMENTLIST").list().columns[3].header), "Date[-]");
        })
        .type("?LOC:CUTOFFDATE", date(kToday - 31))
        .inspect([](rt::Window& w) { EXPECT_EQ(listed(w), "103 099 105 "); })
        .type("?LOC:CUTOFFDATE", date(kToday - 400))
        .inspect([](rt::Window& w) { EXPECT_EQ(listed(w), "103 099 105 101 102 "); })
        .key("?LOC:CUTOFFDATE", rt::keys::F2)
        .answerDate(kToday - 100)
        .inspect([](rt::Window& w) { EXPECT_EQ(listed(w), "103 099 105 "); })
        .press("?CALENDAR")
        .cancelDate()
        .inspect([](rt::Window& w) { EXPECT_EQ(listed(w), "103 099 105 "); })
        .type("?LOC:CUTOFFDATE", date(kToday + 400))
        .press("?SELECT")
        .inspect([](rt::Window& w) { EXPECT_EQ(listed(w), ""); })
        .press("?CLOSE");
    LookupAPLien();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APLIEN"), "0\n");
}

// A check with a waiver of its vendor hides all its payments, whatever their
// job; another vendor's waiver on the same number hides nothing; card
// payments are always listed; an EFT payment is compared as stored.
TEST_F(LienFromPayment, AWaiverOfTheVendorHidesItsCheck) {
    paid({.id = 1, .vendor = 12, .check = "1001", .job = "J2"});
    paid({.id = 2, .vendor = 13, .check = "1001", .job = "J1", .date = kToday - 1});
    paid({.id = 3, .vendor = 12, .check = "Card", .date = kToday - 2});
    paid({.id = 4, .vendor = 14, .check = "EFT501", .date = kToday - 3, .payType = 3});
    paid({.id = 5, .vendor = 14, .check = "EFT502", .date = kToday - 4, .payType = 3});
    waiver({.vendor = 12, .check = "1001", .job = "J1"});
    waiver({.vendor = 12, .check = "Card"});
    waiver({.vendor = 14, .check = "501"});
    user.window(kWindow)
        .inspect([](rt::Window& w) { EXPECT_EQ(listed(w), "1001 Card EFT501 EFT502 "); })
        .press("?CLOSE");
    LookupAPLien();
}

// A waiver is for money that was paid: once the void of check 1002 is
// posted, neither its payment nor the reversing row (of -1,180.25) is
// offered; the check voided but not yet posted still is.
TEST_F(LienFromPayment, AVoidedCheckIsNotOffered) {
    paid({.id = 1, .check = "1001"});
    paid({.id = 2, .check = "1002", .date = kToday - 1, .amount = "1180.25"});
    paid({.id = 3, .check = "1003", .date = kToday - 2});
    for (auto [check, net, date, posting] :
         {std::tuple{"1002", "1180.25", kToday - 1, true}, {"1003", "100.00", kToday - 2, false}}) {
        vlmtest::OpenedFiles files{&APVD};
        APVD.CLEAR();
        APVD.VendorID = 12;
        APVD.CheckNumber = check;
        APVD.CheckDate = date;
        APVD.CheckingAccount = "1000";
        APVD.NetAmount = rt::Decimal::fromText(net);
        APVD.VoidMethod = "R";
        APVD.FiscalPeriod = 6;
        APVD.VoidReason = "Lost in the mail";
        ASSERT_EQ(APVD.ADD(), 0) << rt::ERROR();
        if (!posting) continue;
        checkbooks::markPosting("Accounts Payable Invoice Voids");
        DECIMALVARIABLE = 0;
        POSTTYPE = 10;
        POSTINGCONTROL();
        ASSERT_EQ(POSTTYPE, 99);
    }
    ASSERT_EQ(sql("SELECT CheckNumber, AmountPaid FROM APINVPMT WHERE Reverses <> 0"), "1002|-118025\n");
    user.window(kWindow).inspect([](rt::Window& w) { EXPECT_EQ(listed(w), "1001 1003 "); }).press("?CLOSE");
    LookupAPLien();
}

// A payment of ten billion shows whole in the list.
TEST_F(LienFromPayment, TheWidestAmountsShowWhole) {
    paid({.id = 1, .check = "1001", .amount = "10000000000.00"});
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rt::CLIP(rt::LEFT(w.control("?PAYMENTLIST").list().cell(1, 5), 30)), "10,000,000,000.00");
        })
        .press("?CLOSE");
    LookupAPLien();
}

// The headers sort ascending, then descending; Shift gives the opening order
// back; the chosen row stays chosen.
TEST_F(LienFromPayment, TheHeadersSortTheList) {
    paid({.id = 1, .vendor = 14, .check = "201", .date = kToday - 3, .amount = "50.00"});
    paid({.id = 2, .vendor = 12, .check = "202", .date = kToday - 1, .amount = "70.00"});
    paid({.id = 3, .vendor = 13, .check = "203", .date = kToday - 2, .amount = "60.00"});
    const auto header = [](rt::Window& w, int column) {
        return rt::CLIP(w.control("?PAYMENTLIST").list().columns[std::size_t(column - 1)].header);
    };
    user.window(kWindow)
        .inspect([](rt::Window& w) { EXPECT_EQ(listed(w), "202 203 201 "); })
        .click("?PAYMENTLIST", {.row = 3, .column = 3})
        .click("?PAYMENTLIST", {.row = 0, .column = 5})
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(listed(w), "201 203 202 ");
            EXPECT_EQ(header(w, 5), "Amount[+]");
            EXPECT_EQ(header(w, 4), "Date");
            EXPECT_EQ(w.control("?PAYMENTLIST").list().selected, 1);
        })
        .click("?PAYMENTLIST", {.row = 0, .column = 5})
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(listed(w), "202 203 201 ");
            EXPECT_EQ(header(w, 5), "Amount[-]");
        })
        .click("?PAYMENTLIST", {.row = 0, .column = 5, .modifiers = rt::keys::Shift})
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(listed(w), "202 203 201 ");
            EXPECT_EQ(header(w, 4), "Date[-]");
            EXPECT_EQ(header(w, 5), "Amount");
            EXPECT_EQ(w.control("?PAYMENTLIST").list().selected, 3);
        })
        .press("?CLOSE");
    LookupAPLien();
}

// Select makes a row of the previous runs: the amount paid alone, the
// invoice date as its cutoff, the paid date as its check date, the cost code
// and co-payee of the payment.
TEST_F(LienFromPayment, SelectMakesAWaiverOfThePreviousRuns) {
    paid({.id = 1, .vendor = 12, .check = "1001", .date = kToday - 5, .amount = "100.00", .retention = "10.00",
          .coPayee = 13});
    user.window(kWindow).press("?SELECT");
    LookupAPLien();
    EXPECT_EQ(sql("SELECT VendorID, CheckNumber, Amount, CheckDate = " + std::to_string(kToday - 5) +
                  ", CutoffDate = " + std::to_string(kToday - 15) +
                  ", JobID, CostCode, CurrentRun, CoPayee, Print, DISPUTED FROM APLIEN"),
              "12|1001|10000|1|1|J1|0300|0|Ridge Framing|0|0\n");
}

// A double click makes the waiver of the row clicked; a payment whose job
// or co-payee vendor is missing is listed and makes its row all the same.
TEST_F(LienFromPayment, ADoubleClickMakesTheWaiverOfItsRow) {
    paid({.id = 1, .vendor = 12, .check = "301", .date = kToday - 1});
    paid({.id = 2, .vendor = 13, .check = "302", .job = "J9", .date = kToday - 2, .amount = "45.50", .coPayee = 99});
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(listed(w), "301 302 ");
            EXPECT_EQ(rt::CLIP(w.control("?PAYMENTLIST").list().cell(2, 6)), "J9");
            EXPECT_EQ(rt::CLIP(w.control("?PAYMENTLIST").list().cell(2, 7)), "");
        })
        .doubleClick("?PAYMENTLIST", {.row = 2, .column = 2});
    LookupAPLien();
    EXPECT_EQ(sql("SELECT VendorID, CheckNumber, Amount, JobID, CurrentRun, CoPayee FROM APLIEN"),
              "13|302|4550|J9|0|\n");
}

}  // namespace
}  // namespace lientest
