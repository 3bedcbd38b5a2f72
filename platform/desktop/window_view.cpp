// Building a window's widgets and showing what the window holds.

#include "desktop/window_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "desktop/group_frame.h"
#include "desktop/list_view.h"
#include "desktop/page_picture.h"
#include "desktop/qt_values.h"
#include "runtime/fonts/font_metrics.h"
#include "runtime/fonts/font_names.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace desktop {

namespace {

using rt::ControlKind;

constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr std::string_view kDialogFamily = "Liberation Sans";

rt::Font metricsFont(const rt::WindowFont& font) {
    return {font.name.empty() ? "MS Sans Serif" : font.name, font.size > 0 ? double(font.size) : 8.0,
            font.style >= rt::WindowFont::kBold, false};
}

// A caption with its "&" access mark as Qt writes it (the same character).
QString caption(const std::string& text) { return qs(text); }

// A spin box whose steps are the runtime's keys: the runtime steps the value
// and formats it through its picture (a date, an amount), so the box shows
// the runtime's text and takes whatever is typed.
class SpinView final : public QSpinBox {
public:
    explicit SpinView(std::function<void(int)> key) : key_(std::move(key)) {}
    void stepBy(int steps) override { key_(steps > 0 ? rt::keys::Up : rt::keys::Down); }
    void showText(const QString& text) {
        text_ = text;
        lineEdit()->setText(text);
    }

protected:
    QString textFromValue(int) const override { return text_; }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::function<void(int)> key_;
    QString text_;
};

// The tab a control lies on; 0 for none.
int tabOf(const rt::Window& window, const rt::Control& c) {
    for (const rt::Control* p = window.find(c.parent()); p; p = window.find(p->parent()))
        if (p->kind() == ControlKind::Tab) return p->number();
    return 0;
}

// A caption-less option box in a captioned group's place (on the same tab,
// inside the group, its top, left and right within a few dialog units of
// the group's): the group's frame is the one drawn around its radios.
bool inGroupsPlace(const rt::Window& window, const rt::Control& option) {
    constexpr int kNear = 8;  // dialog units
    if (option.kind() != ControlKind::Option || !option.text.empty()) return false;
    const rt::Bounds o = option.bounds();
    const int tab = tabOf(window, option);
    for (int n = 1; n <= window.lastControl(); ++n) {
        const rt::Control* group = window.find(n);
        if (!group || group->kind() != ControlKind::Group || group->text.empty() || !group->present() ||
            tabOf(window, *group) != tab)
            continue;
        const rt::Bounds g = group->bounds();
        const bool inside =
            o.x >= g.x && o.y >= g.y && o.x + o.width <= g.x + g.width && o.y + o.height <= g.y + g.height;
        if (inside && o.x - g.x <= kNear && o.y - g.y <= kNear && g.x + g.width - (o.x + o.width) <= kNear) return true;
    }
    return false;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

}  // namespace

bool isAmount(const rt::Control& c) {
    return (c.kind() == ControlKind::Entry || c.kind() == ControlKind::String) && c.parsedPicture() &&
           c.parsedPicture()->kind() == rt::Picture::Kind::Number;
}

int Scale::px(int units) const { return int(std::lround(units * x)); }
int Scale::py(int units) const { return int(std::lround(units * y)); }

QRect Scale::rect(const rt::Bounds& at) const {
    return QRect(QPoint(px(at.x), py(at.y)), QPoint(px(at.x + at.width) - 1, py(at.y + at.height) - 1));
}

Scale scaleOf(const rt::WindowFont& windowFont) {
    const rt::Font font = metricsFont(windowFont);
    return {rt::averageCharWidth(font) / 4 * kPixelsPerPoint, rt::lineMetrics(font).lineHeight / 8 * kPixelsPerPoint};
}

// The windows declare Segoe UI 9 but were laid out for the classic 8-point
// dialog font, MS Sans Serif 8, whose widths Liberation Sans matches at the
// same size. The dialog faces are drawn as Liberation Sans: MS Sans Serif at
// its size, Segoe UI at eight ninths of it. Other fonts are their shipped
// families at their size.
QFont qtFont(const rt::WindowFont& font) {
    const rt::Font f = metricsFont(font);
    const std::string face = rt::UPPER(f.name);
    const bool classic = face == "MS SANS SERIF" || face == "MICROSOFT SANS SERIF";
    const double points = face == "SEGOE UI" ? f.size * 8 / 9 : f.size;
    QFont q(qs(classic || face == "SEGOE UI" ? std::string(kDialogFamily) : rt::shippedFamily(f.name)));
    // Sized in pixels at 96 to the inch, as the layout is, whatever the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    q.setPointSizeF(std::max(1.0, points * kPixelsPerPoint) * 72 / (screen ? screen->logicalDotsPerInchY() : 96.0));
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setBold(f.bold);
    return q;
}

int captionRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
    int room = button.style()->subElementRect(contents, &option, &button).width();
    if (!button.icon().isNull() && contents == QStyle::SE_PushButtonContents) room -= button.iconSize().width() + 4;
    return room;
}

void showFigure(QLabel& label, const QString& figure) {
    const QFontMetrics metrics(label.font());
    const int room = label.contentsRect().width();
    if (metrics.horizontalAdvance(figure) <= room) {
        if (label.text() != figure) label.setText(figure);
        return;
    }
    const QString marks(std::max(1, room / std::max(1, metrics.horizontalAdvance('#'))), '#');
    if (label.text() != marks) label.setText(marks);
}

// A total under a list's column stands across the part of the column's text
// a person sees as the list draws it now (after its columns were sized, the
// window resized or the list scrolled sideways), at the height of its own
// place: its figures end where the column's end. A column out of sight
// leaves it no room.
QRect WindowView::placeOf(const Item& item) const {
    const auto* list = item.underList ? dynamic_cast<const ListView*>(widgetOf(item.underList)) : nullptr;
    if (!list) return item.placed;
    const auto [left, right] = list->columnText(item.underColumn);
    return QRect(list->x() + left, item.placed.y(), std::max(0, right - left), item.placed.height());
}

void WindowView::placeTotals(int number) {
    for (auto& [n, item] : items_) {
        if (item.underList != number || !item.widget) continue;
        item.widget->setGeometry(placeOf(item));
        if (auto* label = qobject_cast<QLabel*>(item.widget); label && item.figure) showFigure(*label, qs(item.shown));
    }
}

WindowView::WindowView(const rt::Window& window, Sink sink) : sink_(std::move(sink)), scale_(scaleOf(window.font)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(qtFont(window.font));
    build(window);
    refresh(window);
}

QWidget* WindowView::widgetOf(int number) const {
    auto item = items_.find(number);
    return item == items_.end() ? nullptr : item->second.widget;
}

void WindowView::build(const rt::Window& window) {
    for (int n = 1; n <= window.lastControl(); ++n) {
        const rt::Control* c = window.find(n);
        if (!c) continue;
        Item item;
        item.kind = c->kind();
        item.widget = make(*c, item);
        if (item.widget) {
            item.widget->setParent(this);
            watch(item.widget, n);
        }
        items_.emplace(n, std::move(item));
    }
}

// The widget of a control kind. Containers are frames behind the controls
// they hold (they come first in the window's order, so they lie below).
QWidget* WindowView::make(const rt::Control& c, Item& item) {
    const int n = c.number();
    switch (c.kind()) {
        case ControlKind::Prompt:
        case ControlKind::String: {
            auto* label = new QLabel;
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(c.kind() == ControlKind::Prompt);  // a prompt wraps its words, as a static text does
            return label;
        }
        case ControlKind::Entry: return new QLineEdit;
        case ControlKind::Button: {
            // A toolbar's buttons are flat and show their icon, else their text.
            if (const rt::Control* bar = c.window().find(c.parent()); bar && bar->kind() == ControlKind::Toolbar) {
                auto* button = new QToolButton;
                button->setAutoRaise(true);
                button->setToolButtonStyle(Qt::ToolButtonFollowStyle);
                return button;
            }
            auto* button = new QPushButton;
            button->setAutoDefault(false);
            return button;
        }
        case ControlKind::Check: return new QCheckBox;
        case ControlKind::Radio: {
            auto* radio = new QRadioButton;
            radio->setAutoExclusive(false);  // the runtime decides which radio is on
            return radio;
        }
        case ControlKind::Option:
        case ControlKind::Group: return new GroupFrame;
        case ControlKind::Spin: {
            auto* spin = new SpinView([this, n](int key) { send({.kind = rt::UserInput::Kind::Key, .control = n, .code = key}); });
            spin->setRange(c.range.low, c.range.high);
            return spin;
        }
        case ControlKind::Combo:
        case ControlKind::DropList:
        case ControlKind::DropCombo: {
            auto* combo = new QComboBox;
            combo->setEditable(c.kind() != ControlKind::DropList);
            QObject::connect(combo, &QComboBox::activated, this, [this, n](int index) {
                send({.kind = rt::UserInput::Kind::Choose, .control = n, .item = index + 1});
            });
            return combo;
        }
        case ControlKind::List: {
            auto* list = new ListView;
            QObject::connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this, n] { placeTotals(n); });
            return list;
        }
        case ControlKind::Sheet: {
            auto* sheet = new QFrame;
            sheet->setFrameShape(QFrame::StyledPanel);
            if (!c.wizard) {
                item.tabs = new QTabBar(sheet);
                item.tabs->setDrawBase(false);
                item.tabs->setExpanding(false);
            }
            return sheet;
        }
        case ControlKind::Panel:
        case ControlKind::Toolbar: {
            auto* frame = new QFrame;
            frame->setFrameShape(c.kind() == ControlKind::Toolbar ? QFrame::StyledPanel : QFrame::NoFrame);
            return frame;
        }
        case ControlKind::Line: {
            auto* rule = new QFrame;
            rule->setFrameShape(c.width() > c.height() ? QFrame::HLine : QFrame::VLine);
            rule->setFrameShadow(QFrame::Sunken);
            return rule;
        }
        case ControlKind::Image: {
            // A report page at its zoom may be larger than the control: it
            // scrolls inside it. Other pictures fill the control.
            auto* area = new QScrollArea;
            area->setFrameShape(QFrame::NoFrame);
            area->setWidgetResizable(true);
            auto* image = new QLabel;
            image->setAlignment(Qt::AlignCenter);
            area->setWidget(image);
            return area;
        }
        case ControlKind::Region: {
            auto* region = new QWidget;
            region->setMouseTracking(c.immediate);
            return region;
        }
        case ControlKind::TextBox: return new QPlainTextEdit;
        case ControlKind::Progress: {
            auto* bar = new QProgressBar;
            bar->setTextVisible(false);
            return bar;
        }
        case ControlKind::Tab: return nullptr;  // a header of its sheet's tab bar
    }
    return nullptr;
}

void WindowView::refresh(const rt::Window& window) {
    setWindowTitle(qs(window.title));
    if (shownIcon_ != window.icon) {
        shownIcon_ = window.icon;
        if (QIcon icon = iconOf(window.icon); !icon.isNull()) setWindowIcon(icon);
    }
    // The person may resize the window (resizeEvent tells the runtime); the
    // size is set again only when the runtime changed it.
    setMinimumSize(scale_.px(window.minWidth), scale_.py(window.minHeight));
    if (const QSize size(scale_.px(window.width()), scale_.py(window.height())); size != shownSize_) {
        shownSize_ = size;
        resize(size);
    }
    alerts_.clear();
    alerts_[0] = window.alerts;
    auto takesFiles = [](const std::vector<std::string>& ids) { return std::ranges::find(ids, "~FILE") != ids.end(); };
    fileDrops_.clear();
    if (takesFiles(window.dropIds)) fileDrops_.push_back(0);
    for (int n = 1; n <= window.lastControl(); ++n)
        if (const rt::Control* c = window.find(n); c && takesFiles(c->dropIds)) fileDrops_.push_back(n);
    bool drops = !window.dropIds.empty();
    for (auto& [n, item] : items_) {
        const rt::Control* c = window.find(n);
        if (!c) {
            if (item.widget) item.widget->hide();
            continue;
        }
        alerts_[n] = c->alerts;
        item.immediate = c->immediate;
        item.dragIds = c->dragIds;
        item.dropIds = c->dropIds;
        drops = drops || !c->dropIds.empty();
        if (item.widget) update(*c, item);
    }
    // Controls the program made after the window opened (a cell's editor).
    for (int n = 1; n <= window.lastControl(); ++n) {
        if (items_.count(n) || !window.find(n)) continue;
        const rt::Control& c = *window.find(n);
        Item item;
        item.kind = c.kind();
        item.widget = make(c, item);
        if (item.widget) {
            item.widget->setParent(this);
            watch(item.widget, n);
            update(c, item);
        }
        alerts_[n] = c.alerts;
        items_.emplace(n, std::move(item));
    }
    setAcceptDrops(drops);
    if (QWidget* focused = widgetOf(window.focus()); focused && focused->isVisible()) focused->setFocus();
}

void WindowView::update(const rt::Control& c, Item& item) {
    QWidget* w = item.widget;
    const rt::Window& window = c.window();
    // Only what changed is set again: each set makes Qt lay out and draw anew.
    item.placed = scale_.rect(c.bounds());
    item.underList = c.underList;
    item.underColumn = c.underColumn;
    if (const QRect placed = placeOf(item); w->geometry() != placed) w->setGeometry(placed);
    if (w->isVisibleTo(this) != c.visible()) w->setVisible(c.visible());
    if (w->isEnabled() != c.enabled()) w->setEnabled(c.enabled());
    if (const QString tip = qs(c.tip); w->toolTip() != tip) w->setToolTip(tip);
    // A button picks its face once its caption and icon are known (below).
    const rt::WindowFont font = c.effectiveFont();
    if (c.kind() != ControlKind::Button && item.font != font) {
        item.font = font;
        if (const QFont f = qtFont(font); w->font() != f) w->setFont(f);
    }
    const std::array<rt::Colour, 3> colours{c.fg, c.font.colour, c.bg};
    QColor fg = qtColour(c.fg);
    if (!fg.isValid()) fg = qtColour(c.font.colour);
    const QColor bg = qtColour(c.bg);
    if (item.colours != colours && (fg.isValid() || bg.isValid() || item.coloured)) {
        QPalette palette = this->palette();
        if (fg.isValid()) palette.setColor(QPalette::WindowText, fg), palette.setColor(QPalette::Text, fg);
        if (bg.isValid()) palette.setColor(QPalette::Window, bg), palette.setColor(QPalette::Base, bg);
        // A list fills its own background (the rows' white under the last row).
        if (c.kind() != ControlKind::List) w->setAutoFillBackground(bg.isValid());
        if (w->palette() != palette) w->setPalette(palette);
        item.coloured = fg.isValid() || bg.isValid();
    }
    item.colours = colours;
    item.shown = rt::shownText(c.text, c.kind() == ControlKind::TextBox);
    // An amount stands at the right of its box, without the blanks its
    // picture pads it with, as a clerk reads a column of figures.
    const bool amount = isAmount(c);
    if (amount) item.shown = trimmed(item.shown);
    item.figure = amount;
    const Qt::Alignment align = amount ? Qt::AlignRight | Qt::AlignVCenter : qtAlign(c.align);
    switch (c.kind()) {
        case ControlKind::Prompt:
        case ControlKind::String: {
            auto* label = static_cast<QLabel*>(w);
            if (label->alignment() != align) label->setAlignment(align);
            if (amount) showFigure(*label, qs(item.shown));
            else label->setText(c.kind() == ControlKind::Prompt ? plainCaption(c.text) : qs(item.shown));
            break;
        }
        case ControlKind::Entry: {
            auto* entry = static_cast<QLineEdit*>(w);
            if (entry->text() != qs(item.shown)) entry->setText(qs(item.shown));
            if (entry->alignment() != align) entry->setAlignment(align);
            entry->setReadOnly(c.readOnly);
            break;
        }
        case ControlKind::Button: {
            auto* button = static_cast<QAbstractButton*>(w);
            if (auto shown = std::make_tuple(c.text, c.icon, font, w->size(), c.defaultButton); item.face != shown) {
                item.face = std::move(shown);
                button->setText(caption(c.text));
                button->setIcon(iconOf(c.icon));
                if (const QFont face = qtFont(font); button->font() != face) button->setFont(face);
            }
            if (auto* tool = qobject_cast<QToolButton*>(w))
                tool->setToolButtonStyle(button->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
            else
                static_cast<QPushButton*>(w)->setDefault(c.defaultButton);
            break;
        }
        case ControlKind::Check: {
            auto* check = static_cast<QCheckBox*>(w);
            check->setText(caption(c.text));
            check->setChecked(c.checked);
            break;
        }
        case ControlKind::Radio: {
            auto* radio = static_cast<QRadioButton*>(w);
            radio->setText(caption(c.text));
            const rt::Control* option = window.find(c.parent());
            bool on = false;
            if (option)
                for (int position = 1; int r = window.itemAt(option->number(), position); ++position)
                    if (r == c.number()) on = option->choice == position;
            radio->setChecked(on);
            break;
        }
        case ControlKind::Option:
        case ControlKind::Group: {
            auto* frame = static_cast<GroupFrame*>(w);
            frame->setTitle(plainCaption(c.text));
            frame->setFramed(!inGroupsPlace(window, c));
            break;
        }
        case ControlKind::Spin: {
            auto* spin = static_cast<SpinView*>(w);
            spin->setRange(c.range.low, c.range.high);
            spin->showText(qs(item.shown));
            spin->setReadOnly(c.readOnly);
            break;
        }
        case ControlKind::Combo:
        case ControlKind::DropList:
        case ControlKind::DropCombo: {
            auto* combo = static_cast<QComboBox*>(w);
            const rt::ListBox& list = c.list();
            QStringList items;
            for (int r = 1; r <= list.rowCount(); ++r) items << shownValue(list.cell(r, 1));
            QStringList current;
            for (int i = 0; i < combo->count(); ++i) current << combo->itemText(i);
            if (items != current) {
                combo->clear();
                combo->addItems(items);
            }
            combo->setCurrentIndex(list.selected - 1);
            if (combo->isEditable()) combo->setEditText(qs(item.shown));
            // The drop-down shows one line; the declared height is the dropped list's.
            w->setGeometry(w->x(), w->y(), w->width(), std::min(w->height(), scale_.py(c.list().lineHeight + 4)));
            break;
        }
        case ControlKind::List: static_cast<ListView*>(w)->showRows(c, scale_); break;
        case ControlKind::Sheet: {
            if (!item.tabs) break;
            QTabBar* tabs = item.tabs;
            QStringList captions;
            for (int position = 1; int tab = window.itemAt(c.number(), position); ++position)
                captions << caption(window.control(tab).text);
            bool same = tabs->count() == captions.size();
            for (int i = 0; same && i < tabs->count(); ++i) same = tabs->tabText(i) == captions[i];
            if (!same) {
                while (tabs->count()) tabs->removeTab(0);
                for (const QString& text : captions) tabs->addTab(text);
            }
            tabs->setCurrentIndex(c.choice - 1);
            tabs->setGeometry(0, 0, w->width(), tabs->sizeHint().height());
            break;
        }
        case ControlKind::Image: {
            // A picture is read again only when its file, zoom or size changed.
            auto* area = static_cast<QScrollArea*>(w);
            auto* image = static_cast<QLabel*>(area->widget());
            const QString drawn = qs(c.text) + '|' + QString::number(c.zoom) + '|' + QString::number(area->width()) +
                                  'x' + QString::number(area->height());
            if (image->property("drawn").toString() == drawn) break;
            image->setProperty("drawn", drawn);
            // By its width, the page leaves room for the scroll bar it needs.
            QSize box = area->size();
            if (c.zoom == rt::Control::kPageWidth) box.rwidth() -= area->verticalScrollBar()->sizeHint().width();
            const QImage page = pagePicture(c.text, c.zoom, box);
            const Qt::ScrollBarPolicy bars = page.isNull() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
            area->setHorizontalScrollBarPolicy(bars);
            area->setVerticalScrollBarPolicy(bars);
            image->setScaledContents(page.isNull());
            // A picture that fills the control asks for no size of its own.
            image->setSizePolicy(page.isNull() ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                                 page.isNull() ? QSizePolicy::Ignored : QSizePolicy::Preferred);
            // A picture the module names ("~pdf.gif") and no file holds is its icon.
            image->setPixmap(!page.isNull()      ? QPixmap::fromImage(page)
                             : isFile(c.text) ? QPixmap(qs(c.text))
                                              : iconOf(c.text).pixmap(area->size()));
            break;
        }
        case ControlKind::TextBox: {
            auto* box = static_cast<QPlainTextEdit*>(w);
            if (box->toPlainText() != qs(item.shown)) box->setPlainText(qs(item.shown));
            box->setReadOnly(c.readOnly);
            break;
        }
        case ControlKind::Progress: {
            auto* bar = static_cast<QProgressBar*>(w);
            bar->setRange(c.range.low, c.range.high);
            bar->setValue(c.progress);
            break;
        }
        default: break;
    }
}

}  // namespace desktop
