#pragma once
// The contents of a list, drop list or combo: columns, rows of cells with
// their own colours, icons and styles, and the selected row.
//
// Rows hold the text each cell shows, formatted with the column's picture by
// whoever fills the list, or left plain to be formatted when it is first
// read (CellText). Rows and columns are numbered from 1.

#include <iosfwd>
#include <map>
#include <string>
#include <utility>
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

// How a value left plain is formatted when its cell is read: made once for
// each type of value and picture, and kept for the run, so a cell may be
// copied anywhere and read at any time.
class CellFormat {
public:
    virtual void format(std::string_view plain, std::string& out) const = 0;

protected:
    ~CellFormat() = default;
};

// A cell's text. A list that loads every row at once leaves each value
// plain, to be formatted when the cell is first read: the rows drawn are
// formatted, the rest wait. Whoever reads the text gets it formatted.
class CellText {
public:
    CellText() = default;
    CellText(std::string text) : text_(std::move(text)) {}
    CellText(std::string_view text) : text_(text) {}
    CellText(const char* text) : text_(text) {}
    CellText& operator=(const std::string& text) { return set(text); }
    CellText& operator=(std::string&& text) {
        text_ = std::move(text);
        format_ = nullptr;
        return *this;
    }
    CellText& operator=(std::string_view text) { return set(text); }
    CellText& operator=(const char* text) { return set(text); }

    // The text shown: formatted now when it was left plain.
    const std::string& str() const {
        if (format_) formatNow();
        return text_;
    }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    std::size_t size() const { return str().size(); }
    std::string substr(std::size_t at, std::size_t count = std::string::npos) const { return str().substr(at, count); }
    std::size_t find(std::string_view part, std::size_t at = 0) const { return str().find(part, at); }
    bool empty() const { return str().empty(); }
    char front() const { return str().front(); }
    const char* c_str() const { return str().c_str(); }
    void clear() { *this = std::string_view(); }
    friend bool operator==(const CellText& a, std::string_view b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const CellText& text);

    // The text to write in place, no longer waiting for its format.
    std::string& edit() {
        format_ = nullptr;
        return text_;
    }
    // The text now holds a plain value, formatted by `format` when read.
    void formatWhenRead(const CellFormat& format) { format_ = &format; }

private:
    CellText& set(std::string_view text) {
        text_.assign(text);
        format_ = nullptr;
        return *this;
    }
    void formatNow() const;

    mutable std::string text_;
    mutable const CellFormat* format_ = nullptr;
};

struct ListCell {
    CellText text{};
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
    // (two with header groups), rows follow it. A list two rows high or
    // more has a scroll bar down its right side, as the module's lists have
    // on Windows. A list whose columns are wider than the room its frame and
    // that bar leave scrolls sideways: the bar along its foot takes its
    // height from the rows.
    int headerHeight() const;
    bool scrollsDown(int listHeight) const;
    bool scrollsSideways(int listWidth, int listHeight) const;
    int rowsVisible(int listWidth, int listHeight) const;
    // The room the rows' cells have across (the frame and the scroll bar
    // down the side taken off).
    int rowsWidth(int listWidth, int listHeight) const;
    int columnLeft(int column) const;
    int columnAt(int x) const;  // 0 left of the first or right of the last column
    int groupWidth(int group) const;
};

}  // namespace rt
