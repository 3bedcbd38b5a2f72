// What a person does on a window's widgets, as the runtime's user input.
// The runtime owns the focus, the values and the states: the port eats the
// clicks and keys the runtime acts on and leaves the widgets alone until the
// window is drawn again. Typing stays in the entry until something else
// happens; then it reaches the runtime as the entry's typed text first.

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSpinBox>
#include <QTabBar>
#include <algorithm>
#include <cmath>
#include <utility>

#include "desktop/list_view.h"
#include "desktop/window_view.h"
#include "runtime/window/keys.h"

namespace desktop {

namespace {

using rt::ControlKind;
using Kind = rt::UserInput::Kind;
namespace keys = rt::keys;

constexpr const char* kControlProperty = "vlmControl";
constexpr const char* kRowDrag = "application/x-vlmap-row";

bool takesText(ControlKind kind) {
    return kind == ControlKind::Entry || kind == ControlKind::Spin || kind == ControlKind::Combo ||
           kind == ControlKind::DropCombo || kind == ControlKind::TextBox;
}

int modifiersOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? keys::Shift : 0) | (modifiers & Qt::ControlModifier ? keys::Ctrl : 0) |
           (modifiers & Qt::AltModifier ? keys::Alt : 0);
}

// Keys that always belong to the runtime, whatever has the focus.
bool windowKey(int code, ControlKind kind) {
    const int base = keys::base(code);
    if (base >= keys::F1 && base <= keys::F12) return true;
    switch (base) {
        case keys::Tab:
        case keys::Esc:
        case keys::PgUp:
        case keys::PgDn: return true;
        case keys::Enter: return kind != ControlKind::TextBox;
        case keys::Up:
        case keys::Down: return kind != ControlKind::TextBox;
        default: break;
    }
    // Ctrl and Alt combinations, but the editing keys of a text (copy, paste, ...).
    if (keys::modifiers(code) & (keys::Ctrl | keys::Alt)) {
        static constexpr int kEditing[] = {'A', 'C', 'V', 'X', 'Z', keys::Left, keys::Right, keys::Home, keys::End};
        return !(keys::modifiers(code) == keys::Ctrl && std::ranges::find(kEditing, base) != std::end(kEditing));
    }
    return false;
}

}  // namespace

int runtimeKey(const QKeyEvent& key) {
    int code = 0;
    const int k = key.key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) code = keys::F1 + (k - Qt::Key_F1);
    else if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) code = k;
    else switch (k) {
            case Qt::Key_Backspace: code = keys::Backspace; break;
            case Qt::Key_Tab: code = keys::Tab; break;
            case Qt::Key_Backtab: code = keys::Tab | keys::Shift; break;
            case Qt::Key_Return:
            case Qt::Key_Enter: code = keys::Enter; break;
            case Qt::Key_Escape: code = keys::Esc; break;
            case Qt::Key_Space: code = keys::Space; break;
            case Qt::Key_PageUp: code = keys::PgUp; break;
            case Qt::Key_PageDown: code = keys::PgDn; break;
            case Qt::Key_End: code = keys::End; break;
            case Qt::Key_Home: code = keys::Home; break;
            case Qt::Key_Left: code = keys::Left; break;
            case Qt::Key_Up: code = keys::Up; break;
            case Qt::Key_Right: code = keys::Right; break;
            case Qt::Key_Down: code = keys::Down; break;
            case Qt::Key_Insert: code = keys::Insert; break;
            case Qt::Key_Delete: code = keys::Delete; break;
            default: return 0;
        }
    return code | modifiersOf(key.modifiers());
}

void WindowView::watch(QWidget* widget, int number) {
    widget->setProperty(kControlProperty, number);
    widget->installEventFilter(this);
    for (QWidget* part : widget->findChildren<QWidget*>()) part->installEventFilter(this);
}

int WindowView::controlOf(QObject* object) const {
    for (; object && object != this; object = object->parent())
        if (QVariant n = object->property(kControlProperty); n.isValid()) return n.toInt();
    return 0;
}

void WindowView::flushTyping() {
    for (auto& [n, item] : items_) {
        if (!takesText(item.kind) || !item.widget || !item.widget->isVisibleTo(this)) continue;
        QWidget* w = item.widget;
        QString text;
        switch (item.kind) {
            case ControlKind::Entry: text = static_cast<QLineEdit*>(w)->text(); break;
            case ControlKind::Spin: text = w->findChild<QLineEdit*>()->text(); break;
            case ControlKind::TextBox: text = static_cast<QPlainTextEdit*>(w)->toPlainText(); break;
            default: text = static_cast<QComboBox*>(w)->currentText(); break;
        }
        std::string typed = text.toStdString();
        if (typed == item.shown) continue;
        item.shown = typed;
        send({.kind = Kind::Type, .control = n, .text = std::move(typed)});
    }
}

bool WindowView::takeKey(int number, QKeyEvent* key) {
    const int code = runtimeKey(*key);
    if (code == 0) return false;
    auto item = items_.find(number);
    const ControlKind kind = item == items_.end() ? ControlKind::Prompt : item->second.kind;
    auto alerted = [&](int control) {
        auto a = alerts_.find(control);
        return a != alerts_.end() && std::ranges::find(a->second, code) != a->second.end();
    };
    if (!alerted(number) && !alerted(0) && takesText(kind) && !windowKey(code, kind)) return false;
    flushTyping();
    // The key goes where the runtime has the focus: typing completed just
    // now may have moved it before the widgets are drawn again.
    send({.kind = Kind::Key, .code = code});
    return true;
}

bool WindowView::takeMouse(int number, QObject* watched, QMouseEvent* mouse, bool doubleClick) {
    auto item = items_.find(number);
    if (item == items_.end()) return false;
    int code = 0;
    switch (mouse->button()) {
        case Qt::LeftButton: code = doubleClick ? keys::MouseLeft2 : keys::MouseLeft; break;
        case Qt::RightButton: code = doubleClick ? keys::MouseRight2 : keys::MouseRight; break;
        case Qt::MiddleButton: code = keys::MouseCenter; break;
        default: return false;
    }
    code |= modifiersOf(mouse->modifiers());
    rt::UserInput click{.kind = Kind::Click, .control = number, .code = code};
    const QPoint at = mouse->position().toPoint();
    switch (item->second.kind) {
        case ControlKind::List: {
            auto* list = static_cast<ListView*>(item->second.widget);
            const QPoint inView = static_cast<QWidget*>(watched)->mapTo(this, at);
            const ListPlace place = list->placeAt(list->mapFrom(this, inView));
            click.row = place.row;
            click.column = place.column;
            click.divider = place.divider;
            if (doubleClick || keys::base(code) != keys::MouseLeft) break;
            // The left button stays down: the header may be pressed and left,
            // a divider dragged, a row dragged away.
            flushTyping();
            pressed_ = click;
            held_ = Held{.control = number, .at = inView};
            if (const int column = list->resizableAt(place)) {
                held_->resizing = column;
                held_->widthBefore = list->header()->sectionSize(column - 1);
                return false;  // the header drags the divider itself
            }
            return true;
        }
        case ControlKind::Sheet: {
            QTabBar* tabs = item->second.tabs;
            const int tab = tabs && watched == tabs ? tabs->tabAt(at) : -1;
            if (tab < 0 || doubleClick) return true;
            flushTyping();
            send({.kind = Kind::Choose, .control = number, .item = tab + 1});
            return true;
        }
        case ControlKind::Button:
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::Region: break;
        default:
            // Entries, drop lists and text boxes: the runtime hears of the
            // focus; the widget places the caret or drops its list.
            if (keys::base(code) != keys::MouseLeft) return false;
            flushTyping();
            pressed_ = click;
            return false;
    }
    flushTyping();
    // A click counts when the button comes up. Qt reports a double click as
    // a second press followed by the double click: that press is part of it.
    if (doubleClick) {
        pressed_.reset();
        send(click);
    } else {
        pressed_ = click;
    }
    return true;
}

// The left button moves while held on a list: a header press the runtime
// tracks (it hears the button go down, the mouse move from place to place
// and the button come up), or a row dragged away.
bool WindowView::moveHeld(QObject* watched, QMouseEvent* mouse) {
    if (!held_ || !(mouse->buttons() & Qt::LeftButton)) return false;
    if (held_->resizing) return false;  // the header drags the divider
    const QPoint at = static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint());
    if (!held_->tracked) {
        if ((at - held_->at).manhattanLength() < QApplication::startDragDistance() || !pressed_) return true;
        if (pressed_->row > 0 && !items_.at(held_->control).dragIds.empty()) {
            const int control = held_->control, row = pressed_->row;
            pressed_.reset();
            held_.reset();
            auto* drag = new QDrag(this);
            drag->setMimeData(rowDrag(control, row));
            drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
            return true;
        }
        if (pressed_->row != 0) return true;
        rt::UserInput down = *pressed_;
        down.kind = Kind::MouseDown;
        pressed_.reset();
        held_->tracked = true;
        held_->lastMove = {.kind = Kind::MouseMove, .control = down.control, .row = down.row, .column = down.column,
                           .divider = down.divider};
        send(down);
    }
    rt::UserInput move = placeOf(at);
    const rt::UserInput& last = held_->lastMove;
    if (move.control == last.control && move.row == last.row && move.column == last.column && move.divider == last.divider)
        return true;
    held_->lastMove = move;
    send(std::move(move));
    return true;
}

// The left button comes up after it was held on a list.
bool WindowView::releaseHeld() {
    const Held held = *held_;
    held_.reset();
    std::optional<rt::UserInput> click = std::exchange(pressed_, std::nullopt);
    if (held.resizing) {
        // A divider dragged gives the column its new width; one pressed and
        // let go in place is a click on the divider.
        auto* list = static_cast<ListView*>(items_.at(held.control).widget);
        const int width = list->header()->sectionSize(held.resizing - 1);
        if (width != held.widthBefore)
            send({.kind = Kind::ColumnWidth, .control = held.control, .column = held.resizing,
                  .width = int(std::lround(width / scale_.x))});
        else if (click)
            send(*click);
        return false;  // the header ends its drag
    }
    if (held.tracked)
        send({.kind = Kind::MouseUp});
    else if (click)
        send(*click);
    return true;
}

rt::UserInput WindowView::placeOf(QPoint at) const {
    rt::UserInput move{.kind = Kind::MouseMove, .control = controlUnder(at)};
    if (auto item = items_.find(move.control); item != items_.end() && item->second.kind == ControlKind::List) {
        auto* list = static_cast<ListView*>(item->second.widget);
        const ListPlace place = list->placeAt(list->mapFrom(this, at));
        move.row = place.row;
        move.column = place.column;
        move.divider = place.divider;
    }
    return move;
}

// Regions lie over other controls without hiding them from the mouse.
int WindowView::controlUnder(QPoint at) const {
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
        const QWidget* w = item->second.widget;
        if (w && item->second.kind != ControlKind::Region && w->isVisibleTo(this) && w->geometry().contains(at))
            return item->first;
    }
    return 0;
}

bool WindowView::eventFilter(QObject* watched, QEvent* event) {
    if (trackMouse(controlOf(watched), watched, event)) return true;
    // A list scrolls sideways on its own: the program never hears of it.
    if (auto* bar = qobject_cast<QScrollBar*>(watched); bar && bar->orientation() == Qt::Horizontal) return false;
    switch (event->type()) {
        case QEvent::KeyPress: return takeKey(controlOf(watched), static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (auto* bar = qobject_cast<QScrollBar*>(watched))
                return scrollList(controlOf(watched), *bar, static_cast<QMouseEvent*>(event)->position().toPoint());
            return takeMouse(controlOf(watched), watched, static_cast<QMouseEvent*>(event),
                             event->type() == QEvent::MouseButtonDblClick);
        case QEvent::MouseMove: return moveHeld(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease: {
            if (held_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) return releaseHeld();
            if (pressed_) {
                send(*pressed_);
                pressed_.reset();
            }
            // The widget never sees its own click: the runtime presses it.
            auto item = items_.find(controlOf(watched));
            return item != items_.end() && !takesText(item->second.kind) && item->second.kind != ControlKind::DropList;
        }
        case QEvent::Wheel: {
            // A list's page belongs to the browse: the wheel moves as the keys do.
            const int n = controlOf(watched);
            auto item = items_.find(n);
            if (item == items_.end() || item->second.kind != ControlKind::List) return false;
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (delta == 0) return false;  // a wheel turned sideways scrolls the list sideways
            flushTyping();
            for (int step = 0; step < 3; ++step)
                send({.kind = Kind::Key, .control = n, .code = delta > 0 ? keys::Up : keys::Down});
            return true;
        }
        default: return false;
    }
}

// A list's page belongs to the browse: its scroll bar's arrows move as Up and
// Down do, the bar above or below the thumb as PgUp and PgDn.
bool WindowView::scrollList(int number, const QScrollBar& bar, QPoint at) {
    auto item = items_.find(number);
    if (item == items_.end() || item->second.kind != ControlKind::List) return false;
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    int code = 0;
    switch (bar.style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, at, &bar)) {
        case QStyle::SC_ScrollBarSubLine: code = keys::Up; break;
        case QStyle::SC_ScrollBarAddLine: code = keys::Down; break;
        case QStyle::SC_ScrollBarSubPage: code = keys::PgUp; break;
        case QStyle::SC_ScrollBarAddPage: code = keys::PgDn; break;
        default: return true;
    }
    flushTyping();
    send({.kind = Kind::Key, .control = number, .code = code});
    return true;
}

// A tracking region hears the mouse come, move and go, and its button go
// down and come up (the runtime keeps the capture while the button is held).
bool WindowView::trackMouse(int number, QObject* watched, QEvent* event) {
    auto item = items_.find(number);
    if (item == items_.end() || item->second.kind != ControlKind::Region || !item->second.immediate) return false;
    QWidget* region = item->second.widget;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            send({.kind = Kind::MouseDown, .control = number, .code = keys::MouseLeft});
            return true;
        case QEvent::MouseButtonRelease: send({.kind = Kind::MouseUp}); return true;
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const bool over = watched == region && region->rect().contains(at);
            send({.kind = Kind::MouseMove, .control = over ? number : 0});
            return true;
        }
        case QEvent::Leave: send({.kind = Kind::MouseMove}); return true;
        default: return false;
    }
}

int WindowView::fileDropTarget(const QPoint& at) const {
    const int n = controlOf(childAt(at));
    if (n && std::ranges::find(fileDrops_, n) != fileDrops_.end()) return n;
    return std::ranges::find(fileDrops_, 0) != fileDrops_.end() ? 0 : -1;
}

QMimeData* WindowView::rowDrag(int number, int row) const {
    auto* data = new QMimeData;
    data->setData(kRowDrag, QByteArray::number(quintptr(this)) + ' ' + QByteArray::number(number) + ' ' +
                                QByteArray::number(row));
    return data;
}

std::optional<std::pair<int, int>> WindowView::rowDragOf(const QMimeData* data) const {
    if (!data->hasFormat(kRowDrag)) return std::nullopt;
    const QList<QByteArray> parts = data->data(kRowDrag).split(' ');
    if (parts.size() != 3 || parts[0].toULongLong() != quintptr(this)) return std::nullopt;
    return std::pair{parts[1].toInt(), parts[2].toInt()};
}

// A control takes a row dragged from `source` when one of its drop ids is
// one of the source's drag ids.
int WindowView::rowDropTarget(int source, const QPoint& at) const {
    auto from = items_.find(source);
    auto onto = items_.find(controlUnder(at));
    if (from == items_.end() || onto == items_.end()) return -1;
    for (const std::string& id : from->second.dragIds)
        if (std::ranges::find(onto->second.dropIds, id) != onto->second.dropIds.end()) return onto->first;
    return -1;
}

void WindowView::dragEnterEvent(QDragEnterEvent* event) {
    if (rowDragOf(event->mimeData()) || (event->mimeData()->hasUrls() && !fileDrops_.empty()))
        event->acceptProposedAction();
}

void WindowView::dragMoveEvent(QDragMoveEvent* event) {
    const QPoint at = event->position().toPoint();
    const auto row = rowDragOf(event->mimeData());
    const bool takes = row ? rowDropTarget(row->first, at) >= 0 : fileDropTarget(at) >= 0;
    if (takes)
        event->acceptProposedAction();
    else
        event->ignore();
}

void WindowView::dropEvent(QDropEvent* event) {
    const QPoint at = event->position().toPoint();
    if (const auto row = rowDragOf(event->mimeData())) {
        const int target = rowDropTarget(row->first, at);
        if (target < 0) return event->ignore();
        int targetRow = 0;
        if (items_.at(target).kind == ControlKind::List) {
            auto* list = static_cast<ListView*>(items_.at(target).widget);
            targetRow = std::max(0, list->placeAt(list->mapFrom(this, at)).row);
        }
        event->acceptProposedAction();
        flushTyping();
        return send({.kind = Kind::Drag, .control = row->first, .code = modifiersOf(event->modifiers()),
                     .row = row->second, .target = target, .targetRow = targetRow});
    }
    const int target = fileDropTarget(at);
    if (target < 0 || !event->mimeData()->hasUrls()) return event->ignore();
    rt::UserInput drop{.kind = Kind::DropFiles, .control = target};
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) drop.files.push_back(url.toLocalFile().toStdString());
    if (drop.files.empty()) return event->ignore();
    event->acceptProposedAction();
    flushTyping();
    send(std::move(drop));
}

// The person resizes the window: the runtime takes the size in dialog units.
// A size the runtime gave it is no news.
void WindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (size() == shownSize_) return;
    shownSize_ = size();
    flushTyping();
    send({.kind = Kind::Resize, .width = int(std::lround(width() / scale_.x)),
          .height = int(std::lround(height() / scale_.y))});
}

void WindowView::keyPressEvent(QKeyEvent* event) {
    if (!takeKey(0, event)) QWidget::keyPressEvent(event);
}

void WindowView::closeEvent(QCloseEvent* event) {
    // Closing is the program's to decide: it hears the close and answers it.
    event->ignore();
    flushTyping();
    send({.kind = Kind::Close});
}

}  // namespace desktop
