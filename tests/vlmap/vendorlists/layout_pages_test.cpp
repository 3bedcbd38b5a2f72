// Each layout of the vendor lists over one small vendor file: the first
// page as the previewer draws it, against its golden file.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/report/page_dump.h"
#include "runtime/window/window.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "support/golden_file.h"
#include "vendor_lists_fixture.h"
#include "vlmap/vendorlists/vendor_list_family.h"
#include "vlmap/vendorlists/vendor_list_format.h"

namespace {

using vlmap::vendorlists::VendorListFields;
// Draws the same two vendors through each layout in a table and compares a dump of the previewed
// page with the golden file named after that layout. SetUp fixes the clock and opens the files;
// the test then adds one format per layout, queues the window steps and runs the report, which
// plays them. TearDown takes the fixed clock away before the base class cleans up.
class LayoutPages : public vendorliststest::VendorListsTest {
protected:
    // The page heads carry the run's date and time: a fixed clock.
    void SetUp() override {
        rt::setClock([] { return rt::ClockReading{rt::DATE(6, 30, 2026), 0}; });
        ASSERT_NO_FATAL_FAILURE(open({&APV, &JCC, &API, &APH, &EXP, &NOTE, &ARS}));
    }
    void TearDown() override {
        rt::setClock({});
        VendorListsTest::TearDown();
    }
};

TEST_F(LayoutPages, EachLayoutDrawsItsGoldenPage) {
    add({.id = 1, .name = "Able Supply", .phone = "555-0101", .address1 = "1 Main", .address2 = "Unit 1",
         .city = "Reno", .state = "NV", .zip = "89501", .fax = "555-0191", .contact = "Pat"});
    // The two vendors leave different fields blank: this one has no second address line, fax or
    // contact, the first no e-mail or website. The semicolon brings in the labels' name rule,
    // which prints Baker Electric.
    add({.id = 2, .name = "Electric;Baker", .phone = "555-0102", .address1 = "2 Main", .city = "Elko", .state = "NV",
         .zip = "89801", .email = "baker@example.com", .website = "baker.example.com"});
    struct Layout {
        const char* name;
        const char* code;
        const char* stock = "";
    };
    const Layout layouts[] = {{"name-listing", "Na"},      {"phone-listing", "Ph"},     {"address-listing", "Ad"},
                              {"detail", "De"},            {"labels-5160", "Ma", "5160"}, {"labels-5161", "Ma", "5161"},
                              {"labels-5366", "Ma", "5366"}, {"cards-5385", "Ma", "5385"}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        addFormat(layout.code, [&layout] {
            if (*layout.stock) VendorListFields::labelStock() = layout.stock;
        });
        std::string page;
        // Queued before PrintAPVendorServer runs, since the report plays the steps; the page is
        // dumped before ?Close ends the preview.
        user.window("Generating Report")
            .window("Print Preview")
            .inspect([&page](rt::Window& w) { page = rt::dumpPageFile(w.control("?Page").text); })
            .press("?Close");
        PrintAPVendorServer();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        vlmtest::expectGoldenFile(
            std::filesystem::path(__FILE__).parent_path() / "golden" / (std::string(layout.name) + ".page.txt"), page);
    }
}

}  // namespace
