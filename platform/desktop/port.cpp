// The desktop port: windows drawn on the GUI thread, each window loop waiting
// on its own thread for what the person does.

#include <QApplication>
#include <QEventLoop>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "desktop/desktop.h"
#include "desktop/gui_thread.h"
#include "desktop/qt_values.h"
#include "desktop/window_view.h"
#include "runtime/window/window.h"

namespace desktop {

// QApplication keeps references to argc and argv, so both must live as long as it does. They are
// declared before `app` and are therefore destroyed after it.
struct Application::Impl {
    int argc = 1;
    char name[8] = "vlmhost";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

Application::Application() : impl_(std::make_unique<Impl>()) {
    // Without a screen the port still draws, off screen (pictures, tests).
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt chooses its platform while this is built, so QT_QPA_PLATFORM has to be settled by now.
    impl_->app = std::make_unique<QApplication>(impl_->argc, impl_->argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Off screen no desktop says where icon themes are: the system's data folders.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() +
                               QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                         QStandardPaths::LocateDirectory));
    QIcon::setThemeName(kIconTheme);
}

Application::~Application() = default;

int Application::exec() { return QApplication::exec(); }
void Application::quit() { QApplication::quit(); }

bool onGuiThread() { return qApp && QThread::currentThread() == qApp->thread(); }

// Returns once the work is done, so the work may use the caller's locals by reference. On the GUI
// thread it is called directly, because a blocking queued call to one's own thread would deadlock.
// An exception must not travel through Qt's event loop, so it is caught there and rethrown in the
// caller.
void runOnGui(const std::function<void()>& work) {
    if (onGuiThread()) return work();
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error) std::rethrow_exception(error);
}

// The mutex guards the open windows, their order and their queues. All windows share one condition
// variable, so a woken thread must check its own queue.
struct DesktopPort::State {
    struct Open {
        WindowView* view = nullptr;
        std::thread::id thread;
        std::deque<rt::UserInput> inputs;
        QEventLoop* loop = nullptr;  // the local loop a GUI-thread window waits in
    };

    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::map<const rt::Window*, Open> open;
    std::vector<const rt::Window*> order;  // opened first to last
    std::function<void(const rt::Window&)> waiting;

    // The input reaches the window's queue (on the GUI thread).
    void take(const rt::Window* window, rt::UserInput input) {
        std::lock_guard lock(mutex);
        auto w = open.find(window);
        // An input for a window already closed is dropped.
        if (w == open.end()) return;
        w->second.inputs.push_back(std::move(input));
        if (w->second.loop) w->second.loop->quit();
        arrived.notify_all();
    }
};

DesktopPort::DesktopPort() : state_(std::make_unique<State>()) {}
DesktopPort::~DesktopPort() = default;

// Called on the GUI thread after a redraw, when nextInput finds no input queued. The mutex does
// not cover it, so set it before a window waits.
void DesktopPort::onWaiting(std::function<void(const rt::Window&)> waiting) { state_->waiting = std::move(waiting); }

QWidget* activeView(const DesktopPort::State& state) {
    std::lock_guard lock(state.mutex);
    for (auto w = state.order.rbegin(); w != state.order.rend(); ++w)
        if (auto open = state.open.find(*w); open != state.open.end() && open->second.thread == std::this_thread::get_id())
            return open->second.view;
    return nullptr;
}

void DesktopPort::windowOpened(rt::Window& window) {
    QWidget* over = activeView(*state_);
    runOnGui([&] {
        auto* view = new WindowView(window, [state = state_.get(), w = &window](rt::UserInput input) {
            state->take(w, std::move(input));
        });
        if (over) {
            // A window opened from another's handler is modal over it.
            view->setParent(over, Qt::Dialog);
            view->setWindowModality(Qt::WindowModal);
        }
        {
            std::lock_guard lock(state_->mutex);
            state_->open[&window] = {view, std::this_thread::get_id(), {}, nullptr};
            state_->order.push_back(&window);
        }
        // Shown last, since a change of modality has no effect on a window already visible.
        if (!window.hidden) view->show();
    });
}

void DesktopPort::windowClosed(rt::Window& window) noexcept {
    WindowView* view = nullptr;
    {
        // The entry goes first, so an input arriving before the view is deleted finds no window.
        // The lock ends with this block: the GUI thread may need the mutex in take(), and waiting
        // for that thread while holding it would deadlock.
        std::lock_guard lock(state_->mutex);
        auto w = state_->open.find(&window);
        if (w == state_->open.end()) return;
        view = w->second.view;
        state_->open.erase(w);
        std::erase(state_->order, &window);
    }
    try {
        runOnGui([view] { delete view; });
    } catch (...) {
        // Nothing a closing window could do about it.
    }
}

// Returns the oldest queued input, or a Tick when the window's timer runs out first. The window
// must be open, or at() throws.
rt::UserInput DesktopPort::nextInput(rt::Window& window) {
    // What the person did already comes first; the window is drawn again
    // only when it waits.
    runOnGui([&] {
        WindowView* view;
        {
            // Held only for the look at the queue, so that an input reported during the redraw can
            // still lock the mutex in take().
            std::lock_guard lock(state_->mutex);
            const State::Open& open = state_->open.at(&window);
            if (!open.inputs.empty()) return;
            view = open.view;
        }
        view->refresh(window);
        if (state_->waiting) state_->waiting(window);
    });
    // The timer counts hundredths of a second: 250 waits 2500 ms.
    const auto interval = std::chrono::milliseconds(window.timer * 10);
    std::unique_lock lock(state_->mutex);
    // The reference outlasts the unlocked waits below, as a std::map's entries stay in place while
    // other windows come and go.
    State::Open& open = state_->open.at(&window);
    if (onGuiThread()) {
        // Blocking here would stop the very events being waited for, so a local event loop runs
        // with the mutex released, and take() ends it. The pointer is cleared under the lock
        // before the loop is destroyed. The timer is tied to the loop and dies with it, so an old
        // one cannot fire into a later wait.
        while (open.inputs.empty()) {
            QEventLoop loop;
            open.loop = &loop;
            if (window.timer > 0) QTimer::singleShot(interval, &loop, &QEventLoop::quit);
            lock.unlock();
            loop.exec();
            lock.lock();
            open.loop = nullptr;
            if (open.inputs.empty() && window.timer > 0) return {.kind = rt::UserInput::Kind::Tick};
        }
    } else if (window.timer > 0) {
        // The queue is checked once more at the deadline, so an input arriving just then wins over
        // the Tick. Wake-ups for other windows do not restart the interval.
        if (!state_->arrived.wait_for(lock, interval, [&] { return !open.inputs.empty(); }))
            return {.kind = rt::UserInput::Kind::Tick};
    } else {
        state_->arrived.wait(lock, [&] { return !open.inputs.empty(); });
    }
    rt::UserInput input = std::move(open.inputs.front());
    open.inputs.pop_front();
    return input;
}

}  // namespace desktop
