/*
 * Builds a small set of payables, prints aging reports from it through the print server and holds
 * the results against golden files. SetUp seeds vendors, invoices and payments, posts some of the
 * payments and afterwards sets the due dates, holds and disputes. printShape makes the full round
 * trip: addFormat stores a format, print scripts the user's answers and runs the server, and the
 * export and the page text are compared. The steps share the suite's global records and settings,
 * so their order matters.
 */
#include "aging_reports_fixture.h"

namespace agingtest {

void AgingReports::SetUp() {
    ASSERT_NO_FATAL_FAILURE(AgingBooks::SetUp());
    GLO.PRINTPREVIEW = 1;
    UNIVERSALREPORT = EMAILME = EXPORTME = 0;
    vlmap::PDFME = 0;
    RXQUEUE.free();
    checkbooks::vendor(12, "Acme Supply");
    checkbooks::vendor(14, "Bolt Rentals");
    {
        vlmtest::OpenedFiles files{&APV};
        APV.VendorID = 12;
        // The vendor is read by its key first, so that PUT changes the compensation fields and
        // phone and keeps the rest of the row.
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        APV.Phone = "555-0100";
        APV.WCompFile = 1;
        APV.WCompCarrier = "State Fund";
        APV.WCompPolicy = "WC-1";
        APV.WCompExpire = T + 30;
        APV.WCompCoverage = rt::Decimal::fromText("1000000.00");
        APV.WCompSurcharge = rt::Decimal::fromText("2.50");
        ASSERT_EQ(APV.PUT(), 0);
    }
    // Acme: one invoice paid in part by checks 1001 and 1002, one held.
    checkbooks::invoice({.id = 1, .vendor = 12, .approved = "1000.00", .pending = "500.00"});
    checkbooks::payment({.id = 1, .invoice = 1, .check = "1001", .paid = "300.00", .date = T - 3});
    checkbooks::payment({.id = 2, .invoice = 1, .check = "1002", .paid = "200.00", .date = T - 1});
    checkbooks::invoice({.id = 2, .vendor = 12, .approved = "250.00"});
    // Bolt: a job invoice with a long number and 150.00 selected, one
    // paid in full, one with a discount and a dispute.
    checkbooks::invoice({.id = 3, .vendor = 14, .approved = "400.00", .pending = "150.00"});
    checkbooks::payment({.id = 4, .invoice = 3, .paid = "150.00"});
    checkbooks::invoice({.id = 4, .vendor = 14, .approved = "80.00", .pending = "80.00"});
    checkbooks::payment({.id = 5, .invoice = 4, .check = "1003", .paid = "80.00", .date = T - 2});
    checkbooks::invoice({.id = 5, .vendor = 14, .approved = "60.00"});
    // Payments 1, 2 and 5 post 500.00 against invoice 1 and 80.00 against invoice 4. Payment 4 is
    // left out, so invoice 3 still counts with its full 400.00 in netDueBySql.
    checkbooks::postCheckRun({1, 2, 5});
    // Counted from T, invoices 1, 3, 4 and 5 are 45, 100, 10 and 20 days past due, while invoice 2
    // falls due in 5 days.
    change(1, [] { API.DueDate = T - 45, API.InvoiceDate = T - 75; });
    change(2, [] {
        API.DueDate = T + 5, API.HoldPayment = 1, API.HoldReason = "Waiting on lien";
        API.VoidInvoiceID = 5, API.VoidReason = "Entered twice";
    });
    change(3, [] { API.DueDate = T - 100, API.JobID = "J1", API.InvoiceNo = "INV-2026-0000000003"; });
    change(4, [] { API.DueDate = T - 10; });
    change(5, [] {
        API.DueDate = T - 20, API.InvoiceNo = "NOJOB-LONG-NUMBER-5", API.DisuptedReason = "Short shipped";
        API.Discount = rt::Decimal::fromText("6.00"), API.DiscountExpires = T - 2, API.VoidInvoiceID = 2;
    });
}

// The caller's record is copied in whole, then the fields set below replace its values, so a shape
// cannot choose its own title or open and ready statuses. A failed ADD is only an EXPECT, because
// gtest's ASSERT cannot be used in a function that returns a value.
uint32_t AgingReports::addFormat(const char* code, APLIMITSRecord f) {
    vlmtest::OpenedFiles files{&APL};
    APL.record() = f;
    APL.Report = "Posted Invoice Analysis";
    APL.ReportTitle = "Aging";
    APL.ReportFormat = code;
    APL.PayStatusOpen = APL.PayStatusReady = 1;
    EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
    return APL.LimitID;
}

void AgingReports::print(uint32_t format, const std::string& exported, int pages) {
    {
        vlmtest::OpenedFiles files{&APL};
        APL.LimitID = format;
        ASSERT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
    }
    REPORTFILTER = std::to_string(format);
    shownPages.clear();
    // The user's answers are queued before the server is called, in the order its windows appear;
    // page reading has to come before the export.
    user.window("Generating Report").window("Print Preview");
    if (pages > 0) readPreviewPages(user, pages, shownPages);
    exportPreview(user, exported, true);
    PrintAPAgingServer();
}

std::string AgingReports::netDueBySql() {
    // Payments are summed per invoice before the join; otherwise invoice 1, with two payments,
    // would count its 1000.00 twice. Unposted payments are skipped, and the stored cents are
    // divided by 100. Acme gives 1000 - 500 + 250 = 750.00.
    return pdftest::runTool({"python3", "-c", R"py(import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
rows = db.execute("""
SELECT SUM(i.ApprovedAmount - i.RetentionBillingsApplied - COALESCE(p.Paid, 0) - (i.Retention - i.RetentionBillingsApplied))
FROM APINV i JOIN APVENDOR v ON v.VendorID = i.VendorID
LEFT JOIN (SELECT InvoiceID, SUM(AmountPaid + Discount) AS Paid FROM APINVPMT WHERE FPPosted <> 0 GROUP BY InvoiceID) p
  ON p.InvoiceID = i.InvoiceID
WHERE UPPER(i.PayStatusFlag) IN ('O', 'U') GROUP BY i.VendorID ORDER BY UPPER(v.VendorName)""").fetchall()
amounts = [r[0] / 100 for r in rows]
print('|'.join('{:,.2f}'.format(a).replace(',', ' ') for a in amounts + [sum(amounts)]), end='')
)py",
                             dir.file("company.db")})
        .output;
}

void AgingReports::expectExport(const std::string& file, const std::string& name) {
    std::string rows;
    for (const std::string& row : exportRows(file)) rows += row + "\n";
    // The golden folder is found beside this source file through __FILE__, not through the working
    // directory.
    vlmtest::expectGoldenFile(std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".txt"), rows);
}

std::string AgingReports::printShape(const char* code, const std::string& report, const std::string& shape,
                                     const std::function<void(APLIMITSRecord&)>& how, bool generic, int pages) {
    APLIMITSRecord f;
    how(f);
    GENERIC = generic ? 1 : 0;
    RXQUEUE.free();
    const std::string file = dir.file(shape + ".txt");
    print(addFormat(code, f), file, pages);
    // GENERIC is global, so it is put back before the comparisons and the next shape starts with
    // job costing on.
    GENERIC = 0;
    expectExport(file, report + "-" + shape);
    std::string drawn;
    for (const std::string& page : shownPages) drawn += page;
    vlmtest::expectGoldenFile(
        std::filesystem::path(__FILE__).parent_path() / "golden" / (report + "-" + shape + ".pages.txt"), drawn);
    return file;
}

}  // namespace agingtest
