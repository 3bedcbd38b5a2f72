// UpdateAPRetInvoice: the retention payment invoice form.
#include "vlmap/invoices/update_ap_ret_invoice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/date.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/jc_files.h"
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
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/invoices/backcharge_entry.h"
#include "vlmap/invoices/detail_rules.h"
#include "vlmap/payments/duplicate_check_number.h"
#include "vlmap/invoices/invoice_form_window.h"
#include "vlmap/invoices/invoice_lookups.h"
#include "vlmap/invoices/invoice_commands.h"
#include "vlmap/invoices/invoice_payment_rows.h"
#include "vlmap/invoices/invoice_save.h"
#include "vlmap/invoices/invoice_terms.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/frame/job_by_name.h"
#include "vlmap/invoices/load_invoice_vendor.h"
#include "vlmap/invoices/pay_type.h"
#include "vlmap/invoices/ret_release.h"
#include "vlmap/invoices/ret_reservations.h"
#include "vlmap/invoices/update_ap_inv_closing.h"
#include "vlmap/invoices/update_ap_ret_invoice_lists.h"
#include "vlmap/invoices/update_ap_ret_invoice_window.h"
#include "vlmap/invoices/vendor_warnings.h"
#include "vlmap/invoices/view_vendor_info.h"
#include "vlmap/vendors/services.h"
#include "vlmap/vendors/vendor_name_list.h"
#include "vlmap/frame/user_settings.h"

namespace vlmap {
namespace {

using cl::Level;

// takeKey sees these two keys because WindowOpened alerts them on the backcharge type: 9 chooses
// "Job", 6 chooses "G/L Account".
constexpr int kKeypad9 = 105;
constexpr int kKeypad6 = 102;
// Compared with the chosen tab of ?Sheet1, so it has to follow the tab order in the window's
// declaration; a tab put in ahead of the attachments would shift it.
constexpr int kAttachmentsTab = 6;

void readCompany() {
    ReadCompanyRecord();
}

std::string plain(const rt::Decimal& amount) { return amount.toText(2); }

// The invoice itself lives in the global APIB buffer, while fig_ holds the amounts worked out for
// the screen and lists_ works on that same fig_. Accepting a cost code brings in the subcontractor
// and contract and rebuilds the release lines; an amount or an apportioning then spreads over
// those lines. OK runs checksPass, moves the reservations on the earlier invoices and lets the
// library write the row. If no write succeeds, leaving() puts lines and reservations back.
class RetentionInvoiceWindow : public InvoiceFormWindow {
public:
    RetentionInvoiceWindow()
        : InvoiceFormWindow(UpdateAPRetInvoiceWindow(),
                       {.enterAsTab = true,
                        .enterTabExcluded = {"?OK"},
                        .toolbar = false,
                        .helpTopic = "html/AP_Invoices.htm#ap_insert_or_change_a_retention_payment_invoice_screen",
                        .autoEntry = {"?APIB:CheckNo", "?APIB:CheckingAccount", "?APIB:CostCode",
                                      "?APIB:Description", "?APIB:InvoiceNo", "?APIB:JobID",
                                      "?APIB:PurchaseOrderID", "?BackChargeAccount", "?BackChargeCostCode",
                                      "?BackChargeJob"},
                        .autoSizeLists = {"?List", "?List:2", "?NoteList", "?ImageList"},
                        .editMenu = true,
                        .neededEntries = BackchargeEntry::neededEntries()},
                            kRetentionFormTexts) {
        // Besides the form's own reading, the undo in leaving() counts on these:
        // RestoreInvoiceLines needs APDETB open, and RemoveUnsavedInvoice needs the files of the
        // invoice.
        for (cl::FileManager* f :
             {&Access.APINVB, &Access.APBATCH, &Access.APIBALIAS, &Access.APINV, &Access.APINVALIAS, &Access.APDETB,
              &Access.APVENDOR, &Access.GLMASTER, &Access.IMAGES, &Access.NOTES, &Access.SYSTEMS, &Access.USERLOG,
              &Access.JCHEADER, &Access.JCCOST, &Access.EXPIRE, &Access.APINVPMB, &Access.APDETPMB,
              &Access.APINVPMT, &Access.ARSHIPTO})
            files.Add(*f);
    }

protected:
    // The numbers are what Run receives in validated and lookUp. Job, cost code and account each
    // have two, one for the invoice's field and one for the backcharge's, though both lead to the
    // same browse.
    std::vector<NumberedProcedure> procedures() override {
        return {{kRetJobLookup, BROWSEJCHEADER},     {kRetCostCodeLookup, BROWSEJCCOST},
                {kRetAccountLookup, BROWSEGLMASTER}, {kRetAccountLookup2, BROWSEGLMASTER},
                {kRetJobLookup2, BROWSEJCHEADER},    {kRetCostCodeLookup2, BROWSEJCCOST}};
    }

    // The form is read again once a date is chosen or not.
    std::vector<Lookup> calendars() override {
        const auto refresh = [this](bool) { Reset(false); };
        return {calendarButton("?PopCalendar", APIB.InvoiceDate, refresh),
                calendarButton("?PopCalendar:2", APIB.DueDate, refresh),
                calendarButton("?PopCalendar:3", APIB.PaidDate, refresh)};
    }

    // ---- Opening -------------------------------------------------------

    Level SetUpForm() override {
        bindFields();
        // The note owner and the vendor are set before Init, so that the lists are declared with
        // this invoice's values in place.
        lists_.noteOwner = InvoiceEntityID(APIB.InvoiceID);
        lists_.vendor = APIB.VendorID;
        lists_.Init(window, *this, OriginalRequest == cl::ViewRecord);
        // An amount edited directly in a release line changes the total applied, which checksPass
        // compares with the gross amount; the callback keeps that total in step.
        lists_.reconciled.edited = [this] {
            RecalcTotalReconciled(fig_);
            display();
        };
        return Level::Benign;
    }

    void primed() override {
        // Taken before the user can edit anything, because RestoreInvoiceLines and the final
        // MoveReservations compare against this state. There are two copies of the reservations:
        // reserved_ follows what is on file as saves are tried, reservedAtOpen_ stays as it is for
        // the undo. A new invoice starts with both empty, from PrimeFields.
        if (OriginalRequest == cl::ChangeRecord) {
            linesAtOpen_ = CopyInvoiceLines(APIB.InvoiceID);
            reserved_ = ReleasedByLines(APIB.InvoiceID);
            reservedAtOpen_ = reserved_;
        }
    }

    // A new invoice: type "R", the remembered job, date and pay kind.
    void PrimeFields() override {
        // Runs for the first new invoice and again for the next one of a repeated insert, so
        // whatever belongs to the previous invoice has to be reset here as well.
        WindowManager::PrimeFields();
        APIB.Type = "R";
        APIB.PayStatusFlag = "O";
        APIB.BackChargeAccountType = "None";
        APIB.JobID = RememberedSubJobID();
        APIB.BatchNo = BatchNoText(APB.BatchID);
        APIB.PrePaid = RememberedPrePaid();
        // A remembered date of 0 means none was kept, and today is used instead.
        APIB.InvoiceDate = RememberedInvoiceDate() > 0 ? RememberedInvoiceDate() : rt::TODAY();
        fig_ = RetentionFigures{};
        savingFlag_ = false;
        // Left at true from the previous invoice, it would make undoUnsaved return early and leave
        // the new invoice's lines and rows behind.
        currentSaved_ = false;
        // The reservations of the invoice just saved stay on file and belong to it. Kept here,
        // they would be taken for this invoice's and be given back at the next OK.
        reserved_.clear();
        reservedAtOpen_.clear();
        backcharge_ = {};
        lists_.noteOwner = InvoiceEntityID(APIB.InvoiceID);
        // At the first priming the window is not open yet and WindowOpened does this work; for a
        // following invoice the window stands open and its fields have to be switched here.
        if (Opened()) {
            showPayKind();
            showTotalsDiscount(false);
            lists_.releases.ResetQueue();
        }
    }

    void WindowOpened() override {
        // Comes before the show functions, which read the record and its discount to decide what
        // is visible. A new invoice was filled by PrimeFields and has nothing stored to work out.
        if (OriginalRequest != cl::InsertRecord) openStored();
        showPayKind();
        showBackchargeFields();
        showTotalsDiscount(!APIB.Discount.value().isZero());
        // No files can be dropped at first; TakeNewSelection calls allowDropsOnAttachments when a
        // tab is chosen.
        window.dropIds.clear();
        textCase_.Apply();
        lists_.InitHeaders(window);
        // The alerts are what bring these keys to takeKey. ?OK is excluded from Enter acting as
        // Tab, so Enter there needs an alert of its own to press the button.
        window.control("?APIB:BackChargeAccountType").alert(kKeypad9);
        window.control("?APIB:BackChargeAccountType").alert(kKeypad6);
        window.control("?OK").alert(rt::keys::Enter);
    }

    // ---- Accepted controls ---------------------------------------------

    std::vector<OnAccepted> Accepted() override {
        // These handlers run before the library's own handling of the control, those in
        // AcceptedAfter behind it. A control may stand in both: ?APIB:CostCode is first completed
        // by costCodeTyped and afterwards checked by costCodeAccepted.
        return withWizard({
            {"?APIB:JobID", [this] { return jobTyped(); }, Needs::Change},
            {"?CallCostCodeLookup", [] { costCodeContext(); }, Needs::Change},
            {"?APIB:CostCode", [this] { costCodeTyped(); }, Needs::Change},
            {"?VendorInfo", [] { ViewVendorInfo(); }},
            {"?Envelope", [] {
                 // The global carries the file name, padded to ten characters, followed by the id:
                 // vendor 125 gives "APVendor  125". It has to be set before BROWSEENVELOPE is
                 // called.
                 REPORTFILTER = "APVendor  " + std::to_string(APIB.VendorID);
                 BROWSEENVELOPE();
             }},
            {"?APIB:InvoiceNo", [this] {
                 return savingFlag_ ? Level::Benign : duplicateInvoiceNumber();
             }, Needs::Change},
            {"?APIB:InvoiceDate", [this] {
                 // Remembered for the next new invoice when the user accepts the field itself, not
                 // when OK accepts the whole form in one pass.
                 if (!window.inAcceptAll()) RememberedInvoiceDate = APIB.InvoiceDate;
             }, Needs::Change},
            {"?APIB:CheckNo", [this] { return checkNumberTyped(); }, Needs::Change},
            {"?APIB:CheckingAccount", [this] {
                 APIB.CheckingAccount = EDITACCOUNTNUM(APIB.CheckingAccount.str());
                 display();
             }, Needs::Change},
            {"?ThisInvoiceAmount", [this] { amountToPay(); }, Needs::Change},
            {"?ViewSubInfo", [] { viewSubcontract(); }},
            {"?ApportionPercent", [this] { apportion(&ApportionByPercent); }, Needs::Change},
            {"?ApportionDate", [this] { apportion(&ApportionOldestFirst); }, Needs::Change},
            {"?APIB:BackChargeAccountType", [this] { backchargeType(); }, Needs::Change},
            {"?BackChargeAccount", [this] {
                 composeBackchargeAccount();
                 backcharge_.account = EDITACCOUNTNUM(backcharge_.account.str());
                 display();
             }, Needs::Change},
            {"?BackChargeCostCode", [this] { backchargeCostCodeTyped(); }, Needs::Change},
            {"?APIB:BackCharged", [this] { backchargeAmount(); }, Needs::Change},
            {"?APIB:WCSurchargeAmount", [this] { backchargeAmount(); }, Needs::Change},
            {"?DiscountRate", [this] { discountFromRate(); }, Needs::Change},
            {"?APIB:Discount", [this] { boldTabs(); }, Needs::Change},
            {"?InsertImage", [this] { attach(lists_.attachments); }, Needs::Change},
            {"?DeleteImage", [this] { DeleteHighlightedAttachment(window, lists_.attachments); }, Needs::Change},
            {"?SendTo", [this] {
                 sendTo_.Send(lists_.notes, "Notes for Invoice " + rt::CLIP(APIB.InvoiceNo.str()) + " from Vendor (" +
                                                std::to_string(APIB.VendorID) + ") " + APV.VendorName.str());
             }},
            {"?Insert", [] { notesFor(); }, Needs::Change},
            {"?PrintNotes", [] {
                 notesFor();
                 LIMITPRINTNOTES();
             }},
        });
    }

    // The handlers that come after the library's own handling of a control.
    std::vector<OnAccepted> AcceptedAfter() override {
        return {
            {"?APIB:JobID", [this] { return jobAccepted(); }},
            {"?CallJobLookup", [this] {
                 // The event is posted and not handled on the spot, so jobAccepted gets to check
                 // the job that the lookup below has put into the field.
                 window.post(rt::ev::Accepted, control("?APIB:JobID"));
                 lookUp(kRetJobLookup, [] { JCH.JobID = APIB.JobID; }, [] { APIB.JobID = JCH.JobID; });
             }},
            {"?CallCostCodeLookup", [this] {
                 lookUp(kRetCostCodeLookup, [] { JCC.EntryMask = APIB.CostCode; },
                        [] { APIB.CostCode = JCC.EntryMask; });
                 window.post(rt::ev::Accepted, control("?APIB:CostCode"));
             }},
            {"?APIB:CostCode", [this] { return costCodeAccepted(); }},
            {"?APIB:PrePaid", [this] { handCheckTicked(); }},
            {"?APIB:CheckingAccount", [this] {
                 return accountAccepted(APIB.CheckingAccount, "?APIB:CheckingAccount", kRetAccountLookup,
                                        PayAccountKind(APIB.PrePaid));
             }},
            {"?CallLookup", [this] {
                 lookUp(kRetAccountLookup,
                        [] {
                            // The kind of account asked for depends on the pay kind, so it is set
                            // immediately before the lookup opens; another account field may have
                            // asked for a different kind meanwhile.
                            AskForAccounts(PayAccountKind(APIB.PrePaid));
                            GLM.Account = APIB.CheckingAccount;
                        },
                        [] { APIB.CheckingAccount = GLM.Account; });
             }},
            {"?BackChargeAccount", [this] {
                 return accountAccepted(backcharge_.account, "?BackChargeAccount", kRetAccountLookup2,
                                        AccountKind::Any);
             }},
            {"?CallLookup:2", [this] {
                 lookUp(kRetAccountLookup2,
                        [this] {
                            AskForAccounts(AccountKind::Any);
                            GLM.Account = backcharge_.account;
                        },
                        [this] { backcharge_.account = GLM.Account; });
                 // Runs after the lookup, when the chosen account is in place, so that the
                 // invoice's backcharge account is composed from the new value.
                 composeBackchargeAccount();
             }},
            {"?BackChargeJob", [this] { return backchargeJobAccepted(); }},
            {"?CallLookup:3", [this] {
                 window.post(rt::ev::Accepted, control("?BackChargeJob"));
                 lookUp(kRetJobLookup2, [this] { JCH.JobID = backcharge_.job; },
                        [this] { backcharge_.job = JCH.JobID; });
             }},
            {"?BackChargeCostCode", [this] { return backchargeCostCodeAccepted(); }},
            {"?CallLookup:4", [this] {
                 // JOBFIELD and REPORTFILTER are globals shared with the invoice's own cost code
                 // lookup, so they are set to the backcharge's job immediately before this one
                 // opens.
                 JOBFIELD = backcharge_.job.str();
                 REPORTFILTER = "";
                 lookUp(kRetCostCodeLookup2, [this] { JCC.EntryMask = backcharge_.costCode; },
                        [this] { backcharge_.costCode = JCC.EntryMask; });
                 composeBackchargeAccount();
             }},
            {"?DasTag", [this] {
                 Update();
                 lists_.notes.ToggleTag();
             }},
            {"?DasTagAll", [this] {
                 Update();
                 lists_.notes.TagAll();
             }},
            {"?DasUntagAll", [this] {
                 Update();
                 lists_.notes.UntagAll();
             }},
        };
    }

    // OK has accepted every field: the checks, then the payment row and the
    // reservations on the earlier invoices, before the invoice is written.
    Level TakeCompleted() override {
        if (OriginalRequest != cl::InsertRecord && OriginalRequest != cl::ChangeRecord)
            return WindowManager::TakeCompleted();
        // Nothing has been written or reserved when a check fails; Notify keeps the form open on
        // the field or page that checksPass chose.
        if (!checksPass()) {
            display();
            return Level::Notify;
        }
        // The order matters: reservations move only after the checks have passed, and before the
        // row is written. With 300.00 reserved on an earlier invoice and lines that now release
        // 500.00, 200.00 more is reserved. If the write then fails and the user leaves,
        // undoUnsaved takes it back.
        savingFlag_ = true;
        RebuildInvoicePaymentRows(APIB);
        // What stands reserved for this invoice follows its lines: each saved
        // change adds only what differs, and a refused write below adds
        // nothing again at the next OK.
        MoveReservations(reserved_, ReleasedByLines(APIB.InvoiceID));
        if (OriginalRequest == cl::InsertRecord) {
            if (wizard) setWizardStep(1);
            // The pay kind is carried to the next invoice if the setting asks for it and the
            // vendor has no default of its own; otherwise one vendor's default would turn up on
            // another vendor's invoice.
            if (RememberPayType() == 1 && APV.DefaultPayType == 0) RememberedPrePaid = APIB.PrePaid;
        }
        return WindowManager::TakeCompleted();
    }

    void AfterSave(bool written) override {
        // A refused write leaves currentSaved_ false, so leaving the form afterwards still undoes
        // the lines and reservations.
        if (!written) return;
        currentSaved_ = true;
        // Logged at setting 2: a new invoice in any case, a changed one if something in it
        // differs.
        if (GLO.LOGUSERACTIVITY == 2 && (OriginalRequest == cl::InsertRecord || HasChanges()))
            LogSavedInvoice(OriginalRequest == cl::InsertRecord);
        BatchFileBackup();
        if (OriginalRequest == cl::InsertRecord && InsertAction == cl::InsertMode::PrimeNext) readyNextInvoice();
    }

    Level TakeSelected() override {
        const int at = window.event().control;
        if (at == control("?APIB:CostCode")) costCodeContext();
        // An empty date is filled with today when the cursor enters it. The conditional on the
        // left picks which of the two fields receives the assignment, which works because both are
        // of the same type.
        if ((at == control("?APIB:InvoiceDate") && APIB.InvoiceDate <= 0) ||
            (at == control("?APIB:PaidDate") && APIB.PaidDate <= 0)) {
            (at == control("?APIB:InvoiceDate") ? APIB.InvoiceDate : APIB.PaidDate) = rt::TODAY();
            display();
        }
        // Filled in when still empty, from the vendor's terms and the invoice date, so a date
        // typed earlier is kept.
        if (at == control("?APIB:DueDate") && APIB.DueDate <= 0) {
            APIB.DueDate = DueDateFromTerms(APV, APIB.InvoiceDate);
            display();
        }
        // A cost code has meaning only within a job, so without one the cursor goes to the job
        // field instead. With one, the globals are set in case the typed code is unknown and the
        // lookup opens.
        if (at == control("?BackChargeCostCode")) {
            if (backcharge_.job.empty()) {
                window.select(control("?BackChargeJob"));
                return Level::Notify;
            }
            JOBFIELD = backcharge_.job.str();
            REPORTFILTER = "";
        }
        const Level handled = ModuleWindow::TakeSelected();
        // Checked after the library has handled the selection; an empty paying account then takes
        // the company's checking account.
        if (at == control("?APIB:CheckingAccount") && APIB.CheckingAccount.empty()) {
            readCompany();
            APIB.CheckingAccount = SYS.CheckingAccount;
            display();
        }
        return handled;
    }

    Level TakeNewSelection() override {
        const int at = window.event().control;
        // A left click in the first column of the notes works as a tag button. The column is then
        // set to 2, so that a later selection is not taken for another click on the tag. The
        // posted ?DasTag does the toggling.
        if (at == control("?NoteList") && window.control("?NoteList").list().column == 1 &&
            window.keyCode() == rt::keys::MouseLeft) {
            window.post(rt::ev::Accepted, control("?DasTag"));
            window.control("?NoteList").list().column = 2;
            return Level::Notify;
        }
        if (at == control("?ImageList")) ShowAttachmentPreview(window, lists_.attachments, imageArea, true);
        const Level handled = ModuleWindow::TakeNewSelection();
        if (at == control("?Sheet1")) allowDropsOnAttachments();
        return handled;
    }

    Level TakeEvent() override {
        if (lists_.TakeHeaderEvent()) return Level::Notify;
        const Level handled = ModuleWindow::TakeEvent();
        // Looked at after each event handled here, because notes may have been added or deleted by
        // it; the button has nothing to send when the list is empty.
        if (Opened()) window.control("?SendTo").disabled = lists_.notes.Records() == 0;
        return handled;
    }

    // Each refresh looks up the job, cost code and vendor shown and sets the
    // tabs holding something in bold.
    void Reset(bool force) override {
        // Both steps need the open window, and they are left out while OK accepts every field,
        // when Reset may be called again and again. The look-up comes first so that the library's
        // refresh already finds the new names and the new vendor.
        if (Opened() && !window.inAcceptAll()) lookUpShown();
        WindowManager::Reset(force);
        if (Opened() && !window.inAcceptAll()) boldTabs();
    }

    // Leaving without saving: a change gets its lines and reservations back
    // as they were when it opened; a new invoice leaves nothing behind.
    void leaving() override {
        // The remembered job thus serves a run of new invoices in one opening of the form and is
        // gone at the next.
        RememberedSubJobID = rt::Text<10>();
        undoUnsaved();
        lists_.KillHeaders();
    }

private:
    // ---- Set-up ----------------------------------------------------------

    void bindFields() {
        // The window is tied to the members themselves, so they must keep their place while it is
        // open. PrimeFields can start new figures with fig_ = RetentionFigures{} because that
        // assigns into the same object.
        backcharge_.bind(window);
        window.bind("?JCH:JobName", jobName_);
        window.bind("?JCC:Description", costCodeName_);
        window.bind("?APV:VendorName", vendorName_);
        ContractFigures& c = fig_.contract;
        window.bind("?OriginalBudget", c.originalBudget);
        window.bind("?OriginalUnitBudget", c.originalUnitBudget);
        window.bind("?OriginalContract", c.originalContract);
        window.bind("?OriginalQuantity", c.originalQuantity);
        window.bind("?ChangeOrders", c.changeOrders);
        window.bind("?ChangeOrderUnits", c.changeOrderUnits);
        window.bind("?CurrentBudget", c.currentBudget);
        window.bind("?CurrentUnitBudget", c.currentUnitBudget);
        window.bind("?PriorBillingAmount", c.priorBillingAmount);
        window.bind("?PriorBillingPercent", c.priorBillingPercent);
        window.bind("?UnitsToDate", c.unitsToDate);
        window.bind("?RetainedAmount", fig_.retainedAmount);
        window.bind("?RetainedPercent", fig_.retainedPercent);
        window.bind("?ThisInvoiceAmount", fig_.thisInvoiceAmount);
        window.bind("?TotalRec", fig_.totalRec);
        window.bind("?DiscountRate", fig_.discountRate);
        window.bind("?GrossAmount", fig_.grossAmount);
        window.bind("?Backcharges", fig_.backcharges);
        window.bind("?NetAmount", fig_.netAmount);
    }

    // A stored invoice: the contract, the amounts and the backcharge split.
    void openStored() {
        lookUpShown();
        LoadContractFigures(fig_);
        RecalcTotalReconciled(fig_);
        // ApprovedAmount is stored after backcharges, so the amount entered is found by adding
        // them back. Approved 900.00 with a backcharge of 80.00 and a surcharge of 20.00 gives
        // backcharges of 100.00, this invoice and gross 1000.00, and net 900.00.
        fig_.backcharges = APIB.BackCharged.value() + APIB.WCSurchargeAmount.value();
        fig_.thisInvoiceAmount = APIB.ApprovedAmount.value() + fig_.backcharges.value();
        fig_.grossAmount = fig_.thisInvoiceAmount;
        fig_.netAmount = fig_.grossAmount.value() - fig_.backcharges.value();
        fig_.discountRate = InvoiceDiscountRate(APIB);
        // The stored discount stays as it was saved, whatever its rate rounds to.
        const rt::Dec<15, 2> discount = APIB.Discount;
        CalcRetainedToDate(fig_);
        APIB.Discount = discount;
        backcharge_.split();
    }

    // The job, cost code and vendor the form shows (none found: blank).
    void lookUpShown() {
        // ReadJob and readCostCode leave the row they found in JCH and JCC, and the names are
        // taken from there.
        jobName_ = ReadJob(APIB.JobID) ? JCH.JobName.str() : "";
        costCodeName_ = readCostCode() ? std::string(rt::cutChars(JCC.Description.str(), 30)) : "";
        if (!ReadVendor(APIB.VendorID)) APV.CLEAR();
        vendorName_ = APV.VendorName;
        // Reset comes here at each refresh, so the insurance list is read again only when the
        // vendor differs. A vendor not found clears APV, which makes the id 0 and changes the list
        // along with it.
        if (lists_.vendor != APV.VendorID) {
            lists_.vendor = APV.VendorID;
            lists_.insurance.ResetQueue();
        }
    }

    static bool readCostCode() { return ReadJobCostLine(APIB.JobID, APIB.CostCode); }

    void display() { window.display(); }

    // Tabs holding something read in bold.
    void boldTabs() {
        auto bold = [&](const char* tab, bool on) {
            window.control(tab).font.style = on ? rt::WindowFont::kBold : rt::WindowFont::kRegular;
        };
        bold("?BackchargeTab", !APIB.BackCharged.value().isZero() || !APIB.WCSurchargeAmount.value().isZero());
        bold("?DiscountTab", !APIB.Discount.value().isZero());
        bold("?InsuranceTab", insuranceSurcharged());
        bold("?AttachmentsTab", lists_.attachments.Records() > 0);
        bold("?NotesTab", lists_.notes.Records() > 0);
    }

    // The vendor's own surcharge rates are looked at first, as they need no reading. Otherwise the
    // vendor's expirations are read until one with a surcharge turns up: the callback returns
    // false then and ends the scan. Vendor 0 has none.
    static bool insuranceSurcharged() {
        if (!APV.WCompSurcharge.value().isZero() || !APV.LiabSurcharge.value().isZero()) return true;
        if (APV.VendorID == 0) return false;
        bool surcharged = false;
        const uint32_t vendor = APV.VendorID;
        EXP.CLEAR();
        EXP.VendorID = vendor;
        ReadRowsWhile(EXP, EXP.key("KEYVENDORID"), [&] { return EXP.VendorID == vendor; }, [&] {
            surcharged = !EXP.Surcharge.value().isZero();
            return !surcharged;
        });
        return surcharged;
    }

    void showTotalsDiscount(bool shown) {
        window.control("?DiscountPrompt:2").hidden = !shown;
        window.control("?APIB:Discount:2").hidden = !shown;
    }

    void refreshTotals() {
        // CalcRetentionTotals works out the amounts in fig_ and its result decides whether the
        // discount is shown among the totals; the display follows so that the screen shows both.
        showTotalsDiscount(CalcRetentionTotals(fig_));
        display();
    }

    // ---- Pay kind and backcharge fields ------------------------------------

    void showPayKind() {
        // A pay kind other than 0 or 1 leaves the fields as they are. For 1 the due date gives way
        // to paid date, check number and account; for 0 it is the other way round.
        if (APIB.PrePaid != 0 && APIB.PrePaid != 1) return;
        const bool hand = APIB.PrePaid == 1;
        for (const char* use : {"?DueDatePrompt", "?APIB:DueDate", "?PopCalendar:2"}) window.control(use).hidden = hand;
        for (const char* use : {"?PaidDatePrompt", "?APIB:PaidDate", "?PopCalendar:3", "?CheckNoPrompt",
                                "?APIB:CheckNo", "?CheckingAccountPrompt", "?APIB:CheckingAccount", "?CallLookup"})
            window.control(use).hidden = !hand;
    }

    void showBackchargeFields() {
        const bool account = APIB.BackChargeAccountType == "G/L Account";
        const bool job = APIB.BackChargeAccountType == "Job";
        // With "None" the fields last shown stay as they are; switching between account and job
        // swaps the two sets.
        if (!account && !job) return;
        for (const char* use : {"?BackChargeAccountPrompt", "?BackChargeAccount", "?CallLookup:2"})
            window.control(use).hidden = !account;
        for (const char* use : {"?BackChargeJobPrompt", "?BackChargeJob", "?CallLookup:3", "?BackChargeCostCodePrompt",
                                "?BackChargeCostCode", "?CallLookup:4"})
            window.control(use).hidden = !job;
    }

    void handCheckTicked() {
        if (!window.inAcceptAll()) {
            // A hand check starts with the company's account and the invoice date as paid date;
            // for another kind these and the check number are emptied, so that no payment data
            // stays in fields that are now hidden.
            if (APIB.PrePaid == 1) {
                readCompany();
                APIB.CheckingAccount = SYS.CheckingAccount;
                APIB.PaidDate = APIB.InvoiceDate;
            } else {
                APIB.CheckingAccount = "";
                APIB.PaidDate = 0;
                APIB.CheckNo = "";
            }
            // showPayKind does nothing for kinds above 1, so such a kind is shown as 0 for the
            // moment of the call and then put back. Kind 2 therefore gets the due date fields and
            // is still 2 afterwards.
            const uint8_t kind = APIB.PrePaid;
            APIB.PrePaid = kind == 1 ? 1 : 0;
            showPayKind();
            APIB.PrePaid = kind;
        }
        Reset(false);
    }

    // ---- Job and cost code -------------------------------------------------

    Level jobAccepted() {
        if (!window.inAcceptAll() && !APIB.JobID.empty()) {
            if (!AcceptInvoiceJob(APIB.JobID, jobName_, texts)) {
                window.select(control("?APIB:JobID"));
                display();
                return Level::Notify;
            }
            // Kept once AcceptInvoiceJob has agreed, so a refused job is not offered on the next
            // invoice.
            RememberedSubJobID = APIB.JobID;
        }
        return validated(APIB.JobID, "?APIB:JobID", kRetJobLookup, [] { return ReadJob(APIB.JobID); },
                         [] { APIB.JobID = JCH.JobID; });
    }

    static void costCodeContext() {
        // Both globals are shared with the backcharge's cost code, which empties REPORTFILTER, so
        // this has to run again before the invoice's own lookup or check.
        JOBFIELD = APIB.JobID.str();
        REPORTFILTER = "UpdateAPSubInv";
    }

    void costCodeTyped() {
        APIB.CostCode = CompleteSubcontractCode(APIB.CostCode.str(), COSTCODELEN());
        costCodeContext();
        display();
    }

    Level costCodeAccepted() {
        // readCostCode leaves the code's row in JCC, from which the flag and the description are
        // read. This test also runs while OK accepts every field, unlike the one for an existing
        // invoice below.
        if (readCostCode() && JCC.Inactive != 0) {
            rt::MESSAGE("Cost Code " + rt::CLIP(APIB.CostCode.str()) + " - " + rt::CLIP(JCC.Description.str()) + "|" +
                            "has been marked inactive.",
                        "Cannot Select Inactive Cost Code");
            APIB.CostCode = "";
            display();
            window.select(control("?APIB:CostCode"));
            return Level::Notify;
        }
        if (!window.inAcceptAll() && !APIB.CostCode.empty() && anotherRetentionInvoice()) {
            rt::BEEP(rt::Icon::Exclamation);
            rt::MESSAGE("A Retention Payment Invoice for this job and cost code has been entered but not yet "
                        "posted.  In order to enter another retention payment invoice for this contract, you must "
                        "first either post or delete the existing invoice.",
                        "Invoice Already Exists!", rt::Icon::Exclamation);
            APIB.CostCode = "";
            display();
            window.select(control("?APIB:CostCode"));
            return Level::Notify;
        }
        const Level valid = validated(APIB.CostCode, "?APIB:CostCode", kRetCostCodeLookup, &readCostCode,
                                      [] { APIB.CostCode = JCC.EntryMask; });
        // Beyond this point the release lines are rebuilt. Going on while OK accepts every field
        // would replace the amounts the user has already applied to them.
        if (valid != Level::Benign || window.inAcceptAll() || APIB.CostCode.empty()) return valid;
        if (!readCostCode()) JCC.CLEAR();
        // The contract's row is kept aside because takeSubcontractor may move the JCC buffer. The
        // cast restores the record's fields alone and leaves the file object around them
        // untouched.
        const JCCOSTRecord contract = JCC;
        takeSubcontractor(contract.VendorNo);
        static_cast<JCCOSTRecord&>(JCC) = contract;
        // The figures build on one another: contract first, then the retention held to date, then
        // the release lines made from both. The list is reread after the lines exist, and the
        // totals come last.
        LoadContractFigures(fig_);
        CalcRetainedToDate(fig_);
        RebuildReleaseLines(fig_);
        ShowVendorNoteAlerts(APIB.VendorID);
        lists_.releases.ResetQueue();
        refreshTotals();
        return Level::Benign;
    }

    // Another unposted retention payment invoice of the contract, in any
    // batch or among the unposted invoices.
    static bool anotherRetentionInvoice() {
        // The scans use the second buffers APIB1 and API1, so the invoice being edited stays
        // untouched in APIB. Its own row, which may already be on file, is left out by its id. A
        // scan ends at the first match, because the callback returns false then.
        const rt::Text<10> job = APIB.JobID;
        const rt::Text<14> code = APIB.CostCode;
        bool found = false;
        APIB1.CLEAR();
        APIB1.JobID = job;
        ReadRowsWhile(APIB1, APIB1.key("KEYJOBID"), [&] { return APIB1.JobID == job; }, [&] {
            found = APIB1.InvoiceID != APIB.InvoiceID && APIB1.Type == "R" && APIB1.CostCode == code;
            return !found;
        });
        if (found) return true;
        API1.CLEAR();
        API1.FPPosted = 0;
        // Goes through the unposted invoices by their posted flag, as job and code are not part of
        // this key; type, job and code are compared row by row.
        ReadRowsWhile(API1, API1.key("KEYFPPOSTED"), [] { return API1.FPPosted == 0; }, [&] {
            found = API1.Type == "R" && API1.JobID == job && API1.CostCode == code;
            return !found;
        });
        return found;
    }

    // The cost code's subcontractor becomes the vendor with its terms.
    void takeSubcontractor(uint32_t subcontractor) {
        if (subcontractor == 0) {
            rt::MESSAGE("A Subcontractor has not yet been assigned to this cost code.  This can only be done "
                        "through Job Setup or Subcontract Invoice Entry.",
                        "No Subcontractor Assigned", rt::Icon::Exclamation);
            // The invoice keeps the vendor it had, and costCodeAccepted goes on to load the
            // contract figures.
            return;
        }
        APIB.VendorID = subcontractor;
        if (ReadVendor(subcontractor))
            VendorNameList.AddOrRename(APV.VendorID, APV.VendorName.str(), APV.Active != 0);
        else
            APV.CLEAR();
        // The rate shown starts from the vendor's; accepting another one in ?DiscountRate
        // recalculates the totals.
        fig_.discountRate = APV.DiscountRate.value();
        APIB.RemitToID = VendorDefaultRemitTo();
        APIB.HoldPayment = APV.HoldPayment;
        // Its payables accounts: the subcontractor's, else the company's.
        readCompany();
        APIB.APAccount = APV.APAccount.empty() ? SYS.APAccount : APV.APAccount;
        APIB.SPAccount = APV.SPAccount.empty() ? SYS.SPAccount : APV.SPAccount;
        if (APIB.DueDate < 1) APIB.DueDate = DueDateFromTerms(APV, APIB.InvoiceDate);
        vendorName_ = APV.VendorName;
        const uint8_t before = APIB.PrePaid;
        // The vendor's default counts from 1 and the pay kind from 0: default 2 gives kind 1, a
        // hand check. Default 0 means none and keeps the kind already set.
        if (APV.DefaultPayType >= 1 && APV.DefaultPayType <= 3) APIB.PrePaid = uint8_t(APV.DefaultPayType - 1);
        display();
        // Setting the field in code triggers no handler, so the event is posted to let
        // handCheckTicked fill or empty the payment fields for the new kind.
        if (APIB.PrePaid != before) window.post(rt::ev::Accepted, control("?APIB:PrePaid"));
    }

    // A field checked against its file: blank is left (unless required),
    // an unknown value opens the lookup.
    template <class Field, class Exists, class Take>
    Level validated(Field& field, const char* use, int lookup, Exists exists, Take take) {
        // While OK accepts every field no lookup may open; required entries are checked again by
        // checksPass.
        if (window.inAcceptAll()) return Level::Benign;
        if (field.empty() && !window.control(use).required) return Level::Benign;
        if (!exists()) {
            // Leaving the lookup without a choice returns the cursor to the field with the unknown
            // value still in it; with a choice, take() copies the selected row's key into the
            // field.
            if (Run(lookup, cl::SelectRecord) != cl::RequestCompleted) {
                window.select(control(use));
                return Level::Notify;
            }
            take();
        }
        Reset(false);
        return Level::Benign;
    }

    // Update brings in what is on the screen before prime hands the present value to the lookup.
    // The field changes only if a row was chosen, while the refresh happens either way.
    template <class Prime, class Take>
    void lookUp(int number, Prime prime, Take take) {
        Update();
        prime();
        if (Run(number, cl::SelectRecord) == cl::RequestCompleted) take();
        Reset(false);
    }

    // An account not of the field's kind is refused as one not in the chart.
    Level accountAccepted(rt::Text<12>& account, const char* use, int lookup, AccountKind kind) {
        // Has to come before validated, which may open the account lookup itself.
        AskForAccounts(kind);
        return validated(account, use, lookup, [&] { return AccountOfKind(account.str(), kind); },
                         [&] { account = GLM.Account; });
    }

    // ---- Amount to pay and apportioning ------------------------------------

    void amountToPay() {
        // Spreading the amount rewrites the release lines, so it is left out while OK accepts
        // every field; otherwise saving would undo lines the user has edited by hand.
        if (window.inAcceptAll()) return;
        ApplyReleaseAmount(fig_);
        lists_.releases.ResetQueue();
        refreshTotals();
    }

    // The two buttons differ only in the function passed in. Both change the release lines through
    // fig_, so the list is read again before the totals are shown.
    void apportion(void (*method)(RetentionFigures&)) {
        if (window.inAcceptAll()) return;
        method(fig_);
        lists_.releases.ResetQueue();
        refreshTotals();
    }

    static void viewSubcontract() {
        if (APIB.JobID.empty() || APIB.CostCode.empty()) {
            rt::MESSAGE("Please select a Job and Cost Code first.", "No Contract Selected", rt::Icon::Information);
            return;
        }
        // VIEWSUBCONTRACT takes no arguments; the job and the cost code reach it through these two
        // globals.
        JOBFIELD = APIB.JobID.str();
        CODETYPEGROUPFIELD = APIB.CostCode.str();
        VIEWSUBCONTRACT();
    }

    // ---- Backcharges and discount ------------------------------------------

    void backchargeType() {
        const bool account = APIB.BackChargeAccountType == "G/L Account";
        const bool job = APIB.BackChargeAccountType == "Job";
        if (account || job) showBackchargeFields();
        composeBackchargeAccount();
    }

    void composeBackchargeAccount() {
        backcharge_.compose();
        window.display(control("?APIB:BackChargeAccountType"));
    }

    Level backchargeJobAccepted() {
        if (!window.inAcceptAll() && !backcharge_.job.empty()) {
            rt::Text<50> name;
            if (!AcceptInvoiceJob(backcharge_.job, name, texts, "backcharge")) {
                display();
                window.select(control("?BackChargeJob"));
                return Level::Notify;
            }
        }
        composeBackchargeAccount();
        return validated(backcharge_.job, "?BackChargeJob", kRetJobLookup2, [this] { return ReadJob(backcharge_.job); },
                         [this] { backcharge_.job = JCH.JobID; });
    }

    void backchargeCostCodeTyped() {
        JOBFIELD = backcharge_.job.str();
        REPORTFILTER = "";
        backcharge_.costCode = CompleteSubcontractCode(backcharge_.costCode.str(), COSTCODELEN());
        composeBackchargeAccount();
        display();
    }

    Level backchargeCostCodeAccepted() {
        return validated(backcharge_.costCode, "?BackChargeCostCode", kRetCostCodeLookup2,
                         [this] { return ReadJobCostLine(backcharge_.job, backcharge_.costCode); }, [this] {
            // The account is composed again here because the lookup has replaced the code from
            // which backchargeCostCodeTyped composed it.
            backcharge_.costCode = JCC.EntryMask;
            composeBackchargeAccount();
        });
    }

    void backchargeAmount() {
        if (window.inAcceptAll()) return;
        refreshTotals();
        boldTabs();
    }

    void discountFromRate() {
        if (window.inAcceptAll()) return;
        refreshTotals();
        boldTabs();
    }

    // ---- Attachments and notes ---------------------------------------------

    TextCase& textCase() override { return textCase_; }
    bool attachmentsShown() override { return window.control("?Sheet1").choice == kAttachmentsTab; }

    // ---- Keys --------------------------------------------------------------

    bool takeKey(int at, int key) override {
        // The key stands for choosing the type by mouse: the text is set and the posted event runs
        // backchargeType, which switches the fields. Returning true marks the key as used.
        if ((key == kKeypad9 || key == kKeypad6) && at == control("?APIB:BackChargeAccountType")) {
            APIB.BackChargeAccountType = key == kKeypad9 ? "Job" : "G/L Account";
            display();
            window.post(rt::ev::Accepted, at);
            return true;
        }
        if (key == rt::keys::Enter && at == control("?OK")) {
            window.post(rt::ev::Accepted, control("?OK"));
            return true;
        }
        return false;
    }

    // ---- Saving and closing ------------------------------------------------

    bool stopAt(int step, const char* focus) {
        // Step 0 keeps the wizard on its present page, and a null focus leaves the cursor where it
        // is. The result is false in every case, so that a check can return this call directly.
        if (wizard && step != 0) setWizardStep(step);
        if (focus) window.select(control(focus));
        return false;
    }

    bool checksPass() {
        // Calculated again first, since the comparison below must not use totals from before the
        // last entry.
        showTotalsDiscount(CalcRetentionTotals(fig_));
        // Both sides have to agree to the cent: a gross amount of 1000.00 with 950.00 applied is
        // refused, and so is 1050.00.
        if (fig_.totalRec.value() != fig_.grossAmount.value()) {
            rt::BEEP(rt::Icon::Exclamation);
            rt::MESSAGE("You have entered an amount of $" + plain(fig_.grossAmount) + ", and have applied $" +
                            plain(fig_.totalRec) +
                            " to reconcile outstanding retention amounts on subcontract invoices.  "
                            "Either adjust the invoice amount or fully apply the amount entered.",
                        "Amount Not Fully Applied", rt::Icon::Exclamation);
            return stopAt(0, "?List");
        }
        // Agreement in total is not enough: 1000.00 may be fully applied while one line releases
        // 600.00 on an invoice that holds 500.00.
        if (const std::optional<OverRelease> over = FirstOverRelease()) {
            rt::BEEP(rt::Icon::Exclamation);
            rt::MESSAGE("The release of $" + plain(over->released) + " on invoice " + rt::CLIP(over->invoice) +
                            " is more than the $" + plain(over->outstanding) +
                            " of retention it holds.  Please reduce it.",
                        "Release Too High", rt::Icon::Exclamation);
            return stopAt(0, "?List");
        }
        readCompany();
        if (APIB.JobID.empty()) return stopAt(1, "?APIB:JobID");
        if (APIB.CostCode.empty()) return stopAt(1, "?APIB:CostCode");
        // The string is declared in the condition so that it lives until stopAt has used its
        // c_str().
        if (const std::string backcharge = backcharge_.missingEntry(); !backcharge.empty()) {
            tellNeeded(backcharge);
            return stopAt(3, backcharge.c_str());
        }
        // The questions to the user come after the tests for missing entries, so nobody is asked
        // to confirm an invoice that would be refused anyway.
        if (WantsInvoiceNumber("No invoice number has been entered.  Do you wish to enter one?"))
            return stopAt(2, "?APIB:InvoiceNo");
        if (!SavesPrepaidInvoice("This invoice has been flagged as having been pre-paid.  Do you wish to "
                                 "proceed with saving the invoice?"))
            return stopAt(2, "?APIB:PrePaid");
        if (!AcceptsInvoiceTotal(fig_.grossAmount)) return stopAt(3, nullptr);
        return true;
    }

    // The next invoice of a repeated insert, primed by the library.
    void readyNextInvoice() {
        if (wizard) setWizardStep(1);
    }

    void undoUnsaved() {
        // After a successful save the file is as it should be, and viewing changed nothing.
        if (currentSaved_ || OriginalRequest == cl::ViewRecord) return;
        if (OriginalRequest == cl::ChangeRecord) RestoreInvoiceLines(APIB.InvoiceID, linesAtOpen_);
        if (OriginalRequest == cl::InsertRecord) RemoveUnsavedInvoice(APIB.InvoiceID);
        // Needed when OK had moved the reservations but the write was refused. For a new invoice
        // reservedAtOpen_ is empty, so what it reserved is given back in full; if no OK got that
        // far, the two are equal and nothing moves.
        MoveReservations(reserved_, reservedAtOpen_);
    }

    // Has to stand before lists_, which is constructed with a reference to it; members are built
    // in the order of their declaration.
    RetentionFigures fig_;
    RetentionFormLists lists_{fig_};
    rt::Text<50> jobName_;
    rt::Text<30> costCodeName_;
    rt::Text<50> vendorName_;
    BackchargeEntry backcharge_;
    TextCase textCase_{window, {{"?APIB:CheckNo", "APIB:CheckNo"}, {"?APIB:Description", "APIB:Description"}}};
    suite::data::BrowseSendTo sendTo_;
    std::vector<APDETBRecord> linesAtOpen_;
    Reservations reserved_;        // what stands reserved on file for this invoice
    Reservations reservedAtOpen_;  // what stood when the form opened
    bool savingFlag_ = false;
    bool currentSaved_ = false;
};

}  // namespace
}  // namespace vlmap

// The window object lives for this one statement: Run returns the outcome, which callers find in
// GLOBALRESPONSE, and the form is destroyed afterwards.
void UpdateAPRetInvoice() { GLOBALRESPONSE = vlmap::RetentionInvoiceWindow().Run(); }
