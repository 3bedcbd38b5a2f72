// The readable description of a saved format's limits, the lines of its
// report footer.

#include "suite/misc/limits_description.h"

#include <gtest/gtest.h>

#include <vector>

#include "suite/data/report_files.h"
#include "suite/standin/company_fixture.h"
#include "support/list_rows.h"

namespace {

// Builds saved formats in the APL and GLL record buffers, with their lists in LIMLIST, and checks
// the footer lines that suite::limitsDescription makes from them. The name passed in selects the
// limits file, and the buffer supplies the format number and the ranges. The tests clear the
// buffer before filling it, since a value left by an earlier test would change the text.
class LimitsDescription : public suitetest::Company {
public:
    std::vector<std::string> footer(const char* limitsFile) { return suite::limitsDescription(limitsFile); }
    void listRow(const char* file, uint32_t id, const char* list, uint32_t number, const char* text = "") {
        vlmtest::addListRow({.format = id, .list = list, .number = number, .text = text, .file = file});
    }
};

TEST_F(LimitsDescription, AnAgingFormatIsDescribedAfterTheRowNamingItsFile) {
    listRow("APLimits", 5, "JobID", 0, "1001");
    listRow("APLimits", 5, "JobID", 0, "1002");
    listRow("APLimits", 5, "APVendorUD", 3, "Union");
    listRow("APLimits", 6, "JobID", 0, "9999");  // another format's list
    APL.CLEAR();
    APL.LimitID = 5;
    // In the Selected fields 1 means a from-to range and 2 means the rows of the list, so the
    // vendors print as "100 to 70000" and the jobs as "1001, 1002". A field left at 0 by CLEAR
    // prints as All.
    APL.SelectedVendors = 1;
    APL.VendorFrom = 100;
    APL.VendorTo = 70000;
    APL.SelectedJobs = 2;
    APL.SelectedDates = 1;
    APL.DateFrom = rt::DATE(1, 1, 2026);
    APL.DateTo = rt::DATE(3, 31, 2026);
    EXPECT_EQ(footer("APLimits"), (std::vector<std::string>{"Vendors: 100 to 70000", "Jobs: 1001, 1002",
                                                            "Dates: 1/1/2026 to 3/31/2026",
                                                            "Vendor Conditions: UD3 = Union"}));
}

TEST_F(LimitsDescription, ACheckRegisterFormatIsDescribed) {
    GLL.CLEAR();
    GLL.LimitID = 3;
    GLL.SelectedFP = 1;
    GLL.FPFrom = 1;
    GLL.FPTo = 12;
    GLL.SelectedChecks = 1;
    GLL.CheckFrom = "1001";
    GLL.CheckTo = "1999";
    // The account is printed with its start alone, without a Selected field or an end.
    GLL.AccountFrom = "1000-00";
    EXPECT_EQ(footer("GLLimits"),
              (std::vector<std::string>{"Fiscal Periods: 1 to 12", "Checks: 1001 to 1999", "Vendors: All",
                                        "Checking Account: 1000-00"}));
}

TEST_F(LimitsDescription, ALongListContinuesOnLinesOfAtMostAHundredCharacters) {
    // Forty numbers of six digits, each with a comma and a space, come to about 320 characters, so
    // the list needs at least four lines.
    for (uint32_t vendor = 100000; vendor < 100040; ++vendor) listRow("APLimits", 5, "VendorID", vendor);
    APL.CLEAR();
    APL.LimitID = 5;
    APL.SelectedVendors = 2;
    std::vector<std::string> lines = footer("APLimits");
    // Stops the test here if there are too few lines, since lines[0] and lines[1] are read below.
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    // The last line is left out because it belongs to the jobs. Writing the bound as i + 1 avoids
    // subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 100u) << lines[i];
        joined += lines[i];
    }
    EXPECT_EQ(lines[0].rfind("Vendors: 100000, ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("  ", 0), 0u) << "continued lines are indented";
    // Finding the last vendor shows that the end of the list was not cut off.
    EXPECT_NE(joined.find("100039"), std::string::npos);
    EXPECT_EQ(lines.back(), "Jobs: All");
}

TEST_F(LimitsDescription, AnUnknownLimitsFileHasNoDescription) {
    // An unknown name gives no lines at all, not a set of lines that say All.
    EXPECT_TRUE(footer("Elsewhere").empty());
    EXPECT_TRUE(footer("").empty());
}

}  // namespace
