/*
 * Turns a row count into blocks of row indexes, leaving the drawing to the caller. Zero rows give
 * no blocks. The shape needs nonzero across and lines, and singlePage no smaller than a full page
 * less one row, since the first full page is laid out without checking that enough rows exist.
 */
#include "vlmap/vendorlists/newspaper_columns.h"

namespace vlmap::vendorlists {

namespace {

// Rows first..first+count-1 in `across` balanced columns: the first
// count % across columns one row longer.
ColumnBlock balanced(std::size_t first, std::size_t count, std::size_t across) {
    ColumnBlock block;
    const std::size_t longest = (count + across - 1) / across;
    std::vector<std::size_t> starts, heights;
    std::size_t start = first;
    for (std::size_t k = 0; k < across; ++k) {
        // Ten rows in three columns give heights 4, 3, 3 and starts 0, 4, 7, so the lines are 0 4
        // 7, 1 5 8, 2 6 9 and a last line with 3 alone.
        const std::size_t height = count / across + (k < count % across ? 1 : 0);
        starts.push_back(start);
        heights.push_back(height);
        start += height;
    }
    for (std::size_t n = 0; n < longest; ++n) {
        std::vector<std::size_t> line;
        for (std::size_t k = 0; k < across; ++k)
            if (n < heights[k]) line.push_back(starts[k] + n);
        block.lines.push_back(std::move(line));
    }
    return block;
}

ColumnBlock fullPage(std::size_t first, const ColumnShape& shape) {
    ColumnBlock block{.fullPage = true};
    for (std::size_t n = 0; n < shape.lines; ++n) {
        std::vector<std::size_t> line;
        // With 50 lines and three columns, the first line holds first, first + 50 and first + 100.
        for (std::size_t k = 0; k < shape.across; ++k) line.push_back(first + shape.lines * k + n);
        block.lines.push_back(std::move(line));
    }
    return block;
}

}  // namespace

std::vector<ColumnBlock> NewspaperColumns(std::size_t rows, const ColumnShape& shape) {
    std::vector<ColumnBlock> blocks;
    if (rows == 0) return blocks;
    if (rows <= shape.singlePage) {
        blocks.push_back(balanced(0, rows, shape.across));
        return blocks;
    }
    const std::size_t page = shape.across * shape.lines;
    std::size_t first = 0;
    do {
        blocks.push_back(fullPage(first, shape));
        first += page;
    } while (rows - first >= page);
    if (first < rows) blocks.push_back(balanced(first, rows - first, shape.across));
    return blocks;
}

}  // namespace vlmap::vendorlists
