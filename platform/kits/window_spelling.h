#pragma once
// The spelling check of a window (F7): every text entry the user can change
// is checked, and each misspelled word replaced as the chooser decides (by
// default from the suggestions in a popup menu).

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

}  // namespace kits
