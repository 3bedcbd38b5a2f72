#pragma once
// Row shading of the lists that colour their rows: rows 1, 3, 5 … keep the
// list's background, rows 2, 4, 6 … have the system's button-face colour;
// text and selected colours are the list's own.

#include "runtime/window/list_box.h"

namespace cl {

// Every cell of the row, by its position in the page (from 1).
void ShadeRow(rt::ListRow& row, int position);
// Every row of the page.
void ShadeRows(rt::ListBox& list);

}  // namespace cl
