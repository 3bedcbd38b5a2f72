// A window structure loaded as a live model: numbering, names, containers,
// what the user can see and use, default sizes, controls made at run time.

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/caption.h"
#include "runtime/window/text_measure.h"
#include "runtime/window/window.h"
#include "runtime/window/run_window.h"

namespace {

using namespace rt;
using enum ControlKind;
using enum ControlFlag;

const WindowDecl kForm{
    .title = "Vendor Form",
    .procedure = "UpdateVendor",
    .font = {.name = "Segoe UI", .size = 9},
    .at = {0, 0, 300, 200},
    .controls = {
        {.kind = Sheet, .use = "?CurrentTab", .at = {4, 4, 290, 160}},
        {.kind = Tab, .use = "?Tab:1", .text = "&General", .parent = "?CurrentTab"},
        {.kind = Prompt, .use = "?Prompt1", .text = "Vendor &Name", .parent = "?Tab:1"},
        {.kind = Entry, .use = "?APV:VendorName", .at = {60, 20, 120, 10}, .picture = "@s50", .parent = "?Tab:1"},
        {.kind = Group, .use = "?Group1", .text = "Phones", .parent = "?Tab:1"},
        {.kind = Button, .use = "?Insert:2", .text = "&Insert", .parent = "?Group1"},
        {.kind = Tab, .use = "?Tab:2", .text = "&Terms", .parent = "?CurrentTab"},
        {.kind = Entry, .use = "?APV:DueDays", .picture = "@n2b", .parent = "?Tab:2"},
        {.kind = Tab, .use = "?Tab:3", .text = "&Notes", .flags = Hidden, .parent = "?CurrentTab"},
        {.kind = Button, .use = "?OK", .text = "&OK", .flags = DefaultButton},
    }};

TEST(WindowModel, ControlsAreNumberedInTableOrderAndFoundByNameInAnyCase) {
    Window w(kForm);
    EXPECT_EQ(w.lastControl(), 10);
    EXPECT_EQ(w.number("?APV:VendorName"), 4);
    EXPECT_EQ(w.number("apv:vendorname"), 4);
    EXPECT_EQ(w.number("?OK"), 10);
    EXPECT_EQ(w.find("?Missing"), nullptr) << "the query for code that asks";
    EXPECT_EQ(w.control(6).useName(), "?Insert:2");
    EXPECT_EQ(w.control("?Insert:2").parent(), w.number("?Group1"));
    EXPECT_EQ(w.procedure(), "UpdateVendor");
    EXPECT_THROW(w.control("?Missing"), std::out_of_range);
    EXPECT_TRUE(w.control("?OK").defaultButton);
}

// A name the window does not declare is a programming error, reported at
// once with the window and the name, never a control 0 that does nothing.
TEST(WindowModel, AnUndeclaredUseNameFailsLoudlyNamingTheWindowAndTheName) {
    Window w(kForm);
    const std::string expected = "window \"Vendor Form\" (UpdateVendor) has no control ?APV:VendorNmae";
    for (const auto& use : std::vector<std::function<void()>>{
             [&] { w.number("?APV:VendorNmae"); },
             [&] { w.control("?APV:VendorNmae"); },
             [&] { w.bind("?APV:VendorNmae", w.title); },
         }) {
        try {
            use();
            ADD_FAILURE() << "no exception";
        } catch (const UnknownControl& e) {
            EXPECT_EQ(e.what(), expected);
        }
    }
}

// Controls made at run time can be named, renamed and lose their name.
TEST(WindowModel, ACreatedControlTakesAUseNameAndGivesItUpWhenDestroyed) {
    Window w(kForm);
    Control& editor = w.create(Entry);
    const std::string cell = cellUseName("?Browse:1", 3, 2);
    EXPECT_EQ(cell, "?Browse:1[3,2]");
    EXPECT_EQ(cellUseName("", 3, 2), "") << "a list without a name gives its cells none";
    w.rename(editor.number(), cell);
    EXPECT_EQ(w.number("?browse:1[3,2]"), editor.number());
    w.rename(editor.number(), cellUseName("?Browse:1", 4, 2));
    EXPECT_EQ(w.find(cell), nullptr) << "the old name is gone";
    EXPECT_EQ(w.control("?Browse:1[4,2]").useName(), "?Browse:1[4,2]");
    EXPECT_THROW(w.rename(editor.number(), "?OK"), std::logic_error) << "another control's name";
    w.destroy(editor.number());
    EXPECT_EQ(w.find("?Browse:1[4,2]"), nullptr);
}

TEST(WindowModel, StructureErrorsAreRefusedWhenLoaded) {
    WindowDecl twice{.title = "T", .controls = {{.kind = Button, .use = "?OK"}, {.kind = Button, .use = "?ok"}}};
    EXPECT_THROW(Window{twice}, std::logic_error);
    WindowDecl containerAfter{.title = "T",
                              .controls = {{.kind = Button, .use = "?OK", .parent = "?Group"},
                                           {.kind = Group, .use = "?Group"}}};
    EXPECT_THROW(Window{containerAfter}, std::logic_error);
    WindowDecl badPicture{.title = "T", .controls = {{.kind = Entry, .use = "?E", .picture = "@q9"}}};
    EXPECT_THROW(Window{badPicture}, PictureError);
}

TEST(WindowModel, TheSheetShowsOneTabAndOnlyItsControlsAreVisible) {
    Window w(kForm);
    EXPECT_EQ(w.choice(w.number("?CurrentTab")), 1);
    EXPECT_TRUE(w.control("?APV:VendorName").visible());
    EXPECT_FALSE(w.control("?APV:DueDays").visible());
    EXPECT_TRUE(w.control("?APV:DueDays").present()) << "a control on another tab is still there";
    w.control("?CurrentTab").choice = 2;
    EXPECT_FALSE(w.control("?APV:VendorName").visible());
    EXPECT_TRUE(w.control("?APV:DueDays").visible());
    EXPECT_FALSE(w.control("?Tab:3").present());
}

TEST(WindowModel, HidingOrDisablingAContainerReachesWhatItHolds) {
    Window w(kForm);
    Control& insert = w.control("?Insert:2");
    w.control("?Group1").disabled = true;
    EXPECT_FALSE(insert.enabled());
    EXPECT_FALSE(insert.disabled) << "the button's own flag is untouched";
    w.control("?Group1").disabled = false;
    w.control("?Tab:1").hidden = true;
    EXPECT_FALSE(insert.present());
    EXPECT_FALSE(insert.visible());
    EXPECT_TRUE(insert.enabled());
}

TEST(WindowModel, AHiddenFirstTabGivesWayToTheNextWhenTheWindowOpens) {
    Window w(kForm);
    w.control("?Tab:1").hidden = true;
    ScriptedUser user;
    user.window("Vendor Form").inspect([](Window& open) {
        EXPECT_EQ(open.choice(open.number("?CurrentTab")), 2);
        EXPECT_EQ(activeWindow(), &open);
    });
    user.close();
    ThreadUserPort port(user);
    vlmtest::runWindow(w, [](const Event&) {});
    EXPECT_EQ(activeWindow(), nullptr);
    EXPECT_TRUE(user.finished());
}

struct WideMeasure : TextMeasure {
    int width(std::string_view text, const WindowFont& font, const WindowFont& windowFont) const override {
        seen = font;
        seenWindow = windowFont;
        return 10 * static_cast<int>(text.size());
    }
    int lineHeight(const WindowFont&, const WindowFont&) const override { return 11; }
    mutable WindowFont seen;
    mutable WindowFont seenWindow;
};

TEST(WindowModel, DefaultSizesComeFromTheTextMeasureInForce) {
    WideMeasure measure;
    setTextMeasure(&measure);
    Window w(kForm);
    Control& prompt = w.control("?Prompt1");
    EXPECT_TRUE(prompt.defaultWidth());
    EXPECT_EQ(prompt.width(), 10 * 11) << "\"Vendor Name\" measured without its & mark";
    EXPECT_EQ(prompt.height(), 11);
    EXPECT_EQ(measure.seen.name, "Segoe UI") << "a control without a font of its own shows the window's";
    prompt.text = "Name";
    EXPECT_EQ(prompt.width(), 40) << "a default width follows the text";
    EXPECT_EQ(w.control("?APV:DueDays").width(), 10 * 2 + 4) << "an entry is as wide as its picture";
    EXPECT_EQ(w.control("?APV:VendorName").width(), 120) << "a designed width stays";
    prompt.setWidth(25);
    EXPECT_EQ(prompt.width(), 25);
    prompt.useDefaultWidth();
    EXPECT_EQ(prompt.width(), 40);
    setTextMeasure(nullptr);
    EXPECT_EQ(prompt.width(), 16) << "the fixed measure: 4 units a character";
}

// A caption's "&" marks the access key and "&&" shows one "&"; a lone "&"
// at the end shows nothing and is not read past.
TEST(WindowModel, ACaptionIsMeasuredAsItShowsWithoutItsAccessMarks) {
    WideMeasure measure;
    setTextMeasure(&measure);
    Window w(kForm);
    Control& prompt = w.control("?Prompt1");
    for (const auto& [text, shown] : std::vector<std::pair<std::string, std::string>>{
             {"&OK", "OK"}, {"Name && Number", "Name & Number"}, {"a&&&b", "a&b"}, {"Save &", "Save "}}) {
        EXPECT_EQ(shownCaption(text), shown) << text;
        prompt.text = text;
        EXPECT_EQ(prompt.width(), 10 * int(shown.size())) << text;
    }
    setTextMeasure(nullptr);
}

TEST(WindowModel, ControlsMadeAtRunTimeTakeTheNextNumberAndCanBeDestroyed) {
    Window w(kForm);
    Control& editor = w.create(Entry, w.number("?Tab:1"));
    EXPECT_EQ(editor.number(), 11);
    EXPECT_TRUE(editor.hidden);
    EXPECT_EQ(w.lastControl(), 11);
    w.destroy(11);
    EXPECT_EQ(w.find(11), nullptr);
    EXPECT_EQ(w.create(Region).number(), 12) << "numbers are not reused";
}

TEST(WindowModel, ListsHoldRowsOfCellsAndKnowTheirGeometry) {
    WindowDecl decl{.title = "T",
                    .controls = {{.kind = List,
                                  .use = "?Browse:1",
                                  .at = {0, 0, 200, 100},
                                  .columns = {{.header = "ID", .width = 30, .group = 1},
                                              {.header = "Name", .width = 80, .group = 1},
                                              {.header = "Phone", .width = 50}},
                                  .groups = {"Vendor"}},
                                 {.kind = DropList, .use = "?Type", .from = "No Preference|Trade Invoice"}}};
    Window w(decl);
    ListBox& list = w.control("?Browse:1").list();
    EXPECT_EQ(list.headerHeight(), 16) << "two header lines under a group";
    EXPECT_EQ(list.rowsVisible(200, 100), 10);
    // Columns wider than the room beside the scroll bar down the side: the
    // list scrolls sideways, and the bar along its foot takes a row's room.
    EXPECT_TRUE(list.scrollsDown(100));
    EXPECT_FALSE(list.scrollsSideways(200, 100));
    EXPECT_EQ(list.rowsWidth(200, 100), 188);
    EXPECT_FALSE(list.scrollsSideways(172, 100)) << "the columns fill the room exactly";
    EXPECT_TRUE(list.scrollsSideways(171, 100));
    EXPECT_EQ(list.rowsVisible(171, 100), 9);
    EXPECT_FALSE(list.scrollsDown(31)) << "one row high: no bars";
    EXPECT_FALSE(list.scrollsSideways(100, 31));
    EXPECT_EQ(list.rowsVisible(100, 31), 1);
    EXPECT_EQ(list.columnLeft(3), 110);
    EXPECT_EQ(list.columnAt(29), 1);
    EXPECT_EQ(list.columnAt(30), 2);
    EXPECT_EQ(list.columnAt(160), 0);
    EXPECT_EQ(list.groupWidth(1), 110);
    list.rows = {{{"   12"}, {"Acme Supply"}}, {{"7"}, {"Best Tools", 2, rgb(0, 128, 0)}}};
    EXPECT_EQ(list.find("12"), 1) << "blanks around a cell do not count";
    EXPECT_EQ(list.find("Best Tools"), 2);
    EXPECT_EQ(list.find("Best"), 0);
    EXPECT_EQ(list.row(2)[1].fg, 32768);
    EXPECT_EQ(list.cell(2, 3), "");
    EXPECT_THROW(list.row(3), std::out_of_range);
    const ListBox& items = w.control("?Type").list();
    ASSERT_EQ(items.rowCount(), 2);
    EXPECT_EQ(items.cell(2, 1), "Trade Invoice");
    EXPECT_THROW(Window(kForm).control("?OK").list(), std::logic_error);
}

}  // namespace
