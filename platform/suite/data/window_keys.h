#pragma once
// The keys every window of the suite alerts: F7 checks the spelling of the
// window's entries, and the calculator's hot key opens the pop-up calculator
// (GCalc) on the focused control.
//
//     suite::data::AlertWindowKeys(window);                 // once the window is open
//     ...                                                    // in TakeWindowEvent
//     if (suite::data::TakeWindowKeys(window, "en_US")) return cl::Level::Notify;
//
// The calculator asks for its expression in the window "Calculator" (an
// entry ?Expression, OK and Cancel); the first use installs it as GCalc's
// prompt.

#include <string_view>

namespace rt {
class Window;
}

namespace suite::data {

void AlertWindowKeys(rt::Window& window);

// Handles the window's current event when it is one of the two keys; true
// when it was. The calculator is offered on controls the user types in
// that are not read-only; a
// result that is not blank replaces the control's contents, as if typed, and
// is kept in GCALCReturnField. A language without a dictionary is told in a
// message.
bool TakeWindowKeys(rt::Window& window, std::string_view language);

}  // namespace suite::data
