// BrowseAPVendor's list: the vendors the APVendors setting shows and what
// closing keeps, colours and shading, the lookup in select mode, the refill
// of the invoice forms' vendor-name list, and the header sort.

#include "vlmap/vendors/browse_ap_vendor.h"

#include <string>
#include <vector>

#include "browse_vendors.h"
#include "runtime/window/keys.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vendor_fixture.h"
#include "vlmap/vendors/vendor_name_list.h"

namespace vendortest {
namespace {

constexpr rt::Colour kGreen = rt::rgb(0, 128, 0);
constexpr rt::Colour kLime = rt::rgb(0, 255, 0);

class VendorList : public VendorTest {
protected:
    void SetUp() override {
        VendorTest::SetUp();
        addVendors({{3, "cole steel", true}, {1, "Acme Supply", true}, {2, "Best Tools", false},
                    {4, "Dunn Lumber", false}, {5, "Eagle Paving", true}});
    }
    static auto lists(std::vector<std::string> names) {
        return [names](rt::Window& w) { EXPECT_EQ(listedNames(w), names); };
    }
};

TEST_F(VendorList, TheSettingChoosesTheVendorsAndClosingKeepsTheChoice) {
    struct Case {
        const char* stored;  // nullptr: no setting
        std::vector<std::string> names;
        bool sendTo;
        const char* written;
    };
    const Case cases[] = {
        {nullptr, {"Acme Supply", "Best Tools", "cole steel", "Dunn Lumber", "Eagle Paving"}, true, "11"},
        {"", {"Acme Supply", "Best Tools", "cole steel", "Dunn Lumber", "Eagle Paving"}, true, "11"},
        {"00", {}, false, "00"},
        {"01", {"Best Tools", "Dunn Lumber"}, true, "01"},
        {"1", {"Acme Supply", "cole steel", "Eagle Paving"}, true, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored) storeSetting(c.stored);
        user.window(kVendors)
            .inspect(lists(c.names))
            .inspect([&](rt::Window& w) { EXPECT_EQ(!w.control("?SendTo").disabled, c.sendTo); })
            .press("?Close");
        BrowseAPVendor();
        EXPECT_EQ(GLOBALRESPONSE, 1);
        EXPECT_EQ(storedSetting(), c.written);
    }
}

TEST_F(VendorList, TheCheckBoxesFilterAtOnceAndTheSettingIsWrittenOnClosing) {
    storeSetting("11");
    user.window(kVendors)
        .press("?ShowActive")
        .inspect(lists({"Best Tools", "Dunn Lumber"}))
        .inspect([](rt::Window&) { EXPECT_EQ(storedSetting(), "11"); })
        .press("?ShowInactive")
        .inspect(lists({}))
        .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?SendTo").disabled); })
        .press("?ShowActive")
        .inspect(lists({"Acme Supply", "cole steel", "Eagle Paving"}))
        .close();
    BrowseAPVendor();
    EXPECT_EQ(storedSetting(), "10");
}

TEST_F(VendorList, InactiveVendorsAreGreenAndLimeWhenHighlighted) {
    storeSetting("01");
    user.window(kVendors).inspect([](rt::Window& w) {
        const rt::ListBox& list = w.control("?Browse:1").list();
        ASSERT_EQ(list.rowCount(), 2);
        for (int r = 1; r <= list.rowCount(); ++r)
            for (const rt::ListCell& cell : list.row(r)) {
                EXPECT_EQ(cell.fg, kGreen);
                EXPECT_EQ(cell.selectedFg, kLime);
                EXPECT_EQ(cell.selectedBg, rt::kNoColour);
            }
    });
    user.press("?ShowActive").inspect([](rt::Window& w) {
        const rt::ListBox& list = w.control("?Browse:1").list();
        EXPECT_EQ(list.cell(1, 2).substr(0, 11), "Acme Supply");
        for (const rt::ListCell& cell : list.row(1)) EXPECT_EQ(cell.fg, rt::kNoColour);
        for (const rt::ListCell& cell : list.row(2)) EXPECT_EQ(cell.fg, kGreen);
    });
    user.press("?Close");
    BrowseAPVendor();
}

TEST_F(VendorList, ShadingRestartsOnEveryPage) {
    for (uint32_t id = 10; id < 70; ++id) addVendor({id, "Vendor " + std::to_string(id), true});
    auto shaded = [](rt::Window& w) {
        const rt::ListBox& list = w.control("?Browse:1").list();
        ASSERT_GT(list.rowCount(), 2);
        for (int r = 1; r <= list.rowCount(); ++r)
            for (const rt::ListCell& cell : list.row(r))
                EXPECT_EQ(cell.bg, r % 2 == 0 ? rt::kButtonFace : rt::kNoColour) << "row " << r;
    };
    std::string firstOnPage;
    user.window(kVendors).inspect(shaded).key("?Browse:1", rt::keys::PgDn).key("?Browse:1", rt::keys::PgDn);
    user.inspect([&](rt::Window& w) { firstOnPage = listedNames(w).front(); }).inspect(shaded);
    user.key("?Browse:1", rt::keys::Down).key("?Browse:1", rt::keys::Down).inspect(shaded);
    user.key("?Browse:1", rt::keys::End).inspect(shaded).press("?Close");
    BrowseAPVendor();
    EXPECT_NE(firstOnPage, "Acme Supply");  // the page did move
}

TEST_F(VendorList, SelectModeLeavesTheChosenVendorInTheBufferAfterTheRefill) {
    storeSetting("11");
    REPORTFILTER = "Invoice Entry";
    GLOBALREQUEST = 4;
    user.window(kVendors)
        .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?Select").hidden); })
        .choose("?Browse:1", 3)
        .press("?ShowInactive")  // the refill follows a changed choice
        .inspect([](rt::Window& w) { EXPECT_EQ(highlightedName(w), "cole steel"); })
        .press("?Select");
    BrowseAPVendor();
    EXPECT_EQ(GLOBALRESPONSE, 1);
    EXPECT_EQ(GLOBALREQUEST, 0);
    EXPECT_EQ(APV.VendorID, 3u);
    EXPECT_EQ(APV.VendorName, "cole steel");
    EXPECT_EQ(vlmap::VendorNameList.records(), 4u);  // three active vendors and the blank row
    EXPECT_EQ(REPORTFILTER, "");
}

// The caller's vendor stays in the buffer.
TEST_F(VendorList, CloseInSelectModeChoosesNothing) {
    GLOBALREQUEST = 4;
    APV.VendorID = 77;
    APV.VendorName = "As typed";
    user.window(kVendors).choose("?Browse:1", 2).press("?Close");
    BrowseAPVendor();
    EXPECT_EQ(GLOBALRESPONSE, 2);
    EXPECT_EQ(APV.VendorID, 77u);
    EXPECT_EQ(APV.VendorName, "As typed");
}

TEST_F(VendorList, OutsideSelectModeSelectIsHiddenAndCloseCompletes) {
    for (uint8_t request : {0, 1, 2}) {
        GLOBALREQUEST = request;
        user.window(kVendors)
            .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?Select").hidden); })
            .press("?Close");
        BrowseAPVendor();
        EXPECT_EQ(GLOBALRESPONSE, 1);
    }
}

TEST_F(VendorList, TheVendorNameListFollowsOnlyAChangedChoiceFromInvoiceEntry) {
    struct Case {
        const char* what;
        const char* filter;
        bool change;
        bool filledBefore;
        std::size_t rows;  // in VendorNameList afterwards
    };
    const Case cases[] = {
        {"invoice entry, unchanged", "Invoice Entry", false, false, 0},
        {"invoice entry, changed, empty list", "Invoice Entry", true, false, 3},
        {"invoice entry, changed, filled list", "Invoice Entry", true, true, 5},
        {"another caller, changed", "Other", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeSetting("11");
        vlmap::VendorNameList.Free();
        if (c.filledBefore) vlmap::VendorNameList.Fill({1, 1});
        REPORTFILTER = c.filter;
        user.window(kVendors);
        if (c.change) user.press("?ShowActive");
        user.press("?Close");
        BrowseAPVendor();
        EXPECT_EQ(vlmap::VendorNameList.records(), c.rows);
        EXPECT_EQ(REPORTFILTER, "");
    }
    // The refilled list: the inactive vendors in name order, then a blank row.
    vlmap::VendorNameList.Free();
    storeSetting("11");
    REPORTFILTER = "Invoice Entry";
    user.window(kVendors).press("?ShowActive").press("?Close");
    BrowseAPVendor();
    std::vector<std::string> names;
    for (const vlmap::VendorNameRow& row : vlmap::VendorNameList.rows())
        names.push_back(row.VQVENDORNAME.str() + "/" + std::to_string(row.VQVENDORID));
    EXPECT_EQ(names, (std::vector<std::string>{"Best Tools/2", "Dunn Lumber/4", "/0"}));
}

TEST_F(VendorList, ReportLimit1492IsClearedAtOpen) {
    for (uint32_t limit : {1492u, 1491u, 0u, 70000u}) {
        GLOBALREPORTLIMIT = limit;
        user.window(kVendors).press("?Close");
        BrowseAPVendor();
        EXPECT_EQ(GLOBALREPORTLIMIT, limit == 1492 ? 0u : limit);
    }
}

TEST_F(VendorList, TypingOnTheListLocatesByNameInAnyCase) {
    user.window(kVendors)
        .key("?Browse:1", 'D')
        .inspect([](rt::Window& w) {
            EXPECT_EQ(highlightedName(w), "Dunn Lumber");
            EXPECT_EQ(trimmed(w.control("?VendorLocator").text), "d");
        })
        .key("?Browse:1", 'U')
        .key("?Browse:1", 'X')
        .inspect([](rt::Window& w) { EXPECT_EQ(highlightedName(w), "Eagle Paving"); })
        .key("?Browse:1", rt::keys::Backspace)
        .key("?Browse:1", rt::keys::Backspace)
        .key("?Browse:1", rt::keys::Backspace)
        .key("?Browse:1", 'C' | rt::keys::Shift)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(highlightedName(w), "cole steel");
            EXPECT_EQ(trimmed(w.control("?VendorLocator").text), "C");
        })
        .press("?Close");
    BrowseAPVendor();
}

TEST_F(VendorList, AHeaderClickSortsAndTheLocatorFollowsTheColumn) {
    user.window(kVendors)
        .click("?Browse:1", {.row = 0, .column = 1})
        .click("?Browse:1", {.row = 0, .column = 1})
        .inspect(lists({"Eagle Paving", "Dunn Lumber", "cole steel", "Best Tools", "Acme Supply"}))
        .click("?Browse:1", {.row = 0, .column = 1, .modifiers = rt::keys::Shift})
        .inspect(lists({"Acme Supply", "Best Tools", "cole steel", "Dunn Lumber", "Eagle Paving"}))
        .press("?Close");
    BrowseAPVendor();
}

}  // namespace
}  // namespace vendortest
