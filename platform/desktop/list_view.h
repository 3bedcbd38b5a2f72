#pragma once
// A list control drawn as a table over the rows the runtime holds (the
// port's own header). The view is virtual: a browse fills the page shown and
// scrolling asks the browse, so the scroll bar's presses are the runtime's
// keys, and a full page's thumb shows where the page stands: at the top on
// the first page, at the bottom on the last, between them in the middle.
//
// The header shows the list's header groups on a line of their own above
// their columns' captions; a column's caption moves by its header offset (a
// pressed header's look). Cells show their colours, a selected cell its
// selected colours, and a cell's display style its font and colour.

#include <QHeaderView>
#include <QTableView>

#include "desktop/window_view.h"
#include "runtime/window/list_box.h"

namespace desktop {

class RowsModel;

// A cell's text as the list shows it: a right-aligned column (amounts, whose
// pictures pad them with blanks) shows it without its blanks at either end.
QString cellText(rt::Align align, const std::string& text);

// Where a point of the list lies: row 0 the header, -1 no row; column from
// 1, 0 none; on the divider at a header cell's right edge.
struct ListPlace {
    int row = -1;
    int column = 0;
    bool divider = false;

    friend bool operator==(const ListPlace&, const ListPlace&) = default;
};

class GroupHeader final : public QHeaderView {
public:
    GroupHeader();
    // Shows the header while `shown` and the list has captions.
    void showColumns(const rt::ListBox& list, const Scale& scale, bool shown);
    // The sections of the header group that column `section` stands under
    // (first and last); -1, -1 for a column in no group.
    std::pair<int, int> groupSpan(int section) const;
    QString groupCaption(int section) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override;

private:
    rt::ListBox list_;  // the columns and groups shown (no rows)
    Scale scale_;
};

class ListView final : public QTableView {
public:
    ListView();
    // Shows what the control's list holds now.
    void showRows(const rt::Control& control, const Scale& scale);
    GroupHeader* header() const { return header_; }
    // `at` in the coordinates of the list widget itself.
    ListPlace placeAt(QPoint at) const;
    // The column whose divider is being dragged; 0 none.
    int resizableAt(const ListPlace& place) const;
    // Where the rows are shown across, in the list's own coordinates: inside
    // the frame, left of the scroll bar.
    std::pair<int, int> rowsRoom() const;
    // The part of column `column` (from 1) a person sees, across, in the
    // list's own coordinates: within the rows' room as the list is scrolled
    // sideways now. Empty (right <= left) for a column out of sight or one
    // the list does not have.
    std::pair<int, int> columnShown(int column) const;
    // Where that part shows its cells' text: less the cells' margins.
    std::pair<int, int> columnText(int column) const;
    // A cell's text and background colours as drawn, selected or not.
    std::pair<QColor, QColor> cellColours(int row, int column, bool selected) const;

protected:
    void updateGeometries() override;
    // The selected row stays in view as the list takes its size.
    void resizeEvent(QResizeEvent* event) override;

private:
    RowsModel* rows_;
    GroupHeader* header_;
    std::vector<bool> resizable_;
    // The rows fill the list and are a page of more: where the page stands
    // (0 first, 1 between, 2 last) places the scroll bar's thumb; -1 none.
    int page_ = -1;
};

}  // namespace desktop
