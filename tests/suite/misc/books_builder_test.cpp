// The books builder over the posting tests' small books: invoices entered
// and posted by the invoice posting (a job line, a hand check paid at entry
// with its line shares, a subcontract with retention), one of them voided by
// the invoice void posting, and a declared opening balance; the books it
// builds pass the books audit (the fixture's, when the test ends). The bulk
// path writes one small book with the very rows the posting writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "check_books.h"
#include "posting_books.h"
#include "suite/books/books.h"
#include "suite/books/bulk.h"

namespace {

using namespace postingtest;

class BooksBuilder : public Books {
protected:
    // Every row of every file the books builder writes, but the store's own
    // row ids and versions, and the store's numbering marks of the numbers
    // drawn, as lines in sorted order.
    std::string everyRow() const {
        const std::string tables = "'GLTRANS','GLBAL','SYSTEMS','APINV','APDETAIL','APINVPMT','APDETPMT','APINVB',"
                                   "'APDETB','APINVPMB','APDETPMB','JCCOST','APBATCH','GLFISCAL'";
        std::istringstream columns(sql("SELECT m.name || '|' || group_concat('\"' || p.name || '\"', ' || ''|'' || ') "
                                       "FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table' "
                                       "AND m.name IN (" + tables + ") AND p.name NOT LIKE 'vlm$%' GROUP BY m.name"));
        std::string query = "SELECT seq || '|' || high FROM vlm_sequence WHERE high > 0;", line;
        while (std::getline(columns, line)) {
            const std::size_t bar = line.find('|');
            query += "SELECT '" + line.substr(0, bar) + "|' || " + line.substr(bar + 1) + " FROM " + line.substr(0, bar) + ";";
        }
        std::istringstream rows(sql(query));
        std::vector<std::string> lines;
        while (std::getline(rows, line)) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        std::string all;
        for (const std::string& row : lines) all += row + "\n";
        return all;
    }
};

// A small book: a trade invoice with a line on an account not in the chart,
// one paid by hand check at entry with two lines, a subcontract invoice
// with retention and its own payables account, and one numbered by hand.
std::vector<books::Invoice> smallBook() {
    return {{.vendor = 12,
             .number = "K-1",
             .date = June15,
             .due = June15 + 30,
             .amount = "300.00",
             .lines = {{.amount = "100.00", .account = account::Expense},
                       {.amount = "200.00", .account = "5999", .description = "Freight"}},
             .more = [](InvoiceFields& invoice) { invoice.Discount = rt::Decimal::fromText("6.00"); }},
            {.vendor = 12,
             .number = "K-2",
             .date = June15,
             .amount = "50.00",
             .lines = {{.amount = "20.00", .account = account::Expense}, {.amount = "30.00", .account = account::MaterialCost}},
             .paidBy = books::HandCheck{"802", June15, account::Checking}},
            {.vendor = 13,
             .type = "S",
             .number = "K-3",
             .date = June15,
             .amount = "900.00",
             .retention = "90.00",
             .spAccount = account::Subcontracts,
             .lines = {{.amount = "900.00", .account = account::SubcontractCost}}},
            {.id = 40, .vendor = 13, .number = "K-4", .date = June15, .amount = "12.34",
             .lines = {{.amount = "12.34", .account = account::Expense}}}};
}

TEST_F(BooksBuilder, InvoicesArePostedAndVoidedAsTheirPostingsWriteThem) {
    checkbooks::markPosting("");  // the user's NETUSER row, which the postings mark
    const std::vector<uint32_t> ids = books::postInvoices(
        3, {{.vendor = 12,
             .number = "B-1",
             .date = June15,
             .amount = "300.00",
             .lines = {{.amount = "100.00", .account = account::Expense},
                       {.amount = "200.00", .job = "J1", .costCode = "100M", .units = 2}}},
            {.vendor = 12,
             .number = "B-2",
             .date = June15,
             .amount = "50.00",
             .lines = {{.amount = "20.00", .account = account::Expense}, {.amount = "30.00", .account = account::Expense}},
             .paidBy = books::HandCheck{"801", June15, account::Checking}},
            {.vendor = 13,
             .type = "S",
             .number = "S-1",
             .date = June15,
             .amount = "900.00",
             .retention = "90.00",
             .lines = {{.amount = "900.00", .account = account::SubcontractCost}},
             .more = [](InvoiceFields& invoice) { invoice.Description = "Framing"; }}});
    ASSERT_EQ(ids.size(), 3u);
    books::voidInvoices({ids[0]}, "Entered twice");
    books::openingBalance(account::Checking, 6, rt::Decimal::fromText("1000.00"));

    EXPECT_EQ(sql("SELECT InvoiceNo, Type, Posted, PostedJournalNo, ApprovedAmount, Payments, PayStatusFlag, "
                  "Description FROM APINV WHERE VoidInvoiceID = 0 ORDER BY InvoiceID"),
              "B-2|T|1|42|5000|5000|P|\nS-1|S|1|42|90000|0|O|Framing\n");
    EXPECT_EQ(sql("SELECT COUNT(*), SUM(ApprovedAmount) FROM APINV WHERE VoidInvoiceID <> 0"), "2|0\n");
    EXPECT_EQ(sql("SELECT p.CheckNumber, p.AmountPaid, p.Posted, COUNT(s.APIPID), SUM(s.Amount) FROM APINVPMT p "
                  "JOIN APDETPMT s ON s.APIPID = p.RecordID WHERE p.InvoiceID = " + std::to_string(ids[1])),
              "801|5000|1|2|5000\n");
    EXPECT_EQ(sql("SELECT CostToDate, UnitsToDate FROM JCCOST"), "100000|1000\n");  // the void takes the line back
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINVB"), "0\n");
}

TEST_F(BooksBuilder, TheBulkPathWritesTheRowsThePostingWrites) {
    checkbooks::markPosting("");
    books::postInvoices(3, smallBook());
    const std::string posted = everyRow();
    freshCompany(1);
    books::bulkPostInvoices(3, smallBook());
    EXPECT_EQ(everyRow(), posted);
    EXPECT_NE(posted.find("APINV|40|3|1|6|JUN|42|13|"), std::string::npos) << posted;

    // The store numbers on above the rows written.
    checkbooks::markPosting("");
    books::postInvoices(3, {{.vendor = 12, .number = "K-5", .date = June15, .amount = "1.00",
                             .lines = {{.amount = "1.00", .account = account::Expense}}}});
    EXPECT_EQ(sql("SELECT InvoiceID, PostedJournalNo FROM APINV WHERE InvoiceNo = 'K-5'"), "41|43\n");
    EXPECT_THROW(books::bulkPostInvoices(3, {{.vendor = 12, .number = "K-6", .date = June15, .amount = "1.00",
                                              .lines = {{.amount = "1.00", .job = "J1", .costCode = "100M"}}}}),
                 std::runtime_error);
}

TEST_F(BooksBuilder, MonthsAreNumberedInDateOrderAcrossTheYearsEnd) {
    books::addPeriods(books::months(11, 2025, 3, 20));
    books::addPeriods({{.number = 6, .label = "XXX"}});  // the company's June is kept
    const auto row = [](int number, const char* label, const char* description, rt::Date start, rt::Date end) {
        return std::to_string(number) + "|" + label + "|" + description + "|" + std::to_string(start) + "|" +
               std::to_string(end) + "|O\n";
    };
    EXPECT_EQ(sql("SELECT FiscalPeriod, Label, Description, StartDate, EndDate, Status FROM GLFISCAL "
                  "WHERE FiscalPeriod >= 20 ORDER BY FiscalPeriod"),
              row(20, "NOV25", "November 2025", rt::DATE(11, 1, 2025), rt::DATE(11, 30, 2025)) +
                  row(21, "DEC25", "December 2025", rt::DATE(12, 1, 2025), rt::DATE(12, 31, 2025)) +
                  row(22, "JAN26", "January 2026", rt::DATE(1, 1, 2026), rt::DATE(1, 31, 2026)));
    EXPECT_EQ(sql("SELECT Label FROM GLFISCAL WHERE FiscalPeriod = 6"), "JUN\n");
}

}  // namespace
