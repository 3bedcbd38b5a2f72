#pragma once
// One runtime window drawn as a tree of Qt widgets (the port's own header:
// only the port's sources include it).
//
// Every control is a direct child of the view, placed from its dialog units
// by the window font's metrics; the runtime decides what is visible (a tab's
// controls, hidden containers), so no widget nests in another. refresh()
// shows what the window holds now; it is called only while the window's
// loop waits, so reading the window from the GUI thread is safe.

#include <QFont>
#include <QRect>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "runtime/window/decl.h"
#include "runtime/window/input.h"

class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QTabBar;

namespace rt {
class Window;
class Control;
}  // namespace rt

namespace desktop {

// Dialog units to pixels for a window font, at 96 pixels to the inch.
struct Scale {
    double x = 1;
    double y = 1;
    int px(int units) const;
    int py(int units) const;
    // The pixels of a place in dialog units; touching places stay touching.
    QRect rect(const rt::Bounds& at) const;
};

Scale scaleOf(const rt::WindowFont& windowFont);
// The shipped family at the size the window measures it in.
QFont qtFont(const rt::WindowFont& font);

class WindowView : public QWidget {
public:
    using Sink = std::function<void(rt::UserInput)>;

    WindowView(const rt::Window& window, Sink sink);

    // Shows what the window holds now: texts, states, places, rows, focus.
    void refresh(const rt::Window& window);
    // The widget drawing control `number`; null for a control drawn by its
    // container (a tab) or not drawn.
    QWidget* widgetOf(int number) const;
    const Scale& scale() const { return scale_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Item {
        rt::ControlKind kind{};
        QWidget* widget = nullptr;
        QTabBar* tabs = nullptr;  // a sheet's tab headers
        std::string shown;        // the text the runtime showed last (typing is told apart from it)
        bool immediate = false;
        bool coloured = false;    // shows colours of its own
    };

    void build(const rt::Window& window);
    QWidget* make(const rt::Control& c, Item& item);
    void update(const rt::Control& c, Item& item);
    void watch(QWidget* widget, int number);
    int controlOf(QObject* object) const;
    // Text typed into entries and not told to the runtime yet, as typed input.
    void flushTyping();
    bool takeKey(int number, QKeyEvent* key);
    bool takeMouse(int number, QObject* watched, QMouseEvent* mouse, bool doubleClick);
    bool trackMouse(int number, QObject* watched, QEvent* event);
    // The control files dropped at `at` go to; -1 when nothing there takes them.
    int fileDropTarget(const QPoint& at) const;
    void send(rt::UserInput input) { sink_(std::move(input)); }

    Sink sink_;
    Scale scale_;
    std::map<int, Item> items_;
    std::map<int, std::vector<int>> alerts_;  // alerted keys by control (0: the window)
    std::optional<rt::UserInput> pressed_;     // a click sent when the button comes up
    std::vector<int> fileDrops_;               // controls that take files from the desktop (0: the window)
};

// Qt's key event as a runtime key code (keys.h); 0 for a key the runtime has
// no code for.
int runtimeKey(const QKeyEvent& key);

}  // namespace desktop
