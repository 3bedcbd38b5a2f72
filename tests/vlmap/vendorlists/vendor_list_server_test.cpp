// The vendor-list dispatcher: the parameter lines the listings' footers
// print, in order, for the format's shapes; the flag of user-defined
// conditions; the report its format and label stock name.

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "suite/data/report_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/opened_files.h"
#include "vendor_lists_fixture.h"
#include "vlmap/vendorlists/vendor_list_family.h"
#include "vlmap/vendorlists/vendor_list_format.h"

namespace {

using namespace vlmap::vendorlists;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class VendorListServer : public vendorliststest::VendorListsTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open({&APV, &APH, &EXP, &NOTE, &ARS})); }

    // The dispatcher's lines (all of them) after a run on the format in the buffer.
    static std::vector<std::string> lines() {
        PrintAPVendorServer();
        std::vector<std::string> all;
        for (std::size_t i = 1; VendorLimitQueue.get(i); ++i) all.push_back(VendorLimitQueue.RPTLIMITSTR.str());
        return all;
    }
    static std::vector<std::string> footer() {
        std::vector<std::string> texts;
        for (const auto& line : VendorListLimits) texts.push_back(line.str());
        return texts;
    }
};

TEST_F(VendorListServer, ARangeOfSubcontractorsOfOneJobDescribesItselfInOrder) {
    addFormat("", [] {
        VendorListFields::vendorType() = "S";
        VendorListFields::vendorSelection() = 1;
        APL.VendorFrom = 100;
        APL.VendorTo = 250;
        VendorListFields::oneJobOnly() = 1;
        VendorListFields::job() = "1001";
    });
    EXPECT_THAT(lines(), ElementsAre("Accounts Payable > Reports > Vendor Lists", "Report Title: Listing",
                                     "Subcontractors only", "Sort by Vendor Number", "Vendors: 100 TO 250",
                                     "Only vendors associated with Job 1001"));
    EXPECT_EQ(VendorUDLimitFlag, 0);
    EXPECT_EQ(footer()[5], "Only vendors associated with Job 1001");
    EXPECT_EQ(footer()[6], "");
}

TEST_F(VendorListServer, ANameRangeByNameAndVendorsOnly) {
    addFormat("", [] {
        VendorListFields::vendorType() = "V";
        VendorListFields::printOrder() = "N";
        VendorListFields::vendorSelection() = 1;
        VendorListFields::nameFrom() = "B";
        VendorListFields::nameTo() = "C";
    });
    EXPECT_THAT(lines(), ElementsAre("Accounts Payable > Reports > Vendor Lists", "Report Title: Listing",
                                     "Vendors only", "Sort by Vendor Name", "Vendors: B TO C"));
}

// A list of 40 vendors: one line, each number seven wide, cut at a blank
// between columns 90 and 100 and ended with "...".
TEST_F(VendorListServer, AListOfFortyVendorsIsOneCutLine) {
    addFormat("", [] { VendorListFields::vendorSelection() = 2; });
    for (uint32_t v = 1; v <= 40; ++v) addRow("VendorID", 123400 + v);
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 4u);
    const std::string& list = all[3];
    EXPECT_EQ(list.substr(0, 24), "Vendors: 123401  123402 ");
    EXPECT_EQ(list.substr(list.size() - 3), "...");
    // Eleven numbers reach column 90; the cut falls on the blank after the eleventh.
    EXPECT_EQ(list.substr(0, list.size() - 3).size(), 95u);
    EXPECT_EQ(list.substr(list.size() - 9), "123411...");
}

// The insurance lines for each shape of boxes and days; Excess Liability,
// Auto, "Skip Inactive" and the mailing list give none.
TEST_F(VendorListServer, InsuranceLinesForEachShapeOfBoxesAndDays) {
    struct Case {
        Insurance kind;
        bool expired, within;
        int64_t days;
        std::vector<std::string> line;
    };
    const std::vector<Case> cases{
        {Insurance::WorkersComp, true, false, 5, {"Workers Comp Has Expired"}},
        {Insurance::WorkersComp, false, true, 0, {"Workers Comp Expires Today"}},
        {Insurance::WorkersComp, false, true, -15, {"Workers Comp Expired in the Last 15 Days"}},
        {Insurance::WorkersComp, false, true, 30, {"Workers Comp Will Expire in Next 30 Days"}},
        {Insurance::WorkersComp, true, true, 30, {"Workers Comp Has Expired Or Will Expire in the Next 30 Days"}},
        {Insurance::WorkersComp, true, true, 0, {"Workers Comp Has Expired Or Expires Today"}},
        {Insurance::WorkersComp, true, true, -15, {"Workers Comp Has Expired In the Last 15 Days"}},
        {Insurance::GeneralLiability, true, false, 0, {"Gen Liability Has Expired"}},
        {Insurance::GeneralLiability, false, true, -3, {"Gen Liability Expired in the Last 3 Days"}},
        {Insurance::GeneralLiability, true, true, 10, {"Gen Liability Has Expired Or Will Expire in the Next 10 Days"}},
        {Insurance::ExcessLiability, true, true, 10, {}},
        {Insurance::Auto, true, true, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.empty() ? "no line" : c.line[0]);
        addFormat("", [&c] {
            VendorListFields::hasExpired(c.kind) = c.expired;
            VendorListFields::expiresWithin(c.kind) = c.within;
            VendorListFields::setDays(c.kind, c.days);
            VendorListFields::skipInactive() = 1;
            VendorListFields::mailingListOnly() = 1;
        });
        std::vector<std::string> expected{"Accounts Payable > Reports > Vendor Lists", "Report Title: Listing",
                                          "Sort by Vendor Number"};
        expected.insert(expected.end(), c.line.begin(), c.line.end());
        EXPECT_THAT(lines(), ElementsAreArray(expected));
    }
}

// User-defined conditions: the field's label and the value; a field outside
// 1 to 15 gives the bare heading; only twelve lines reach the footer.
TEST_F(VendorListServer, UserDefinedConditionsAndOnlyTwelveLinesInTheFooter) {
    {
        vlmtest::OpenedFiles files{&USD};
        USD.CLEAR();
        USERDEFRecord& labels = USD;
        labels.File = "APVendor";
        labels.U3 = "Union Local";
        labels.U11 = "Region";
        ASSERT_EQ(USD.ADD(), 0) << rt::ERROR();
    }
    addFormat("", [] {
        VendorListFields::hasExpired(Insurance::WorkersComp) = 1;
        VendorListFields::hasExpired(Insurance::GeneralLiability) = 1;
        VendorListFields::oneJobOnly() = 1;
        VendorListFields::job() = "1001";
    });
    addRow("APVendorUD", 3, "abc");
    addRow("APVendorUD", 0, "x");
    addRow("APVendorUD", 16, "y");
    for (int i = 0; i < 4; ++i) addRow("APVendorUD", 11, "North" + std::to_string(i));
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 13u);
    EXPECT_EQ(all[6], "Vendor User Defined: Union Local = abc");
    EXPECT_EQ(all[7], "Vendor User Defined:");
    EXPECT_EQ(all[8], "Vendor User Defined:");
    EXPECT_EQ(all[12], "Vendor User Defined: Region = North3");
    EXPECT_EQ(VendorUDLimitFlag, 1);
    const std::vector<std::string> printed = footer();
    ASSERT_EQ(printed.size(), 12u);
    EXPECT_EQ(printed[11], all[11]);
}

// The report each format names, the listings known by their export's
// headings, labels by their stock and the title of their preview; a blank
// or unknown stock or format prints nothing.
TEST_F(VendorListServer, TheFormatAndStockNameTheReport) {
    {
        vlmtest::OpenedFiles files{&APV};
        APV.CLEAR();
        APV.VendorID = 1;
        APV.VendorName = "Able Supply";
        ASSERT_EQ(APV.ADD(), 0) << rt::ERROR();
    }
    struct Case {
        const char* format;
        const char* stock;
        const char* headings;     // a listing's export headings
        const char* previewed{};  // the detail's or a label's procedure, shown in its preview's title
    };
    const Case cases[] = {
        {"Na", "", "ID\tName"},
        {"Ph", "", "ID\tName\tNumber"},
        {"Ad", "", "Vendor Address & Phone\t#"},
        {"De", "", nullptr, "PrintAPVDetail"},
        {"Ma", "5160", nullptr, "Avery5160"},
        {"Ma", "5161", nullptr, "Avery5161"},
        {"Ma", "5366", nullptr, "Avery5366"},
        {"Ma", "5385", nullptr, "Avery5385"},
        {"Ma", "", nullptr},
        {"Ma", "5999", nullptr},
        {"Ma", " 5160", nullptr},
        {"Xx", "5160", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + "/" + c.stock);
        addFormat(c.format, [&c] {
            VendorListFields::labelStock() = c.stock;
        });
        RXQUEUE.free();
        GLOBALRESPONSE = 0;
        GLO.PRINTPREVIEW = c.previewed ? 1 : 0;
        if (c.headings) user.window("Printing Report");
        if (c.previewed)
            user.window("Generating Report").window(std::string("Print Preview - ") + c.previewed).press("?Close");
        PrintAPVendorServer();
        GLO.PRINTPREVIEW = 1;
        EXPECT_EQ(GLOBALRESPONSE != 0, c.headings || c.previewed) << "a report ran";
        if (!c.previewed) {
            EXPECT_EQ(RXQUEUE.get(4) ? RXQUEUE.RXLINE.str() : std::string(), c.headings ? c.headings : "");
        }
    }
}

}  // namespace
