// A window drawn without a person: saved as a picture, and its layout checked.

#include <QAbstractButton>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "desktop/desktop.h"
#include "desktop/group_frame.h"
#include "desktop/list_view.h"
#include "desktop/qt_values.h"
#include "desktop/window_view.h"
#include "runtime/picture.h"
#include "runtime/window/window.h"

namespace desktop {

namespace {

const char* kindName(rt::ControlKind kind) {
    static constexpr const char* kNames[] = {"entry", "prompt",    "string", "button", "check", "option",  "radio",
                                             "spin",  "combo",     "drop list", "drop combo", "list", "sheet", "tab",
                                             "group", "panel",     "image",  "region", "text box", "progress bar",
                                             "toolbar", "line"};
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
// Pixels a box without a caption leaves between its top line and its first
// row (a captioned box's caption keeps its rows further down).
constexpr int kClearOfTopLine = 5;
// Pixels a total's figures may end from its column's edge: the list's frame
// and the cells' margin lie between them.
constexpr int kColumnSlack = 6;

struct TextRoom {
    QString text;    // as drawn
    int room = 0;    // the pixels across it is drawn in
    QFont font;
    int height = 0;  // a text that wraps: the pixels down it has; 0 for one line
};

QString trailingBlanksCut(QString text) {
    while (text.endsWith(' ')) text.chop(1);
    return text;
}

// The pixels across an entry shows its text in, as the style lays it out:
// inside its frame, less the line edit's own margin of 2 pixels each side.
int entryRoom(const QLineEdit& entry) {
    QStyleOptionFrame option;
    option.initFrom(&entry);
    option.rect = entry.contentsRect();
    option.lineWidth = entry.hasFrame() ? entry.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &entry) : 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = entry.textMargins();
    return entry.style()->subElementRect(QStyle::SE_LineEditContents, &option, &entry).width() - margins.left() -
           margins.right() - 2 * 2;
}

// The texts a control shows and the room each has, as the style draws them:
// a button's, check box's or radio's caption, a prompt, a string's text, an
// entry's text, a group's caption, a list's column headers, header groups
// and cells.
std::vector<TextRoom> textsOf(const rt::Control& c, QWidget* w) {
    const QStyle* style = w->style();
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty())
        return {{plainCaption(c.text), captionRoom(*button), button->font()}};
    if (auto* label = qobject_cast<QLabel*>(w); label && c.kind() == rt::ControlKind::Prompt)
        return {{label->text(), label->contentsRect().width(), label->font(), label->contentsRect().height()}};
    // A figure is measured itself: too wide for its box, it shows as marks.
    if (auto* label = qobject_cast<QLabel*>(w); label && isAmount(c))
        return {{shownValue(c.text).trimmed(), label->contentsRect().width(), label->font()}};
    if (auto* label = qobject_cast<QLabel*>(w); label && !trailingBlanksCut(label->text()).isEmpty())
        return {{trailingBlanksCut(label->text()), label->contentsRect().width(), label->font()}};
    // An entry's text less the blanks its picture pads it with. A file's or
    // folder's name runs as long as the folders it lies in: it scrolls in
    // its entry, as on Windows.
    if (auto* entry = qobject_cast<QLineEdit*>(w)) {
        const QString text = trailingBlanksCut(entry->text());
        if (text.isEmpty() || text.contains('/') || text.contains('\\')) return {};
        return {{text, entryRoom(*entry), entry->font()}};
    }
    if (auto* box = dynamic_cast<GroupFrame*>(w); box && !box->title().isEmpty())
        return {{box->title(), box->captionRoom(), box->font()}};
    std::vector<TextRoom> texts;
    if (auto* list = dynamic_cast<ListView*>(w)) {
        GroupHeader* header = list->header();
        const int cellMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const int iconWidth = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list) + cellMargin;
        const bool headed = !header->isHidden();
        const bool sideways = list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        const auto [first, last] = list->rowsRoom();
        const rt::ListBox& rows = c.list();
        // Where column `column` stands as the list opens, in the list's own
        // coordinates, the part beyond the rows' room (under the scroll bar)
        // included.
        auto place = [&](int column) {
            const int left = first + header->sectionPosition(column) - header->offset();
            return std::pair{left, left + header->sectionSize(column)};
        };
        // The pixels a text standing in [left, right] less `inset` each side
        // has and is seen whole, as the list opens: the part of it left of
        // where the rows' room ends; none for a text at the right of a place
        // whose right end lies out of sight.
        auto seen = [last](int left, int right, rt::Align align, int inset, int icon) {
            const int width = right - left - 2 * inset - icon;
            switch (align) {
                case rt::Align::Right:
                case rt::Align::Decimal: return right - inset > last ? 0 : width;
                case rt::Align::Center: return std::clamp(2 * (last - inset - (left + right) / 2), 0, width);
                default: return std::clamp(last - inset - (left + inset + icon), 0, width);
            }
        };
        for (int column = 0; column < int(rows.columns.size()); ++column) {
            if (header->sectionSize(column) <= 0) continue;
            const auto [left, right] = place(column);
            // A list that scrolls sideways shows a column out of sight once
            // scrolled to it.
            if (sideways && left >= last) continue;
            const rt::ListColumn& col = rows.columns[std::size_t(column)];
            if (headed)
                texts.push_back({plainCaption(col.header), seen(left, right, col.headerAlign, 0, 0), header->font()});
            if (auto [firstOfGroup, lastOfGroup] = header->groupSpan(column); headed && firstOfGroup == column)
                texts.push_back({header->groupCaption(column),
                                 seen(left, place(lastOfGroup).second, rt::Align::Center, 0, 0), header->font()});
            for (int row = 0; row < rows.rowCount(); ++row) {
                const QModelIndex cell = list->model()->index(row, column);
                if (cell.data().toString().isEmpty()) continue;
                const QVariant font = cell.data(Qt::FontRole);
                const int icon = cell.data(Qt::DecorationRole).isNull() ? 0 : iconWidth;
                texts.push_back({cell.data().toString(), seen(left, right, col.align, cellMargin, icon),
                                 font.isNull() ? list->font() : font.value<QFont>()});
            }
        }
    }
    return texts;
}

// An amount not at the right of its box or column, and a list's text that
// does not read on its background (kReadable), selected or not.
std::vector<std::string> amountAndColourFaults(const rt::Control& c, QWidget* w) {
    std::vector<std::string> faults;
    auto right = [](Qt::Alignment align) { return (align & Qt::AlignRight) != 0; };
    const auto* label = qobject_cast<QLabel*>(w);
    const auto* entry = qobject_cast<QLineEdit*>(w);
    if (isAmount(c) && !right(label ? label->alignment() : entry ? entry->alignment() : Qt::Alignment()))
        faults.push_back(describe(c) + " shows the amount \"" + c.text + "\" away from its right edge");
    auto* list = dynamic_cast<ListView*>(w);
    if (!list) return faults;
    const rt::ListBox& rows = c.list();
    for (int column = 0; column < int(rows.columns.size()); ++column) {
        const rt::ListColumn& col = rows.columns[std::size_t(column)];
        bool amount = false;
        try {
            const rt::Picture picture = rt::Picture::parse(col.picture);
            amount = picture.kind() == rt::Picture::Kind::Number && picture.places() > 0;
        } catch (const rt::PictureError&) {
        }
        if (amount && col.align != rt::Align::Right && col.align != rt::Align::Decimal)
            faults.push_back(describe(c) + " column " + std::to_string(column + 1) + " (\"" +
                             plainCaption(col.header).toStdString() + "\") shows amounts away from its right edge");
        for (int row = 0; row < rows.rowCount(); ++row)
            for (bool selected : {false, true}) {
                const auto [text, background] = list->cellColours(row, column, selected);
                if (const double ratio = contrast(text, background); ratio < kReadable)
                    faults.push_back(describe(c) + " row " + std::to_string(row + 1) + " column " +
                                     std::to_string(column + 1) + (selected ? " selected" : "") + " reads " +
                                     text.name().toStdString() + " on " + background.name().toStdString() + " at " +
                                     std::to_string(ratio).substr(0, 4) + ":1");
            }
    }
    return faults;
}

// What a control draws, in the view: a check box's or radio's mark and
// caption, a prompt's or string's text (they draw nothing around it); the
// whole widget for the others.
QRect drawnRect(QWidget* w) {
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && !qobject_cast<QPushButton*>(w)) {
        const QRect contents(w->pos(), w->size());
        const int room = captionRoom(*button);
        const int text = QFontMetrics(button->font()).horizontalAdvance(button->text().remove('&'));
        return contents.adjusted(0, 0, -std::max(0, room - text), 0);
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty()) return {};
        const QRect text = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), int(label->alignment()),
                                                        label->isEnabled(), label->text());
        return text.intersected(label->contentsRect()).translated(w->pos());
    }
    return w->geometry();
}

// A control drawn across a line or the caption of a group or option box
// holding it, or on the top line of a box without a caption (whose first
// row stands clear below it); empty when it lies clear of them all.
std::string acrossGroupLine(const rt::Window& window, const WindowView& view, const rt::Control& c) {
    const QRect placed = drawnRect(view.widgetOf(c.number()));
    if (placed.isEmpty()) return {};
    for (const rt::Control* box = window.find(c.parent()); box; box = window.find(box->parent())) {
        auto* frame = dynamic_cast<GroupFrame*>(view.widgetOf(box->number()));
        if (!frame || !frame->isVisibleTo(&view) || !frame->framed()) continue;
        const QPoint at = frame->pos();
        const QRect lines = frame->frameRect().translated(at);
        const QRect inside = lines.adjusted(2, frame->title().isEmpty() ? kClearOfTopLine : 2, -2, -2);
        const bool onCaption = placed.intersects(frame->captionRect().translated(at));
        if (onCaption || (placed.intersects(lines) && !inside.contains(placed)))
            return describe(c) + " at " + pixels(placed) + " lies across " + (onCaption ? "the caption of " : "the line of ") +
                   describe(*box) + " at " + pixels(lines);
    }
    return {};
}

// A frame whose line runs through another group's or option box's caption
// (two boxes drawn offset in one place); empty when none does.
std::string frameAcrossCaption(const rt::Window& window, const WindowView& view, const rt::Control& c) {
    auto drawnFrame = [&view](const rt::Control& box) {
        auto* frame = dynamic_cast<GroupFrame*>(view.widgetOf(box.number()));
        return frame && frame->isVisibleTo(&view) && frame->framed() ? frame : nullptr;
    };
    const GroupFrame* frame = drawnFrame(c);
    if (!frame) return {};
    const QRect lines = frame->frameRect().translated(frame->pos());
    const QRect inside = lines.adjusted(2, 2, -2, -2);
    for (int n = 1; n <= window.lastControl(); ++n) {
        const rt::Control* other = window.find(n);
        const GroupFrame* captioned = other && n != c.number() && other->visible() ? drawnFrame(*other) : nullptr;
        if (!captioned || captioned->title().isEmpty()) continue;
        const QRect caption = captioned->captionRect().translated(captioned->pos());
        if (caption.intersects(lines) && !inside.contains(caption))
            return describe(c) + " at " + pixels(lines) + " runs through the caption of " + describe(*other) + " at " +
                   pixels(caption);
    }
    return {};
}

// A total under a list's column whose figures do not end where the part of
// the column a person sees does (within the column's frame and cell
// margins), or whose column is out of sight; empty when they meet or the
// control stands under no column.
std::string awayFromColumn(const rt::Window& window, const WindowView& view, const rt::Control& c) {
    const rt::Control* list = window.find(c.underList);
    if (!list || c.underColumn < 1 || c.underColumn > int(list->list().columns.size())) return {};
    const auto* shown = dynamic_cast<const ListView*>(view.widgetOf(list->number()));
    if (!shown) return {};
    const auto [left, right] = shown->columnShown(c.underColumn);
    if (right <= left)
        return describe(c) + " stands under column " + std::to_string(c.underColumn) + " of " + describe(*list) +
               ", which is out of sight";
    const int column = shown->x() + right;
    const int total = view.widgetOf(c.number())->geometry().right() + 1;
    if (std::abs(column - total) <= kColumnSlack) return {};
    return describe(c) + " ends at " + std::to_string(total) + ", away from column " + std::to_string(c.underColumn) +
           " of " + describe(*list) + " ending at " + std::to_string(column);
}

// A figure standing under a heading (a prompt above it in the same box
// across: the same left edge and width, in the same container) that does not
// end where the heading's text ends; empty when they meet or it stands
// under none.
std::string awayFromHeading(const rt::Window& window, const WindowView& view, const rt::Control& c) {
    if (!isAmount(c)) return {};
    const rt::Control* heading = nullptr;
    for (int n = 1; n <= window.lastControl(); ++n) {
        const rt::Control* p = window.find(n);
        if (!p || p->kind() != rt::ControlKind::Prompt || !p->visible() || p->parent() != c.parent() || p->x != c.x ||
            p->width() != c.width() || p->y >= c.y || (heading && heading->y > p->y))
            continue;
        heading = p;
    }
    if (!heading) return {};
    const QRect text = drawnRect(view.widgetOf(heading->number()));
    const QRect figure = drawnRect(view.widgetOf(c.number()));
    if (text.isEmpty() || figure.isEmpty() || std::abs(text.right() - figure.right()) <= kColumnSlack) return {};
    return describe(c) + " ends at " + std::to_string(figure.right() + 1) + ", away from its heading " +
           describe(*heading) + " ending at " + std::to_string(text.right() + 1);
}

// Controls that hold others: drawn behind what lies in them.
bool holdsOthers(rt::ControlKind kind) {
    using enum rt::ControlKind;
    return kind == Group || kind == Option || kind == Sheet || kind == Tab || kind == Panel || kind == Toolbar ||
           kind == Region;
}

// A control drawn on a list that is not its own (a prompt over the list's
// frame, a button over its rows); empty when it lies clear of every list.
std::string onAList(const std::vector<const rt::Control*>& shown, const WindowView& view, const rt::Control& c) {
    if (holdsOthers(c.kind()) || c.kind() == rt::ControlKind::List) return {};
    const QRect drawn = drawnRect(view.widgetOf(c.number()));
    if (drawn.isEmpty()) return {};
    for (const rt::Control* list : shown)
        if (list->kind() == rt::ControlKind::List && drawn.intersects(view.widgetOf(list->number())->geometry()))
            return describe(c) + " at " + pixels(drawn) + " lies on " + describe(*list) + " at " +
                   pixels(view.widgetOf(list->number())->geometry());
    return {};
}

// A panel that draws nothing: neither a line nor a fill, and no control
// lies in its place for it to stand behind (a rule declared as a panel);
// empty when it draws or holds something.
std::string drawsNothing(const rt::Window& window, const WindowView& view, const rt::Control& c) {
    if (c.kind() != rt::ControlKind::Panel) return {};
    const auto* frame = qobject_cast<const QFrame*>(view.widgetOf(c.number()));
    if (!frame || frame->frameShape() != QFrame::NoFrame || frame->autoFillBackground()) return {};
    const QRect place = frame->geometry();
    for (int n = 1; n <= window.lastControl(); ++n) {
        const rt::Control* other = window.find(n);
        const QWidget* w = other && other->visible() && !holdsOthers(other->kind()) ? view.widgetOf(n) : nullptr;
        if (w && place.intersects(w->geometry())) return {};
    }
    return describe(c) + " at " + pixels(place) + " draws nothing: neither a line, a fill nor a control in its place";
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
    for (const rt::Control* c : shown) {
        if (std::string line = acrossGroupLine(window, view, *c); !line.empty()) faults.push_back(std::move(line));
        if (std::string away = awayFromColumn(window, view, *c); !away.empty()) faults.push_back(std::move(away));
        if (std::string away = awayFromHeading(window, view, *c); !away.empty()) faults.push_back(std::move(away));
        if (std::string through = frameAcrossCaption(window, view, *c); !through.empty())
            faults.push_back(std::move(through));
        if (std::string on = onAList(shown, view, *c); !on.empty()) faults.push_back(std::move(on));
        if (std::string nothing = drawsNothing(window, view, *c); !nothing.empty()) faults.push_back(std::move(nothing));
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect placed = view.widgetOf(shown[i]->number())->geometry();
        if (const QRect drawn = drawnRect(view.widgetOf(shown[i]->number())); !drawn.isEmpty() && !client.contains(drawn))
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
    if (window.title.empty() || window.title.front() == ' ')
        faults.push_back("the window's title \"" + window.title + "\" does not start with what the window is for");
    for (int n = 1; n <= window.lastControl(); ++n) {
        const rt::Control* c = window.find(n);
        QWidget* w = view.widgetOf(n);
        // A control laid out as a speck (a button the popup menu presses) shows nothing to read.
        if (!c || !c->visible() || !w || c->bounds().width < kSpeck || c->bounds().height < kSpeck) continue;
        auto* button = qobject_cast<QAbstractButton*>(w);
        // A button may show a colour alone (a colour's sample).
        if (c->kind() == rt::ControlKind::Button && button->text().isEmpty() && button->icon().isNull() &&
            c->bg == rt::kNoColour)
            faults.push_back(describe(*c) + " shows neither a text nor an icon" +
                             (c->icon.empty() ? std::string() : " (\"" + c->icon + "\")"));
        for (std::string& fault : amountAndColourFaults(*c, w)) faults.push_back(std::move(fault));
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
