#pragma once
// The menu a right click on a report's print button opens: preview the
// report to the screen, print it directly to the default printer, or cancel,
// each item with its icon.

namespace rt {
class Window;
}

namespace vlmap {

// Shows the menu; true when the report is to be printed. A direct print
// first turns the preview off (GLO:PRINTPREVIEW 0): the print that follows
// turns it on again when it is done.
bool AskPrintDestination();

// A direct print is for the one press that asked for it: held over the
// press's work, it turns the preview on again when the press is done,
// whether it printed, printed nothing or was refused.
class DirectPrintOnce {
public:
    DirectPrintOnce() = default;
    DirectPrintOnce(const DirectPrintOnce&) = delete;
    DirectPrintOnce& operator=(const DirectPrintOnce&) = delete;
    ~DirectPrintOnce();
};

// The event in hand is a right click on print button `button` of `window`:
// the menu is shown, and a destination chosen presses the button.
void TakePrintMenu(rt::Window& window, int button);

}  // namespace vlmap
