// The invoice proof list over a small company: tagged batches of unposted
// invoices, vendors, a job with its cost lines and posted invoices. Runs
// print directly and the export lines they built are read; the PDF is read
// back by qpdf, pdffonts and pdftotext, the export by Python's csv module.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "support/damaged_rows.h"
#include "support/folder_files.h"
#include "runtime/files.h"
#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/list_rows.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "reports_fixture.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/frame/road/report_readback.h"
#include "vlmap/reports/proof_formats.h"
#include "vlmap/reports/proof_report.h"

namespace {

// The proof list's vendors are in Reno.
void inReno(APVENDORRecord& v) {
    v.City = "Reno";
    v.State = "NV";
    v.Zip = "89501";
}

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

rt::Decimal dec(const std::string& text) { return rt::Decimal::fromText(text); }

// A batch invoice as the test needs it; the rest of the record stays clear.
struct BatchInvoice {
    uint32_t id = 0;
    uint16_t batch = 1;
    uint32_t vendor = 1;
    std::string number;
    std::string amount = "100.00";
    std::string type = "T";
    std::string job = "J1";
    std::string costCode{};
    std::string backCharged = "0";
    std::string backChargeAccount{};
    uint8_t posted = 0;
    uint16_t period = 0;
};

struct Line {
    uint32_t invoice = 0;
    std::string amount;
    std::string detailType = "Job";
    std::string job = "J1";
    std::string costCode = "0100-S";
    std::string account{};
    uint32_t released = 0;  // the posted invoice of a retention line
};

class ProofReportTest : public reportstest::ReportsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open({&APB, &APIB, &APDB, &API, &APV, &ARS, &JCH, &JCC}));
        JOBIDLEN = 6;
        COSTCODELEN = 6;
    }
    static void tag(std::initializer_list<uint16_t> batches) {
        for (uint16_t b : batches) {
            TAGQUE.TAGQUE = b;
            TAGQUE.add();
            vlmtest::OpenedFiles files{&APB};
            APB.CLEAR();
            APB.BatchID = b;
            APB.Description = "May " + std::to_string(b);
            APB.ADD();
        }
    }
    static void addBatchInvoice(const BatchInvoice& b) {
        vlmtest::OpenedFiles files{&APIB};
        APIB.CLEAR();
        APIB.InvoiceID = b.id;
        APIB.BatchNo = std::to_string(b.batch);
        APIB.VendorID = b.vendor;
        APIB.InvoiceNo = b.number;
        APIB.ApprovedAmount = dec(b.amount);
        APIB.Type = b.type;
        APIB.JobID = b.job;
        APIB.CostCode = b.costCode;
        APIB.BackCharged = dec(b.backCharged);
        APIB.BackChargeAccountType = "Job";
        APIB.BackChargeAccount = b.backChargeAccount;
        APIB.PayStatusFlag = "O";
        APIB.Posted = b.posted;
        APIB.FPPosted = b.period;
        ASSERT_EQ(APIB.ADD(), 0) << rt::ERROR();
    }
    static void addLine(const Line& l) {
        vlmtest::OpenedFiles files{&APDB};
        APDB.CLEAR();
        APDB.InvoiceID = l.invoice;
        APDB.DetailType = l.detailType;
        APDB.JobID = l.job;
        APDB.CostCode = l.costCode;
        APDB.ControlAccount = l.account;
        APDB.AccountDisplay = l.detailType == "Job" ? l.job + " " + l.costCode : l.account;
        APDB.Amount = dec(l.amount);
        APDB.TotalAmount = dec(l.amount);
        APDB.AmtRec = dec(l.amount);
        APDB.RecInvID = l.released;
        ASSERT_EQ(APDB.ADD(), 0) << rt::ERROR();
    }
    static void addPosted(uint32_t id, uint32_t vendor, const std::string& number, const std::string& amount,
                          uint16_t period, const std::string& retentionToPost = "0") {
        vlmtest::OpenedFiles files{&API};
        API.CLEAR();
        API.InvoiceID = id;
        API.VendorID = vendor;
        API.InvoiceNo = number;
        API.ApprovedAmount = dec(amount);
        API.FPPosted = period;
        API.RetentionToBePosted = dec(retentionToPost);
        ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
    }
    static void addCostLine(const std::string& job, const std::string& mask, const std::string& budget,
                            const std::string& toDate) {
        vlmtest::OpenedFiles files{&JCC};
        JCC.CLEAR();
        JCC.JobID = job;
        JCC.CostCode = mask;
        JCC.EntryMask = mask;
        JCC.CurrentBudget = dec(budget);
        JCC.CostToDate = dec(toDate);
        ASSERT_EQ(JCC.ADD(), 0) << rt::ERROR();
    }
    static uint32_t addFormat(APLIMITSRecord shape = {}) {
        vlmtest::OpenedFiles files{&APL};
        APL.record() = shape;
        APL.Report = vlmap::reports::kProofReport;
        if (APL.ReportTitle.empty()) APL.ReportTitle = "May proof";
        if (APL.PrintOrder.empty()) APL.PrintOrder = "E";
        if (APL.InvoiceType.empty()) APL.InvoiceType = "B";
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        return APL.LimitID;
    }
    static void addListRow(uint32_t format, const std::string& list, uint32_t number, const std::string& text = "") {
        vlmtest::addListRow({.format = format, .list = list, .number = number, .text = text});
    }
    static APLIMITSRecord nonJob() {
        APLIMITSRecord shape;
        shape.NonJob = 1;
        return shape;
    }

    std::vector<std::string> printed(uint32_t format) { return ReportsTest::printed(format, PrintAPProof); }
    // The lines of `all` that start with `start`.
    static std::vector<std::string> starting(const std::vector<std::string>& all, const std::string& start) {
        std::vector<std::string> found;
        for (const std::string& line : all)
            if (line.starts_with(start)) found.push_back(line);
        return found;
    }
    static std::vector<std::string> containing(const std::vector<std::string>& all, const std::string& part) {
        std::vector<std::string> found;
        for (const std::string& line : all)
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

};

TEST(ProofHash, AnIdAddsItsDigitsAsOneNumberWithoutWrapping) {
    using vlmap::reports::HashOf;
    EXPECT_EQ(HashOf("1000"), rt::Decimal(1000));
    EXPECT_EQ(HashOf("J-12.7"), rt::Decimal(127));
    EXPECT_EQ(HashOf("SHOP"), rt::Decimal(0));
    EXPECT_EQ(HashOf("98765432109876543210"), dec("98765432109876543210"));
}

// Nothing tagged prints nothing; the notice counts every batch invoice.
TEST_F(ProofReportTest, NothingTaggedPrintsNothingAndCountsTheBatchFiles) {
    for (int invoices : {0, 250}) {
        SCOPED_TRACE(invoices);
        for (int i = 1; i <= invoices; ++i) addBatchInvoice({.id = uint32_t(i), .number = "N" + std::to_string(i)});
        REPORTFILTER = std::to_string(addFormat(nonJob()));
        user.window("Generating Report")
            .answer(1, invoices == 0 ? "The primary file has no records!"
                                     : "Your Limits have excluded all 250 records!");
        PrintAPProof();
        EXPECT_EQ(GLOBALRESPONSE, 2);
    }
}

// A batch file that cannot be read to its end is no shorter batch: the run
// says which file failed and prints nothing, neither the invoices read
// before the damaged one nor the lines of the invoice it reached.
TEST_F(ProofReportTest, ADamagedBatchFileEndsTheRunWithNothingPrinted) {
    books::vendor({.id = 1, .name = "Zeta Supply", .more = inReno});
    tag({3});
    for (uint32_t id : {1u, 2u, 3u})
        addBatchInvoice({.id = id, .batch = 3, .vendor = 1, .number = "A" + std::to_string(id)});
    addLine({.invoice = 1, .amount = "100.00", .detailType = "G/L Account", .account = "5000"});
    addLine({.invoice = 1, .amount = "50.00", .detailType = "G/L Account", .account = "5100"});
    struct Case {
        const char* table;
        const char* column;
        const char* where;
    };
    for (const Case& c : {Case{"APINVB", "ApprovedAmount", "InvoiceID = 2"}, Case{"APDETB", "Amount", "rowid = (SELECT MAX(rowid) FROM APDETB)"}}) {
        SCOPED_TRACE(c.table);
        const vlmtest::DamagedColumn damaged(dir.path().string(), c.table, c.column, c.where);
        user.window("Printing Report")
            .answer(1, std::string("attempting to access a record from the ") + c.table + " file.");
        GLO.PRINTPREVIEW = 0;
        REPORTFILTER = std::to_string(addFormat(nonJob()));
        PrintAPProof();
        GLO.PRINTPREVIEW = 1;
        EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
        EXPECT_EQ(GLOBALRESPONSE, 2);
        EXPECT_TRUE(vlmtest::filesEndingIn(dir.path() / "Spool", ".pdf").empty());
    }
}

// Entry order takes the first invoice of each batch, then the second ...;
// vendor order keeps a vendor's invoices together.
TEST_F(ProofReportTest, EntryOrderInterleavesTheTaggedBatches) {
    books::vendor({.id = 1, .name = "Zeta Supply", .more = inReno});
    books::vendor({.id = 2, .name = "Alpha Lumber", .more = inReno});
    tag({3, 4});
    addBatchInvoice({.id = 1, .batch = 3, .vendor = 1, .number = "A1"});
    addBatchInvoice({.id = 2, .batch = 3, .vendor = 2, .number = "A2"});
    addBatchInvoice({.id = 3, .batch = 3, .vendor = 1, .number = "A3"});
    addBatchInvoice({.id = 4, .batch = 4, .vendor = 2, .number = "B1"});
    addBatchInvoice({.id = 5, .batch = 4, .vendor = 1, .number = "B2"});
    addBatchInvoice({.id = 6, .batch = 5, .vendor = 1, .number = "Untagged"});
    struct Case {
        const char* order;
        std::vector<std::string> numbers;
        int headings;
    };
    for (const Case& c : {Case{"E", {"A1", "B1", "A2", "B2", "A3"}, 3}, Case{"V", {"A2", "B1", "A1", "A3", "B2"}, 2}}) {
        SCOPED_TRACE(c.order);
        APLIMITSRecord shape = nonJob();
        shape.PrintOrder = c.order;
        const std::vector<std::string> lines = printed(addFormat(shape));
        std::vector<std::string> numbers;
        for (const std::string& line : lines)
            if (line.find("\tDated: ") != std::string::npos) numbers.push_back(line.substr(0, line.find('\t')));
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(int(containing(lines, "\t\tVendor # ").size()), c.headings);
        EXPECT_EQ(starting(lines, "Batch # 3").size(), 3u);
    }
}

// The format's selection: type, non-job invoices, vendor and job lists and
// ranges, references, and conditions on the vendor's user-defined fields.
TEST_F(ProofReportTest, TheFormatSelectsTheInvoices) {
    books::vendor({.id = 1, .name = "Able", .more = [](APVENDORRecord& v) { inReno(v); v.UD11 = "UNION"; }});
    books::vendor({.id = 2, .name = "Baker", .more = [](APVENDORRecord& v) { inReno(v); v.UD11 = "open shop"; }});
    tag({1});
    addBatchInvoice({.id = 10, .vendor = 1, .number = "TRADE"});
    addBatchInvoice({.id = 11, .vendor = 2, .number = "SUB", .type = "S", .job = "J2"});
    addBatchInvoice({.id = 12, .vendor = 1, .number = "RET", .type = "R"});
    addBatchInvoice({.id = 13, .vendor = 2, .number = "NOJOB", .job = ""});
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
        std::vector<std::pair<std::string, std::pair<uint32_t, std::string>>> rows;
        std::vector<std::string> numbers;
    };
    const std::vector<Case> cases{
        {"both types, non-job", [](APLIMITSRecord&) {}, {}, {"TRADE", "SUB", "RET", "NOJOB"}},
        {"trade only", [](APLIMITSRecord& s) { s.InvoiceType = "T"; }, {}, {"TRADE", "NOJOB"}},
        {"subcontract only", [](APLIMITSRecord& s) { s.InvoiceType = "S"; }, {}, {"SUB"}},
        {"no non-job", [](APLIMITSRecord& s) { s.NonJob = 0; }, {}, {"TRADE", "SUB", "RET"}},
        {"vendor range", [](APLIMITSRecord& s) { s.SelectedVendors = 1, s.VendorFrom = 2, s.VendorTo = 2; }, {},
         {"SUB", "NOJOB"}},
        {"vendor list", [](APLIMITSRecord& s) { s.SelectedVendors = 2; }, {{"VendorID", {1, ""}}},
         {"TRADE", "RET"}},
        {"job list", [](APLIMITSRecord& s) { s.SelectedJobs = 2; }, {{"JobID", {0, "J2"}}}, {"SUB", "NOJOB"}},
        {"job range", [](APLIMITSRecord& s) { s.SelectedJobs = 1, s.JobFrom = "J1", s.JobTo = "J1"; }, {},
         {"TRADE", "RET", "NOJOB"}},
        {"references", [](APLIMITSRecord& s) { s.SelectedRef = 1, s.RefFrom = 11, s.RefTo = 12; }, {},
         {"SUB", "RET"}},
        {"vendor field 11", [](APLIMITSRecord&) {}, {{"APVendorUD", {11, "union"}}}, {"TRADE", "RET"}},
        {"vendor field 16 ignored", [](APLIMITSRecord&) {}, {{"APVendorUD", {16, "union"}}},
         {"TRADE", "SUB", "RET", "NOJOB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APLIMITSRecord shape = nonJob();
        c.shape(shape);
        const uint32_t format = addFormat(shape);
        for (const auto& [list, value] : c.rows) addListRow(format, list, value.first, value.second);
        std::vector<std::string> numbers;
        for (const std::string& line : printed(format))
            if (line.find("\tDated: ") != std::string::npos) numbers.push_back(line.substr(0, line.find('\t')));
        EXPECT_EQ(numbers, c.numbers);
    }
}

// Two subcontract invoices of 2,000.00 on a cost line with 9,000.00 to date
// and a budget of 10,000.00: the first is 1,000.00 over, the second 3,000.00.
// A backcharge of 100.00 is in the grand totals, not the vendor's.
TEST_F(ProofReportTest, OverpaymentsBackchargesAndTotals) {
    books::vendor({.id = 1, .name = "Able", .more = inReno});
    tag({1});
    addCostLine("J1", "0100-S", "10000.00", "9000.00");
    addBatchInvoice({.id = 1, .number = "S1", .amount = "2000.00", .type = "S", .costCode = "0100-S",
                     .backCharged = "100.00", .backChargeAccount = "J1    0200-M"});
    addBatchInvoice({.id = 2, .number = "S2", .amount = "2000.00", .type = "S", .costCode = "0100-S"});
    APLIMITSRecord shape = nonJob();
    shape.Overpayments = 1;
    const std::vector<std::string> lines = printed(addFormat(shape));
    EXPECT_THAT(containing(lines, "Subcontract overpaid by "),
                ElementsAre(HasSubstr("Subcontract overpaid by $1,000.00"),
                            HasSubstr("Subcontract overpaid by $3,000.00")));
    EXPECT_THAT(containing(lines, "Backcharge\t"),
                ElementsAre("\t\tBackcharge\t\t\tJ1 0200-M\t0.00\t-100.00\t0.00\t0.00"));
    EXPECT_THAT(containing(lines, "Total Amount:\t"), ElementsAre("\t\t\t\t\t\t\t\tTotal Amount:\t4,000.00"));
    EXPECT_THAT(containing(lines, "Net Due:\t"), ElementsAre("\t\t\t\t\t\t\t\tNet Due:\t4,000.00"));
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines.back(), "\t\t\t4,100.00\t0.00\t0.00\t100.00\t0.00\t4,000.00");
}

// Duplicates among the vendor's batch invoices (any batch, posted or not)
// and its posted invoices; zero amounts count.
TEST_F(ProofReportTest, DuplicateNumbersAndAmountsAreFound) {
    books::vendor({.id = 1, .name = "Able", .more = inReno});
    books::vendor({.id = 2, .name = "Baker", .more = inReno});
    tag({1});
    addBatchInvoice({.id = 5, .number = "INV-9", .amount = "0.00"});
    addBatchInvoice({.id = 345, .batch = 12, .number = "INV-9", .amount = "50.00"});
    addBatchInvoice({.id = 346, .batch = 12, .number = "AAA", .amount = "0.00"});
    addBatchInvoice({.id = 347, .batch = 12, .vendor = 2, .number = "INV-9", .amount = "0.00"});
    addPosted(678, 1, "INV-9", "10.00", 14);
    addPosted(679, 1, "OTHER", "0.00", 15);
    APLIMITSRecord shape = nonJob();
    shape.DuplicateNumber = 1;
    shape.DuplicateAmount = 1;
    const std::vector<std::string> lines = printed(addFormat(shape));
    EXPECT_THAT(starting(lines, "Duplicate"),
                ElementsAre("Duplicate invoice number in Batch# 12 at Reference# 345",
                            "Duplicate invoice amount in Batch# 12 at Reference# 346 in the Amount of $0.00",
                            "Duplicate invoice number at Reference# 678, FP 14",
                            "Duplicate invoice amount at Reference# 679, FP 15, in the Amount of $0.00"));
}

// A retention line whose posted invoice has nothing left to post is not
// printed but is hashed; a G/L line shows its account with "A".
TEST_F(ProofReportTest, RetentionLinesAndHashTotals) {
    books::vendor({.id = 1, .name = "Able", .more = inReno});
    tag({1});
    addPosted(900, 1, "OLD-1", "500.00", 3, "50.00");
    addPosted(901, 1, "OLD-2", "500.00", 3, "0");
    addBatchInvoice({.id = 1, .number = "R1", .amount = "60.00", .type = "R", .job = "J1", .costCode = "0100-S"});
    addLine({.invoice = 1, .amount = "50.00", .job = "000012", .costCode = "0100", .released = 900});
    addLine({.invoice = 1, .amount = "10.00", .job = "000034", .costCode = "0200", .released = 901});
    addBatchInvoice({.id = 2, .number = "T1", .amount = "25.00"});
    addLine({.invoice = 2, .amount = "25.00", .detailType = "G/L Account", .account = "5000"});
    std::vector<std::string> lines = printed(addFormat(nonJob()));
    EXPECT_THAT(containing(lines, "Ret for Inv #"),
                ElementsAre("\t\t\t\t\tJ1  0100-S\t\tRet for Inv #: OLD-1   Rec #900\t\t50.00"));
    EXPECT_THAT(containing(lines, "5000A"), ElementsAre(HasSubstr("\t5000A\t")));
    // The hash block prints but is not exported; read it from the page text.
    GLO.PRINTPREVIEW = 1;
    EMAILME = 0;
    user.window("Generating Report").window("Print Preview").press("?Extra:1").press("?Close").window(
        "Generating PDF");
    PrintAPProof();
    const std::string page = pdftest::pageText(dir.file("Invoice Proof Listing.pdf"), 1);
    EXPECT_THAT(page, HasSubstr("5 300 46"));  // accounts 100 + 200 + 5000, jobs 12 + 34, in blank-grouped thousands
    EXPECT_THAT(page, ::testing::Not(HasSubstr("Run:")));  // the run's date stands without a caption
}

// With an empty format file the run reads a temporary format, which is gone
// afterwards whatever number the run was given.
TEST_F(ProofReportTest, TheTemporaryFormatIsRemovedWhateverTheRunNamed) {
    tag({1});
    addBatchInvoice({.id = 1, .number = "A1", .job = ""});
    for (const char* filter : {"1", "7", "text"}) {
        SCOPED_TRACE(filter);
        GLO.PRINTPREVIEW = 0;
        REPORTFILTER = filter;
        user.window("Printing Report").answer(1, "Nothing to Print.");  // the temporary format lists no invoice
        PrintAPProof();
        vlmtest::OpenedFiles files{&APL};
        EXPECT_EQ(APL.RECORDS(), 0);
    }
}

// The PDF of a landscape format, read back: sound, fonts embedded, the
// grand totals and the footer's parameter lines where the page puts them.
TEST_F(ProofReportTest, TheLandscapePdfReadsBack) {
    books::vendor({.id = 1, .name = "Able", .more = inReno});
    tag({1});
    addBatchInvoice({.id = 1, .number = "A1", .amount = "1234.50"});
    APLIMITSRecord shape = nonJob();
    shape.Orientation = "L";
    REPORTFILTER = std::to_string(addFormat(shape));
    user.window("Generating Report").window("Print Preview").press("?Extra:1").press("?Close").window(
        "Generating PDF");
    PrintAPProof();
    const std::string pdf = dir.file("Invoice Proof Listing.pdf");
    reportstest::expectLandscapePdf(pdf);
    const reportstest::PageMarks marks = reportstest::pageMarks(pdf, "Grand");
    ASSERT_TRUE(marks.word && marks.footer);
    EXPECT_NEAR(marks.word->xMin, (500 + 100 * 1.3) * 0.072, 2.0);
    EXPECT_NE(marks.footer->text, "APLimits");
    EXPECT_THAT(pdftest::pageText(pdf, 1), HasSubstr("Gross Due: 1 234.50"));
}

// The invoice heading read back by pdftotext -bbox, with amounts at the
// widest their picture prints (19 characters, and "#"s past it): every word
// stays inside its column, every amount clear of its caption, and the
// discount date and its age stand beside the due date and its age.
TEST_F(ProofReportTest, TheInvoiceHeadingKeepsEachFigureInItsColumn) {
    books::vendor({.id = 1, .name = "Able", .more = inReno});
    tag({1});
    addBatchInvoice({.id = 7, .number = "INV-2025-0001", .amount = "1234567890.12"});
    {
        vlmtest::OpenedFiles files{&APIB};
        APIB.InvoiceID = 7;
        ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
        APIB.Discount = dec("9999999999999.99");
        APIB.Retention = dec("-999999999999.99");
        APIB.NotApproved = dec("888888888888.88");
        APIB.InvoiceDate = rt::TODAY() - 40;
        APIB.DueDate = rt::TODAY() - 10;
        APIB.DiscountExpires = rt::TODAY() - 30;
        APIB.PurchaseOrderID = "PO-WWWW-000123";
        APIB.HoldPayment = 1;
        APIB.HoldReason = "Waiting for the lien release";
        ASSERT_EQ(APIB.PUT(), 0) << rt::ERROR();
    }
    REPORTFILTER = std::to_string(addFormat(nonJob()));
    user.window("Generating Report").window("Print Preview").press("?Extra:1").press("?Close").window(
        "Generating PDF");
    PrintAPProof();
    const std::vector<pdftest::Word> words = pdftest::pageWords(dir.file("Invoice Proof Listing.pdf"));
    auto first = [&](const std::string& text) {
        for (const pdftest::Word& w : words)
            if (w.text == text) return w;
        ADD_FAILURE() << text << " not on the page";
        return pdftest::Word{};
    };
    // Each line's columns, their left edges in thousandths of an inch from
    // the print area's left edge: the status runs on over the empty dates on
    // line 2, the description over the status and dates on line 4, the cost
    // column to the edge where no date block stands beside it.
    struct Line {
        const char* caption;  // the amount's caption that names the line
        std::vector<int> columns;
    };
    const Line lines[] = {{"Amount:", {0, 1400, 2700, 3450, 5000, 5900, 6700}},
                          {"Discount:", {0, 1400, 3450, 5000, 5900, 6700}},
                          {"Retention:", {0, 1400, 3100, 3450, 5000}},
                          {"App:", {0, 3450, 5000}}};
    std::string printed;
    for (const Line& line : lines) {
        const pdftest::Word caption = first(line.caption);
        std::vector<pdftest::Word> on;
        for (const pdftest::Word& w : words)
            if (std::abs(w.yMin - caption.yMin) < 1) on.push_back(w);
        std::sort(on.begin(), on.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        auto columnOf = [&](double x) {
            std::size_t c = 0;
            while (c + 1 < line.columns.size() && x >= (500 + line.columns[c + 1]) * 0.072 - 0.5) ++c;
            return c;
        };
        for (std::size_t i = 0; i < on.size(); ++i) {
            printed += on[i].text + " ";
            EXPECT_EQ(columnOf(on[i].xMin), columnOf(on[i].xMax)) << on[i].text << " crosses into the next column";
            // The amount's first word stands clear right of its caption.
            if (on[i].text == line.caption && i + 1 < on.size()) {
                EXPECT_GT(on[i + 1].xMin - on[i].xMax, 1.5) << line.caption << " meets " << on[i + 1].text;
            }
        }
        printed += "|";
    }
    EXPECT_THAT(printed, HasSubstr("Amount: 1 234 567 890.12 Cost Information Invoice"));
    EXPECT_THAT(printed, HasSubstr("Discount: ################### X Due: -10 DAYS Expires: -30 DAYS |"))
        << "past the picture, #s";
    EXPECT_THAT(printed, HasSubstr("Retention: -999 999 999 999.99 Default Job:"));
    EXPECT_THAT(printed, HasSubstr("App: 888 888 888 888.88 PO Number: PO-WWWW-000123 |"))
        << "the PO number under the default job";
    auto date = [](rt::Date d) {
        const std::string text = rt::FORMAT(d, "@d1");
        return text.substr(text.find_first_not_of(' '));
    };
    EXPECT_THAT(printed, HasSubstr("Invoice " + date(rt::TODAY() - 10) + " Discount " + date(rt::TODAY() - 30) + " |"))
        << "the discount's date beside the due date";
}

// The export through the previewer's button, read by a second parser.
TEST_F(ProofReportTest, TheExportReadsBackCellByCell) {
    books::vendor({.id = 1, .name = "Able", .more = inReno});
    tag({1});
    addBatchInvoice({.id = 7, .number = "A1", .amount = "1234.50"});
    REPORTFILTER = std::to_string(addFormat(nonJob()));
    const std::string file = dir.file("proof.txt");
    user.window("Generating Report").window("Print Preview");
    reporttest::ReportReadback::exportPreview(user, file);
    PrintAPProof();
    const pdftest::ToolRun read = pdftest::runTool({"python3", "-c", R"(import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE))
print(rows[1][0], '|', rows[3], '|', rows[4][:3], '|', [r[:2] for r in rows if r[:1] == ['Batch # 1']], '|',
      [r for r in rows if r[:1] == ['Report Parameters:']])
)",
                                                    file});
    EXPECT_EQ(read.output,
              "Payables Pre-Post Proof Report | ['Invoice #', 'Status', 'Dates', '', 'Amounts', 'Detail Information'] "
              "| ['Able', '', 'Vendor # 1'] | [['Batch # 1', 'Proof Reference # 7']] | [['Report Parameters:']]\n");
}

// The proof browse and form: a plain list without favourites or copies; a
// new format with the proof's defaults; a typed vendor From fills the To,
// and Load Defaults keeps the title and drops the lists; Print runs the
// report on the saved format.
TEST_F(ProofReportTest, TheBrowseAndFormKeepAProofFormat) {
    books::vendor({.id = 4, .name = "Able", .more = inReno});
    tag({1});
    addBatchInvoice({.id = 1, .vendor = 4, .number = "A1"});
    user.window("Invoice Proof Listing")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.find("?Favorite"), nullptr);
            EXPECT_EQ(w.find("?Duplicate"), nullptr);
        })
        .press("?Insert:2")
        .window("Adding a Proof Listing  (New)")
        .inspect([](rt::Window&) {
            EXPECT_EQ(APL.Report.str(), "Invoice Proof Listing");
            EXPECT_EQ(APL.PrintOrder.str(), "E");
            EXPECT_EQ(APL.InvoiceType.str(), "B");
            EXPECT_EQ(APL.NonJob, 1);
            EXPECT_EQ(APL.Orientation.str(), "P");
            EXPECT_EQ(APL.UserID.str(), "ABC");
        })
        .type("?APL:ReportTitle", "Able only")
        .choose("?APL:SelectedVendors", 3)
        .type("?APL:VendorFrom", "4")
        .inspect([](rt::Window&) { EXPECT_EQ(APL.VendorTo, 4u); })
        .press("?OK")
        .window("Invoice Proof Listing")
        .press("?Print")
        .window("Generating Report")
        .window("Print Preview")
        .press("?Close")
        .window("Invoice Proof Listing")
        .press("?Close");
    BrowseAPProofLimits();
    ASSERT_TRUE(RXQUEUE.get(5));
    EXPECT_EQ(RXQUEUE.RXLINE.str(), "Able\t\tVendor # 4\t\t");
    vlmtest::OpenedFiles files{&APL};
    APL.SET();
    ASSERT_EQ(APL.NEXT(), 0);
    EXPECT_EQ(APL.ReportTitle.str(), "Able only");
    EXPECT_EQ(APL.SelectedVendors, 1);
    EXPECT_EQ(APL.VendorFrom, 4u);
    EXPECT_EQ(APL.VendorTo, 4u);
    EXPECT_EQ(APL.ModifyDate, rt::TODAY());  // OK dates the format it saves
}

}  // namespace

namespace {

// In generic mode the job choices, the invoice type and the two job-cost
// options cannot be seen, and every button, Orientation and Load Defaults
// stay inside the window of 159.
TEST_F(ProofReportTest, GenericModeShowsNoJobChoicesAndKeepsTheButtonsInside) {
    GENERIC = 1;
    user.window("Invoice Proof Listing")
        .press("?Insert:2")
        .window("Adding a Proof Listing  (New)")
        .inspect([](rt::Window& w) {
            for (const char* use : {"?APL:NonJob", "?APL:Overpayments", "?APL:SelectedJobs", "?APL:InvoiceType",
                                    "?EditJobList", "?JobUD", "?APL:JobFrom"})
                EXPECT_TRUE(w.control(use).hidden) << use;
            EXPECT_EQ(w.height(), 159);
            for (const char* use : {"?SaveAndPrint", "?OK", "?Cancel", "?Help", "?LoadDefaults", "?APL:Orientation"}) {
                const rt::Control& c = w.control(use);
                EXPECT_LE(c.y + c.height(), 159) << use;
                EXPECT_FALSE(c.hidden) << use;
            }
        })
        .press("?Cancel")
        .window("Invoice Proof Listing")
        .press("?Close");
    BrowseAPProofLimits();
}

}  // namespace
