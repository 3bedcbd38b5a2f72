/*
 * Compares a vendor's 1099 settings before and after an edit and writes a line for each
 * difference. The lines and their count are gathered together and passed to HeadedChangeNote, with
 * a count of 0 when nothing differs. The year is only named in the amount's line, not compared.
 */
#include "vlmap/tax1099/history_change_note.h"

#include "runtime/picture.h"
#include "runtime/text.h"

namespace vlmap::tax1099 {

namespace {

std::string amountText(const rt::Decimal& v) { return rt::CLIP(rt::LEFT(rt::FORMAT(v, "@n20.2"), 20)); }

}  // namespace

VendorChangeNote HistoryChangeNote(const HistorySettings& before, const HistorySettings& now, int year) {
    std::string lines;
    int count = 0;
    auto add = [&](const std::string& line) {
        lines += line + "\r\n";
        ++count;
    };
    if (before.amount != now.amount)
        add("> Amount paid in " + std::to_string(year) + " was changed from " + amountText(before.amount) + " to " +
            amountText(now.amount) + ".");
    // Trailing blanks are clipped first, so padding alone is no change and a blank ID counts as
    // empty, which picks between added, removed and changed.
    const std::string oldID = rt::CLIP(before.federalID), newID = rt::CLIP(now.federalID);
    if (oldID != newID) {
        if (oldID.empty())
            add("> Federal ID of '" + MaskedFederalID(newID) + "' was added.");
        else if (newID.empty())
            add("> Federal ID of '" + MaskedFederalID(oldID) + "' was removed.");
        else
            add("> Federal ID was changed from '" + MaskedFederalID(oldID) + "' to '" + MaskedFederalID(newID) + "'.");
    }
    if (before.form != now.form) {
        static const char* const kForms[] = {"> 1099 Printing turned off", "> 1099 Type switched to 1099-MISC",
                                             "> 1099 Type switched to 1099-INT"};
        // The form number is the index into kForms, so a form above 2 must not reach it; such a
        // change adds no line.
        if (now.form <= 2) add(kForms[now.form]);
    }
    if (before.box != now.box)
        add("> 1099 Box changed from " + std::to_string(before.box) + " to " + std::to_string(now.box));
    return HeadedChangeNote(count, lines);
}

}  // namespace vlmap::tax1099
