// BrowseAPVendorAlias: every vendor to pick from through the second vendor
// buffer, the vendor buffer left alone.

#include "vlmap/vendors/browse_ap_vendor_alias.h"

#include <fstream>
#include <string>
#include <vector>

#include "browse_vendors.h"
#include "runtime/window/keys.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vendor_fixture.h"

namespace vendortest {
namespace {

constexpr const char* kSelect = "Select a Vendor";

class SelectVendor : public VendorTest {
protected:
    void SetUp() override {
        VendorTest::SetUp();
        addVendors({{3, "cole steel", true}, {1, "Acme Supply", true}, {2, "Best Tools", false}});
        GLOBALREQUEST = 4;
        APV.VendorID = 42;  // the vendor a form is working on
        APVA.VendorID = 7;  // its co-payee so far
    }
};

TEST_F(SelectVendor, SelectHandsTheVendorBackInTheSecondBuffer) {
    user.window(kSelect)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(listedNames(w), (std::vector<std::string>{"Acme Supply", "Best Tools", "cole steel"}));
            EXPECT_FALSE(w.control("?Select:2").hidden);
        })
        .choose("?Browse:1", 2)
        .press("?Select:2");
    BrowseAPVendorAlias();
    EXPECT_EQ(GLOBALRESPONSE, 1);
    EXPECT_EQ(APVA.VendorID, 2u);
    EXPECT_EQ(APVA.VendorName, "Best Tools");
    EXPECT_EQ(APV.VendorID, 42u);
}

// The list reads two of a vendor's fields; the co-payee chosen is in the
// second buffer whole.
TEST_F(SelectVendor, TheVendorSelectedIsInTheSecondBufferWhole) {
    addVendor({4, "Dune Gravel", true, "9 Pit Rd", "", "Joliet", "IL", "60431", "pay@dune.example", "Lee"});
    user.window(kSelect).choose("?Browse:1", 4).press("?Select:2");
    BrowseAPVendorAlias();
    ASSERT_EQ(APVA.VendorID, 4u);
    EXPECT_EQ(APVA.Address, "9 Pit Rd");
    EXPECT_EQ(APVA.City, "Joliet");
    EXPECT_EQ(APVA.Email, "pay@dune.example");
    EXPECT_EQ(APVA.Contact, "Lee");
}

TEST_F(SelectVendor, CloseLeavesTheCallersCoPayee) {
    user.window(kSelect).choose("?Browse:1", 3).press("?Close");
    BrowseAPVendorAlias();
    EXPECT_EQ(GLOBALRESPONSE, 2);
    EXPECT_EQ(APVA.VendorID, 7u);
}

TEST_F(SelectVendor, EveryVendorInTheSameColoursShadedByPage) {
    for (uint32_t id = 10; id < 50; ++id) addVendor({id, "Vendor " + std::to_string(id), id % 2 == 0});
    auto shaded = [](rt::Window& w) {
        const rt::ListBox& list = w.control("?Browse:1").list();
        for (int r = 1; r <= list.rowCount(); ++r)
            for (const rt::ListCell& cell : list.row(r)) {
                EXPECT_EQ(cell.fg, rt::kNoColour);
                EXPECT_EQ(cell.selectedFg, rt::kNoColour);
                EXPECT_EQ(cell.bg, r % 2 == 0 ? rt::kButtonFace : rt::kNoColour);
            }
    };
    user.window(kSelect).inspect(shaded).key("?Browse:1", rt::keys::PgDn).key("?Browse:1", rt::keys::Down);
    user.inspect(shaded).press("?Close");
    BrowseAPVendorAlias();
}

TEST_F(SelectVendor, ALetterTypedMovesToTheFirstNameStartingWithIt) {
    user.window(kSelect)
        .key("?Browse:1", 'C')
        .inspect([](rt::Window& w) { EXPECT_EQ(highlightedName(w), "cole steel"); })
        .key("?Browse:1", 'B' | rt::keys::Shift)
        .inspect([](rt::Window& w) { EXPECT_EQ(highlightedName(w), "Best Tools"); })
        .press("?Close");
    BrowseAPVendorAlias();
}

TEST_F(SelectVendor, SendToIsHeadedAsTheVendorList) {
    const std::string sent = dir.file("sent.txt");
    user.window(kSelect).press("?SendTo").answerFile(sent).press("?Close");
    BrowseAPVendorAlias();
    std::ifstream in(sent);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "Accounts Payable Vendors\r");
    EXPECT_EQ(suite::lastCall("SendTo_Window").input("rows"), "3");
}

TEST_F(VendorTest, SelectVendorFromAnEmptyFileHasNothingToSend) {
    GLOBALREQUEST = 4;
    user.window(kSelect)
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(listedNames(w).empty());
            EXPECT_TRUE(w.control("?SendTo").disabled);
        })
        .press("?Close");
    BrowseAPVendorAlias();
    EXPECT_EQ(GLOBALRESPONSE, 2);
}

}  // namespace
}  // namespace vendortest
