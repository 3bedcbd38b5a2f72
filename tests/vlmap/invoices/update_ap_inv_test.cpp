// UpdateAPInv through the scripted user: entering and saving a trade
// invoice, the save's checks in order, the job and duplicate tests, and
// what a cancelled form leaves behind.

#include "vlmap/invoices/update_ap_inv.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "suite/misc/attachments.h"
#include "suite/data/vendor_files.h"
#include "trade_form_fixture.h"
#include "vlmap/batches/entry_values.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/vendors/vendor_name_list.h"

namespace invoicetest {
namespace {

const auto dec = rt::Decimal::fromText;

// The vendor taken into an invoice has its row in the shared vendor-name
// list: added in name order when missing, renamed when its name changed
// since the list was filled.
TEST_F(TradeForm, TheVendorTakenHasItsRowInTheVendorNameList) {
    struct Case {
        const char* name;
        bool filledBefore;
    };
    for (const Case c : {Case{"missing", false}, Case{"renamed", true}}) {
        SCOPED_TRACE(c.name);
        vlmap::VendorNameList.Free();
        if (c.filledBefore) {
            ASSERT_TRUE(vlmap::VendorNameList.Fill({1, 1}));
            ASSERT_EQ(APV.OPEN(), 0);
            APV.VendorID = 42;
            ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
            APV.VendorName = "Abel Steel";
            ASSERT_EQ(APV.PUT(), 0);
            APV.CLOSE();
        }
        user.window(kAddingInvoice).type("?EnteredVendor", "42").close();
        run();
        std::vector<std::pair<uint32_t, std::string>> rows;
        for (const vlmap::VendorNameRow& r : vlmap::VendorNameList.rows())
            rows.emplace_back(r.VQVENDORID, rt::CLIP(r.VQVENDORNAME.str()));
        if (c.filledBefore)
            EXPECT_EQ(rows, (std::vector<std::pair<uint32_t, std::string>>{{42, "Abel Steel"}, {43, "Dale Lumber"}}));
        else
            EXPECT_EQ(rows, (std::vector<std::pair<uint32_t, std::string>>{{42, "Cole Steel"}}));
    }
    vlmap::VendorNameList.Free();
}

TEST_F(TradeForm, ANewInvoiceIsEnteredAndSaved) {
    user.window(kAddingInvoice)
        .type("?EnteredVendor", "42")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?LocalVendorName"), "Cole Steel");
            EXPECT_EQ(text(w, "?APIB:APAccount"), "2000");
        })
        .type("?APIB:InvoiceNo", "A-100");
    addLine("5000", "100.25");
    user.window(kAddingInvoice)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:ApprovedAmount"), "100.25");
            EXPECT_EQ(text(w, "?InvoiceTotal"), "100.25");
        })
        .press("?OK");
    run();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    const std::vector<APINVBRecord> saved = invoices();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].VendorID, 42u);
    EXPECT_EQ(saved[0].InvoiceNo, "A-100");
    EXPECT_EQ(saved[0].Type, "T");
    EXPECT_EQ(saved[0].BatchNo, "1");
    EXPECT_EQ(saved[0].ApprovedAmount.value(), dec("100.25"));
    EXPECT_EQ(saved[0].PreTaxAmount.value(), dec("100.25"));
    EXPECT_EQ(saved[0].DueDate, saved[0].InvoiceDate + 30);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].InvoiceID, saved[0].InvoiceID);
}

}  // namespace
}  // namespace invoicetest

namespace invoicetest {
namespace {

const auto amount = rt::Decimal::fromText;

// OK on a changed invoice: each check of the save in its order, with its
// message and the answer given, saving or keeping the form open.
TEST_F(TradeForm, TheSaveChecksInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> amounts;
        std::function<void()> edit;  // the invoice row, the batch and the company before the form opens
        std::vector<std::pair<int, const char*>> answers;
        bool saved;
    };
    const auto handCheck = [] {
        APIB.PrePaid = 1;
        APIB.CheckNo = "501";
        APIB.CheckingAccount = "1000";
    };
    const Case cases[] = {
        {"no vendor", {"10.00"}, [] { APIB.VendorID = 0; }, {}, false},
        {"no lines", {}, [] {}, {{1, "No Line Items Entered"}}, false},
        {"printed check told, then saved", {"10.00"}, [=] {
             handCheck();
             APIB.CheckPrintCount = 1;
         }, {{1, "Remember to Post This Invoice!"}}, true},
        {"prepaid refused", {"10.00"}, [=] {
             handCheck();
             APB.WarnPrepaid = 1;
         }, {{1, "Confirm Saving of Prepaid Invoice"}}, false},
        {"prepaid confirmed", {"10.00"}, [=] {
             handCheck();
             APB.WarnPrepaid = 1;
         }, {{2, "Confirm Saving of Prepaid Invoice"}}, true},
        {"missing number: enter one", {"10.00"}, [] {
             APIB.InvoiceNo = "";
             SYS.WarnMissingInvoiceNo = 1;
         }, {{1, "Missing Invoice Number"}}, false},
        {"missing number: save without", {"10.00"}, [] {
             APIB.InvoiceNo = "";
             SYS.WarnMissingInvoiceNo = 1;
         }, {{2, "Missing Invoice Number"}}, true},
        {"hand check without number", {"10.00"}, [] {
             APIB.PrePaid = 1;
             APIB.CheckingAccount = "1000";
         }, {}, false},
        {"zero total cancelled", {"0.00"}, [] {}, {{1, "Save Zero Amount Invoice?"}}, false},
        {"zero total continued", {"0.00"}, [] {}, {{2, "Save Zero Amount Invoice?"}}, true},
        {"PST without province", {"10.00"}, [] { APIB.PSTAmount = amount("0.70"); }, {{1, "Missing Information"}},
         false},
        {"at the maximum, cancelled", {"60000.00", "40000.00"}, [] { SYS.MaxInvoiceAmount = amount("100000.00"); },
         {{1, "Amount Exceeds Maximum"}}, false},
        {"above the maximum, continued", {"100000.01"}, [] { SYS.MaxInvoiceAmount = amount("100000.00"); },
         {{2, "Amount Exceeds Maximum"}}, true},
        {"below the maximum", {"99999.99"}, [] { SYS.MaxInvoiceAmount = amount("100000.00"); }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t id = addInvoice("C-1", c.amounts);
        editInvoice(id, c.edit);
        user.window(kChangingInvoice).press("?OK");
        for (const auto& [button, title] : c.answers) user.answer(button, title);
        if (!c.saved) user.window(kChangingInvoice).press("?Cancel");
        run(cl::ChangeRecord, id);
        EXPECT_EQ(GLOBALRESPONSE, c.saved ? cl::RequestCompleted : cl::RequestCancelled);
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        clearInvoices();
    }
}

// "Don't Ask" on the prepaid and missing-number questions saves the invoice
// and turns both warnings off where they are stored: the next OK asks neither.
TEST_F(TradeForm, DontAskTurnsThePrepaidAndMissingNumberWarningsOff) {
    const uint32_t id = addInvoice("D-1", {"10.00"});
    editInvoice(id, [] {
        APIB.PrePaid = 1;
        APIB.CheckNo = "501";
        APIB.CheckingAccount = "1000";
        APIB.InvoiceNo = "";
        APB.WarnPrepaid = 1;
        SYS.WarnMissingInvoiceNo = 1;
    });
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first OK" : "second OK");
        user.window(kChangingInvoice).press("?OK");
        if (first) user.answer(3, "Confirm Saving of Prepaid Invoice").answer(3, "Missing Invoice Number");
        run(cl::ChangeRecord, id);
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
    uint8_t prepaidWarning = 1, numberWarning = 1;
    editInvoice(0, [&] {
        prepaidWarning = APB.WarnPrepaid;
        numberWarning = SYS.WarnMissingInvoiceNo;
    });
    EXPECT_EQ(prepaidWarning, 0);
    EXPECT_EQ(numberWarning, 0);
}

// "Continue" on a zero total makes the invoice a hand-check invoice paid
// from the company's checking account on the invoice date.
TEST_F(TradeForm, AZeroInvoiceContinuedIsPaidByHandCheck) {
    const uint32_t id = addInvoice("Z-1", {"0.00"});
    editInvoice(id, [] { APIB.CheckNo = "77"; });
    user.window(kChangingInvoice).press("?OK").answer(2, "Save Zero Amount Invoice?");
    run(cl::ChangeRecord, id);
    const APINVBRecord saved = invoices().at(0);
    EXPECT_EQ(saved.PrePaid, 1);
    EXPECT_EQ(saved.CheckingAccount, "1000");
    EXPECT_EQ(saved.PaidDate, saved.InvoiceDate);
}

// The header's amounts follow the line sums at the save, and lines that
// all name one job give the invoice that job.
TEST_F(TradeForm, TheSaveTakesTheLineSumsAndTheOneJob) {
    const uint32_t id = addInvoice("S-1", {"100000.10", "0.05"});
    ASSERT_EQ(APDB.OPEN(), 0);
    APDB.SET();
    while (APDB.NEXT() == 0) {
        APDB.DetailType = "Job";
        APDB.JobID = "12000";
        APDB.TaxAmount = amount("0.01");
        APDB.TotalAmount = APDB.Amount.value() + amount("0.01");
        ASSERT_EQ(APDB.PUT(), 0);
    }
    APDB.CLOSE();
    user.window(kChangingInvoice).press("?OK");
    run(cl::ChangeRecord, id);
    const APINVBRecord saved = invoices().at(0);
    EXPECT_EQ(saved.PreTaxAmount.value(), amount("100000.15"));
    EXPECT_EQ(saved.Tax.value(), amount("0.02"));
    EXPECT_EQ(saved.ApprovedAmount.value(), amount("100000.17"));
    EXPECT_EQ(saved.JobID, "12000");
}

// A figure a header field does not take is told with what the field takes,
// and OK stops on it: the invoice is not saved with another figure.
TEST_F(TradeForm, AFigureAFieldDoesNotTakeIsToldAndNeverSavedAsAnother) {
    const uint32_t id = addInvoice("D-1", {"100.00"});
    const char* takes = "takes a number from -999,999,999.99 to 999,999,999.99 with at most 2 decimal places.";
    user.window(kChangingInvoice)
        .type("?APIB:NotApproved", "9999999999999.99")
        .answer(1, takes)
        .press("?OK")
        .answer(1, takes)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number("?APIB:NotApproved"));
            EXPECT_EQ(text(w, "?APIB:NotApproved"), "9999999999999.99");
        })
        .type("?APIB:NotApproved", "25")
        .press("?OK");
    run(cl::ChangeRecord, id);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(invoices().at(0).NotApproved.value(), amount("25.00"));
    EXPECT_EQ(user.messages().at(1).title, "Number Not Taken");
}

// An invoice number the vendor already has: posted, the user may view
// it; in another unposted invoice, the question names that invoice's date.
TEST_F(TradeForm, DuplicateInvoiceNumbersArePointedOut) {
    setCompany([] { SYS.WarnDuplicateInvoiceNo = 1; });
    add(API, [] {
        API.InvoiceID = 500;
        API.VendorID = 42;
        API.InvoiceNo = "P-9";
        API.InvoiceDate = rt::DATE(2, 14, 2026);
        API.Posted = 1;
    });
    const uint32_t other = addInvoice("U-7", {"5.00"});
    user.window(kAddingInvoice)
        .type("?EnteredVendor", "42")
        .type("?APIB:InvoiceNo", "P-9")
        .answer(3, "Duplicate Invoice Warning")
        .type("?APIB:InvoiceNo", "U-7")
        .answer(2, "Duplicate Invoice Warning")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?APIB:InvoiceNo")); })
        .type("?APIB:InvoiceNo", "U-8")
        .press("?Cancel");
    run();
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].text,
              "Invoice Number P-9 from Vendor 42|has already been entered.  The invoice was dated 2/14/26.|"
              "|Would you like to keep this invoice number?");
    EXPECT_EQ(user.messages()[1].text,
              "Invoice Number U-7 from Vendor 42|has already been entered in an existing unposted batch.|"
              "The invoice was dated 3/1/26.|Would you like to keep this invoice number?");
    EXPECT_EQ(suite::lastCall("OVVIEWAPINV").input("DECIMALVARIABLE"), "500.00");
    EXPECT_EQ(suite::lastCall("OVVIEWAPINV").input("BADTYPE"), "*");
    EXPECT_EQ(BADTYPE.str(), "");
    EXPECT_EQ(invoices().size(), 1u) << "the form wrote no row of its own for the test";
    EXPECT_EQ(invoices()[0].InvoiceID, other);
}

// The default job: a number filled up to the job length, a name's start,
// a closed job refused, an inactive one asked about.
TEST_F(TradeForm, TheDefaultJobIsCompletedAndChecked) {
    struct Case {
        const char* typed;
        std::vector<std::pair<int, const char*>> answers;
        const char *job, *name;
    };
    const Case cases[] = {
        {"12", {}, "12000", "Main Street"},
        {"main", {}, "12000", "Main Street"},
        {"20000", {{1, "Job is Closed"}}, "", ""},
        {"30000", {{2, "Assign to Inactive Job?"}}, "", ""},
        {"30000", {{1, "Assign to Inactive Job?"}}, "30000", "Quiet Lane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        user.window(kAddingInvoice).type("?APIB:JobID", c.typed);
        for (const auto& [button, title] : c.answers) user.answer(button, title);
        user.window(kAddingInvoice)
            .inspect([&](rt::Window& w) {
                EXPECT_EQ(text(w, "?APIB:JobID"), c.job);
                EXPECT_EQ(text(w, "?JobName"), c.name);
            })
            .press("?Cancel");
        run();
    }
}

// A change cancelled after lines were added, changed and deleted puts
// them back exactly as they were.
TEST_F(TradeForm, ACancelledChangeRestoresTheLines) {
    const uint32_t id = addInvoice("R-1", {"123456.78", "99999.99", "0.01"});
    ASSERT_EQ(APDB.OPEN(), 0);
    APDB.SET();
    while (APDB.NEXT() == 0) {
        APDB.Quantity = amount("1.2345");
        APDB.UnitCost = amount("100005.123456789");
        APDB.Description = "as entered";
        ASSERT_EQ(APDB.PUT(), 0);
    }
    APDB.CLOSE();
    const std::vector<APDETBRecord> before = lines();
    user.window(kChangingInvoice)
        .inspect([&](rt::Window&) {
            APDB.DetailID = before[0].DetailID;
            ASSERT_EQ(APDB.GET(APDB.key("KEYDETAILID")), 0);
            APDB.Quantity = amount("2");
            APDB.Amount = amount("5.00");
            APDB.Description = "changed";
            ASSERT_EQ(APDB.PUT(), 0);
            APDB.DetailID = before[1].DetailID;
            ASSERT_EQ(APDB.GET(APDB.key("KEYDETAILID")), 0);
            ASSERT_EQ(APDB.DELETE(), 0);
            APDB.CLEAR();
            APDB.DetailID = 900;
            APDB.InvoiceID = id;
            APDB.Amount = amount("1.00");
            ASSERT_EQ(APDB.ADD(), 0);
        })
        .press("?Cancel");
    run(cl::ChangeRecord, id);
    const std::vector<APDETBRecord> after = lines();
    ASSERT_EQ(after.size(), before.size());
    for (const APDETBRecord& line : before) {
        SCOPED_TRACE(line.DetailID);
        const auto again = std::find_if(after.begin(), after.end(),
                                        [&](const APDETBRecord& a) { return a.DetailID == line.DetailID; });
        ASSERT_NE(again, after.end());
        EXPECT_EQ(again->Quantity.value(), amount("1.2345"));
        EXPECT_EQ(again->Amount.value(), line.Amount.value());
        EXPECT_EQ(again->UnitCost.value(), line.UnitCost.value());
        EXPECT_EQ(again->Description, "as entered");
        EXPECT_EQ(again->InvoiceID, id);
    }
}

// A new invoice cancelled after a line, a note and an attachment were
// added leaves none of them, nor a stored copy.
TEST_F(TradeForm, ACancelledNewInvoiceLeavesNothing) {
    const std::string scan = dir.file("scan, March.txt");
    std::ofstream(scan, std::ios::binary) << "scan";
    user.window(kAddingInvoice).type("?EnteredVendor", "42");
    addLine("5000", "20.00");
    user.window(kAddingInvoice)
        .choose("?Sheet", "Attachments")
        .dropFiles("", {scan})
        .answer(1, "Attach?")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?ImageList").list().rowCount(), 1);
            NOTE.CLEAR();
            NOTE.RecordID = 1;
            NOTE.FileName = "APInvB";
            NOTE.EntityID = std::to_string(APIB.InvoiceID);
            NOTE.Note = "call about freight";
            ASSERT_EQ(NOTE.ADD(), 0);
        })
        .press("?Cancel");
    run();
    EXPECT_EQ(user.messages().at(0).text, "Would you like to attach this file|to this invoice?");
    EXPECT_TRUE(invoices().empty());
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(rows(NOTE), 0u);
    EXPECT_EQ(rows(IMG), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Attachments") &&
                 !std::filesystem::is_empty(dir.path() / "Attachments"));
}

// A dropped file whose name holds a comma is one attachment; its stored
// copy reads back byte for byte, and the preview shows the stored copy
// even when the row's path names another file.
TEST_F(TradeForm, AttachmentsAreStoredWhole) {
    const std::string scan = dir.file("Smith, Inc.pdf");
    const std::string content("%PDF-1.4\n\x00\x01\xff binary", 20);
    std::ofstream(scan, std::ios::binary) << content;
    user.window(kAddingInvoice).type("?EnteredVendor", "42");
    addLine("5000", "20.00");
    user.window(kAddingInvoice)
        .choose("?Sheet", "Attachments")
        .dropFiles("", {scan})
        .answer(1, "Attach?")
        .inspect([](rt::Window& w) {
            ASSERT_EQ(w.control("?ImageList").list().rowCount(), 1);
            EXPECT_EQ(text(w, "?ImageList"), "");
            EXPECT_EQ(w.control("?Image").text, "~pdf.gif");
        })
        .press("?OK");
    run();
    ASSERT_EQ(invoices().size(), 1u);
    ASSERT_EQ(IMG.OPEN(), 0);
    IMG.SET();
    ASSERT_EQ(IMG.NEXT(), 0);
    EXPECT_EQ(IMG.Type, "APInvB");
    EXPECT_EQ(IMG.NumericID, invoices()[0].InvoiceID);
    EXPECT_EQ(IMG.Caption, "Smith, Inc.pdf");
    EXPECT_EQ(IMG.ImageType, "PDF");
    std::filesystem::remove(scan);
    ASSERT_EQ(DATAPATH().str().empty(), false);
    EXTRACTIMAGEFILE();
    IMG.CLOSE();
    std::ifstream copy(rt::CLIP(PDFFILENAME.str()), std::ios::binary);
    const std::string read((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
    EXPECT_EQ(read, content);
}

// Choosing the hand-check pay type fills the batch's or the company's
// checking account and the paid date; the vendor's terms give the due date.
TEST_F(TradeForm, ThePayTypeFillsItsAccount) {
    user.window(kAddingInvoice)
        .type("?EnteredVendor", "42")
        .type("?APIB:InvoiceDate", "3/10/2026")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:DueDate"), "4/9/26"); })
        .choose("?APIB:PrePaid", 2)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:CheckingAccount"), "1000");
            EXPECT_EQ(text(w, "?LOC:ACCOUNTDESC"), "Checking");
            EXPECT_EQ(text(w, "?APIB:PaidDate"), "3/10/26");
            EXPECT_FALSE(w.control("?APIB:CheckNo").hidden);
            EXPECT_TRUE(w.control("?APIB:DueDate").hidden);
        })
        .press("?Cancel");
    run();
    EXPECT_EQ(vlmap::RememberedInvoiceDate(), rt::DATE(3, 10, 2026));
}

// F2 in a date or its button offers the calendar on it: the date chosen is
// the field's, an invoice date chosen is taken as if typed (the vendor's
// terms give the due date), and a calendar cancelled leaves the date.
TEST_F(TradeForm, TheCalendarsSetTheirDates) {
    user.window(kAddingInvoice)
        .type("?EnteredVendor", "42")
        .key("?APIB:InvoiceDate", rt::keys::F2)
        .answerDate(rt::DATE(3, 10, 2026))
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:InvoiceDate"), "3/10/26");
            EXPECT_EQ(text(w, "?APIB:DueDate"), "4/9/26");
        })
        .press("?DueDateCalendar")
        .answerDate(rt::DATE(4, 20, 2026))
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:DueDate"), "4/20/26"); })
        .key("?APIB:DueDate", rt::keys::F2)
        .cancelDate()
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:DueDate"), "4/20/26");
            EXPECT_EQ(text(w, "?APIB:InvoiceDate"), "3/10/26");
        })
        .press("?Cancel");
    run();
    EXPECT_EQ(vlmap::RememberedInvoiceDate(), rt::DATE(3, 10, 2026));
}

// An invoice only viewed offers no calendar: neither its button nor F2 in
// its date asks for a date, and the date shown stays the invoice's.
TEST_F(TradeForm, AViewedInvoiceOffersNoCalendar) {
    const uint32_t id = addInvoice("V-1", {"5.00"});
    editInvoice(id, [] { APIB.DueDate = rt::DATE(4, 1, 2026); });
    user.window("View Record")
        .press("?DueDateCalendar")
        .key("?APIB:DueDate", rt::keys::F2)
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:DueDate"), "4/1/26"); })
        .press("?Cancel");
    run(cl::ViewRecord, id);
}

}  // namespace
}  // namespace invoicetest

namespace invoicetest {
namespace {

const auto qty = rt::Decimal::fromText;

// A change of an invoice matched to a purchase order lists the order's
// lines as this invoice bills them: "Not Rec'd" leaves out what posted
// invoices and invoices still in a batch bill, not what an invoice that
// is gone billed.
TEST_F(TradeForm, APurchaseOrderInvoiceListsWhatIsLeftToReceive) {
    const auto addOrderLine = [](uint32_t line, const char* ordered, const char* invoiced) {
        add(POD, [&] {
            POD.POID = 70;
            POD.DetailID = line;
            POD.Description = "Conduit";
            POD.ItemID = line == 1 ? "EMT-34" : "";
            POD.QtyOrdered = qty(ordered);
            POD.QtyInvoiced = qty(invoiced);
            POD.UnitPrice = 2.5;
        });
    };
    const auto addReconciliation = [](uint32_t record, uint32_t line, uint32_t invoice, const char* quantity,
                                      const char* type = "") {
        add(POR, [&] {
            POR.RecordID = record;
            POR.DetailID = line;
            POR.InvoiceID = invoice;
            POR.Type = type;
            POR.QtyInvoiced = qty(quantity);
            POR.Price = 2.5;
            POR.PreTaxAmount = qty(quantity) * qty("2.50");
            POR.TotalAmount = qty(quantity) * qty("2.50");
        });
    };
    const uint32_t id = addInvoice("PO-1", {"7.50"});
    const uint32_t other = addInvoice("PO-2", {"5.00"});
    editInvoice(id, [] {
        APIB.POID = 70;
        APIB.PurchaseOrderID = "7001";
    });
    addOrderLine(1, "10.0000", "2.0000");
    addOrderLine(2, "4.5000", "0");
    addReconciliation(1, 1, id, "3.0000");
    addReconciliation(2, 1, other, "1.2500");
    addReconciliation(3, 1, 999, "4.0000");  // its invoice is gone
    addReconciliation(4, 2, id, "1.0000", "P");
    user.window(kChangingInvoice)
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?POTab").hidden);
            EXPECT_TRUE(w.control("?LinesTab").hidden);
            EXPECT_TRUE(w.control("?EnteredVendor").disabled);
            const rt::ListBox& list = w.control("?POList").list();
            ASSERT_EQ(list.rowCount(), 2);
            EXPECT_EQ(rt::CLIP(list.cell(1, 1)), "(EMT-34) Conduit");
            EXPECT_EQ(rt::CLIP(rt::LEFT(list.cell(1, 2), 20)), "3.7500");   // 10 - 2 - 3 - 1.25
            EXPECT_EQ(rt::CLIP(rt::LEFT(list.cell(1, 3), 20)), "3.0000");   // this invoice
            EXPECT_EQ(rt::CLIP(rt::LEFT(list.cell(2, 2), 20)), "3.5000");   // the "P" row counts as received
            EXPECT_EQ(rt::CLIP(rt::LEFT(list.cell(2, 3), 20)), "0.0000");  // but is not billed by this invoice
        })
        .press("?Cancel");
    run(cl::ChangeRecord, id);
}

// With the wizard on, each step opens one group; reaching the lists with
// no line opens the line form; the setting is written back when the form
// closes.
TEST_F(TradeForm, TheWizardGoesStepByStep) {
    const std::string ini = rt::joinPath(rt::CLIP(INIPATH().str()), "VYSetup.ini");
    rt::putIni("Brintell Velmora", "APTradeInvEntryWizard", "1", ini);
    const auto enabled = [](std::vector<const char*> uses) {
        return [uses](rt::Window& w) {
            for (const char* use : {"?VendorGroup", "?HeaderGroup", "?Sheet", "?TotalsGroup"}) {
                const bool on = std::find(uses.begin(), uses.end(), std::string(use)) != uses.end();
                EXPECT_EQ(w.control(use).disabled, !on) << use;
            }
        };
    };
    user.window(kAddingInvoice)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?OK").text, "&Finish");
            EXPECT_FALSE(w.control("?Next").hidden);
            EXPECT_TRUE(w.control("?OK").disabled);
        })
        .inspect(enabled({"?VendorGroup"}))
        .type("?EnteredVendor", "42")
        .press("?Next")
        .inspect(enabled({"?HeaderGroup"}))
        .press("?Next")
        .window(kAddingLine)
        .press("?Cancel")
        .window(kAddingInvoice)
        .inspect(enabled({"?Sheet"}))
        .press("?Next")
        .inspect(enabled({"?TotalsGroup"}))
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?OK").disabled);
            EXPECT_TRUE(w.control("?Next").disabled);
        })
        .press("?EntryWizard")
        .inspect(enabled({"?VendorGroup", "?HeaderGroup", "?Sheet", "?TotalsGroup"}))
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?OK").text, "&OK"); })
        .press("?Cancel");
    run();
    EXPECT_EQ(rt::getIni("Brintell Velmora", "APTradeInvEntryWizard", "", ini), "0");
}

// Finish at the wizard's last step saves the invoice: OK's pass over the
// fields leaves the wizard's check box alone.
TEST_F(TradeForm, TheWizardsFinishSaves) {
    rt::putIni("Brintell Velmora", "APTradeInvEntryWizard", "1", rt::joinPath(rt::CLIP(INIPATH().str()), "VYSetup.ini"));
    user.window(kAddingInvoice)
        .type("?EnteredVendor", "42")
        .press("?Next")
        .type("?APIB:InvoiceNo", "W-1")
        .press("?Next");
    user.window(kAddingLine)
        .choose("?APDB:DetailType", "G/L Account")
        .type("?APDB:ControlAccount", "5000")
        .type("?APDB:Quantity", "1")
        .type("?APDB:UnitCost", "20.00")
        .press("?OK");
    user.window(kAddingInvoice).press("?Next").press("?OK");
    run();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    ASSERT_EQ(invoices().size(), 1u);
    EXPECT_EQ(invoices()[0].InvoiceNo, "W-1");
}

// Tabs that hold something read in bold; Ctrl+` puts back the value of
// the invoice saved before.
TEST_F(TradeForm, BoldTabsAndTheHistoryKey) {
    const uint32_t id = addInvoice("H-1", {"12.00"});
    add(NOTE, [&] {
        NOTE.RecordID = 5;
        NOTE.FileName = "APInvB";
        NOTE.EntityID = std::to_string(id);
        NOTE.Note = "freight included";
    });
    user.window(kChangingInvoice)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?LinesTab").font.style, rt::WindowFont::kBold);
            EXPECT_EQ(w.control("?NotesTab").font.style, rt::WindowFont::kBold);
            EXPECT_EQ(w.control("?AttachmentsTab").font.style, rt::WindowFont::kRegular);
            EXPECT_EQ(w.control("?DiscountTab").font.style, rt::WindowFont::kRegular);
        })
        .type("?APIB:Description", "Rebar")
        .press("?OK");
    run(cl::ChangeRecord, id);
    user.window(kAddingInvoice)
        .key("?APIB:Description", 704)
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:Description"), "Rebar"); })
        .press("?Cancel");
    run();
}

}  // namespace
}  // namespace invoicetest

namespace invoicetest {
namespace {

// The vendor typed by name on the form: several names beginning with the
// text propose the first and leave the choice to the name list; a name no
// vendor's begins with opens the vendor lookup, and a lookup closed
// without a choice keeps the user on the vendor.
TEST_F(TradeForm, TheVendorIsTypedByNumberOrName) {
    books::vendor({.id = 44, .name = "Cole Stone"});
    add(USR, [] { USR.USERID = "TST"; });  // the vendor lookup reads the user's rights
    user.window(kAddingInvoice)
        .type("?EnteredVendor", "cole st")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?EnteredVendor"), "42");
            EXPECT_EQ(text(w, "?LocalVendorName"), "Cole Steel");
            EXPECT_EQ(w.focus(), w.number("?LocalVendorName"));
        })
        .type("?EnteredVendor", "nobody")
        .window("Accounts Payable Vendors")
        .press("?Close")
        .window(kAddingInvoice)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number("?EnteredVendor"));
            EXPECT_EQ(APIB.VendorID, 0u);
        })
        .type("?EnteredVendor", " 43 ")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?LocalVendorName"), "Dale Lumber");
            EXPECT_EQ(APIB.VendorID, 43u);
        })
        .press("?Cancel");
    run();
}

// The name list offers the vendors of the shared list, as the batch browse
// filled it, and no others: the one chosen there becomes the invoice's
// vendor.
TEST_F(TradeForm, AVendorIsChosenFromTheNameList) {
    books::vendor({.id = 44, .name = "Cole Stone"});
    ASSERT_TRUE(vlmap::VendorNameList.Fill({1, 1}));
    books::vendor({.id = 45, .name = "Cole Stock"});  // added after the fill: not offered until the list is filled again
    user.window(kAddingInvoice)
        .type("?EnteredVendor", "cole st")
        .inspect([](rt::Window& w) {
            std::vector<std::string> names;
            for (const auto& row : w.control("?LocalVendorName").list().rows) names.push_back(row[0].text);
            EXPECT_EQ(names, (std::vector<std::string>{"Cole Steel", "Cole Stone", "Dale Lumber"}));
        })
        .choose("?LocalVendorName", "Cole Stone")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?EnteredVendor"), "44");
            EXPECT_EQ(text(w, "?LocalVendorName"), "Cole Stone");
            EXPECT_EQ(APIB.VendorID, 44u);
        })
        .press("?Cancel");
    run();
}

}  // namespace
}  // namespace invoicetest
