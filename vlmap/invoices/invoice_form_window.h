#pragma once
// What the trade, subcontract and retention invoice forms handle alike: the
// opening (the invoice read again, the entries every form binds, a repeated
// insert, the form's update-form parts: the invoice file, the history
// fields, the title; the proof reference), the last steps before the user's
// turn, the closing; the lookups and forms each form runs by number, with
// the attachment and note forms, declared as lookup rows; F2 on an entry
// pressing its lookup button; the handlers run after a control's own,
// checked with the window's own when it opens; the text-case popup and the
// alerted keys of their entries, files dropped on the attachments tab, F10
// as OK, asking which files to attach and attaching them; the entry wizard,
// kept on or off in the setup file; the duplicate invoice-number and
// check-number tests; the job typed, an account looked up in the chart, the
// calendar buttons and the notes of the invoice; its delete, with all that
// hangs on it. Each form hands the base its table (invoice_form_texts.h).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/invoices/invoice_form_texts.h"
#include "vlmap/vendors/vendor_show_flags.h"

namespace cl {
class BrowseClass;
}

namespace vlmap {

class TextCase;

class InvoiceFormWindow : public ModuleWindow {
public:
    InvoiceFormWindow(const rt::WindowDecl& decl, WindowParts parts, const InvoiceFormTexts& texts)
        : ModuleWindow(decl, std::move(parts)), texts(texts) {}

    cl::Level Kill() override;
    cl::Level TakeAccepted() override;
    cl::Level TakeFieldEvent() override;
    cl::Level TakeWindowEvent() override;

protected:
    // A procedure the form runs by number: a lookup, or the update form of
    // one of its lists.
    struct NumberedProcedure {
        int number;
        std::function<void()> procedure;
    };

    cl::Level SetUp() final;
    void Ready() final;
    // The invoice goes with its lines, payment rows and all else that hangs
    // on it, or nothing does.
    cl::Level DeleteAgreed() final;
    void initVariant() override;
    void openVariant() override;
    void TakeAlertKey(int key) override;
    // The lookup rows: at their numbers, the form's procedures and the
    // attachment and note forms of its table (a new note is the
    // invoice's); then F2 on an entry of the table's lookup keys pressing its
    // button, while the form may change the invoice; then the form's
    // calendar buttons, whose dates' F2 the table's keys press.
    std::vector<Lookup> Lookups() final;

    // The form's own set-up, once the invoice of a change or view was read
    // again: its fields bound, its lists. The base primes the record after
    // it (PrimeForm). Anything but Benign: no window is opened.
    virtual cl::Level SetUpForm() = 0;
    // The form's steps once its record is primed (a view's: once it is set
    // up, with nothing primed).
    virtual void primed() {}
    // The procedures the form runs by number, besides its attachment and
    // note forms.
    virtual std::vector<NumberedProcedure> procedures() { return {}; }
    // The form's calendar buttons (calendarButton).
    virtual std::vector<Lookup> calendars() { return {}; }
    // The form's last steps before the user's turn; then the base sets the
    // wizard as the setup file keeps it, shows the notes of a changed
    // invoice's vendor and displays the window.
    virtual void readyForm() {}
    // The window is going away: what the form undoes or forgets (the wizard
    // setting is kept by the base).
    virtual void leaving() = 0;
    // What the form does once a control was accepted, after the window's
    // own handlers; every row has a handler and names a control of the
    // window, checked when the window opens.
    virtual std::vector<OnAccepted> AcceptedAfter() = 0;
    // The form's text-case popup.
    virtual TextCase& textCase() = 0;
    // A key alerted on the entry numbered `at`; true when the form took it.
    virtual bool takeKey(int at, int key) = 0;
    // Whether the attachments tab is the one showing.
    virtual bool attachmentsShown() = 0;
    // The wizard has shown step `step` (its area enabled and focused).
    virtual void wizardStepShown(int /*step*/) {}

    // Files may be dropped on the window only while the attachments tab shows.
    void allowDropsOnAttachments();
    // The files to attach: those dropped, once the user agrees to attach
    // them, else those chosen in the file dialog. Empty: nothing to attach.
    std::vector<std::string> filesToAttach();
    // Attaches the files the user gives to the invoice in APIB and shows the
    // last in `attachments`; false when nothing was attached.
    bool attach(cl::BrowseClass& attachments);
    // The drop list of vendor names (?LocalVendorName) shows the rows of the
    // shared vendor-name list as they stand: the batch browse fills that
    // list, the vendors taken into invoices are added to it, and a vendor
    // lookup that changed the vendors shown refills it; the form itself
    // never reads the vendor file for it.
    void fillVendorNames();
    // The vendor of the row chosen in that list becomes the invoice's;
    // false when no row is chosen.
    bool vendorChosenByName();
    // The vendor lookup `lookup` on the invoice's vendor: the name list
    // follows the user's setting as the lookup left it; a vendor chosen
    // becomes the invoice's and is accepted in turn (?APIB:VendorID). False
    // when none was chosen.
    bool lookUpVendor(int lookup);

    // Hands the invoice's notes to the note procedures.
    static void notesFor();

    // The calendar button `button` on `date`: what the window shows is
    // taken first, and the whole window shown again after, or `then` done
    // in its place.
    Lookup calendarButton(const char* button, rt::Date& date, std::function<void(bool chosen)> then = {});

    // The form's accepted-event table with the rows of the entry wizard's
    // check box, Back and Next, and the help button.
    std::vector<OnAccepted> withWizard(std::vector<OnAccepted> rows);
    // The entry wizard: on or off as the setup file keeps it; shown or put
    // away as `wizard` says; a step from 1 to 4 (others change nothing).
    void readWizardSetting();
    void keepWizardSetting();
    void setWizardMode();
    void setWizardStep(int step);

    // The accepted invoice and check numbers tested for duplicates, in the
    // form's words; the event ends where the user is to type again.
    cl::Level duplicateInvoiceNumber();
    cl::Level checkNumberTyped();
    // The job typed: a number, or the start of a job's name; filled to the
    // company's length. The event ends on the job when the picker was
    // dismissed (or the job left blank where the form requires one).
    cl::Level jobTyped();
    // An account typed that is not in the chart, or not of the field's kind,
    // opens the account lookup `lookup` on that kind; a lookup closed
    // without a choice ends the event on `field`.
    cl::Level accountLookedUp(rt::Text<12>& account, const char* field, int lookup, AccountKind kind);
    // The account lookup `lookup` on the accounts of the kind, opened on
    // `account`; the account chosen replaces it.
    void accountLookup(rt::Text<12>& account, AccountKind kind, int lookup);

    const InvoiceFormTexts& texts;
    uint8_t wizard = 0;  // the wizard's check box
    int wizardStep = 1;
    rt::Bounds imageArea;  // the attachment preview's place as designed
    VendorShowFlags shownVendors = ReadAPVendors();  // which vendors the name lists show

private:
    std::vector<OnAccepted> after_;
    std::vector<std::string> dropped_;
};

}  // namespace vlmap
