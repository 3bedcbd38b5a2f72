#include "vlmap/frame/sort_header.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace vlmap {

namespace {

using rt::keys::Ctrl;
using rt::keys::MouseLeft;
using rt::keys::Shift;

bool isHeaderKey(int key) { return key == MouseLeft || key == (Shift | MouseLeft) || key == (Ctrl | MouseLeft); }

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Two cells of a column as its order compares them: numbers, dates and
// times by value, text without regard to case. A cell that does not read
// under its picture compares as text.
int compareCells(const std::string& a, const std::string& b, const std::string& picture) {
    auto order = [](const auto& x, const auto& y) { return x < y ? -1 : y < x ? 1 : 0; };
    const char type = static_cast<char>(std::toupper(static_cast<unsigned char>(picture.size() >= 2 ? picture[1] : 'S')));
    try {
        const rt::Picture p = rt::Picture::parse(picture);
        if (type == 'N' || type == 'E') return order(rt::deformatNumber(a, p), rt::deformatNumber(b, p));
        if (type == 'D') return order(rt::deformatDate(a, p), rt::deformatDate(b, p));
        if (type == 'T') return order(rt::deformatTime(a, p), rt::deformatTime(b, p));
    } catch (const std::exception&) {
        // read as text below
    }
    return order(rt::UPPER(trimmed(a)), rt::UPPER(trimmed(b)));
}

}  // namespace

void SortHeaderClass::Init(rt::Window& window, int listControl, std::vector<std::string> columnFields,
                           std::string_view settingsFile, std::string_view procedureName) {
    if (region_) return;
    window_ = &window;
    list_ = listControl;
    fields_ = std::move(columnFields);
    rt::Control& region = window.create(rt::ControlKind::Region);
    region.immediate = true;  // hears the button come up over it
    region_ = region.number();
    lastKeyCode_ = MouseLeft;
    sortOrder_ = prevSortOrder_ = pressed_ = 0;
    press_ = Press::None;
    FirstSortField.clear();
    sorted_.clear();
    headers_.clear();
    for (const rt::ListColumn& c : window.control(listControl).list().columns) headers_.push_back(c.header);
    // A plain click on the list comes here first: on the header it presses
    // the header, on a row it selects the row (TakeEvent).
    window.control(listControl).alert(MouseLeft);
    if (!settingsFile.empty() && !procedureName.empty()) {
        SetStorage(settingsFile, procedureName);
        RestoreSortOrder();
    }
}

void SortHeaderClass::SetAlerts() {
    if (!region_) return;
    window_->alert(Shift | MouseLeft);
    window_->alert(Ctrl | MouseLeft);
}

int SortHeaderClass::TakeEvent() {
    if (!region_) return 0;
    rt::Window& w = *window_;
    const rt::Event& event = w.event();
    const int key = w.keyCode();
    const rt::MouseInfo& mouse = w.mouse();
    if (event.code == rt::ev::PreAlertKey) {
        lastKeyCode_ = key;
        return isHeaderKey(key) ? 1 : 0;
    }
    // Only a list that shows a header sorts by it.
    if (event.code == rt::ev::AlertKey && key == MouseLeft && event.control == list_ &&
        w.control(list_).list().headerHeight() > 0) {
        rt::ListBox& list = w.control(list_).list();
        if (mouse.row == 0 && !mouse.divider) {
            takeHeaderPressed(mouse.column);
            lastKeyCode_ = MouseLeft;
            return 1;
        }
        if (mouse.row > 0 && mouse.row <= list.rowCount()) {
            list.selected = mouse.row;
            w.post(rt::ev::NewSelection, list_);
            return 2;
        }
    }
    if (event.code == rt::ev::AlertKey && isHeaderKey(key) && onHeader()) {
        takeHeaderPressed(mouse.column);
        lastKeyCode_ = key;
        return 1;
    }
    if (ForceFindRecord && (event.code == rt::ev::Accepted || event.code == rt::ev::NewSelection) &&
        event.control == list_)
        keepFirstSortField(w.control(list_).list().selected);
    if (event.control == region_) takeRegionEvent(event.code);
    return 0;
}

// The region over the pressed header follows the mouse: the header looks
// released while the mouse is away from it, pressed while it is back, and
// the button coming up clicks it only while it looks pressed.
void SortHeaderClass::takeRegionEvent(int code) {
    switch (code) {
        case rt::ev::MouseUp:
            if (press_ == Press::Over)
                takeHeaderClicked();
            else
                window_->control(region_).hidden = true;
            press_ = Press::None;
            pressed_ = 0;
            window_->select(list_);
            return;
        case rt::ev::MouseIn:
        case rt::ev::MouseMove:
            if (press_ == Press::Away && mouseInRegion()) {
                showPressed(pressed_, 1);
                press_ = Press::Over;
            }
            return;
        case rt::ev::MouseOut:
            if (press_ == Press::Over && !mouseInRegion()) {
                showPressed(pressed_, -1);
                press_ = Press::Away;
            }
            return;
        default: return;
    }
}

// The mouse lies on the region laid over the pressed header cell.
bool SortHeaderClass::mouseInRegion() const {
    const rt::MouseInfo& mouse = window_->mouse();
    const rt::Bounds b = window_->control(region_).bounds();
    return mouse.x >= b.x && mouse.x < b.x + b.width && mouse.y >= b.y && mouse.y < b.y + b.height;
}

// The mouse went down on the list's header, away from a column divider. A
// list the user cannot see (on a tab not showing) has no header under the
// mouse, whatever list of another tab stands in its place.
bool SortHeaderClass::onHeader() const {
    const rt::MouseInfo& mouse = window_->mouse();
    const rt::Control& list = window_->control(list_);
    if (!list.visible()) return false;
    int headerHeight = list.list().headerHeight();
    return mouse.x >= list.x && mouse.x <= list.x + list.width() - 1 && mouse.y >= list.y &&
           mouse.y <= list.y + headerHeight - 1 && headerHeight > 0 && !mouse.divider && mouse.column > 0;
}

// The region is laid over the header cell and the cell looks pressed. A
// column of width 0 is never under the mouse.
void SortHeaderClass::takeHeaderPressed(int column) {
    rt::Control& list = window_->control(list_);
    const std::vector<rt::ListColumn>& columns = list.list().columns;
    if (!columnShown(column)) return;
    if (!FieldInView(columnFieldName(column))) return;
    sortOrder_ = column;
    rt::Control& region = window_->control(region_);
    int left = list.list().columnLeft(column);
    region.x = list.x + left;
    region.y = list.y;
    region.setWidth(std::min(columns[column - 1].width, list.width() - left));
    region.setHeight(list.list().headerHeight());
    pressed_ = column;
    press_ = Press::Over;
    showPressed(column, 1);
    region.hidden = false;
}

// The button came up on the pressed header: the click counts.
void SortHeaderClass::takeHeaderClicked() {
    sortOrder_ = pressed_;
    window_->control(region_).hidden = true;
    changeSortOrder();
    applySortOrder();
    if (std::abs(prevSortOrder_) != sortOrder_) prevSortOrder_ = sortOrder_;
    showPressed(pressed_, -1);
    if (ForceFindRecord) window_->control(list_).list().selected = FindRecord();
    window_->post(rt::ev::NewSelection, list_);
}

void SortHeaderClass::changeSortOrder() {
    switch (lastKeyCode_) {
        case MouseLeft:
            prevSortOrder_ = sortOrder_ == std::abs(prevSortOrder_) ? -prevSortOrder_ : sortOrder_;
            sorted_ = {{sortOrder_, prevSortOrder_}};
            if (ForceFindRecord) keepFirstSortField(window_->control(list_).list().selected);
            return;
        case Ctrl | MouseLeft: {
            auto it = std::find_if(sorted_.begin(), sorted_.end(), [&](const Sorted& s) { return s.column == sortOrder_; });
            if (it == sorted_.end())
                sorted_.push_back({sortOrder_, sortOrder_});
            else
                it->signedColumn = -it->signedColumn;
            return;
        }
        case Shift | MouseLeft: RestoreDefaultSort(); return;
        default: return;
    }
}

// Only an order whose last pressed column is shown applies.
void SortHeaderClass::applySortOrder() {
    std::vector<rt::ListColumn>& columns = window_->control(list_).list().columns;
    if (!columnShown(sortOrder_)) {
        sortOrder_ = std::abs(prevSortOrder_);
        return;
    }
    restoreHeaders();
    std::string order;
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
        const Sorted& s = sorted_[i];
        const std::string sign = s.signedColumn < 0 && -s.signedColumn == s.column ? "-" : "+";
        rt::ListColumn& column = columns[s.column - 1];
        column.header = rt::CLIP(headers_[s.column - 1]) + "[" + sign +
                        (sorted_.size() > 1 ? std::to_string(i + 1) : std::string()) + "]";
        if (!order.empty()) order += ",";
        order += MakeOrderField(sign, fieldOf(s.column), rt::cutChars(column.picture, 10));
    }
    SetSortOrder(order);
}

// The pressed header's text moves one unit right (direction 1) or back (-1).
void SortHeaderClass::showPressed(int column, int direction) {
    rt::ListColumn& c = window_->control(list_).list().columns[column - 1];
    bool towardsLeft = c.headerAlign == rt::Align::Left || c.headerAlign == rt::Align::Center;
    c.headerOffset += towardsLeft ? direction : -direction;
}

void SortHeaderClass::restoreHeaders() {
    std::vector<rt::ListColumn>& columns = window_->control(list_).list().columns;
    for (std::size_t i = 0; i < columns.size() && i < headers_.size(); ++i) columns[i].header = headers_[i];
}

void SortHeaderClass::ClearSort() {
    if (!region_) return;
    restoreHeaders();
    prevSortOrder_ = 0;
    sorted_.clear();
}

void SortHeaderClass::RestoreDefaultSort() {
    ClearSort();
    SetSortOrder("");
}

void SortHeaderClass::Kill() {
    if (!region_) return;
    SaveSortOrder();
    ClearSort();
    window_->destroy(region_);
    region_ = 0;
}

std::string SortHeaderClass::MakeOrderField(std::string_view sign, std::string_view field, std::string_view picture) {
    char type = picture.size() >= 2 ? picture[1] : 'S';
    std::string term(sign);
    if (std::string_view("NnTtDdEe").find(type) != std::string_view::npos) return term + std::string(field);
    return term + "UPPER(" + std::string(field) + ")";
}

bool SortHeaderClass::FieldInView(std::string_view field) { return !field.empty(); }

std::string SortHeaderClass::fieldOf(int column) const {
    return column >= 1 && column <= static_cast<int>(fields_.size()) ? fields_[column - 1] : std::string();
}

std::string SortHeaderClass::columnFieldName(int column) const { return rt::UPPER(fieldOf(column)); }

// A column present at Init, of a width above 0.
bool SortHeaderClass::columnShown(int column) const {
    const std::vector<rt::ListColumn>& columns = window_->control(list_).list().columns;
    return column >= 1 && column <= static_cast<int>(columns.size()) &&
           column <= static_cast<int>(headers_.size()) && columns[column - 1].width > 0;
}

int SortHeaderClass::GetSortColumn() const {
    if (!region_) return 0;
    if (sorted_.empty()) return sortOrder_;
    const Sorted& primary = sorted_.front();
    return primary.signedColumn < 0 && -primary.signedColumn == primary.column ? -primary.column : primary.column;
}

// The primary sort column's value in the row, for FindRecord.
void SortHeaderClass::keepFirstSortField(int row) {
    const rt::ListBox& list = window_->control(list_).list();
    const int column = std::abs(GetSortColumn());
    if (row >= 1 && row <= list.rowCount() && column >= 1) FirstSortField = list.cell(row, column);
}

int SortHeaderClass::FindRecord() const {
    const rt::ListBox& list = window_->control(list_).list();
    const int sortColumn = GetSortColumn();
    const int column = std::abs(sortColumn);
    if (column < 1 || list.rowCount() == 0) return 0;
    const rt::ListColumn& c = list.columns[column - 1];
    const std::string picture(rt::cutChars(c.picture, 10));
    const bool descending = sortColumn < 0;
    // The rows stand in the order's direction; the first not before the
    // value is its row, or where it would stand.
    auto before = [&](const std::string& cell) {
        const int compared = compareCells(cell, FirstSortField, picture);
        return descending ? compared > 0 : compared < 0;
    };
    int row = 1;
    while (row <= list.rowCount() && before(list.cell(row, column))) ++row;
    if (row <= list.rowCount() && compareCells(list.cell(row, column), FirstSortField, picture) == 0) return row;
    if (descending && row > 1) --row;
    return std::min(row, list.rowCount());
}

void SortHeaderClass::SetStorage(std::string_view settingsFile, std::string_view procedureName) {
    settingsFile_ = settingsFile;
    procedureName_ = procedureName;
}

std::string SortHeaderClass::storageKey() const { return "SortHeader_" + std::to_string(list_); }

// A registry root key (2147483648 to 2147483654) stands for storage this
// platform does not have.
bool SortHeaderClass::storageUsable() const {
    if (settingsFile_.empty() || procedureName_.empty()) return false;
    const std::string file = rt::CLIP(settingsFile_);
    const bool number = !file.empty() && file.find_first_not_of("0123456789") == std::string::npos;
    return !(number && file.size() == 10 && file >= "2147483648" && file <= "2147483654");
}

void SortHeaderClass::RestoreSortOrder() {
    if (!storageUsable()) return;
    std::string stored;
    try {
        stored = rt::getIni(rt::CLIP(procedureName_), storageKey(), "", settingsFile_);
    } catch (const rt::FileError&) {
        stored.clear();  // unreadable storage leaves the browse's own order
    }
    SortOrderFromString(stored);
}

void SortHeaderClass::SaveSortOrder() {
    if (!storageUsable()) return;
    try {
        rt::putIni(rt::CLIP(procedureName_), storageKey(), SortOrderToString(), settingsFile_);
    } catch (const rt::FileError&) {
        // an order that cannot be kept is only lost
    }
}

std::string SortHeaderClass::SortOrderToString() const {
    std::string text;
    for (const Sorted& s : sorted_) {
        if (!text.empty()) text += ",";
        if (s.signedColumn < 0 && -s.signedColumn == s.column) text += "-";
        text += columnFieldName(s.column);
    }
    return std::string(rt::cutChars(text, 10240));
}

void SortHeaderClass::SortOrderFromString(std::string_view text) {
    sortOrder_ = prevSortOrder_ = 0;
    sorted_.clear();
    if (text.empty()) {
        restoreHeaders();
        return;
    }
    std::string_view rest = rt::cutChars(text, 255);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        int sign = 1;
        if (!item.empty() && (item.front() == '+' || item.front() == '-')) {
            sign = item.front() == '-' ? -1 : 1;
            item.remove_prefix(1);
        }
        const std::string name = rt::UPPER(trimmed(item));
        for (int column = 1; column <= static_cast<int>(headers_.size()); ++column) {
            if (!columnShown(column) || columnFieldName(column) != name) continue;
            if (FieldInView(name)) {
                sorted_.push_back({column, sign * column});
                sortOrder_ = column;
                prevSortOrder_ = sign * column;
            }
            break;
        }
    }
    applySortOrder();
}

}  // namespace vlmap
