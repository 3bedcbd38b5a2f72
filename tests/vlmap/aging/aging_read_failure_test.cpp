// The aging reports over an invoice file that cannot be read to its end:
// each says which file failed and prints nothing, where the invoices read
// before the damaged one would have passed for the company's payables.

#include <string>

#include <gtest/gtest.h>

#include "aging_reports_fixture.h"
#include "support/damaged_rows.h"
#include "support/folder_files.h"

namespace {

using DamagedAging = agingtest::AgingReports;

// (The totals report of a format without vendor blocks has its figures added
// up by the store and reads no invoice row.)
TEST_F(DamagedAging, EachReportSaysWhichFileFailedAndPrintsNothing) {
    const vlmtest::DamagedColumn damaged(dir.path().string(), "APINV", "ApprovedAmount", "InvoiceID = 3");
    for (const char* code : {"De", "Su", "Ag", "St"}) {
        SCOPED_TRACE(code);
        REPORTFILTER = std::to_string(addFormat(code, {}));
        GLO.PRINTPREVIEW = 0;
        user.window("Printing Report").answer(1, "attempting to access a record from the APINV file.");
        PrintAPAgingServer();
        EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
        EXPECT_EQ(GLOBALRESPONSE, 2);
        EXPECT_TRUE(vlmtest::filesEndingIn(dir.path() / "Spool", ".pdf").empty());
    }
}

}  // namespace
