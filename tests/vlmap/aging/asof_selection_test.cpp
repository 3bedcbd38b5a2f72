// The open-as-of selection over one small company (asof_books.h): the
// payments replayed up to the cut-off (discounts, retention, hand payments,
// check voids, invoice voids), the retention billed, the user-defined
// conditions, the vendor, job and account selections with their literals and
// long lists, "Multiple" line jobs and the orders.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "asof_books.h"

namespace {

using AsOfSelection = asoftest::AsOfBooks;

// What was open at the end of each period: payments count from their own
// period on (the discount with them), a check voided later still paid then,
// a void nets to nothing from its period, retention billed comes off from
// the billing's period, a hand payment of unposted retention is passed
// over, and an invoice void's reversing invoice counts from its own period.
TEST_F(AsOfSelection, PaymentsReplayUpToTheCutOff) {
    struct Case {
        int cutOff;
        Rows open;
    };
    const Case cases[] = {
        {5, {"1 1000.00 0.00", "3 900.00 100.00", "4 0.00 50.00", "9 120.00 0.00"}},
        {6, {"1 690.00 0.00", "8 150.00 0.00", "3 0.00 100.00", "5 50.00 0.00", "6 0.00 30.00", "9 120.00 0.00",
             "10 -120.00 0.00"}},
        {7, {"1 490.00 0.00", "7 200.00 0.00", "8 150.00 0.00", "3 0.00 100.00", "5 50.00 0.00", "6 0.00 30.00",
             "9 120.00 0.00", "10 -120.00 0.00"}},
    };
    for (const Case& c : cases) {
        format(c.cutOff);
        EXPECT_EQ(selected(), c.open) << c.cutOff;
    }
}

// A vendor condition leaves Cedar alone, and the retention billed still
// comes off its invoice 4, which is then no longer open.
TEST_F(AsOfSelection, ConditionsKeepTheRetentionBilled) {
    listRow("APVendorUD", "union", 1);
    vlmap::VENDORUDLIMITS = 1;
    format(6);
    EXPECT_EQ(selected(), (Rows{"3 0.00 100.00", "5 50.00 0.00", "6 0.00 30.00"}));
    vlmap::VENDORUDLIMITS = 0;
}

// The invoices each selection leaves, at the cut-off 6.
TEST_F(AsOfSelection, SelectionsChooseVendorsJobsAccountsAndTypes) {
    {
        vlmtest::OpenedFiles files{&APV, &API};
        APV.VendorID = 14;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        APV.Active = 0;
        ASSERT_EQ(APV.PUT(), 0);
        API.InvoiceID = 9;
        ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
        API.JobID = "O'NEIL";
        ASSERT_EQ(API.PUT(), 0);
    }
    struct Case {
        const char* name;
        std::function<void()> how;
        std::vector<const char*> list;  // rows of the case's list
        const char* listType;
        std::vector<uint32_t> invoices;
    };
    const Case cases[] = {
        {"all", {}, {}, "", {1, 8, 3, 5, 6, 9, 10}},
        {"vendor range", [] { APL.SelectedVendors = 1, APL.VendorFrom = 14, APL.VendorTo = 16; }, {}, "",
         {3, 5, 6, 9, 10}},
        {"vendor list", [] { APL.SelectedVendors = 2; }, {"12"}, "VendorID", {1, 8}},
        {"empty vendor list", [] { APL.SelectedVendors = 2; }, {}, "", {}},
        {"active vendors", [] { APL.PayStatusUnposted = 1; }, {}, "", {1, 8, 3, 5, 6}},
        {"job range", [] { APL.SelectedJobs = 1, APL.JobFrom = "J1", APL.JobTo = "J1"; }, {}, "", {1, 8}},
        {"job with a quote", [] { APL.SelectedJobs = 1, APL.JobFrom = "O'NEIL", APL.JobTo = "O'NEIL"; }, {}, "",
         {9}},
        {"job list with a quote", [] { APL.SelectedJobs = 2; }, {"O'NEIL", "J2"}, "JobID", {3, 5, 6, 9}},
        {"empty job list", [] { APL.SelectedJobs = 2; }, {}, "", {}},
        {"trade", [] { APL.InvoiceType = "T"; }, {}, "", {1, 8, 9, 10}},
        {"subcontract with retention invoices", [] { APL.InvoiceType = "S"; }, {}, "", {3, 5, 6}},
        {"account range", [] { APL.DuplicateNumber = 1, APL.LienCPFilename = "2000", APL.LienUPFilename = "2000"; },
         {}, "", {1, 8, 3, 5, 6, 9, 10}},
        // A retention invoice is by neither account, so its billing of 4 is not seen.
        {"account list", [] { APL.DuplicateNumber = 2; }, {"2100"}, "APAccounts", {3, 4, 6}},
        {"empty account list", [] { APL.DuplicateNumber = 2; }, {}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            vlmtest::OpenedFiles files{&LL};
            LL.SET();
            while (LL.NEXT() == 0) ASSERT_EQ(LL.DELETE(), 0);
        }
        for (const char* row : c.list) listRow(c.listType, row, std::string(c.listType) == "VendorID" ? std::stoul(row) : 0);
        format(6, c.how);
        std::vector<uint32_t> invoices;
        for (const std::string& row : selected()) invoices.push_back(std::stoul(row));
        EXPECT_EQ(invoices, c.invoices);
    }
}

// Job lists of any length: 23 jobs make two groups of 22 and 1, and 400
// jobs, far past any fixed length, still select exactly theirs.
TEST_F(AsOfSelection, LongJobListsSelectExactlyTheirJobs) {
    for (const int count : {23, 400}) {
        SCOPED_TRACE(count);
        {
            vlmtest::OpenedFiles files{&LL};
            LL.SET();
            while (LL.NEXT() == 0) ASSERT_EQ(LL.DELETE(), 0);
        }
        {
            vlmtest::OpenedFiles files{&LL};
            // The last, J2, alone in its group of 23.
            for (int i = 1; i <= count; ++i)
                vlmtest::addListRow({.format = 1,
                                     .list = "JobID",
                                     .text = i == count ? std::string("J2")
                                                        : "X" + std::string(6 - std::to_string(i).size(), '0') +
                                                              std::to_string(i)});
        }
        format(6, [] { APL.SelectedJobs = 2; });
        {
            vlmtest::OpenedFiles files{&LL};
            const std::string filter = vlmap::AsOfInvoiceFilter();
            if (count == 23)
                EXPECT_NE(filter.find("'X000022', '0') or INLIST(UPPER(API:JobID), 'J2', '0'))"), std::string::npos)
                    << filter;
            else
                EXPECT_GT(filter.size(), 5000u);
        }
        std::vector<uint32_t> invoices;
        for (const std::string& row : selected()) invoices.push_back(std::stoul(row));
        EXPECT_EQ(invoices, (std::vector<uint32_t>{3, 5, 6}));
    }
}

// The standard listing's line jobs; the vendor and invoice orders, and an
// invoice order the sort does not know leaving the order read.
TEST_F(AsOfSelection, LineJobsAndOrders) {
    format(7, [] { APL.ReportFormat = "St"; });
    (void)selected();
    ASSERT_TRUE(vlmap::FindAsOfLineJob(1));
    EXPECT_EQ(vlmap::AsOfLineJobQueue.DJQJOBID.str(), "Multiple");
    ASSERT_TRUE(vlmap::FindAsOfLineJob(8));
    EXPECT_EQ(vlmap::AsOfLineJobQueue.DJQJOBID.str(), "J1");
    EXPECT_FALSE(vlmap::FindAsOfLineJob(3));
    ASSERT_TRUE(vlmap::FindAsOfVendor(14));
    EXPECT_EQ(vlmap::AsOfVendorQueue.VQNAME.str(), "Zenith Rentals");

    struct Case {
        const char* vendorOrder;
        const char* invoiceOrder;
        std::vector<uint32_t> invoices;
    };
    const Case cases[] = {
        {"A", "P", {1, 7, 8, 3, 5, 6, 9, 10}},
        {"N", "P", {1, 7, 8, 9, 10, 3, 5, 6}},
        {"A", "N", {8, 7, 1, 3, 5, 6, 9, 10}},  // the reversing invoice keeps the number of 9
        {"A", "D", {1, 8, 7, 3, 5, 6, 9, 10}},
        {"?", "X", {1, 8, 7, 3, 5, 6, 9, 10}},
    };
    for (const Case& c : cases) {
        format(7, [&c] { APL.CostCodeTo = c.vendorOrder, APL.InvoicePrintOrder = c.invoiceOrder; });
        std::vector<uint32_t> invoices;
        for (const std::string& row : selected()) invoices.push_back(std::stoul(row));
        EXPECT_EQ(invoices, c.invoices) << c.vendorOrder << c.invoiceOrder;
        EXPECT_EQ(APL.CostCodeTo.str(), std::string(c.vendorOrder) == "N" ? "N" : "A");
    }
}

}  // namespace
