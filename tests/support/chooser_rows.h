#pragma once
// The first column of every row a chooser lists (the account, job or batch
// each row is of), as the window holds it.

#include <string>
#include <vector>

#include "runtime/text.h"
#include "runtime/window/window.h"

namespace vlmtest {

inline std::vector<std::string> chooserRows(const rt::Window& chooser) {
    std::vector<std::string> shown;
    const rt::ListBox& rows = chooser.control(chooser.number("?List")).list();
    for (int row = 1; row <= rows.rowCount(); ++row) shown.push_back(rt::CLIP(rows.cell(row, 1)));
    return shown;
}

}  // namespace vlmtest
