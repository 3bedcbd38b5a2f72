#include "runtime/window/list_box.h"

#include <ostream>
#include <stdexcept>
#include <utility>

namespace rt {

namespace {

std::string_view trimmed(std::string_view s) {
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

void CellText::formatNow() const {
    const std::string plain = std::move(text_);
    text_.clear();
    const CellFormat* format = std::exchange(format_, nullptr);
    format->format(plain, text_);
}

std::ostream& operator<<(std::ostream& out, const CellText& text) { return out << text.str(); }

ListBox ListBox::fromDecl(const ControlDecl& decl) {
    ListBox list;
    for (const ColumnDecl& c : decl.columns)
        list.columns.push_back({c.header, c.width, c.align, c.headerAlign, c.picture, c.flags, c.group});
    list.groups = decl.groups;
    if (!decl.from.empty()) list.setItems(decl.from);
    return list;
}

ListRow& ListBox::row(int n) {
    if (n < 1 || n > rowCount()) throw std::out_of_range("list row " + std::to_string(n));
    return rows[n - 1];
}

const ListRow& ListBox::row(int n) const { return const_cast<ListBox*>(this)->row(n); }

const std::string& ListBox::cell(int r, int c) const {
    static const std::string none;
    if (r < 1 || r > rowCount() || c < 1 || c > static_cast<int>(rows[r - 1].size())) return none;
    return rows[r - 1][c - 1].text;
}

void ListBox::setItems(std::string_view items) {
    rows.clear();
    for (;;) {
        std::size_t bar = items.find('|');
        rows.push_back({ListCell{std::string(items.substr(0, bar))}});
        if (bar == std::string_view::npos) break;
        items.remove_prefix(bar + 1);
    }
}

int ListBox::find(std::string_view text) const {
    std::string_view wanted = trimmed(text);
    for (int r = 0; r < rowCount(); ++r)
        for (const ListCell& c : rows[r])
            if (trimmed(c.text.str()) == wanted) return r + 1;
    return 0;
}

int ListBox::headerHeight() const {
    bool headers = false, grouped = false;
    for (const ListColumn& c : columns) {
        headers = headers || !c.header.empty();
        grouped = grouped || c.group > 0;
    }
    if (grouped) return 2 * lineHeight;
    return headers ? lineHeight : 0;
}

namespace {

// A Windows scroll bar (17 pixels) and a list's sunken frame (2 pixels each
// side), in dialog units of the dialog fonts.
constexpr int kScrollBar = 10;
constexpr int kFrame = 2;

int wholeRows(int rowsHeight, int lineHeight) { return lineHeight > 0 && rowsHeight > 0 ? rowsHeight / lineHeight : 0; }

}  // namespace

bool ListBox::scrollsDown(int listHeight) const { return wholeRows(listHeight - headerHeight(), lineHeight) >= 2; }

int ListBox::rowsWidth(int listWidth, int listHeight) const {
    return listWidth - kFrame - (scrollsDown(listHeight) ? kScrollBar : 0);
}

bool ListBox::scrollsSideways(int listWidth, int listHeight) const {
    return scrollsDown(listHeight) && columnLeft(static_cast<int>(columns.size()) + 1) > rowsWidth(listWidth, listHeight);
}

int ListBox::rowsVisible(int listWidth, int listHeight) const {
    const int bar = scrollsSideways(listWidth, listHeight) ? kScrollBar : 0;
    return wholeRows(listHeight - headerHeight() - bar, lineHeight);
}

int ListBox::columnLeft(int column) const {
    int x = 0;
    for (int c = 1; c < column && c <= static_cast<int>(columns.size()); ++c) x += columns[c - 1].width;
    return x;
}

int ListBox::columnAt(int x) const {
    int left = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (x >= left && x < left + columns[c].width) return static_cast<int>(c) + 1;
        left += columns[c].width;
    }
    return 0;
}

int ListBox::groupWidth(int group) const {
    int width = 0;
    for (const ListColumn& c : columns)
        if (group > 0 && c.group == group) width += c.width;
    return width;
}

}  // namespace rt
