// A window drawn without a person: saved as a picture, and its layout checked.

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStyleOptionGroupBox>
#include <cmath>
#include <stdexcept>

#include "desktop/desktop.h"
#include "desktop/list_view.h"
#include "desktop/qt_values.h"
#include "desktop/window_view.h"
#include "runtime/window/window.h"

namespace desktop {

namespace {

const char* kindName(rt::ControlKind kind) {
    static constexpr const char* kNames[] = {"entry", "prompt",    "string", "button", "check", "option",  "radio",
                                             "spin",  "combo",     "drop list", "drop combo", "list", "sheet", "tab",
                                             "group", "panel",     "image",  "region", "text box", "progress bar",
                                             "toolbar"};
    return kNames[static_cast<int>(kind)];
}

bool overlap(const rt::Bounds& a, const rt::Bounds& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const rt::Control& c) {
    return std::string(kindName(c.kind())) + " " + std::to_string(c.number()) +
           (c.useName().empty() ? "" : " " + c.useName());
}

std::string pixels(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

constexpr int kSpeck = 4;  // dialog units

struct TextRoom {
    QString text;    // as drawn
    int room = 0;    // the pixels across it is drawn in
    QFont font;
    int height = 0;  // a text that wraps: the pixels down it has; 0 for one line
};

// The texts a control shows and the room each has, as the style draws them:
// a button's, check box's or radio's caption, a prompt, a group's caption,
// a list's column headers and header groups, and the cells of its
// right-aligned (amount) columns.
std::vector<TextRoom> textsOf(const rt::Control& c, QWidget* w) {
    const QStyle* style = w->style();
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty())
        return {{plainCaption(c.text), captionRoom(*button), button->font()}};
    if (auto* label = qobject_cast<QLabel*>(w); label && c.kind() == rt::ControlKind::Prompt)
        return {{label->text(), label->contentsRect().width(), label->font(), label->contentsRect().height()}};
    if (auto* box = qobject_cast<QGroupBox*>(w); box && !box->title().isEmpty()) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = box->alignment();
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        return {{plainCaption(c.text), std::min(label.right(), box->width() - 1) - label.left() + 1, box->font()}};
    }
    std::vector<TextRoom> texts;
    if (auto* list = dynamic_cast<ListView*>(w)) {
        GroupHeader* header = list->header();
        const int cellMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const int iconWidth = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list) + cellMargin;
        const bool headed = !header->isHidden();
        const rt::ListBox& rows = c.list();
        for (int column = 0; column < int(rows.columns.size()); ++column) {
            const int width = header->sectionSize(column);
            if (width <= 0) continue;
            if (headed) texts.push_back({plainCaption(rows.columns[std::size_t(column)].header), width, header->font()});
            if (auto [first, last] = header->groupSpan(column); headed && first == column) {
                int span = 0;
                for (int s = first; s <= last; ++s) span += header->sectionSize(s);
                texts.push_back({header->groupCaption(column), span, header->font()});
            }
            const rt::Align align = rows.columns[std::size_t(column)].align;
            if (align != rt::Align::Right && align != rt::Align::Decimal) continue;
            for (int row = 0; row < rows.rowCount(); ++row) {
                const QModelIndex cell = list->model()->index(row, column);
                const QVariant font = cell.data(Qt::FontRole);
                const int icon = cell.data(Qt::DecorationRole).isNull() ? 0 : iconWidth;
                texts.push_back({cell.data().toString(), width - 2 * cellMargin - icon,
                                 font.isNull() ? list->font() : font.value<QFont>()});
            }
        }
    }
    return texts;
}

}  // namespace

void saveWindowPng(const rt::Window& window, const std::string& path) {
    WindowView view(window, [](rt::UserInput) {});
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    if (!view.grab().save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write the picture " + path);
}

std::vector<std::string> layoutFaults(const rt::Window& window) {
    WindowView view(window, [](rt::UserInput) {});
    const QRect client(0, 0, view.width(), view.height());
    std::vector<const rt::Control*> shown;
    for (int n = 1; n <= window.lastControl(); ++n)
        if (const rt::Control* c = window.find(n); c && c->visible() && view.widgetOf(n)) shown.push_back(c);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect placed = view.widgetOf(shown[i]->number())->geometry();
        if (!client.contains(placed))
            faults.push_back(describe(*shown[i]) + " at " + pixels(placed) + " lies outside the window " +
                             pixels(client));
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const QRect other = view.widgetOf(shown[j]->number())->geometry();
            if (placed.intersects(other) && !overlap(shown[i]->bounds(), shown[j]->bounds()))
                faults.push_back(describe(*shown[i]) + " at " + pixels(placed) + " overlaps " + describe(*shown[j]) +
                                 " at " + pixels(other));
        }
    }
    return faults;
}

std::vector<std::string> textFaults(const rt::Window& window) {
    WindowView view(window, [](rt::UserInput) {});
    std::vector<std::string> faults;
    for (int n = 1; n <= window.lastControl(); ++n) {
        const rt::Control* c = window.find(n);
        QWidget* w = view.widgetOf(n);
        // A control laid out as a speck (a button the popup menu presses) shows nothing to read.
        if (!c || !c->visible() || !w || c->bounds().width < kSpeck || c->bounds().height < kSpeck) continue;
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (c->kind() == rt::ControlKind::Button && button->text().isEmpty() && button->icon().isNull())
            faults.push_back(describe(*c) + " shows neither a text nor an icon" +
                             (c->icon.empty() ? std::string() : " (\"" + c->icon + "\")"));
        for (const TextRoom& text : textsOf(*c, w)) {
            const QFontMetricsF metrics(text.font);
            const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, text.room, 1e6), Qt::TextWordWrap, text.text);
            const double width = text.height ? wrapped.width() : metrics.horizontalAdvance(text.text);
            if (width > text.room || (text.height && wrapped.height() > text.height))
                faults.push_back(describe(*c) + " shows \"" + text.text.toStdString() + "\" " +
                                 std::to_string(int(std::ceil(width))) + " pixels wide in " +
                                 std::to_string(text.room));
        }
    }
    return faults;
}

}  // namespace desktop
