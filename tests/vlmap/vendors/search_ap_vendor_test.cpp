// SearchAPVendor through the scripted user: what it loads, how the text typed
// narrows the list, and the vendor it hands back.

#include "vlmap/vendors/search_ap_vendor.h"

#include <string>
#include <vector>

#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vendor_fixture.h"

namespace vendortest {
namespace {

constexpr const char* kTitle = "Search the Vendor File";

// The names the list shows, in order.
std::vector<std::string> names(rt::Window& w) {
    std::vector<std::string> shown;
    const rt::ListBox& list = w.control("?List1").list();
    for (int r = 1; r <= list.rowCount(); ++r) shown.push_back(list.cell(r, 2));
    return shown;
}

class Search : public VendorTest {
protected:
    void SetUp() override {
        VendorTest::SetUp();
        addVendors({
            {1, "SMITH SUPPLY", true, "400 Oak Ave", "", "Springfield", "IL", "62701"},
            {2, "Blacksmith Inc", true, "9 Forge Ln", "Suite 2", "Dayton", "OH", "45402"},
            {3, "Acme Supply", true, "12 Smith Road", "", "", "", "60601"},
            {4, "Zenith Paving", false, "1 Main St", "", "", "", "62702"},
            {0, "Leftover", true, "Smith Street", "", "", "", ""},
        });
        vlmap::SearchVendorID = 0;
        vlmap::SearchShowActive = 1;
        vlmap::SearchShowInactive = 1;
    }
    // Runs the search under the script so far, then answers what it handed back.
    uint32_t search() {
        SearchAPVendor();
        return vlmap::SearchVendorID;
    }
    static auto shows(std::vector<std::string> expected) {
        return [expected](rt::Window& w) { EXPECT_EQ(names(w), expected); };
    }
};

TEST_F(Search, LoadsTheVendorsTheCallerShowsButNeverVendorZero) {
    struct Case {
        uint8_t active, inactive;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {1, 1, {"Acme Supply", "Blacksmith Inc", "SMITH SUPPLY", "Zenith Paving"}},
        {1, 0, {"Acme Supply", "Blacksmith Inc", "SMITH SUPPLY"}},
        {0, 1, {"Zenith Paving"}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.active) + std::to_string(c.inactive));
        vlmap::SearchShowActive = c.active;
        vlmap::SearchShowInactive = c.inactive;
        user.window(kTitle).inspect(shows(c.names)).press("?Cancel");
        EXPECT_EQ(search(), 0u);
    }
}

TEST_F(Search, TheTextNarrowsByNameAndAddressInAnyCase) {
    struct Case {
        const char* typed;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"smith", {"Acme Supply", "Blacksmith Inc", "SMITH SUPPLY"}},
        {"supply 12", {"Acme Supply"}},          // from the end of the name into the address
        {"inc 9 forge", {"Blacksmith Inc"}},
        {"smith   ", {"Acme Supply", "Blacksmith Inc", "SMITH SUPPLY"}},  // trailing blanks do not count
        {" smith", {"Acme Supply"}},             // a leading blank does
        {"dayton, oh 45402", {"Blacksmith Inc"}},
        {"springfield, il 62701", {"SMITH SUPPLY"}},
        {"main st 62702", {"Zenith Paving"}},    // no second line, city or state
        {"nothing like it", {}},
        {"", {"Acme Supply", "Blacksmith Inc", "SMITH SUPPLY", "Zenith Paving"}},
    };
    user.window(kTitle);
    for (const Case& c : cases) user.type("?SearchText", c.typed).inspect(shows(c.names));
    user.press("?Cancel");
    EXPECT_EQ(search(), 0u);
}

TEST_F(Search, RowsAreShadedFromTheFirstRowShownAfterEveryPass) {
    auto shading = [](rt::Window& w) {
        const rt::ListBox& list = w.control("?List1").list();
        for (int r = 1; r <= list.rowCount(); ++r)
            for (const rt::ListCell& cell : list.row(r)) {
                EXPECT_EQ(cell.bg, r % 2 == 0 ? rt::kButtonFace : rt::kNoColour) << "row " << r;
                EXPECT_EQ(cell.fg, rt::kNoColour);
            }
    };
    user.window(kTitle).inspect(shading).type("?SearchText", "smith").inspect(shading);
    user.type("?SearchText", "a").inspect(shading).press("?Cancel");
    search();
}

TEST_F(Search, OKHandsBackTheHighlightedVendor) {
    user.window(kTitle)
        .type("?SearchText", "smith")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.choice(w.number("?List1")), 1);
            EXPECT_EQ(w.focus(), w.number("?List1"));
        })
        .choose("?List1", 2)
        .press("?OK");
    EXPECT_EQ(search(), 2u);
    EXPECT_EQ(GLOBALRESPONSE, 1);
}

TEST_F(Search, ADoubleClickOrLeavingTheListForOKChooses) {
    user.window(kTitle).doubleClick("?List1", {.row = 3, .column = 2});
    EXPECT_EQ(search(), 1u);
    vlmap::SearchVendorID = 0;
    user.window(kTitle).choose("?List1", 4).key(rt::keys::Tab);
    EXPECT_EQ(search(), 4u);
}

TEST_F(Search, NothingIsHandedBackOnCancelOrFromAnEmptyList) {
    user.window(kTitle).choose("?List1", 2).press("?Cancel");
    EXPECT_EQ(search(), 0u);
    user.window(kTitle)
        .type("?SearchText", "nothing like it")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.choice(w.number("?List1")), 0); })
        .press("?OK");
    EXPECT_EQ(search(), 0u);
}

TEST(OneLineAddress, JoinsTheFilledPartsWithoutTrailingBlanks) {
    struct Case {
        const char *address, *address2, *city, *state, *zip, *line;
    };
    const Case cases[] = {
        {"400 Oak Ave", "Suite 5", "Springfield", "IL", "62701", "400 Oak Ave, Suite 5, Springfield, IL 62701"},
        {"400 Oak Ave", "", "", "", "62701", "400 Oak Ave 62701"},
        {"400 Oak Ave", "", "Springfield", "", "", "400 Oak Ave, Springfield"},
        {"", "", "", "IL", "62701", ", IL 62701"},
        {"  Box 9", "", "", "", "", "  Box 9"},
    };
    for (const Case& c : cases) {
        APVENDORRecord v;
        v.Address = c.address;
        v.Address2 = c.address2;
        v.City = c.city;
        v.State = c.state;
        v.Zip = c.zip;
        EXPECT_EQ(vlmap::OneLineAddress(v), c.line);
    }
}

}  // namespace
}  // namespace vendortest
