// Sorting a list by its headers: the marks, the order texts handed to the
// browse, the browse's own order back on Shift+click, and the clicks the
// headers leave alone.

#include "vlmap/frame/sort_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "classlib/browse_class.h"
#include "classlib/file_manager.h"
#include "classlib/relation_manager.h"
#include "classlib/window_manager.h"
#include "runtime/store/database.h"
#include "runtime/store/declaration.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "support/company_folder.h"

namespace {

using namespace rt;
using enum ControlKind;

// The columns differ on purpose: right, left and centred headers, text, number and date pictures,
// and one column of width 0. "Name " ends in a space, which a mark replaces ("Name[+]") and which
// must be back once the mark is gone.
const WindowDecl kBrowse{
    .title = "Accounts Payable Vendors",
    .controls = {
        {.kind = Sheet, .use = "?SortTabs"},
        {.kind = Tab, .use = "?Tab:ByName", .text = "By Name", .parent = "?SortTabs"},
        {.kind = Tab, .use = "?Tab:ById", .text = "By ID", .parent = "?SortTabs"},
        {.kind = List, .use = "?Browse", .at = {4, 20, 300, 100},
         .columns = {{.header = "Vendor ID", .width = 40, .align = Align::Right, .picture = "@n_6",
                      .headerAlign = Align::Right},
                     {.header = "Name ", .width = 100, .picture = "@s50"},
                     {.header = "City", .width = 60, .picture = "@s30"},
                     {.header = "Last Paid", .width = 40, .picture = "@d1", .headerAlign = Align::Center},
                     {.header = "Tag", .width = 10, .picture = "@s1"},
                     {.header = "Email", .width = 0, .picture = "@s60"}}},
        {.kind = Entry, .use = "?Locator", .at = {4, 124, 60, 12}, .picture = "@s30"},
    }};

// The header sorter of the browse: the order texts it hands over.
struct RecordingSort : vlmap::SortHeaderClass {
    // An empty entry is an order too: it asks for the browse's own. A click that sorts nothing
    // adds no entry.
    std::vector<std::string> orders;
    std::string refused;  // a field FieldInView refuses
    // The order is only recorded and the base class is not called, so these tests see the text
    // without a real browse behind it.
    void SetSortOrder(std::string_view order) override { orders.emplace_back(order); }
    bool FieldInView(std::string_view field) override {
        // The comparison is exact, and the sorter asks with the name in capitals: a test refuses
        // "APV:CITY" although Init was given "APV:City".
        return field != refused && SortHeaderClass::FieldInView(field);
    }
};

// A browse procedure: the sorter gets every event first; a change of sort
// tab clears the header order, as the browse's SetSort does.
struct Browse {
    RecordingSort sort;
    std::vector<std::string> reached;  // alert keys and list selections the window handled itself
    std::vector<int> answers;          // TakeEvent's non-zero answers
    std::vector<int> offsetsAtRelease;  // the pressed header's indent as the button comes up
    bool kill = false;

    // Plays the whole script against one window. Settings such as kill and sort.refused must be
    // made before the call, and the recorded vectors are read after it.
    void run(ScriptedUser& user) {
        ThreadUserPort port(user);
        Window w(kBrowse);
        w.control("?Browse").list().setItems("1|2|3");
        w.open();
        // The fields match the columns by position. The fifth one is empty, so "Tag" has no field
        // to sort by.
        sort.Init(w, w.number("?Browse"),
                  {"APV:VendorID", "APV:VendorName", "APV:City", "APV:LastPaid", "", "APV:Email"});
        sort.SetAlerts();
        // Kill comes after SetAlerts, so the alerted keys are already set up when the sorter is
        // ended.
        if (kill) sort.Kill();
        while (w.accept()) {
            const Event& e = w.event();
            // The indents have to be read before the sorter gets the event, because its handling
            // of the release sets them back to 0. A header that no longer looks pressed adds
            // nothing.
            if (e.code == ev::MouseUp) {
                for (const ListColumn& c : w.control("?Browse").list().columns)
                    if (c.headerOffset != 0) offsetsAtRelease.push_back(c.headerOffset);
            }
            // A non-zero answer means the sorter took the event, and the window's own handling is
            // skipped. What lands in reached is therefore only what the sorter let through.
            if (int answer = sort.TakeEvent()) {
                answers.push_back(answer);
                continue;
            }
            if (e.code == ev::NewSelection && e.control == w.number("?SortTabs")) sort.ClearSort();
            if (e.code == ev::AlertKey) reached.push_back("key " + keys::name(w.keyCode()));
            if (e.code == ev::NewSelection && e.control == w.number("?Browse"))
                reached.push_back("row " + std::to_string(w.control("?Browse").list().selected));
        }
        w.close();
    }
};

// Row 0 is the header row, and columns count from 1.
ClickAt header(int column, int modifiers = 0) { return {.row = 0, .column = column, .modifiers = modifiers}; }

std::vector<std::string> headers(Window& w) {
    std::vector<std::string> texts;
    for (const ListColumn& c : w.control("?Browse").list().columns) texts.push_back(c.header);
    return texts;
}

// The texts are captured by value because the check runs later, when the script is played inside
// run().
std::function<void(Window&)> expectHeaders(std::vector<std::string> expected) {
    return [=](Window& w) { EXPECT_EQ(headers(w), expected); };
}

// The first click on a column sorts ascending and the next one on the same column descending.
// Clicking another column replaces the order and starts ascending again, so "Name[-]" goes back to
// "Name ". The number and date columns are sorted without UPPER.
TEST(SortHeader, AClickSortsByTheColumnAndASecondTurnsItRound) {
    ScriptedUser user;
    user.window("Accounts Payable Vendors")
        .click("?Browse", header(2))
        .inspect(expectHeaders({"Vendor ID", "Name[+]", "City", "Last Paid", "Tag", "Email"}))
        .click("?Browse", header(2))
        .inspect(expectHeaders({"Vendor ID", "Name[-]", "City", "Last Paid", "Tag", "Email"}))
        .click("?Browse", header(1))
        .inspect(expectHeaders({"Vendor ID[+]", "Name ", "City", "Last Paid", "Tag", "Email"}))
        .click("?Browse", header(4))
        .click("?Browse", header(4))
        .close();
    Browse browse;
    browse.run(user);
    EXPECT_EQ(browse.sort.orders, (std::vector<std::string>{"+UPPER(APV:VendorName)", "-UPPER(APV:VendorName)",
                                                           "+APV:VendorID", "+APV:LastPaid", "-APV:LastPaid"}));
    // Five clicks give five selections that the sorter lets through. They say row 0 because no row
    // was ever chosen.
    EXPECT_EQ(browse.reached, std::vector<std::string>(5, "row 0")) << "each sort posts a new selection to the list";
}

// Ctrl+click on a new column appends it, and the marks then show the position after the sign: Name
// is 1, City 2, Vendor ID 3. Ctrl+click on City again changes [+2] to [-2] and keeps its place;
// the order text changes in its middle term only.
TEST(SortHeader, CtrlClicksBuildAMultiColumnOrderAndTurnAColumnRoundInPlace) {
    ScriptedUser user;
    user.window("Accounts Payable Vendors")
        .click("?Browse", header(2))
        .click("?Browse", header(3, keys::Ctrl))
        .click("?Browse", header(1, keys::Ctrl))
        .inspect(expectHeaders({"Vendor ID[+3]", "Name[+1]", "City[+2]", "Last Paid", "Tag", "Email"}))
        .click("?Browse", header(3, keys::Ctrl))
        .inspect(expectHeaders({"Vendor ID[+3]", "Name[+1]", "City[-2]", "Last Paid", "Tag", "Email"}))
        .close();
    Browse browse;
    browse.run(user);
    EXPECT_EQ(browse.sort.orders,
              (std::vector<std::string>{"+UPPER(APV:VendorName)", "+UPPER(APV:VendorName),+UPPER(APV:City)",
                                        "+UPPER(APV:VendorName),+UPPER(APV:City),+APV:VendorID",
                                        "+UPPER(APV:VendorName),-UPPER(APV:City),+APV:VendorID"}));
}

// With no order to extend, Ctrl+click acts like a plain click. A single column gets its sign
// without a position, "[+]" and not "[+1]".
TEST(SortHeader, ACtrlClickOnAnUnsortedListSortsByThatColumnAlone) {
    ScriptedUser user;
    user.window("Accounts Payable Vendors")
        .click("?Browse", header(3, keys::Ctrl))
        .inspect(expectHeaders({"Vendor ID", "Name ", "City[+]", "Last Paid", "Tag", "Email"}))
        .close();
    Browse browse;
    browse.run(user);
    EXPECT_EQ(browse.sort.orders, std::vector<std::string>{"+UPPER(APV:City)"});
}

// The Shift+click removes all marks but remembers Vendor ID as if sorted ascending, which is why
// the plain click after it gives "-APV:VendorID" at once.
TEST(SortHeader, ShiftClickGivesTheBrowseItsOwnOrderAndRemembersTheColumn) {
    ScriptedUser user;
    user.window("Accounts Payable Vendors")
        .click("?Browse", header(2))
        .click("?Browse", header(3, keys::Ctrl))
        .click("?Browse", header(1, keys::Shift))
        .inspect(expectHeaders({"Vendor ID", "Name ", "City", "Last Paid", "Tag", "Email"}))
        .click("?Browse", header(1))
        .inspect(expectHeaders({"Vendor ID[-]", "Name ", "City", "Last Paid", "Tag", "Email"}))
        .close();
    Browse browse;
    browse.run(user);
    // Four clicks give five entries: the Shift+click hands over the empty order twice.
    const std::vector<std::string> expected{"+UPPER(APV:VendorName)", "+UPPER(APV:VendorName),+UPPER(APV:City)",
                                            "", "", "-APV:VendorID"};
    EXPECT_EQ(browse.sort.orders, expected) << "the empty order asks for the browse's own";
}

// Choosing the tab makes run() call ClearSort, which hands over no order of its own; only the two
// header clicks are recorded. Had the column been remembered, the second click would have sorted
// descending.
TEST(SortHeader, ChangingTheSortTabRemovesTheMarksAndLeavesTheOrderToTheBrowse) {
    ScriptedUser user;
    user.window("Accounts Payable Vendors")
        .click("?Browse", header(2))
        .choose("?SortTabs", 2)
        .inspect(expectHeaders({"Vendor ID", "Name ", "City", "Last Paid", "Tag", "Email"}))
        .click("?Browse", header(2))
        .inspect(expectHeaders({"Vendor ID", "Name[+]", "City", "Last Paid", "Tag", "Email"}))
        .close();
    Browse browse;
    browse.run(user);
    EXPECT_EQ(browse.sort.orders, (std::vector<std::string>{"+UPPER(APV:VendorName)", "+UPPER(APV:VendorName)"}))
        << "ascending again: the tab change forgot the column";
}

TEST(SortHeader, ThePressedHeaderLooksPressedUntilTheButtonComesUp) {
    ScriptedUser user;
    user.window("Accounts Payable Vendors")
        .click("?Browse", header(2))
        .click("?Browse", header(1))
        .click("?Browse", header(4))
        .inspect([](Window& w) {
            for (const ListColumn& c : w.control("?Browse").list().columns) EXPECT_EQ(c.headerOffset, 0);
            // The control numbered last is the region the sorter added to the window, as kBrowse
            // declares none.
            EXPECT_TRUE(w.control(w.lastControl()).hidden) << "the region is hidden again";
            EXPECT_EQ(w.focus(), w.number("?Browse"));
        })
        .close();
    Browse browse;
    browse.run(user);
    // The clicks go to a left, a right and a centred header in turn. The right one moves by -1 and
    // the other two by 1. Three entries for three clicks also show that one header at a time is
    // indented.
    EXPECT_EQ(browse.offsetsAtRelease, (std::vector<int>{1, -1, 1})) << "left, right and centred headers";
}

// The button held on a header and the mouse moved: off the header cell the
// header looks released, back on it pressed again; only a release while it
// looks pressed sorts.
TEST(SortHeader, ThePressedLookFollowsTheMouseAndOnlyAReleaseOnTheHeaderSorts) {
    // The columns vector counts from 0, so index 1 is the "Name " column that header(2) presses.
    auto offset = [](Window& w) { return w.control("?Browse").list().columns[1].headerOffset; };
    struct Case {
        const char* what;
        // The moves are queued between the press and the release, which all cases share.
        std::function<void(ScriptedUser&)> moves;
        std::vector<std::string> orders;
        std::vector<int> offsetsAtRelease;
    } cases[] = {
        {"moved onto a row",
         [&](ScriptedUser& u) {
             // Row 2 of the same column is still inside the list but off the header cell, and that
             // is enough to release the look.
             u.mouseMove("?Browse", {.row = 2, .column = 2}).inspect([&](Window& w) { EXPECT_EQ(offset(w), 0); });
         },
         {}, {}},
        {"moved away from every control",
         [&](ScriptedUser& u) { u.mouseMove("").inspect([&](Window& w) { EXPECT_EQ(offset(w), 0); }); },
         {}, {}},
        {"moved onto the next header and back",
         [&](ScriptedUser& u) {
             // Passing over the City header does not press it; the press stays with the Name
             // column and shows again on the way back.
             u.mouseMove("?Browse", header(3))
                 .inspect([&](Window& w) { EXPECT_EQ(offset(w), 0); })
                 .mouseMove("?Browse", header(2))
                 .inspect([&](Window& w) { EXPECT_EQ(offset(w), 1); });
         },
         {"+UPPER(APV:VendorName)"}, {1}},
        {"moved within the header",
         [&](ScriptedUser& u) {
             u.mouseMove("?Browse", header(2)).inspect([&](Window& w) { EXPECT_EQ(offset(w), 1); });
         },
         {"+UPPER(APV:VendorName)"}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUser user;
        // The button goes down and stays down here. The header must look pressed before any
        // movement, or the checks for 0 in the cases would prove nothing.
        user.window("Accounts Payable Vendors").mouseDown("?Browse", header(2)).inspect([&](Window& w) {
            EXPECT_EQ(offset(w), 1);
        });
        c.moves(user);
        user.mouseUp()
            .inspect([&](Window& w) {
                EXPECT_EQ(offset(w), 0);
                EXPECT_TRUE(w.control(w.lastControl()).hidden) << "the region is hidden again";
                EXPECT_EQ(w.focus(), w.number("?Browse"));
                // The mark must agree with the recorded orders: a release off the header leaves
                // the text as it was, trailing space included.
                EXPECT_EQ(headers(w)[1], c.orders.empty() ? "Name " : "Name[+]");
            })
            .close();
        Browse browse;
        browse.run(user);
        EXPECT_EQ(browse.sort.orders, c.orders);
        // Empty for the releases off the header and a single 1 for those on it, so the look at the
        // release and the sorting go together.
        EXPECT_EQ(browse.offsetsAtRelease, c.offsetsAtRelease);
    }
}

// Each case must leave the headers unmarked, hand over no order and never show a pressed header.
TEST(SortHeader, ClicksThatDoNotSort) {
    struct Case {
        const char* what;
        ClickAt at;
        std::string refused;
    } cases[] = {
        {"a column showing no field of the view", header(5), ""},
        {"a column FieldInView refuses", header(3), "APV:CITY"},
        {"a column of width 0", header(6), ""},
        {"a divider", {.row = 0, .column = 2, .divider = true}, ""},
        {"a Ctrl+click on a divider", {.row = 0, .column = 2, .divider = true, .modifiers = keys::Ctrl}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUser user;
        user.window("Accounts Payable Vendors")
            .click("?Browse", c.at)
            .inspect(expectHeaders({"Vendor ID", "Name ", "City", "Last Paid", "Tag", "Email"}))
            .close();
        Browse browse;
        // This has to be set before run(), which plays the click and returns only when the window
        // has closed.
        browse.sort.refused = c.refused;
        browse.run(user);
        EXPECT_TRUE(browse.sort.orders.empty());
        EXPECT_TRUE(browse.offsetsAtRelease.empty());
    }
}

TEST(SortHeader, AClickOnARowSelectsItAndClicksElsewhereReachTheWindow) {
    ScriptedUser user;
    user.window("Accounts Payable Vendors")
        .click("?Browse", {.row = 3, .column = 2})
        .click("?Locator", {.modifiers = keys::Ctrl})
        .click("?Browse", {.row = 2, .column = 2, .modifiers = keys::Shift})
        .close();
    Browse browse;
    browse.run(user);
    // Answered events are skipped by run(), so the row and the two keys in reached come from
    // events that the sorter let through after taking the presses.
    EXPECT_EQ(browse.answers, (std::vector<int>{1, 2, 1, 1})) << "each press, then the row";
    // The Shift+click on row 2 arrives as a key only, with no "row 2" beside it.
    EXPECT_EQ(browse.reached, (std::vector<std::string>{"row 3", "key Ctrl+MouseLeft", "key Shift+MouseLeft"}));
    EXPECT_TRUE(browse.sort.orders.empty());
}

// Two lists in one place on two tabs: a click on the header of the list
// showing sorts that list, never the one on the tab behind it.
TEST(SortHeader, AListOnATabNotShowingTakesNoClickOnTheHeaderInItsPlace) {
    // Both lists have the same position and size, so the place of a click alone cannot tell them
    // apart; the tab showing has to decide.
    const WindowDecl tabbed{
        .title = "Two Lists",
        .controls = {
            {.kind = Sheet, .use = "?Tabs"},
            {.kind = Tab, .use = "?NamesTab", .text = "Names", .parent = "?Tabs"},
            {.kind = List, .use = "?Names", .at = {4, 20, 300, 100}, .parent = "?NamesTab",
             .columns = {{.header = "Name", .width = 100, .picture = "@s50"}}},
            {.kind = Tab, .use = "?CitiesTab", .text = "Cities", .parent = "?Tabs"},
            {.kind = List, .use = "?Cities", .at = {4, 20, 300, 100}, .parent = "?CitiesTab",
             .columns = {{.header = "City", .width = 100, .picture = "@s30"}}},
        }};
    ScriptedUser user;
    user.window("Two Lists").choose("?Tabs", 2).click("?Cities", header(1)).close();
    RecordingSort names, cities;
    {
        ThreadUserPort port(user);
        Window w(tabbed);
        w.open();
        names.Init(w, w.number("?Names"), {"APV:VendorName"});
        cities.Init(w, w.number("?Cities"), {"APV:City"});
        // Only names sets its alerts, and that one call must be enough for cities to get its click
        // in the same window.
        names.SetAlerts();
        // The sorter of the hidden list is asked first. If it took the click, cities would never
        // see it and the last check would fail.
        while (w.accept())
            if (!names.TakeEvent()) cities.TakeEvent();
        w.close();
    }
    EXPECT_TRUE(names.orders.empty());
    EXPECT_EQ(cities.orders, std::vector<std::string>{"+UPPER(APV:City)"});
}

// The alerts were set before Kill, so the Ctrl+click still arrives as an alert key. The sorter
// answers 0 to it, and it goes to the window like any other key.
TEST(SortHeader, AfterKillNothingIsTaken) {
    ScriptedUser user;
    user.window("Accounts Payable Vendors").click("?Browse", header(2, keys::Ctrl)).close();
    Browse browse;
    browse.kill = true;
    browse.run(user);
    EXPECT_TRUE(browse.answers.empty());
    EXPECT_TRUE(browse.sort.orders.empty());
    EXPECT_EQ(browse.reached, std::vector<std::string>{"key Ctrl+MouseLeft"});
}

// Text pictures (@s, @P) and an empty picture give UPPER; @n, @d, @t and @e give the bare field.
// The letter after the @ counts in either case, so "@N12.2" is a number like "@n_6".
TEST(SortHeader, OrderTermsCompareTextWithoutCaseButNotNumbersDatesOrTimes) {
    struct Case {
        const char* sign;
        const char* picture;
        const char* term;
    } cases[] = {
        {"+", "@s30", "+UPPER(APV:F)"}, {"-", "@S30", "-UPPER(APV:F)"}, {"+", "", "+UPPER(APV:F)"},
        {"+", "@P###-####P", "+UPPER(APV:F)"}, {"+", "@n_6", "+APV:F"}, {"-", "@N12.2", "-APV:F"},
        {"+", "@d1", "+APV:F"}, {"-", "@D17", "-APV:F"}, {"+", "@t3", "+APV:F"}, {"+", "@e12", "+APV:F"},
    };
    // No Init is called: the term is made from the three arguments alone.
    RecordingSort sort;
    for (const Case& c : cases) EXPECT_EQ(sort.MakeOrderField(c.sign, "APV:F", c.picture), c.term) << c.picture;
}

// ---- With a browse over a file ------------------------------------------------

struct VendorRow {
    uint32_t VendorID{};
    Text<30> Name;
    Text<20> City;
};

const Declaration& VendorDeclaration() {
    // The ID key refuses duplicates. The name key ignores case, which puts "alder works" ahead of
    // "Birch & Co" in the order the browse starts with.
    static const Declaration d = Declare<VendorRow>("SHVENDOR", "SHV")
                                     .field("VendorID", &VendorRow::VendorID)
                                     .field("Name", &VendorRow::Name)
                                     .field("City", &VendorRow::City)
                                     .key("KEYID", {asc("VendorID")}, Unique)
                                     .key("KEYNAME", {asc("Name")}, NoCase);
    return d;
}

struct VendorFile : File<VendorRow> {
    using File::File;
    // The base class is constructed before this member, so the file already has its declaration
    // when the key is looked up by name.
    KeyRef KEYNAME = key("KEYNAME");
};

thread_local VendorFile SHV(VendorDeclaration());

const WindowDecl kVendorBrowse{
    .title = "Vendors",
    .controls = {
        {.kind = List, .use = "?Browse", .at = {4, 4, 260, 60},
         .columns = {{.header = "ID", .width = 30, .align = Align::Right, .picture = "@n_6"},
                     {.header = "Name", .width = 120, .picture = "@s30"},
                     {.header = "City", .width = 80, .picture = "@s20"}}},
        {.kind = Button, .use = "?Close", .text = "Close", .at = {4, 70, 40, 12}},
    }};

// A browse procedure wired as the module's are: the header sorter hands its
// order to the browse, gets each event first and ends with the window.
class VendorBrowse : public cl::WindowManager {
public:
    VendorBrowse() : WindowManager("BrowseVendors") {}

    rt::Window window{kVendorBrowse};
    std::string settingsFile;  // where the header order is kept; empty nowhere
    // Like settingsFile, this is read in Init, so a test sets it before Run().
    bool forceFindRecord = false;
    cl::BrowseClass browse;
    // Keep the order of these two members: relate is built from access, and members are
    // constructed in the order of their declaration.
    cl::FileManager access{SHV};
    cl::RelationManager relate{access};

    struct Sorter : vlmap::SortHeaderClass {
        cl::BrowseClass* browse = nullptr;
        void SetSortOrder(std::string_view order) override {
            // The empty order stands for the browse's own: its sort is restored first and then
            // applied by the reset. Any other order replaces the sort, after which the locator is
            // set from the new one.
            if (order.empty()) {
                browse->RestoreSort();
                browse->ResetSort(true);
            } else {
                browse->ReplaceSort(order, nullptr);
                browse->SetLocatorFromSort();
            }
        }
    } sort;

    // The steps build on each other: the relation is opened before the browse is set up on it, and
    // the window before the sorter gets it. A failure to open returns early, before browse and
    // sorter are touched.
    cl::Level Init() override {
        if (cl::Level l = WindowManager::Init(); l != cl::Level::Benign) return l;
        if (relate.Open() != cl::Level::Benign) return cl::Level::Notify;
        int list = window.number("?Browse");
        browse.Init(window, list, relate, *this);
        browse.AddSortOrder(SHV.KEYNAME);
        browse.AddField(SHV.VendorID, 1);
        browse.AddField(SHV.Name, 2);
        browse.AddField(SHV.City, 3);
        Open(window);
        // This must be set before the sorter can hand over an order, because SetSortOrder uses the
        // pointer without a check.
        sort.browse = &browse;
        sort.ForceFindRecord = forceFindRecord;
        sort.Init(window, list, {"SHV:VendorID", "SHV:Name", "SHV:City"}, settingsFile,
                  settingsFile.empty() ? "" : "BrowseVendors");
        SetAlerts();
        return cl::Level::Benign;
    }
    void SetAlerts() override {
        WindowManager::SetAlerts();
        sort.SetAlerts();
    }
    cl::Level TakeEvent() override {
        // An event the sorter took is not passed to the window manager, so a press on a header has
        // no second effect there.
        if (sort.TakeEvent()) return cl::Level::Notify;
        return WindowManager::TakeEvent();
    }
    cl::Level TakeAccepted() override {
        // The response is set before the base class handles the event, and it is the value Run()
        // returns to the test.
        if (window.event().control == window.number("?Close")) SetResponse(cl::RequestCompleted);
        return WindowManager::TakeAccepted();
    }
    // The window manager ends first, then the sorter, and the file is closed last. The result is
    // the window manager's level; the later two steps do not change it.
    cl::Level Kill() override {
        cl::Level l = WindowManager::Kill();
        sort.Kill();
        relate.Close();
        return l;
    }
};

class SortHeaderBrowse : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&SHV}, true));
        // The three columns give three different orders. By ID it is Cedar, alder, Birch; by name
        // without case alder, Birch, Cedar; by city Birch (Austin), Cedar (Boston), alder
        // (Zurich). The small "a" of "alder works" shows whether case counts: by character code it
        // would come last.
        for (auto [id, name, city] : {std::tuple{1, "Cedar Hardware", "Boston"}, std::tuple{2, "alder works", "Zurich"},
                                      std::tuple{3, "Birch & Co", "Austin"}}) {
            SHV.CLEAR();
            SHV.VendorID = uint32_t(id);
            SHV.Name = name;
            SHV.City = city;
            ASSERT_EQ(SHV.ADD(), 0) << ERROR();
        }
        // The browse opens the file through its relation manager, so the rows are written and the
        // file is closed beforehand.
        SHV.CLOSE();
    }
    void TearDown() override {
        // A fatal failure between opening and closing leaves the file open, and the thread's SHV
        // lives on into the next test.
        if (SHV.isOpen()) SHV.CLOSE();
    }

    vlmtest::CompanyFolder dir;
};

// The names the list shows, top to bottom.
std::function<void(Window&)> expectNames(std::vector<std::string> names) {
    return [=](Window& w) {
        const ListBox& list = w.control("?Browse").list();
        std::vector<std::string> shown;
        // Rows count from 1 here, and cell 2 is the Name column. CLIP removes trailing blanks, so
        // the names compare as plain text.
        for (int row = 1; row <= list.rowCount(); ++row) shown.push_back(CLIP(list.cell(row, 2)));
        EXPECT_EQ(shown, names);
    };
}

// Checks the rows themselves and not just the order text. The first click on Name is not
// inspected, since ascending names look the same as the browse's opening order; the second one
// gives the reverse.
TEST_F(SortHeaderBrowse, HeaderClicksReorderTheRowsAndShiftClickPutsBackTheBrowsesOwnOrder) {
    ScriptedUser user;
    user.window("Vendors")
        .inspect(expectNames({"alder works", "Birch & Co", "Cedar Hardware"}))
        .click("?Browse", header(3))
        .inspect(expectNames({"Birch & Co", "Cedar Hardware", "alder works"}))
        .click("?Browse", header(3))
        .inspect(expectNames({"alder works", "Cedar Hardware", "Birch & Co"}))
        .click("?Browse", header(2))
        .click("?Browse", header(2))
        .inspect(expectNames({"Cedar Hardware", "Birch & Co", "alder works"}))  // case does not count
        .click("?Browse", header(1))
        .inspect(expectNames({"Cedar Hardware", "alder works", "Birch & Co"}))
        .click("?Browse", header(2, keys::Shift))
        .inspect(expectNames({"alder works", "Birch & Co", "Cedar Hardware"}))
        .inspect([](Window& w) {
            // "Name" has no trailing space in this window, so the header must come back exactly as
            // declared, without one added.
            const ListBox& list = w.control("?Browse").list();
            EXPECT_EQ(list.columns[0].header, "ID");
            EXPECT_EQ(list.columns[1].header, "Name");
            EXPECT_EQ(list.columns[2].header, "City");
        })
        .press("?Close");
    ThreadUserPort port(user);
    VendorBrowse procedure;
    EXPECT_EQ(procedure.Run(), cl::RequestCompleted);
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
}

std::function<void(Window&)> expectHeaderMarks(std::vector<std::string> expected) {
    return [=](Window& w) {
        std::vector<std::string> texts;
        for (const ListColumn& c : w.control("?Browse").list().columns) texts.push_back(c.header);
        EXPECT_EQ(texts, expected);
    };
}

TEST_F(SortHeaderBrowse, TheOrderIsKeptWhenTheBrowseClosesAndReadBackWhenItOpens) {
    const std::string settings = (dir.path() / "sort.ini").string();
    {
        ScriptedUser user;
        user.window("Vendors")
            .click("?Browse", header(3))
            .click("?Browse", header(3))
            .click("?Browse", header(2, keys::Ctrl))
            .press("?Close");
        ThreadUserPort port(user);
        VendorBrowse procedure;
        procedure.settingsFile = settings;
        procedure.Run();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
    // City was clicked twice and is descending; Name was added by Ctrl+click and is ascending. The
    // stored text has "-" for descending, no sign for ascending, names in capitals and no UPPER.
    EXPECT_EQ(getIni("BrowseVendors", "SortHeader_1", "(none)", settings), "-SHV:CITY,SHV:NAME");
    // The second text shows what reading tolerates: blanks, small letters and an unknown field,
    // which is dropped. One column is left, so its mark is "[-]" and not "[-1]". In the first text
    // the cities all differ, so Name in second place shows in the marks but does not move a row.
    struct Case {
        const char* stored;
        std::vector<std::string> names;
        std::vector<std::string> headers;
    } cases[] = {
        {"-SHV:CITY,SHV:NAME", {"alder works", "Cedar Hardware", "Birch & Co"}, {"ID", "Name[+2]", "City[-1]"}},
        {"  -shv:city , Nowhere", {"alder works", "Cedar Hardware", "Birch & Co"}, {"ID", "Name", "City[-]"}},
        {"", {"alder works", "Birch & Co", "Cedar Hardware"}, {"ID", "Name", "City"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written in each pass before the browse opens, replacing what the previous browse left
        // behind under the same key.
        putIni("BrowseVendors", "SortHeader_1", c.stored, settings);
        ScriptedUser user;
        user.window("Vendors").inspect(expectNames(c.names)).inspect(expectHeaderMarks(c.headers)).press("?Close");
        ThreadUserPort port(user);
        VendorBrowse procedure;
        procedure.settingsFile = settings;
        procedure.Run();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
}

TEST_F(SortHeaderBrowse, GetSortColumnAndFindRecordFollowThePrimaryColumn) {
    ScriptedUser user;
    // Declared before the script because the queued checks refer to its sorter and run only when
    // Run() plays them.
    VendorBrowse procedure;
    vlmap::SortHeaderClass& sort = procedure.sort;
    auto expectFound = [&](std::vector<std::pair<const char*, int>> rows) {
        return [&sort, rows](Window&) {
            for (const auto& [value, row] : rows) {
                // FindRecord takes the value to look for from this field, so it is set before each
                // call.
                sort.FirstSortField = value;
                EXPECT_EQ(sort.FindRecord(), row) << value;
            }
        };
    };
    // The column is 0 with no order, 3 for City ascending and -3 for descending. FindRecord gives
    // the row of the smallest city not below the value, ignoring case. Ascending (Austin, Boston,
    // Zurich), "Bz" finds Zurich in row 3, and "Zz", which is above them all, also ends on the
    // last row. Descending, the same "Bz" finds Zurich in row 1, and "Ant" finds Austin in row 3.
    user.window("Vendors")
        .inspect([&](Window&) { EXPECT_EQ(sort.GetSortColumn(), 0); })
        .click("?Browse", header(3))
        .inspect([&](Window&) { EXPECT_EQ(sort.GetSortColumn(), 3); })
        .inspect(expectFound({{"Boston", 2}, {"boston", 2}, {"Bz", 3}, {"Zz", 3}, {"A", 1}}))
        .click("?Browse", header(3))
        .inspect([&](Window&) { EXPECT_EQ(sort.GetSortColumn(), -3); })
        .inspect(expectFound({{"Boston", 2}, {"Bz", 1}, {"Ant", 3}}))
        .click("?Browse", header(1, keys::Shift))
        .inspect([&](Window&) { EXPECT_EQ(sort.GetSortColumn(), 1) << "no header order: the column pressed"; })
        .press("?Close");
    ThreadUserPort port(user);
    procedure.Run();
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
}

// The added vendor shares Boston with Cedar Hardware, so the highlighted city value occurs twice.
// In name order the new one is row 2, between "alder works" and "Birch & Co", which is the row
// each case chooses.
TEST_F(SortHeaderBrowse, WithForceFindRecordTheFirstRowWithTheHighlightedValueIsHighlightedAfterAResort) {
    ASSERT_EQ(SHV.OPEN(), 0) << ERROR();
    SHV.CLEAR();
    SHV.VendorID = 4;
    SHV.Name = "Aspen Mill";
    SHV.City = "Boston";
    ASSERT_EQ(SHV.ADD(), 0) << ERROR();
    SHV.CLOSE();
    auto expectHighlighted = [](std::string name) {
        return [=](Window& w) {
            const ListBox& list = w.control("?Browse").list();
            // With nothing highlighted there is no row to read, so this check is fatal and leaves
            // the inspection before the cell is used.
            ASSERT_GT(list.selected, 0);
            EXPECT_EQ(CLIP(list.cell(list.selected, 2)), name);
        };
    };
    struct Case {
        bool force;
        const char* highlighted;  // after the resort by city
    } cases[] = {{true, "Cedar Hardware"}, {false, "Aspen Mill"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.force);
        ScriptedUser user;
        user.window("Vendors")
            .choose("?Browse", 2)
            .inspect(expectHighlighted("Aspen Mill"))
            .click("?Browse", header(3))
            .inspect(expectNames({"Birch & Co", "Cedar Hardware", "Aspen Mill", "alder works"}))
            .inspect(expectHighlighted(c.highlighted))
            .press("?Close");
        ThreadUserPort port(user);
        VendorBrowse procedure;
        // Init copies the flag into the sorter, so it has to be set before Run().
        procedure.forceFindRecord = c.force;
        procedure.Run();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
}

}  // namespace
