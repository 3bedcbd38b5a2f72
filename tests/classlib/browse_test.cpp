// The browse's list: its filter, ranges, sort orders, row colours, select
// mode, reading again on a record, and every row at once.

#include <algorithm>

#include "browse_fixture.h"
#include "runtime/store/connection.h"
#include "runtime/store/view.h"

namespace browsetest {
namespace {

namespace k = rt::keys;

// Supplier names end in five digits that hold the supplier's ID, so a name such as one ending in
// 00250 gives 250; std::stoi reads base ten, so leading zeros do no harm. A name shorter than five
// characters makes substr throw. The tests use it as the inverse of supplierName().
int numberOf(const std::string& name) { return std::stoi(name.substr(name.size() - 5)); }

// Fixture for the tests that page through the default set of 300 suppliers. Tests that need
// another number of rows derive from BrowseTest and add their own.
class BrowseListTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        // addSuppliers() and sortedNames() are both called with their default count, so the names
        // expected match the records stored. Changing one count without the other shifts the
        // expected rows; the literal 300 in later tests depends on it too.
        addSuppliers();
        names = sortedNames();
    }
    // In name order and counted from 0, while list rows count from 1: row r of the first page is
    // names[r - 1], and row r of the second is names[r + 9].
    std::vector<std::string> names;
};

// Each case: the check boxes pressed, then which suppliers are listed.
struct FilterCase {
    const char* name;
    // Both boxes start checked, so a press takes a group away: pressing "?ShowInactive" leaves the
    // active suppliers.
    std::vector<const char*> pressed;
    bool active, inactive;
};

class BrowseFilterTest : public BrowseListTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(BrowseFilterTest, CheckBoxesBoundInTheFilterChooseTheRows) {
    const FilterCase& c = GetParam();
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    // The steps are only queued here and are played while p.Run() runs the window. The lambdas
    // therefore run later than the lines around them, and the locals they capture by reference
    // must live until Run() returns.
    user.window("Suppliers");
    for (const char* box : c.pressed) user.press(box);
    user.inspect([&](rt::Window& w) {
        // The predicate picks the flag for the supplier's own group. "ActiveOnly" keeps 240 of the
        // 300 names, "InactiveOnly" the other 60, and "Neither" leaves none.
        std::vector<std::string> expected =
            sortedNames(300, [&](int n) { return supplierActive(n) ? c.active : c.inactive; });
        const rt::ListBox& list = w.control("?Browse:1").list();
        // A page holds at most ten rows, so the first three cases expect 10 and "Neither" expects
        // 0.
        ASSERT_EQ(list.rowCount(), int(std::min<std::size_t>(10, expected.size())));
        for (int row = 1; row <= list.rowCount(); ++row) EXPECT_EQ(nameAt(w, row), expected[std::size_t(row) - 1]);
        // An empty list has no highlight, which it shows as row 0, since rows count from 1.
        EXPECT_EQ(list.selected, expected.empty() ? 0 : 1);
    }).press("?Close");
    p.Run();
}

INSTANTIATE_TEST_SUITE_P(Filter, BrowseFilterTest,
                         ::testing::Values(FilterCase{"Both", {}, true, true},
                                           FilterCase{"ActiveOnly", {"?ShowInactive"}, true, false},
                                           FilterCase{"InactiveOnly", {"?ShowActive"}, false, true},
                                           FilterCase{"Neither", {"?ShowActive", "?ShowInactive"}, false, false}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// Two halves: an active supplier stays highlighted when the inactive ones are filtered out, and an
// inactive one, which drops out of the list, hands the highlight to the next row still listed. The
// second press of "?ShowInactive" brings all the rows back between the halves.
TEST_F(BrowseListTest, FilterChangeKeepsTheHighlightedRecordWhileListed) {
    auto inactiveRow = std::find_if(names.begin(), names.end(), [](const std::string& n) { return !supplierActive(numberOf(n)); });
    auto activeRow = std::find_if(names.begin(), names.end(), [](const std::string& n) { return supplierActive(numberOf(n)); });
    // choose() takes a row of the page on screen, so both suppliers must lie among the first ten
    // names for their position plus one to be a valid row.
    ASSERT_LT(inactiveRow - names.begin(), 10);
    ASSERT_LT(activeRow - names.begin(), 10);
    // The search can start at the inactive row itself, because that row fails the predicate; what
    // it finds lies after it in name order.
    auto nextActive = std::find_if(inactiveRow, names.end(), [](const std::string& n) { return supplierActive(numberOf(n)); });
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    user.window("Suppliers")
        .choose("?Browse:1", int(activeRow - names.begin()) + 1)
        .press("?ShowInactive")
        .inspect([&](rt::Window& w) { EXPECT_EQ(highlighted(w), *activeRow); })
        .press("?ShowInactive")
        .choose("?Browse:1", int(inactiveRow - names.begin()) + 1)
        .press("?ShowInactive")
        .inspect([&](rt::Window& w) { EXPECT_EQ(highlighted(w), *nextActive) << "the row after it"; })
        .press("?Close");
    p.Run();
}

TEST_F(BrowseListTest, RowsOfInactiveSuppliersAreGreen) {
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    // The hook runs as a row is put in the list, while SUP holds that row's record, so it can
    // choose colours by SUP.Active. An active supplier returns early and its cells keep kNoColour,
    // which the checks below rely on.
    p.browse.queueRecord = [](TestBrowse& b) {
        if (SUP.Active) return;
        for (rt::ListCell& cell : b.QueueRow()) {
            cell.fg = rt::rgb(0, 128, 0);
            cell.selectedFg = rt::rgb(0, 255, 0);
        }
    };
    user.window("Suppliers").inspect([&](rt::Window& w) {
        const rt::ListBox& list = w.control("?Browse:1").list();
        for (int row = 1; row <= list.rowCount(); ++row)
            for (const rt::ListCell& cell : list.row(row)) {
                // The expected colour comes from the name this row should hold, not from the
                // buffer, which stands on the highlighted record whatever row is being checked.
                bool inactive = !supplierActive(numberOf(names[std::size_t(row) - 1]));
                EXPECT_EQ(cell.fg, inactive ? rt::rgb(0, 128, 0) : rt::kNoColour) << "row " << row;
                EXPECT_EQ(cell.selectedFg, inactive ? rt::rgb(0, 255, 0) : rt::kNoColour) << "row " << row;
                EXPECT_EQ(cell.bg, rt::kNoColour);
            }
    }).press("?Close");
    p.Run();
}

TEST_F(BrowseListTest, ShadingRestartsAtEveryPage) {
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    // Shading is applied once the page's rows are in place, because it depends on a row's place on
    // the page and not on its record.
    p.browse.fetched = [](TestBrowse& b) { cl::ShadeRows(b.List()); };
    auto shaded = [](rt::Window& w) {
        const rt::ListBox& list = w.control("?Browse:1").list();
        for (int row = 1; row <= list.rowCount(); ++row)
            for (const rt::ListCell& cell : list.row(row))
                EXPECT_EQ(cell.bg, row % 2 == 0 ? rt::kButtonFace : rt::kNoColour) << "row " << row;
    };
    user.window("Suppliers").inspect(shaded);
    // From row 1, nine presses reach row 10 and the tenth moves the page by one. The supplier
    // names[1], shaded as row 2 before, is now row 1 and must have lost its shading.
    for (int i = 0; i < 10; ++i) user.key("?Browse:1", k::Down);
    user.inspect([&](rt::Window& w) {
        EXPECT_EQ(nameAt(w, 1), names[1]) << "the page moved by one row";
        shaded(w);
    });
    user.key("?Browse:1", k::PgDn).inspect(shaded).key("?Browse:1", k::End).inspect(shaded).press("?Close");
    p.Run();
}

// An order of more terms than a view takes is refused when it is added or
// replaced, and the browse goes on in the order it had.
TEST_F(BrowseListTest, AnOrderOfTooManyTermsIsRefusedWhenSet) {
    std::string tooLong = "+SUP:Name";
    // The string starts with one term and the loop adds kMaxOrderTerms more, so the order is
    // exactly one term over the limit. Building it from the constant keeps the test valid if the
    // limit changes.
    for (std::size_t i = 1; i <= rt::View::kMaxOrderTerms; ++i) tooLong += i % 2 ? ",-SUP:SupplierID" : ",+SUP:Name";
    BrowseProcedure p;
    p.setUp = [&](BrowseProcedure& q) {
        supplierBrowse(q);
        // Thrown after supplierBrowse() has given the browse its own order, so there is an order
        // to go on with. The action below tries the same through ReplaceSort() while the list is
        // on screen.
        EXPECT_THROW(q.browse.AddSortOrder(tooLong), std::invalid_argument);
    };
    p.action = [&](BrowseProcedure& q, int) { EXPECT_THROW(q.browse.ReplaceSort(tooLong, nullptr), std::invalid_argument); };
    user.window("Suppliers").press("?Action").inspect([&](rt::Window& w) { EXPECT_EQ(nameAt(w, 1), names[0]); }).press("?Close");
    p.Run();
}

// Each case: the request, which controls show, what a double click asks.
struct ModeCase {
    int request;
    bool selectShown;
    bool updatesShown;
    // What the procedure was asked to do with a record during the run, in order; empty when the
    // double click asks for no update.
    std::vector<int> requests;
};

class BrowseModeTest : public BrowseListTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(BrowseModeTest, ControlsFollowTheRequest) {
    const ModeCase& c = GetParam();
    BrowseProcedure p(c.request);
    p.setUp = supplierBrowse;
    user.window("Suppliers").inspect([&](rt::Window& w) {
        EXPECT_EQ(w.control("?Select").visible(), c.selectShown);
        for (const char* control : {"?Insert", "?Change", "?Delete"})
            EXPECT_EQ(w.control(control).visible(), c.updatesShown) << control;
    }).doubleClick("?Browse:1", {.row = 2});
    // In select mode the double click chooses the row and ends the procedure by itself, so a press
    // of "?Close" would be a step with no window to play it on. In the other modes the window
    // stays open and needs the press.
    if (c.request != cl::SelectRecord) user.press("?Close");
    int response = p.Run();
    EXPECT_EQ(response, cl::RequestCompleted);
    EXPECT_EQ(p.requests, c.requests);
}

// With request 0 a double click asks for a change, with SelectRecord it selects and asks for
// nothing, and with ViewRecord the update buttons are hidden and it does nothing. The cases have
// no name function, so GoogleTest numbers them from 0.
INSTANTIATE_TEST_SUITE_P(Modes, BrowseModeTest,
                         ::testing::Values(ModeCase{0, false, true, {cl::ChangeRecord}},
                                           ModeCase{cl::SelectRecord, true, true, {}},
                                           ModeCase{cl::ViewRecord, false, false, {}}));

// The caller reads the chosen record from SUP after Run() returns, so closing the window must
// leave the buffer alone. Row 4 of the second page is names[10 + 4 - 1], that is names[13]; paging
// first makes a mix-up with row 4 of the first page show.
TEST_F(BrowseListTest, SelectLeavesTheChosenRowInTheBuffer) {
    for (const char* how : {"double click", "select button"}) {
        BrowseProcedure p(cl::SelectRecord);
        p.setUp = supplierBrowse;
        user.window("Suppliers").key("?Browse:1", k::PgDn);
        if (std::string(how) == "double click") user.doubleClick("?Browse:1", {.row = 4});
        else user.choose("?Browse:1", 4).press("?Select");
        EXPECT_EQ(p.Run(), cl::RequestCompleted) << how;
        EXPECT_EQ(SUP.Name.str(), names[13]) << how;
        EXPECT_EQ(SUP.SupplierID, uint32_t(numberOf(names[13]))) << how;
    }
}

TEST_F(BrowseListTest, CloseInSelectModeChoosesNothing) {
    BrowseProcedure p(cl::SelectRecord);
    p.setUp = supplierBrowse;
    // A row is highlighted before the close, so the cancelled response shows that highlighting
    // alone does not count as choosing.
    user.window("Suppliers").choose("?Browse:1", 3).press("?Close");
    EXPECT_EQ(p.Run(), cl::RequestCancelled);
}

// A header click's order: the list sorted by it, the locator on its first
// term; an empty order gives the browse its own back.
TEST_F(BrowseListTest, HeaderSortReplacesTheOrderAndTheLocatorFollows) {
    // Declared before the procedure, so it outlives the browse that works with it. The test also
    // reads its field and value directly, which shows that the browse uses this very object.
    cl::IncrementalLocatorClass locator;
    BrowseProcedure p;
    p.setUp = [&](BrowseProcedure& q) {
        supplierBrowse(q);
        locator.Init(q.window.number("?Locator"), "SUP:Name");
        q.browse.AddLocator(locator);
    };
    // The first press sorts by descending ID and points the locator already in use at that order's
    // first term; the second gives the browse its own order back and reads the list again.
    p.action = [](BrowseProcedure& q, int n) {
        if (n == 1) {
            q.browse.ReplaceSort("-SUP:SupplierID", q.browse.Locator());
            q.browse.SetLocatorFromSort();
        } else {
            q.browse.RestoreSort();
            q.browse.ResetSort(true);
        }
    };
    user.window("Suppliers")
        .key("?Browse:1", 'E')
        .choose("?Browse:1", 3)
        .press("?Action")
        .inspect([&](rt::Window& w) {
            // Typing E puts the first name from "E" on at row 1, so the row 3 chosen next is two
            // names further on.
            int kept = numberOf(names[std::size_t(std::find_if(names.begin(), names.end(),
                                                                [](const std::string& n) { return n >= "E"; }) -
                                                   names.begin()) + 2]);
            EXPECT_EQ(highlighted(w), supplierName(kept)) << "the highlighted supplier stays highlighted";
            // The kept supplier stays on row 3, and the page is filled around it in descending ID:
            // with 100 kept, rows 1 to 10 show 102, 101, 100 and on down to 93.
            for (int row = 1; row <= 10; ++row) EXPECT_EQ(nameAt(w, row), supplierName(kept + 3 - row));
            EXPECT_EQ(locator.Field(), "SUP:SupplierID");
            // Text typed for the old order means nothing in the new one, so the E is gone and the
            // digits that follow start from an empty value.
            EXPECT_EQ(locator.Value(), "");
        })
        .key("?Browse:1", '1')
        .key("?Browse:1", '5')
        .key("?Browse:1", '0')
        .inspect([&](rt::Window& w) {
            // The keys add up to one value, and the search is by ID, so 150 itself is found and
            // comes to the top row.
            EXPECT_EQ(locator.Value(), "150");
            EXPECT_EQ(highlighted(w), supplierName(150));
            EXPECT_EQ(nameAt(w, 2), supplierName(149)) << "descending";
        })
        .press("?Action")
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(highlighted(w), supplierName(150));
            // Back in name order the page starts at supplier 150, so row 2 holds the name after it
            // in names, no longer supplier 149.
            EXPECT_EQ(nameAt(w, 2), names[std::size_t(std::find(names.begin(), names.end(), supplierName(150)) - names.begin()) + 1]);
            EXPECT_EQ(locator.Field(), "SUP:Name");
        })
        .press("?Close");
    p.Run();
}

// The browse has two sort orders, each with its own locator: AddLocator() applies to the order
// added last, so the locator must be added before the next AddSortOrder().
TEST_F(BrowseListTest, AnotherSortOrderKeepsTheHighlightedRecord) {
    cl::IncrementalLocatorClass byName, byNumber;
    BrowseProcedure p;
    p.setUp = [&](BrowseProcedure& q) {
        supplierBrowse(q);
        byName.Init(q.window.number("?Locator"), "SUP:Name");
        q.browse.AddLocator(byName);
        q.browse.AddSortOrder(SUP.KEYID);
        byNumber.Init(q.window.number("?Locator"), "SUP:SupplierID");
        q.browse.AddLocator(byNumber);
    };
    p.action = [](BrowseProcedure& q, int) { q.browse.SetSort(2); };
    user.window("Suppliers").key("?Browse:1", 'C').press("?Action").inspect([&](rt::Window& w) {
        // Typing C highlights the first name from "C" on. Under the ID order that supplier is
        // still highlighted and now heads the page, so row 2 is the next ID, kept + 1.
        int kept = numberOf(*std::find_if(names.begin(), names.end(), [](const std::string& n) { return n >= "C"; }));
        EXPECT_EQ(highlighted(w), supplierName(kept));
        EXPECT_EQ(nameAt(w, 2), supplierName(kept + 1));
        EXPECT_EQ(p.locatorText.str(), "") << "the new order's locator starts afresh";
        EXPECT_EQ(p.browse.CurrentSort(), 2);
    }).key("?Browse:1", '7').inspect([&](rt::Window& w) { EXPECT_EQ(highlighted(w), supplierName(7)); }).press("?Close");
    p.Run();
}

TEST_F(BrowseListTest, RangeIsReadAgainWhenItsValueChanges) {
    // The range watches this variable: the action changes nothing else, and the list must follow.
    // It is declared before the procedure so that it lives as long as the browse.
    rt::Text<1> type = "T";
    BrowseProcedure p;
    p.setUp = [&](BrowseProcedure& q) {
        supplierBrowse(q);
        q.browse.AddRange(SUP.Type, type);
    };
    p.action = [&](BrowseProcedure&, int) { type = "S"; };
    auto listed = [&](bool odd) {
        // odd is captured by value because it is a parameter of listed(), gone by the time the
        // returned lambda is played. Suppliers with odd IDs have type T, those with even IDs type
        // S.
        return [&, odd](rt::Window& w) {
            std::vector<std::string> expected = sortedNames(300, [odd](int n) { return (n % 2 == 1) == odd; });
            for (int row = 1; row <= 10; ++row) EXPECT_EQ(nameAt(w, row), expected[std::size_t(row) - 1]);
        };
    };
    // Paging down first makes the reset visible: a list that kept its place would not show the
    // first ten suppliers of type S.
    user.window("Suppliers").inspect(listed(true)).key("?Browse:1", k::PgDn).press("?Action").inspect(listed(false));
    user.inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Browse:1").list().selected, 1) << "from the start"; });
    user.press("?Close");
    p.Run();
}

TEST_F(BrowseListTest, ResetFromFileHighlightsTheRecordInTheBuffer) {
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    p.action = [](BrowseProcedure& q, int) {
        // The key field is set and the record read by KEYID, so the buffer holds supplier 250
        // before the browse is told to take its place from it. The list then starts at that
        // supplier.
        SUP.SupplierID = 250;
        ASSERT_EQ(SUP.GET(SUP.KEYID), 0);
        q.browse.ResetFromFile();
    };
    user.window("Suppliers").press("?Action").inspect([&](rt::Window& w) {
        EXPECT_EQ(highlighted(w), supplierName(250));
        EXPECT_EQ(nameAt(w, 1), supplierName(250));
    }).press("?Close");
    p.Run();
}

TEST_F(BrowseListTest, ResetFromViewReadsTheWholeViewEachTimeTheListIsRead) {
    int counted = 0;
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    p.browse.fromView = [&](TestBrowse& b) {
        // Set to 0 on every call, as the hook runs again each time the list is read; without it
        // the second check would see 540 instead of 240.
        counted = 0;
        // Next() walks the view from ResetView() to its end, beyond the ten rows of the page, and
        // any level but Benign stops the loop.
        b.ResetView();
        while (b.Next() == cl::Level::Benign) ++counted;
    };
    user.window("Suppliers")
        .inspect([&](rt::Window&) { EXPECT_EQ(counted, 300); })
        .press("?ShowInactive")
        .inspect([&](rt::Window&) { EXPECT_EQ(counted, 240); })
        .press("?Close");
    p.Run();
}

TEST_F(BrowseListTest, PageReadAgainWhenItsRowsWereDeletedMeanwhile) {
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    p.action = [&](BrowseProcedure&, int) {
        SUP.SupplierID = uint32_t(numberOf(names[4]));
        ASSERT_EQ(SUP.GET(SUP.KEYID), 0);
        ASSERT_EQ(SUP.DELETE(), 0);
    };
    // The first page is reached again by paging up, and then names[4], on its row 5, is deleted
    // behind the browse's back.
    user.window("Suppliers").key("?Browse:1", k::PgDn).key("?Browse:1", k::PgUp).press("?Action");
    user.choose("?Browse:1", 10).key("?Browse:1", k::Down).inspect([&](rt::Window& w) {
        std::vector<std::string> expected = names;
        expected.erase(expected.begin() + 4);
        // The page still starts at names[0], but the gap has closed: names[5] stands on row 5 and
        // names[10] has come in on row 10. The highlight is on names[9], now on row 9.
        for (int row = 1; row <= 10; ++row) EXPECT_EQ(nameAt(w, row), expected[std::size_t(row) - 1]);
        EXPECT_EQ(highlighted(w), names[9]);
    }).press("?Close");
    p.Run();
}

TEST_F(BrowseListTest, HighlightingARowDeletedMeanwhileMovesToTheRowAfterIt) {
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    p.action = [&](BrowseProcedure&, int) {
        SUP.SupplierID = uint32_t(numberOf(names[4]));
        ASSERT_EQ(SUP.GET(SUP.KEYID), 0);
        ASSERT_EQ(SUP.DELETE(), 0);
    };
    // The page on screen still shows the deleted supplier on row 5 when it is chosen. The browse
    // finds the record gone and takes the next one, names[5], into the same row and into the
    // buffer, while the rows above stay put.
    user.window("Suppliers").press("?Action").choose("?Browse:1", 5).inspect([&](rt::Window& w) {
        EXPECT_EQ(highlighted(w), names[5]);
        EXPECT_EQ(w.control("?Browse:1").list().selected, 5) << "on the same page row";
        EXPECT_EQ(nameAt(w, 4), names[3]);
        EXPECT_EQ(SUP.Name.str(), names[5]);
    }).press("?Close");
    p.Run();
}

TEST_F(BrowseListTest, PopupPressesTheBrowsesButtons) {
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    // The update form is stood in for by a cancelled response, so the record stays as it was and
    // only the request counts.
    p.update = [](int, int) { return cl::RequestCancelled; };
    user.window("Suppliers").rightClick("?Browse:1", {.row = 4}).answerPopup("Change").inspect([&](rt::Window& w) {
        EXPECT_EQ(highlighted(w), names[3]) << "the right click highlights the row";
    }).rightClick("?Browse:1", {.row = 2}).dismissPopup().press("?Close");
    p.Run();
    // One request in the whole run: the popup answered with "Change" made it, and the popup
    // dismissed on row 2 added none.
    EXPECT_EQ(p.requests, std::vector<int>{cl::ChangeRecord});
}

// Notes at each message whether the thread still holds a read group open:
// a message about a failed read is shown with none, so the user's pause
// holds no read of the database.
class ReadWatchingUser : public rt::ScriptedUser {
public:
    // One entry per message, in order. Comparing it with {false} therefore checks two things: that
    // exactly one message came, and that no read was open at that time.
    std::vector<bool> readsHeld;
    int message(const rt::MessageBox& box) override {
        // Noted before the base class answers, so it is the state in which the message reaches the
        // user.
        readsHeld.push_back(rt::store_detail::readGroupOpen());
        return ScriptedUser::message(box);
    }
};

TEST_F(BrowseListTest, FilterThatDoesNotHoldIsReportedNotDropped) {
    ReadWatchingUser watching;
    // From here on this thread's windows and messages go to watching and not to the fixture's
    // user, so the steps are scripted on watching and the test itself checks at the end that they
    // were all played.
    rt::ThreadUserPort port(watching);
    BrowseProcedure p;
    p.setUp = [](BrowseProcedure& q) {
        supplierBrowse(q);
        q.browse.SetFilter("SUP:Active = = 1");
    };
    watching.window("Suppliers").answer(1, "List Error").inspect([](rt::Window& w) {
        // A filter that was dropped would list all the suppliers; an empty list after the message
        // shows that it was not.
        EXPECT_EQ(w.control("?Browse:1").list().rowCount(), 0);
    }).press("?Close");
    p.Run();
    EXPECT_TRUE(watching.finished()) << watching.pendingSteps();
    EXPECT_EQ(watching.readsHeld, std::vector<bool>{false});
}

// A page that cannot be read (its filter's value fails as the next chunk is
// read: handed to SQLite and then to the evaluator) is reported, with the page's reads ended before the message.
TEST_F(BrowseListTest, PageThatCannotBeReadIsReportedWithNoReadHeld) {
    ReadWatchingUser watching;
    rt::ThreadUserPort port(watching);
    int failures = 0;
    BrowseProcedure p;
    p.setUp = [&](BrowseProcedure& q) {
        supplierBrowse(q);
        rt::BIND("Failing", rt::FilterReader([&failures] {
                     // With failures at 2 the next two reads throw and count it down to 0; later
                     // reads give a value again. The test for > 0 comes first, so the counter
                     // never goes below 0. Both reads must fail, because one failure leaves the
                     // second way of evaluating the filter to succeed.
                     if (failures > 0 && failures--) throw rt::FilterError("the value cannot be read");
                     return rt::FilterValue(rt::Decimal());
                 }));
        q.browse.SetFilter("SUP:SupplierID > Failing");
    };
    // Armed only once the window is open, so the first page is read without trouble and the
    // failure falls on the page down.
    p.action = [&](BrowseProcedure&, int) { failures = 2; };
    watching.window("Suppliers").press("?Action").key("?Browse:1", rt::keys::PgDn);
    watching.answer(1, "Record Not Read").press("?Close");
    p.Run();
    EXPECT_TRUE(watching.finished()) << watching.pendingSteps();
    EXPECT_EQ(watching.readsHeld, std::vector<bool>{false});
}

TEST_F(BrowseListTest, RefreshRowShowsTheBuffersAsTheyAre) {
    BrowseProcedure p;
    p.setUp = supplierBrowse;
    p.action = [](BrowseProcedure& q, int) {
        // Only the buffer changes; nothing is written to the file. RefreshRow() copies the buffer
        // into the highlighted row, so the X in column 3 is a value the stored record does not
        // have.
        SUP.Type = "X";
        q.browse.RefreshRow();
    };
    user.window("Suppliers").choose("?Browse:1", 3).press("?Action").inspect([&](rt::Window& w) {
        EXPECT_EQ(w.control("?Browse:1").list().cell(3, 3), "X");
        EXPECT_EQ(nameAt(w, 3), names[2]);
    }).choose("?Browse:1", 4).inspect([&](rt::Window& w) {
        EXPECT_EQ(w.control("?Browse:1").list().cell(3, 3), "X") << "until the list is read again";
    }).press("?Close");
    p.Run();
}

// After a key moved the page, something changes the buffers before the
// selection the key posted is taken.
class BufferChangingProcedure : public BrowseProcedure {
public:
    // Must be set before the window runs: calling an empty std::function throws.
    std::function<void()> afterKey;
    cl::Level TakeEvent() override {
        // The base class handles the key first, which moves the page and posts the selection. The
        // change therefore falls between the two, before the selection's own event is taken.
        cl::Level level = BrowseProcedure::TakeEvent();
        if (window.event().code == rt::ev::AlertKey && window.event().control == list()) afterKey();
        return level;
    }
};

// The highlighted row is read with the page; the selection takes it from
// there only while the buffers hold it as read, at every page.
TEST_F(BrowseListTest, TheSelectionHasTheHighlightedRecordWhateverChangedTheBuffersAfterThePage) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"nothing", [] {}},
        {"another record read", [&] {
             // names[0] lies on the first page, while the checks look at the second and third, so
             // a buffer left on this record cannot pass for the highlighted one.
             SUP.SupplierID = uint32_t(numberOf(names[0]));
             ASSERT_EQ(SUP.GET(SUP.KEYID), 0);
         }},
        {"a field set", [] { SUP.Type = "X"; }},
    };
    for (const Case& c : cases) {
        BufferChangingProcedure p;
        p.setUp = supplierBrowse;
        p.afterKey = c.change;
        auto check = [&](rt::Window& w) {
            EXPECT_EQ(SUP.Name.str(), highlighted(w)) << c.name;
            // Stored types are T or S, so an X could only be the value set by the change, left in
            // the buffer by a selection that did not read the record again.
            EXPECT_NE(SUP.Type.str(), "X") << c.name;
            // The buffer stands on the highlighted record, so a PUT writes it back.
            const std::string at = SUP.POSITION();
            // The position is saved before this GET, which moves the buffer. Reading the
            // highlighted supplier afresh by its ID must lead to the same position.
            SUP.SupplierID = uint32_t(numberOf(highlighted(w)));
            ASSERT_EQ(SUP.GET(SUP.KEYID), 0);
            EXPECT_EQ(SUP.POSITION(), at) << c.name;
        };
        user.window("Suppliers").key("?Browse:1", k::PgDn).inspect(check).key("?Browse:1", k::PgDn).inspect(check)
            .press("?Close");
        p.Run();
    }
}

// Derives from BrowseTest and not BrowseListTest, so each test starts with no suppliers and adds
// the number it needs.
class FileLoadedTest : public BrowseTest {};

TEST_F(FileLoadedTest, HoldsEveryRowOfTheView) {
    addSuppliers(kSuppliers);
    std::vector<std::string> names = sortedNames(kSuppliers, supplierActive);
    cl::IncrementalLocatorClass locator;
    BrowseProcedure p;
    p.setUp = [&](BrowseProcedure& q) {
        supplierBrowse(q);
        // Loads all rows of the view into the list at once instead of one page; it is set during
        // setup, before the list is first read.
        q.browse.FileLoaded = true;
        locator.Init(q.window.number("?Locator"), "SUP:Name");
        q.browse.AddLocator(locator);
    };
    user.window("Suppliers").press("?ShowInactive").inspect([&](rt::Window& w) {
        const rt::ListBox& list = w.control("?Browse:1").list();
        ASSERT_EQ(list.rowCount(), int(names.size()));
        // Checks a sample, rows 1, 998, 1995 and so on, against the name order; the row count
        // above covers the whole.
        for (int row = 1; row <= list.rowCount(); row += 997) EXPECT_EQ(nameAt(w, row), names[std::size_t(row) - 1]);
    });
    user.key("?Browse:1", k::End).inspect([&](rt::Window& w) { EXPECT_EQ(highlighted(w), names.back()); });
    user.key("?Browse:1", 'H').inspect([&](rt::Window& w) {
        auto hazel = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n >= "H"; });
        EXPECT_EQ(w.control("?Browse:1").list().selected, int(hazel - names.begin()) + 1);
        EXPECT_EQ(SUP.Name.str(), *hazel);
    });
    user.key("?Browse:1", k::PgUp).inspect([&](rt::Window& w) {
        auto hazel = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n >= "H"; });
        // A page up moves the highlight ten rows up within the loaded rows, while the list keeps
        // all of them.
        EXPECT_EQ(w.control("?Browse:1").list().selected, int(hazel - names.begin()) + 1 - 10);
        EXPECT_EQ(w.control("?Browse:1").list().rowCount(), int(names.size()));
    }).press("?Close");
    p.Run();
}

// The cells of a loaded list read as a page of the same rows shows them,
// each formatted with its column's picture, in a copy of the list taken
// before any cell was read too; a text the procedure writes into a row
// stands as written.
TEST_F(FileLoadedTest, CellsReadAsAPageShowsThem) {
    addSuppliers(30);
    std::vector<std::vector<std::string>> paged;
    // The paged run must come first: it fills the rows that the loaded run is compared with.
    for (bool loaded : {false, true}) {
        BrowseProcedure p;
        p.setUp = [&](BrowseProcedure& q) {
            supplierBrowse(q);
            q.browse.FileLoaded = loaded;
            q.browse.queueRecord = [](TestBrowse& b) {
                // QueueRow() counts cells from 0, so [2] is the list's column 3. Only odd IDs are
                // written to, so the comparison covers both written cells and cells the browse
                // filled in.
                if (SUP.SupplierID % 2) b.QueueRow()[2].text = "odd " + std::to_string(SUP.SupplierID);
            };
        };
        user.window("Suppliers").inspect([&](rt::Window& w) {
            const rt::ListBox list = w.control("?Browse:1").list();
            ASSERT_EQ(list.rowCount(), loaded ? 30 : 10);
            std::vector<std::vector<std::string>> rows;
            for (int row = 1; row <= 10; ++row)
                rows.push_back({list.cell(row, 1), list.row(row)[1].text.str(), list.cell(row, 3)});
            if (!loaded) {
                paged = rows;
                EXPECT_EQ(rows[0][0].size(), 6u) << "the ID under its picture";
            } else {
                EXPECT_EQ(rows, paged);
            }
        }).press("?Close");
        p.Run();
    }
}

// A filter the evaluator checks (a text against a number) is evaluated once
// per row of the view (a counting bound value tells): the list loaded whole reads each row once, the count
// of the view makes one pass of its own, and a locator searches the rows
// loaded without reading any of them again.
TEST_F(FileLoadedTest, RowsAreReadOncePerLoadAndNeverForALocate) {
    constexpr int kRows = 300;
    addSuppliers(kRows);
    std::vector<std::string> names = sortedNames(kRows);
    int evaluated = 0;
    cl::IncrementalLocatorClass locator;
    BrowseProcedure p;
    p.setUp = [&](BrowseProcedure& q) {
        supplierBrowse(q);
        // Counts how often the filter asks for the value. It is 1 for every row, and no type
        // equals 5, so the filter lets all 300 suppliers through and the count alone tells how
        // many passes were made.
        rt::BIND("Evaluated", rt::FilterReader([&evaluated] {
                     ++evaluated;
                     return rt::FilterValue(rt::Decimal(1));
                 }));
        q.browse.SetFilter("Evaluated AND SUP:Type <> 5");
        q.browse.FileLoaded = true;
        locator.Init(q.window.number("?Locator"), "SUP:Name");
        q.browse.AddLocator(locator);
    };
    user.window("Suppliers").inspect([&](rt::Window& w) {
        ASSERT_EQ(w.control("?Browse:1").list().rowCount(), kRows);
        // Besides once per row, the bound value is read once per query when
        // SQL is tried for the filter: far below a second pass.
        EXPECT_GE(evaluated, kRows);
        // One pass over 300 rows must stay within 300 to 319; a second pass would bring it to 600
        // or more.
        EXPECT_LT(evaluated, kRows + 20) << "one evaluation per row loaded";
        evaluated = 0;
        // A view of its own with the same filter, so the count is measured apart from the browse;
        // evaluated is set to 0 before it and again after it for the locate that follows.
        rt::View counted(SUP);
        counted.filter("Evaluated AND SUP:Type <> 5");
        ASSERT_EQ(counted.OPEN(), 0);
        EXPECT_EQ(counted.RECORDS(), kRows);
        EXPECT_GE(evaluated, kRows);
        EXPECT_LT(evaluated, kRows + 20) << "the count is one pass";
        evaluated = 0;
    });
    user.key("?Browse:1", 'H').inspect([&](rt::Window& w) {
        auto hazel = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n >= "H"; });
        EXPECT_EQ(w.control("?Browse:1").list().selected, int(hazel - names.begin()) + 1);
        EXPECT_EQ(SUP.Name.str(), *hazel);
        EXPECT_EQ(evaluated, 0) << "the locator reads no row of the view again";
    }).press("?Close");
    p.Run();
}

// Invoices with the name of their vendor, by a join; and the invoices of
// the vendor in the buffer, by the relation.
class BrowseInvoicesTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        ASSERT_EQ(cltest::VEN.OPEN(), 0);
        ASSERT_EQ(cltest::INV.OPEN(), 0);
        // The vendors get IDs 1 and 2 in this order, so Acme is vendor 1 and Birch vendor 2.
        // Invoice Z-1 names vendor 9, which does not exist, and the invoices are added out of
        // order so that a sorted list can only come from the browse.
        for (const char* name : {"Acme", "Birch"}) ASSERT_EQ(addVendor(name), 0);
        for (auto [vendor, number] : {std::pair{2u, "B-1"}, {1u, "A-1"}, {9u, "Z-1"}, {1u, "A-2"}})
            ASSERT_EQ(addInvoice(vendor, number), 0);
    }
    // Column 1 the invoice number, column 2 the vendor's name, column 3 the vendor.
    static void invoices(BrowseProcedure& p) {
        // Column 1 shows a supplier ID in the other tests; here it holds text such as "A-1" and
        // needs a text picture.
        p.window.control("?Browse:1").list().columns[0].picture = "@s10";
        cl::BrowseClass& b = p.browse;
        b.Init(p.window, p.list(), cltest::Relate.INVOICE, p);
        b.AddField(cltest::INV.InvoiceNo, 1);
        b.AddField(cltest::VEN.Name, 2);
        b.AddField(cltest::INV.VendorID, 3);
    }
    static std::vector<std::string> rows(rt::Window& w) {
        std::vector<std::string> all;
        const rt::ListBox& list = w.control("?Browse:1").list();
        // CLIP drops the padding of the invoice number, giving entries such as "A-1/Acme", or
        // "Z-1/" when the vendor's name is blank.
        for (int row = 1; row <= list.rowCount(); ++row) all.push_back(rt::CLIP(list.cell(row, 1)) + "/" + nameAt(w, row));
        return all;
    }
};

TEST_F(BrowseInvoicesTest, JoinedFilesShowAndFollowTheHighlightedRow) {
    BrowseProcedure p;
    p.setUp = [](BrowseProcedure& q) {
        invoices(q);
        q.browse.AddJoin(cltest::VEN, cltest::VEN.KEYVENDORID, {"INV:VendorID"});
        // The blank name sorts before Acme and Birch, so Z-1 comes first, and the minus puts A-2
        // before A-1 within Acme. Sorting on a vendor field needs the join added above.
        q.browse.AddSortOrder("+UPPER(VEN:Name),-INV:InvoiceNo");
    };
    user.window("Suppliers").inspect([](rt::Window& w) {
        EXPECT_EQ(rows(w), (std::vector<std::string>{"Z-1/", "A-2/Acme", "A-1/Acme", "B-1/Birch"}))
            << "an invoice without its vendor comes with a blank one";
    }).choose("?Browse:1", 4).inspect([](rt::Window&) {
        EXPECT_EQ(cltest::INV.InvoiceNo.str(), "B-1");
        EXPECT_EQ(cltest::VEN.Name.str(), "Birch");
    }).choose("?Browse:1", 1).inspect([](rt::Window&) {
        EXPECT_EQ(cltest::INV.InvoiceNo.str(), "Z-1");
        EXPECT_EQ(cltest::VEN.Name.str(), "");
    }).press("?Close");
    p.Run();
}

TEST_F(BrowseInvoicesTest, RelationRangeFollowsTheParentRecord) {
    BrowseProcedure p;
    p.setUp = [](BrowseProcedure& q) {
        invoices(q);
        q.browse.AddSortOrder(cltest::INV.KEYVENDORINVOICE);
        // The range takes its value from the vendor record in the buffer, so that record is read
        // here before the list is first filled. No join is added: the name shown beside each
        // invoice is that of the vendor in the buffer.
        q.browse.AddRange(cltest::Relate.VENDOR);
        cltest::VEN.VendorID = 1;
        cltest::VEN.GET(cltest::VEN.KEYVENDORID);
    };
    p.action = [](BrowseProcedure&, int) {
        // Reading another vendor is all the action does; the list must then show Birch's single
        // invoice without the range being set again.
        cltest::VEN.VendorID = 2;
        ASSERT_EQ(cltest::VEN.GET(cltest::VEN.KEYVENDORID), 0);
    };
    user.window("Suppliers")
        .inspect([](rt::Window& w) { EXPECT_EQ(rows(w), (std::vector<std::string>{"A-1/Acme", "A-2/Acme"})); })
        .press("?Action")
        .inspect([](rt::Window& w) { EXPECT_EQ(rows(w), (std::vector<std::string>{"B-1/Birch"})); })
        .press("?Close");
    p.Run();
}

}  // namespace
}  // namespace browsetest
