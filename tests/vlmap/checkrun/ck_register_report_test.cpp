// The check register report: which checks a format lists and in what order,
// the amounts of each band, the export, the PDF and its e-mail.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ck_register_fixture.h"
#include "suite/books/books.h"
#include "support/cut_texts.h"
#include "support/damaged_rows.h"
#include "support/mail_message.h"
#include "runtime/picture.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "vlmap/checkrun/ck_register_report.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/report_readback.h"

namespace registertest {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A date as the export writes it: left-justified.
std::string dateText(rt::Date date) {
    // The format may pad with leading blanks, which the export does not keep. A text of blanks
    // alone would make `substr` throw, so the date given here must print as something.
    const std::string text = rt::FORMAT(date, "@d1");
    return text.substr(text.find_first_not_of(' '));
}

// The first column of every line but the totals.
std::vector<std::string> listedChecks(const std::vector<std::string>& lines) {
    // `i + 1 < size` drops the last line, the totals, and also holds for no lines at all, where
    // `size - 1` would wrap around. A second payment line of a check starts with a TAB and would
    // give an empty text here, so this suits checks that take one line each, as those of
    // RegisterSelection do.
    std::vector<std::string> checks;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) checks.push_back(lines[i].substr(0, lines[i].find('\t')));
    return checks;
}

// Checks without payments, of three vendors, over three periods and dates,
// beside entries of another source, another account and without a number.
class RegisterSelection : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The three values differ, and "east" is stored in small letters so that the condition
        // "EAST" below can only match it when case is ignored.
        books::vendor({.id = 1, .name = "Alpha Supply", .more = [](APVENDORRecord& v) { v.UD11 = "West"; }});
        books::vendor({.id = 2, .name = "Beta Builders", .more = [](APVENDORRecord& v) { v.UD11 = "east"; }});
        books::vendor({.id = 3, .name = "Gamma Glass", .more = [](APVENDORRecord& v) { v.UD11 = "North"; }});
        // Ids and check numbers run in different orders: entry 1 is check 100 and entry 2 is check
        // 99. A list in entry order, or in plain text order, would put 100 first and fail.
        addEntry({.id = 1, .checkNo = "100", .amount = "100", .vendor = 1});
        addEntry({.id = 2, .checkNo = "99", .amount = "50", .vendor = 2});
        // Check 1000 differs from the others in date and period as well as vendor, so the period,
        // date and vendor cases can each tell it apart.
        addEntry({.id = 3, .checkNo = "1000", .amount = "25", .vendor = 3, .date = kMay1 + 10, .fp = 6});
        addEntry({.id = 4, .checkNo = "Card", .amount = "10", .vendor = 1});
        addEntry({.id = 5, .checkNo = "123456", .amount = "30", .vendor = 2, .date = kMay1 + 20, .fp = 7});
        // This entry and the next two appear in no expected list: one has no check number, one has
        // source "G/L" and one belongs to account 2000. Each is otherwise an ordinary entry of
        // vendor 1, so a single missing test would let it through.
        addEntry({.id = 6, .checkNo = "", .amount = "5", .vendor = 1});
        addEntry({.id = 7, .checkNo = "101", .amount = "5", .vendor = 1, .source = "G/L"});
        addEntry({.id = 8, .checkNo = "102", .amount = "5", .vendor = 1, .account = "2000"});
        // Check 150 keeps vendor 0, the default of Entry. It shows how each vendor limit treats an
        // entry without a vendor.
        addEntry({.id = 9, .checkNo = "150", .amount = "7", .description = "Bank service charge"});
    }
};

// One format and the checks it must list, in order. `shape` sets just the fields that matter to
// the case on a fresh record. The list rows are kept apart because they can be stored only once
// the format has its number.
struct SelectionCase {
    const char* name;
    std::function<void(GLLIMITSRecord&)> shape;
    std::vector<std::pair<const char*, std::pair<uint32_t, const char*>>> listRows;  // list, (number, text)
    std::vector<std::string> checks;
};

// The expected order is that of texts set flush right: shorter ones first, equal lengths by
// character. So 99 precedes 100, "Card" follows 1000 because both have four characters and "1"
// sorts before "C", and 123456 with six characters comes last.
TEST_F(RegisterSelection, EachLimitOfTheFormatSelectsItsChecksInCheckNumberOrder) {
    const SelectionCase cases[] = {
        {"every check", [](GLLIMITSRecord&) {}, {}, {"99", "100", "150", "1000", "Card", "123456"}},
        {"fiscal periods 5 to 6",
         [](GLLIMITSRecord& f) {
             // Both ends count: the checks of period 5 and check 1000 of period 6 stay, and 123456
             // of period 7 goes.
             f.SelectedFP = 1;
             f.FPFrom = rt::Decimal(5);
             f.FPTo = rt::Decimal(6);
         },
         {},
         {"99", "100", "150", "1000", "Card"}},
        {"dates after the first",
         [](GLLIMITSRecord& f) {
             // The range starts a day after kMay1, so the entries with the default date fall out.
             // Checks 1000 (ten days on) and 123456 (twenty days on) remain.
             f.SelectedDates = 1;
             f.DateFrom = kMay1 + 1;
             f.DateTo = kMay1 + 30;
         },
         {},
         {"1000", "123456"}},
        {"numbers 100 to 200 leave the card out",
         [](GLLIMITSRecord& f) {
             // The limits compare as numbers here. As text, "1000" and "123456" would both lie
             // between "100" and "200" and be listed wrongly. The lower bound itself is included.
             f.SelectedChecks = 1;
             f.CheckFrom = "100";
             f.CheckTo = "200";
         },
         {},
         {"100", "150"}},
        {"letters compare as text",
         [](GLLIMITSRecord& f) {
             // With letters as limits the check number is compared as text: "Card" lies between
             // "A" and "Z", while the digits sort before "A".
             f.SelectedChecks = 1;
             f.CheckFrom = "A";
             f.CheckTo = "Z";
         },
         {},
         {"Card"}},
        {"vendors 2 to 3",
         [](GLLIMITSRecord& f) {
             // Check 150 has vendor 0, below the range, so a range that starts above 0 leaves out
             // entries without a vendor.
             f.SelectedRef = 1;
             f.RefFrom = 2;
             f.RefTo = 3;
         },
         {},
         {"99", "1000", "123456"}},
        {"a range from 0 takes entries without a vendor",
         [](GLLIMITSRecord& f) {
             // RefFrom stays 0, so the range 0 to 1 takes check 150 with its vendor 0 along with
             // checks 100 and Card of vendor 1.
             f.SelectedRef = 1;
             f.RefTo = 1;
         },
         {},
         {"100", "150", "Card"}},
        {"the vendor list", [](GLLIMITSRecord& f) { f.SelectedRef = 2; }, {{"VendorID", {3, ""}}}, {"1000"}},
        {"an empty vendor list lists nothing", [](GLLIMITSRecord& f) { f.SelectedRef = 2; }, {}, {}},
        {"a condition on field 11, without regard to case",
         [](GLLIMITSRecord&) {},
         {{"APVendorUD", {11, "EAST"}}},
         {"99", "150", "123456"}},
        {"conditions on fields 0 and 16 are ignored",
         [](GLLIMITSRecord&) {},
         {{"APVendorUD", {0, "x"}}, {"APVendorUD", {16, "x"}}},
         {"99", "100", "150", "1000", "Card", "123456"}},
    };
    // The formats pile up in one company as the cases run. List rows are stored under their own
    // format's number, so those of an earlier case must not affect a later one.
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        GLLIMITSRecord shape;
        c.shape(shape);
        const uint32_t format = addFormat(shape);
        // The format comes first because its number keys these rows. With SelectedRef 2 and no
        // rows, no check is listed, not all of them. The field 11 condition drops vendors 1 and 3
        // but keeps check 150, which has no vendor to test.
        for (const auto& [list, row] : c.listRows) addListRow(format, list, row.first, row.second);
        const std::vector<std::string> lines = printedLines(format);
        EXPECT_THAT(listedChecks(lines), ElementsAreArray(c.checks));
        // A run that lists no check must still print its totals line. The assertion also guards
        // `back()`, which is undefined on an empty vector.
        ASSERT_FALSE(lines.empty());
        // listedChecks skips the last line unseen, so this proves that it was the totals: four
        // empty columns and then the amounts.
        EXPECT_THAT(lines.back(), ::testing::StartsWith("\t\t\t\t"));
    }
}

// Payments of trade and subcontract invoices, a co-payee, a reversal, a
// check whose vendor is gone and payments that do not belong to the check.
class RegisterAmounts : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        books::vendor({.id = 1, .name = "Alpha Supply"});
        books::vendor({.id = 2, .name = "Beta Builders"});
        books::vendor({.id = 3, .name = "Gamma Glass"});
        addInvoice(201, 1, "T-1");
        addInvoice(202, 1, "T-2");
        addInvoice(203, 1, "T-3");
        // A subcontract invoice with retention 1,000 of which 400 is billed, so 600 is still held.
        // Its payment of 900 plus 100 retention gives a net of 1,000, and the row shows 1,600 less
        // 600 for the same 1,000.
        addInvoice(204, 2, "S-1", "S", "1000", "400");
        addInvoice(205, 3, "T-5");
        addEntry({.id = 20, .checkNo = "2001", .amount = "2980", .vendor = 1});
        // Three payments share one check: 980 + 1,000 + 1,000 make its 2,980. The discount of 20
        // brings T-1 back to 1,000 before discount.
        addPayment({.invoice = 201, .entry = 20, .checkNo = "2001", .paid = "980", .discount = "20"});
        addPayment({.invoice = 202, .entry = 20, .checkNo = "2001", .paid = "1000"});
        addPayment({.invoice = 203, .entry = 20, .checkNo = "2001", .paid = "1000"});
        addEntry({.id = 21, .checkNo = "2002", .amount = "1000", .vendor = 2});
        // The co-payee is vendor 3, whose name joins that of vendor 2 in the vendor cell with
        // "AND".
        addPayment({.invoice = 204, .entry = 21, .checkNo = "2002", .paid = "900", .retention = "100", .coPayee = 3});
        // A debit entry prints as -50.00 and lowers the check total. It has no payments, so its
        // line carries the text about missing detail.
        addEntry({.id = 22, .checkNo = "2003", .amount = "50", .vendor = 1, .debitCredit = "D"});
        // No vendor 9 exists, so the cell shows the id with an error text. The payment has posted
        // 2, not the usual 1, and so does not count as detail.
        addEntry({.id = 23, .checkNo = "2004", .amount = "40", .vendor = 9});
        addPayment({.invoice = 205, .entry = 23, .checkNo = "2004", .paid = "40", .posted = 2});
        // The first payment shows although its journal, 9, differs from the entry's 8. The second,
        // of the same invoice, gets no line of its own, and the third points at entry 99, so
        // sharing the check number alone does not make it part of this check.
        addEntry({.id = 24, .checkNo = "2005", .amount = "75", .vendor = 3, .journal = 8});
        addPayment({.invoice = 205, .entry = 24, .checkNo = "2005", .paid = "75", .journal = 9});
        addPayment({.invoice = 205, .entry = 24, .checkNo = "2005", .paid = "20", .journal = 9});
        addPayment({.invoice = 205, .entry = 99, .checkNo = "2005", .paid = "30"});
    }
};

TEST_F(RegisterAmounts, EachPaymentShowsItsAmountsAndTheChecksAreTotalledOnce) {
    const std::string d = dateText(kMay1);
    // The check amount stands only on the first line of a check, so 2,980 enters the total once
    // despite three payment lines: 2,980 + 1,000 - 50 + 40 + 75 = 4,045.
    const std::vector<std::string> expected = {
        "2001\t" + d + "\t(1) Alpha Supply\tT-1\t1,000.00\t20.00\t0.00\t0.00\t980.00\t2,980.00",
        "\t\t\tT-2\t1,000.00\t0.00\t0.00\t0.00\t1,000.00",
        "\t\t\tT-3\t1,000.00\t0.00\t0.00\t0.00\t1,000.00",
        "2002\t" + d + "\t(2) Beta Builders AND Gamma Glass\tS-1\t0.00\t0.00\t1,600.00\t600.00\t1,000.00\t1,000.00",
        "2003\t" + d + "\t(1) Alpha Supply\t\t-50.00\t\t\tNo transaction detail available\t\t-50.00",
        "2004\t" + d + "\t(9) Invalid Vendor ID in GLTrans.\t\t40.00\t\t\tNo transaction detail available\t\t40.00",
        "2005\t" + d + "\t(3) Gamma Glass\tT-5\t75.00\t0.00\t0.00\t0.00\t75.00\t75.00",
        "\t\t\t\t3,075.00\t20.00\t1,600.00\t600.00\t\t4,045.00",
    };
    EXPECT_THAT(printedLines(addFormat()), ElementsAreArray(expected));
}

TEST_F(RegisterAmounts, GenericModeDropsTheSubcontractColumns) {
    GENERIC = 1;
    const std::vector<std::string> lines = printedLines(addFormat());
    // printedLines leaves out the five heading lines, so the column headings are read from the
    // queue itself. That works only after the run has filled it.
    ASSERT_TRUE(RXQUEUE.get(4));
    EXPECT_EQ(RXQUEUE.RXLINE.str(), "\t\t\t\tChecks to Vendors\t");
    ASSERT_TRUE(RXQUEUE.get(5));
    EXPECT_EQ(RXQUEUE.RXLINE.str(), "Check #\tDate\tVendor\tInvoice #\tInvoice Amount\tDisc. Taken\tNet\tCheck Amount");
    // Three lines for check 2001, one for each of the other four checks and the totals. It is an
    // assertion because the lines are indexed up to 7 below.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], "\t\t\tT-2\t1,000.00\t0.00\t1,000.00");
    EXPECT_EQ(lines[4], "2003\t" + dateText(kMay1) + "\t(1) Alpha Supply\t\t-50.00\tNo transaction detail available\t\t-50.00");
    EXPECT_EQ(lines[7], "\t\t\t\t3,075.00\t20.00\t\t4,045.00");
}

// The PDF the e-mail button makes, in landscape with readability bars, read
// back by qpdf and pdftotext, and the message by a MIME parser. The body is
// the signed-on user's text even while the user buffer holds another row.
TEST_F(RegisterAmounts, TheEmailedPdfCarriesTheRegisterAndTheSignedOnUsersText) {
    // XYZ is stored and also loaded into the user buffer, so a report that took its body from the
    // buffer, without reading the signed-on user's row, would send the wrong words.
    addUser("XYZ", "Somebody else's words.");
    USR.USERID = "XYZ";
    USR.EmailText = "Somebody else's words.";
    MM.TOADDRESS = "owner@harbour.example";
    MM.TONAME = "Owner";
    MM.SUBJECT = "May checks";
    GLLIMITSRecord shape;
    shape.Orientation = "L";
    shape.ColorBars = 1;
    shape.BarColor = 14155735;
    REPORTFILTER = std::to_string(addFormat(shape));
    // The whole script is laid down before the run, since PrintAPCkRegister goes through all its
    // windows before it returns. The PDF is made after the preview closes, not at the press of the
    // button.
    user.window("Generating Report").window("Print Preview").press("?Extra:1").press("?Close").window("Generating PDF");
    PrintAPCkRegister();
    EXPECT_EQ(GLOBALRESPONSE, 1);
    const std::string pdf = dir.file("AP Check Register.pdf");
    const pdftest::ToolRun check = pdftest::runTool({"qpdf", "--check", pdf});
    EXPECT_EQ(check.status, 0) << check.output;
    ASSERT_EQ(pdftest::pageCount(pdf), 1);
    const std::string page = pdftest::pageText(pdf, 1);
    // The PDF ends the text about missing detail with a full stop, which the export lines do not
    // have.
    for (const char* text : {"Harbour Builders", "Accounts Payable Check Register", "Run:", "Checks to Subcontractors",
                             "(2) Beta Builders AND Gamma Glass", "No transaction detail available.", "2,980.00",
                             "4,045.00", "Checking Account: 1000"})
        EXPECT_THAT(page, HasSubstr(text));
    // PDF sizes are in points, 72 to the inch: 792 x 612 is 11 by 8.5 inches, a letter page on its
    // side.
    EXPECT_THAT(pdftest::infoValue(pdf, "Page size"), HasSubstr("792 x 612"));
    const auto messages = filesIn(dir, "Outbox", ".eml");
    ASSERT_EQ(messages.size(), 1u);
    const std::string attached = dir.file("attached.pdf");
    // Reading the message also saves its attachment to `attached`, which must happen before the
    // byte comparison below.
    EXPECT_EQ(vlmtest::readMailMessage(messages.front(), attached),
              "Owner <owner@harbour.example> | May checks | The register is attached. | AP Check Register.pdf\n");
    EXPECT_EQ(pdftest::runTool({"cmp", pdf, attached}).status, 0);
}

// The export button writes the TAB-separated lines; a second parser reads
// them against the golden file, column by column.
TEST_F(RegisterAmounts, TheExportReadsBackAsTheGoldenTable) {
    GLLIMITSRecord shape;
    // Vendors 1 to 3 leave out check 2004, whose vendor 9 does not exist.
    shape.SelectedRef = 1;
    shape.RefFrom = 1;
    shape.RefTo = 3;
    REPORTFILTER = std::to_string(addFormat(shape));
    const std::string file = dir.file("register.txt");
    user.window("Generating Report").window("Print Preview");
    reporttest::ReportReadback::exportPreview(user, file);
    PrintAPCkRegister();
    // The golden file is found beside this source by the path the compiler was given, so the
    // source tree must be there when the test runs.
    const fs::path golden = fs::path(__FILE__).parent_path() / "golden" / "check_register_export.txt";
    // `zip` stops at the shorter table, so the script prints both line counts as well. A differing
    // row adds a line of output, which makes the exact comparison below fail and shows the row.
    // With QUOTE_NONE a quote mark is an ordinary character.
    const pdftest::ToolRun read = pdftest::runTool({"python3", "-c", R"(import csv, sys
def rows(name):
    with open(name, newline='', encoding='cp1252') as f:
        return list(csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE))
got, want = rows(sys.argv[1]), rows(sys.argv[2])
for n, (g, w) in enumerate(zip(got, want), 1):
    if g != w:
        print('line', n, g, '!=', w)
print(len(got), 'lines', len(want), 'wanted')
)",
                                                    file, golden.string()});
    EXPECT_EQ(read.output, "17 lines 17 wanted\n");
}

// A TAB, CR or LF in a vendor's name or an invoice number stays inside its
// cell: the export read by a second parser gives the check's row its ten
// cells, the texts with blanks where the control characters stood.
TEST_F(RegisterAmounts, ControlCharactersInAVendorNameStayInTheirCell) {
    books::vendor({.id = 4, .name = "Tab\tRidge\r\nSupply"});
    addInvoice(206, 4, "T\t6");
    addEntry({.id = 25, .checkNo = "2006", .amount = "60", .vendor = 4});
    addPayment({.invoice = 206, .entry = 25, .checkNo = "2006", .paid = "60"});
    REPORTFILTER = std::to_string(addFormat());
    const std::string file = dir.file("register.txt");
    user.window("Generating Report").window("Print Preview");
    reporttest::ReportReadback::exportPreview(user, file);
    PrintAPCkRegister();
    // The first list holds the check's own row. The second catches a piece of the vendor's name
    // that landed in some other row, and must be empty.
    const pdftest::ToolRun read = pdftest::runTool({"python3", "-c", R"(import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE))
print([r for r in rows if r[:1] == ['2006']])
print([r for r in rows if 'Ridge' in '|'.join(r) and r[:1] != ['2006']])
)",
                                                    file});
    // Each control character becomes one blank, so CR and LF together leave two between "Ridge"
    // and "Supply".
    EXPECT_EQ(read.output,
              "[['2006', '" + dateText(kMay1) +
                  "', '(4) Tab Ridge  Supply', 'T 6', '60.00', '0.00', '0.00', '0.00', '60.00', '60.00']]\n[]\n");
}

// A vendor cell wider than its 50 characters is cut there by characters:
// the export, read by a second parser as strict UTF-8, gives each check of
// an accented, CJK or four-byte vendor name "(id) " and the name, whole.
TEST_F(RegisterAmounts, AVendorCellIsCutByCharacters) {
    std::string wanted;
    // Raised before use, so the first vendor is 11, clear of vendors 1 to 3 and of the 9 that must
    // stay missing.
    uint32_t vendor = 10;
    for (const std::string& name : vlmtest::cutTexts()) {
        ++vendor;
        books::vendor({.id = vendor, .name = name});
        const std::string check = std::to_string(3000 + vendor);
        addEntry({.id = vendor + 100, .checkNo = check, .amount = "5", .vendor = vendor});
        // The id counts towards the 50 characters: "(11) " takes 5 and leaves 45 for the name.
        wanted += check + "|" + std::string(rt::cutChars("(" + std::to_string(vendor) + ") " + name, 50)) + "\n";
    }
    REPORTFILTER = std::to_string(addFormat());
    const std::string file = dir.file("register.txt");
    user.window("Generating Report").window("Print Preview");
    reporttest::ReportReadback::exportPreview(user, file);
    PrintAPCkRegister();
    // Strict decoding makes the script fail if a cut splits a character's bytes. Checks are picked
    // by the prefix "30", which fits vendors below 100 (3011 is the first) and none of the
    // fixture's 2001 to 2005.
    const pdftest::ToolRun read = pdftest::runTool({"python3", "-c", R"(import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8', errors='strict') as f:
    rows = list(csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE))
for r in rows:
    if r[:1] and r[0].startswith('30'):
        print(r[0] + '|' + r[2])
)",
                                                    file});
    EXPECT_EQ(read.output, wanted);
}

// One format is stored so that the number 77 is what fails, not an empty format file. The 5
// records in the message are the fixture's entries 20 to 24.
TEST_F(RegisterAmounts, AFormatNumberWithoutAFormatPrintsNothingAndSaysSo) {
    addFormat();
    REPORTFILTER = "77";
    user.window("Generating Report").answer(1, "Your Limits have excluded all 5 records!");
    PrintAPCkRegister();
    EXPECT_EQ(GLOBALRESPONSE, 2);
    EXPECT_FALSE(fs::exists(dir.file("AP Check Register.pdf")));
}

// A payment file that cannot be read is no check without detail: the run
// says which file failed and neither prints nor writes its PDF.
TEST_F(RegisterAmounts, ADamagedPaymentFileEndsTheRunWithNothingPrinted) {
    const uint32_t format = addFormat();
    // Invoice 202 is the second of check 2001's three payments, so the failure comes within a
    // check that has other, readable detail. The damage lasts for both runs of the loop.
    const vlmtest::DamagedColumn damaged(dir.path().string(), "APINVPMT", "AmountPaid", "InvoiceID = 202");
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "previewed" : "printed");
        GLO.PRINTPREVIEW = preview ? 1 : 0;
        REPORTFILTER = std::to_string(format);
        user.window(preview ? "Generating Report" : "Printing Report")
            .answer(1, "attempting to access a record from the APINVPMT file.");
        PrintAPCkRegister();
        EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
        EXPECT_EQ(GLOBALRESPONSE, 2);
        EXPECT_TRUE(filesIn(dir, "Spool", ".pdf").empty());
        EXPECT_FALSE(fs::exists(dir.file("AP Check Register.pdf")));
    }
}

// A check whose vendor or invoice row cannot be read is no check of a
// vendor without a name, nor a payment of an invoice without its number and
// retention: the run names the file that failed and puts nothing out.
TEST_F(RegisterAmounts, ADamagedVendorOrInvoiceRowEndsTheRunWithNothingPrinted) {
    const uint32_t format = addFormat();
    struct Case {
        const char* what;
        // A function, not a ready object, so that the damage is done only when its case starts.
        // Built up front, both would be in place together and the vendor failure could hide the
        // invoice one.
        std::function<std::unique_ptr<vlmtest::DamagedColumns>()> damage;
        const char* file;
    };
    const std::string folder = dir.path().string();
    const std::vector<Case> cases = {
        {"the name of check 2001's vendor",
         [&] { return std::make_unique<vlmtest::DamagedColumn>(folder, "APVENDOR", "VendorName", "VendorID = 1"); },
         "APVENDOR"},
        {"the subcontract invoice check 2002 pays",
         [&] { return std::make_unique<vlmtest::DamagedRow>(folder, APINVDeclaration(), "InvoiceID = 204"); },
         "APINV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Held for both runs of this case and let go at the end of the pass, before the next case
        // damages another file.
        const auto damaged = c.damage();
        for (const bool preview : {false, true}) {
            SCOPED_TRACE(preview ? "previewed" : "printed");
            GLO.PRINTPREVIEW = preview ? 1 : 0;
            REPORTFILTER = std::to_string(format);
            user.window(preview ? "Generating Report" : "Printing Report")
                .answer(1, std::string("attempting to access a record from the ") + c.file + " file.");
            PrintAPCkRegister();
            // An assertion, so that steps left over from this run cannot answer for the next one.
            ASSERT_TRUE(user.finished()) << user.pendingSteps();
            EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
            EXPECT_EQ(GLOBALRESPONSE, 2);
            EXPECT_TRUE(filesIn(dir, "Spool", ".pdf").empty());
            EXPECT_FALSE(fs::exists(dir.file("AP Check Register.pdf")));
        }
    }
}

}  // namespace
}  // namespace registertest
