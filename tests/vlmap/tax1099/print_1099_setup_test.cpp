// "1099 Printing Options" through the scripted user: the year it opens on
// and the vendors listed for it, the tags, the refusals of Print, the
// history form behind the user's right, the settings Close keeps, the
// alignment samples and the recalculation; and the 1096 loads that
// Print1099LaserVer asks for by the totals the form runs leave.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/module_company.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/tax1099/print_1099_forms.h"
#include "vlmap/tax1099/print_1099_setup.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace tax1099test {
namespace {

namespace tax = vlmap::tax1099;
constexpr const char* kWindow = "1099 Printing Options";

std::string tags() {
    std::string list;
    for (std::size_t k = 1; TAGQUE.get(k); ++k) list += std::to_string(TAGQUE.TAGQUE) + " ";
    return list;
}

rt::ListBox& list(rt::Window& w) { return w.control("?Browse:1").list(); }
// Row `row`'s vendor number and amount as the list shows them.
std::string shown(rt::Window& w, int row) {
    const auto trim = [](std::string text) { return rt::CLIP(text.erase(0, text.find_first_not_of(' '))); };
    return trim(list(w).cell(row, 2)) + " " + trim(list(w).cell(row, 5));
}

void today(int month, int day, int year) {
    rt::setClock([=] { return rt::ClockReading{rt::DATE(month, day, year), rt::TIME(9, 0)}; });
}

class Setup1099 : public vlmtest::ModuleCompany {
protected:
    Setup1099() : ModuleCompany({.files = {&APH, &APV, &APL, &SYS, &PRS, &USR, &GLT, &APIP, &API, &NOTE, &GLL}}) {}
    void SetUp() override {
        today(3, 10, 2026);
        ModuleCompany::SetUp();
        if (HasFatalFailure()) return;
        vlmtest::OpenedFiles open{&APH, &SYS, &USR};
        USR.CLEAR();
        USR.USERID = "ABC";
        USR.VendorAccess = 1;
        ASSERT_EQ(USR.ADD(), 0);
        SYS.CLEAR();
        SYS.State = "OR";
        SYS.Minimum1099 = rt::Decimal(600);
        ASSERT_EQ(SYS.ADD(), 0);
        struct Vendor {
            uint32_t id;
            const char* name;
            uint8_t form;
        };
        for (Vendor v : {Vendor{1, "Baker Supply", 1}, Vendor{2, "Anchor Bank", 2}, Vendor{3, "Cole Paint", 0},
                         Vendor{4, "Delta Rentals", 1}}) {
            books::vendor({.id = v.id, .name = v.name, .more = [v](APVENDORRecord& r) {
                               r.Print1099 = v.form;
                               r.Print1099Box = v.form == 1 ? 7 : v.form;
                           }});
        }
        struct History {
            uint32_t vendor;
            uint16_t year;
            const char* amount;
        };
        for (History h : {History{1, 2025, "700.00"}, History{2, 2025, "55.10"}, History{3, 2025, "900.00"},
                          History{4, 2024, "300.00"}, History{1, 2024, "650.00"}}) {
            APH.CLEAR();
            APH.VendorID = h.vendor;
            APH.Year = h.year;
            APH.Amount = rt::Decimal::fromText(h.amount);
            ASSERT_EQ(APH.ADD(), 0);
        }
        GLO.PRINTPREVIEW = 1;
    }
    void TearDown() override {
        TAGQUE.free();
        ModuleCompany::TearDown();
    }

    // The saved settings record, read again from the file.
    void readSettings() {
        vlmtest::OpenedFiles open{&APL};
        APL.CLEAR();
        APL.Report = tax::kLimits1099;
        ASSERT_EQ(APL.GET(APL.key("KEYREPORT")), 0);
    }
    rt::Decimal savedMinimum() {
        vlmtest::OpenedFiles open{&SYS};
        SYS.SET();
        EXPECT_EQ(SYS.NEXT(), 0);
        return SYS.Minimum1099;
    }
};

// The window opens on this year from October, else on last year, and
// lists that year's vendors with a 1099 form by name; the spin's years
// and the list follow the year chosen, a year typed outside the spin's
// years taken as the nearest.
TEST_F(Setup1099, TheYearByMonthAndItsVendors) {
    struct Case {
        int month;
        int year;
        int rows;
    };
    for (Case c : {Case{3, 2025, 2}, Case{9, 2025, 2}, Case{10, 2026, 0}, Case{12, 2026, 0}}) {
        today(c.month, 15, 2026);
        user.window(kWindow)
            .inspect([&](rt::Window& w) {
                EXPECT_EQ(rt::CLIP(w.control("?MOD:Year").text), std::to_string(c.year)) << "month " << c.month;
                EXPECT_EQ(w.control("?MOD:Year").range.low, 2022);
                EXPECT_EQ(w.control("?MOD:Year").range.high, 2026);
                EXPECT_EQ(list(w).rowCount(), c.rows) << "month " << c.month;
            })
            .press("?Close");
        Print1099Setup();
        EXPECT_EQ(tax::ModYear, c.year) << "month " << c.month;
    }
    today(3, 10, 2026);
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            ASSERT_EQ(list(w).rowCount(), 2);
            EXPECT_EQ(shown(w, 1), "2 55.10");
            EXPECT_EQ(shown(w, 2), "1 700.00");
            EXPECT_EQ(rt::CLIP(list(w).cell(1, 6)), "INT");
            EXPECT_EQ(rt::CLIP(list(w).cell(2, 6)), "MISC");
        })
        .type("?MOD:Year", "2024")
        .inspect([](rt::Window& w) {
            ASSERT_EQ(list(w).rowCount(), 2);
            EXPECT_EQ(shown(w, 1), "1 650.00");
            EXPECT_EQ(shown(w, 2), "4 300.00");
        })
        .type("?MOD:Year", "1999")
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?MOD:Year").text), "2022"); })
        .press("?Close");
    Print1099Setup();
    EXPECT_EQ(tax::ModYear, 2022);
}

// Tag and Space tag the highlighted vendor and move down, a click on the
// icon tags the row clicked and stays; Tag All takes the year's vendors
// with a form. Print refuses without tags and without a form type, then
// runs the forms checked with the tags, the year and the settings' number.
TEST_F(Setup1099, TagsAndPrintRefusals) {
    user.window(kWindow)
        .press("?Tag")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(tags(), "2 ");
            EXPECT_EQ(list(w).row(1)[0].icon, 2);
            EXPECT_EQ(list(w).selected, 2);
        })
        .key("?Browse:1", rt::keys::Space)
        .click("?Browse:1", {.row = 1, .column = 1})
        .inspect([](rt::Window& w) {
            EXPECT_EQ(tags(), "1 ");
            EXPECT_EQ(list(w).row(1)[0].icon, 1);
            EXPECT_EQ(list(w).row(2)[0].icon, 2);
            EXPECT_EQ(list(w).selected, 1);
        })
        .press("?UntagAll")
        .press("?Print")
        .answer(1, "Please tag one or more vendors for 1099 printing.")
        .press("?TagAll")
        .inspect([](rt::Window&) { EXPECT_EQ(tags(), "1 2 "); })
        .choose("?Sheet1", 2)
        .press("?PrintMISC")
        .press("?PrintINT")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?APL:JobFrom").disabled);
            EXPECT_TRUE(w.control("?APL:RefTo").disabled);
        })
        .press("?APL:PayStatusPaid")
        .press("?Print")
        .answer(1, "Please select to print either Form 1099-MISC, |Form 1099-INT or both.")
        .press("?PrintINT")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?APL:JobFrom").disabled);
            EXPECT_FALSE(w.control("?APL:RefTo").disabled);
        })
        .rightClick("?Print")
        .answerPopup(2)
        .window("Printing Report")
        .window(kWindow)
        .press("?Close");
    Print1099Setup();
    EXPECT_EQ(user.messages().at(0).title, "No Vendors Tagged");
    EXPECT_EQ(user.messages().at(1).title, "No Form Type Selected");
    // The run's hand-over: the tags, the year, a real run, the settings.
    readSettings();
    EXPECT_EQ(REPORTFILTER.str(), std::to_string(APL.LimitID));
    EXPECT_EQ(tax::ModYear, 2025);
    EXPECT_EQ(tax::ModAlignment, 0);
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);
    EXPECT_EQ(APL.PayStatusAsOf, 2);
    EXPECT_EQ(TAGQUE.records(), 0u);
}

// A direct print from the menu that Print refuses leaves the preview on
// for the next report.
TEST_F(Setup1099, ARefusedDirectPrintKeepsThePreview) {
    user.window(kWindow).rightClick("?Print").answerPopup(2).answer(1, "Please tag one").press("?Close");
    Print1099Setup();
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);
}

// Without the right to change vendors the history form is refused; the
// user still tags. With it, a change made in the form shows in the list.
TEST_F(Setup1099, TheHistoryFormFollowsTheUsersRight) {
    {
        vlmtest::OpenedFiles open{&USR};
        USR.USERID = "ABC";
        ASSERT_EQ(USR.GET(USR.key("KEYUSERID")), 0);
        USR.VendorAccess = 0;
        ASSERT_EQ(USR.PUT(), 0);
    }
    user.window(kWindow)
        .press("?Insert")
        .answer(1, "This user is not allowed to make changes|to Vendor records.")
        .press("?Change")
        .answer(1, "This user is not allowed to make changes|to Vendor records.")
        .press("?TagAll")
        .inspect([](rt::Window&) { EXPECT_EQ(tags(), "1 2 "); })
        .press("?Close");
    Print1099Setup();
    EXPECT_EQ(user.messages().at(0).title, "Access Denied");
    {
        vlmtest::OpenedFiles open{&USR};
        ASSERT_EQ(USR.GET(USR.key("KEYUSERID")), 0);
        USR.VendorAccess = 1;
        ASSERT_EQ(USR.PUT(), 0);
    }
    user.window(kWindow)
        .click("?Browse:1", {.row = 2, .column = 3})
        .press("?Change")
        .window("Changing a Vendor Record")
        .type("?APH:Amount", "725.00")
        .press("?OK")
        .window(kWindow)
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, 2), "1 725.00"); })
        .press("?Close");
    Print1099Setup();
    vlmtest::OpenedFiles open{&APH};
    APH.VendorID = 1;
    APH.Year = 2025;
    ASSERT_EQ(APH.GET(APH.key("KEYVENDORYEAR")), 0);
    EXPECT_EQ(APH.Amount.value().toText(), "725.00");
}

// Close keeps the settings of both tabs, the form checks and the company's
// minimum (shown with the currency sign when the company uses one);
// closing the window otherwise keeps neither.
TEST_F(Setup1099, CloseKeepsTheSettingsAndTheMinimum) {
    {
        vlmtest::OpenedFiles open{&SYS};
        SYS.SET();
        ASSERT_EQ(SYS.NEXT(), 0);
        SYS.CurrencyFormat = 1;
        ASSERT_EQ(SYS.PUT(), 0);
    }
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?SYS:Minimum1099").picture(), "@n$-11.2b");
            EXPECT_EQ(rt::CLIP(w.control("?APL:ReportFormat").text), "OR");
        })
        .type("?SYS:Minimum1099", "650")
        .type("?APL:ReportFormat", "wa")
        .type("?APL:NameFrom", "WA-1234")
        .press("?APL:PayStatusUnposted")
        .press("?APL:Overpayments:Radio2")
        .press("?APL:InvoicePrintOrder:Radio2")
        .choose("?Sheet1", 2)
        .press("?PrintMISC")
        .choose("?APL:JobTo", "Lower")
        .type("?APL:RefTo", "5")
        .press("?APL:PayStatusPaid")
        .type("?APL:RefFrom", "-1")
        .type("?APL:LienCPFilename", "Pat Clerk")
        .press("?Close");
    Print1099Setup();
    readSettings();
    EXPECT_EQ(tax::Limits1099::payerState().str(), "WA");
    EXPECT_EQ(tax::Limits1099::stateTaxID().str(), "WA-1234");
    EXPECT_EQ(tax::Limits1099::maskRecipientID(), 1);
    EXPECT_EQ(tax::Limits1099::blankPaper(), 1);
    EXPECT_EQ(tax::Limits1099::printOrder().str(), "A");
    EXPECT_EQ(tax::Limits1099::forms(), tax::FormChoice::IntOnly);
    EXPECT_EQ(tax::Limits1099::intHeight().str(), "Lower");
    EXPECT_EQ(tax::Limits1099::intSpacing(), 5);
    EXPECT_EQ(tax::Limits1099::print1096(), 1);
    EXPECT_EQ(tax::Limits1099::nudge(), -1);
    EXPECT_EQ(tax::Limits1099::contactName().str(), "Pat Clerk");
    EXPECT_EQ(savedMinimum().toText(), "650.00");

    user.window(kWindow)
        .type("?SYS:Minimum1099", "10")
        .choose("?Sheet1", 2)
        .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?PrintMISC").checked); })
        .type("?APL:LienCPFilename", "Someone Else")
        .close();
    Print1099Setup();
    readSettings();
    EXPECT_EQ(tax::Limits1099::contactName().str(), "Pat Clerk");
    EXPECT_EQ(savedMinimum().toText(), "650.00");
}

// An alignment sample keeps the settings, prints the form's sample with
// the 1096 figures and marks cleared.
TEST_F(Setup1099, AlignmentPrintsASample) {
    tax::COUNT1099 = 3;
    tax::TOTAL1099 = rt::Decimal(75);
    tax::MISCPRINTED = "X";
    tax::INTPRINTED = "X";
    user.window(kWindow)
        .choose("?Sheet1", 2)
        .type("?APL:LienCPFilename", "Pat Clerk")
        .press("?AlignMISC")
        .window("Generating Report")
        .window(kWindow)
        .close();
    Print1099Setup();
    EXPECT_EQ(tax::ModAlignment, 1);
    EXPECT_EQ(tax::COUNT1099, 0);
    EXPECT_TRUE(tax::TOTAL1099.value().isZero());
    EXPECT_EQ(tax::MISCPRINTED.str() + tax::INTPRINTED.str(), "");
    readSettings();
    EXPECT_EQ(tax::Limits1099::contactName().str(), "Pat Clerk");
}

// The recalculation asks first; it rebuilds the history from the posted
// payments and the list shows the new amounts.
TEST_F(Setup1099, RecalculationRebuildsTheAmountColumn) {
    {
        vlmtest::OpenedFiles open{&API, &APIP};
        API.CLEAR();
        API.InvoiceID = 1;
        API.VendorID = 1;
        API.Payments = rt::Decimal::fromText("1234.50");
        ASSERT_EQ(API.ADD(), 0);
        APIP.CLEAR();
        APIP.InvoiceID = 1;
        APIP.PaidDate = rt::DATE(5, 2, 2025);
        APIP.Posted = 1;
        APIP.AmountPaid = rt::Decimal::fromText("1234.50");
        ASSERT_EQ(APIP.ADD(), 0);
    }
    user.window(kWindow)
        .press("?Recalc")
        .answer(2, "This program will recalculate Year to Date Paid")
        .inspect([](rt::Window& w) { EXPECT_EQ(list(w).rowCount(), 2); })
        .press("?Recalc")
        .answer(1, "This program will recalculate Year to Date Paid")
        .answer(1, "Figures have been recalculated.")
        .inspect([](rt::Window& w) {
            ASSERT_EQ(list(w).rowCount(), 1);
            EXPECT_EQ(shown(w, 1), "1 1,234.50");
            EXPECT_TRUE(w.control("?RecalcProgress").hidden);
            EXPECT_EQ(w.control("?RecalcProgress").progress, 100);
        })
        .press("?Close");
    Print1099Setup();
    EXPECT_EQ(user.messages().at(2).title, "Process Complete");
}

}  // namespace
}  // namespace tax1099test
