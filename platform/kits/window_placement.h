#pragma once
// Keeping a window on the visible desktop when it opens.

namespace kits {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect&) const = default;
};

// The window moved the least distance that puts it wholly inside the
// desktop's visible area, first shrunk to the desktop's width and height
// where it is larger. Both rectangles are in the same units (pixels).
Rect ds_VisibleOnDesktop(const Rect& window, const Rect& desktop);

}  // namespace kits
