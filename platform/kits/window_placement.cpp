#include "kits/window_placement.h"

#include <algorithm>

namespace kits {

namespace {

// The start of a span of `length` moved into [lo, lo + room).
int fitSpan(int start, int length, int lo, int room) {
    return std::clamp(start, lo, lo + room - length);
}

}  // namespace

Rect ds_VisibleOnDesktop(const Rect& window, const Rect& desktop) {
    Rect placed = window;
    placed.width = std::min(window.width, desktop.width);
    placed.height = std::min(window.height, desktop.height);
    placed.x = fitSpan(window.x, placed.width, desktop.x, desktop.width);
    placed.y = fitSpan(window.y, placed.height, desktop.y, desktop.height);
    return placed;
}

}  // namespace kits
