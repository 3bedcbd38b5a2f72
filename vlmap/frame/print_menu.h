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

// The event in hand is a right click on print button `button` of `window`:
// the menu is shown, and a destination chosen presses the button.
void TakePrintMenu(rt::Window& window, int button);

}  // namespace vlmap
