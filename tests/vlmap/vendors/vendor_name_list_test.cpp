// The module's vendor-name list: the invoice forms' fill by the APVendors
// flags and the vendor browse's refill of an empty list.

#include "vlmap/vendors/vendor_name_list.h"

#include <string>
#include <thread>
#include <vector>

#include "runtime/store/database.h"
#include "runtime/window/appearance.h"
#include "suite/data/access.h"
#include "suite/data/vendor_files.h"
#include "vendor_fixture.h"
#include "vlmap/frame/lifecycle.h"

namespace vendortest {
namespace {

using Flags = vlmap::VendorShowFlags;
using vlmap::VendorNameList;
using vlmap::VendorNameRow;

constexpr rt::Colour kGreen = rt::rgb(0, 128, 0);
constexpr rt::Colour kLime = rt::rgb(0, 255, 0);

// Builds an expected row. An active vendor keeps the row's default colours; an inactive one is
// green, and lime when selected.
VendorNameRow row(uint32_t id, const char* name, bool active) {
    VendorNameRow r;
    r.VQVENDORID = id;
    r.VQVENDORNAME = name;
    if (!active) {
        r.VQFOREGROUNDNORMAL = kGreen;
        r.VQFOREGROUNDSELECTED = kLime;
    }
    return r;
}

class VendorNames : public VendorTest {
protected:
    void SetUp() override {
        VendorTest::SetUp();
        // Added out of name order, and "cole steel" in lower case: it belongs between Best Tools
        // and Dunn Lumber only if the order ignores case.
        addVendors({{3, "cole steel", true}, {1, "Acme Supply", true}, {2, "Best Tools", false}, {4, "Dunn Lumber", false}});
    }
};

TEST_F(VendorNames, FillTakesTheVendorsTheFlagsShowInNameOrder) {
    struct Case {
        Flags flags;
        std::vector<VendorNameRow> rows;
    };
    const Case cases[] = {
        {{1, 1}, {row(1, "Acme Supply", true), row(2, "Best Tools", false), row(3, "cole steel", true),
                  row(4, "Dunn Lumber", false)}},
        {{1, 0}, {row(1, "Acme Supply", true), row(3, "cole steel", true)}},
        {{0, 1}, {row(2, "Best Tools", false), row(4, "Dunn Lumber", false)}},
        {{0, 0}, {}},
    };
    // The list is not freed between the cases, so each Fill has to replace what the last one left.
    // Flags that show nobody still count as a successful fill, with no rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags.active) + std::to_string(c.flags.inactive));
        EXPECT_TRUE(VendorNameList.Fill(c.flags));
        EXPECT_EQ(VendorNameList.rows(), c.rows);
    }
}

TEST_F(VendorNames, UnloadingTheModuleEmptiesTheList) {
    ASSERT_TRUE(VendorNameList.Fill({1, 1}));
    ASSERT_EQ(VendorNameList.records(), 4u);
    vlmap::UnloadModule();
    EXPECT_TRUE(VendorNameList.empty());
}

TEST_F(VendorNames, TheBrowsesRefillFillsOnlyAnEmptyListAndEndsItWithABlankRow) {
    EXPECT_TRUE(VendorNameList.FillWhenEmpty({0, 1}));
    EXPECT_EQ(VendorNameList.rows(),
              (std::vector<VendorNameRow>{row(2, "Best Tools", false), row(4, "Dunn Lumber", false), VendorNameRow{}}));
    // The result tells whether a fill took place. Here the list already holds two vendors and the
    // blank row, so it is refused although the flags differ, and the count stays 3.
    EXPECT_FALSE(VendorNameList.FillWhenEmpty({1, 1}));
    EXPECT_EQ(VendorNameList.records(), 3u);

    VendorNameList.Free();
    // Even with no vendor to show, the refill adds its blank row and returns true.
    EXPECT_TRUE(VendorNameList.FillWhenEmpty({0, 0}));
    EXPECT_EQ(VendorNameList.rows(), std::vector<VendorNameRow>{VendorNameRow{}});
}

// A vendor taken into an invoice gets its row in name order, or its new
// name; the blank row a refill ends with stays last.
TEST_F(VendorNames, AddOrRenameKeepsTheListInNameOrder) {
    struct Case {
        const char* name;
        uint32_t id;
        const char* shown;
        bool active;
        std::vector<VendorNameRow> rows;
    };
    const VendorNameRow acme = row(1, "Acme Supply", true), cole = row(3, "cole steel", true);
    // Each case starts from Acme Supply, cole steel and the blank row. "Delta Supply" given to
    // vendor 1 moves its row behind cole steel instead of adding a second one, and "zeta glass"
    // goes last among the names but still before the blank row, which plain name order would put
    // first.
    const Case cases[] = {
        {"added between", 7, "Brook Pipe", true, {acme, row(7, "Brook Pipe", true), cole, VendorNameRow{}}},
        {"added last, inactive", 8, "zeta glass", false, {acme, cole, row(8, "zeta glass", false), VendorNameRow{}}},
        {"same name left", 3, "cole steel", true, {acme, cole, VendorNameRow{}}},
        {"renamed and moved", 1, "Delta Supply", true, {cole, row(1, "Delta Supply", true), VendorNameRow{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the next refill would find the last case's rows, leave them and return
        // false.
        VendorNameList.Free();
        ASSERT_TRUE(VendorNameList.FillWhenEmpty({1, 0}));
        VendorNameList.AddOrRename(c.id, c.shown, c.active);
        EXPECT_EQ(VendorNameList.rows(), c.rows);
    }
}

// Threads adding at once lose no row and keep the order.
TEST_F(VendorNames, ThreadsAddingAtOnceLoseNoRow) {
    ASSERT_TRUE(VendorNameList.Fill({1, 1}));
    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (uint32_t n = 0; n < 50; ++n) {
                // Each thread has 50 ids of its own, 100 to 149 for the first and 250 to 299 for
                // the last, so no call renames another's row. The names run from V1100 to V1299,
                // all of one length, so their text order is their number order.
                const uint32_t id = 100 + t * 50 + n;
                VendorNameList.AddOrRename(id, "V" + std::to_string(1000 + id), true);
            }
        });
    for (std::thread& t : threads) t.join();
    const std::vector<VendorNameRow> rows = VendorNameList.rows();
    // The 4 vendors of the fill and 4 times 50 added.
    ASSERT_EQ(rows.size(), 204u);
    // Compared in upper case because the list's order ignores case; "cole steel" would otherwise
    // seem out of place before the V names.
    for (std::size_t at = 1; at < rows.size(); ++at)
        EXPECT_LE(rt::UPPER(rows[at - 1].VQVENDORNAME.str()), rt::UPPER(rows[at].VQVENDORNAME.str())) << at;
}

// The fill reads through a buffer of its own: a vendor the caller holds in
// the APVENDOR buffer stays there.
TEST_F(VendorNames, TheCallersVendorBufferIsLeftAlone) {
    ASSERT_EQ(Access.APVENDOR.Open(), cl::Level::Benign);
    APV.VendorID = 3;
    ASSERT_EQ(Access.APVENDOR.Fetch(APV.key("KEYVENDORID")), cl::Level::Benign);
    EXPECT_TRUE(VendorNameList.Fill({1, 1}));
    // Emptied so that the refill below really reads the file as well; on a filled list it would
    // return without reading.
    VendorNameList.Free();
    EXPECT_TRUE(VendorNameList.FillWhenEmpty({1, 1}));
    EXPECT_EQ(APV.VendorID, 3u);
    EXPECT_EQ(APV.VendorName, "cole steel");
    Access.APVENDOR.Close();
}

// Threads filling at once each see the list whole: never half a fill.
TEST_F(VendorNames, ThreadsNeverSeeAHalfFilledList) {
    std::vector<std::thread> threads;
    // One slot for each thread, so the results need no lock; they are read after the joins.
    std::vector<std::size_t> seen(4);
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            // Each thread sets the data folder itself before its fill reads the vendors.
            rt::setDataFolder(dir.path().string());
            VendorNameList.FillWhenEmpty({1, 1});
            seen[t] = VendorNameList.records();
        });
    for (std::thread& t : threads) t.join();
    // Four vendors and the blank row, whichever thread did the fill. A smaller count would be a
    // list still filling, a larger one a second fill on top of the first.
    for (std::size_t n : seen) EXPECT_EQ(n, 5u);
}

}  // namespace
}  // namespace vendortest
