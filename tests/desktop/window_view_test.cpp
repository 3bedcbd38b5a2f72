// A window drawn as widgets: each control kind, its state, its place.

#include "desktop/window_view.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include "desktop/group_frame.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "desktop/desktop.h"
#include "offscreen.h"
#include "runtime/window/window.h"

namespace {

using enum rt::ControlKind;
using enum rt::ControlFlag;

// The declaration the tests share; each builds its own rt::Window from it and changes only that.
// Places are x, y, width and height in dialog units. A radio names its group as parent, a tab its
// sheet, and an entry on a page its tab, which ties what shows to the choice of the group or
// sheet.
const rt::WindowDecl kWindow{
    .title = "Every Kind",
    .at = {0, 0, 300, 200},
    .controls = {
        {.kind = Prompt, .use = "?NamePrompt", .text = "&Name:", .at = {4, 4, 40, 10}},
        {.kind = Entry, .use = "?Name", .at = {48, 4, 100, 12}, .picture = "@s20"},
        {.kind = Check, .use = "?Active", .text = "Active", .at = {4, 20, 60, 10}},
        {.kind = Option, .use = "?Kind", .text = "Kind", .at = {4, 34, 120, 40}},
        {.kind = Radio, .use = "?Kind:1", .text = "Vendor", .at = {8, 44, 50, 10}, .parent = "?Kind", .value = "V"},
        {.kind = Radio, .use = "?Kind:2", .text = "Sub", .at = {8, 56, 50, 10}, .parent = "?Kind", .value = "S"},
        {.kind = DropList, .use = "?Terms", .at = {130, 20, 60, 40}, .from = "Net 10|Net 30"},
        {.kind = List, .use = "?Browse", .at = {130, 60, 160, 60},
         .columns = {{.header = "ID", .width = 30}, {.header = "Name", .width = 100}}},
        {.kind = Sheet, .use = "?Sheet", .at = {4, 124, 140, 60}},
        {.kind = Tab, .use = "?Tab1", .text = "&General", .parent = "?Sheet"},
        {.kind = Entry, .use = "?OnOne", .at = {10, 144, 60, 12}, .picture = "@s10", .parent = "?Tab1"},
        {.kind = Tab, .use = "?Tab2", .text = "&Notes", .parent = "?Sheet"},
        {.kind = Entry, .use = "?OnTwo", .at = {10, 144, 60, 12}, .picture = "@s10", .parent = "?Tab2"},
        {.kind = Sheet, .use = "?Wizard", .at = {150, 124, 140, 40}, .flags = Wizard},
        {.kind = Tab, .use = "?Step1", .text = "Step 1", .parent = "?Wizard"},
        {.kind = Button, .use = "?OK", .text = "&OK", .at = {150, 170, 40, 14}, .flags = DefaultButton},
        {.kind = Spin, .use = "?Since", .at = {200, 4, 60, 12}, .picture = "@d2", .range = {0, 99999}},
        {.kind = Button, .use = "?Gone", .text = "Gone", .at = {200, 170, 40, 14}, .flags = Hidden},
    }};

// The state is set before the view is built, so the constructor alone has to show it; no refresh
// is called.
TEST(DesktopView, EachControlKindShowsWhatTheWindowHolds) {
    vlmdesk::offscreenApplication();
    rt::Window window(kWindow);
    window.control("?Name").text = "Acme Supply";
    window.control("?Active").checked = true;
    // Choices and selections count from 1 in the runtime: 2 is the radio ?Kind:2 here, and for
    // ?Terms below it is "Net 30" of "Net 10|Net 30".
    window.control("?Kind").choice = 2;
    window.control("?Terms").list().selected = 2;
    rt::ListBox& rows = window.control("?Browse").list();
    rows.rows = {{{"1007"}, {"Acme Supply"}}, {{"1014"}, {"Birch Lumber"}}, {{"1021"}, {"Capital"}}};
    rows.selected = 2;
    window.control("?Sheet").choice = 2;
    window.control("?Wizard").choice = 1;
    window.control("?Since").text = "3/7/2016";
    // Input the view sends is dropped, as this test only looks at what is drawn.
    desktop::WindowView view(window, [](rt::UserInput) {});
    auto widget = [&](const char* use) { return view.widgetOf(window.number(use)); };

    // The prompt is declared as "&Name:" and loses its ampersand, while the tab further down keeps
    // the one in "&Notes", which Qt's tab bar reads as a shortcut mark.
    EXPECT_EQ(static_cast<QLabel*>(widget("?NamePrompt"))->text(), "Name:");
    EXPECT_EQ(static_cast<QLineEdit*>(widget("?Name"))->text(), "Acme Supply");
    EXPECT_TRUE(static_cast<QCheckBox*>(widget("?Active"))->isChecked());
    EXPECT_FALSE(static_cast<QRadioButton*>(widget("?Kind:1"))->isChecked());
    EXPECT_TRUE(static_cast<QRadioButton*>(widget("?Kind:2"))->isChecked());
    EXPECT_EQ(static_cast<desktop::GroupFrame*>(widget("?Kind"))->title(), "Kind");
    auto* terms = static_cast<QComboBox*>(widget("?Terms"));
    EXPECT_EQ(terms->count(), 2);
    EXPECT_EQ(terms->currentText(), "Net 30");
    auto* browse = static_cast<QTableView*>(widget("?Browse"));
    ASSERT_EQ(browse->model()->rowCount(), 3);
    EXPECT_EQ(browse->model()->index(2, 1).data().toString(), "Capital");
    EXPECT_EQ(browse->model()->headerData(1, Qt::Horizontal).toString(), "Name");
    // The runtime's selected row 2 is Qt's row 1.
    EXPECT_EQ(browse->currentIndex().row(), 1);
    EXPECT_TRUE(static_cast<QPushButton*>(widget("?OK"))->isDefault());
    // A spin shows the runtime's text through its picture, not a number of its own.
    EXPECT_EQ(widget("?Since")->findChild<QLineEdit*>()->text(), "3/7/2016");

    // The runtime decides what shows: the second tab's entry, not the first's;
    // a hidden button; a wizard sheet without headers.
    EXPECT_FALSE(widget("?OnOne")->isVisibleTo(&view));
    // isVisibleTo asks whether the widget would show if the view did, so the view need not be on
    // screen. ?Sheet has choice 2, which brings up the page of ?Tab2.
    EXPECT_TRUE(widget("?OnTwo")->isVisibleTo(&view));
    EXPECT_FALSE(widget("?Gone")->isVisibleTo(&view));
    QTabBar* tabs = widget("?Sheet")->findChild<QTabBar*>();
    // Stops the test here on null, as the next lines use the pointer.
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "&Notes");
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(widget("?Wizard")->findChild<QTabBar*>(), nullptr);

    // Placed from dialog units by the font's metrics.
    const desktop::Scale& scale = view.scale();
    // The expected pixels come from the view's own scale, so the check holds whatever font the
    // machine supplies.
    EXPECT_EQ(view.width(), scale.px(300));
    EXPECT_EQ(widget("?Browse")->geometry(), scale.rect({130, 60, 160, 60}));
}

// A refresh shows every change made since the last (a caption, an icon, a
// font, a colour), and one that finds the window as it was sets nothing
// anew: no font, palette or icon change reaches a widget.
TEST(DesktopView, ARefreshShowsEachChangeAndSetsNothingForAWindowUnchanged) {
    vlmdesk::offscreenApplication();
    rt::Window window(kWindow);
    desktop::WindowView view(window, [](rt::UserInput) {});
    auto widget = [&](const char* use) { return view.widgetOf(window.number(use)); };
    // Held across the refreshes below, so the test relies on refresh changing the button in place
    // and not building a new one.
    auto* ok = static_cast<QPushButton*>(widget("?OK"));

    window.icon = "ap.ico";
    window.control("?OK").text = "&Save";
    window.control("?OK").icon = "~print.ico";
    window.control("?Name").fg = rt::rgb(200, 0, 0);
    window.control("?NamePrompt").font.style = rt::WindowFont::kBold;
    // The changes above touch only the runtime's window; the widgets learn of them in this call.
    view.refresh(window);
    EXPECT_EQ(ok->text(), "&Save");
    EXPECT_FALSE(ok->icon().isNull());
    EXPECT_FALSE(view.windowIcon().isNull());
    EXPECT_EQ(widget("?Name")->palette().color(QPalette::Text), QColor(200, 0, 0));
    EXPECT_TRUE(widget("?NamePrompt")->font().bold());

    // Taking a colour or style away must show as well: a refresh that applied only colours that
    // are set would leave the entry red.
    window.control("?Name").fg = rt::kNoColour;
    window.control("?NamePrompt").font.style = rt::WindowFont::kRegular;
    view.refresh(window);
    EXPECT_EQ(widget("?Name")->palette().color(QPalette::Text), view.palette().color(QPalette::Text));
    EXPECT_FALSE(widget("?NamePrompt")->font().bold());

    // Counts font, palette and window icon changes. The filter returns false, so the events still
    // reach their widgets.
    struct Changes : QObject {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            const QEvent::Type t = e->type();
            seen += t == QEvent::FontChange || t == QEvent::PaletteChange || t == QEvent::WindowIconChange;
            return false;
        }
    } changes;
    // Installed after the second refresh, so the changes that one made are not counted. The filter
    // sits on the view and on its descendants at any depth, as findChildren searches the whole
    // tree.
    view.installEventFilter(&changes);
    for (QWidget* child : view.findChildren<QWidget*>()) child->installEventFilter(&changes);
    view.refresh(window);
    EXPECT_EQ(changes.seen, 0);
    // A real change after the idle refresh must still get through, so a refresh that had simply
    // stopped working would fail here.
    window.control("?OK").text = "&OK";
    view.refresh(window);
    EXPECT_EQ(ok->text(), "&OK");
}

// A stored name keeps every byte, but no NUL cuts what shows and no direction
// override reorders it; a value shown that way goes back only when typed over.
TEST(DesktopView, ControlCharactersShowAsReplacementsAndGoBackOnlyWhenTyped) {
    vlmdesk::offscreenApplication();
    rt::Window window(kWindow);
    // The length is given because the NUL would otherwise end the string. It counts UTF-8 bytes: 4
    // for "Acme", 1 for the NUL, 1 for the blank, 3 for U+202E and 6 for "ylppus" make 15.
    const std::string stored("Acme\0 \u202Eylppus", 15);
    window.control("?Name").text = stored;
    window.control("?Browse").list().rows = {{{"1007"}, {stored}}};
    std::vector<rt::UserInput> sent;
    desktop::WindowView view(window, [&](rt::UserInput input) { sent.push_back(std::move(input)); });
    auto* name = static_cast<QLineEdit*>(view.widgetOf(window.number("?Name")));
    // Each control character becomes one U+FFFD, so the text keeps its length in characters and
    // the letters stay in stored order.
    const QString shown = QString::fromUtf8("Acme\uFFFD \uFFFDylppus");
    EXPECT_EQ(name->text(), shown);
    auto* browse = static_cast<QTableView*>(view.widgetOf(window.number("?Browse")));
    EXPECT_EQ(browse->model()->index(0, 1).data().toString(), shown);

    // Leaves the entry without an edit. Sending its text now would overwrite the stored bytes with
    // the replacement characters.
    QTest::keyClick(name, Qt::Key_Tab);
    // This loop would pass on an empty list, hence the check after it that something was sent.
    for (const rt::UserInput& input : sent) EXPECT_NE(input.kind, rt::UserInput::Kind::Type) << input.text;
    ASSERT_FALSE(sent.empty());  // the Tab itself went

    sent.clear();
    // Once the text differs, the shown text goes back as it stands, replacement characters
    // included, and it goes ahead of the Tab.
    name->setText(shown + "!");
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().kind, rt::UserInput::Kind::Type);
    EXPECT_EQ(sent.front().text, "Acme\uFFFD \uFFFDylppus!");
}

// ?Out starts at 80 and is 40 wide, so it ends at 120 in a window of 100. ?In ends at 44 and fits.
// ?Hidden would pass both the right and the bottom edge, but a hidden control is not reported,
// which leaves one fault.
TEST(DesktopView, TheLayoutCheckNamesAControlOutsideTheWindow) {
    vlmdesk::offscreenApplication();
    rt::WindowDecl decl{.title = "Too Narrow",
                        .at = {0, 0, 100, 40},
                        .controls = {{.kind = Button, .use = "?In", .text = "In", .at = {4, 4, 40, 14}},
                                     {.kind = Button, .use = "?Out", .text = "Out", .at = {80, 4, 40, 14}},
                                     {.kind = Button, .use = "?Hidden", .text = "Hidden", .at = {90, 30, 40, 14},
                                      .flags = Hidden}}};
    rt::Window window(decl);
    const std::vector<std::string> faults = desktop::layoutFaults(window);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("button 2 ?Out"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("outside the window"), std::string::npos) << faults[0];
}

// Controls that touch in dialog units never overlap in pixels, whatever the
// font makes of a unit; controls declared overlapping are no fault.
TEST(DesktopView, ControlsThatTouchInDialogUnitsDoNotOverlapInPixels) {
    vlmdesk::offscreenApplication();
    for (const rt::WindowFont& font : {rt::WindowFont{}, rt::WindowFont{"Arial", 9}, rt::WindowFont{"Segoe UI", 10},
                                       rt::WindowFont{"Courier", 11}, rt::WindowFont{"Times New Roman", 13}}) {
        rt::WindowDecl decl{.title = "Touching", .font = font, .at = {0, 0, 217, 103}};
        // Seven columns of 31 make 217, and seven rows of 14 below an offset of 5 make 103, so the
        // grid ends exactly at the window's edges. Rounding matters here: at 1.5 pixels a unit a
        // width of 31 rounds to 47, and two of them to 94, one past the shared edge at 62, which
        // is 93.
        for (int column = 0; column < 7; ++column)
            for (int row = 0; row < 7; ++row)
                decl.controls.push_back({.kind = Button, .text = "B", .at = {column * 31, row * 14 + 5, 31, 14}});
        // Lies over the whole grid by declaration, so the check must accept this overlap while it
        // looks for ones made by rounding.
        decl.controls.push_back({.kind = Group, .text = "Around", .at = {0, 0, 217, 103}});
        rt::Window window(decl);
        EXPECT_EQ(desktop::layoutFaults(window), std::vector<std::string>{}) << font.name << " " << font.size;
    }
}

// Each kind of text is named when its control gives it too little room, and
// not when the same text has room; an amount counts without the blanks its
// picture pads it with.
TEST(DesktopView, TheTextCheckNamesEachTextItsControlCuts) {
    vlmdesk::offscreenApplication();
    const std::string text = "Change Dates in Tagged Batches";
    // Each kind is tried at 24 units, too narrow for the text, and at 150, where it fits.
    for (rt::ControlKind kind : {Button, Check, Radio, Prompt, Group, List})
        for (int width : {24, 150}) {
            rt::ControlDecl control{.kind = kind, .use = "?Text", .text = text, .at = {4, 4, width, 40}};
            // A list shows the text as a column header, so the column takes the width under test.
            // The second column holds an amount padded with seven blanks, which must add no fault.
            if (kind == List)
                control.columns = {{.header = text, .width = width},
                                   {.header = "Amount", .width = 40, .align = rt::Align::Right}};
            rt::Window window(rt::WindowDecl{.title = "Texts", .at = {0, 0, 200, 60}, .controls = {control}});
            if (kind == List) window.control("?Text").list().rows = {{{"x"}, {"       12,500.00"}}};
            const std::vector<std::string> faults = desktop::textFaults(window);
            // One fault at 24 and none at 150. The count is asserted so that faults[0] is read
            // only when it exists.
            ASSERT_EQ(faults.size(), width < 100 ? 1u : 0u) << int(kind) << " " << width;
            if (!faults.empty()) {
                EXPECT_NE(faults[0].find("?Text shows \"" + text + "\""), std::string::npos) << faults[0];
            }
        }
    // A column too narrow for its amount.
    rt::ControlDecl amounts{.kind = List, .use = "?Amounts", .at = {4, 4, 100, 40},
                            .columns = {{.header = "Amt", .width = 20, .align = rt::Align::Right}}};
    // The column is 20 units wide, too little for the amount but enough for "Amt", so a single
    // fault is expected. It quotes the amount without its leading blanks.
    rt::Window narrow(rt::WindowDecl{.title = "Texts", .at = {0, 0, 200, 60}, .controls = {amounts}});
    narrow.control("?Amounts").list().rows = {{{"       12,500.00"}}};
    const std::vector<std::string> faults = desktop::textFaults(narrow);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("?Amounts shows \"12,500.00\""), std::string::npos) << faults[0];
}

}  // namespace
