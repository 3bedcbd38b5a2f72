// The payment selection window through the scripted user: the list as it
// opens, header clicks, Space and the searches, the commands handing the
// highlighted row to the selecting routines, the limits buttons, the check
// run and the ready-to-pay list keeping REPORTFILTER, Partial Payments
// cancelled, and the closing reminder.

#include "vlmap/payments/ap_pay_select.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/requests.h"
#include "pay_select_fixture.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/pay_limits.h"
#include "vlmap/payments/payment_values.h"

namespace {

constexpr const char* kTitle = "Invoice Payment Selection";

std::string trimmed(const std::string& text) { return rt::CLIP(rt::LEFT(text, text.size())); }
// A total as shown, without its leading blanks.
std::string total(rt::Window& w, const char* use) { return trimmed(w.control(use).text); }

class PaySelectWindow : public paylist::PaySelectFixture {
protected:
    void TearDown() override {
        vlmap::LastSearchKind = "";
        vlmap::ForceDiscount = 0;
        JOBIDLEN = 0;
        paylist::PaySelectFixture::TearDown();
    }
    static void run() {
        GLOBALREQUEST = 0;
        APPaySelect();
    }
    // The invoice numbers of the rows as shown.
    static std::vector<std::string> shown(rt::Window& w) {
        std::vector<std::string> rows;
        const rt::ListBox& list = w.control("?BROWSE:1").list();
        for (int n = 1; n <= list.rowCount(); ++n) rows.push_back(trimmed(list.cell(n, 2)));
        return rows;
    }
    static std::string highlightedInvoice(rt::Window& w) {
        const rt::ListBox& list = w.control("?BROWSE:1").list();
        return list.selected ? trimmed(list.cell(list.selected, 2)) : "";
    }
    static int rowOf(rt::Window& w, const std::string& invoice) {
        const std::vector<std::string> rows = shown(w);
        for (std::size_t n = 0; n < rows.size(); ++n)
            if (rows[n] == invoice) return int(n + 1);
        return 0;
    }
};

// Opening: sorted by name ascending, the totals and prompts of the build,
// the legends while colour coding is on, the focus in the number search.
TEST_F(PaySelectWindow, OpensOnTheListByNameWithItsTotals) {
    user.window(kTitle).inspect([](rt::Window& w) {
        EXPECT_EQ(shown(w), (std::vector<std::string>{"103", "104", "110", "111", "115", "112", "101", "102", "114",
                                                      "113", "105", "106", "107"}));
        const rt::ListBox& list = w.control("?BROWSE:1").list();
        EXPECT_EQ(list.columns[3].header, "Name[+]");
        EXPECT_EQ(list.selected, 1);
        EXPECT_EQ(list.row(1)[0].icon, 4);  // pending by EFT
        EXPECT_EQ(trimmed(list.cell(rowOf(w, "112"), 6)), "* A-112");
        EXPECT_EQ(total(w, "?TOTALSELECTED"), "450.00");
        EXPECT_EQ(total(w, "?TOTALOPENAMOUNT"), "869.00");
        EXPECT_EQ(total(w, "?TOTALOPENRET"), "180.00");
        EXPECT_EQ(total(w, "?TOTALAVAILABLEDISCOUNT"), "6.00");
        EXPECT_TRUE(w.control("?ALLRECORDSPROMPT").visible());
        EXPECT_FALSE(w.control("?RECORDSLIMITEDPROMPT").visible());
        EXPECT_TRUE(w.control("?PARTIALPROMPT").visible());
        EXPECT_TRUE(w.control("?OVERDUEPROMPT").visible());
        EXPECT_EQ(w.focus(), w.number("?NUMERICSEARCHFIELD"));
    });
    user.click("?BROWSE:1", {.row = 0, .column = 4})
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?BROWSE:1").list().columns[3].header, "Name[-]");
            EXPECT_EQ(shown(w).front(), "113");
            EXPECT_EQ(highlightedInvoice(w), "103");  // the row highlighted before the click
        })
        .click("?BROWSE:1", {.row = 0, .column = 8, .modifiers = rt::keys::Shift})
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?BROWSE:1").list().columns[3].header, "Name");
            EXPECT_EQ(shown(w).front(), "112");  // vendor 10 first, by invoice date
        })
        .press("?COLORCODING")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?OVERDUEPROMPT").visible());
            EXPECT_EQ(w.control("?BROWSE:1").list().row(rowOf(w, "101"))[1].fg, rt::kNoColour);
        })
        .press("?CLOSE");
    run();
    EXPECT_EQ(rt::getIni("Brintell Velmora", "PaySelectColorCoding", "",
                         (dir.path() / "settings" / "VYSetup.ini").string()),
              "0");
}

// Space and a double click choose by the row's state; after Space the
// highlight moves one row down. The totals stay the sums of the rows.
TEST_F(PaySelectWindow, SpaceAndDoubleClickSelectOrDeselectTheRow) {
    auto selected = [](rt::Window& w, const char* invoice) {
        return trimmed(w.control("?BROWSE:1").list().cell(rowOf(w, invoice), 14));
    };
    user.window(kTitle)
        .click("?BROWSE:1", {.row = 5})  // 115, nothing selected
        .key("?BROWSE:1", rt::keys::Space)
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(highlightedInvoice(w), "112");
            EXPECT_EQ(selected(w, "115"), "58.00");  // less the discount still available
            EXPECT_EQ(total(w, "?TOTALSELECTED"), "508.00");
        })
        .click("?BROWSE:1", {.row = 8})  // 102, selected in full
        .key("?BROWSE:1", rt::keys::Space)
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(highlightedInvoice(w), "114");
            EXPECT_EQ(selected(w, "102"), "0.00");
            EXPECT_EQ(w.control("?BROWSE:1").list().row(rowOf(w, "102"))[0].icon, 1);
        })
        .doubleClick("?BROWSE:1", {.row = 1, .column = 3})  // 103, part selected
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(selected(w, "103"), "0.00");
            EXPECT_EQ(total(w, "?TOTALSELECTED"), "208.00");
            EXPECT_EQ(total(w, "?TOTALOPENAMOUNT"), "1,110.00");
            EXPECT_EQ(w.focus(), w.number("?BROWSE:1"));
        })
        .press("?CLOSE");
    run();
}

// The searches: a case-blind prefix of the name past its leading blanks, a
// record number, an open amount offered row by row; what is not found says so.
TEST_F(PaySelectWindow, SearchesHighlightTheInvoiceFound) {
    user.window(kTitle)
        .choose("?SEARCHTYPE", "Vendor Name")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?STRINGSEARCHFIELD").visible());
            EXPECT_FALSE(w.control("?NUMERICSEARCHFIELD").visible());
        })
        .type("?STRINGSEARCHFIELD", "zen")
        .inspect([](rt::Window& w) { EXPECT_EQ(highlightedInvoice(w), "113"); })
        .type("?STRINGSEARCHFIELD", "bol")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(highlightedInvoice(w), "103");
            EXPECT_EQ(trimmed(w.control("?STRINGSEARCHFIELD").text), "");
        })
        .choose("?SEARCHTYPE", "Invoice Number")
        .type("?STRINGSEARCHFIELD", "* a")
        .inspect([](rt::Window& w) { EXPECT_EQ(highlightedInvoice(w), "112"); })
        .type("?STRINGSEARCHFIELD", "Q-")
        .answer(1, "Invoice not found")
        .choose("?SEARCHTYPE", "Record Number")
        .type("?NUMERICSEARCHFIELD", "107")
        .inspect([](rt::Window& w) { EXPECT_EQ(highlightedInvoice(w), "107"); })
        .choose("?SEARCHTYPE", "Open Amount")
        .type("?AMOUNTSEARCHFIELD", "80.00")
        .answer(2, "Vendor: 20 -   bolt works")  // Next: 110 passed over
        .answer(1, "Original Amount: $80.00")     // Jump to 111
        .inspect([](rt::Window& w) { EXPECT_EQ(highlightedInvoice(w), "111"); })
        .type("?AMOUNTSEARCHFIELD", "80.00")
        .answer(3, "Open Amount: $80.00")  // Cancel
        .answer(1, "Invoice not found")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(highlightedInvoice(w), "111");
            EXPECT_EQ(trimmed(w.control("?AMOUNTSEARCHFIELD").text), "");
        })
        .click("?BROWSE:1", {.row = 2})
        .press("?DESELECTBUTTON")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?AMOUNTSEARCHFIELD")); })
        .press("?CLOSE");
    run();
    EXPECT_EQ(vlmap::LastSearchKind(), "A");
}

// Change Limits opens the form and shows which prompt the saved limits
// call for; Clear Limits brings back every open invoice.
TEST_F(PaySelectWindow, TheLimitsButtonsRebuildTheList) {
    user.window(kTitle)
        .press("?CHANGELIMITSBUTTON")
        .window("Payment Selection Limits")
        .press("?RETENTIONONLY")
        .press("?OK")
        .window(kTitle)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(shown(w), (std::vector<std::string>{"105", "107"}));
            EXPECT_TRUE(w.control("?RECORDSLIMITEDPROMPT").visible());
            EXPECT_FALSE(w.control("?ALLRECORDSPROMPT").visible());
            EXPECT_EQ(w.control("?BROWSE:1").list().columns[3].header, "Name[+]");
        })
        .press("?CLEARLIMITSBUTTON")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(shown(w).size(), 13u);
            EXPECT_TRUE(w.control("?ALLRECORDSPROMPT").visible());
            EXPECT_FALSE(w.control("?RECORDSLIMITEDPROMPT").visible());
        })
        .press("?CLOSE");
    run();
    ASSERT_TRUE(vlmap::ReadPaymentLimits());
    EXPECT_FALSE(vlmap::AnyLimitSet(APL.record()));
}

// The limits form opens on the shared record (created when missing): a
// vendor range enables its entries, an empty To takes the From, the
// choices saved narrow the list. A job not on file goes to the job lookup;
// without a choice the focus stays. Editing a list opens the editor of the
// record's list and leaves the caller's REPORTFILTER.
TEST_F(PaySelectWindow, TheLimitsFormNarrowsTheList) {
    REPORTFILTER = "caller";
    books::job({.id = "J1", .name = "Main Street School", .more = [](JCHEADERRecord& j) { j.Active = 1; }});
    JOBIDLEN = 2;  // the company's job numbers are two characters long
    suite::PreparedAnswers answers;
    answers.cancel("BROWSEJCHEADER");
    suite::ThreadStandIn installed(answers);
    user.window(kTitle)
        .press("?CHANGELIMITSBUTTON")
        .window("Payment Selection Limits")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?VENDORFROM").disabled);
            EXPECT_TRUE(w.control("?EDITVENDORLIST").disabled);
        })
        .press("?VENDORS:Range")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?VENDORFROM").disabled);
            EXPECT_TRUE(w.control("?EDITVENDORLIST").disabled);
        })
        .type("?VENDORFROM", "20")
        .click("?VENDORTO")
        .inspect([](rt::Window& w) { EXPECT_EQ(trimmed(w.control("?VENDORTO").text), "20"); })
        .type("?VENDORTO", "30")
        .press("?JOBS:Range")
        .type("?JOBTO", "main st")  // the start of a job's name
        .inspect([](rt::Window& w) { EXPECT_EQ(trimmed(w.control("?JOBTO").text), "J1"); })
        .type("?JOBFROM", "NOSUCH")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?JOBFROM")); })
        .type("?JOBFROM", "")
        .type("?JOBTO", "")
        .press("?JOBS:All")
        .press("?VENDORS:List")
        .press("?EDITVENDORLIST")
        .window("Vendor List")
        .press("?Close")
        .window("Payment Selection Limits")
        .press("?VENDORS:Range")
        .press("?INVOICETYPE:Sub")
        .press("?OK")
        .window(kTitle)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(REPORTFILTER, "caller");
            EXPECT_EQ(shown(w), (std::vector<std::string>{"103", "115", "105", "106", "107"}));
            EXPECT_TRUE(w.control("?RECORDSLIMITEDPROMPT").visible());
        })
        .press("?CLOSE");
    run();
    ASSERT_TRUE(vlmap::ReadPaymentLimits());
    EXPECT_EQ(APL.SelectedVendors, 1);
    EXPECT_EQ(APL.VendorFrom, 20u);
    EXPECT_EQ(APL.VendorTo, 30u);
    EXPECT_EQ(APL.InvoiceType, "S");
}

// Each calendar of the limits form sets its own date; the discount dates are
// kept as day numbers. F2 in a date entry opens its calendar.
TEST_F(PaySelectWindow, TheLimitsCalendarsSetTheirDates) {
    struct Case {
        const char* use;
        long long (*stored)();
    } cases[] = {
        {"?DATEFROM", [] { return (long long)APL.DateFrom; }},
        {"?DATETO", [] { return (long long)APL.DateTo; }},
        {"?DUEFROM", [] { return (long long)APL.DueDate; }},
        {"?DUETO", [] { return (long long)APL.DiscountDate; }},
        {"?DISCOUNTFROM", [] { return rt::Decimal(APL.RefFrom).toInt(); }},
        {"?DISCOUNTTO", [] { return rt::Decimal(APL.RefTo).toInt(); }},
    };
    rt::Date date = rt::DATE(3, 1, 2026);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        ++date;
        user.window("Payment Selection Limits")
            .press(std::string(c.use) + ":Calendar")
            .answerDate(date)
            .inspect([&](rt::Window& w) { EXPECT_FALSE(trimmed(w.control(c.use).text).empty()); })
            .key(c.use, rt::keys::F2)
            .cancelDate()
            .press("?OK");
        GLOBALREQUEST = 0;
        UpdateAPPaymentLimits();
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
        ASSERT_TRUE(vlmap::ReadPaymentLimits());
        EXPECT_EQ(c.stored(), (long long)date);
    }
}

// F2 in every entry of the limits form that has a lookup or calendar button
// beside it opens what the button opens: the vendor browse, the job lookup,
// the calendar.
TEST_F(PaySelectWindow, F2InEachLookupEntryOpensItsLookup) {
    enum Opens { Vendors, Jobs, Calendar };
    struct Case {
        const char* use;
        Opens opens;
    };
    const Case cases[] = {{"?VENDORFROM", Vendors}, {"?VENDORTO", Vendors},     {"?JOBFROM", Jobs},
                          {"?JOBTO", Jobs},         {"?DATEFROM", Calendar},    {"?DATETO", Calendar},
                          {"?DUEFROM", Calendar},   {"?DUETO", Calendar},       {"?DISCOUNTFROM", Calendar},
                          {"?DISCOUNTTO", Calendar}};
    // The vendor browse reads the user's rights and shows attachments.
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&IMG, &USR}));
    ASSERT_EQ(USR.OPEN(), 0);
    USR.CLEAR();
    USR.USERID = "TST";
    ASSERT_EQ(USR.ADD(), 0);
    USR.CLOSE();
    suite::PreparedAnswers answers;
    suite::ThreadStandIn installed(answers);
    const auto jobLookups = [] {
        int n = 0;
        for (const suite::Call& call : suite::callLog()) n += call.procedure == "BROWSEJCHEADER";
        return n;
    };
    const int atStart = jobLookups();
    int jobsOpened = 0;
    std::vector<std::string> withButtons;
    user.window("Payment Selection Limits")
        .press("?VENDORS:Range")
        .press("?JOBS:Range")
        .inspect([&](rt::Window& w) {
            for (int n = 1; n <= w.lastControl(); ++n) {
                const rt::Control& c = w.control(n);
                if (c.kind() != rt::ControlKind::Entry) continue;
                if (w.find(c.useName() + ":Lookup") || w.find(c.useName() + ":Calendar"))
                    withButtons.push_back(c.useName());
            }
        });
    for (const Case& c : cases) {
        user.key(c.use, rt::keys::F2);
        switch (c.opens) {
            case Vendors: user.window("Accounts Payable Vendors").press("?Close").window("Payment Selection Limits"); break;
            case Calendar: user.cancelDate(); break;
            case Jobs:
                answers.cancel("BROWSEJCHEADER");
                user.inspect([&jobLookups, atStart, opened = ++jobsOpened, c](rt::Window&) {
                    EXPECT_EQ(jobLookups() - atStart, opened) << c.use << ": the job lookup did not open";
                });
                break;
        }
    }
    user.press("?Cancel");
    GLOBALREQUEST = 0;
    UpdateAPPaymentLimits();
    EXPECT_EQ(answers.pending(), 0u);
    std::vector<std::string> covered;
    for (const Case& c : cases) covered.push_back(c.use);
    std::sort(covered.begin(), covered.end());
    std::sort(withButtons.begin(), withButtons.end());
    EXPECT_EQ(withButtons, covered) << "every entry with a lookup button, and only those";
}

// Viewed, the limits form shows the record read-only and its calendars do
// not open.
TEST_F(PaySelectWindow, TheLimitsFormViewedChangesNothing) {
    user.window("Payment Selection Limits").press("?DUEFROM:Calendar").answerDate(rt::DATE(5, 1, 2026)).press("?OK");
    GLOBALREQUEST = 0;
    UpdateAPPaymentLimits();
    user.window("Payment Selection Limits")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.title, "View Record");
            EXPECT_TRUE(w.control("?DUEFROM").readOnly);
            EXPECT_TRUE(w.control("?RETENTIONONLY").readOnly);
        })
        .press("?DUEFROM:Calendar")
        .key("?DUETO", rt::keys::F2)
        .press("?OK");
    GLOBALREQUEST = cl::ViewRecord;
    UpdateAPPaymentLimits();
    ASSERT_TRUE(vlmap::ReadPaymentLimits());
    EXPECT_EQ(APL.DueDate, rt::DATE(5, 1, 2026));
    EXPECT_EQ(APL.DiscountDate, 0);
}

// Send To writes every listed row under the window's title; the training
// button plays the window's video; View Detail (the button or the right
// button's menu) shows the highlighted invoice.
TEST_F(PaySelectWindow, SendToTrainingAndViewDetail) {
    const std::string sent = (dir.path() / "sent.txt").string();
    user.window(kTitle)
        .press("?SENDTO")
        .answerFile(sent)
        .press("?TRAINING")
        .click("?BROWSE:1", {.row = 8})  // 102
        .press("?VIEW")
        .inspect([](rt::Window&) {
            EXPECT_EQ(suite::lastCall("OVVIEWAPINV").input("DECIMALVARIABLE"), "102.00");
            EXPECT_EQ(suite::lastCall("OVVIEWAPINV").input("BADTYPE"), "*");
        })
        .click("?BROWSE:1", {.row = 1})  // 103
        .rightClick("?BROWSE:1", {.row = 1})
        .answerPopup("View Invoice Detail")
        .press("?CLOSE");
    run();
    EXPECT_EQ(suite::lastCall("OVVIEWAPINV").input("DECIMALVARIABLE"), "103.00");
    EXPECT_EQ(BADTYPE, "");
    EXPECT_EQ(suite::lastCall("PLAYTRAINING").input("topic"), "APPaySel");
    // Each line as its trimmed tab-separated cells.
    std::ifstream in(sent);
    std::vector<std::vector<std::string>> written;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        written.emplace_back();
        std::size_t at = 0;
        for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
            written.back().push_back(trimmed(line.substr(at, tab - at)));
        written.back().push_back(trimmed(line.substr(at)));
    }
    ASSERT_EQ(written.size(), 14u);  // the title and the 13 rows
    EXPECT_EQ(written[0], (std::vector<std::string>{kTitle}));
    ASSERT_EQ(written[1].size(), 14u);
    EXPECT_EQ(written[1][1], "103");
    EXPECT_EQ(written[1][3], "bolt works");
    EXPECT_EQ(written[1][13], "100.00");
    EXPECT_EQ(written[13][1], "107");
}

// The check run and the ready-to-pay list leave the caller's REPORTFILTER;
// after the run the list is read again (a payment changed meanwhile shows),
// the remembered invoice highlighted. The check run cannot open its files
// in this company and says so.
TEST_F(PaySelectWindow, TheCheckRunAndTheListingKeepTheReportFilter) {
    REPORTFILTER = "caller";
    GLO.PRINTPREVIEW = 1;
    user.window(kTitle)
        .click("?BROWSE:1", {.row = 8})  // 102
        .inspect([](rt::Window&) { ASSERT_NO_FATAL_FAILURE(selectPending(102, "0")); })
        .press("?PRINTCHECKS")
        .answer(1, "was not found")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(REPORTFILTER, "caller");
            EXPECT_EQ(highlightedInvoice(w), "102");
            EXPECT_EQ(trimmed(w.control("?BROWSE:1").list().cell(8, 14)), "0.00");
            EXPECT_EQ(total(w, "?TOTALSELECTED"), "250.00");
        })
        .press("?PRINTLISTING")
        .window("Generating Report")
        .window("Print Preview")
        .press("?Close")
        .window(kTitle)
        .rightClick("?PRINTLISTING")
        .answerPopup("Print Report Directly to Default Printer")
        .window("Printing Report")
        .window(kTitle)
        .press("?CLOSE");
    PaySelectWindow::run();
    EXPECT_EQ(REPORTFILTER, "caller");
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);
}

// A cancelled Partial Payments leaves the totals as they were; Select on a
// row asks about its retention when that is all that is open.
TEST_F(PaySelectWindow, CancelledPartialPaymentsKeepTheTotals) {
    user.window(kTitle)
        .click("?BROWSE:1", {.row = 1})
        .press("?CHANGE")
        .window("Selecting an Invoice for Payment")
        .press("?Cancel")
        .window(kTitle)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(total(w, "?TOTALSELECTED"), "450.00");
            EXPECT_EQ(total(w, "?TOTALOPENAMOUNT"), "869.00");
            EXPECT_EQ(total(w, "?TOTALOPENRET"), "180.00");
        })
        .click("?BROWSE:1", {.row = 11})  // 105: retention only
        .press("?PAYINFULLBUTTON")
        .answer(2, "select the retention amount")
        .press("?CLOSE");
    run();
    API.InvoiceID = 105;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    EXPECT_TRUE(rt::Decimal(API.RetentionToBePosted).isZero());
}

// A pending payment changed from the payment options is on file with its
// rows even when the options form is then cancelled: the row shows it.
TEST_F(PaySelectWindow, APendingPaymentChangedThenCancelledShows) {
    user.window(kTitle)
        .click("?BROWSE:1", {.row = 5})  // 115, nothing selected
        .press("?CHANGE")
        .window("Selecting an Invoice for Payment")
        .press("?ChangePending")
        .window("Update Pending Payments")
        .press("?OK")
        .window("Selecting an Invoice for Payment")
        .press("?Cancel")
        .window(kTitle)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(trimmed(w.control("?BROWSE:1").list().cell(5, 14)), "58.00");
            EXPECT_EQ(total(w, "?TOTALSELECTED"), "508.00");
        })
        .press("?CLOSE");
    run();
}

// The reminder counts the pending hand and card rows of every invoice.
TEST_F(PaySelectWindow, ClosingRemindsOfHandPaymentsStillToPost) {
    struct Case {
        int rows;
        const char* text;
    } cases[] = {
        {0, nullptr},
        {1, "You have selected an invoice for payment by HandCheck or Credit Card."},
        {2, "You have selected invoices for payment by HandCheck or Credit Card."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        if (c.rows) { ASSERT_NO_FATAL_FAILURE(payByHand(102, c.rows)); }
        user.window(kTitle).press("?CLOSE");
        if (c.text) user.answer(1, c.text);
        run();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
}

}  // namespace
