// Lists and toolbars as the port draws them: header groups above their
// columns, a pressed header's caption moved by its offset, cell and selected
// colours, display styles, toolbar buttons.

#include "desktop/list_view.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QToolButton>

#include "desktop/desktop.h"
#include "desktop/window_view.h"
#include "offscreen.h"
#include "runtime/fonts/font_names.h"
#include "runtime/window/window.h"
#include "support/temp_dir.h"

namespace {

using enum rt::ControlKind;

const rt::WindowDecl kWindow{
    .title = "Lists",
    .at = {0, 0, 300, 200},
    .controls = {
        {.kind = List, .use = "?Lines", .at = {4, 4, 290, 100},
         .columns = {{.header = "Item", .width = 60},
                     {.header = "Ordered", .width = 50, .group = 1},
                     {.header = "Rec'd", .width = 50, .group = 1},
                     {.header = "Cost", .width = 60, .group = 2}},
         .groups = {"&Quantity", "Amount"}},
        {.kind = Toolbar, .use = "?Toolbar", .at = {4, 110, 100, 16}},
        {.kind = Button, .use = "?Toolbar:Insert", .at = {6, 111, 14, 14}, .parent = "?Toolbar", .tip = "Insert"},
        {.kind = Button, .use = "?Toolbar:Help", .text = "Help", .at = {22, 111, 30, 14}, .parent = "?Toolbar"},
    }};

struct Fixture : ::testing::Test {
    void SetUp() override {
        vlmdesk::offscreenApplication();
        rt::ListBox& list = window.control("?Lines").list();
        for (const char* item : {"Nails", "Screws", "Bolts"})
            list.rows.push_back({{item}, {"10"}, {"5"}, {"12.50"}});
    }

    desktop::ListView& lines(desktop::WindowView& view) {
        return *static_cast<desktop::ListView*>(view.widgetOf(window.number("?Lines")));
    }

    rt::Window window{kWindow};
};

using DesktopList = Fixture;

TEST_F(DesktopList, HeaderGroupsStandOnALineOfTheirOwnAboveTheirColumns) {
    desktop::WindowView view(window, [](rt::UserInput) {});
    desktop::GroupHeader& header = *lines(view).header();
    EXPECT_EQ(header.height(), view.scale().py(2 * window.control("?Lines").list().lineHeight));
    EXPECT_EQ(header.groupSpan(0), std::make_pair(-1, -1));
    EXPECT_EQ(header.groupSpan(1), std::make_pair(1, 2));
    EXPECT_EQ(header.groupSpan(2), std::make_pair(1, 2));
    EXPECT_EQ(header.groupSpan(3), std::make_pair(3, 3));
    EXPECT_EQ(header.groupCaption(2), "Quantity");
    EXPECT_EQ(header.groupCaption(3), "Amount");
    EXPECT_EQ(header.groupCaption(0), "");

    // A pressed header's caption moves by its offset.
    view.show();
    const QImage before = header.grab().toImage();
    window.control("?Lines").list().columns[1].headerOffset = 2;
    view.refresh(window);
    EXPECT_NE(header.grab().toImage(), before);
}

// The colour at the right end of a cell, away from its text.
QColor cellColour(desktop::ListView& list, int row, int column) {
    const QImage shown = list.viewport()->grab().toImage();
    const QRect cell = list.visualRect(list.model()->index(row - 1, column - 1));
    return shown.pixelColor(cell.right() - 2, cell.center().y());
}

TEST_F(DesktopList, CellsShowTheirColoursAndTheSelectedRowItsSelectedColours) {
    rt::Control& control = window.control("?Lines");
    rt::ListBox& list = control.list();
    list.rows[0][3].bg = rt::rgb(255, 255, 0);
    list.rows[1][3].selectedBg = rt::rgb(0, 128, 0);
    control.selectedBg = rt::rgb(0, 0, 128);
    list.selected = 2;
    desktop::WindowView view(window, [](rt::UserInput) {});
    view.show();
    desktop::ListView& shown = lines(view);
    EXPECT_EQ(cellColour(shown, 1, 4), QColor(255, 255, 0));
    EXPECT_EQ(cellColour(shown, 2, 4), QColor(0, 128, 0));  // the cell's own selected colour
    EXPECT_EQ(cellColour(shown, 2, 1), QColor(0, 0, 128));  // the list's selected colour
    list.selected = 3;
    view.refresh(window);
    EXPECT_EQ(cellColour(shown, 2, 4), cellColour(shown, 1, 1)) << "no longer selected: no colour of its own";
}

// The alternate rows' button face, a Windows system colour, is drawn as the
// palette's button colour; the room under the last whole row is the rows'
// white, not the window's grey.
TEST_F(DesktopList, ASystemColourIsDrawnAsThePalettesAndTheRoomUnderTheRowsIsTheRows) {
    rt::ListBox& list = window.control("?Lines").list();
    for (rt::ListCell& cell : list.rows[1]) cell.bg = rt::kButtonFace;
    desktop::WindowView view(window, [](rt::UserInput) {});
    view.show();
    desktop::ListView& shown = lines(view);
    EXPECT_EQ(cellColour(shown, 2, 4), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_NE(cellColour(shown, 2, 4), cellColour(shown, 1, 4));
    const int spare = shown.contentsRect().bottom() - shown.viewport()->geometry().bottom();
    ASSERT_GT(spare, 1) << "the list is not a whole number of rows high";
    const QRect rows = shown.viewport()->geometry();
    // A list of its own text colour keeps that room white too.
    for (const rt::Colour text : {rt::kNoColour, rt::rgb(0, 0, 128)}) {
        window.control("?Lines").fg = text;
        view.refresh(window);
        EXPECT_EQ(shown.grab().toImage().pixelColor(rows.center().x(), rows.bottom() + 1 + spare / 2),
                  shown.palette().color(QPalette::Base))
            << "text colour " << text;
    }
}

// A list of its own colours whose selected colour is taken away shows its
// selected row in the window's selection colour again.
TEST_F(DesktopList, ASelectedColourTakenAwayGivesTheSelectionBackItsOwnColour) {
    rt::Control& control = window.control("?Lines");
    control.bg = rt::rgb(255, 255, 224);
    control.list().selected = 2;
    desktop::WindowView view(window, [](rt::UserInput) {});
    view.show();
    desktop::ListView& shown = lines(view);
    const QColor plain = cellColour(shown, 2, 1);
    control.selectedBg = rt::rgb(0, 0, 128);
    view.refresh(window);
    ASSERT_EQ(cellColour(shown, 2, 1), QColor(0, 0, 128));
    control.selectedBg = rt::kNoColour;
    view.refresh(window);
    EXPECT_EQ(cellColour(shown, 2, 1), plain);
}

TEST_F(DesktopList, ACellsDisplayStyleGivesItsFontAndColour) {
    rt::Control& control = window.control("?Lines");
    control.font = {.name = "Arial", .size = 10};
    rt::ListBox& list = control.list();
    list.styles[1] = {.name = "Times New Roman", .size = 12, .colour = rt::rgb(255, 0, 0), .style = rt::WindowFont::kBold};
    list.styles[2] = {.style = rt::WindowFont::kBold};  // the list's font, bold
    list.rows[0][0].style = 1;
    list.rows[1][0].style = 2;
    list.rows[1][0].fg = rt::rgb(0, 0, 255);  // its own colour comes before the style's
    desktop::WindowView view(window, [](rt::UserInput) {});
    const QAbstractItemModel& rows = *lines(view).model();
    auto font = [&](int row) { return rows.index(row, 0).data(Qt::FontRole).value<QFont>(); };
    auto colour = [&](int row) { return rows.index(row, 0).data(Qt::ForegroundRole).value<QColor>(); };

    EXPECT_EQ(font(0).family().toStdString(), rt::shippedFamily("Times New Roman"));
    EXPECT_EQ(QFontInfo(font(0)).pixelSize(), 16);  // 12 points at 96 pixels to the inch
    EXPECT_TRUE(font(0).bold());
    EXPECT_EQ(colour(0), QColor(255, 0, 0));
    EXPECT_EQ(font(1).family().toStdString(), rt::shippedFamily("Arial"));
    EXPECT_EQ(QFontInfo(font(1)).pixelSize(), 13);
    EXPECT_TRUE(font(1).bold());
    EXPECT_EQ(colour(1), QColor(0, 0, 255));
    EXPECT_FALSE(rows.index(2, 0).data(Qt::FontRole).isValid()) << "no style: the list's font";
}

TEST_F(DesktopList, AToolbarsButtonsAreFlatAndShowTheirIconElseTheirText) {
    vlmtest::TempDir dir;
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::blue);
    ASSERT_TRUE(icon.save(QString::fromStdString(dir.file("insert.png"))));
    window.control("?Toolbar:Insert").icon = dir.file("insert.png");
    desktop::WindowView view(window, [](rt::UserInput) {});
    auto* insert = qobject_cast<QToolButton*>(view.widgetOf(window.number("?Toolbar:Insert")));
    auto* help = qobject_cast<QToolButton*>(view.widgetOf(window.number("?Toolbar:Help")));
    ASSERT_NE(insert, nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(insert->autoRaise());
    EXPECT_EQ(insert->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(insert->icon().isNull());
    EXPECT_EQ(insert->toolTip(), "Insert");
    EXPECT_EQ(help->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(help->text(), "Help");
}

// A list one row high keeps its row in view: its header is not drawn over
// it, and the selected row is the one shown, alone.
TEST(DesktopListHeader, AListOneRowHighShowsItsSelectedRowInPlaceOfItsHeader) {
    vlmdesk::offscreenApplication();
    for (int height : {12, 40}) {
        rt::Window window(rt::WindowDecl{
            .title = "Pick",
            .at = {0, 0, 100, 60},
            .controls = {{.kind = List, .use = "?Pick", .at = {4, 4, 60, height},
                          .columns = {{.header = "Available", .width = 50}}}}});
        rt::ListBox& list = window.control("?Pick").list();
        list.setItems("3|5|6|8");
        list.selected = 4;
        desktop::WindowView view(window, [](rt::UserInput) {});
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        auto& pick = *static_cast<desktop::ListView*>(view.widgetOf(window.number("?Pick")));
        EXPECT_EQ(pick.header()->isHidden(), height == 12) << height;
        EXPECT_TRUE(pick.viewport()->rect().contains(pick.visualRect(pick.model()->index(3, 0))))
            << "the selected row is in view (" << height << ")";
        // One row high, no part of the row before it shows.
        EXPECT_EQ(pick.viewport()->rect().intersects(pick.visualRect(pick.model()->index(2, 0))), height == 40) << height;
    }
}

}  // namespace
