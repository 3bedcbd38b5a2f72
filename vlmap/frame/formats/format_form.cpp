/*
 * Runs what the forms of all families share, on the buffer that `formats` points into. Both ways
 * of finishing, OK and SaveAndPrint, ask LockedByAnother before they write. A family's form builds
 * its lookup rows with Lookups and may then pass them to OfferCalendar, which turns the row of a
 * date entry into a calendar.
 */
#include "vlmap/frame/formats/format_form.h"

#include <algorithm>
#include <string>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "vlmap/frame/formats/bar_colour_chooser.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

FormatForm::FormatForm(const rt::WindowDecl& decl, WindowParts parts, const FormatFamily& family)
    : ModuleWindow(decl, std::move(parts)), family(family), formats(family.file()) {
    if (family.deleteAsks) DeleteAction = cl::DeleteMode::Ask;
}

// The qualifier is needed: inside the class the bare name finds only this member, which takes no
// arguments.
bool FormatForm::LockedByAnother() const { return vlmap::LockedByAnother(formats, family.lock); }

cl::Level FormatForm::TakeCompleted() {
    // A locked format ends here as cancelled, and the base class, which would go on to complete
    // the change, is not called.
    if (Request == cl::ChangeRecord && LockedByAnother()) {
        SetResponse(cl::RequestCancelled);
        return cl::Level::Benign;
    }
    return ModuleWindow::TakeCompleted();
}

void FormatForm::SaveAndPrint() {
    Update();
    if (!ViewOnly() && !LockedByAnother()) {
        const bool adding = Request == cl::InsertRecord;
        // A failed write returns before Request changes, so a failed insert is still an insert
        // when the user tries again.
        if ((adding ? formats.file->ADD() : formats.file->PUT()) != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving " + formats.label);
            return;
        }
        // The record now exists, so a second press must PUT it; another ADD would try to insert it
        // again.
        if (adding) Request = cl::ChangeRecord;
    }
    // Copied out because limitId points into the buffer, which the print run may reuse and CLEAR
    // empties.
    const std::uint32_t number = *formats.limitId;
    PrintFormat(family, number);
    formats.file->CLEAR();
    *formats.limitId = number;
    // Reads the printed format back by its number, so the form goes on with that record whatever
    // printing left in the buffer.
    formats.file->GET(formats.file->key("KEYLIMITID"));
    window.display();
}

void FormatForm::FillUsers(const char* use) {
    std::string items;
    USR.CLEAR();
    // Builds one string such as "ABC|DEF", without a leading bar; if SET fails the list is set
    // empty.
    if (USR.SET(USR.key("KEYUSERID")) == 0)
        while (RowRead(USR.NEXT())) items += (items.empty() ? "" : "|") + rt::CLIP(USR.USERID.str());
    window.control(use).list().setItems(items);
}

bool FormatForm::ConfirmLoadDefaults() {
    // Buttons count from 1, so 1 is Yes; the bar in the question breaks its line.
    return rt::MESSAGE("Are you sure you want to replace the displayed|limits with default limits?",
                       "Confirm Loading Default Limits", rt::Icon::Question, "&Yes|&No") == 1;
}

std::vector<Lookup> FormatForm::Lookups() {
    std::vector<Lookup> rows;
    for (int n = 1; n <= window.lastControl(); ++n) {
        const rt::Control& entry = window.control(n);
        const std::string button = entry.useName() + ":Lookup";
        // Both signs are needed: an entry with F2 but no button, or a button but no F2, gets no
        // row.
        if (entry.alerted(rt::keys::F2) && window.find(button)) rows.push_back({.button = button, .entry = entry.useName()});
    }
    return rows;
}

void FormatForm::OfferCalendar(std::vector<Lookup>& rows, const std::string& entry, rt::Date& date) {
    const std::string button = entry + ":Lookup";
    if (!window.find(button)) return;
    auto row = std::find_if(rows.begin(), rows.end(), [&](const Lookup& r) { return r.button == button; });
    // An entry that does not alert F2 has no row yet, so one is added with only its button. The
    // iterator is taken from insert because growing the vector can invalidate the old one.
    if (row == rows.end()) row = rows.insert(rows.end(), {.button = button});
    row->calendar = &date;
    row->needs = Needs::Change;
}

void FormatForm::ShowBarColour(const char* use) {
    window.control(use).bg = *formats.barColor > 0 ? *formats.barColor : rt::kNoColour;
}

void FormatForm::ChooseBarColour(const char* use) {
    // DECIMALVARIABLE carries the present colour to the chooser and its answer back, so it must be
    // set before the call and read straight after.
    DECIMALVARIABLE = rt::Decimal(*formats.barColor);
    READABILITYBARS();
    *formats.barColor = static_cast<std::int32_t>(DECIMALVARIABLE.value().toInt());
    ShowBarColour(use);
}

}  // namespace vlmap
