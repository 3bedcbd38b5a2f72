#pragma once
// What a sortable header does when the button goes down on it: a tracking
// region laid over the pressed column's header cell, so that it hears the
// mouse leave and come back and the button come up.

#include "runtime/window/window.h"

namespace vlmtest {

// Lays the region over column `column` of `list`'s header, made on first use
// and kept in `region` (0 until then).
inline rt::Control& regionOverHeader(rt::Window& w, const rt::Control& list, int column, int& region) {
    rt::Control& r = region ? w.control(region) : w.create(rt::ControlKind::Region);
    region = r.number();
    r.immediate = true;
    r.hidden = false;
    r.x = list.x + list.list().columnLeft(column);
    r.y = list.y;
    r.setWidth(list.list().columns[std::size_t(column) - 1].width);
    r.setHeight(list.list().headerHeight());
    return r;
}

}  // namespace vlmtest
