// A double click on a header divider sizes the column to its widest content,
// measured in the list's font and the rows' display styles.

#include "vlmap/frame/list_autosize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/text_measure.h"
#include "runtime/window/window.h"
#include "vlmap/frame/font_measure.h"

namespace {

using namespace rt;
using enum ControlKind;
using enum ColumnFlag;

const WindowFont kWindowFont{.name = "MS Sans Serif", .size = 8};
const WindowFont kListFont{.name = "Arial", .size = 9};
const WindowFont kCourier12{.name = "Courier New", .size = 12};

const WindowDecl kBrowse{
    .title = "Accounts Payable Vendors",
    .font = kWindowFont,
    .controls = {
        {.kind = List, .use = "?Browse", .at = {4, 4, 300, 120},
         .columns = {{.header = "Vendor Identification Number", .width = 40, .flags = Resizable},
                     {.header = "Name", .width = 50, .flags = Resizable | Style, .group = 1},
                     {.header = "Status", .width = 30, .flags = Resizable | Icon, .group = 1},
                     {.header = "Phone", .width = 45},
                     {.header = "ID", .width = 20, .flags = Resizable}},
         .groups = {"Vendor"}, .font = kListFont},
        {.kind = List, .use = "?Empty", .at = {4, 130, 100, 40},
         .columns = {{.header = "", .width = 25, .flags = Resizable}, {.header = "Gone", .width = 0, .flags = Resizable}}},
        {.kind = List, .use = "?Other", .at = {110, 130, 100, 40},
         .columns = {{.header = "Memo", .width = 25, .flags = Resizable}}},
    }};

// Rows of ?Browse: ID right-aligned by its picture, a name in the list's
// font and the same name in display style 1, a status with an icon.
void fill(Window& w) {
    ListBox& list = w.control("?Browse").list();
    list.styles[1] = kCourier12;
    list.columns[1].offset = 2;
    list.columns[1].headerOffset = 1;
    list.columns[2].offset = 1;
    list.rows = {
        {{"    12"}, {"Bright Lights Electrical"}, {"Open", 1}, {"555-0100"}, {"    12"}},
        {{"  1234"}, {"Bright Lights Electrical", 0, kNoColour, kNoColour, kNoColour, kNoColour, 1}, {"On Hold", 2},
         {"555-0101"}, {"  1234"}},
        {{"     7"}, {"Acme"}, {"Open", 1}, {"555-0102"}, {"     7"}},
    };
}

int measured(const std::string& text, const WindowFont& font) {
    return textMeasure().width(text, font, kWindowFont);
}

// A window procedure with the auto-sizer registered on ?Browse and ?Empty;
// the helper gets each event before the window's own handling.
struct Browse {
    bool kill = false;  // Kill the helper before the loop
    int taken = 0;
    std::vector<std::string> reached;  // alert keys that reached the window

    void run(const std::function<void(Window&)>& check) {
        Window w(kBrowse);
        fill(w);
        vlmap::ListBoxAutoSizeClass autoSize;
        w.open();
        autoSize.Init(w);
        autoSize.AddListBox(w, w.number("?Browse"));
        autoSize.AddListBox(w, w.number("?Empty"));
        autoSize.AddListBox(w, w.number("?Browse"));
        if (kill) autoSize.Kill();
        while (w.accept()) {
            if (autoSize.TakeEvent()) {
                ++taken;
                continue;
            }
            if (w.event().code == ev::AlertKey) reached.push_back(w.control(w.event().control).useName());
        }
        check(w);
        w.close();
    }
};

class ListAutoSize : public ::testing::Test {
protected:
    void SetUp() override { vlmap::installFontMeasure(); }
};

ClickAt divider(int column) { return {.row = 0, .column = column, .divider = true}; }

TEST_F(ListAutoSize, ADividerDoubleClickSizesTheColumnToItsWidestMeasure) {
    WindowFont styled = kCourier12;
    struct Case {
        const char* what;
        const char* list;
        int column;
        int width;
    } cases[] = {
        {"a header wider than every value: the header plus 2 and twice its indent", "?Browse", 1,
         measured("Vendor Identification Number", kListFont) + 2},
        {"a row in a display style measures in the style's font", "?Browse", 2,
         measured("Bright Lights Electrical", styled) + 2 * 2 + 1},
        {"an icon adds the list's line height", "?Browse", 3,
         measured("On Hold", kListFont) + 2 * 1 + textMeasure().lineHeight(kListFont, kWindowFont) + 1},
        {"values left-justified, one unit wider than the widest", "?Browse", 5, measured("1234", kListFont) + 1},
        {"no header and no rows", "?Empty", 1, 0},
    };
    ASSERT_GT(measured("Vendor Identification Number", kListFont), measured("1234", kListFont) + 1);
    ASSERT_GT(measured("Bright Lights Electrical", styled), measured("Bright Lights Electrical", kListFont));
    ASSERT_GT(measured("On Hold", kListFont), measured("Status", kListFont));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUser user;
        user.window("Accounts Payable Vendors").doubleClick(c.list, divider(c.column)).close();
        ThreadUserPort port(user);
        Browse browse;
        browse.run([&](Window& w) { EXPECT_EQ(w.control(c.list).list().columns[c.column - 1].width, c.width); });
        EXPECT_EQ(browse.taken, 1);
        EXPECT_TRUE(browse.reached.empty());
    }
}

TEST_F(ListAutoSize, TheHeaderGroupTakesTheNewWidthAndASecondDoubleClickChangesNothing) {
    ScriptedUser user;
    int first = 0;
    user.window("Accounts Payable Vendors")
        .doubleClick("?Browse", divider(2))
        .inspect([&](Window& w) { first = w.control("?Browse").list().columns[1].width; })
        .doubleClick("?Browse", divider(2))
        .inspect([&](Window& w) {
            const ListBox& list = w.control("?Browse").list();
            EXPECT_EQ(list.columns[1].width, first);
            EXPECT_EQ(list.groupWidth(1), first + list.columns[2].width);
        })
        .close();
    ThreadUserPort port(user);
    Browse browse;
    browse.run([](Window&) {});
    EXPECT_EQ(browse.taken, 2);
}

TEST_F(ListAutoSize, ColumnsThatMayNotBeSizedKeepTheirWidth) {
    struct Case {
        const char* list;
        int column;
        int width;
    } cases[] = {{"?Browse", 4, 45}, {"?Empty", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.column));
        ScriptedUser user;
        user.window("Accounts Payable Vendors").doubleClick(c.list, divider(c.column)).close();
        ThreadUserPort port(user);
        Browse browse;
        browse.run([&](Window& w) { EXPECT_EQ(w.control(c.list).list().columns[c.column - 1].width, c.width); });
    }
}

TEST_F(ListAutoSize, OtherDoubleClicksAreLeftToTheWindow) {
    struct Case {
        const char* what;
        const char* list;
        ClickAt at;
        bool kill;
    } cases[] = {
        {"a data row", "?Browse", {.row = 2, .column = 2}, false},
        {"a header away from its divider", "?Browse", {.row = 0, .column = 2}, false},
        {"after Kill", "?Browse", divider(2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUser user;
        user.window("Accounts Payable Vendors").doubleClick(c.list, c.at).close();
        ThreadUserPort port(user);
        Browse browse;
        browse.kill = c.kill;
        browse.run([](Window& w) { EXPECT_EQ(w.control("?Browse").list().columns[1].width, 50); });
        EXPECT_EQ(browse.taken, 0);
        EXPECT_EQ(browse.reached, std::vector<std::string>{"?Browse"});
    }
}

TEST_F(ListAutoSize, AListNotRegisteredIsNotWatched) {
    ScriptedUser user;
    user.window("Accounts Payable Vendors").doubleClick("?Other", divider(1)).close();
    ThreadUserPort port(user);
    Browse browse;
    browse.run([](Window& w) { EXPECT_EQ(w.control("?Other").list().columns[0].width, 25); });
    EXPECT_EQ(browse.taken, 0);
    EXPECT_TRUE(browse.reached.empty()) << "nothing alerts its double click";
}

}  // namespace
