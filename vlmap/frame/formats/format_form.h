#pragma once
// The base of a family's form: one saved format, in the limits file's
// buffer, added, changed, deleted or viewed as GLOBALREQUEST says. It holds
// what every family's form does alike:
//   - a format locked by another user (the family's lock rule) is looked at
//     and printed, never written: OK closes without writing;
//   - a delete asks and deletes without showing the window when the family
//     says so (`deleteAsks`);
//   - "Save and &Print" writes the format as shown and prints it. A write
//     that fails is told (" Saving APLimits"), nothing prints and the edits
//     stay. After an insert the form goes on as a change, so OK updates the
//     format saved and Cancel keeps it. A view, or another user's locked
//     format, prints as stored.
//
//     class UpdateAsOfLimits : public vlmap::FormatForm {
//     public:
//         UpdateAsOfLimits() : FormatForm(kWindow, {.helpTopic = ...}, AsOfFamily()) {}
//     protected:
//         std::vector<vlmap::OnAccepted> Accepted() override {
//             return {{"?SaveAndPrint", [this] { SaveAndPrint(); }}, ...};
//         }
//     };

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/text.h"
#include "vlmap/frame/formats/format_family.h"
#include "vlmap/frame/module_window.h"

namespace vlmap {

class FormatForm : public ModuleWindow {
public:
    FormatForm(const rt::WindowDecl& decl, WindowParts parts, const FormatFamily& family);

    cl::Level TakeCompleted() override;

protected:
    // The format in the buffer is another user's, locked.
    bool LockedByAnother() const;
    bool ViewOnly() const { return OriginalRequest == cl::ViewRecord; }
    void SaveAndPrint();
    // The owner's drop list `use` offers every user id, in id order.
    void FillUsers(const char* use);
    // "Load Defaults" asked; true when the user confirmed.
    static bool ConfirmLoadDefaults();

    // A lookup row for each entry that alerts F2 beside its lookup button
    // ("?APL:VendorFrom" and "?APL:VendorFrom:Lookup"): F2 presses it.
    std::vector<Lookup> Lookups() override;
    // The lookup button of date entry `entry`, where the window has one,
    // offers the calendar on `date` (a date chosen replaces it), refused
    // while the form only views.
    void OfferCalendar(std::vector<Lookup>& rows, const std::string& entry, rt::Date& date);
    // The bar colour's sample `use` shows the format's colour (none below 1);
    // choosing opens the colour chooser (READABILITYBARS) on it.
    void ShowBarColour(const char* use);
    void ChooseBarColour(const char* use);

    const FormatFamily& family;
    const FormatFile formats;
};

}  // namespace vlmap
