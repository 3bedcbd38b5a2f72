// The open-as-of formats' browse: the family's title, its formats alone
// (another family's of the same title never shows), a favourite under the
// family's name (cut to the 30 characters of the favourites' field), Insert
// opening the family's form, a format printed through the family's report
// with its number in REPORTFILTER; the row carries whether the format ages
// retention.

#include <string>

#include <gtest/gtest.h>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/opened_files.h"
#include "../reports/reports_fixture.h"
#include "vlmap/aging/aging_formats.h"
#include "vlmap/aging/asof_formats.h"

namespace {

class AsOfLimits : public reportstest::ReportsTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open({&API, &APV, &APD, &APIP, &JCH, &EXP, &GLF, &GLM})); }

    static uint32_t addFormat(const std::string& title, const std::string& report, uint8_t retention = 0) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.Report = report;
        APL.ReportTitle = title;
        APL.UserID = "ABC";
        APL.RetentionInAging = retention;
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        return APL.LimitID;
    }
};

TEST_F(AsOfLimits, TheBrowseShowsTheFamilyAndPrintsItsReport) {
    const uint32_t asOf = addFormat("Monthly", vlmap::kAsOfReport, 1);
    addFormat("Monthly", vlmap::kAgingReport);
    user.window("Accounts Payable Open AS OF Listing")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Browse:1").list().rowCount(), 1); })
        .press("?Favorite")
        .answer(1, "Report Added")
        .press("?Insert:2")
        .window("Inserting an Open AS-OF Listing  (New)")
        .press("?Cancel")
        .window("Accounts Payable Open AS OF Listing")
        .press("?Print")
        .window("Generating Report")
        .window("Print Preview")  // the report's totals, with no invoices on file
        .press("?Close")
        .window("Accounts Payable Open AS OF Listing")
        .press("?Close");
    BrowseAPAsOfLimits();
    EXPECT_EQ(REPORTFILTER, std::to_string(asOf));
    EXPECT_EQ(APL.RetentionInAging, 1) << "the format printed is in the buffer";
    vlmtest::OpenedFiles files{&ML};
    ML.SET();
    ASSERT_EQ(ML.NEXT(), 0);
    // The family's name is one character longer than the field.
    EXPECT_EQ(ML.ReportName.str(), "A/P Open As Of Invoice Analysi");
}

}  // namespace
