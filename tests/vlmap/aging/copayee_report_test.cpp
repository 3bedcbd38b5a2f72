// The co-payee report through the print server, over posted books where
// three checks name co-payees (two of them share a name): each limit of the
// format letting payments through and keeping them out, the groups and
// their totals, the parameter lines, the bars, a voided check, and the PDF
// and export read back by outside tools.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "aging_reports_fixture.h"
#include "suite/books/books.h"
#include "suite/data/payment_files.h"
#include "suite/misc/posting.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using agingtest::T;

// The fixture turns three payments of the base books into joint payments and gives the limits
// something to tell them apart by. A test stores a format with addCoPayee, makes it current with
// load, queues the windows it expects and then prints. exportOf does the last three steps in one
// call, and checksIn reduces the export to a string such as "1001 1003 1002", which shows both
// which payments passed and their order.
class CoPayeeReport : public agingtest::AgingReports {
protected:
    void SetUp() override {
        // The base set-up has to come first, because coPayee and change edit payments and invoices
        // that it has already put in the books.
        ASSERT_NO_FATAL_FAILURE(AgingReports::SetUp());
        // Vendors 30 and 31 share a name on purpose: grouping by name alone would merge them, so
        // the tests can tell whether the number keeps them apart. By name and then number the
        // order is 30, 31, 25, which is why check 1003 is listed before 1002.
        checkbooks::vendor(30, "Ridge Lumber");
        checkbooks::vendor(31, "Ridge Lumber");
        checkbooks::vendor(25, "Zenith Steel");
        // Checks 1001 and 1002 pay Acme's job invoice 1 jointly with 30 and
        // 25; check 1003 Bolt's held non-job invoice 4 with 31.
        ASSERT_NO_FATAL_FAILURE(coPayee(1, 30, "J2"));
        ASSERT_NO_FATAL_FAILURE(coPayee(2, 25, "J2"));
        ASSERT_NO_FATAL_FAILURE(coPayee(5, 31, ""));
        // Invoice 1 was paid by two checks but holds one CheckNo, here 1002. The limits on period,
        // job and reference number read these invoice fields, so both of its payments pass or fail
        // them together.
        change(1, [] { API.JobID = "J2", API.FPPosted = 6, API.CheckNo = "1002"; });
        // Invoice 4 differs from invoice 1 in period, hold and date, so a limit on one of these
        // can separate check 1003 from the other two. It stays without a job.
        change(4, [] { API.FPPosted = 5, API.HoldPayment = 1, API.CheckNo = "1003", API.InvoiceDate = T - 10; });
        {
            vlmtest::OpenedFiles files{&APV, &JCM, &PRE, &EXP};
            APV.VendorID = 12;
            ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
            // The mixed case matters: the limit test asks for "UNION" and still expects a match.
            // The value is on vendor 12, the invoice's vendor, and not on a co-payee, so it also
            // shows whose fields the condition reads.
            APV.UD3 = "Union";
            ASSERT_EQ(APV.PUT(), 0);
            APV.VendorID = 30;
            ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
            APV.Phone = "555-0130";
            APV.LiabFile = 1;
            APV.LiabCarrier = "Coastal Mutual";
            APV.LiabPolicy = "GL-30";
            // This policy is still in force at T, while the two documents below expired five days
            // before it, so the insurance part of the report meets both states.
            APV.LiabExpire = T + 90;
            APV.LiabCoverage = rt::Decimal::fromText("2000000.00");
            APV.LiabSurcharge = rt::Decimal::fromText("1.25");
            ASSERT_EQ(APV.PUT(), 0);
            // The two documents differ in their certificate flag, one set and one clear, so the
            // insurance golden file covers both values.
            for (const auto& [id, document, certificate] :
                 {std::tuple{1, "Auto", 1}, std::tuple{2, "Umbrella letter", 0}}) {
                EXP.CLEAR();
                EXP.ExpireID = static_cast<uint16_t>(id);
                EXP.VendorID = 30;
                EXP.Document = document;
                EXP.Carrier = "Coastal Mutual";
                EXP.PolicyNumber = "AU-30";
                EXP.ExpireDate = T - 5;
                EXP.Certificate = static_cast<uint8_t>(certificate);
                EXP.Coverage = rt::Decimal::fromText("500000.00");
                ASSERT_EQ(EXP.ADD(), 0) << rt::ERROR();
            }
            books::job({.id = "J2", .name = "Harbour Walk", .more = [](JCHEADERRecord& j) { j.UD1 = "North"; }});
            // This row ties job J2 to employee 7. The manager limit depends on it: with employee 7
            // the payments of J2 pass, with 8 they do not.
            JCM.CLEAR();
            JCM.JobID = "J2";
            JCM.EmployeeID = 7;
            ASSERT_EQ(JCM.ADD(), 0) << rt::ERROR();
            PRE.CLEAR();
            PRE.EmployeeID = 7;
            PRE.Name = "Pat Foreman";
            ASSERT_EQ(PRE.ADD(), 0) << rt::ERROR();
        }
    }
    void TearDown() override {
        AgingReports::TearDown();
        // GENERIC is a global, and the PDF test ends its loop with it set to 1. Without the reset,
        // later tests would print in generic mode.
        GENERIC = 0;
    }

    // Rewrites a payment already in the books, found by its record number, so that it names a
    // co-payee and a job; an empty job marks a non-job payment. An ASSERT that fails here leaves
    // this helper alone, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    static void coPayee(uint32_t payment, uint16_t vendor, const char* job) {
        vlmtest::OpenedFiles files{&APIP};
        APIP.CLEAR();
        APIP.RecordID = payment;
        ASSERT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0) << rt::ERROR();
        APIP.CoPayee = vendor;
        APIP.JobID = job;
        ASSERT_EQ(APIP.PUT(), 0) << rt::ERROR();
    }
    // Stores a "Co" format and returns its number. The shape function changes a fresh record
    // before it is added; an empty function leaves the record without limits. List rows need the
    // returned number, so they can be added only afterwards.
    static uint32_t addCoPayee(std::function<void(APLIMITSRecord&)> shape = {}) {
        APLIMITSRecord f;
        if (shape) shape(f);
        return addFormat("Co", f);
    }
    // The export of the format printed through the server, read back.
    std::vector<std::string> exportOf(uint32_t format) {
        const std::string file = dir.file("copayee-" + std::to_string(format) + ".txt");
        load(format);
        // The windows are scripted before the print call, since the report runs through them
        // inside PrintAPAgingServer and the file can be read only once that returns.
        user.window("Generating Report").window("Print Preview");
        exportPreview(user, file);
        PrintAPAgingServer();
        return exportRows(file);
    }
    // The check numbers of the export's payment lines, in their order.
    static std::string checksIn(const std::vector<std::string>& rows) {
        std::string checks;
        for (const std::string& row : rows)
            if (row.starts_with("|(")) checks += (checks.empty() ? "" : " ") + cell(row, 5);
        return checks;
    }
    // Returns the text after the n-th bar, up to the next bar or the end of the row. Payment lines
    // begin with a bar, so their cell 0 is empty and the first real column is cell 1; the check
    // number is cell 5 and the amount cell 7.
    static std::string cell(const std::string& row, std::size_t n) {
        std::size_t at = 0;
        for (std::size_t i = 0; i < n && at != std::string::npos; ++i) at = row.find('|', at) + 1;
        return row.substr(at, row.find('|', at) - at);
    }
    // Makes a format current in both ways the report can see it: its record in the APL buffer and
    // its number in REPORTFILTER. It must run after the format and its list rows are stored and
    // before the print.
    static void load(uint32_t format) {
        vlmtest::OpenedFiles files{&APL};
        APL.LimitID = format;
        ASSERT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
        REPORTFILTER = std::to_string(format);
    }
};

// Each limit of the format, letting some payments through and keeping
// others out; a limit that keeps every payment out prints nothing.
TEST_F(CoPayeeReport, EachLimitKeepsItsPayments) {
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
        // Adds the list rows a limit of kind 2 refers to. They carry the format's number, so this
        // runs after the format has been added.
        std::function<void(uint32_t)> lists;
        // An empty string means the limits let no payment through, and it sends the case down the
        // branch that expects the message instead of a preview.
        std::string checks;  // by co-payee name, then number
    };
    // The user-field limits are switched on by two globals, not by fields of the format, so this
    // shape ignores the record it is given. It runs inside addCoPayee, after the loop has cleared
    // both globals.
    auto ud = [](uint8_t vendor, uint8_t job) {
        return [=](APLIMITSRecord&) { vlmap::VENDORUDLIMITS = vendor, vlmap::JOBUDLIMITS = job; };
    };
    // Some limits live in fields with unrelated names: DuplicateNumber with LienCPFilename and
    // LienUPFilename is the account limit, PayStatusUnposted asks for held invoices, and
    // SelectedRef uses NameFrom and NameTo. Mode 1 is a range and mode 2 a list, and for vendors
    // the two differ in meaning: the range 25 to 30 tests the co-payee and gives 1001 1002, while
    // the list with 14 tests the invoice's vendor and gives 1003. Job ranges and lists let non-job
    // invoices pass.
    const std::vector<Case> cases{
        {"no limits", {}, {}, "1001 1003 1002"},
        {"periods 6", [](APLIMITSRecord& f) { f.SelectedFP = 1, f.FPFrom = 6, f.FPTo = 6; }, {}, "1001 1002"},
        {"periods 5 to 6", [](APLIMITSRecord& f) { f.SelectedFP = 1, f.FPFrom = 5, f.FPTo = 6; }, {}, "1001 1003 1002"},
        {"co-payees 25 to 30", [](APLIMITSRecord& f) { f.SelectedVendors = 1, f.VendorFrom = 25, f.VendorTo = 30; }, {},
         "1001 1002"},
        {"co-payees 12 to 14", [](APLIMITSRecord& f) { f.SelectedVendors = 1, f.VendorFrom = 12, f.VendorTo = 14; }, {},
         ""},
        {"invoices' vendor 14", [](APLIMITSRecord& f) { f.SelectedVendors = 2; },
         [](uint32_t id) { listRow(id, "VendorID", "", 14); }, "1003"},
        {"job invoices", [](APLIMITSRecord& f) { f.JobNonJob = "J"; }, {}, "1001 1002"},
        {"non-job invoices", [](APLIMITSRecord& f) { f.JobNonJob = "N"; }, {}, "1003"},
        {"jobs J1 to J1: the non-job invoice passes",
         [](APLIMITSRecord& f) { f.SelectedJobs = 1, f.JobFrom = "J1", f.JobTo = "J1"; }, {}, "1003"},
        {"jobs listed", [](APLIMITSRecord& f) { f.SelectedJobs = 2; }, [](uint32_t id) { listRow(id, "JobID", "J2"); },
         "1001 1003 1002"},
        {"held only", [](APLIMITSRecord& f) { f.PayStatusUnposted = 1; }, {}, "1003"},
        {"trade", [](APLIMITSRecord& f) { f.InvoiceType = "T"; }, {}, "1001 1003 1002"},
        {"subcontract", [](APLIMITSRecord& f) { f.InvoiceType = "S"; }, {}, ""},
        {"invoice check 1003", [](APLIMITSRecord& f) { f.SelectedRef = 1, f.NameFrom = "1003", f.NameTo = "1003"; }, {},
         "1003"},
        {"invoice dates",
         [](APLIMITSRecord& f) { f.SelectedDates = 1, f.DateLimitType = "I", f.DateFrom = T - 80, f.DateTo = T - 70; },
         {}, "1001 1002"},
        {"paid dates",
         [](APLIMITSRecord& f) { f.SelectedDates = 1, f.DateLimitType = "P", f.DateFrom = T - 2, f.DateTo = T - 1; }, {},
         "1003 1002"},
        {"due dates limit nothing",
         [](APLIMITSRecord& f) { f.SelectedDates = 1, f.DateLimitType = "D", f.DateFrom = T, f.DateTo = T; }, {},
         "1001 1003 1002"},
        {"account 2000", [](APLIMITSRecord& f) { f.DuplicateNumber = 1, f.LienCPFilename = "2000", f.LienUPFilename = "2000"; },
         {}, "1001 1003 1002"},
        {"account 2100", [](APLIMITSRecord& f) { f.DuplicateNumber = 1, f.LienCPFilename = "2100", f.LienUPFilename = "2100"; },
         {}, ""},
        {"accounts listed", [](APLIMITSRecord& f) { f.DuplicateNumber = 2; },
         [](uint32_t id) { listRow(id, "APAccounts", "2000"); }, "1001 1003 1002"},
        {"vendor field 3 is UNION", ud(1, 0), [](uint32_t id) { listRow(id, "APVendorUD", "UNION", 3); }, "1001 1002"},
        {"job field 1 is north: a non-job invoice's fields are blank", ud(0, 1),
         [](uint32_t id) { listRow(id, "JCHeaderUD", "north", 1); }, "1001 1002"},
        {"a condition on field 16 is passed over", ud(1, 0), [](uint32_t id) { listRow(id, "APVendorUD", "X", 16); },
         "1001 1003 1002"},
        {"conditions not flagged are not read", ud(0, 0), [](uint32_t id) { listRow(id, "APVendorUD", "X", 3); },
         "1001 1003 1002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are cleared before the format is shaped; a value left from the case before
        // would make this one read conditions it does not mean to test.
        vlmap::VENDORUDLIMITS = vlmap::JOBUDLIMITS = 0;
        const uint32_t format = addCoPayee(c.shape);
        if (c.lists) {
            ASSERT_NO_FATAL_FAILURE(c.lists(format));
        }
        RXQUEUE.free();
        if (c.checks.empty()) {
            load(format);
            // The 5 counts the invoices in the books, not the three payments that name a co-payee.
            // No preview is scripted, because an empty report stops at this message.
            user.window("Generating Report").answer(1, "Your Limits have excluded all 5 records!");
            PrintAPAgingServer();
            EXPECT_TRUE(user.finished()) << user.pendingSteps();
            continue;
        }
        EXPECT_EQ(checksIn(exportOf(format)), c.checks);
        // An expected window that never opened would otherwise go unnoticed, since the export
        // alone does not show it.
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
}

// The jobs managed by the limited employee: the manager's job and non-job
// invoices pass; the footer names the employee.
TEST_F(CoPayeeReport, TheManagerLimitKeepsOtherJobsOut) {
    for (const int32_t employee : {7, 8}) {
        SCOPED_TRACE(employee);
        {
            vlmtest::OpenedFiles files{&PRE};
            // Employee 7's record is read into the PRE buffer in both rounds, also when the limit
            // is employee 8. The parameter line takes the name from that buffer, so it says Pat
            // Foreman each time, while the payments follow ManagerLimitEmployee.
            PRE.EmployeeID = 7;
            ASSERT_EQ(PRE.GET(PRE.key("KEYEMPLOYEEID")), 0);
        }
        vlmap::ManagerLimitEmployee = employee;
        const uint32_t format = addCoPayee();
        load(format);
        const std::string file = dir.file("manager.txt");
        RXQUEUE.free();
        user.window("Generating Report").window("Print Preview");
        exportPreview(user, file);
        PrintAPCoPay();  // the server would work the limit out again
        const std::vector<std::string> rows = exportRows(file);
        EXPECT_EQ(checksIn(rows), employee == 7 ? "1001 1003 1002" : "1003");
        EXPECT_THAT(rows, testing::Contains("Jobs managed by Pat Foreman only"));
    }
    // The limit is a global and would go on narrowing reports printed after this test.
    vlmap::ManagerLimitEmployee = 0;
}

// The whole export of three groups (two co-payees of one name stay two),
// with insurance, against its golden file; by number the groups follow the
// numbers; one group prints no report total.
TEST_F(CoPayeeReport, GroupsTotalsAndInsurance) {
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
    };
    // SelectedInvoices adds the insurance lines, and CostCodeTo "N" orders the groups by co-payee
    // number instead of name. The last case has a single group, vendor 25.
    const std::vector<Case> cases{
        {"by-name-insurance", [](APLIMITSRecord& f) { f.SelectedInvoices = 1; }},
        {"by-number", [](APLIMITSRecord& f) { f.CostCodeTo = "N"; }},
        {"one-co-payee", [](APLIMITSRecord& f) { f.SelectedVendors = 1, f.VendorFrom = f.VendorTo = 25; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RXQUEUE.free();
        const std::string file = dir.file(std::string(c.name) + ".txt");
        load(addCoPayee(c.shape));
        user.window("Generating Report").window("Print Preview");
        exportPreview(user, file);
        PrintAPAgingServer();
        // The case name is also part of the golden file's name, for example "copayee-by-number",
        // so renaming a case means renaming its file.
        expectExport(file, "copayee-" + std::string(c.name));
    }
}

// Every limit in use gives ten parameter lines: the footer prints ten, the
// export ends with nine; a long vendor list is cut at a blank and ends in "...".
TEST_F(CoPayeeReport, ParameterLines) {
    const uint32_t format = addCoPayee([](APLIMITSRecord& f) {
        f.SelectedFP = 1, f.FPFrom = 5, f.FPTo = 6;
        f.SelectedVendors = 2;
        f.SelectedJobs = 1, f.JobFrom = "J1", f.JobTo = "J9";
        f.SelectedRef = 1, f.NameFrom = "1000", f.NameTo = "1999";
        f.InvoiceType = "T", f.PrintOrder = "V", f.JobNonJob = "J";
        f.SelectedDates = 1, f.DateLimitType = "P", f.DateFrom = rt::DATE(6, 1, 2026), f.DateTo = T;
    });
    {
        vlmtest::OpenedFiles files{&LL};
        // The 49 vendors from 12 to 60 are more than a parameter line holds. The expected line
        // stops after 38, the 27th number, and never splits one. Acme's number 12 is in the list,
        // so invoice 1 still passes.
        for (uint32_t vendor = 12; vendor <= 60; ++vendor) vlmtest::addListRow({.format = format, .list = "VendorID", .number = vendor});
    }
    vlmap::ManagerLimitEmployee = 7;
    {
        // PrintAPCoPay is called directly below, so the test itself has to supply the manager's
        // record that the tenth line takes its name from.
        vlmtest::OpenedFiles files{&PRE};
        PRE.EmployeeID = 7;
        ASSERT_EQ(PRE.GET(PRE.key("KEYEMPLOYEEID")), 0);
    }
    load(format);
    const std::string file = dir.file("limits.txt");
    user.window("Generating Report")
        .window("Print Preview");
    // This run also leaves "Co-Payee Report.pdf" in the folder, which the footer checks at the end
    // read.
    exportPreview(user, file, true);
    PrintAPCoPay();
    vlmap::ManagerLimitEmployee = 0;
    const std::vector<std::string> rows = exportRows(file);
    ASSERT_GE(rows.size(), 10u);
    // Ten rows from the end are the heading and nine parameter lines. The size check above keeps
    // this from stepping before the first row.
    const std::vector<std::string> tail(rows.end() - 10, rows.end());
    EXPECT_EQ(tail[0], "Report Parameters:");
    EXPECT_EQ(tail[1], "Report Title: Aging");
    EXPECT_EQ(tail[2], "Fiscal Periods from (5) to (6)JUN");
    EXPECT_EQ(tail[3], "Vendors: 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38...");
    EXPECT_EQ(tail[4], "Jobs from J1 to J9");
    EXPECT_EQ(tail[5], "Reference Numbers from 1000 to 1999");
    // InvoiceType "T" and PrintOrder "V" are separate limits, so each writes its own line although
    // the two read alike.
    EXPECT_EQ(tail[6], "Subcontractor invoices are excluded");
    EXPECT_EQ(tail[7], "'Subcontractors' are excluded");
    EXPECT_EQ(tail[8], "Job invoices only");
    EXPECT_EQ(tail[9], "Paid Dates: 6/1/26 to 6/30/26");
    // "Job invoices only" is enough to drop 1003, as invoice 4 has no job; the job range and the
    // manager limit would both have let it through.
    EXPECT_EQ(checksIn(rows), "1001 1002");
    // The footer: the tenth line too.
    const std::string page = pdftest::pageText(dir.file("Co-Payee Report.pdf"), 1);
    EXPECT_THAT(page, HasSubstr("Paid Dates: 6/1/26 to 6/30/26"));
    EXPECT_THAT(page, HasSubstr("Jobs managed by Pat Foreman only"));
    EXPECT_THAT(page, ::testing::Not(HasSubstr("Run:")));  // the run's date stands without a caption
}

// The PDF read back: sound, fonts embedded, each co-payee's total and the
// report's in the amount column as plain SQL sums the payment rows; in
// generic mode the "Job ID" heading goes but the jobs print; landscape.
TEST_F(CoPayeeReport, ThePdfTotalsMatchTheBooks) {
    for (const bool generic : {false, true}) {
        SCOPED_TRACE(generic ? "generic, landscape" : "portrait");
        GENERIC = generic ? 1 : 0;
        print(addCoPayee([&](APLIMITSRecord& f) { f.Orientation = generic ? "L" : ""; }), dir.file("pdf.txt"));
        const std::string pdf = dir.file("Co-Payee Report.pdf");
        EXPECT_EQ(pdftest::runTool({"qpdf", "--check", pdf}).status, 0);
        const pdftest::ToolRun fonts = pdftest::runTool({"pdffonts", pdf});
        EXPECT_EQ(fonts.status, 0);
        EXPECT_THAT(fonts.output, HasSubstr("LiberationSansNarrow"));
        // The sizes are in points, 72 to the inch: 612 x 792 is a letter page upright, and
        // landscape swaps the two.
        EXPECT_THAT(pdftest::infoValue(pdf, "Page size"), HasSubstr(generic ? "792 x 612" : "612 x 792"));
        const std::vector<pdftest::Word> words = pdftest::pageWords(pdf, 1);
        double amountX = 0;
        std::string printed, jobs;
        bool jobHeading = false;
        // Captions of two words are found by looking at neighbours, so the loop stops one word
        // early. The "Amount" heading comes before the totals in the word order, and amountX is
        // therefore set by the time a total is compared with it.
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i].text == "Amount") amountX = words[i].xMax;
            if (words[i].text == "Job" && words[i + 1].text == "ID") jobHeading = true;
            if (words[i].text == "J2") jobs += "J2 ";
            if (words[i + 1].text != "Total" || (words[i].text != "Vendor" && words[i].text != "Report")) continue;
            // From a "Vendor Total" or "Report Total" caption, the amount is whatever stands on
            // the same line, within 2 points of height, and to the right of the caption.
            for (const pdftest::Word& w : words)
                if (std::abs(w.yMin - words[i].yMin) < 2 && w.xMin > words[i + 1].xMax) {
                    EXPECT_NEAR(w.xMax, amountX, 3) << w.text << ": right-aligned under Amount";
                    printed += (printed.empty() ? "" : "|") + w.text;
                }
        }
        EXPECT_EQ(jobHeading, !generic);
        // Two payments belong to J2, checks 1001 and 1002; the third has no job. Finding both in
        // generic mode too shows that only the heading is dropped.
        EXPECT_EQ(jobs, "J2 J2 ");
        // Amounts are stored in hundredths, hence the division. The first query follows the
        // report's own order, upper-cased name and then number, and the second adds the report
        // total as the last line.
        const std::string sql = checkbooks::sql(dir.file("company.db"), R"(
SELECT printf('%.2f', SUM(p.AmountPaid + p.RetentionPaid) / 100.0) FROM APINVPMT p JOIN APVENDOR v ON v.VendorID = p.CoPayee
WHERE p.CoPayee <> 0 GROUP BY p.CoPayee ORDER BY UPPER(v.VendorName), p.CoPayee;
SELECT printf('%.2f', SUM(AmountPaid + RetentionPaid) / 100.0) FROM APINVPMT WHERE CoPayee <> 0)");
        std::string expected = sql;
        for (char& ch : expected) ch = ch == '\n' ? '|' : ch;
        // Each line of the SQL output ends in a newline, the last one too, so the printed side
        // needs a closing bar to match.
        EXPECT_EQ(printed + "|", expected);
        // The literal amounts pin the result, so the report and the query cannot agree on a shared
        // mistake: 300.00 + 80.00 + 200.00 = 580.00.
        EXPECT_EQ(printed, "300.00|80.00|200.00|580.00");
    }
}

// Bars: the bands count on over groups (the seventh is shaded again), the
// insurance bands neither count nor shade.
TEST_F(CoPayeeReport, BarsCountTheBandsButNotTheInsurance) {
    // SelectedInvoices is set so that insurance bands are really printed; otherwise the count
    // could not show that they are left out.
    load(addCoPayee([](APLIMITSRecord& f) { f.ColorBars = 1, f.BarColor = vlmap::kDefaultBarColour, f.SelectedInvoices = 1; }));
    // A leftover value from an earlier report must not carry over. Counting on from 5 would end at
    // 15 % 6 = 3, while a fresh count of ten bands ends at 4.
    vlmap::BARCOUNTER = 5;
    user.window("Generating Report").window("Print Preview").press("?Close");
    PrintAPAgingServer();
    // Three headings, three payments, three vendor totals and the report total.
    EXPECT_EQ(vlmap::BARCOUNTER, 10 % 6);
}

// A check voided by the posting: its negated row names the co-payee too,
// and the co-payee's total nets to zero.
TEST_F(CoPayeeReport, AVoidedCheckNetsToZero) {
    checkbooks::markPosting("Accounts Payable Invoice Voids");
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APVD}));
    {
        vlmtest::OpenedFiles files{&APVD};
        APVD.CLEAR();
        // The void names the invoice's vendor, 14, and not co-payee 31. The negated payment row
        // has to get its co-payee from the payment being voided.
        APVD.VendorID = 14;
        APVD.CheckNumber = "1003";
        APVD.CheckDate = T - 2;
        APVD.CheckingAccount = "1000";
        APVD.NetAmount = rt::Decimal::fromText("80.00");
        APVD.VoidMethod = "R";
        APVD.FiscalPeriod = 6;
        APVD.VoidReason = "Lost in the mail";
        ASSERT_EQ(APVD.ADD(), 0) << rt::ERROR();
    }
    // POSTTYPE chooses the posting and also carries its outcome: POSTINGCONTROL leaves PostingDone
    // there when it succeeds. The assertion stops the test before it reads a report over books
    // that were not posted.
    POSTTYPE = 10;
    POSTINGCONTROL();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    checkbooks::markPosting("");
    const std::vector<std::string> rows =
        exportOf(addCoPayee([](APLIMITSRecord& f) { f.SelectedVendors = 1, f.VendorFrom = f.VendorTo = 31; }));
    EXPECT_EQ(checksIn(rows), "1003 1003");
    std::vector<std::string> amounts;
    for (const std::string& row : rows)
        if (row.starts_with("|(") || row.find("Total:") != std::string::npos) amounts.push_back(cell(row, 7));
    EXPECT_THAT(amounts, ElementsAre("80.00", "-80.00", "0.00"));
}

// No format with the number: nothing printed, the invoices counted.
TEST_F(CoPayeeReport, NoFormatPrintsNothing) {
    // A format does exist, so the empty result comes from the unknown number 999 and not from an
    // empty format file.
    addCoPayee();
    REPORTFILTER = "999";
    user.window("Generating Report").answer(1, "Your Limits have excluded all 5 records!");
    PrintAPCoPay();
    EXPECT_EQ(GLOBALRESPONSE, 2);
}

}  // namespace
