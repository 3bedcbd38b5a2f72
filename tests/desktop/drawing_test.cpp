// What a clerk reads, as the port draws it: a group's caption on its line
// with its controls inside, amounts at the right of their boxes, cells
// without their padding, rows that read, a list with its scroll bar and no
// row cut in half; and the window check naming each of these faults.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <deque>

#include "desktop/desktop.h"
#include "desktop/group_frame.h"
#include "desktop/list_view.h"
#include "desktop/qt_values.h"
#include "desktop/window_view.h"
#include "offscreen.h"
#include "qt_steps.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace {

using enum rt::ControlKind;
using rt::Align;

// A group laid out as the module's windows are: its first row of controls
// ten dialog units below the group's top, under a caption on the line.
const rt::WindowDecl kWindow{
    .title = "Clerk",
    .at = {0, 0, 220, 140},
    .controls = {
        {.kind = Group, .use = "?Dates", .text = "Amounts", .at = {4, 4, 120, 36}},
        {.kind = Prompt, .use = "?Amount:Prompt", .text = "Amount", .at = {8, 14, 28, 10}, .parent = "?Dates"},
        {.kind = Entry, .use = "?Amount", .at = {40, 14, 60, 10}, .picture = "@n-12.2", .parent = "?Dates"},
        {.kind = List, .use = "?Lines", .at = {4, 44, 200, 56},
         .columns = {{.width = 12, .picture = "@s1", .flags = rt::ColumnFlag::Icon},
                     {.header = "Item", .width = 60, .picture = "@s20"},
                     {.header = "Cost", .width = 50, .align = Align::Right, .picture = "@n-10.2"}}},
        {.kind = Button, .use = "?OK", .text = "&OK", .at = {4, 110, 40, 14}},
    }};

// Six rows: as many as the list shows (a browse's full page).
void fill(rt::Window& window) {
    rt::ListBox& list = window.control("?Lines").list();
    list.icons = {"~checkon.ico"};
    for (int r = 1; r <= 6; ++r)
        list.rows.push_back({{r == 1 ? "1" : "0", r == 1 ? 1 : 0}, {"Nails               "}, {"     12.50"}});
    list.selected = 1;
}

desktop::ListView& lines(desktop::WindowView& view, const rt::Window& window) {
    return *static_cast<desktop::ListView*>(view.widgetOf(window.number("?Lines")));
}

TEST(DesktopDrawing, AGroupsCaptionStandsOnItsLineAndItsControlsInside) {
    vlmdesk::offscreenApplication();
    rt::Window window(kWindow);
    desktop::WindowView view(window, [](rt::UserInput) {});
    auto& group = *static_cast<desktop::GroupFrame*>(view.widgetOf(window.number("?Dates")));
    const QRect caption = group.captionRect();
    EXPECT_EQ(group.frameRect().top(), caption.center().y() + (caption.height() % 2 == 0 ? 1 : 0));
    const QRect inside = group.frameRect().translated(group.pos()).adjusted(2, 2, -2, -2);
    for (const char* use : {"?Amount:Prompt", "?Amount"}) {
        const QRect placed = view.widgetOf(window.number(use))->geometry();
        EXPECT_TRUE(inside.contains(placed)) << use;
        EXPECT_FALSE(placed.intersects(caption.translated(group.pos()))) << use;
    }
    EXPECT_EQ(desktop::layoutFaults(window), std::vector<std::string>{});

    // Controls moved up onto the caption or the top line are named.
    window.control("?Amount:Prompt").y = 6;
    window.control("?Amount").y = 6;
    const std::vector<std::string> faults = desktop::layoutFaults(window);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("prompt 2 ?Amount:Prompt"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("lies across the caption of group 1 ?Dates"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("entry 3 ?Amount"), std::string::npos) << faults[1];
    EXPECT_NE(faults[1].find("lies across the line of group 1 ?Dates"), std::string::npos) << faults[1];
}

// A caption-less option box in its group's place: the group's frame alone
// is drawn. Moved away from that place, its frame is drawn, and a frame
// through the group's caption is named.
TEST(DesktopDrawing, AGroupAndAnOptionBoxInOnePlaceDrawOneFrame) {
    vlmdesk::offscreenApplication();
    rt::WindowDecl decl{.title = "Choice",
                        .at = {0, 0, 200, 100},
                        .controls = {
                            {.kind = Group, .use = "?Vendors", .text = "Vendors", .at = {4, 4, 148, 60}},
                            {.kind = Option, .use = "?Selected", .at = {8, 8, 140, 50}},
                            {.kind = Radio, .use = "?All", .text = "All", .at = {14, 18, 40, 10},
                             .parent = "?Selected", .value = "0"},
                            {.kind = Radio, .use = "?List", .text = "List", .at = {60, 18, 40, 10},
                             .parent = "?Selected", .value = "1"},
                        }};
    rt::Window window(decl);
    {
        desktop::WindowView view(window, [](rt::UserInput) {});
        EXPECT_TRUE(static_cast<desktop::GroupFrame*>(view.widgetOf(window.number("?Vendors")))->framed());
        EXPECT_FALSE(static_cast<desktop::GroupFrame*>(view.widgetOf(window.number("?Selected")))->framed());
    }
    EXPECT_EQ(desktop::layoutFaults(window), std::vector<std::string>{});

    window.control("?Selected").setWidth(100);  // no longer in the group's place
    const std::vector<std::string> faults = desktop::layoutFaults(window);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("option 2 ?Selected"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("runs through the caption of group 1 ?Vendors"), std::string::npos) << faults[0];
}

TEST(DesktopDrawing, AmountsStandAtTheRightAndCellsShowNoPaddingNorAnIconsNumber) {
    vlmdesk::offscreenApplication();
    rt::Window window(kWindow);
    fill(window);
    window.control("?Amount").text = "    1,234.50";
    desktop::WindowView view(window, [](rt::UserInput) {});
    auto* amount = static_cast<QLineEdit*>(view.widgetOf(window.number("?Amount")));
    EXPECT_EQ(amount->text(), "1,234.50");
    EXPECT_TRUE(amount->alignment() & Qt::AlignRight);

    desktop::ListView& list = lines(view, window);
    const QAbstractItemModel& rows = *list.model();
    EXPECT_EQ(rows.index(0, 1).data().toString(), "Nails");
    EXPECT_EQ(rows.index(0, 2).data().toString(), "12.50");
    // The icon column shows the icon of a row that has one, and no text on either.
    EXPECT_EQ(rows.index(0, 0).data().toString(), "");
    EXPECT_EQ(rows.index(1, 0).data().toString(), "");
    EXPECT_FALSE(rows.index(0, 0).data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(rows.index(1, 0).data(Qt::DecorationRole).isNull());
    EXPECT_LE(list.iconSize().height(), list.verticalHeader()->defaultSectionSize());
    EXPECT_EQ(desktop::textFaults(window), std::vector<std::string>{});
}

TEST(DesktopDrawing, AFullPagesThumbStandsWhereThePageStandsAndNoRowIsCutInHalf) {
    vlmdesk::offscreenApplication();
    rt::Window window(kWindow);
    fill(window);
    rt::ListBox& rows = window.control("?Lines").list();
    rows.moreAfter = true;  // the first page of a browse
    desktop::WindowView view(window, [](rt::UserInput) {});
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    desktop::ListView& list = lines(view, window);
    QScrollBar& bar = *list.verticalScrollBar();
    EXPECT_TRUE(bar.isVisible());
    // Every row whole inside the rows' room.
    const QRect room = list.viewport()->rect();
    for (int row = 0; row < 6; ++row) {
        const QRect cell = list.visualRect(list.model()->index(row, 1));
        EXPECT_TRUE(room.contains(cell)) << row;
    }
    // The thumb at the top of the first page, between the ends on a page
    // between them, at the bottom of the last; a list holding every row, or
    // fewer rows than it shows, has nothing more to scroll to.
    struct Page {
        bool before, after;
        int rows;
        const char* name;
    };
    for (const Page& page : {Page{false, true, 6, "first"}, Page{true, true, 6, "between"}, Page{true, false, 6, "last"},
                             Page{false, false, 6, "whole"}, Page{true, true, 3, "short"}, Page{false, true, 6, "first again"}}) {
        rows.moreBefore = page.before;
        rows.moreAfter = page.after;
        rows.rows.clear();
        fill(window);
        rows.rows.resize(std::size_t(page.rows));
        view.refresh(window);
        QApplication::processEvents();
        if (page.rows < 6 || !(page.before || page.after)) {
            EXPECT_EQ(bar.maximum(), bar.minimum()) << page.name;
            continue;
        }
        EXPECT_GT(bar.maximum(), bar.minimum()) << page.name;
        EXPECT_EQ(bar.value() == bar.minimum(), !page.before) << page.name;
        EXPECT_EQ(bar.value() == bar.maximum(), !page.after) << page.name;
    }
}

// A total declared under the list's amount column, away from it (as the
// forms' totals were laid out), and the column as the list's auto-sizing
// makes it narrower or wider: the total's figures end where the column's do.
TEST(DesktopDrawing, ATotalStandsUnderItsColumnWhereverTheColumnStands) {
    vlmdesk::offscreenApplication();
    rt::WindowDecl decl = kWindow;
    decl.controls.push_back(
        {.kind = String, .use = "?Total", .at = {150, 101, 50, 8}, .picture = "@n-10.2", .under = {"?Lines", 3}});
    rt::Window window(decl);
    fill(window);
    window.control("?Total").text = "     75.00";
    desktop::WindowView view(window, [](rt::UserInput) {});
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    desktop::ListView& list = lines(view, window);
    auto* total = static_cast<QLabel*>(view.widgetOf(window.number("?Total")));
    for (int width : {50, 34, 90}) {
        window.control("?Lines").list().columns[2].width = width;
        view.refresh(window);
        QApplication::processEvents();
        const QHeaderView& header = *list.horizontalHeader();
        const int left = header.mapTo(&view, QPoint(header.sectionViewportPosition(2), 0)).x();
        const int right = left + header.sectionSize(2);
        EXPECT_NEAR(total->geometry().right() + 1, right, 4) << width;
        EXPECT_NEAR(total->geometry().left(), left, 4) << width;
        EXPECT_TRUE(total->alignment() & Qt::AlignRight);
        EXPECT_EQ(total->text(), "75.00");
        EXPECT_EQ(desktop::layoutFaults(window), std::vector<std::string>{}) << width;
    }
}

TEST(DesktopDrawing, RowsReadOnTheirBackgroundAndColoursThatReadAreKept) {
    vlmdesk::offscreenApplication();
    rt::Window window(kWindow);
    fill(window);
    rt::ListBox& list = window.control("?Lines").list();
    const rt::Colour lime = 0x00ff00, navy = 0x800000, white = 0xffffff, black = 0;
    // Lime on the style's highlight; black on white; white on navy.
    list.rows[0][1].selectedFg = lime;
    list.rows[1][1].fg = black;
    list.rows[1][1].bg = white;
    list.rows[1][1].selectedFg = white;
    list.rows[1][1].selectedBg = navy;
    list.rows[2][1].fg = lime;  // on the list's white
    desktop::WindowView view(window, [](rt::UserInput) {});
    desktop::ListView& shown = lines(view, window);
    for (int row = 0; row < 6; ++row)
        for (bool selected : {false, true}) {
            const auto [text, background] = shown.cellColours(row, 1, selected);
            EXPECT_GE(desktop::contrast(text, background), desktop::kReadable) << row << (selected ? " selected" : "");
        }
    EXPECT_EQ(shown.cellColours(0, 1, true).first, QColor(0, 255, 0));  // the lime stays; its background darkens
    EXPECT_EQ(shown.cellColours(1, 1, false), std::make_pair(QColor(Qt::black), QColor(Qt::white)));
    EXPECT_EQ(shown.cellColours(1, 1, true), std::make_pair(QColor(Qt::white), QColor(0, 0, 128)));
    EXPECT_EQ(desktop::textFaults(window), std::vector<std::string>{});
}

TEST(DesktopDrawing, TheTextCheckNamesAnEntryTooNarrowAnElidedCellAndAnAmountColumnAwayFromTheRight) {
    vlmdesk::offscreenApplication();
    rt::WindowDecl decl = kWindow;
    decl.controls[3].columns[2].align = Align::Left;
    rt::Window window(decl);
    fill(window);
    window.control("?Amount").text = "  123,456,789,012.50";
    window.control("?Lines").list().rows[3][1].text = "Lumber and fasteners for the north wing";
    const std::vector<std::string> faults = desktop::textFaults(window);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("entry 3 ?Amount shows \"123,456,789,012.50\""), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("column 3 (\"Cost\") shows amounts away from its right edge"), std::string::npos)
        << faults[1];
    EXPECT_NE(faults[2].find("shows \"Lumber and fasteners for the north wing\""), std::string::npos) << faults[2];

    // The same figure fits a wider entry.
    window.control("?Amount").setWidth(110);
    EXPECT_EQ(desktop::textFaults(window).size(), 2u);
}

// A list whose columns are wider than the room beside its scroll bar: it
// has a bar along its foot, the runtime's page is the rows a person sees,
// and scrolled sideways by hand (the runtime hears nothing) its last column
// comes into view with its total under it, the figure whole.
TEST(DesktopDrawing, AListWiderThanItsRoomScrollsSidewaysAndItsTotalFollowsItsColumn) {
    vlmdesk::offscreenApplication();
    rt::WindowDecl decl = kWindow;
    decl.controls[3].columns.push_back({.header = "Selected", .width = 80, .align = Align::Right, .picture = "@n-12.2"});
    decl.controls.push_back(
        {.kind = String, .use = "?Total", .at = {150, 101, 50, 8}, .picture = "@n-12.2", .under = {"?Lines", 4}});
    rt::Window window(decl);
    fill(window);
    for (rt::ListRow& row : window.control("?Lines").list().rows) row.push_back({"   1,000.00"});
    window.control("?Total").text = "    6,000.00";
    const rt::Control& lines = window.control("?Lines");
    ASSERT_TRUE(lines.list().scrollsSideways(lines.width(), lines.height()));
    EXPECT_EQ(lines.list().rowsVisible(lines.width(), lines.height()), 4) << "the bar along the foot takes a row's room";
    // As the list opens, the figures stand at the right of a column whose
    // right end is out of sight: the window check names them cut.
    const std::vector<std::string> cut = desktop::textFaults(window);
    ASSERT_EQ(cut.size(), 6u);
    EXPECT_NE(cut[0].find("list 4 ?Lines shows \"1,000.00\""), std::string::npos) << cut[0];

    std::vector<rt::UserInput> heard;
    desktop::WindowView view(window, [&heard](rt::UserInput input) { heard.push_back(input); });
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QApplication::processEvents();
    desktop::ListView& list = static_cast<desktop::ListView&>(*view.widgetOf(window.number("?Lines")));
    QScrollBar& across = *list.horizontalScrollBar();
    ASSERT_TRUE(across.isVisible());
    auto* total = static_cast<QLabel*>(view.widgetOf(window.number("?Total")));
    const auto [hiddenLeft, hiddenRight] = list.columnShown(4);
    EXPECT_LT(hiddenRight - hiddenLeft, list.header()->sectionSize(3)) << "the last column runs on out of sight";

    // The bar pressed right of its thumb by hand until the list is scrolled to its end.
    auto rightOfThumb = [&across] {
        QStyleOptionSlider bar;
        bar.initFrom(&across);
        bar.orientation = Qt::Horizontal;
        bar.minimum = across.minimum();
        bar.maximum = across.maximum();
        bar.sliderPosition = across.sliderPosition();
        bar.sliderValue = across.value();
        bar.pageStep = across.pageStep();
        bar.singleStep = across.singleStep();
        return across.style()->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddPage, &across);
    };
    for (int press = 0; press < 20 && across.value() < across.maximum(); ++press)
        QTest::mouseClick(&across, Qt::LeftButton, {}, rightOfThumb().center());
    ASSERT_EQ(across.value(), across.maximum());
    EXPECT_EQ(heard.size(), 0u) << "scrolling sideways is the list's own";
    const auto [left, right] = list.columnShown(4);
    EXPECT_EQ(right - left, list.header()->sectionSize(3)) << "the last column whole in view";
    const auto [textLeft, textRight] = list.columnText(4);
    EXPECT_EQ(total->geometry().right() + 1, list.x() + textRight);
    EXPECT_EQ(total->text(), "6,000.00");
    // Every row the runtime's page holds is in view.
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(list.viewport()->rect().contains(list.visualRect(list.model()->index(row, 1)))) << row;
}

// A figure wider than its box is shown as marks, never with its leading
// digits cut: a total under a column out of sight as the list opens, and a
// figure in too narrow a string. The window check names both; the column's
// cells, whole once the list is scrolled to them, it does not.
TEST(DesktopDrawing, AFigureTooWideShowsAsMarksAndTheCheckNamesIt) {
    vlmdesk::offscreenApplication();
    rt::WindowDecl decl = kWindow;
    decl.controls[3].at.width = 60;  // the amounts' column lies beyond its room: it scrolls sideways
    decl.controls.push_back(
        {.kind = String, .use = "?Total", .at = {150, 101, 50, 8}, .picture = "@n-12.2", .under = {"?Lines", 3}});
    decl.controls.push_back({.kind = String, .use = "?Wide", .at = {4, 128, 20, 8}, .picture = "@n-12.2"});
    rt::Window window(decl);
    fill(window);
    window.control("?Lines").list().rows[0][2].text = "  123,456.50";
    window.control("?Total").text = "    4,250.00";
    window.control("?Wide").text = "  123,456.50";
    {
        desktop::WindowView view(window, [](rt::UserInput) {});
        for (const char* use : {"?Total", "?Wide"}) {
            const QString shown = static_cast<QLabel*>(view.widgetOf(window.number(use)))->text();
            EXPECT_TRUE(shown.contains('#')) << use << " " << shown.toStdString();
            EXPECT_FALSE(shown.contains(QRegularExpression("[0-9]"))) << use << ": no digits, never its last ones alone";
        }
    }
    const std::vector<std::string> faults = desktop::textFaults(window);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("string 6 ?Total shows \"4,250.00\""), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("string 7 ?Wide shows \"123,456.50\""), std::string::npos) << faults[1];
}

// A figure under a heading ends where the heading's text ends: a heading
// whose text stands at the left of the figures' place is named, one at the
// right is not. A box without a caption keeps its first row clear of its
// top line. A string declared to stand in the middle does.
TEST(DesktopDrawing, FiguresEndUnderTheirHeadingsAndRowsStandClearOfABoxsTopLine) {
    vlmdesk::offscreenApplication();
    rt::WindowDecl decl{
        .title = "Summary",
        .at = {0, 0, 220, 80},
        .controls = {{.kind = Prompt, .use = "?PaidHead", .text = "Paid", .at = {80, 4, 60, 10}},
                     {.kind = String, .use = "?Paid", .at = {80, 16, 60, 10}, .picture = "@n-14.2"},
                     {.kind = Option, .use = "?Kind", .at = {4, 30, 120, 26}},
                     {.kind = Radio, .use = "?Kind:1", .text = "Day", .at = {8, 32, 60, 10}, .parent = "?Kind",
                      .value = "D"},
                     {.kind = String, .use = "?Done", .text = "100% Completed", .at = {0, 62, 220, 10},
                      .align = Align::Center}}};
    rt::Window window(decl);
    window.control("?Paid").text = "      1,250.00";
    std::vector<std::string> faults = desktop::layoutFaults(window);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("string 2 ?Paid ends at"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("away from its heading prompt 1 ?PaidHead"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("radio 4 ?Kind:1"), std::string::npos) << faults[1];
    EXPECT_NE(faults[1].find("lies across the line of option 3 ?Kind"), std::string::npos) << faults[1];

    decl.controls[0].align = Align::Right;
    decl.controls[3].at.y = 34;
    rt::Window mended(decl);
    mended.control("?Paid").text = "      1,250.00";
    EXPECT_EQ(desktop::layoutFaults(mended), std::vector<std::string>{});
    desktop::WindowView view(mended, [](rt::UserInput) {});
    auto* done = static_cast<QLabel*>(view.widgetOf(mended.number("?Done")));
    EXPECT_TRUE(done->alignment() & Qt::AlignHCenter);
}

// A rule is drawn along its place, across or down: the picture shows a line
// where it stands. A panel there instead draws nothing, and the window
// check names it; a panel behind controls, their backdrop, it does not.
TEST(DesktopDrawing, ARuleIsDrawnAlongItsPlaceAndAPanelThatDrawsNothingIsNamed) {
    vlmdesk::offscreenApplication();
    rt::WindowDecl decl{.title = "Totals",
                        .at = {0, 0, 200, 80},
                        .controls = {{.kind = Line, .use = "?Across", .at = {10, 20, 120, 1}},
                                     {.kind = Line, .use = "?Down", .at = {160, 10, 1, 50}},
                                     {.kind = Panel, .use = "?Backdrop", .at = {10, 40, 120, 18}},
                                     {.kind = Button, .use = "?OK", .text = "OK", .at = {14, 42, 40, 14}}}};
    auto drawn = [](const rt::WindowDecl& shown, const char* use) {
        rt::Window window(shown);
        desktop::WindowView view(window, [](rt::UserInput) {});
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        const QImage picture = view.grab().toImage();
        // Pixels of another colour than the window's own, within the place.
        const QRect place = view.widgetOf(window.number(use))->geometry();
        const QRgb ground = picture.pixel(place.left() + place.width() / 2, place.bottom() + 6);
        int marked = 0;
        for (int x = place.left(); x <= place.right(); ++x)
            for (int y = place.top(); y <= place.bottom(); ++y) marked += picture.pixel(x, y) != ground;
        return std::pair{marked, place};
    };
    for (const char* use : {"?Across", "?Down"}) {
        const auto [marked, place] = drawn(decl, use);
        EXPECT_GE(marked, std::max(place.width(), place.height()) - 2) << use;
    }
    EXPECT_EQ(desktop::layoutFaults(rt::Window(decl)), std::vector<std::string>{});

    decl.controls[0].kind = Panel;  // the rule declared as a panel
    EXPECT_EQ(drawn(decl, "?Across").first, 0);
    const std::vector<std::string> faults = desktop::layoutFaults(rt::Window(decl));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("panel 1 ?Across"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("draws nothing"), std::string::npos) << faults[0];
}

// A prompt laid over a list's frame, and a title that opens with blanks
// (a delete's title without what it deletes): the window check names both.
TEST(DesktopDrawing, TheCheckNamesAPromptOnAListAndATitleThatOpensWithBlanks) {
    vlmdesk::offscreenApplication();
    rt::WindowDecl decl = kWindow;
    decl.controls.push_back({.kind = Prompt, .use = "?SearchFor", .text = "Search for...", .at = {140, 94, 60, 10}});
    std::vector<std::string> faults = desktop::layoutFaults(rt::Window(decl));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("prompt 6 ?SearchFor"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("lies on list 4 ?Lines"), std::string::npos) << faults[0];
    decl.controls.back().at.y = 101;  // below the list
    EXPECT_EQ(desktop::layoutFaults(rt::Window(decl)), std::vector<std::string>{});

    for (const char* title : {"  (Pre-post proof)", ""}) {
        decl.title = title;
        faults = desktop::textFaults(rt::Window(decl));
        ASSERT_EQ(faults.size(), 1u) << title;
        EXPECT_NE(faults[0].find("title \"" + std::string(title) + "\""), std::string::npos) << faults[0];
    }
    decl.title = "Deleting a Proof Listing  (Pre-post proof)";
    EXPECT_EQ(desktop::textFaults(rt::Window(decl)), std::vector<std::string>{});
}

// The clerk types an amount into the right-aligned entry and moves down the
// list with its scroll bar's arrow: the runtime hears the same as when the
// scripted user types it and presses Down on the list.
struct Seen {
    std::string amount;
    int selected = 0;
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen runWindow() {
    rt::Window window(kWindow);
    fill(window);
    window.open();
    while (window.accept())
        if (window.event() == rt::Event{rt::ev::Accepted, window.number("?OK")}) break;
    Seen seen{window.control("?Amount").text, window.control("?Lines").list().selected};
    window.close();
    return seen;
}

TEST(DesktopDrawing, TypingAnAmountAndTheScrollBarsArrowReachTheRuntimeAsTheScriptedUsersSteps) {
    vlmdesk::offscreenApplication();
    Seen scripted;
    {
        rt::ScriptedUser user;
        user.read("window \"Clerk\"\ntype ?Amount \"1234.5\"\nkey ?Lines Down\npress ?OK\n");
        rt::ThreadUserPort port(user);
        scripted = runWindow();
        EXPECT_TRUE(user.finished());
    }
    EXPECT_EQ(scripted.selected, 2);
    EXPECT_EQ(scripted.amount, "1234.5");

    desktop::DesktopPort port;
    std::deque<vlmdesk::QtStep> steps{
        [](desktop::WindowView& view, const rt::Window& window) {
            auto* amount = static_cast<QLineEdit*>(view.widgetOf(window.number("?Amount")));
            QTest::keyClicks(amount, "1234.5");
            QScrollBar& bar = *lines(view, window).verticalScrollBar();
            QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, bar.height() - 3));
        },
        [](desktop::WindowView& view, const rt::Window& window) {
            auto* ok = view.widgetOf(window.number("?OK"));
            QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        },
    };
    vlmdesk::playSteps(port, steps);
    Seen byHand;
    {
        rt::ThreadUserPort installed(port);
        byHand = runWindow();
    }
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(byHand, scripted);
}

}  // namespace
