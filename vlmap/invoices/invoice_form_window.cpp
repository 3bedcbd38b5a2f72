/*
 * Runs what the invoice entry forms have in common, steered by their text table and by the
 * handlers and lookups each form supplies. SetUp binds the controls to APIB, fetches the row and
 * primes the form; the event methods then route accepted controls, keys and dropped files to those
 * handlers. Handlers answer with a Level: Benign lets the next one run, anything else ends the
 * event. Many of them do nothing during OK's pass over all controls (inAcceptAll), so that
 * questions and lookups aren't repeated there. Lookups trade their values through global buffers
 * such as APV and GLM.
 */
#include "vlmap/invoices/invoice_form_window.h"

#include <stdexcept>

#include "classlib/browse_class.h"
#include "classlib/requests.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/record_forms.h"
#include "vlmap/batches/import/invoice_deletion.h"
#include "vlmap/batches/invoice_rows.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/job_by_name.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/frame/user_settings.h"
#include "vlmap/payments/duplicate_check_number.h"
#include "vlmap/invoices/invoice_commands.h"
#include "vlmap/invoices/invoice_lookups.h"
#include "vlmap/invoices/vendor_entry.h"
#include "vlmap/invoices/vendor_warnings.h"
#include "vlmap/vendors/vendor_name_list.h"
#include "vlmap/vendors/vendor_attachments.h"

namespace vlmap {

using cl::Level;

namespace {

// Must equal the number of entries in InvoiceFormTexts::wizardAreas, which setWizardStep indexes
// with it.
constexpr int kLastWizardStep = 4;
constexpr int kHistoryKey = rt::keys::Ctrl + 192;  // Ctrl + `

}  // namespace

Level InvoiceFormWindow::SetUp() {
    BindFields(window, APIB);
    window.bind("?APIB:Discount:2", APIB.Discount);
    window.bind("?EntryWizard", wizard);
    if (OriginalRequest == cl::InsertRecord && APB.Reinsert == 1) InsertAction = cl::InsertMode::PrimeNext;
    // A change writes back the row as it stands now; a view shows it.
    if (OriginalRequest != cl::InsertRecord && Access.APINVB.TryFetch(APIB.key("KEYINVOICEID")) != 0) {
        rt::MESSAGE("This invoice is no longer in the batch.", "Invoice Not Found", rt::Icon::Exclamation);
        return Level::Notify;
    }
    if (Level l = SetUpForm(); l != Level::Benign) return l;
    // The titles take the batch from APB, so the invoice's batch must already stand in that
    // buffer.
    const std::string inBatch = " in Batch (" + std::to_string(APB.BatchID) + ") " + rt::CLIP(APB.Description.str());
    const std::string viewed = "View Record" + inBatch;
    if (PrimeForm(*this, window,
                  {.file = &Access.APINVB,
                   .historyKey = kHistoryKey,
                   .historyFields = {texts.historyFields.begin(), texts.historyFields.end()},
                   .titles = {.insert = "Adding a " + std::string(texts.kind) + inBatch,
                              .change = "Changing a " + std::string(texts.kind) + inBatch,
                              .view = viewed,
                              .other = viewed}}) != Level::Benign)
        return Level::Notify;
    primed();
    return Level::Benign;
}

void InvoiceFormWindow::Ready() {
    readyForm();
    setWizardMode();
    // Only an invoice being changed has its vendor's note alerts shown on opening; on an insert
    // there may be no vendor yet.
    if (OriginalRequest == cl::ChangeRecord) ShowVendorNoteAlerts(APIB.VendorID);
    window.display();
}

Level InvoiceFormWindow::DeleteAgreed() { return batchio::DeleteInvoiceWithRows() ? Level::Benign : Level::Notify; }

void InvoiceFormWindow::initVariant() {
    // TAGQUE2 is shared with other procedures, so it is emptied here and again in Kill, and no
    // tags pass from one form to the next.
    TAGQUE2.free();
    after_ = AcceptedAfter();
    for (OnAccepted& row : after_) {
        // Control names are turned into numbers once, for TakeAccepted to compare. A row without a
        // handler throws here, at the start, rather than when the user first reaches its control.
        row.control = control(row.use);
        if (!row.take) throw std::logic_error(Procedure() + ": no handler after " + row.use);
    }
}

void InvoiceFormWindow::openVariant() {
    readWizardSetting();
    imageArea = window.control("?Image").bounds();
    window.control(texts.headerArea).text =
        "Invoice Header Information     (Proof Reference #" + std::to_string(APIB.InvoiceID) + ")";
    // PrimeForm is given the same key and fields for the history; the alert makes each field
    // report the key.
    for (const char* use : texts.historyFields) window.control(use).alert(kHistoryKey);
}

Level InvoiceFormWindow::Kill() {
    // The wizard flag is read from the settings in openVariant, so a form that never opened must
    // not write its starting value over the user's choice.
    if (Opened()) {
        keepWizardSetting();
        leaving();
    }
    const Level killed = ModuleWindow::Kill();
    TAGQUE2.free();
    return killed;
}

Level InvoiceFormWindow::TakeAccepted() {
    // Noted before the base class acts, so the rows below are matched with this event even if that
    // handling moves the window on to another.
    const int accepted = window.event().control;
    const Level first = ModuleWindow::TakeAccepted();
    if (first != Level::Benign) return first;
    // Rows run in the order of the list, and several may belong to one control. The first that
    // doesn't answer Benign keeps the later ones from running; rows that need the right to change
    // are passed over without it.
    for (const OnAccepted& row : after_)
        if (row.control == accepted && (row.needs != Needs::Change || MayChange()))
            if (Level l = row.take(); l != Level::Benign) return l;
    return Level::Benign;
}

std::vector<Lookup> InvoiceFormWindow::Lookups() {
    std::vector<Lookup> rows;
    // A procedure's number is its position counted from 1. Placing number 3 in an empty list makes
    // three rows and fills the last, at index 2; the gaps wait for their own procedures.
    auto place = [&rows](int number, std::function<void()> procedure) {
        if (int(rows.size()) < number) rows.resize(std::size_t(number));
        rows[std::size_t(number) - 1].procedure = std::move(procedure);
    };
    place(texts.attachmentForm, UPDATEIMAGES);
    place(texts.noteForm, [] {
        // A new note is tied to this invoice before the note form opens; an existing one keeps its
        // own link.
        if (GLOBALREQUEST == cl::InsertRecord) {
            NOTE.FileName = "APInvB";
            NOTE.EntityID = InvoiceEntityID(APIB.InvoiceID);
        }
        UPDATENOTES();
    });
    for (NumberedProcedure& row : procedures()) place(row.number, std::move(row.procedure));
    // Rows without a number are appended after the numbered ones. Added earlier, they would occupy
    // positions that place() then fills with a procedure.
    for (const auto& [entry, button] : texts.lookupKeys)
        rows.push_back({.button = button, .entry = entry, .needs = Needs::Change});
    for (Lookup& row : calendars()) rows.push_back(std::move(row));
    return rows;
}

Level InvoiceFormWindow::TakeFieldEvent() {
    const rt::Event& e = window.event();
    // The text case popup sees the event first, then the form's own keys; only what neither takes
    // goes on to the base class.
    if (textCase().TakeEvent()) return Level::Notify;
    if (e.code == rt::ev::AlertKey && takeKey(e.control, window.keyCode())) return Level::Notify;
    return ModuleWindow::TakeFieldEvent();
}

Level InvoiceFormWindow::TakeWindowEvent() {
    const rt::Event& e = window.event();
    // A drop is turned into a press of ?InsertImage, so dropped and chosen files are attached by
    // the same route. The names wait in dropped_ until filesToAttach collects them.
    if (e.code == rt::ev::Drop && window.dragId() == "~FILE" && attachmentsShown() && MayChange()) {
        dropped_ = window.droppedFiles();
        window.post(rt::ev::Accepted, control("?InsertImage"));
        return Level::Notify;
    }
    return ModuleWindow::TakeWindowEvent();
}

void InvoiceFormWindow::TakeAlertKey(int key) {
    if (key == rt::keys::F10) window.post(rt::ev::Accepted, control("?OK"));
}

void InvoiceFormWindow::allowDropsOnAttachments() {
    if (attachmentsShown())
        window.dropIds = {"~FILE"};
    else
        window.dropIds.clear();
}

std::vector<std::string> InvoiceFormWindow::filesToAttach() {
    // The dropped names are taken out before the question, so refusing it discards them and the
    // next press of the button opens the file chooser.
    std::vector<std::string> files = std::move(dropped_);
    dropped_.clear();
    if (files.empty()) return ChooseAttachmentFiles();
    const std::string these = files.size() > 1 ? "these files" : "this file";
    if (rt::MESSAGE("Would you like to attach " + these + "|to this invoice?", "Attach?", rt::Icon::Question,
                    "&Yes|&No") != 1)
        return {};
    return files;
}

bool InvoiceFormWindow::attach(cl::BrowseClass& attachments) {
    const std::vector<std::string> files = filesToAttach();
    if (files.empty() || AttachInvoiceFiles(files) == 0) return false;
    attachments.ResetQueue();
    attachments.SetChoice(attachments.Records());
    // Posted so that the list's selection handling runs for the row just set, the last one.
    window.post(rt::ev::NewSelection, control("?ImageList"));
    return true;
}

void InvoiceFormWindow::fillVendorNames() {
    rt::ListBox& list = window.control("?LocalVendorName").list();
    list.rows.clear();
    // Rows keep the order of VendorNameList, which vendorChosenByName relies on to find the vendor
    // from the selected position.
    for (const VendorNameRow& row : VendorNameList.rows())
        list.rows.push_back({rt::ListCell{.text = row.VQVENDORNAME.str(),
                                          .fg = row.VQFOREGROUNDNORMAL,
                                          .bg = row.VQBACKGROUNDNORMAL,
                                          .selectedFg = row.VQFOREGROUNDSELECTED,
                                          .selectedBg = row.VQBACKGROUNDSELECTED}});
}

bool InvoiceFormWindow::vendorChosenByName() {
    if (window.inAcceptAll()) return false;
    const rt::ListBox& list = window.control("?LocalVendorName").list();
    const std::vector<VendorNameRow> rows = VendorNameList.rows();
    // The selection counts from 1, so row 3 is rows[2]. Zero, or a position past the end of the
    // list, chooses no vendor.
    if (list.selected < 1 || list.selected > int(rows.size())) return false;
    APIB.VendorID = rows[std::size_t(list.selected) - 1].VQVENDORID;
    return true;
}

bool InvoiceFormWindow::lookUpVendor(int lookup) {
    APV.CLEAR();
    APV.VendorID = APIB.VendorID;
    const bool chosen = Run(lookup, cl::SelectRecord) == cl::RequestCompleted;
    // Copied out of APV at once, so that refilling the name list cannot alter the choice.
    const uint32_t vendor = APV.VendorID;
    // Done even after a cancelled lookup, because vendors may have been changed while it was open.
    if (RefillVendorNameListWhenChanged(shownVendors)) fillVendorNames();
    if (!chosen) return false;
    APIB.VendorID = vendor;
    window.display();
    // Sends the chosen vendor through the same handling as a typed one.
    window.post(rt::ev::Accepted, control("?APIB:VendorID"));
    return true;
}

void InvoiceFormWindow::notesFor() {
    JOBFIELD = "APInvB";
    REPORTFILTER = std::to_string(APIB.InvoiceID);
}

Lookup InvoiceFormWindow::calendarButton(const char* button, rt::Date& date, std::function<void(bool chosen)> then) {
    // Without a follow-up of its own, a calendar button just redraws the window to show the date.
    if (!then) then = [this](bool) { window.display(); };
    return {.button = button, .calendar = &date, .then = std::move(then), .updateFirst = true, .needs = Needs::Change};
}

std::vector<OnAccepted> InvoiceFormWindow::withWizard(std::vector<OnAccepted> rows) {
    rows.push_back({"?EntryWizard", [this] {
                        if (!window.inAcceptAll()) setWizardMode();  // its focus would end OK's pass
                    }});
    // Back and Next need no limits of their own, since setWizardStep ignores a step outside 1 to
    // 4.
    rows.push_back({"?Back", [this] { setWizardStep(wizardStep - 1); }});
    rows.push_back({"?Next", [this] { setWizardStep(wizardStep + 1); }});
    rows.push_back({"?Help", [this] { pressHelp(); }});
    return rows;
}

void InvoiceFormWindow::readWizardSetting() {
    wizard = ReadSetting("VYSetup.ini", texts.wizardSetting, "0") == "1" ? 1 : 0;
}

void InvoiceFormWindow::keepWizardSetting() { SaveSetting("VYSetup.ini", texts.wizardSetting, wizard ? "1" : "0"); }

void InvoiceFormWindow::setWizardMode() {
    window.control("?Back").hidden = !wizard;
    window.control("?Next").hidden = !wizard;
    window.control("?OK").text = wizard ? "&Finish" : "&OK";
    window.control("?RequiredLegend").hidden = !wizard;
    for (const char* use : texts.requiredMarks) window.control(use).hidden = !wizard;
    if (wizard) {
        setWizardStep(wizardStep);
        return;
    }
    // Undoes what the steps left behind: without this, three areas would stay disabled, and OK too
    // unless the last step had been reached.
    for (const char* use : texts.wizardAreas) {
        window.control(use).disabled = false;
        window.control(use).font.style = rt::WindowFont::kRegular;
    }
    window.control("?OK").disabled = false;
}

void InvoiceFormWindow::setWizardStep(int step) {
    if (step < 1 || step > kLastWizardStep) return;
    wizardStep = step;
    // k counts from 0 and steps from 1: step 2 enables and bolds the area at index 1 and disables
    // the other three. Step 3 enables index 2, the sheet, but leaves it regular.
    for (int k = 0; k < kLastWizardStep; ++k) {
        rt::Control& area = window.control(texts.wizardAreas[k]);
        area.disabled = k + 1 != step;
        area.font.style = k + 1 == step && k != 2 ? rt::WindowFont::kBold : rt::WindowFont::kRegular;
    }
    window.control("?Next").disabled = step == kLastWizardStep;
    window.control("?OK").disabled = step != kLastWizardStep;
    // Step 4 doesn't touch Back, which keeps the state an earlier step gave it.
    if (step == 1) window.control("?Back").disabled = true;
    if (step == 2 || step == 3) window.control("?Back").disabled = false;
    // Comes after the enabling above, because a disabled area cannot take the focus.
    window.select(control(texts.wizardAreas[step - 1]));
    wizardStepShown(step);
}

Level InvoiceFormWindow::duplicateInvoiceNumber() {
    if (window.inAcceptAll()) return Level::Benign;
    const auto moveOn = [this](const char* to) {
        if (!to) return;
        if (*to)
            window.select(control(to));
        else
            window.pressKey(rt::keys::Tab);
    };
    switch (texts.yesChangesInvoiceNumber ? TestDuplicateInvoiceToChange() : TestDuplicateInvoice()) {
    case DuplicateAnswer::Retype:
        // Where Yes means changing the number, the old one is blanked and the window redrawn. The
        // trade form leaves it in the field to be edited.
        if (texts.yesChangesInvoiceNumber) {
            APIB.InvoiceNo = "";
            window.display();
        }
        window.select(control("?APIB:InvoiceNo"));
        return Level::Notify;
    case DuplicateAnswer::Keep: moveOn(texts.afterDuplicateKept); return Level::Benign;
    case DuplicateAnswer::KeptPosted: moveOn(texts.afterPostedDuplicateKept); return Level::Benign;
    case DuplicateAnswer::KeepAndStop: return Level::Notify;
    // On the forms whose Yes changes the number, the batches were already searched after the
    // viewing, so the entry may go on; on the trade form viewing ends the event.
    case DuplicateAnswer::Viewed: return texts.yesChangesInvoiceNumber ? Level::Benign : Level::Notify;
    case DuplicateAnswer::None: break;
    }
    return Level::Benign;
}

Level InvoiceFormWindow::checkNumberTyped() {
    // A number the user doesn't confirm brings the focus back to the field, and Notify keeps the
    // handlers that follow from running.
    if (window.inAcceptAll() || ConfirmCheckNumber(APIB.CheckNo, APIB.CheckingAccount, APIB.InvoiceID, texts.checkNumberBreak)) return Level::Benign;
    window.display();
    window.select(control("?APIB:CheckNo"));
    return Level::Notify;
}

Level InvoiceFormWindow::jobTyped() {
    if (window.inAcceptAll()) return Level::Benign;
    // Two cases return the user to the field: a dismissed picker, which has blanked the job, and a
    // blank job on a form that requires one.
    if (!CompleteTypedJob(APIB.JobID, JobPickerPlace(window, "?APIB:JobID")) ||
        (texts.jobRequired && APIB.JobID.empty())) {
        window.select(control("?APIB:JobID"));
        return Level::Notify;
    }
    window.display();
    return Level::Benign;
}

void InvoiceFormWindow::accountLookup(rt::Text<12>& account, AccountKind kind, int lookup) {
    // The kind of account is set before the lookup runs. A cancelled lookup leaves `account` as it
    // was, since GLM is copied back only on completion.
    AskForAccounts(kind);
    GLM.CLEAR();
    GLM.Account = account;
    if (Run(lookup, cl::SelectRecord) == cl::RequestCompleted) account = GLM.Account;
    window.display();
}

Level InvoiceFormWindow::accountLookedUp(rt::Text<12>& account, const char* field, int lookup, AccountKind kind) {
    if (window.inAcceptAll() || account.empty()) return Level::Benign;
    // An account of the right kind is accepted without opening anything. Otherwise the lookup must
    // supply one; when it is cancelled, the typed value stays and the focus returns to the field.
    if (!AccountOfKind(account.str(), kind)) {
        AskForAccounts(kind);
        if (Run(lookup, cl::SelectRecord) != cl::RequestCompleted) {
            window.select(control(field));
            return Level::Notify;
        }
        account = GLM.Account;
    }
    window.display();
    return Level::Benign;
}

}  // namespace vlmap
