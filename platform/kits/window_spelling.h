#pragma once
// The spelling check of a window (F7): every text entry the user can change
// is checked, and each misspelled word replaced as the chooser decides (by
// default from the suggestions in a popup menu).

#include <string_view>

#include "kits/spell_checker.h"

namespace rt {
class Window;
}

namespace kits {

// Checks the entries, text boxes and combos that are shown, enabled, not
// read-only and show text (no picture or a text picture); a changed entry
// takes its new text as if typed. Answers how many entries were changed.
int CheckWindowSpelling(rt::Window& window, const SpellChecker& checker,
                        const CorrectionChooser& choose = chooseFromPopup);

// Puts `text` into a control as if the user had typed it there: the variable
// takes it and the control shows it in its picture, then the control gets
// Accepted, or Rejected when the text does not read, so the window's own
// rules for the control run (a corrected word, a calculator's result).
void TakeAsTyped(rt::Window& window, int control, std::string_view text);

}  // namespace kits
