// Texts typed into the range forms are kept whole: multi-byte text typed at
// its full width into every text entry of the tax, proof, vendor-list,
// open-as-of and subcontract-status forms is stored as whole UTF-8, a job
// cut to the job id's width by characters.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/opened_files.h"
#include "support/stored_texts.h"
#include "vlmap/aging/asof_formats.h"
#include "vlmap/reports/proof_formats.h"
#include "vlmap/reports/reports_fixture.h"
#include "vlmap/reports/tax_formats.h"
#include "vlmap/subcontracts/status_formats.h"
#include "vlmap/vendorlists/vendor_list_family.h"

namespace {

// Two-, three- and four-byte characters and a letter, over and over.
std::string wideText(std::size_t characters) {
    // The four take 2, 3, 4 and 1 bytes, so 4 characters are 10 bytes and 10 characters are 25. A
    // cut counted in bytes shows either way: at 4 bytes it splits the second character, and at 40
    // it ends cleanly but after 16 characters, not 40.
    static const char* const kCharacters[] = {"\u00c9", "\u5efa", "\U0001d49c", "a"};
    std::string text;
    for (std::size_t n = 0; n < characters; ++n) text += kCharacters[n % 4];
    return text;
}

// One form to fill in. The steps are played in the order choices, ticks, entries, because an entry
// of a range can be typed into only once its option or box has opened it.
struct RangeFormCase {
    const char* name;
    void (*browse)();
    const char* browseTitle;
    const char* formTitle;
    std::vector<std::pair<const char*, const char*>> choices;  // option, item: the ranges shown
    std::vector<const char*> ticks;                            // boxes that open entries
    std::vector<std::pair<std::string, std::size_t>> entries;  // every text entry and its width
};

class RangeFormTexts : public reportstest::ReportsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open({&APV, &API, &APD, &APIP, &APDP, &APB, &APIB, &APDB, &ARS, &EXP, &GLF, &GLM,
                                      &JCH, &JCC, &JCD, &JCM, &JCCOD, &JCCOH, &JCL, &PRE, &CTRL}));
        // Job ids are four characters long here, though the forms' job entries take ten.
        JOBIDLEN = uint8_t(4);
        books::vendor({.id = 1, .name = wideText(50)});  // the name range names a vendor
        vlmtest::OpenedFiles codes{&JCD};                 // and the cost code range a cost code
        JCD.CLEAR();
        // The same text that is typed into the cost code range, so the code typed is on file.
        JCD.CostCode = wideText(10);
        ASSERT_EQ(JCD.ADD(), 0);
    }
    void TearDown() override {
        // The length is a global and would otherwise carry over into later tests.
        JOBIDLEN = uint8_t(0);
        ReportsTest::TearDown();
    }
};

TEST_F(RangeFormTexts, MultiByteTextAtFullWidthIsStoredWhole) {
    // A width is what the entry accepts, not what is stored: the job entries are typed with 10
    // characters and keep 4. An entry added to one of these forms needs its line here.
    const RangeFormCase cases[] = {
        {"tax", BrowseAPTaxReportLimits, "Sales Tax Report by State", "Adding a Tax Report by State",
         {{"?APL:SelectedJobs", "Range"}}, {}, {{"?APL:ReportTitle", 40}, {"?APL:JobFrom", 10}, {"?APL:JobTo", 10}}},
        {"proof", BrowseAPProofLimits, "Invoice Proof Listing", "Adding a Proof Listing",
         {{"?APL:SelectedJobs", "Range"}}, {}, {{"?APL:ReportTitle", 40}, {"?APL:JobFrom", 10}, {"?APL:JobTo", 10}}},
        {"vendor list", BrowseAPVendorListLimits, "Vendor Listings", "Inserting a Vendor Listing",
         {{"?APL:SelectedVendors", "Range"}, {"?APL:PrintOrder", "Vendor Name"}}, {"?APL:SelectedJobs"},
         {{"?APL:ReportTitle", 40}, {"?APL:NameFrom", 50}, {"?APL:NameTo", 50}, {"?APL:JobFrom", 10}}},
        {"open as of", BrowseAPAsOfLimits, "Accounts Payable Open AS OF Listing", "Inserting an Open AS-OF Listing",
         {{"?AccountSelection", "Range"}, {"?APL:SelectedJobs", "Range"}}, {},
         {{"?APL:ReportTitle", 40}, {"?AccountFrom", 10}, {"?AccountTo", 10}, {"?APL:JobFrom", 10}, {"?APL:JobTo", 10}}},
        {"subcontract status", BrowseAPSubLimits, "Subcontract Status Review", "Inserting a Subcontract Report",
         {{"?APL:SelectedJobs", "Range"}}, {"?APL:SelectedCostCodes"},
         {{"?APL:ReportTitle", 40}, {"?APL:JobFrom", 10}, {"?APL:JobTo", 10}, {"?APL:CostCodeFrom", 10},
          {"?APL:CostCodeTo", 10}, {"?GroupCode", 3}}},
    };
    for (const RangeFormCase& c : cases) {
        SCOPED_TRACE(c.name);
        user.window(c.browseTitle).press("?Insert:2").window(c.formTitle);
        for (const auto& [option, item] : c.choices) user.choose(option, item);
        for (const char* box : c.ticks) user.press(box);
        for (const auto& [use, width] : c.entries) user.type(use, wideText(width));
        // Copied into the check below, which runs later, while the browse plays the script.
        const auto typed = c.entries;
        user.inspect([typed](rt::Window& w) {
            // Walks every control to prove that the table is complete: a text entry in view and
            // enabled, with an @s picture, must be among those typed into. Numbers without a
            // control are passed over, as are entries with other pictures.
            for (int n = 1; n <= w.lastControl(); ++n) {
                const rt::Control* control = w.find(n);
                if (!control || control->kind() != rt::ControlKind::Entry || !control->picture().starts_with("@s") ||
                    !control->visible() || !control->enabled())
                    continue;
                EXPECT_TRUE(std::any_of(typed.begin(), typed.end(),
                                        [control](const auto& entry) { return entry.first == control->useName(); }))
                    << control->useName() << " was not typed into";
            }
        });
        user.press("?OK").window(c.browseTitle).press("?Close");
        c.browse();
        // Looks through the company's database, so a text broken in a field not read below is
        // found too.
        EXPECT_EQ(vlmtest::brokenTexts(dir.file("company.db")), std::vector<std::string>{});
        vlmtest::OpenedFiles files{&APL};
        // Going back from the end of the number key gives the highest number, which is the format
        // just added.
        APL.SET(APL.key("KEYLIMITID"));
        ASSERT_EQ(APL.PREVIOUS(), 0);
        EXPECT_EQ(APL.ReportTitle.str(), wideText(40));
        // Four characters, 10 bytes: the ten typed were cut to the job id's length by characters.
        EXPECT_EQ(APL.JobFrom.str(), wideText(4));
    }
}

}  // namespace
