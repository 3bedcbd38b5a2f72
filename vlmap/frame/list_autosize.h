#pragma once
// A list column set to the width of its widest content when the user
// double-clicks the divider at the right edge of the column's header.
//
// The header text and every row's text of the column are measured in the
// list's font (a row's display style, where the column takes one, changes
// the parts of the font it names), with the column's indents and its icon
// counted. A column the user may not resize, or of width 0, keeps its width.
//
// A plain member of the window procedure; in the window manager's Init
//
//     autoSize.Init(window);
//     autoSize.AddListBox(window, control("?Browse:1"));
//
// its TakeEvent ends the event when autoSize.TakeEvent() answers true, and
// its Kill calls autoSize.Kill(). ModuleWindow does all three for the lists
// WindowParts::autoSizeLists names.

#include <vector>

namespace rt {
class Window;
}

namespace vlmap {

class ListBoxAutoSizeClass {
public:
    // Once; nothing happens until Kill.
    void Init(rt::Window& window);
    // Registers a list (once; Init first when needed) and alerts the left
    // double click on it.
    void AddListBox(rt::Window& window, int listControl);
    // True when the current event was a double click on the header divider
    // of a registered list, which sized the column there. A double click
    // elsewhere on the list keeps its normal action.
    bool TakeEvent();
    void ResizeColumn(int listControl, int column);
    // Forgets the window and the lists; a later AddListBox starts again.
    void Kill();

private:
    bool registered(int listControl) const;

    rt::Window* window_ = nullptr;  // from Init to Kill
    std::vector<int> lists_;
};

}  // namespace vlmap
