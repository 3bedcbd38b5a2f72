// UpdateAPSubInvoice: the subcontract invoice form.

#include "vlmap/frame/company_record.h"
#include "vlmap/frame/signed_on_user.h"
#include "vlmap/invoices/update_ap_sub_invoice.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/date.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/relate.h"
#include "suite/data/send_browse.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/gl/lookups.h"
#include "suite/jc/lookups.h"
#include "suite/misc/field_editors.h"
#include "suite/misc/notes_print.h"
#include "suite/misc/record_forms.h"
#include "suite/misc/viewers.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/invoices/detail_rules.h"
#include "vlmap/payments/duplicate_check_number.h"
#include "vlmap/invoices/invoice_form_window.h"
#include "vlmap/invoices/invoice_lookups.h"
#include "vlmap/invoices/instant_check.h"
#include "vlmap/invoices/invoice_commands.h"
#include "vlmap/invoices/invoice_payment_rows.h"
#include "vlmap/invoices/invoice_terms.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/frame/job_by_name.h"
#include "vlmap/invoices/load_invoice_vendor.h"
#include "vlmap/invoices/pay_type.h"
#include "vlmap/invoices/backcharge_entry.h"
#include "vlmap/invoices/contract_sums.h"
#include "vlmap/invoices/sub_insurance.h"
#include "vlmap/invoices/sub_invoice_figures.h"
#include "vlmap/invoices/sub_invoice_save.h"
#include "vlmap/invoices/sub_invoice_window.h"
#include "vlmap/invoices/update_ap_inv_closing.h"
#include "vlmap/invoices/update_ap_inv_lists.h"
#include "vlmap/invoices/vendor_entry.h"
#include "vlmap/invoices/vendor_warnings.h"
#include "vlmap/invoices/view_vendor_info.h"
#include "vlmap/vendors/services.h"
#include "vlmap/vendors/vendor_name_list.h"
#include "vlmap/vendors/vendor_attachments.h"
#include "vlmap/vendors/vendor_rows.h"
#include "vlmap/frame/user_settings.h"

namespace vlmap {
namespace {

using cl::Level;

// Compared with the sheet's choice in attachmentsShown, where the first tab is 1. Moving the
// attachments tab or putting one before it means changing this number.
constexpr int kAttachmentsTab = 5;

// The numbers of the procedures the form runs.
enum SubFormProcedure {
    // Each number is paired with its browse in procedures() and handed to Run by the lookups
    // below. A number without a pair there would have no procedure to start.
    kJobLookup = 1,
    kCostCodeLookup = 2,
    kVendorLookup = 3,
    kAccountLookup = 4,
};

// Ties an entry on the window to the figure it stands for, so that a single handler can serve all
// the figures.
struct FigureEntry {
    const char* use;
    SubEntry entry;
};
// Accepted() makes one row from each of these, and each row calls figureEntered with its SubEntry.
// A new figure the user can type needs a line here, or a change to it would not reach the other
// figures.
const FigureEntry kFigureEntries[] = {
    {"?BilledToDate", SubEntry::BilledToDate},
    {"?BilledToDatePercent", SubEntry::BilledToDatePercent},
    {"?BilledToDateQuantity", SubEntry::BilledToDateQuantity},
    {"?ThisInvoiceAmount", SubEntry::ThisInvoiceAmount},
    {"?ThisInvoicePercent", SubEntry::ThisInvoicePercent},
    {"?APIB:Quantity", SubEntry::Quantity},
    {"?APIB:Retention", SubEntry::Retention},
    {"?RetentionRate", SubEntry::RetentionRate},
    {"?APIB:BackCharged", SubEntry::BackCharged},
    {"?InsBackChargeRate", SubEntry::InsBackChargeRate},
    {"?APIB:WCSurchargeAmount", SubEntry::WCSurchargeAmount},
    {"?DiscountRate", SubEntry::DiscountRate},
    {"?APIB:Discount", SubEntry::Discount},
};

// Refreshes SYS. Callers run it just before they use a company setting or default account, so that
// they see the record as it stands now.
void readCompany() {
    ReadCompanyRecord();
}

// The text starts with a blank at the callers, as in " Saving JCCost", because CLIP cuts the
// blanks that end the error text. Call it directly after the failed access: another file operation
// in between would replace the error it shows.
void tellFailure(const char* what) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + what); }

// The form works on the shared record APIB, with the calculated figures in figures_, the
// subcontract's row in contract_ and the backcharge's parts in backcharge_. A control's work is
// split in two: Accepted() completes the typed value and prepares the lookups, AcceptedAfter()
// checks it and brings in what depends on it. A job leads to a cost code, the cost code to the
// subcontract and its vendor, and the vendor to terms, accounts and insurance. TakeCompleted and
// AfterSave then write the result in one transaction.
class SubInvoiceWindow : public InvoiceFormWindow {
public:
    SubInvoiceWindow()
        : InvoiceFormWindow(UpdateAPSubInvoiceWindow(),
                       {.toolbar = false,
                        .helpTopic = "html/AP_Invoices.htm#ap_insert_or_change_a_subcontract_invoice_screen",
                        .autoEntry = {"?APIB:CheckNo", "?APIB:CheckingAccount", "?APIB:CostCode",
                                      "?APIB:Description", "?APIB:HoldReason", "?APIB:InvoiceNo", "?APIB:JobID",
                                      "?APIB:PurchaseOrderID", "?APIB:SPAccount", "?BackChargeAccount",
                                      "?BackChargeCostCode", "?BackChargeJob"},
                        .autoSizeLists = {"?InsuranceList", "?ImageList", "?NoteList"},
                        .neededEntries = BackchargeEntry::neededEntries()},
                            kSubcontractFormTexts) {
        // Names the files the form works with. A handler that starts to use another file needs it
        // added here.
        for (cl::FileManager* f :
             {&Access.APINVB, &Access.APBATCH, &Access.APIBALIAS, &Access.APINV, &Access.APDETB, &Access.APVENDOR,
              &Access.APVENDORALIAS, &Access.GLMASTER, &Access.IMAGES, &Access.NOTES, &Access.NETUSER,
              &Access.POSTLOG, &Access.SYSTEMS, &Access.CONTROL, &Access.USERFILE, &Access.USERLOG,
              &Access.JCHEADER, &Access.JCCOST, &Access.EXPIRE, &Access.APINVPMB, &Access.APDETPMB,
              &Access.APINVPMT, &Access.ARSHIPTO, &Access.APLIEN})
            files.Add(*f);
    }

protected:
    // The list must agree with SubFormProcedure, since Run is given only the number.
    std::vector<NumberedProcedure> procedures() override {
        return {{kJobLookup, BROWSEJCHEADER},
                {kCostCodeLookup, BROWSEJCCOST},
                {kVendorLookup, BrowseAPVendor},
                {kAccountLookup, BROWSEGLMASTER}};
    }

    // Each button is tied to the date field it fills, so a picked date goes straight into the
    // invoice record.
    std::vector<Lookup> calendars() override {
        return {calendarButton("?InvoiceDateCalendar", APIB.InvoiceDate),
                calendarButton("?DueDateCalendar", APIB.DueDate),
                calendarButton("?PaidDateCalendar", APIB.PaidDate)};
    }

    // ---- Opening -------------------------------------------------------

    Level SetUpForm() override {
        // The company record is read first. The fields are bound before the lists are declared,
        // and both are done before WindowOpened fills in the values to show.
        readCompany();
        bindFields();
        initLists();
        return Level::Benign;
    }

    // The notes are found by a text made from the invoice's id, so the text must be made again
    // whenever the id is set, here and in PrimeFields. An old text would tie the notes to another
    // invoice.
    void primed() override { noteOwner_ = InvoiceEntityID(APIB.InvoiceID); }

    // A new invoice: its type, batch, the job, pay type and date remembered.
    void PrimeFields() override {
        // The library primes the record first; the values below are laid over what it sets. In the
        // other order they could be lost.
        WindowManager::PrimeFields();
        // The same window object serves one insert after another, so what the last invoice left in
        // the form must be cleared here.
        saved_ = false;
        figures_ = {};
        APIB.Type = "S";
        APIB.PayStatusFlag = "O";
        APIB.BackChargeAccountType = "None";
        APIB.BatchNo = BatchNoText(APB.BatchID);
        APIB.JobID = LastSubJobID();
        APIB.PrePaid = RememberedPrePaid();
        // A remembered date of 0 means that none has been accepted yet, and today is used. After
        // an invoice dated in the past, the next one starts with that same date.
        APIB.InvoiceDate = RememberedInvoiceDate() != 0 ? RememberedInvoiceDate() : rt::TODAY();
        backcharge_ = {};
        jobName_ = "";
        costCodeDesc_ = "";
        vendorName_ = "";
        // Until a cost code is accepted there is no subcontract for the new invoice. Were this
        // left true, a vendor typed first would be assigned to the subcontract of the invoice
        // before it.
        contractRead_ = false;
        noteOwner_ = InvoiceEntityID(APIB.InvoiceID);
        // The first priming can come before the window is open, when there are no controls to set;
        // WindowOpened and readyForm do that part then. With the window already open the sheet
        // goes back to its first tab and the fields follow the new record.
        if (Opened()) {
            window.control("?Sheet").choice = 1;
            showBackChargeFields();
            if (APIB.PrePaid != 0) applyPayType();
        }
        if (!APIB.JobID.empty()) showJobName();
    }

    void WindowOpened() override {
        // USR is looked at only when the signed-on user's record could be read, so a failed read
        // means no right to print checks.
        mayPrintChecks_ = ReadSignedOnUser() && USR.PrintChecks != 0;
        // A change has stored figures and a split backcharge to bring back. Any other request
        // shows only the names that belong to the ids already in the record.
        if (OriginalRequest == cl::ChangeRecord) {
            openStored();
        } else {
            if (!APIB.JobID.empty()) showJobName();
            if (!APIB.CostCode.empty()) showCostCodeDesc();
            if (ReadVendor(APIB.VendorID)) vendorName_ = APV.VendorName;
        }
        // The reason shows only while the payment is held. The same rule runs again when the box
        // is clicked.
        window.control("?APIB:HoldReason").hidden = APIB.HoldPayment != 1;
        fillVendorNames();
        textCase_.Apply();
        // A shared text that lists opened from this form can read. Some handlers change it for a
        // while, and leaving() empties it.
        REPORTFILTER = "Invoice Entry";
        // Enter is alerted on these two buttons so that takeKey gets to see it and can turn it
        // into a Tab.
        for (const char* use : {"?RemitToAddress", "?ViewSubInfo"}) window.control(use).alert(rt::keys::Enter);
    }

    void readyForm() override {
        // The three calls bring the visible fields in line with the record, whichever way the form
        // was opened: the pay type's fields, the backcharge's fields and the discount among the
        // totals.
        SetPayTypePrompts(window, APIB, mayPrintChecks_, accountDesc_);
        showBackChargeFields();
        showTotalsDiscount();
    }

    // ---- Accepted controls ---------------------------------------------

    std::vector<OnAccepted> Accepted() override {
        // These rows run before the library's own handling, and several prepare for a row of the
        // same control in AcceptedAfter(). ?CallCostCodeLookup, for one, sets the job and the
        // filter here, and its later row opens the list that reads them. Moving such a row to the
        // other table would open the list with the settings of an earlier lookup.
        std::vector<OnAccepted> rows = {
            {"?APIB:JobID", [this] { return jobTyped(); }, Needs::Change},
            {"?APIB:CostCode", [this] { completeCostCode(APIB.CostCode); }, Needs::Change},
            {"?CallCostCodeLookup", [this] { costCodeLookupFor(APIB.JobID, "UpdateAPSubInv"); }, Needs::Change},
            {"?APIB:VendorID", [this] { return assignVendorToContract(); }, Needs::Change},
            {"?VendorInfo", [this] {
                 if (ReadVendor(APIB.VendorID)) ViewVendorInfo();
             }},
            {"?RemitToAddress", [] { ChooseBatchInvoiceRemitTo(); }, Needs::Change},
            {"?Envelope", [] {
                 // The envelope browse takes no argument and is given its vendor through
                 // REPORTFILTER. For vendor 12 the text is "APVendor", two blanks and 12; the
                 // blanks are part of it.
                 REPORTFILTER = "APVendor  " + std::to_string(APIB.VendorID);
                 BROWSEENVELOPE();
             }},
            {"?APIB:InvoiceNo", [this] { return duplicateInvoiceNumber(); }, Needs::Change},
            {"?APIB:CheckNo", [this] { return checkNumberTyped(); }, Needs::Change},
            {"?PrintCheck", [this] { return printCheck(); }, Needs::Change},
            {"?APIB:CheckingAccount", [this] {
                 APIB.CheckingAccount = EDITACCOUNTNUM(APIB.CheckingAccount.str());
                 display();
             }, Needs::Change},
            {"?AccountLookup", [] { AskForAccounts(PayAccountKind(APIB.PrePaid)); }, Needs::Change},
            {"?APIB:BackChargeAccountType", [this] { backChargeTypeChosen(); }, Needs::Change},
            {"?ViewSubInfo", [] {
                 // The viewer is told its subcontract through two shared fields, so both parts are
                 // asked for before it is opened.
                 if (APIB.JobID.empty() || APIB.CostCode.empty()) {
                     rt::MESSAGE("Please select a Job and Cost Code first.", "No Contract Selected",
                                 rt::Icon::Information);
                     return;
                 }
                 JOBFIELD = APIB.JobID;
                 CODETYPEGROUPFIELD = APIB.CostCode;
                 VIEWSUBCONTRACT();
             }},
            {"?BackChargeAccount", [this] {
                 // The account is put into its standard form first and composed afterwards, so
                 // that the backcharge is made from the edited number and not from the typed one.
                 backcharge_.account = EDITACCOUNTNUM(backcharge_.account.str());
                 backcharge_.compose();
                 display();
             }, Needs::Change},
            {"?BackChargeCostCode", [this] {
                 // The filter is emptied for a backcharge's cost code, where the invoice's own
                 // cost code passes "UpdateAPSubInv". The typed code is completed before it is
                 // composed.
                 costCodeLookupFor(backcharge_.job, "");
                 completeCostCode(backcharge_.costCode);
                 backcharge_.compose();
             }, Needs::Change},
            {"?CallCostCodeLookup:2", [this] { costCodeLookupFor(backcharge_.job, ""); }, Needs::Change},
            {"?InsertImage", [this] {
                 // The tabs are set again only when something was attached, since the bold of the
                 // attachments tab depends on the number of rows.
                 if (attach(attachments_)) boldTabs();
             }, Needs::Change},
            {"?DeleteImage", [this] { DeleteHighlightedAttachment(window, attachments_); }, Needs::Change},
            {"?Insert", [] { notesFor(); }, Needs::Change},
            {"?SendTo", [this] {
                 sendTo_.Send(notes_, "Notes for Invoice " + rt::CLIP(APIB.InvoiceNo.str()) + " from Vendor (" +
                                          std::to_string(APIB.VendorID) + ") " + rt::CLIP(vendorName_.str()));
             }},
        };
        // The entry is captured by value, so each handler keeps its own figure after the loop has
        // moved on.
        for (const FigureEntry& e : kFigureEntries)
            rows.push_back({e.use, [this, entry = e.entry] { figureEntered(entry); }, Needs::Change});
        return withWizard(std::move(rows));
    }

    // The handlers that come after the library's own handling of a control.
    std::vector<OnAccepted> AcceptedAfter() override {
        // By the time these run, the first table has completed the typed value. A handler that
        // returns Notify keeps the user on the field.
        return {
            {"?APIB:JobID", [this] { return jobAccepted(); }},
            {"?CallJobLookup", [this] { jobLookup(APIB.JobID, "?APIB:JobID"); }},
            {"?APIB:CostCode", [this] { return costCodeAccepted(); }},
            {"?CallCostCodeLookup", [this] { costCodeLookup(APIB.CostCode, "?APIB:CostCode"); }},
            {"?APIB:VendorID", [this] { return vendorAccepted(); }},
            {"?CallVendorLookup", [this] { vendorLookup(); }},
            {"?LocalVendorName", [this] { vendorNameChosen(); }},
            {"?APIB:SPAccount", [this] {
                 return accountAccepted(APIB.SPAccount, "?APIB:SPAccount", AccountKind::SubcontractsPayable);
             }},
            {"?CallLookup", [this] { accountLookup(APIB.SPAccount, AccountKind::SubcontractsPayable); }},
            {"?APIB:InvoiceDate", [this] { invoiceDateAccepted(); }},
            {"?APIB:PrePaid", [this] {
                 // OK accepts every field once more. Without this test the pay type's prompts and
                 // default account would be applied again in the middle of the save.
                 if (window.inAcceptAll()) return;
                 applyPayType();
                 display();
             }},
            {"?APIB:CheckingAccount", [this] {
                 const Level l =
                     accountAccepted(APIB.CheckingAccount, "?APIB:CheckingAccount", PayAccountKind(APIB.PrePaid));
                 // The description is refreshed whether or not the account was accepted, so the
                 // level is kept aside and returned afterwards. Otherwise a refusal would be lost.
                 accountDesc_ = ShowAccountDescription(APIB.CheckingAccount);
                 return l;
             }},
            {"?AccountLookup", [this] {
                 accountLookup(APIB.CheckingAccount, PayAccountKind(APIB.PrePaid));
                 // The filter is emptied once the list has closed, so that it does not narrow the
                 // next list opened from the form. The cursor then goes back to the account field.
                 REPORTFILTER = "";
                 window.select(control("?APIB:CheckingAccount"));
                 accountDesc_ = ShowAccountDescription(APIB.CheckingAccount);
                 display();
             }},
            {"?APIB:HoldPayment", [this] { window.control("?APIB:HoldReason").hidden = APIB.HoldPayment != 1; }},
            {"?BackChargeAccount", [this] {
                 return accountAccepted(backcharge_.account, "?BackChargeAccount", AccountKind::Any);
             }},
            {"?CallGLLookup", [this] {
                 accountLookup(backcharge_.account, AccountKind::Any);
                 // The lookup changes the account without the field being accepted, so the
                 // backcharge is composed here.
                 backcharge_.compose();
             }},
            {"?CallJobLookup:2", [this] { jobLookup(backcharge_.job, "?BackChargeJob"); }},
            {"?BackChargeJob", [this] { return backChargeJobAccepted(); }},
            {"?BackChargeCostCode", [this] { return backChargeCostCodeAccepted(); }},
            {"?CallCostCodeLookup:2", [this] {
                 // No field is named, so no Accepted event follows the choice, and the handler has
                 // to compose the backcharge itself.
                 costCodeLookup(backcharge_.costCode, nullptr);
                 backcharge_.compose();
             }},
            {"?PrintNotes", [] {
                 notesFor();
                 LIMITPRINTNOTES();
             }},
            {"?TagNote", [this] { notes_.ToggleTag(); }},
            {"?TagAllNotes", [this] { notes_.TagAll(); }},
            {"?UntagAllNotes", [this] { notes_.UntagAll(); }},
        };
    }

    // OK has accepted every field: the checks, then the payment rows and the
    // invoice written together, so that a failed write leaves neither.
    Level TakeCompleted() override {
        // Only an insert or a change has figures to check and payment rows to rebuild. Any other
        // request goes straight to the library.
        if (OriginalRequest != cl::InsertRecord && OriginalRequest != cl::ChangeRecord)
            return WindowManager::TakeCompleted();
        // An empty text means that the backcharge is complete; otherwise it names the field still
        // to be filled, which is told to the user and also becomes the stop's focus.
        const std::string backcharge = backcharge_.missingEntry();
        if (!backcharge.empty()) tellNeeded(backcharge);
        // The backcharge is looked at first, and the invoice's own checks run only once it is
        // complete, so the user is stopped by one thing at a time.
        const SaveStop stop =
            backcharge.empty() ? CheckSubInvoiceForSave(figures_) : SaveStop{true, kLinesStep, backcharge};
        // Step 0 means that the stop belongs to no wizard step, and an empty focus that no field
        // is to be selected. Notify keeps the form open with all that was typed.
        if (stop.stopped) {
            if (wizard && stop.wizardStep != 0) setWizardStep(stop.wizardStep);
            if (!stop.focus.empty()) window.select(control(stop.focus));
            display();
            return Level::Notify;
        }
        // Set before the write, so that from here on invoiceSaved() holds and the handlers leave
        // the checked figures alone. AfterSave takes it back when the write fails.
        saved_ = true;
        // The invoice, its payment rows and the detail files go into one transaction. The payment
        // rows are rebuilt first, the library then writes the invoice, and AfterSave, called on
        // the way, commits or rolls back and clears the flag.
        inTransaction_ = rt::LOGOUT(5, {APIB, APIPB, APDPB, APDB});
        RebuildInvoicePaymentRows(APIB.record());
        const Level level = WindowManager::TakeCompleted();
        if (inTransaction_) {  // the write never came to AfterSave
            rt::ROLLBACK();
            inTransaction_ = false;
        }
        return level;
    }

    // The invoice is written (or not): the transaction ends, then the user
    // log, the batch files' backup and a repeated insert readied.
    void AfterSave(bool written) override {
        // The flag is set only by TakeCompleted, for inserts and changes. The test keeps a save
        // that began no transaction from ending one.
        if (inTransaction_) {
            if (written)
                rt::COMMIT();
            else
                rt::ROLLBACK();
            inTransaction_ = false;
        }
        if (!written) {
            // The figures may change again and the user can retry. For a new invoice it also means
            // that leaving() will take the unfinished record away if the user gives up.
            saved_ = false;
            return;
        }
        // OriginalRequest is used because printCheck turns Request into a change once a check is
        // stored. The invoice is still a new one for the log and for what follows a new invoice.
        const bool added = OriginalRequest == cl::InsertRecord;
        // At setting 2 a new invoice is logged in any case, a changed one only when something in
        // it differs.
        if (GLO.LOGUSERACTIVITY == 2 && (added || HasChanges())) {
            ReadVendor(APIB.VendorID);
            LogSavedInvoice(added);
        }
        BatchFileBackup();
        if (!added) return;
        // The pay type is carried to the next invoice only when the vendor has none of its own. A
        // vendor's default would otherwise become the start value for other vendors.
        if (RememberPayType() == 1 && ReadVendor(APIB.VendorID) && APV.DefaultPayType == 0)
            RememberedPrePaid = APIB.PrePaid;
        // The form stays open for the next invoice, which begins without a discount and at the
        // first wizard step.
        if (InsertAction == cl::InsertMode::PrimeNext) {
            window.control("?DiscountPrompt:2").hidden = true;
            window.control("?APIB:Discount:2").hidden = true;
            if (wizard) setWizardStep(1);
        }
    }

    Level TakeSelected() override {
        const int at = window.event().control;
        if (at == control("?APIB:CostCode")) {
            // Cost codes belong to a job, so without one the user is sent to the job field first.
            // With one, the shared fields are set at once, ready for the list.
            if (APIB.JobID.empty()) {
                window.select(control("?APIB:JobID"));
                return Level::Notify;
            }
            costCodeLookupFor(APIB.JobID, "UpdateAPSubInv");
        }
        if (at == control("?APIB:InvoiceDate")) {
            // Only a blank date is filled with today. The discount's expiry depends on the date
            // and is worked out straight after it.
            if (APIB.InvoiceDate == 0) APIB.InvoiceDate = rt::TODAY();
            calcDiscountExpires();
            display();
        }
        // Terms fill the due date only while it is blank, so passing through the field does not
        // replace a date already there. Accepting a new invoice date does replace it.
        if (at == control("?APIB:DueDate") && APIB.DueDate == 0 && ReadVendor(APIB.VendorID)) {
            APIB.DueDate = DueDateFromTerms(APV, APIB.InvoiceDate);
            display();
        }
        if (at == control("?APIB:PaidDate") && APIB.PaidDate == 0) {
            APIB.PaidDate = rt::TODAY();
            display();
        }
        if (at == control("?PayOpen") || at == control("?PayHandCheck") || at == control("?PayCard")) {
            // The three choices become 0, 1 and 2: open, hand check and card. The Accepted event
            // is then posted to ?APIB:PrePaid, whose handler applies the pay type, so that a click
            // here and a change of the field end in the same code.
            APIB.PrePaid = uint8_t(at == control("?PayOpen") ? 0 : at == control("?PayHandCheck") ? 1 : 2);
            display();
            window.post(rt::ev::Accepted, control("?APIB:PrePaid"));
        }
        if (at == control("?APIB:CheckingAccount")) {
            // A blank account starts from the company's checking account, read fresh. It is put
            // into its standard form like an account the user typed.
            if (APIB.CheckingAccount.empty()) {
                readCompany();
                APIB.CheckingAccount = SYS.CheckingAccount;
            }
            APIB.CheckingAccount = EDITACCOUNTNUM(APIB.CheckingAccount.str());
            display();
        }
        // A backcharge's cost code is looked up within its own job, so that job has to be filled
        // in first, as with the invoice's own pair.
        if (at == control("?BackChargeCostCode") && backcharge_.job.empty()) {
            window.select(control("?BackChargeJob"));
            return Level::Notify;
        }
        return ModuleWindow::TakeSelected();
    }

    Level TakeNewSelection() override {
        const int at = window.event().control;
        // A left click in the first column of the notes tags or untags the note. The key test
        // leaves out selections made by keyboard while that column is current.
        if (at == control("?NoteList") && window.control("?NoteList").list().column == 1 &&
            window.keyCode() == rt::keys::MouseLeft) {
            notes_.ToggleTag();
            // The column is moved on to 2, so that the next selection is not taken for another
            // click on the tag.
            window.control("?NoteList").list().column = 2;
            return Level::Notify;
        }
        // The library handles the selection first, so that the tab and the highlighted row are
        // settled before the two lines below look at them.
        const Level handled = ModuleWindow::TakeNewSelection();
        if (at == control("?Sheet")) allowDropsOnAttachments();
        if (at == control("?ImageList")) ShowAttachmentPreview(window, attachments_, imageArea, true);
        return handled;
    }

    void Reset(bool force) override {
        WindowManager::Reset(force);
        // Setting the tabs reads the vendor and its insurance rows and touches the controls. It
        // waits until the window is open and is left out while OK accepts the fields.
        if (!Opened() || window.inAcceptAll()) return;
        boldTabs();
    }

private:
    // ---- Set-up ----------------------------------------------------------

    void bindFields() {
        // The window holds on to these members themselves, so they have to live as long as it
        // does. PrimeFields empties figures_ by assigning to it, which leaves the bindings in
        // place. Code that needs what is still being typed calls window.update() first.
        backcharge_.bind(window);
        window.bind("?TempJobName", jobName_);
        window.bind("?TempCostCodeDesc", costCodeDesc_);
        window.bind("?LocalVendorName", vendorName_);
        window.bind("?LOC:ACCOUNTDESC", accountDesc_);
        SubInvoiceFigures& f = figures_;
        window.bind("?OriginalBudget", f.OriginalBudget);
        window.bind("?OriginalUnitBudget", f.OriginalUnitBudget);
        window.bind("?OriginalContract", f.OriginalContract);
        window.bind("?OriginalQuantity", f.OriginalQuantity);
        window.bind("?ChangeOrders", f.ChangeOrders);
        window.bind("?ChangeOrderUnits", f.ChangeOrderUnits);
        window.bind("?CurrentBudget", f.CurrentBudget);
        window.bind("?CurrentUnitBudget", f.CurrentUnitBudget);
        window.bind("?BilledToDate", f.BilledToDate);
        window.bind("?BilledToDatePercent", f.BilledToDatePercent);
        window.bind("?BilledToDateQuantity", f.BilledToDateQuantity);
        window.bind("?PriorBillingAmount", f.PriorBillingAmount);
        window.bind("?PriorBillingPercent", f.PriorBillingPercent);
        window.bind("?UnitsToDate", f.UnitsToDate);
        window.bind("?ThisInvoiceAmount", f.ThisInvoiceAmount);
        window.bind("?ThisInvoicePercent", f.ThisInvoicePercent);
        window.bind("?RetentionRate", f.RetentionRate);
        window.bind("?RetainedAmount", f.RetainedAmount);
        window.bind("?InsBackChargeRate", f.InsBackChargeRate);
        window.bind("?DiscountRate", f.DiscountRate);
        window.bind("?GrossAmount", f.GrossAmount);
        // The totals show the record's own retention field, not a copy in the figures, so the two
        // cannot differ.
        window.bind("?APIB:Retention:2", APIB.Retention);
        window.bind("?BackCharges", f.BackCharges);
        window.bind("?NetAmount", f.NetAmount);
    }

    void initLists() {
        DeclareList(insurance_, InsuranceList("?InsuranceList", APIB.VendorID), window, *this);
        InitAttachmentList(attachments_, window, "?ImageList", *this, "APInvB", APIB.InvoiceID, texts.attachmentForm);
        // Only the change button is given to the list. Inserting and deleting have their own rows
        // in Accepted(), because they do more than open a form.
        attachments_.SetUpdateControls(0, window.number("?ChangeImage"), 0);
        notes_.Init(window, *this, noteOwner_, texts.noteForm);
    }

    // A stored invoice: its subcontract's figures, the grid and totals it
    // holds, the backcharge split again, its vendor.
    void openStored() {
        // The subcontract's figures come first and the figures stored with the invoice are then
        // laid over them. When the cost line cannot be read, the stored figures still show and
        // contractRead_ stays false.
        if (ReadJobCostLine(APIB.JobID, APIB.CostCode)) {
            contract_ = JCC.record();
            contractRead_ = true;
            costCodeDesc_ = JCC.Description.str();
            loadContractFigures();
        }
        ShowStoredFigures(figures_, APIB.record());
        showJobName();
        backcharge_.split();
        if (ReadVendor(APIB.VendorID)) vendorName_ = APV.VendorName;
    }

    // The shared name list follows the vendor as read now (a vendor added or
    // renamed meanwhile); the drop list shows it.
    void listVendor(const APVENDORRecord& vendor) {
        VendorNameList.AddOrRename(vendor.VendorID, vendor.VendorName.str(), vendor.Active != 0);
        fillVendorNames();
    }

    void display() { window.display(); }

    // ---- Figures ------------------------------------------------------------

    bool invoiceSaved() const { return saved_ || window.inAcceptAll(); }

    void loadContractFigures() {
        // Needs contract_ filled first, as both callers do. The invoice's id goes along with the
        // job and the cost code, so that the unposted billings of the others can be told from its
        // own.
        LoadContractFigures(figures_, contract_, OtherUnpostedBillings(APIB.JobID, APIB.CostCode, APIB.InvoiceID));
        figures_.RetainedAmount = RetainedToDate(APIB.JobID, APIB.CostCode);
    }

    void figureEntered(SubEntry entry) {
        // At OK each figure is accepted in turn. Without the test every one would count as newly
        // typed and the amounts would be worked out again from each, the last one winning.
        if (window.inAcceptAll()) return;
        EnterSubFigure(figures_, APIB.record(), entry);
        showTotalsDiscount();
        boldTabs();
        display();
    }

    void showTotalsDiscount() {
        // A discount of zero hides both the label and the amount, so the totals show the pair only
        // when there is something to read.
        const bool shown = !APIB.Discount.value().isZero();
        window.control("?DiscountPrompt:2").hidden = !shown;
        window.control("?APIB:Discount:2").hidden = !shown;
    }

    void calcDiscountExpires() {
        // For a vendor without a discount rate, or one that cannot be read, the expiry date is
        // left as it is.
        if (ReadVendor(APIB.VendorID) && APV.DiscountRate.value() > rt::Decimal()) CalcDiscountExpiry(APIB, APV);
    }

    // Tabs holding something read in bold.
    void boldTabs() {
        auto bold = [&](const char* tab, bool on) {
            window.control(tab).font.style = on ? rt::WindowFont::kBold : rt::WindowFont::kRegular;
        };
        // The insurance tab turns bold if the vendor carries a surcharge for workers' compensation
        // or liability, or if one of its insurance rows has one. The callback returns false at the
        // first surcharge found, as the rest of the rows cannot change the answer.
        bool surcharged = false;
        if (ReadVendor(APIB.VendorID)) {
            surcharged = !APV.WCompSurcharge.value().isZero() || !APV.LiabSurcharge.value().isZero();
            ReadVendorRows(EXP, APIB.VendorID, [&] {
                surcharged = surcharged || !EXP.Surcharge.value().isZero();
                return !surcharged;
            });
        }
        bold("?BackchargesTab", !APIB.BackCharged.value().isZero() || !APIB.WCSurchargeAmount.value().isZero());
        bold("?DiscountTab", !APIB.Discount.value().isZero());
        bold("?InsuranceTab", surcharged);
        bold("?AttachmentsTab", attachments_.Records() > 0);
        bold("?NotesTab", notes_.Records() > 0);
        window.control("?SendTo").disabled = notes_.Records() == 0;
    }

    // ---- Backcharges --------------------------------------------------------

    void showBackChargeFields() {
        const std::string type = APIB.BackChargeAccountType.str();
        // G/L Account shows the account, Job shows the job with its cost code, and either shows
        // the amount. With None, or any other text, all of them are hidden.
        const bool gl = type == "G/L Account", job = type == "Job";
        for (const char* use : {"?BackChargeAccountPrompt", "?BackChargeAccount", "?CallGLLookup"})
            window.control(use).hidden = !gl;
        for (const char* use : {"?BackChargeJobPrompt", "?BackChargeJob", "?CallJobLookup:2",
                                "?BackChargeCostCodePrompt", "?BackChargeCostCode", "?CallCostCodeLookup:2"})
            window.control(use).hidden = !job;
        for (const char* use : {"?BackChargedPrompt", "?APIB:BackCharged"}) window.control(use).hidden = !gl && !job;
    }

    void backChargeTypeChosen() {
        if (!window.inAcceptAll()) {
            showBackChargeFields();
            // With no backcharge the amount is set to zero and the totals are worked out again.
            // Otherwise an amount the user can no longer see would stay in them.
            if (APIB.BackChargeAccountType == "None") {
                APIB.BackCharged = rt::Decimal();
                RecalcSubInvoiceTotals(figures_, APIB.record());
            }
        }
        backcharge_.compose();
        display();
    }

    Level backChargeJobAccepted() {
        // A job on file still has to pass the same check as the invoice's own job, and a refused
        // one sends the user back. The name it brings is not used, as a backcharge shows none.
        if (!window.inAcceptAll() && !backcharge_.job.empty() && ReadJob(backcharge_.job)) {
            rt::Text<50> name;
            if (!AcceptInvoiceJob(backcharge_.job, name, texts, "backcharge")) {
                display();
                window.select(control("?BackChargeJob"));
                return Level::Notify;
            }
        }
        backcharge_.compose();
        // A blank job passes here, so that the user can leave the field; what is still missing is
        // asked for at OK. A job not on file opens the list.
        if (window.inAcceptAll() || backcharge_.job.empty() || ReadJob(backcharge_.job)) return Level::Benign;
        if (Run(kJobLookup, cl::SelectRecord) != cl::RequestCompleted) {
            window.select(control("?BackChargeJob"));
            return Level::Notify;
        }
        backcharge_.job = JCH.JobID;
        backcharge_.compose();
        display();
        return Level::Benign;
    }

    Level backChargeCostCodeAccepted() {
        // A blank code passes for the same reason as a blank job.
        if (window.inAcceptAll() || backcharge_.costCode.empty()) return Level::Benign;
        JCC.CLEAR();
        JCC.EntryMask = backcharge_.costCode;
        if (ReadJobCostLine(backcharge_.job, backcharge_.costCode)) return Level::Benign;
        costCodeLookupFor(backcharge_.job, "");
        if (Run(kCostCodeLookup, cl::SelectRecord) != cl::RequestCompleted) {
            window.select(control("?BackChargeCostCode"));
            return Level::Notify;
        }
        backcharge_.costCode = JCC.EntryMask;
        backcharge_.compose();
        display();
        return Level::Benign;
    }

    // ---- Job and cost code -------------------------------------------------

    Level jobAccepted() {
        // An unknown job opens the list with the typed id in JCH. The test is left out while OK
        // runs, so that no list opens in the middle of a save.
        if (!window.inAcceptAll() && !APIB.JobID.empty() && !ReadJob(APIB.JobID)) {
            JCH.JobID = APIB.JobID;
            if (Run(kJobLookup, cl::SelectRecord) != cl::RequestCompleted) {
                window.select(control("?APIB:JobID"));
                return Level::Notify;
            }
            APIB.JobID = JCH.JobID;
        }
        if (APIB.JobID.empty()) {
            jobName_ = "";
            display();
            return Level::Benign;
        }
        rt::Text<50> name;
        // This check is not held back at OK, so a job that is refused stops the save as well as
        // the entry.
        if (!AcceptInvoiceJob(APIB.JobID, name, texts)) {
            jobName_ = "";
            window.select(control("?APIB:JobID"));
            display();
            return Level::Notify;
        }
        // Remembered for the next new invoice, but only once the job has passed the check.
        LastSubJobID = APIB.JobID;
        jobName_ = name.str();
        display();
        return Level::Benign;
    }

    void showJobName() { jobName_ = ReadJob(APIB.JobID) ? JCH.JobName.str() : std::string(); }

    void showCostCodeDesc() {
        const bool found = ReadJobCostLine(APIB.JobID, APIB.CostCode);
        costCodeDesc_ = found ? JCC.Description.str() : std::string();
    }

    void jobLookup(rt::Text<10>& job, const char* field) {
        window.update();
        // The event is posted before the list is opened but waits in the queue until this handler
        // has returned. The field's own handlers then work on the chosen job; after a cancelled
        // list they check the old one again.
        window.post(rt::ev::Accepted, control(field));
        JCH.CLEAR();
        JCH.JobID = job;
        if (Run(kJobLookup, cl::SelectRecord) == cl::RequestCompleted) job = JCH.JobID;
        display();
    }

    // The cost code browse gets its job and its caller through these shared fields, so this has to
    // run before it is opened. The last call made counts, which is why the handlers repeat it.
    static void costCodeLookupFor(const rt::Text<10>& job, const char* caller) {
        JOBFIELD = job;
        REPORTFILTER = caller;
    }

    void completeCostCode(rt::Text<14>& code) {
        code = CompleteSubcontractCode(code.str(), COSTCODELEN());
        display();
    }

    void costCodeLookup(rt::Text<14>& code, const char* field) {
        window.update();
        // A null field means that nothing is posted, and the caller does what the field's handler
        // would have done. The job and the filter must already be set, which the row in Accepted()
        // does.
        if (field) window.post(rt::ev::Accepted, control(field));
        JCC.CLEAR();
        JCC.EntryMask = code;
        if (Run(kCostCodeLookup, cl::SelectRecord) == cl::RequestCompleted) code = JCC.EntryMask;
        display();
    }

    Level costCodeAccepted() {
        // An unknown code opens the list, and a cancelled list keeps the user on the field. When
        // the job was still blank, it is taken from the line chosen.
        if (!window.inAcceptAll() && !ReadJobCostLine(APIB.JobID, APIB.CostCode)) {
            costCodeLookupFor(APIB.JobID, "UpdateAPSubInv");
            JCC.CLEAR();
            JCC.EntryMask = APIB.CostCode;
            if (Run(kCostCodeLookup, cl::SelectRecord) != cl::RequestCompleted) {
                window.select(control("?APIB:CostCode"));
                return Level::Notify;
            }
            APIB.CostCode = JCC.EntryMask;
            if (APIB.JobID.empty()) APIB.JobID = JCC.JobID;
        }
        display();
        // Read again, because the code may have come from the list. A line that does not exist
        // passes in silence and any other error is told; in both cases contractRead_ turns false,
        // so that a vendor is not assigned to the line read before.
        if (!ReadJobCostLine(APIB.JobID, APIB.CostCode)) {
            if (!window.inAcceptAll() && rt::ERRORCODE() != rt::kRecordNotFound) tellFailure(" Reading JCCost");
            contractRead_ = false;
            return Level::Benign;
        }
        // An inactive code is emptied from the invoice, not just refused, so that it cannot be
        // saved by leaving the field.
        if (JCC.Inactive != 0) {
            rt::MESSAGE("Cost Code " + rt::CLIP(JCC.EntryMask.str()) + " - " + rt::CLIP(JCC.Description.str()) + "|" +
                            "has been marked inactive.",
                        "Cannot Select Inactive Cost Code", rt::Icon::Stop);
            APIB.CostCode = "";
            contractRead_ = false;
            display();
            window.select(control("?APIB:CostCode"));
            return Level::Notify;
        }
        // A copy is kept because JCC is a shared buffer that any later read can fill with another
        // line. assignVendorToContract relies on it.
        contract_ = JCC.record();
        contractRead_ = true;
        costCodeDesc_ = JCC.Description.str();
        readCompany();
        // The warning is for a contract that has a date but no signature on file. One without a
        // date gives none.
        if (SYS.WarnUnsignedContract == 1 && contract_.ContractDate != 0 && contract_.ContractSigned == 0)
            rt::MESSAGE("The signed contract form for this subcontract|has not been received from the subcontractor",
                        "Unsigned Contract Warning", rt::Icon::Information);
        if (APIB.JobID.empty()) APIB.JobID = contract_.JobID;
        // At OK the vendor must stay as entered. Taking it from the subcontract again would undo
        // the user's choice and repeat the vendor's messages.
        if (!window.inAcceptAll()) takeContractVendor();
        if (!invoiceSaved()) {
            // The contract's figures are loaded first, as the billed-to-date figures are brought
            // up to date from them and from the invoice. Neither happens once the invoice counts
            // as saved.
            loadContractFigures();
            RefreshBilledToDate(figures_, APIB.record());
        }
        boldTabs();
        display();
        return Level::Benign;
    }

    // The subcontractor of the cost code becomes the invoice's vendor, with
    // what the vendor brings; no subcontractor: the user names one.
    void takeContractVendor() {
        // Vendor number 0 means that the subcontract has no subcontractor yet. The cursor goes to
        // the vendor field, and the vendor entered there is then assigned to the subcontract.
        if (contract_.VendorNo == 0) {
            APIB.VendorID = 0;
            vendorName_ = "";
            window.select(control("?APIB:VendorID"));
            return;
        }
        APIB.VendorID = contract_.VendorNo;
        if (!ReadVendor(APIB.VendorID)) return;
        // Copied, because the calls below may read into APV again.
        const APVENDORRecord vendor = APV.record();
        listVendor(vendor);
        vendorName_ = vendor.VendorName;
        // A rate already in the figures is kept; only zero is filled from the vendor. The due date
        // below follows the same rule.
        if (figures_.DiscountRate.isZero()) figures_.DiscountRate = vendor.DiscountRate.value();
        APIB.HoldPayment = vendor.HoldPayment;
        takeSPAccount(vendor);
        APIB.RemitToID = VendorDefaultRemitTo();
        if (APIB.DueDate == 0) APIB.DueDate = DueDateFromTerms(vendor, APIB.InvoiceDate);
        warnInsurance(vendor);
        const uint8_t payType = APIB.PrePaid;
        // The vendor's default counts from 1 and the invoice's pay type from 0, so 1 becomes open,
        // 2 hand check and 3 card (3 - 1 = 2). Any other default, 0 among them, leaves the pay
        // type as it was.
        if (vendor.DefaultPayType >= 1 && vendor.DefaultPayType <= 3) APIB.PrePaid = uint8_t(vendor.DefaultPayType - 1);
        // Posted only when the pay type has changed, so that its prompts and default account are
        // set by the usual handler.
        if (APIB.PrePaid != payType) window.post(rt::ev::Accepted, control("?APIB:PrePaid"));
        ShowVendorNoteAlerts(vendor.VendorID);
        insurance_.ResetQueue();
    }

    void takeSPAccount(const APVENDORRecord& vendor) {
        readCompany();
        // The vendor's own account comes first and the company's stands in for a blank one, which
        // is why the company record is read just before.
        APIB.SPAccount = vendor.SPAccount.empty() ? SYS.SPAccount : vendor.SPAccount;
    }

    void warnInsurance(const APVENDORRecord& vendor) {
        WarnSubInsuranceExpiring(vendor);
        // The first warning is given in any case. The surcharge rate for expired insurance goes
        // into the figures only while they may still change, and the totals follow it at once.
        if (invoiceSaved()) return;
        figures_.InsBackChargeRate = WarnSubInsuranceExpired(vendor);
        RecalcSubInvoiceTotals(figures_, APIB.record());
    }

    // ---- Vendor ------------------------------------------------------------

    // The subcontract takes the invoice's vendor when it has none; another
    // vendor of the subcontract is changed only when the user says so.
    Level assignVendorToContract() {
        // There is nothing to assign without a subcontract read, without a vendor, or when the two
        // already agree.
        if (!contractRead_ || APIB.VendorID == 0 || contract_.VendorNo == APIB.VendorID) return Level::Benign;
        if (contract_.VendorNo != 0) {
            const std::string wanted = std::to_string(APIB.VendorID), assigned = std::to_string(contract_.VendorNo);
            // The buttons read No, then Yes, so 2 is Yes. Any other answer puts the subcontract's
            // own vendor back into the invoice.
            if (rt::MESSAGE("You are attempting to assign Vendor " + wanted + " to this subcontract code.  " +
                                "Vendor " + assigned + " has previously been assigned to this subcontract cost code.  " +
                                "If invoices from Vendor " + assigned + " have been posted to this code, a new vendor " +
                                "should not be assigned at this time.||Do you wish to assign the new vendor anyway?",
                            "", rt::Icon::None, "&No|&Yes") != 2) {
                APIB.VendorID = contract_.VendorNo;
                display();
                return Level::Benign;
            }
        }
        // The line is read again just before the update, so that only its vendor changes and the
        // rest is written as it stands on file, not as in the older copy.
        if (!ReadJobCostLine(contract_.JobID, contract_.EntryMask)) {
            tellFailure(" Saving JCCost");
            return Level::Benign;
        }
        // This is written at once, ahead of the invoice's own save and outside its transaction.
        // The copy in contract_ follows only when the update has succeeded, so a failed one is
        // tried again the next time the vendor is accepted.
        JCC.VendorNo = APIB.VendorID;
        if (Access.JCCOST.TryUpdate() != 0) {
            tellFailure(" Saving JCCost");
            return Level::Benign;
        }
        contract_.VendorNo = APIB.VendorID;
        return Level::Benign;
    }

    Level vendorAccepted() {
        if (ReadVendor(APIB.VendorID)) {
            vendorName_ = APV.VendorName;
            takeSPAccount(APV.record());
        }
        // A vendor not on file opens the list, starting with the typed number. At OK no list opens
        // and the handler ends a little further down.
        if (!window.inAcceptAll() && !ReadVendor(APIB.VendorID)) {
            APV.CLEAR();
            APV.VendorID = APIB.VendorID;
            if (Run(kVendorLookup, cl::SelectRecord) != cl::RequestCompleted) {
                window.select(control("?APIB:VendorID"));
                return Level::Notify;
            }
            APIB.VendorID = APV.VendorID;
            vendorName_ = APV.VendorName;
            takeSPAccount(APV.record());
            // the vendor chosen is accepted in turn, assigned to the subcontract
            window.post(rt::ev::Accepted, control("?APIB:VendorID"));
            display();
            // The rest is left to the posted event, which brings the chosen vendor back here as
            // one on file. Going on now would give its warnings twice.
            return Level::Benign;
        }
        display();
        if (!ReadVendor(APIB.VendorID)) return Level::Benign;
        const APVENDORRecord vendor = APV.record();
        listVendor(vendor);
        warnInsurance(vendor);
        ShowVendorNoteAlerts(vendor.VendorID);
        if (figures_.DiscountRate.isZero()) figures_.DiscountRate = vendor.DiscountRate.value();
        // The insurance rows belong to the vendor, so the list is filled again before the tabs are
        // set.
        insurance_.ResetQueue();
        boldTabs();
        display();
        return Level::Benign;
    }

    void vendorLookup() {
        window.update();
        REPORTFILTER = "Invoice Entry";
        lookUpVendor(kVendorLookup);
    }

    void vendorNameChosen() {
        if (!vendorChosenByName()) return;
        display();
        // A vendor picked by name goes through the same handlers as a typed number, including its
        // assignment to the subcontract.
        window.post(rt::ev::Accepted, control("?APIB:VendorID"));
    }

    // ---- Invoice number, check number, accounts, dates -----------------------

    // "Print Check": a new invoice whose check was printed stands on file
    // from then on, so the form goes on as its change and Cancel keeps it.
    Level printCheck() {
        // Takes what is still in the field being edited, so that the check is made from the values
        // on the screen.
        window.update();
        if (!PrintInstantCheck({.window = window,
                                .texts = texts,
                                .invoiceTotal = figures_.NetAmount.value(),
                                .vendorField = "?APIB:VendorID",
                                .billedInHeader = true}))
            return Level::Notify;
        // From now on saving has to update the stored row and not add a second one.
        // OriginalRequest stays an insert, and checkStored_ tells leaving() that the record must
        // remain.
        if (Request == cl::InsertRecord) {
            Request = cl::ChangeRecord;
            checkStored_ = true;
        }
        display();
        return Level::Benign;
    }

    // An account not in the chart, or not of the field's kind, opens the
    // account list; a cancelled list keeps the user on the field.
    Level accountAccepted(rt::Text<12>& account, const char* field, AccountKind kind) {
        // A blank account passes, and at OK no list may open.
        if (window.inAcceptAll() || account.empty()) return Level::Benign;
        const Level l = accountLookedUp(account, field, kAccountLookup, kind);
        if (l != Level::Benign) return l;
        // This handler also serves the backcharge's account, which has to be composed again once
        // it may have been replaced from the list.
        backcharge_.compose();
        display();
        return l;
    }

    // The window's values are taken before the lookup.
    void accountLookup(rt::Text<12>& account, AccountKind kind) {
        window.update();
        // The class name is needed: the version here hides the base's function of the same name.
        InvoiceFormWindow::accountLookup(account, kind, kAccountLookup);
    }

    void applyPayType() {
        // The company and the vendor are read first, because the default account is chosen from
        // SYS and APV. An open invoice has no checking account to describe.
        readCompany();
        ReadVendor(APIB.VendorID);
        SetPayTypePrompts(window, APIB, mayPrintChecks_, accountDesc_);
        DefaultPayAccount(APIB, APB, APV, {SYS.CheckingAccount}, accountDesc_);
        if (APIB.PrePaid != 0) accountDesc_ = ShowAccountDescription(APIB.CheckingAccount);
    }

    void invoiceDateAccepted() {
        if (window.inAcceptAll()) return;
        // The due date follows every invoice date the user accepts, replacing the one that was
        // there. At OK this is left out, so that a due date changed by hand is kept.
        if (ReadVendor(APIB.VendorID)) APIB.DueDate = DueDateFromTerms(APV, APIB.InvoiceDate);
        RememberedInvoiceDate = APIB.InvoiceDate;
        calcDiscountExpires();
        display();
    }

    // ---- Attachments ---------------------------------------------------------

    TextCase& textCase() override { return textCase_; }
    bool attachmentsShown() override { return window.control("?Sheet").choice == kAttachmentsTab; }

    // ---- Keys --------------------------------------------------------------

    bool takeKey(int at, int key) override {
        if (key == rt::keys::Enter && (at == control("?RemitToAddress") || at == control("?ViewSubInfo"))) {
            // Enter on these two buttons moves on to the next field and does not press them.
            // Returning true says that the key has been dealt with.
            window.pressKey(rt::keys::Tab);
            return true;
        }
        return false;
    }

    // ---- Closing -----------------------------------------------------------

    void leaving() override {
        // The job is carried from one invoice to the next only while this window stays open.
        LastSubJobID = rt::Text<10>();
        REPORTFILTER = "";
        // The record of a new invoice is taken away only if it was neither saved nor stored by an
        // instant check. OriginalRequest is tested because Request may have become a change by
        // then.
        if (OriginalRequest == cl::InsertRecord && !saved_ && !checkStored_) RemoveUnsavedInvoice(APIB.InvoiceID);
    }

    // Bound to the window's controls, so it is emptied or filled in place.
    SubInvoiceFigures figures_;
    JCCOSTRecord contract_;  // the subcontract's row as last read
    // True only while contract_ belongs to the cost code on the invoice. Without it, neither the
    // vendor nor the subcontract's line may be changed on the strength of that copy.
    bool contractRead_ = false;
    rt::Text<35> jobName_, costCodeDesc_;
    rt::Text<50> vendorName_;
    rt::Text<30> accountDesc_;
    BackchargeEntry backcharge_;
    rt::Text<20> noteOwner_;
    ShadedRows insurance_;
    ShadedRows attachments_;
    InvoiceNotes notes_;
    TextCase textCase_{window,
                       {{"?APIB:Description", "APIB:Description"},
                        {"?APIB:CheckNo", "APIB:CheckNo"},
                        {"?APIB:HoldReason", "APIB:HoldReason"},
                        {"?APIB:InvoiceNo", "APIB:InvoiceNo"},
                        {"?APIB:PurchaseOrderID", "APIB:PurchaseOrderID"}}};
    suite::data::BrowseSendTo sendTo_;
    bool mayPrintChecks_ = false;
    bool saved_ = false;        // OK's checks passed: the figures are final
    bool checkStored_ = false;  // an instant check wrote the new invoice's row
    // Set by LOGOUT and cleared by whoever ends the transaction, AfterSave or TakeCompleted, so
    // that it is ended once only.
    bool inTransaction_ = false;
};

}  // namespace
}  // namespace vlmap

// The window object lives for this one call, so nothing in its members reaches the next opening.
// The outcome goes back to the caller in GLOBALRESPONSE.
void UpdateAPSubInvoice() { GLOBALRESPONSE = vlmap::SubInvoiceWindow().Run(); }
