// The vendor browse driven through the desktop port with Qt's own input:
// typing in the locator, PgDn, a double click on a row (the vendor's form
// opens; Esc closes it), F2 (the search window opens; Esc closes it) and Esc.
// The runtime must see the same events, window by window and in the same
// order, as under the scripted user playing the same steps.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <deque>
#include <functional>

#include "desktop/desktop.h"
#include "desktop/window_view.h"
#include "host/company.h"
#include "host/demo_vendor_form.h"
#include "host/run.h"
#include "host/screens.h"
#include "desktop/list_view.h"
#include "offscreen.h"
#include "qt_steps.h"
#include "runtime/window/window.h"
#include "support/temp_dir.h"

namespace {

// Every event the runtime delivers, with the title of its window.
class Recorder final : public host::InFrontOf {
public:
    using InFrontOf::InFrontOf;
    // One line for each event, in order of delivery, so two runs can be compared as plain vectors.
    std::vector<std::string> seen;

    void eventDelivered(rt::Window& window, const rt::Event& event) override {
        // Noted before the event is passed on, so anything delivered in the course of handling it
        // comes later in the list.
        seen.push_back(window.title + ": " + rt::eventName(event.code) + " " + std::to_string(event.control));
        InFrontOf::eventDelivered(window, event);
    }
};

const char* const kSteps = R"(window "Accounts Payable Vendors"
type ?VendorLocator "Gran"
key PgDn
doubleclick ?Browse:1 row 3 column 1
window "Changing a Vendor"
key Esc
window "Accounts Payable Vendors"
key F2
window "Search the Vendor File"
key Esc
window "Accounts Payable Vendors"
key Esc
)";

// The same steps as a person's keys and clicks, one each time a window waits.
struct QtStep {
    // The title, or a part of it, of the window that must be waiting when the step's turn comes.
    // The helper's vlmdesk::QtStep is a bare function and carries no such check.
    const char* window;
    std::function<void(desktop::WindowView&, const rt::Window&)> act;
};

QWidget* widget(desktop::WindowView& view, const rt::Window& window, const char* use) {
    return view.widgetOf(window.number(use));
}

std::deque<QtStep> qtSteps() {
    // Makes a step that presses one key: on the widget of the control named by use, or on the view
    // itself when use is null. Both values are captured by copy because the step runs long after
    // this function has returned.
    auto key = [](const char* use, Qt::Key k) {
        return [use, k](desktop::WindowView& view, const rt::Window& window) {
            QTest::keyClick(use ? widget(view, window, use) : &view, k);
        };
    };
    return {
        {"Accounts Payable Vendors",
         [](desktop::WindowView& view, const rt::Window& window) {
             // The script's type and PgDn lines are a single step here: both go to the locator
             // within the same wait.
             QTest::keyClicks(widget(view, window, "?VendorLocator"), "Gran");
             QTest::keyClick(widget(view, window, "?VendorLocator"), Qt::Key_PageDown);
         }},
        {"Accounts Payable Vendors",
         [](desktop::WindowView& view, const rt::Window& window) {
             auto* table = static_cast<QTableView*>(widget(view, window, "?Browse:1"));
             // An item view takes its mouse input on the viewport, and visualRect answers in the
             // viewport's coordinates. The script's row 3 column 1 is index (2, 0), as the model
             // counts from 0.
             QTest::mouseDClick(table->viewport(), Qt::LeftButton, {},
                                table->visualRect(table->model()->index(2, 0)).center());
         }},
        {"Changing a Vendor", key(nullptr, Qt::Key_Escape)},
        {"Accounts Payable Vendors", key("?Browse:1", Qt::Key_F2)},
        {"Search the Vendor File", key(nullptr, Qt::Key_Escape)},
        {"Accounts Payable Vendors", key("?Browse:1", Qt::Key_Escape)},
    };
}

// Top-level views are searched first, and the other widgets only when none of those has the title,
// so a view nested in another widget is still found.
desktop::WindowView& viewOf(const rt::Window& window) {
    const QString title = QString::fromStdString(window.title);
    desktop::WindowView* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* view = dynamic_cast<desktop::WindowView*>(w); view && view->windowTitle() == title) found = view;
    if (!found)
        for (QWidget* w : QApplication::allWidgets())
            if (auto* view = dynamic_cast<desktop::WindowView*>(w); view && view->windowTitle() == title) found = view;
    if (!found) throw std::logic_error("no view of window " + window.title);
    return *found;
}

class VendorBrowseInput : public ::testing::Test {
protected:
    // The application must exist before a widget is made, and the company must be signed on before
    // the seeds write to it.
    void SetUp() override {
        vlmdesk::offscreenApplication();
        ASSERT_TRUE(host::signOn({dir_.path().string(), "DEMO", "DMO", true}));
        host::seedDemoJobs();
        host::seedDemoVendors();
        host::seedDemoVendorForm();
    }

    static const host::Procedure& browse() { return *host::findProcedure("BrowseAPVendor"); }

    vlmtest::TempDir dir_;
};

// Runs the browse twice, first under the scripted user and then under the desktop port, each
// behind a Recorder. The first run's events are the expected value for the second, so no list of
// events is written out here.
TEST_F(VendorBrowseInput, QtInputMakesTheEventsOfTheScriptedUsersSteps) {
    host::Script scripted;
    host::readScript(kSteps, scripted);
    Recorder scriptedRun(scripted.user);
    ASSERT_EQ(host::runUnder(browse(), scripted, {"vlmhost"}, &scriptedRun), 0);

    desktop::DesktopPort port;
    std::deque<QtStep> steps = qtSteps();
    port.onWaiting([&steps](const rt::Window& window) {
        desktop::WindowView& view = viewOf(window);
        // The empty queue is tested first because front() needs an element. On a mismatch the step
        // stays queued and Esc is sent to the window, so that the run can move on and report
        // instead of waiting.
        if (steps.empty() || window.title.find(steps.front().window) == std::string::npos) {
            ADD_FAILURE() << "window \"" << window.title << "\" waits; the next step is for "
                          << (steps.empty() ? "no window" : steps.front().window);
            QTest::keyClick(&view, Qt::Key_Escape);
            return;
        }
        // Taken off the queue before it acts, so that a wait starting during the step sees the
        // next step in front.
        QtStep step = std::move(steps.front());
        steps.pop_front();
        step.act(view, window);
    });
    // Holds no steps: in this run the input comes from the port behind the Recorder.
    host::Script none;
    Recorder desktopRun(port);
    ASSERT_EQ(host::runUnder(browse(), none, {"vlmhost"}, &desktopRun), 0);

    // Equal events alone would not show that the last steps were played; a step left over means
    // the run ended early.
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(desktopRun.seen, scriptedRun.seen);
    // The run went where the steps lead: the form and the search window opened.
    auto opened = [&](const std::string& title) {
        // Looks for the whole recorded line, control number 0 included, as eventDelivered writes
        // it.
        return std::find(desktopRun.seen.begin(), desktopRun.seen.end(), title + ": " + rt::eventName(rt::ev::OpenWindow) + " 0") !=
               desktopRun.seen.end();
    };
    EXPECT_TRUE(opened("Search the Vendor File"));
    EXPECT_TRUE(std::any_of(desktopRun.seen.begin(), desktopRun.seen.end(),
                            [](const std::string& e) { return e.starts_with("Changing a Vendor"); }));
}

// A header pressed, the mouse moved off it onto a row and back, the button
// let go there: the browse sorts by the column, and the runtime sees the
// events of the scripted user's mousedown, mousemove and mouseup.
TEST_F(VendorBrowseInput, AHeaderPressedMovedOffAndBackSortsAsUnderTheScriptedUser) {
    // Index 1 is the script's column 2. The text is read from the runtime's window, not from the
    // Qt header, so it shows what the runtime made of the click.
    auto caption = [](const rt::Window& window) { return window.find("?Browse:1")->list().columns[1].header; };
    host::Script scripted;
    host::readScript(R"(window "Accounts Payable Vendors"
mousedown ?Browse:1 row 0 column 2
mousemove ?Browse:1 row 3 column 2
mousemove ?Browse:1 row 0 column 2
mouseup
)",
                     scripted);
    std::string scriptedCaption;
    // Queued between the mouseup and the Esc, so it reads the caption after the sort and while the
    // window is still open. That is why the script is read in two parts.
    scripted.user.inspect([&](rt::Window& window) { scriptedCaption = caption(window); });
    host::readScript("key Esc\n", scripted);
    Recorder scriptedRun(scripted.user);
    ASSERT_EQ(host::runUnder(browse(), scripted, {"vlmhost"}, &scriptedRun), 0);

    auto list = [](desktop::WindowView& view, const rt::Window& window) -> desktop::ListView& {
        return *static_cast<desktop::ListView*>(view.widgetOf(window.number("?Browse:1")));
    };
    // Makes a step that sends one mouse event, or two for a press: the press itself and then a
    // move by the given offset. The script has no line for that move, so the comparison of events
    // also checks that a small slide along the header adds none.
    auto mouse = [list](QEvent::Type type, Qt::MouseButtons held, bool onRow, QPoint by = {}) {
        return [=](desktop::WindowView& view, const rt::Window& window) {
            desktop::ListView& browse = list(view, window);
            QWidget* header = browse.header()->viewport();
            // While a button is held Qt keeps sending the mouse to the widget that was pressed.
            // The point over row 3 is therefore given in the header's coordinates, though it lies
            // outside the header.
            const QPoint at = onRow ? vlmdesk::cellPoint(browse, 3, 2, header) : vlmdesk::headerPoint(browse, 2);
            if (type == QEvent::MouseButtonPress)
                vlmdesk::sendMouse(header, type, at, Qt::LeftButton, held);
            // Qt names the button that caused an event: the left one for a release and none for a
            // move, where only the held buttons tell that it is down.
            vlmdesk::sendMouse(header, type == QEvent::MouseButtonPress ? QEvent::MouseMove : type, at + by,
                               type == QEvent::MouseButtonRelease ? Qt::LeftButton : Qt::NoButton, held);
        };
    };
    std::string desktopCaption;
    std::deque<vlmdesk::QtStep> steps{
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, false, {12, 0}),  // down, and a little along the header
        mouse(QEvent::MouseMove, Qt::LeftButton, true),
        mouse(QEvent::MouseMove, Qt::LeftButton, false),
        mouse(QEvent::MouseButtonRelease, Qt::NoButton, false),
        [&](desktop::WindowView& view, const rt::Window& window) {
            // Read before the Esc, as the window does not outlast it.
            desktopCaption = caption(window);
            QTest::keyClick(&view, Qt::Key_Escape);
        },
    };
    desktop::DesktopPort port;
    vlmdesk::playSteps(port, steps);
    host::Script none;
    Recorder desktopRun(port);
    ASSERT_EQ(host::runUnder(browse(), none, {"vlmhost"}, &desktopRun), 0);

    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(desktopRun.seen, scriptedRun.seen);
    // Pins the sorted caption itself; two runs that both failed to sort would still agree with
    // each other.
    EXPECT_EQ(scriptedCaption, "Vendor Name[+]");
    EXPECT_EQ(desktopCaption, scriptedCaption);
}

}  // namespace
