// The desktop port driven with Qt's own input: the runtime sees the same
// events, in the same order, as under the scripted user playing the same
// steps, whether the window's loop runs on the GUI thread or on a thread of
// its own. And the port's message box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <deque>
#include <functional>
#include <thread>

#include "desktop/desktop.h"
#include "desktop/window_view.h"
#include "offscreen.h"
#include "qt_steps.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "support/temp_dir.h"

namespace {

using enum rt::ControlKind;

const rt::WindowDecl kWindow{
    .title = "Qt Input",
    .at = {0, 0, 220, 130},
    .alerts = {rt::keys::F2},
    .controls = {
        {.kind = Entry, .use = "?Name", .at = {4, 4, 100, 12}, .picture = "@s20"},
        {.kind = List, .use = "?Browse", .at = {4, 20, 210, 80},
         .columns = {{.header = "ID", .width = 30}, {.header = "Name", .width = 100}}},
        {.kind = Button, .use = "?OK", .text = "&OK", .at = {4, 106, 40, 14}},
    }};

// Opens the window (with five rows in its list) and records every event
// until it closes.
std::vector<rt::Event> runWindow(const rt::WindowDecl& decl = kWindow) {
    rt::Window window(decl);
    for (int r = 1; r <= 5; ++r)
        window.control("?Browse").list().rows.push_back({{std::to_string(1000 + r)}, {"Vendor " + std::to_string(r)}});
    std::vector<rt::Event> events;
    window.open();
    while (window.accept()) events.push_back(window.event());
    window.close();
    return events;
}

using vlmdesk::playSteps;
using vlmdesk::QtStep;
using vlmdesk::sendMouse;

QPoint rowCentre(QTableView& table, int row) { return table.visualRect(table.model()->index(row - 1, 0)).center(); }

std::deque<QtStep> qtSteps() {
    auto table = [](desktop::WindowView& view, const rt::Window& window) {
        return static_cast<QTableView*>(view.widgetOf(window.number("?Browse")));
    };
    return {
        [](desktop::WindowView& view, const rt::Window& window) {
            auto* name = static_cast<QLineEdit*>(view.widgetOf(window.number("?Name")));
            QTest::keyClicks(name, "Acme");
            QTest::keyClick(name, Qt::Key_Tab);
        },
        [table](desktop::WindowView& view, const rt::Window& window) {
            QTableView* t = table(view, window);
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, rowCentre(*t, 2));
        },
        [table](desktop::WindowView& view, const rt::Window& window) {
            QTableView* t = table(view, window);
            QTest::keyClick(t, Qt::Key_PageDown);
        },
        [table](desktop::WindowView& view, const rt::Window& window) {
            QTableView* t = table(view, window);
            QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, rowCentre(*t, 3));
        },
        [table](desktop::WindowView& view, const rt::Window& window) {
            QTableView* t = table(view, window);
            QTest::mouseClick(t->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(t->horizontalHeader()->sectionViewportPosition(1) + 5, 4));
        },
        [table](desktop::WindowView& view, const rt::Window& window) { QTest::keyClick(table(view, window), Qt::Key_F2); },
        [table](desktop::WindowView& view, const rt::Window& window) {
            QTest::keyClick(table(view, window), Qt::Key_Escape);
        },
    };
}

std::vector<rt::Event> scriptedRun() {
    rt::ScriptedUser user;
    user.read(R"(window "Qt Input"
type ?Name "Acme"
key Tab
click ?Browse row 2 column 1
key PgDn
doubleclick ?Browse row 3 column 1
click ?Browse row 0 column 2
key F2
key Esc
)");
    rt::ThreadUserPort port(user);
    return runWindow();
}

TEST(DesktopInput, QtInputOnTheGuiThreadMakesTheEventsOfTheScriptedUsersSteps) {
    vlmdesk::offscreenApplication();
    const std::vector<rt::Event> scripted = scriptedRun();
    desktop::DesktopPort port;
    std::deque<QtStep> steps = qtSteps();
    playSteps(port, steps);
    std::vector<rt::Event> seen;
    {
        rt::ThreadUserPort installed(port);
        seen = runWindow();
    }
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(seen, scripted);
    // The steps reached the runtime: the typing, the double click, the alerted key.
    rt::Window probe(kWindow);
    auto has = [&](int code, int control) {
        return std::find(seen.begin(), seen.end(), rt::Event{code, control}) != seen.end();
    };
    EXPECT_TRUE(has(rt::ev::Accepted, probe.number("?Name")));
    EXPECT_TRUE(has(rt::ev::Accepted, probe.number("?Browse")));
    EXPECT_TRUE(has(rt::ev::AlertKey, 0));  // the window alerts F2
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), (rt::Event{rt::ev::CloseWindow, 0}));
}

TEST(DesktopInput, AWindowLoopOnItsOwnThreadIsDrawnAndAnsweredOnTheGuiThread) {
    vlmdesk::offscreenApplication();
    const std::vector<rt::Event> scripted = scriptedRun();
    desktop::DesktopPort port;
    rt::setProcessUserPort(&port);
    std::deque<QtStep> steps = qtSteps();
    playSteps(port, steps);
    std::vector<rt::Event> seen;
    std::atomic<bool> done{false};
    std::thread procedure([&] {
        seen = runWindow();
        done = true;
    });
    while (!done) QApplication::processEvents(QEventLoop::AllEvents, 20);
    procedure.join();
    rt::setProcessUserPort(nullptr);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(seen, scripted);
}

const rt::WindowDecl kDropWindow{
    .title = "Drops And Regions",
    .at = {0, 0, 220, 130},
    .controls = {
        {.kind = List, .use = "?Browse", .at = {4, 4, 210, 60}, .columns = {{.header = "File", .width = 200}},
         .drop = {"~FILE"}},
        {.kind = Region, .use = "?Region", .at = {4, 70, 100, 40}, .flags = rt::ControlFlag::Immediate},
    }};

TEST(DesktopInput, FilesDroppedFromTheDesktopAndTheMouseOverARegionMakeTheScriptedUsersEvents) {
    vlmdesk::offscreenApplication();
    rt::ScriptedUser user;
    user.read(R"(window "Drops And Regions"
drop ?Browse "/tmp/a.pdf" "/tmp/b pdf.pdf"
mousemove ?Region
mousedown ?Region
mousemove window
mouseup
key Esc
)");
    std::vector<rt::Event> scripted;
    {
        rt::ThreadUserPort installed(user);
        scripted = runWindow(kDropWindow);
    }
    desktop::DesktopPort port;
    auto on = [](desktop::WindowView& view, const rt::Window& window, const char* use) {
        return view.widgetOf(window.number(use));
    };
    std::deque<QtStep> steps{
        [&](desktop::WindowView& view, const rt::Window& window) {
            QMimeData files;
            files.setUrls({QUrl::fromLocalFile("/tmp/a.pdf"), QUrl::fromLocalFile("/tmp/b pdf.pdf")});
            const QPoint at = on(view, window, "?Browse")->geometry().center();
            // As a drag from the desktop arrives: it enters, moves, drops.
            QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&view, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&view, &move);
            QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&view, &drop);
        },
        [&](desktop::WindowView& view, const rt::Window& window) {
            sendMouse(on(view, window, "?Region"), QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
        },
        [&](desktop::WindowView& view, const rt::Window& window) {
            sendMouse(on(view, window, "?Region"), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
        },
        [&](desktop::WindowView& view, const rt::Window& window) {
            QWidget* region = on(view, window, "?Region");
            sendMouse(region, QEvent::MouseMove, {region->width() + 20, 5}, Qt::NoButton, Qt::LeftButton);
        },
        [&](desktop::WindowView& view, const rt::Window& window) {
            QWidget* region = on(view, window, "?Region");
            sendMouse(region, QEvent::MouseButtonRelease, {region->width() + 20, 5}, Qt::LeftButton, Qt::NoButton);
        },
        [](desktop::WindowView& view, const rt::Window&) { QTest::keyClick(&view, Qt::Key_Escape); },
    };
    playSteps(port, steps);
    std::vector<rt::Event> seen;
    {
        rt::ThreadUserPort installed(port);
        seen = runWindow(kDropWindow);
    }
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(seen, scripted);
    rt::Window probe(kDropWindow);
    for (int code : {rt::ev::Drop, rt::ev::MouseIn, rt::ev::MouseOut, rt::ev::MouseUp})
        EXPECT_NE(std::find_if(seen.begin(), seen.end(), [&](const rt::Event& e) { return e.code == code; }), seen.end())
            << rt::eventName(code);
}

// Shows the box the port opens to `look`, which answers it.
int answered(desktop::DesktopPort& port, const rt::MessageBox& box, std::function<void(QMessageBox&)> look) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll.stop();
            look(*shown);
        }
    });
    poll.start(5);
    return port.message(box);
}

TEST(DesktopDialogs, AMessageBoxShowsItsButtonsDefaultAndIconAndAnswersTheButtonPressed) {
    vlmdesk::offscreenApplication();
    desktop::DesktopPort port;
    const rt::MessageBox box{"Delete the vendor?|It has invoices.", "Confirm Delete", rt::Icon::Question,
                             "&Yes|&No|Cancel", 2};
    QStringList captions;
    QString title, text, defaultCaption;
    QMessageBox::Icon icon{};
    int answer = answered(port, box, [&](QMessageBox& shown) {
        title = shown.windowTitle();
        text = shown.text();
        icon = shown.icon();
        for (QAbstractButton* b : shown.buttons()) captions << b->text();
        defaultCaption = shown.defaultButton()->text();
        for (QAbstractButton* b : shown.buttons())
            if (b->text() == "&No") b->click();
    });
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(title, "Confirm Delete");
    EXPECT_EQ(text, "Delete the vendor?\nIt has invoices.");
    EXPECT_EQ(icon, QMessageBox::Question);
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&No", "&Yes", "Cancel"}));
    EXPECT_EQ(defaultCaption, "&No");

    // Pressing a button by its caption answers its position; Esc answers Cancel.
    for (const auto& [caption, expected] : {std::pair{"&Yes", 1}, std::pair{"&No", 2}, std::pair{"Cancel", 3}}) {
        int got = answered(port, box, [caption = QString(caption)](QMessageBox& shown) {
            for (QAbstractButton* b : shown.buttons())
                if (b->text() == caption) b->click();
        });
        EXPECT_EQ(got, expected) << caption;
    }
    EXPECT_EQ(answered(port, box, [](QMessageBox& shown) { QTest::keyClick(&shown, Qt::Key_Escape); }), 3);
}

TEST(DesktopDialogs, AMessageBoxShowsItsIconFileInPlaceOfTheStandardIcon) {
    vlmdesk::offscreenApplication();
    vlmtest::TempDir dir;
    QImage bell(24, 24, QImage::Format_RGB32);
    bell.fill(Qt::red);
    ASSERT_TRUE(bell.save(QString::fromStdString(dir.file("bell.png"))));
    desktop::DesktopPort port;
    QSize shownSize;
    int answer = answered(port, {"Ring", "Bell", rt::Icon::Stop, "&OK", 1, dir.file("bell.png")}, [&](QMessageBox& shown) {
        shownSize = shown.iconPixmap().size();
        shown.buttons()[0]->click();
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(shownSize, QSize(24, 24));
}

}  // namespace
