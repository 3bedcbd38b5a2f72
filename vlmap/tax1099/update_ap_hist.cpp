// UpdateAPHist: the 1099 history form.

#include "vlmap/tax1099/update_ap_hist.h"

#include <string>

#include "classlib/requests.h"
#include "kits/auto_entry.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/change_only.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/frame/signed_on_user.h"
#include "vlmap/tax1099/form_boxes.h"
#include "vlmap/tax1099/history_change_note.h"
#include "vlmap/tax1099/tax1099_state.h"
#include "vlmap/vendors/browse_ap_vendor.h"

namespace vlmap::tax1099 {

namespace {

using cl::Level;

// Goes to PrimeForm together with the three APH fields it applies to.
constexpr int kHistoryKey = rt::keys::Ctrl + 'H';

// One window edits two records: the APH controls belong to the history, the APV ones to the
// vendor, so a change to form, box or Federal ID alters the vendor for all years. The radio values
// 0, 1 and 2 are what APV.Print1099 holds, and TakeCompleted counts on 1 meaning 1099-MISC. The
// rest of the class finds controls by these use names as plain strings, so a renamed control must
// be renamed there too.
const rt::WindowDecl kHistoryWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "",
        .procedure = "UpdateAPHist",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 260, 130},
        .controls = {
            {.kind = Prompt, .use = "?APH:VendorID:Prompt", .text = "Vendor", .at = {8, 8, 60, 10}},
            {.kind = Entry, .use = "?APH:VendorID", .at = {72, 7, 36, 11}, .picture = "@n_6b"},
            {.kind = Button, .use = "?LookupVendor", .text = "...", .at = {110, 6, 14, 13}},
            {.kind = String, .use = "?APV:VendorName", .at = {128, 8, 124, 10}, .picture = "@s50"},
            {.kind = Prompt, .use = "?APH:Year:Prompt", .text = "Year", .at = {8, 22, 60, 10}},
            {.kind = Entry, .use = "?APH:Year", .at = {72, 21, 30, 11}, .picture = "@n_4"},
            {.kind = Prompt, .use = "?APH:Amount:Prompt", .text = "Amount Paid", .at = {8, 36, 60, 10}},
            {.kind = Entry, .use = "?APH:Amount", .at = {72, 35, 80, 11}, .picture = "@n-21.2b"},
            {.kind = Option, .use = "?APV:Print1099", .at = {8, 50, 90, 36}},
            {.kind = Radio, .use = "?APV:Print1099:Radio1", .text = "Don't Print 1099", .at = {12, 54, 80, 10},
             .parent = "?APV:Print1099", .value = "0"},
            {.kind = Radio, .use = "?APV:Print1099:Radio2", .text = "Print 1099-MISC", .at = {12, 64, 80, 10},
             .parent = "?APV:Print1099", .value = "1"},
            {.kind = Radio, .use = "?APV:Print1099:Radio3", .text = "Print 1099-INT", .at = {12, 74, 80, 10},
             .parent = "?APV:Print1099", .value = "2"},
            {.kind = Prompt, .use = "?APV:Print1099Box:Prompt", .text = "Print Amount Paid in Box",
             .at = {104, 52, 90, 10}},
            {.kind = Entry, .use = "?APV:Print1099Box", .at = {196, 51, 20, 11}, .picture = "@n3b"},
            {.kind = Button, .use = "?OK", .text = "&OK", .at = {148, 110, 48, 14}, .flags = DefaultButton,
             .tip = "Accept data and close the window"},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {204, 110, 48, 14},
             .tip = "Cancel operation"},
            {.kind = Prompt, .use = "?APV:FederalID:Prompt", .text = "Federal ID", .at = {104, 68, 60, 10}},
            {.kind = Entry, .use = "?APV:FederalID", .at = {168, 67, 84, 11}, .picture = "@s15"},
        }};
}();

// Leaves the vendor in APV, or a blank record when the number is zero or not on file. The second
// CLEAR matters because the key value was put in the buffer first: without it a failed fetch would
// leave the typed number in APV.VendorID, and vendorTyped, which tests that field for zero, would
// take the vendor as found. Vendor edits not yet saved are lost here.
void readVendor(uint32_t vendorID) {
    APV.CLEAR();
    APV.VendorID = vendorID;
    if (vendorID == 0 || Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) != 0) APV.CLEAR();
}

// Taken once in SetUp and again for the change note, so both sides of the comparison are built
// from the same four fields.
HistorySettings settingsNow() {
    return {APH.Amount.value(), APV.FederalID.str(), APV.Print1099, APV.Print1099Box};
}

// Another record of the vendor and year than the one in the buffer.
bool yearTakenElsewhere() {
    // The GET overwrites the history buffer, so the user's entries are copied out first and put
    // back whether or not a record was found. On a change the lookup can find the very record
    // being edited; the RecordID comparison keeps that from counting as a duplicate.
    const APHISTRecord mine = APH.record();
    const bool taken = APH.GET(APH.key("KEYVENDORYEAR")) == 0 && APH.RecordID != mine.RecordID;
    APH.record() = mine;
    return taken;
}

// The form for one history record and the vendor behind it. SetUp checks the user, loads both
// buffers and remembers the starting settings; the accepted handlers keep APV in step with
// APH.VendorID while the user types; TakeCompleted checks and writes. Each path that changes the
// vendor number, or lets the vendor browse use APV, must end in readVendor, because OK saves
// whatever APV holds.
class HistoryWindow : public ModuleWindow {
public:
    HistoryWindow()
        : ModuleWindow(kHistoryWindow, {.enterAsTab = true,
                                        .enterTabExcluded = {"?OK"},
                                        .toolbar = false,
                                        .helpTopic = "UpdateAPHist",
                                        .editMenu = true}) {
        for (cl::FileManager* file : {&Access.APHIST, &Access.SYSTEMS, &Access.NOTES, &Access.APVENDOR,
                                      &Access.USERFILE})
            files.Add(*file);
    }

    void PrimeFields() override {
        // A new record starts on the year the 1099 procedures are working on. Clearing APV keeps a
        // vendor left in the buffer by an earlier procedure from showing beside an empty number.
        APH.Year = static_cast<uint16_t>(ModYear);
        APV.CLEAR();
        WindowManager::PrimeFields();
    }

    // OK: the vendor first, then its note, then the library saves the history.
    Level TakeCompleted() override {
        // Other requests, such as a view, skip the checks and the vendor write altogether.
        if (OriginalRequest != cl::InsertRecord && OriginalRequest != cl::ChangeRecord)
            return WindowManager::TakeCompleted();
        // The checks below read the buffers, so these must be brought up to date first.
        Update();
        if (!BoxFitsForm(APV.Print1099, APV.Print1099Box)) {
            rt::MESSAGE("Box " + std::to_string(APV.Print1099Box) + " has no amount on the " +
                            (APV.Print1099 == 1 ? "1099-MISC" : "1099-INT") + ".",
                        "Invalid Box", rt::Icon::Exclamation);
            window.select(control("?APV:Print1099Box"));
            return Level::Notify;
        }
        if (yearTakenElsewhere()) {
            rt::MESSAGE("This vendor already has 1099 history for " + std::to_string(APH.Year) + ".",
                        "Duplicate Year", rt::Icon::Exclamation);
            // On a change the vendor and year controls are disabled, so the cursor goes to the
            // amount instead.
            window.select(control(OriginalRequest == cl::InsertRecord ? "?APH:VendorID" : "?APH:Amount"));
            return Level::Notify;
        }
        // With no vendor number there is no vendor record to write. After a failed write the error
        // text is shown before readVendor, whose fetch could replace it. The reread then drops the
        // form, box and Federal ID typed here and shows the vendor as now on file, and the window
        // stays open so the user can enter them again.
        if (APH.VendorID != 0 && Access.APVENDOR.TryUpdate() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APVendor", "Vendor Not Saved", rt::Icon::Exclamation);
            readVendor(APH.VendorID);
            window.display();
            return Level::Notify;
        }
        if (OriginalRequest == cl::ChangeRecord) addChangeNote();
        return WindowManager::TakeCompleted();
    }

protected:
    Level SetUp() override {
        if (RefusedDelete(OriginalRequest)) return Level::Notify;
        // Viewing needs no vendor right. ReadSignedOnUser has to come first in the test, since
        // USR.VendorAccess is only looked at once it has succeeded.
        if (OriginalRequest != cl::ViewRecord && (!ReadSignedOnUser() || USR.VendorAccess == 0)) {
            rt::MESSAGE("This user is not allowed to make changes|to Vendor records.", "Access Denied",
                        rt::Icon::Exclamation);
            return Level::Notify;
        }
        BindFields(window, APH, APV);
        if (PrimeForm(*this, window, {.file = &Access.APHIST,
                       .historyKey = kHistoryKey,
                       .historyFields = {"?APH:VendorID", "?APH:Year", "?APH:Amount"},
                       .titles = {.insert = "Adding a Vendor Record",
                                  .change = "Changing a Vendor Record",
                                  .view = "Viewing a Vendor Record",
                                  .other = ""}}) != Level::Benign)
            return Level::Notify;
        // This has to follow PrimeForm and precede the snapshot: taken before the vendor is read,
        // the snapshot would hold stale form, box and Federal ID values, and the note would report
        // changes nobody made.
        if (OriginalRequest != cl::InsertRecord) readVendor(APH.VendorID);
        atOpen_ = settingsNow();
        return Level::Benign;
    }

    void WindowOpened() override {
        autoEntry().registerEntry(Procedure(), "APV:FederalID", kits::Entry::Secret);
        // Vendor and year identify the history record, so a change may alter only the amount and
        // the vendor's own settings.
        if (OriginalRequest == cl::ChangeRecord)
            for (const char* use : {"?APH:VendorID", "?LookupVendor", "?APH:Year"}) window.control(use).disabled = true;
        if (OriginalRequest == cl::ViewRecord) {
            for (const char* use : {"?APH:VendorID", "?APH:Amount", "?APV:FederalID"}) window.control(use).readOnly = true;
            window.control("?LookupVendor").disabled = true;
        }
    }

    std::vector<Lookup> Lookups() override {
        // APV carries the number both ways: the seed hands the browse the current number, and
        // takeBack copies the chosen one into the history record.
        return {{.button = "?LookupVendor",
                 .entry = "?APH:VendorID",
                 .procedure = BrowseAPVendor,
                 .seed = [] { APV.VendorID = APH.VendorID; },
                 .takeBack = [] { APH.VendorID = APV.VendorID; }}};
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?APH:VendorID", [this] { return vendorTyped(); }},
                {"?LookupVendor", [this] { lookUpVendor(); }}};
    }

private:
    // A vendor number not on file opens the vendor lookup; without a choice
    // the user stays on the number.
    Level vendorTyped() {
        // An accept-all pass must not open the lookup, and an empty number is let through here.
        if (window.inAcceptAll() || APH.VendorID == 0) return Level::Benign;
        readVendor(APH.VendorID);
        if (APV.VendorID == 0 && !lookUp("?LookupVendor")) {
            // The browse may have left another vendor in APV, so the buffer is read again for the
            // number still in the entry.
            readVendor(APH.VendorID);
            window.display();
            window.select(control("?APH:VendorID"));
            return Level::Notify;
        }
        // After a lookup APH.VendorID may be the chosen vendor rather than the typed one, so the
        // full record is fetched for it.
        readVendor(APH.VendorID);
        window.display();
        return Level::Benign;
    }

    void lookUpVendor() {
        Update();
        APV.CLEAR();
        // The result can be ignored: APH.VendorID holds either the new choice or the old number,
        // and the read below fits both.
        lookUp("?LookupVendor");
        readVendor(APH.VendorID);
        window.display();
    }

    // The note of what changed, when the company keeps notes (1 always,
    // another non-zero value when the user agrees).
    void addChangeNote() {
        const VendorChangeNote note = HistoryChangeNote(atOpen_, settingsNow(), ModYear);
        ReadCompanyRecord();
        if (note.count == 0 || SYS.VendorChangeNotes == 0) return;
        // With a setting of 1 no question is asked; with 2, say, it is, and only the first button,
        // Yes, returns 1 and lets the note be written.
        if (SYS.VendorChangeNotes != 1 &&
            rt::MESSAGE("Add a note describing changes to this Vendor?", "Add Note?", rt::Icon::Question, "&Yes|&No") !=
                1)
            return;
        PrepareVendorChangeNote(APH.VendorID, note);
        // A failed note is reported but does not stop the history from being saved.
        if (NOTE.ADD() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Adding Note");
    }

    HistorySettings atOpen_;
};

}  // namespace

}  // namespace vlmap::tax1099

void UpdateAPHist() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::tax1099::HistoryWindow().Run()); }
