#pragma once
// The contents of a list, drop list or combo: columns, rows of cells with
// their own colours, icons and styles, and the selected row.
//
// Rows hold the text each cell shows, already formatted with the column's
// picture by whoever fills the list. Rows and columns are numbered from 1.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/window/appearance.h"
#include "runtime/window/decl.h"

namespace rt {

struct ListColumn {
    std::string header{};
    int width = 0;
    Align align = Align::Left;
    Align headerAlign = Align::Left;
    std::string picture{};
    ColumnFlag flags = ColumnFlag::None;
    int group = 0;         // header group number; 0 none
    int offset = 0;        // indent of the cells' text
    int headerOffset = 0;  // indent of the header's text
};

struct ListCell {
    std::string text{};
    int icon = 0;  // number in the list's icons; 0 none
    Colour fg = kNoColour;
    Colour bg = kNoColour;
    Colour selectedFg = kNoColour;
    Colour selectedBg = kNoColour;
    int style = 0;  // number in the list's styles; 0 the list's font
};

using ListRow = std::vector<ListCell>;

struct ListBox {
    std::vector<ListColumn> columns{};
    std::vector<std::string> groups{};   // caption of header group n is groups[n - 1]
    std::vector<std::string> icons{};    // file of icon n is icons[n - 1]
    std::map<int, WindowFont> styles;  // display styles by number
    std::vector<ListRow> rows{};
    int selected = 0;  // the highlighted row; 0 none
    int column = 1;    // the current column
    int lineHeight = 8;
    // A page of a longer list (a browse reads a page at a time): rows lie
    // before its first row, after its last. Neither: it holds every row.
    bool moreBefore = false;
    bool moreAfter = false;

    static ListBox fromDecl(const ControlDecl& decl);

    int rowCount() const { return static_cast<int>(rows.size()); }
    // Row n; throws std::out_of_range outside 1..rowCount().
    ListRow& row(int n);
    const ListRow& row(int n) const;
    // The text of a cell; empty for a cell the row does not have.
    const std::string& cell(int row, int column) const;
    // One row of one cell per item of "a|b|c".
    void setItems(std::string_view items);
    // The first row with a cell showing `text` (blanks around either side do
    // not count); 0 when there is none.
    int find(std::string_view text) const;

    // Geometry within the list, in dialog units: the header is one line
    // (two with header groups), rows follow it.
    int headerHeight() const;
    int rowsVisible(int listHeight) const;
    int columnLeft(int column) const;
    int columnAt(int x) const;  // 0 left of the first or right of the last column
    int groupWidth(int group) const;
};

}  // namespace rt
