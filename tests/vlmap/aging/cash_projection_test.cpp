// The cash projection: the row each date falls in, and the three placements
// and running totals over posted books built by the books builder.

#include <string>
#include <vector>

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
#include "support/company_folder.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/aging/cash_projection.h"
#include "vlmap/frame/lifecycle.h"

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

class CashProjection : public ::testing::Test {
protected:
    void SetUp() override {
        vlmtest::signOn(dir.path());
        DATAPATH = dir.path().string();
        vlmap::LoadModule({"vlmtest"});
        rt::setClock([] { return rt::ClockReading{T, 0}; });
        postingbooks::addBooks();
        checkbooks::markPosting("");  // the user's NETUSER row, which the posting marks
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APV, &APL, &LL}));
        vlmtest::OpenedFiles files{&APV};
        for (auto [id, days] : {std::pair{12u, 10}, std::pair{13u, 0}}) {
            APV.CLEAR();
            APV.VendorID = id;
            APV.VendorName = "Vendor " + std::to_string(id);
            APV.FloatDays = static_cast<uint8_t>(days);
            ASSERT_EQ(APV.ADD(), 0) << rt::ERROR();
        }
    }
    void TearDown() override {
        EXPECT_EQ(vlmtest::auditBooks(dir.file("company.db")), "");
        rt::setClock({});
        vlmtest::closeFileManagers(true);
        vlmap::UnloadModule();
    }

    static books::Invoice invoice(uint32_t vendor, const char* number, int dueIn, const char* amount) {
        return {.vendor = vendor, .number = number, .date = June15, .due = T + dueIn, .amount = amount,
                .lines = {{.amount = amount, .account = postingbooks::account::Expense}}};
    }

    // The projection of a format without limits, as the server builds it.
    static std::vector<vlmap::CashRow> project() {
        vlmtest::OpenedFiles files{&API, &APV, &LL};
        APL.CLEAR();
        return vlmap::BuildCashProjection(T);
    }

    vlmtest::CompanyFolder dir;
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

}  // namespace
