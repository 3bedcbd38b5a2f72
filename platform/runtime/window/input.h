#pragma once
// What the user did, as the user port reports it to the active window. The
// window turns each input into events with the runtime's normal handling
// (a click presses a button, Tab moves the focus, ...).

#include <string>
#include <vector>

namespace rt {

struct UserInput {
    enum class Kind : unsigned char {
        Type,       // text typed into `control`, completing it
        Key,        // key `code` on `control` (0: the control that has the focus)
        Click,      // mouse `code` (keys.h, with modifiers) on `control` at `row`/`column`
        MouseDown,  // the first half of a click: the button stays down
        MouseMove,  // the mouse moves onto `control` at `row`/`column` (0: away from every control)
        MouseUp,    // the button held comes up where the mouse is
        DropDown,   // the list of drop list or combo `control` drops down
        CloseUp,    // the list dropped down closes up
        Choose,     // item `item` of `control`: a list row, drop-list item, tab or radio
        Drag,       // row `row` of `control` dragged onto `target` at `targetRow`, modifiers `code`
        DropFiles,  // `files` dropped on `control` (0: the window)
        Close,      // the user closes the window
        Tick,       // a timer interval passed
        Resize,     // the user gives the window the size `width` by `height`
        ColumnWidth,  // the user drags the right edge of `column` of list `control` to `width`
    };

    Kind kind = Kind::Tick;
    int control = 0;
    std::string text{};
    int code = 0;
    int row = -1;           // a list row; 0 the header, -1 none
    int column = 0;         // a list column; 0 none
    bool divider = false;   // on the divider at a header cell's right edge
    int item = 0;
    int target = 0;
    int targetRow = 0;
    std::vector<std::string> files{};
    int width = 0;   // Resize, ColumnWidth: dialog units
    int height = 0;  // Resize
};

}  // namespace rt
