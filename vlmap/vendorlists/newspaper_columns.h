#pragma once
// Rows laid out in newspaper columns: down the first column, then down the
// next. A listing of no more rows than one page holds prints one block of
// balanced columns; a longer one prints full pages first (P lines of A
// columns, column k holding the page's rows P x (k - 1) + 1 to P x k) while
// at least a page's rows remain, then the rest as one balanced block.

#include <cstddef>
#include <vector>

namespace vlmap::vendorlists {

struct ColumnShape {
    std::size_t across = 0;       // A: columns across the page
    std::size_t lines = 0;        // P: lines of a full page
    std::size_t singlePage = 0;   // the most rows printed as one balanced block
};

// One block of lines; each line the rows (0-based) of its slots, left to right.
struct ColumnBlock {
    std::vector<std::vector<std::size_t>> lines{};
    bool fullPage = false;
};

std::vector<ColumnBlock> NewspaperColumns(std::size_t rows, const ColumnShape& shape);

}  // namespace vlmap::vendorlists
