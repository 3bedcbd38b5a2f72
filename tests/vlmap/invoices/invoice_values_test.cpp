// What the invoice forms hand over stays on their thread; what they remember
// reaches every thread.

#include "vlmap/invoices/invoice_values.h"

#include <thread>

#include <gtest/gtest.h>

#include "vlmap/batches/entry_values.h"

namespace {

TEST(InvoiceValues, HandOversArePerThreadAndRememberedValuesModuleWide) {
    vlmap::InsertLinePending = 0;
    vlmap::RecalcDiscountPending = 0;
    vlmap::PaperSwapMode = "P";
    vlmap::InstantCheckCoPayee = 0;
    vlmap::RememberedInvoiceDate = rt::Date(0);
    std::thread other([] {
        // Another user's form on another thread.
        vlmap::InsertLinePending = 1;
        vlmap::RecalcDiscountPending = 1;
        vlmap::PaperSwapMode = "C";
        vlmap::InstantCheckCoPayee = 77;
        vlmap::SerialNumberList.push_back("SN-1");
        vlmap::RememberedInvoiceDate = rt::Date(80000);
        vlmap::RememberedTradeJobID = rt::Text<10>("100100");
    });
    other.join();
    EXPECT_EQ(vlmap::InsertLinePending, 0);
    EXPECT_EQ(vlmap::RecalcDiscountPending, 0);
    EXPECT_EQ(vlmap::PaperSwapMode.str(), "P");
    EXPECT_EQ(vlmap::InstantCheckCoPayee, 0u);
    EXPECT_TRUE(vlmap::SerialNumberList.empty());
    EXPECT_EQ(vlmap::RememberedInvoiceDate(), 80000);
    EXPECT_EQ(vlmap::RememberedTradeJobID().str(), "100100");
    vlmap::RememberedTradeJobID = rt::Text<10>("");
}

}  // namespace
