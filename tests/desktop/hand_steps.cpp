/*
 * Turns one list of a clerk's steps into scripted-user calls or into real Qt input. addSteps hands
 * the steps over up front, while HandPlayer keeps them in a queue and takes them from the front as
 * the program opens a window, waits in one or shows a message box. At each wait, waiting() runs on
 * through the queue until a step has made input the program must deal with, then returns and
 * resumes at the next wait. Helpers that cannot find their target throw std::logic_error, which
 * waiting() turns into a test failure and an Esc.
 */
#include "hand_steps.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>

#include "desktop/desktop.h"
#include "desktop/list_view.h"
#include "desktop/window_view.h"
#include "host/run.h"
#include "qt_steps.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace vlmdesk {

using Do = HandStep::Do;

namespace hand {
HandStep window(std::string title) { return {.what = Do::Window, .control = std::move(title)}; }
HandStep type(std::string control, std::string text) {
    return {.what = Do::Type, .control = std::move(control), .text = std::move(text)};
}
HandStep press(std::string control) { return {.what = Do::Press, .control = std::move(control)}; }
HandStep click(std::string list, int row, int column, int modifiers) {
    return {.what = Do::Click, .control = std::move(list), .number = row, .column = column, .modifiers = modifiers};
}
HandStep choose(std::string control, int item) { return {.what = Do::Choose, .control = std::move(control), .number = item}; }
HandStep choose(std::string control, std::string item) {
    return {.what = Do::Choose, .control = std::move(control), .text = std::move(item)};
}
HandStep key(int code) { return {.what = Do::Key, .number = code}; }
HandStep answer(int button, std::string match) { return {.what = Do::Answer, .text = std::move(match), .number = button}; }
HandStep resize(int width, int height) { return {.what = Do::Resize, .number = width, .column = height}; }
HandStep look(Look look) { return {.what = Do::Look, .look = std::move(look)}; }
}  // namespace hand

void addSteps(rt::ScriptedUser& user, const std::vector<HandStep>& steps) {
    for (const HandStep& s : steps) switch (s.what) {
            case Do::Window: user.window(s.control); break;
            case Do::Type: user.type(s.control, s.text); break;
            case Do::Press: user.press(s.control); break;
            case Do::Click: user.click(s.control, {.row = s.number, .column = s.column, .modifiers = s.modifiers}); break;
            // Empty text means the choice was made by number, the same test the hand's choose()
            // applies.
            case Do::Choose: s.text.empty() ? user.choose(s.control, s.number) : user.choose(s.control, s.text); break;
            case Do::Key: user.key(s.number); break;
            case Do::Answer: user.answer(s.number, s.text); break;
            case Do::Resize: user.resize(s.number, s.column); break;
            // The callback is copied into the closure, so it does not depend on the caller's step
            // list staying alive. The null view tells it that nothing is drawn.
            case Do::Look: user.inspect([look = s.look](rt::Window& window) { look(window, nullptr); }); break;
        }
}

namespace {

Qt::Key qtKey(int code) {
    switch (rt::keys::base(code)) {
        case rt::keys::Esc: return Qt::Key_Escape;
        case rt::keys::Enter: return Qt::Key_Return;
        case rt::keys::Tab: return Qt::Key_Tab;
        case rt::keys::PgDn: return Qt::Key_PageDown;
        case rt::keys::PgUp: return Qt::Key_PageUp;
        default: break;
    }
    // Counts on both sets of function keys running in sequence: two past F1 on one side is
    // Qt::Key_F1 + 2, which is Key_F3.
    if (code >= rt::keys::F1 && code <= rt::keys::F12) return Qt::Key(Qt::Key_F1 + (code - rt::keys::F1));
    // The failure does not stop the test by itself, so a key must still be returned.
    ADD_FAILURE() << "no Qt key for key " << code;
    return Qt::Key_Escape;
}

Qt::KeyboardModifiers qtModifiers(int modifiers) {
    Qt::KeyboardModifiers held;
    if (modifiers & rt::keys::Shift) held |= Qt::ShiftModifier;
    if (modifiers & rt::keys::Ctrl) held |= Qt::ControlModifier;
    return held;
}

// The title may match in part, but a procedure name must match whole. An empty match fits every
// window.
bool matches(const rt::Window& window, const std::string& match) {
    return window.title.find(match) != std::string::npos || window.procedure() == match;
}

void leftClick(QWidget* on, QPoint at, Qt::KeyboardModifiers held = {}) { QTest::mouseClick(on, Qt::LeftButton, held, at); }

// The control's widget as the person sees it: shown and enabled.
QWidget* widgetOf(desktop::WindowView& view, const rt::Window& window, const HandStep& step) {
    QWidget* w = view.widgetOf(window.number(step.control));
    // A hidden or disabled control must stop the walk here, because a click sent to it would show
    // nothing about what a person can do.
    if (!w || !w->isVisible() || !w->isEnabled())
        throw std::logic_error(step.control + " is not shown on " + window.title + " for a person to use");
    return w;
}

// A row or item, chosen as a person does: a list's row clicked, a drop
// list's item taken in the list dropped down.
void choose(desktop::WindowView& view, const rt::Window& window, const HandStep& step) {
    QWidget* w = widgetOf(view, window, step);
    // A tab control is recognised by a tab bar among its child widgets, so this has to come before
    // the list and drop-list cases.
    if (auto* tabs = w->findChild<QTabBar*>()) {
        int tab = step.number;
        // Tabs count from 1 in a step and from 0 in Qt: text matching the second tab (i = 1) gives
        // tab 2, clicked as tabRect(1). A text that matches none leaves the step's number, 0 when
        // built by text, which the range check refuses.
        for (int i = 0; !step.text.empty() && i < tabs->count(); ++i)
            if (tabs->tabText(i).remove('&').toStdString() == step.text) tab = i + 1;
        if (tab < 1 || tab > tabs->count()) throw std::logic_error(step.control + " has no tab \"" + step.text + "\"");
        leftClick(tabs, tabs->tabRect(tab - 1).center());
        return;
    }
    const int item = step.text.empty() ? step.number : window.find(step.control)->list().find(step.text);
    if (item < 1) throw std::logic_error(step.control + " has no item \"" + step.text + "\"");
    if (auto* list = dynamic_cast<desktop::ListView*>(w)) {
        leftClick(list->viewport(), cellPoint(*list, item, 1, list->viewport()));
    } else if (auto* drop = dynamic_cast<QComboBox*>(w)) {
        QAbstractItemView* items = drop->view();
        // A person looks again when the list took no notice of the click: a
        // click too soon after the one that dropped the list is taken for its
        // end, however long the moment waited before it.
        auto taken = [&] { return drop->currentIndex() == item - 1 && !items->isVisible(); };
        // The first pass always clicks, even if the item is already current, since a person
        // choosing it would click too. Up to two more passes follow while the choice has not been
        // taken.
        for (int tries = 0; tries == 0 || (tries < 3 && !taken()); ++tries) {
            if (!items->isVisible()) leftClick(drop, drop->rect().center());  // the press drops the list
            if (!items->isVisible()) throw std::logic_error(step.control + " dropped no list");
            QTest::qWait(QApplication::doubleClickInterval());
            leftClick(items->viewport(), items->visualRect(items->model()->index(item - 1, 0)).center());
            QApplication::processEvents();
        }
        if (!taken()) throw std::logic_error(step.control + " took no item \"" + step.text + "\"");
    } else {
        throw std::logic_error(step.control + " is nothing to choose from");
    }
}

void act(desktop::WindowView& view, const rt::Window& window, const HandStep& step) {
    switch (step.what) {
        case Do::Press: {
            QWidget* w = widgetOf(view, window, step);
            return leftClick(w, w->rect().center());
        }
        case Do::Click: {
            auto* list = dynamic_cast<desktop::ListView*>(widgetOf(view, window, step));
            if (!list) throw std::logic_error(step.control + " is no list");
            // Row 0 stands for the header, which has its own viewport; rows of data count from 1.
            if (step.number == 0)
                return leftClick(list->header()->viewport(), headerPoint(*list, step.column), qtModifiers(step.modifiers));
            return leftClick(list->viewport(), cellPoint(*list, step.number, step.column, list->viewport()),
                             qtModifiers(step.modifiers));
        }
        case Do::Choose: return choose(view, window, step);
        case Do::Key: return QTest::keyClick(&view, qtKey(step.number), qtModifiers(rt::keys::modifiers(step.number)));
        // Steps give sizes in dialog units, so the view's own scale turns them into pixels.
        case Do::Resize: return view.resize(view.scale().px(step.number), view.scale().py(step.column));
        // Window, Type, Look and Answer steps are dealt with in waiting() and answerMessage() and
        // are not input for this function.
        default: throw std::logic_error("no input for this step");
    }
}

}  // namespace

HandPlayer::HandPlayer(desktop::DesktopPort& port, const std::vector<HandStep>& steps)
    : InFrontOf(port), port_(port), steps_(steps.begin(), steps.end()) {
    port_.onWaiting([this](const rt::Window& window) { waiting(window); });
    // Message boxes are found by polling every 10 ms, apart from the port's waiting callback.
    QObject::connect(&messages_, &QTimer::timeout, [this] { answerMessage(); });
    messages_.start(10);
    watchdog_.setSingleShot(true);
}

// The callback holds this object's address and the port outlives it, so it must be removed before
// the object goes.
HandPlayer::~HandPlayer() { port_.onWaiting({}); }

void HandPlayer::windowOpened(rt::Window& window) {
    // At most one step is taken here. When the clerk comes back to a window already open, its
    // window step is taken in waiting() instead.
    if (!steps_.empty() && steps_.front().what == Do::Window && matches(window, steps_.front().control)) steps_.pop_front();
    InFrontOf::windowOpened(window);
}

void HandPlayer::waiting(const rt::Window& window) {
    desktop::WindowView& view = viewTitled(window.title);
    // Drops the handler of the previous wait; otherwise handlers would pile up and one timeout
    // would report several windows.
    watchdog_.disconnect();
    // The title is copied and the view looked up afresh, because the window may have closed by the
    // time the timer fires.
    QObject::connect(&watchdog_, &QTimer::timeout, [title = window.title] {
        ADD_FAILURE() << title << " did not wait again within twenty seconds of a step";
        try {
            QTest::keyClick(&viewTitled(title), Qt::Key_Escape);
        } catch (const std::logic_error&) {
            // The window is gone already.
        }
    });
    watchdog_.start(20000);
    // Emptying the queue makes any later wait end at "no step is left" with another Esc, so the
    // windows still open are closed in turn.
    auto giveUp = [&](const std::string& why) {
        ADD_FAILURE() << window.title << " waits: " << why;
        steps_.clear();
        QTest::keyClick(&view, Qt::Key_Escape);
    };
    // Lives for one call only, unlike clicked_, which must last from the click on an entry to the
    // next wait.
    QWidget* typed = nullptr;  // the entry typed into, its text not yet handed over
    try {
        while (!steps_.empty()) {
            const HandStep& step = steps_.front();
            switch (step.what) {
                case Do::Window:
                    if (matches(window, step.control)) {
                        steps_.pop_front();
                        continue;
                    }
                    // A window with a timer may go on by itself to the one expected, so its wait
                    // is no failure; a window without one would wait for ever.
                    if (window.timer == 0) giveUp("the next step is for " + step.control);
                    return;
                case Do::Answer:
                    // The answer itself is given by answerMessage(). Reaching this step in a plain
                    // wait means the expected message did not appear.
                    if (window.timer == 0) giveUp("the next step answers a message \"" + step.text + "\"");
                    return;
                case Do::Look: {
                    // Copied first, because step refers to the queue's front and pop_front
                    // destroys it.
                    const Look look = step.look;
                    steps_.pop_front();
                    look(window, &view);
                    continue;
                }
                case Do::Type: {
                    QWidget* entry = widgetOf(view, window, step);
                    // Typing takes two waits. For type "1" in ?Field, type "union" in ?Value,
                    // press ?OK: the first wait clicks ?Field, the second types 1 and clicks
                    // ?Value, the third types union and presses ?OK.
                    if (!clicked_) {
                        clicked_ = true;
                        return leftClick(entry, entry->rect().center());
                    }
                    clicked_ = false;
                    // Selects what the entry shows, so that the new text replaces it.
                    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(entry, QString::fromStdString(step.text));
                    typed = entry;
                    steps_.pop_front();
                    continue;  // nothing reaches the program until the next click or key
                }
                case Do::Choose:
                    // Typing just done is completed with Tab first: the program
                    // may fill the drop list from it.
                    if (typed && dynamic_cast<QComboBox*>(widgetOf(view, window, step)))
                        return QTest::keyClick(typed, Qt::Key_Tab);
                    [[fallthrough]];
                default: {
                    // Copied and removed before the input is made, so that a window or message the
                    // input brings up finds its own step at the front.
                    const HandStep taken = step;
                    steps_.pop_front();
                    return act(view, window, taken);
                }
            }
        }
        giveUp("no step is left");
    } catch (const std::logic_error& e) {
        giveUp(e.what());
    }
}

std::string HandPlayer::left() const {
    // Indexed by HandStep::Do, so the words must keep the order of its enumerators, and a new
    // enumerator needs a word here.
    static const char* const verbs[] = {"window", "type", "press", "click", "choose", "key", "answer", "resize", "look"};
    std::string text;
    for (const HandStep& s : steps_)
        text += std::string(verbs[int(s.what)]) + " " + s.control + " \"" + s.text + "\" " + std::to_string(s.number) + "\n";
    return text;
}

void HandPlayer::answerMessage() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    // Title and text are joined so that a step may match a part of either.
    const std::string shown = (box->windowTitle() + "\n" + box->text()).toStdString();
    // The button number counts from 1 and is checked here, before it is used as an index below.
    if (steps_.empty() || steps_.front().what != Do::Answer || shown.find(steps_.front().text) == std::string::npos ||
        steps_.front().number < 1 || steps_.front().number > box->buttons().size()) {
        ADD_FAILURE() << "a message nobody foresaw: " << shown;
        steps_.clear();
        QTest::keyClick(box, Qt::Key_Escape);
        return;
    }
    const int button = steps_.front().number;
    // Removed before the click, which may lead straight to another message or window with a step
    // of its own.
    steps_.pop_front();
    watchdog_.start(20000);
    box->buttons()[button - 1]->click();
}

namespace {

host::Procedure procedure(const Walk& walk) {
    // Works on a copy, so the walk's request does not alter the entry found. The name must be a
    // known procedure, since the result is dereferenced unchecked.
    host::Procedure p = *host::findProcedure(walk.procedure);
    p.request = walk.request;
    return p;
}

}  // namespace

void playScripted(const std::vector<Walk>& walks) {
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.procedure);
        host::Script script;
        addSteps(script.user, walk.steps);
        // A fatal failure returns from this function and skips the remaining walks; callers need
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(host::runUnder(procedure(walk), script, {"vlmhost"}), 0);
    }
}

void playByHand(const std::vector<Walk>& walks) {
    desktop::DesktopPort port;
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.procedure);
        // Each walk has its own player on the shared port; its destructor frees the port's
        // callback before the next walk sets one.
        HandPlayer hand(port, walk.steps);
        host::Script none;
        ASSERT_EQ(host::runUnder(procedure(walk), none, {"vlmhost"}, &hand), 0);
        // Catches a run that ended with success but too early, and names the steps it never
        // reached.
        ASSERT_EQ(hand.left(), "");
    }
}

}  // namespace vlmdesk
