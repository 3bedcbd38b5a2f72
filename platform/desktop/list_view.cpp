// A list drawn as a table over the runtime's rows, with header groups,
// header offsets, cell colours, selected colours and display styles.

#include "desktop/list_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>

#include "desktop/qt_values.h"
#include "runtime/window/control.h"

namespace desktop {

namespace {

constexpr int kSelectedFgRole = Qt::UserRole + 1;
constexpr int kSelectedBgRole = Qt::UserRole + 2;

// A display style's font: its own parts, the list's where blank.
rt::WindowFont styleFont(const rt::WindowFont& style, const rt::WindowFont& list) {
    rt::WindowFont font = list;
    if (!style.name.empty()) font.name = style.name;
    if (style.size > 0) font.size = style.size;
    if (style.style > 0) font.style = style.style;
    if (style.colour != rt::kNoColour) font.colour = style.colour;
    return font;
}

// A selected cell in its own selected colours, where it has them. A text
// that would not read on its background is made readable: a selected row's
// background darkens (or lightens under a dark text), an unselected cell's
// text does.
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            if (QColor fg = index.data(kSelectedFgRole).value<QColor>(); fg.isValid())
                option->palette.setColor(QPalette::HighlightedText, fg);
            if (QColor bg = index.data(kSelectedBgRole).value<QColor>(); bg.isValid())
                option->palette.setColor(QPalette::Highlight, bg);
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                option->palette.setColor(group, QPalette::Highlight,
                                         readableAgainst(option->palette.color(group, QPalette::Highlight),
                                                         option->palette.color(group, QPalette::HighlightedText)));
            return;
        }
        const QColor bg = option->backgroundBrush.style() != Qt::NoBrush ? option->backgroundBrush.color()
                                                                          : option->palette.color(QPalette::Base);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            option->palette.setColor(group, QPalette::Text, readableAgainst(option->palette.color(group, QPalette::Text), bg));
    }
};

}  // namespace

QString cellText(rt::Align align, const std::string& text) {
    const std::size_t first = align == rt::Align::Left ? 0 : text.find_first_not_of(' ');
    return first == std::string::npos ? QString() : shownValue(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

// The rows of a list as the runtime filled them: the view is virtual, the
// runtime (a browse) holds the page shown.
class RowsModel final : public QAbstractTableModel {
public:
    void show(const rt::ListBox& list, const rt::WindowFont& font) {
        // A page turned keeps the shape of the list: its cells change, no more.
        if (list.rowCount() == list_.rowCount() && list.columns.size() == list_.columns.size() && font == font_ &&
            list.rowCount() > 0) {
            list_ = list;
            emit dataChanged(index(0, 0), index(rowCount({}) - 1, columnCount({}) - 1));
            return;
        }
        beginResetModel();
        list_ = list;
        font_ = font;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : list_.rowCount(); }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : std::max<int>(1, int(list_.columns.size()));
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= list_.rowCount()) return {};
        const rt::ListRow& row = list_.rows[std::size_t(index.row())];
        if (std::size_t(index.column()) >= row.size()) return {};
        const rt::ListCell& cell = row[std::size_t(index.column())];
        const rt::ListColumn* column =
            std::size_t(index.column()) < list_.columns.size() ? &list_.columns[std::size_t(index.column())] : nullptr;
        const rt::WindowFont* style = nullptr;
        if (auto s = list_.styles.find(cell.style); cell.style && s != list_.styles.end()) style = &s->second;
        auto colour = [](QColor c) { return c.isValid() ? QVariant(c) : QVariant(); };
        switch (role) {
            case Qt::DisplayRole:
                // An icon column shows its icons; its text is what chose them.
                if (column && has(column->flags, rt::ColumnFlag::Icon)) return QString();
                return cellText(column ? column->align : rt::Align::Left, cell.text);
            case Qt::TextAlignmentRole: return int(qtAlign(column ? column->align : rt::Align::Left));
            case Qt::ForegroundRole:
                if (QColor c = qtColour(cell.fg); c.isValid()) return c;
                return style ? colour(qtColour(style->colour)) : QVariant();
            case Qt::BackgroundRole: return colour(qtColour(cell.bg));
            case kSelectedFgRole: return colour(qtColour(cell.selectedFg));
            case kSelectedBgRole: return colour(qtColour(cell.selectedBg));
            case Qt::FontRole: return style ? QVariant(qtFont(styleFont(*style, font_))) : QVariant();
            case Qt::DecorationRole:
                if (cell.icon > 0 && std::size_t(cell.icon) <= list_.icons.size())
                    if (QIcon icon = iconOf(list_.icons[std::size_t(cell.icon) - 1]); !icon.isNull()) return icon;
                return {};
            default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || std::size_t(section) >= list_.columns.size()) return {};
        const rt::ListColumn& column = list_.columns[std::size_t(section)];
        if (role == Qt::DisplayRole) return plainCaption(column.header);
        if (role == Qt::TextAlignmentRole) return int(qtAlign(column.headerAlign));
        return {};
    }

private:
    rt::ListBox list_;
    rt::WindowFont font_;
};

GroupHeader::GroupHeader() : QHeaderView(Qt::Horizontal) {
    setSectionsClickable(true);
    setHighlightSections(false);
}

void GroupHeader::showColumns(const rt::ListBox& list, const Scale& scale, bool shown) {
    list_.columns = list.columns;
    list_.groups = list.groups;
    list_.lineHeight = list.lineHeight;
    scale_ = scale;
    const int height = list.headerHeight();
    setVisible(shown && height > 0);
    setFixedHeight(scale.py(height));
    viewport()->update();
}

std::pair<int, int> GroupHeader::groupSpan(int section) const {
    if (section < 0 || std::size_t(section) >= list_.columns.size()) return {-1, -1};
    const int group = list_.columns[std::size_t(section)].group;
    if (group <= 0) return {-1, -1};
    int first = section, last = section;
    while (first > 0 && list_.columns[std::size_t(first) - 1].group == group) --first;
    while (std::size_t(last) + 1 < list_.columns.size() && list_.columns[std::size_t(last) + 1].group == group) ++last;
    return {first, last};
}

QString GroupHeader::groupCaption(int section) const {
    if (groupSpan(section).first < 0) return {};
    const int group = list_.columns[std::size_t(section)].group;
    return std::size_t(group) <= list_.groups.size() ? plainCaption(list_.groups[std::size_t(group) - 1]) : QString();
}

// A grouped column: its group's caption across the group on the upper line,
// its own below. Other columns: their caption on the whole height. The
// caption moves by the column's header offset.
void GroupHeader::paintSection(QPainter* painter, const QRect& rect, int section) const {
    if (std::size_t(section) >= list_.columns.size()) return QHeaderView::paintSection(painter, rect, section);
    const rt::ListColumn& column = list_.columns[std::size_t(section)];
    QRect own = rect;
    if (auto [first, last] = groupSpan(section); first >= 0) {
        const int line = std::min(rect.height(), scale_.py(list_.lineHeight));
        int spanWidth = 0;
        for (int s = first; s <= last; ++s) spanWidth += sectionSize(s);
        QStyleOptionHeader group;
        initStyleOption(&group);
        group.rect = QRect(sectionViewportPosition(first), rect.top(), spanWidth, line);
        group.text = groupCaption(section);
        group.textAlignment = Qt::AlignCenter;
        group.position = QStyleOptionHeader::OnlyOneSection;
        // Each column draws its part of the group's cell, so the cell reads whole.
        painter->save();
        painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), line), Qt::IntersectClip);
        style()->drawControl(QStyle::CE_Header, &group, painter, this);
        painter->restore();
        own.setTop(rect.top() + line);
    }
    QStyleOptionHeader caption;
    initStyleOption(&caption);
    caption.rect = own;
    caption.section = section;
    caption.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_HeaderSection, &caption, painter, this);
    const bool fromLeft = column.headerAlign == rt::Align::Left || column.headerAlign == rt::Align::Center;
    // The style's margin where the caption leaves room for it.
    caption.text = plainCaption(column.header);
    const int spare = own.width() - fontMetrics().horizontalAdvance(caption.text);
    const int margin = std::clamp(spare / 2, 0, style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this));
    caption.rect = own.adjusted(margin, 0, -margin, 0)
                       .translated(scale_.px(fromLeft ? column.headerOffset : -column.headerOffset), 0);
    caption.textAlignment = qtAlign(column.headerAlign);
    style()->drawControl(QStyle::CE_HeaderLabel, &caption, painter, this);
}

ListView::ListView() : rows_(new RowsModel), header_(new GroupHeader) {
    rows_->setParent(this);
    setModel(rows_);
    setHorizontalHeader(header_);
    setItemDelegate(new CellDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    // The runtime's browse holds the page; scrolling asks it, as the keys do
    // (the window's view turns a press on the scroll bar into a key).
    // Sideways the list scrolls on its own, a pixel at a time, as a Windows
    // list does: the program never hears of it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The room below the last whole row is the rows' own white, not the window's.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

std::pair<QColor, QColor> ListView::cellColours(int row, int column, bool selected) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    if (selected) option.state |= QStyle::State_Selected;
    static_cast<CellDelegate*>(itemDelegate())->initStyleOption(&option, rows_->index(row, column));
    if (selected) return {option.palette.color(QPalette::HighlightedText), option.palette.color(QPalette::Highlight)};
    const QColor bg = option.backgroundBrush.style() != Qt::NoBrush ? option.backgroundBrush.color()
                                                                     : option.palette.color(QPalette::Base);
    return {option.palette.color(QPalette::Text), bg};
}

std::pair<int, int> ListView::rowsRoom() const {
    const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    return {frameWidth() + viewportMargins().left(), width() - frameWidth() - bar};
}

std::pair<int, int> ListView::columnShown(int column) const {
    if (column < 1 || column > header_->count()) return {};
    const auto [first, last] = rowsRoom();
    const int left = first + header_->sectionPosition(column - 1) - header_->offset();
    return {std::max(left, first), std::min(left + header_->sectionSize(column - 1), last)};
}

std::pair<int, int> ListView::columnText(int column) const {
    const auto [left, right] = columnShown(column);
    if (right <= left) return {};
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return {left + margin, right - margin};
}

void ListView::updateGeometries() {
    QTableView::updateGeometries();
    // The room below the last whole row stays blank: no row is cut in half.
    if (const int line = verticalHeader()->defaultSectionSize(); line > 0) {
        const QMargins margins = viewportMargins();
        const int spare = std::max(0, contentsRect().height() - margins.top()) % line;
        if (margins.bottom() != spare) setViewportMargins(margins.left(), margins.top(), margins.right(), spare);
    }
    // A full page of a longer list: the thumb stands where the page does.
    if (QScrollBar* bar = verticalScrollBar(); page_ >= 0 && bar->maximum() == 0) {
        const QSignalBlocker quiet(bar);
        bar->setRange(0, 2);
        bar->setPageStep(1);
        bar->setValue(page_);
    }
}

void ListView::showRows(const rt::Control& control, const Scale& scale) {
    const rt::ListBox& list = control.list();
    rows_->show(list, control.effectiveFont());
    // A list one row high (a drop-down's place) has no room for its header
    // above the row: it shows the row.
    header_->showColumns(list, scale, control.bounds().height >= list.headerHeight() + list.lineHeight);
    // A list two rows high or more has a scroll bar, as the module's lists
    // have on Windows, and one along its foot when its columns are wider
    // than the room beside it. Its rows fit whole in the room the frame,
    // header and bars leave, and a page that fills it shows where it stands
    // among the rest.
    const rt::Bounds at = control.bounds();
    const int visible = list.rowsVisible(at.width, at.height);
    const auto bar = list.scrollsDown(at.height) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != bar) setVerticalScrollBarPolicy(bar);
    const auto sideways = list.scrollsSideways(at.width, at.height) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (horizontalScrollBarPolicy() != sideways) setHorizontalScrollBarPolicy(sideways);
    const int page = visible < 2 || list.rowCount() != visible || !(list.moreBefore || list.moreAfter) ? -1
                     : !list.moreBefore                                                                 ? 0
                     : !list.moreAfter                                                                  ? 2
                                                                                                        : 1;
    if (page != page_) {
        page_ = page;
        updateGeometries();
    }
    int line = scale.py(list.lineHeight);
    const int foot = sideways == Qt::ScrollBarAlwaysOn ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    if (const int room = contentsRect().height() - (header_->isHidden() ? 0 : header_->height()) - foot; visible > 0)
        line = std::max(1, std::min(line, room / visible));
    if (verticalHeader()->defaultSectionSize() != line) verticalHeader()->setDefaultSectionSize(line);
    // Icons fit in their row.
    if (const int icon = std::min(16, line - 2); iconSize().height() != icon) setIconSize(QSize(icon, icon));
    resizable_.assign(list.columns.size(), false);
    for (std::size_t col = 0; col < list.columns.size(); ++col) {
        resizable_[col] = has(list.columns[col].flags, rt::ColumnFlag::Resizable);
        const auto mode = resizable_[col] ? QHeaderView::Interactive : QHeaderView::Fixed;
        if (header_->sectionResizeMode(int(col)) != mode) header_->setSectionResizeMode(int(col), mode);
        if (const int width = scale.px(list.columns[col].width); header_->sectionSize(int(col)) != width)
            header_->resizeSection(int(col), width);
    }
    // The selection bar in the list's own selected colours, where it has them,
    // else in the window's (a colour taken away goes back to the window's).
    QPalette colours = palette();
    const QPalette window = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    auto select = [&](QPalette::ColorRole role, rt::Colour own) {
        const QColor colour = qtColour(own);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colours.setColor(group, role, colour.isValid() ? colour : window.color(group, role));
    };
    select(QPalette::HighlightedText, control.selectedFg);
    select(QPalette::Highlight, control.selectedBg);
    if (colours != palette()) setPalette(colours);
    // Nor for a part of the row before: it shows its selected row alone.
    if (header_->isHidden())
        for (int row = 0; row < rows_->rowCount({}); ++row) setRowHidden(row, row != list.selected - 1);
    if (list.selected > 0) {
        if (currentIndex().row() != list.selected - 1 || !selectionModel()->hasSelection()) {
            selectRow(list.selected - 1);
            scrollTo(rows_->index(list.selected - 1, 0));
        }
    } else {
        clearSelection();
    }
}

void ListView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

ListPlace ListView::placeAt(QPoint at) const {
    if (const QPoint h = header_->mapFrom(this, at); header_->isVisible() && header_->rect().contains(h)) {
        const int section = header_->logicalIndexAt(h.x());
        return {0, section + 1,
                section >= 0 && header_->sectionViewportPosition(section) + header_->sectionSize(section) - h.x() <= 3};
    }
    const QPoint v = viewport()->mapFrom(this, at);
    if (!viewport()->rect().contains(v)) return {};
    const QModelIndex index = indexAt(v);
    return {index.isValid() ? index.row() + 1 : -1, columnAt(v.x()) + 1, false};
}

int ListView::resizableAt(const ListPlace& place) const {
    const bool resizable = place.row == 0 && place.divider && place.column >= 1 &&
                           std::size_t(place.column) <= resizable_.size() && resizable_[std::size_t(place.column) - 1];
    return resizable ? place.column : 0;
}

}  // namespace desktop
