#include "classlib/browse_shading.h"

namespace cl {

void ShadeRow(rt::ListRow& row, int position) {
    for (rt::ListCell& cell : row) {
        cell.fg = rt::kNoColour;
        cell.selectedFg = rt::kNoColour;
        cell.selectedBg = rt::kNoColour;
        cell.bg = position % 2 == 0 ? rt::kButtonFace : rt::kNoColour;
    }
}

void ShadeRows(rt::ListBox& list) {
    for (int n = 1; n <= list.rowCount(); ++n) ShadeRow(list.row(n), n);
}

}  // namespace cl
