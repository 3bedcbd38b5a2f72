#include "vlmap/frame/list_autosize.h"

#include <algorithm>
#include <string>

#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/text_measure.h"
#include "runtime/window/window.h"

namespace vlmap {

namespace {

// A row's display style changes the parts of the list's font it names.
rt::WindowFont styled(rt::WindowFont font, const rt::WindowFont& style) {
    if (!style.name.empty()) font.name = style.name;
    if (style.size > 0) font.size = style.size;
    if (style.style > 0) font.style = style.style;
    if (style.charset > 0) font.charset = style.charset;
    return font;
}

// A cell's text left-justified, without blanks either side.
std::string justified(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : rt::CLIP(std::string_view(text).substr(first));
}

}  // namespace

void ListBoxAutoSizeClass::Init(rt::Window& window) {
    if (!window_) window_ = &window;
}

void ListBoxAutoSizeClass::AddListBox(rt::Window& window, int listControl) {
    Init(window);
    if (registered(listControl)) return;
    lists_.push_back(listControl);
    window_->control(listControl).alert(rt::keys::MouseLeft2);
}

bool ListBoxAutoSizeClass::registered(int listControl) const {
    return std::find(lists_.begin(), lists_.end(), listControl) != lists_.end();
}

bool ListBoxAutoSizeClass::TakeEvent() {
    if (!window_) return false;
    const rt::Event& event = window_->event();
    // A double click off the dividers keeps its own meaning: the row is
    // chosen and the list accepted.
    if (event.code == rt::ev::PreAlertKey && window_->keyCode() == rt::keys::MouseLeft2 && registered(event.control) &&
        !window_->mouse().divider)
        window_->keepKeyAction();
    if (event.code != rt::ev::AlertKey || window_->keyCode() != rt::keys::MouseLeft2 || !registered(event.control) ||
        !window_->mouse().divider)
        return false;
    ResizeColumn(event.control, window_->mouse().column);
    return true;
}

void ListBoxAutoSizeClass::ResizeColumn(int listControl, int column) {
    if (!window_ || !registered(listControl)) return;
    const rt::Control& control = window_->control(listControl);
    rt::ListBox& list = window_->control(listControl).list();
    if (column < 1 || column > static_cast<int>(list.columns.size())) return;
    rt::ListColumn& col = list.columns[column - 1];
    if (!rt::has(col.flags, rt::ColumnFlag::Resizable) || col.width <= 0) return;

    const rt::TextMeasure& measure = rt::textMeasure();
    const rt::WindowFont listFont = control.effectiveFont();
    int widest = 0;
    if (!col.header.empty()) widest = measure.width(col.header, listFont, window_->font) + 2 + 2 * col.headerOffset;
    for (int row = 1; row <= list.rowCount(); ++row) {
        rt::WindowFont font = listFont;
        const rt::ListRow& cells = list.row(row);
        const int style = column <= static_cast<int>(cells.size()) ? cells[column - 1].style : 0;
        if (rt::has(col.flags, rt::ColumnFlag::Style))
            if (auto it = list.styles.find(style); it != list.styles.end()) font = styled(font, it->second);
        int cell = measure.width(justified(list.cell(row, column)), font, window_->font) + 2 * col.offset;
        if (rt::has(col.flags, rt::ColumnFlag::Icon)) cell += list.lineHeight - listFont.size + font.size;
        widest = std::max(widest, cell + 1);
    }
    col.width = widest;
}

void ListBoxAutoSizeClass::Kill() {
    window_ = nullptr;
    lists_.clear();
}

}  // namespace vlmap
