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
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "runtime/window/appearance.h"
#include "runtime/window/decl.h"
#include "runtime/window/input.h"

class QAbstractButton;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QScrollBar;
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
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Item {
        rt::ControlKind kind{};
        QWidget* widget = nullptr;
        QTabBar* tabs = nullptr;  // a sheet's tab headers
        std::string shown;        // the text the runtime showed last (typing is told apart from it)
        bool immediate = false;
        bool coloured = false;    // shows colours of its own
        bool figure = false;      // shows a number (an amount at the right of its box)
        // What was last set on the widget, so that a refresh that finds the
        // control as it was sets nothing again (each set costs Qt a font
        // lookup, a text shaping or an event round).
        std::optional<rt::WindowFont> font;
        std::optional<std::array<rt::Colour, 3>> colours;  // fg, font colour, bg
        std::optional<std::tuple<std::string, std::string, rt::WindowFont, QSize, bool>> face;  // a button's
        std::vector<std::string> dragIds;
        std::vector<std::string> dropIds;
        QRect placed;         // its own place, in pixels
        int underList = 0;    // a total under a list's column: the list ...
        int underColumn = 0;  // ... and the column
    };

    // The left button held on a list: its header pressed (tracked as the
    // mouse moves), its divider dragged, or a row that may be dragged away.
    struct Held {
        int control = 0;
        QPoint at;                 // where it went down, in the view
        bool tracked = false;      // the runtime heard the button go down
        int resizing = 0;          // the column whose divider is dragged
        int widthBefore = 0;       // its width in pixels when the drag began
        rt::UserInput lastMove{};  // the last place the runtime heard of
    };

    void build(const rt::Window& window);
    QWidget* make(const rt::Control& c, Item& item);
    void update(const rt::Control& c, Item& item);
    // Where a control stands: a total under a list's column across the part
    // of the column a person sees, any other in its own place.
    QRect placeOf(const Item& item) const;
    // The totals under list `number`'s columns placed again (the list was
    // scrolled sideways).
    void placeTotals(int number);
    void watch(QWidget* widget, int number);
    int controlOf(QObject* object) const;
    // Text typed into entries and not told to the runtime yet, as typed input.
    void flushTyping();
    bool takeKey(int number, QKeyEvent* key);
    bool takeMouse(int number, QObject* watched, QMouseEvent* mouse, bool doubleClick);
    bool moveHeld(QObject* watched, QMouseEvent* mouse);
    bool releaseHeld();
    // Where the mouse is as the runtime hears of a move: a list's cell, a
    // control, or away from every control.
    rt::UserInput placeOf(QPoint at) const;
    int controlUnder(QPoint at) const;  // the control drawn at a point of the view; 0 none
    bool trackMouse(int number, QObject* watched, QEvent* event);
    // A press on a list's scroll bar, as the key it stands for.
    bool scrollList(int number, const QScrollBar& bar, QPoint at);
    // The control files dropped at `at` go to; -1 when nothing there takes them.
    int fileDropTarget(const QPoint& at) const;
    // The control a row dragged from `source` drops on at `at`; -1 none.
    int rowDropTarget(int source, const QPoint& at) const;
    // What a row dragged from list `number` carries (Qt's drag and drop
    // moves it); it drops only on a control of this window.
    QMimeData* rowDrag(int number, int row) const;
    std::optional<std::pair<int, int>> rowDragOf(const QMimeData* data) const;  // its list and row
    void send(rt::UserInput input) { sink_(std::move(input)); }

    Sink sink_;
    Scale scale_;
    std::map<int, Item> items_;
    std::map<int, std::vector<int>> alerts_;  // alerted keys by control (0: the window)
    std::optional<rt::UserInput> pressed_;     // a click sent when the button comes up
    std::optional<Held> held_;
    QSize shownSize_;                          // the size the runtime gave the window, in pixels
    std::optional<std::string> shownIcon_;     // the window's icon as last set
    std::vector<int> fileDrops_;               // controls that take files from the desktop (0: the window)
};

// An entry or string showing a number (its picture's): drawn at the right of
// its box.
bool isAmount(const rt::Control& c);

// A figure is shown whole, or as marks across its label when the label is
// too narrow for it: never with its leading digits cut, which would read as
// another number.
void showFigure(QLabel& label, const QString& figure);

// The pixels across a button's, check box's or radio's caption is drawn in,
// as the style lays the control out.
int captionRoom(const QAbstractButton& button);

// Qt's key event as a runtime key code (keys.h); 0 for a key the runtime has
// no code for.
int runtimeKey(const QKeyEvent& key);

}  // namespace desktop
