#include "vlmap/frame/sort_header.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace vlmap {

namespace {

using rt::keys::Ctrl;
using rt::keys::MouseLeft;
using rt::keys::Shift;

bool isHeaderKey(int key) { return key == MouseLeft || key == (Shift | MouseLeft) || key == (Ctrl | MouseLeft); }

}  // namespace

void SortHeaderClass::Init(rt::Window& window, int listControl, std::vector<std::string> columnFields) {
    if (region_) return;
    window_ = &window;
    list_ = listControl;
    fields_ = std::move(columnFields);
    rt::Control& region = window.create(rt::ControlKind::Region);
    region.immediate = true;  // hears the button come up over it
    region_ = region.number();
    lastKeyCode_ = MouseLeft;
    sortOrder_ = prevSortOrder_ = pressed_ = 0;
    sorted_.clear();
    headers_.clear();
    for (const rt::ListColumn& c : window.control(listControl).list().columns) headers_.push_back(c.header);
    // A plain click on the list comes here first: on the header it presses
    // the header, on a row it selects the row (TakeEvent).
    window.control(listControl).alert(MouseLeft);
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
    if (event.code == rt::ev::MouseUp && event.control == region_) {
        if (pressed_)
            takeHeaderClicked();
        else
            w.control(region_).hidden = true;
        w.select(list_);
    }
    return 0;
}

// The mouse went down on the list's header, away from a column divider.
bool SortHeaderClass::onHeader() const {
    const rt::MouseInfo& mouse = window_->mouse();
    const rt::Control& list = window_->control(list_);
    int headerHeight = list.list().headerHeight();
    return mouse.x >= list.x && mouse.x <= list.x + list.width() - 1 && mouse.y >= list.y &&
           mouse.y <= list.y + headerHeight - 1 && headerHeight > 0 && !mouse.divider && mouse.column > 0;
}

// The region is laid over the header cell and the cell looks pressed. A
// column of width 0 is never under the mouse.
void SortHeaderClass::takeHeaderPressed(int column) {
    rt::Control& list = window_->control(list_);
    const std::vector<rt::ListColumn>& columns = list.list().columns;
    if (column < 1 || column > static_cast<int>(columns.size()) || columns[column - 1].width <= 0) return;
    if (!FieldInView(columnFieldName(column))) return;
    sortOrder_ = column;
    rt::Control& region = window_->control(region_);
    int left = list.list().columnLeft(column);
    region.x = list.x + left;
    region.y = list.y;
    region.setWidth(std::min(columns[column - 1].width, list.width() - left));
    region.setHeight(list.list().headerHeight());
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
    window_->post(rt::ev::NewSelection, list_);
}

void SortHeaderClass::changeSortOrder() {
    switch (lastKeyCode_) {
        case MouseLeft:
            prevSortOrder_ = sortOrder_ == std::abs(prevSortOrder_) ? -prevSortOrder_ : sortOrder_;
            sorted_ = {{sortOrder_, prevSortOrder_}};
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

void SortHeaderClass::applySortOrder() {
    std::vector<rt::ListColumn>& columns = window_->control(list_).list().columns;
    restoreHeaders();
    std::string order;
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
        const Sorted& s = sorted_[i];
        const std::string sign = s.signedColumn < 0 && -s.signedColumn == s.column ? "-" : "+";
        rt::ListColumn& column = columns[s.column - 1];
        column.header = rt::CLIP(headers_[s.column - 1]) + "[" + sign +
                        (sorted_.size() > 1 ? std::to_string(i + 1) : std::string()) + "]";
        if (!order.empty()) order += ",";
        order += MakeOrderField(sign, fieldOf(s.column), std::string_view(column.picture).substr(0, 10));
    }
    SetSortOrder(order);
}

// The pressed header's text moves one unit right (direction 1) or back (-1).
void SortHeaderClass::showPressed(int column, int direction) {
    pressed_ = direction > 0 ? column : 0;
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

}  // namespace vlmap
