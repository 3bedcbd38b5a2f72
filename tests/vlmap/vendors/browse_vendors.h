#pragma once
// What the vendor browse's tests read off its window.

#include <string>
#include <vector>

#include "runtime/window/window.h"

namespace vendortest {

inline constexpr const char* kVendors = "Accounts Payable Vendors";

// A cell without the blanks its picture pads it with.
inline std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The vendor names the list shows, in order.
inline std::vector<std::string> listedNames(rt::Window& w) {
    std::vector<std::string> names;
    const rt::ListBox& list = w.control("?Browse:1").list();
    for (int r = 1; r <= list.rowCount(); ++r) names.push_back(trimmed(list.cell(r, 2)));
    return names;
}

inline std::string highlightedName(rt::Window& w) {
    const rt::ListBox& list = w.control("?Browse:1").list();
    return list.selected > 0 ? trimmed(list.cell(list.selected, 2)) : "(none)";
}

}  // namespace vendortest
