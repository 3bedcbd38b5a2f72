// The cash projection: the row each date falls in, the three placements and
// running totals over posted books built by the books builder, and the
// "Payables Projection" PDF read back by the outside tools.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "suite/books/books.h"
#include "suite/books/posting_books.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/check_books.h"
#include "support/books_audit.h"
#include "support/damaged_rows.h"
#include "support/module_company.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "../frame/pdf/pdf_tools.h"
#include "vlmap/aging/cash_projection.h"
#include "vlmap/aging/cash_report.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/road/report_readback.h"
#include "vlmap/frame/row_reads.h"

namespace {

using postingbooks::June15;
const rt::Date T = rt::DATE(6, 20, 2026);

TEST(CashRowOf, EachDateFallsInItsRow) {
    const std::vector<std::pair<int, int>> cases{
        {-91, 1}, {-90, 2}, {-61, 2}, {-60, 3}, {-31, 3}, {-30, 4}, {0, 4},   {1, 5},   {30, 34},
        {31, 35}, {37, 35}, {38, 36}, {324, 76}, {325, 77}, {329, 77}, {330, 0}, {400, 0},
    };
    for (auto [days, row] : cases) EXPECT_EQ(vlmap::CashRowOf(T + days, T), row) << "due in " << days;
}

class CashProjection : public vlmtest::ModuleCompany {
protected:
    CashProjection() : ModuleCompany({.clock = rt::ClockReading{T, 0}, .audited = true}) {}
    void SetUp() override {
        ModuleCompany::SetUp();
        if (HasFatalFailure()) return;
        postingbooks::addBooks();
        checkbooks::markPosting("");  // the user's NETUSER row, which the posting marks
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APV, &APL, &LL}));
        books::vendor({.id = 12, .name = "Vendor 12", .more = [](APVENDORRecord& v) { v.FloatDays = 10; }});
        books::vendor({.id = 13, .name = "Vendor 13"});
    }

    static books::Invoice invoice(uint32_t vendor, const char* number, int dueIn, const char* amount) {
        return {.vendor = vendor, .number = number, .date = June15, .due = T + dueIn, .amount = amount,
                .lines = {{.amount = amount, .account = postingbooks::account::Expense}}};
    }

    // A projection format that keeps vendors without invoices, named to the
    // server by REPORTFILTER.
    static void addProjectionFormat() {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.Report = "Posted Invoice Analysis";
        APL.ReportTitle = "Projection";
        APL.VendorsWithNoInvoices = 1;
        ASSERT_EQ(APL.ADD(), 0) << rt::ERROR();
        REPORTFILTER = std::to_string(APL.LimitID);
    }

    // The projection of a format without limits, as the server builds it.
    static std::vector<vlmap::CashRow> project() {
        vlmtest::OpenedFiles files{&API, &APV, &LL};
        APL.CLEAR();
        return vlmap::BuildCashProjection(T);
    }
};

TEST_F(CashProjection, ThreePlacementsAndTheirRunningTotals) {
    books::Invoice floated = invoice(12, "F-1", 25, "100.00");
    floated.retention = "10.00";
    books::Invoice expired = invoice(13, "D-1", -5, "200.00");
    expired.more = [](InvoiceFields& i) {
        i.Discount = rt::Decimal::fromText("4.00");
        i.DiscountExpires = T - 1;
    };
    books::Invoice discounted = invoice(13, "D-2", 20, "50.00");
    discounted.more = [](InvoiceFields& i) {
        i.Discount = rt::Decimal::fromText("1.00");
        i.DiscountExpires = T + 3;
    };
    books::Invoice credit = invoice(13, "C-1", 1, "-40.00");
    books::Invoice paid = invoice(13, "P-1", 2, "70.00");
    paid.paidBy = books::HandCheck{"801", June15, postingbooks::account::Checking};
    books::postInvoices(3, {floated, expired, discounted, credit, paid, invoice(13, "L-1", 330, "5.00")});

    const std::vector<vlmap::CashRow> rows = project();
    ASSERT_EQ(rows.size(), 82u);
    auto at = [&](int row, rt::Dec<15, 2> vlmap::CashRow::*field) { return rows[row - 1].*field; };
    auto text = [](const rt::Decimal& d) { return d.toText(); };
    EXPECT_EQ(rows[0].FIELD1, T - 90);
    EXPECT_EQ(rows[34].FIELD1, T + 37);
    EXPECT_EQ(rows[81].FIELD1, T + 366);
    // By due date: 200 overdue, the credit tomorrow, 50 in 20 days, 90 in 25; the far one nowhere.
    EXPECT_EQ(text(at(4, &vlmap::CashRow::FIELD2)), "200.00");
    EXPECT_EQ(text(at(5, &vlmap::CashRow::FIELD2)), "-40.00");
    EXPECT_EQ(text(at(24, &vlmap::CashRow::FIELD2)), "50.00");
    EXPECT_EQ(text(at(29, &vlmap::CashRow::FIELD2)), "90.00");
    EXPECT_EQ(text(at(82, &vlmap::CashRow::FIELD3)), "300.00");
    // By discount date: the expired discount by its due date, still taken off.
    EXPECT_EQ(text(at(4, &vlmap::CashRow::FIELD4)), "196.00");
    EXPECT_EQ(text(at(7, &vlmap::CashRow::FIELD4)), "49.00");
    EXPECT_EQ(text(at(82, &vlmap::CashRow::FIELD5)), "295.00");
    // By float: vendor 12's ten days move 90 from row 29 to row 35.
    EXPECT_EQ(text(at(29, &vlmap::CashRow::FIELD6)), "0.00");
    EXPECT_EQ(text(at(35, &vlmap::CashRow::FIELD6)), "90.00");
    EXPECT_EQ(text(at(4, &vlmap::CashRow::FIELD7)), "200.00");
    EXPECT_EQ(text(at(5, &vlmap::CashRow::FIELD7)), "160.00");  // the credit lowers every total after it
    for (int row = 78; row <= 82; ++row) {
        EXPECT_TRUE(at(row, &vlmap::CashRow::FIELD2).value().isZero()) << row;
        EXPECT_EQ(text(at(row, &vlmap::CashRow::FIELD7)), "300.00") << row;
    }
}

// Each vendor's float days are read once a pass; invoices entered with their
// vendors mixed still each take their own vendor's days.
TEST_F(CashProjection, FloatDaysFollowEachInvoicesVendorWhenVendorsAlternate) {
    books::postInvoices(3, {invoice(12, "A-1", 2, "10.00"), invoice(13, "A-2", 2, "20.00"),
                            invoice(12, "A-3", 3, "40.00"), invoice(13, "A-4", 3, "80.00")});
    const std::vector<vlmap::CashRow> rows = project();
    ASSERT_EQ(rows.size(), 82u);
    const std::vector<std::pair<int, const char*>> floated{{6, "20.00"}, {7, "80.00"}, {16, "10.00"}, {17, "40.00"}};
    for (auto [row, amount] : floated) EXPECT_EQ(rows[row - 1].FIELD6.value().toText(), amount) << "row " << row;
}

TEST_F(CashProjection, AnEmptyFileGivesEightyTwoEmptyRows) {
    const std::vector<vlmap::CashRow> rows = project();
    ASSERT_EQ(rows.size(), 82u);
    for (const vlmap::CashRow& row : rows) EXPECT_TRUE(row.FIELD7.value().isZero());
}

// Running totals past a billion are kept whole.
TEST_F(CashProjection, RunningTotalsAboveABillion) {
    books::postInvoices(3, {invoice(13, "B-1", 3, "900000000.00"), invoice(13, "B-2", 9, "800000000.00")});
    const std::vector<vlmap::CashRow> rows = project();
    ASSERT_EQ(rows.size(), 82u);
    EXPECT_EQ(rows[81].FIELD3.value().toText(), "1700000000.00");
    EXPECT_EQ(rows[81].FIELD7.value().toText(), "1700000000.00");
}

// An invoice file that cannot be read to its end makes no projection of the
// invoices read before the damaged one: the pass says which file failed and
// nothing is printed.
TEST_F(CashProjection, ADamagedInvoiceFileProjectsNothing) {
    books::postInvoices(3, {invoice(12, "A-1", 2, "10.00"), invoice(13, "A-2", 2, "20.00"),
                            invoice(12, "A-3", 3, "40.00")});
    ASSERT_NO_FATAL_FAILURE(addProjectionFormat());
    const vlmtest::DamagedColumn damaged(dir.path().string(), "APINV", "ApprovedAmount", "InvoiceNo = 'A-2'");
    user.window("Creating Cash Projections").answer(1, "attempting to access a record from the APINV file.");
    PrintAPAgingServer();
    EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
    EXPECT_EQ(GLOBALRESPONSE, 2);
    EXPECT_THROW(project(), vlmap::ReadFailure);
}

// The server's projection printed to a PDF through "Generate PDF File": a
// sound file with its fonts embedded, the first day's row and the running
// totals of row 82 in their columns, equal to plain SQL over the same books.
TEST_F(CashProjection, ThePrintedProjectionReadsBack) {
    books::Invoice floated = invoice(12, "F-1", 25, "1234567.89");
    floated.retention = "100.00";
    books::Invoice discounted = invoice(13, "D-1", 1, "500.00");
    discounted.more = [](InvoiceFields& i) {
        i.Discount = rt::Decimal::fromText("10.00");
        i.DiscountExpires = T + 1;
    };
    books::postInvoices(3, {floated, discounted, invoice(13, "O-1", -45, "75.25"), invoice(13, "C-1", 3, "-20.00")});
    ASSERT_NO_FATAL_FAILURE(addProjectionFormat());
    GLO.PRINTPREVIEW = 1;
    const std::string pdf = dir.file("projection.pdf");
    reporttest::ReportReadback::savePreview(user.window("Creating Cash Projections").window("Generating Report").window("Print Preview"), pdf);
    PrintAPAgingServer();
    EXPECT_EQ(pdftest::runTool({"qpdf", "--check", pdf}).status, 0);
    EXPECT_THAT(pdftest::runTool({"pdffonts", pdf}).output, ::testing::HasSubstr(" yes "));

    const std::string end = std::to_string(T + 330);  // no row takes a date from here on
    const pdftest::ToolRun sums = pdftest::runTool(
        {"sqlite3", dir.file("company.db"),
         "SELECT printf('%.2f %.2f %.2f', SUM(IIF(due < " + end + ", b, 0)) / 100.0, "
         "SUM(IIF(discounted < " + end + ", b - d, 0)) / 100.0, SUM(IIF(floated < " + end + ", b, 0)) / 100.0) "
         "FROM (SELECT i.ApprovedAmount - i.Retention AS b, i.Discount AS d, i.DueDate AS due, "
         "IIF(i.DiscountExpires < " + std::to_string(T) + ", i.DueDate, i.DiscountExpires) AS discounted, "
         "i.DueDate + COALESCE(v.FloatDays, 0) AS floated FROM APINV i "
         "LEFT JOIN APVENDOR v ON v.VendorID = i.VendorID WHERE i.Posted <> 0 AND i.PayStatusFlag <> 'P')"});
    ASSERT_EQ(sums.status, 0) << sums.output;
    EXPECT_EQ(sums.output, "1235023.14 1235013.14 1235023.14\n");

    // Each printed line, its words left to right.
    std::vector<std::vector<pdftest::Word>> lines;
    for (int page = 1; page <= pdftest::pageCount(pdf); ++page) {
        std::vector<pdftest::Word> words = pdftest::pageWords(pdf, page);
        std::ranges::sort(words, {}, [](const pdftest::Word& w) { return std::pair{std::lround(w.yMax), w.xMin}; });
        for (const pdftest::Word& w : words) {
            if (lines.empty() || std::lround(lines.back().front().yMax) != std::lround(w.yMax)) lines.emplace_back();
            lines.back().push_back(w);
        }
    }
    auto lineOf = [&](const std::string& first, const std::string& second) -> const std::vector<pdftest::Word>* {
        for (const auto& line : lines)
            if (line.size() > 1 && line[0].text == first && line[1].text == second) return &line;
        return nullptr;
    };
    // The run's date stands without a caption.
    for (const auto& line : lines)
        for (const pdftest::Word& w : line) EXPECT_NE(w.text, "Run:");
    const auto* firstDay = lineOf("1", "6/21/26");
    ASSERT_NE(firstDay, nullptr);
    const auto* future = lineOf("FUTURE", "1235023.14");
    ASSERT_NE(future, nullptr);
    ASSERT_EQ(future->size(), 4u);
    EXPECT_EQ((*future)[2].text, "1235013.14");
    EXPECT_EQ((*future)[3].text, "1235023.14");
    // Right-aligned in the three running columns, whose ends stand 2,100 units apart.
    const double step = 2100 * 0.072;
    EXPECT_NEAR((*future)[2].xMax - (*future)[1].xMax, step, 2.0);
    EXPECT_NEAR((*future)[3].xMax - (*future)[2].xMax, step, 2.0);
    const auto* heading = lineOf("Due", "Date");
    ASSERT_NE(heading, nullptr);
    EXPECT_NEAR(heading->back().xMax, (*future)[3].xMax, 2.0);  // "Running" over the float column's total
    EXPECT_NE(lineOf("Days", "Unitl"), nullptr);                  // the first heading whole
}

}  // namespace
