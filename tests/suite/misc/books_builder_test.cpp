// The books builder over the posting tests' small books: invoices entered
// and posted by the invoice posting (a job line, a hand check paid at entry
// with its line shares, a subcontract with retention), one of them voided by
// the invoice void posting, and a declared opening balance; the books it
// builds pass the books audit (the fixture's, when the test ends).

#include <gtest/gtest.h>

#include <string>

#include "check_books.h"
#include "posting_books.h"
#include "suite/books/books.h"

namespace {

using namespace postingtest;

class BooksBuilder : public Books {};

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
