#pragma once
// The right-click menu of a window's text entries: Copy, Cut and Paste
// through the clipboard, optionally followed by items of the caller's own.

#include <string_view>

namespace rt {
class Window;
}

namespace vlmap {

// Shows the edit menu for the control that has the focus when the mouse was
// right-clicked on it. Answers -1 when no menu was shown (nothing focused,
// the mouse off the focused entry, nothing to copy or paste) or the menu was
// dismissed; 0 when the focused control is not a text entry or an edit item
// was carried out; 1 or more for the chosen extra item. `extraItems` uses
// the popup item syntax ("Item one|~Item two") and follows a separator.
// A window consumes the right click when the answer is 0 or more.
int EditPopup(rt::Window& window, std::string_view extraItems = {});

}  // namespace vlmap
