// Paging through 10,000 suppliers: the list holds one page, the keys move
// the highlight and the page with it.

#include <algorithm>
#include <thread>

#include "browse_fixture.h"

namespace browsetest {
namespace {

namespace k = rt::keys;

class BrowsePagingTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        addSuppliers(kSuppliers);
        names = sortedNames(kSuppliers);
    }
    std::vector<std::string> names;
};

TEST_F(BrowsePagingTest, OpensOnTheFirstPage) {
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    user.window("Suppliers").inspect([&](rt::Window& w) {
        const rt::ListBox& list = w.control("?Browse:1").list();
        ASSERT_EQ(list.rowCount(), 10);
        for (int row = 1; row <= 10; ++row) EXPECT_EQ(nameAt(w, row), names[std::size_t(row) - 1]);
        EXPECT_EQ(list.selected, 1);
    }).press("?Close");
    EXPECT_EQ(p.Run(), cl::RequestCompleted);
}

// Suppliers another user adds between two pages show on the next page, in
// name order.
TEST_F(BrowsePagingTest, RowsAnotherUserAddsShowOnTheNextPageInOrder) {
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    const std::string x = names[22] + "a", y = names[25] + "a";
    std::string folder = dir.path().string();
    user.window("Suppliers").key("?Browse:1", k::PgDn).inspect([&](rt::Window& w) {
        ASSERT_EQ(nameAt(w, 1), names[10]);
        std::thread other([&] {
            rt::setDataFolder(folder);
            ASSERT_EQ(SUP.OPEN(), 0);
            for (const std::string& name : {y, x}) {
                SUP.CLEAR();
                SUP.Name = name;
                SUP.Active = 1;
                ASSERT_EQ(SUP.ADD(), 0) << rt::ERROR();
            }
            SUP.CLOSE();
        });
        other.join();
    });
    user.key("?Browse:1", k::PgDn).inspect([&](rt::Window& w) {
        std::vector<std::string> page;
        for (int row = 1; row <= 10; ++row) page.push_back(nameAt(w, row));
        EXPECT_EQ(page, (std::vector<std::string>{names[20], names[21], names[22], x, names[23], names[24], names[25],
                                                  y, names[26], names[27]}));
    }).press("?Close");
    EXPECT_EQ(p.Run(), cl::RequestCompleted);
}

// A browse that reads its records whole only when it acts on them: a new
// selection leaves the row's fields in the buffer, read in part and not
// written back; a change reads the row whole first.
TEST_F(BrowsePagingTest, ASelectionReadInPartIsReadWholeWhenTheBrowseActs) {
    BrowseProcedure p;
    p.setUp = [](BrowseProcedure& p) {
        rt::Window& w = p.window;
        cl::BrowseClass& b = p.browse;
        b.Init(w, p.list(), Supplier.relate, p);
        b.SetUpdateControls(w.number("?Insert"), w.number("?Change"), w.number("?Delete"));
        b.AskProcedure = 1;
        b.AddSortOrder(SUP.KEYNAME);
        b.AddField(SUP.SupplierID, 1);
        b.AddField(SUP.Name, 2);
        b.ReadsSelectionWhole = false;
    };
    auto type = [] { return std::string(SUP.SupplierID % 2 ? "T" : "S"); };
    std::string changed;
    p.update = [&](int, int) {
        changed = SUP.Name.str() + "/" + SUP.Type.str();
        return int(cl::RequestCancelled);
    };
    user.window("Suppliers").key("?Browse:1", k::PgDn).key("?Browse:1", k::Down).inspect([&](rt::Window&) {
        EXPECT_EQ(SUP.Name.str(), names[11]);
        EXPECT_EQ(SUP.Type.str(), "") << "a field the list does not read";
        SUP.Type = "X";
        EXPECT_EQ(SUP.PUT(), rt::kRecordNotAvailable) << "a row read in part is written back";
    });
    user.press("?Change").inspect([&](rt::Window&) {
        EXPECT_EQ(changed, names[11] + "/" + type());
        EXPECT_EQ(SUP.Type.str(), type()) << "the row stays read whole after the change";
    }).press("?Close");
    EXPECT_EQ(p.Run(), cl::RequestCompleted);
}

// Each case: keys pressed on the list from the first page, then the first
// row of the page and the highlighted row, as positions in name order, and
// whether the list says rows lie before and after the page (its scroll
// bar's thumb stands at the top of the first page, the bottom of the last).
struct KeyCase {
    const char* name;
    std::vector<int> keys;
    int firstRow;
    int highlighted;
    bool moreBefore;
    bool moreAfter;
};

class BrowseKeysTest : public BrowsePagingTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BrowseKeysTest, MovesTheHighlightAndThePage) {
    const KeyCase& c = GetParam();
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    user.window("Suppliers");
    for (int key : c.keys) user.key("?Browse:1", key);
    user.inspect([&](rt::Window& w) {
        const rt::ListBox& list = w.control("?Browse:1").list();
        EXPECT_EQ(list.rowCount(), 10);
        EXPECT_EQ(nameAt(w, 1), names[std::size_t(c.firstRow) - 1]);
        EXPECT_EQ(highlighted(w), names[std::size_t(c.highlighted) - 1]);
        EXPECT_EQ(SUP.Name.str(), names[std::size_t(c.highlighted) - 1]) << "the buffer holds the highlighted row";
        EXPECT_EQ(list.moreBefore, c.moreBefore);
        EXPECT_EQ(list.moreAfter, c.moreAfter);
    }).press("?Close");
    p.Run();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BrowseKeysTest,
    ::testing::Values(KeyCase{"DownWithinThePage", {k::Down, k::Down}, 1, 3, false, true},
                      KeyCase{"DownPastTheBottom", std::vector<int>(11, k::Down), 3, 12, true, true},
                      KeyCase{"UpAtTheTopOfTheFirstPage", {k::Up}, 1, 1, false, true},
                      KeyCase{"UpPastTheTop", {k::PgDn, k::PgDn, k::Up, k::Up}, 19, 19, true, true},
                      KeyCase{"PageDown", {k::PgDn}, 11, 11, true, true},
                      KeyCase{"PageDownTwiceThenUp", {k::PgDn, k::PgDn, k::PgUp}, 11, 11, true, true},
                      KeyCase{"PageUpOnTheFirstPage", {k::Down, k::PgUp}, 1, 1, false, true},
                      KeyCase{"End", {k::End}, kSuppliers - 9, kSuppliers, true, false},
                      KeyCase{"DownAtTheEnd", {k::End, k::Down}, kSuppliers - 9, kSuppliers, true, false},
                      KeyCase{"PageDownAtTheEnd", {k::End, k::PgDn}, kSuppliers - 9, kSuppliers, true, false},
                      KeyCase{"UpFromTheEnd", {k::End, k::Up, k::Up}, kSuppliers - 9, kSuppliers - 2, true, false},
                      KeyCase{"PageUpFromTheEnd", {k::End, k::PgUp}, kSuppliers - 19, kSuppliers - 10, true, true},
                      KeyCase{"HomeFromTheEnd", {k::End, k::Home}, 1, 1, false, true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace browsetest
