// UpdateAPInv: the trade invoice form.

#include "vlmap/frame/company_record.h"
#include "vlmap/frame/signed_on_user.h"
#include "vlmap/invoices/update_ap_inv.h"

#include <array>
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
#include "suite/data/po_files.h"
#include "suite/data/send_browse.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/gl/lookups.h"
#include "suite/jc/lookups.h"
#include "suite/misc/attachments.h"
#include "suite/misc/field_editors.h"
#include "suite/misc/notes_print.h"
#include "suite/misc/record_forms.h"
#include "suite/misc/viewers.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/payments/duplicate_check_number.h"
#include "vlmap/invoices/invoice_form_window.h"
#include "vlmap/invoices/invoice_lookups.h"
#include "vlmap/invoices/instant_check.h"
#include "vlmap/invoices/invoice_commands.h"
#include "vlmap/invoices/invoice_payment_rows.h"
#include "vlmap/invoices/invoice_save.h"
#include "vlmap/invoices/invoice_tax.h"
#include "vlmap/invoices/invoice_terms.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/frame/job_by_name.h"
#include "vlmap/invoices/load_invoice_vendor.h"
#include "vlmap/invoices/pay_type.h"
#include "vlmap/invoices/po_commands.h"
#include "vlmap/invoices/po_reconciliation.h"
#include "vlmap/invoices/po_save.h"
#include "vlmap/invoices/reconcile_po_detail.h"
#include "vlmap/invoices/update_ap_detail.h"
#include "vlmap/invoices/update_ap_inv_closing.h"
#include "vlmap/invoices/update_ap_inv_lists.h"
#include "vlmap/invoices/update_ap_inv_window.h"
#include "vlmap/invoices/vendor_entry.h"
#include "vlmap/invoices/vendor_warnings.h"
#include "vlmap/invoices/view_vendor_info.h"
#include "vlmap/vendors/services.h"
#include "vlmap/frame/user_settings.h"

namespace vlmap {
namespace {

using cl::Level;

bool isCanada() { return rt::CLIP(COUNTRY().str()) == "Canada"; }

void readCompany() {
    ReadCompanyRecord();
}

class TradeInvoiceWindow : public InvoiceFormWindow {
public:
    TradeInvoiceWindow()
        : InvoiceFormWindow(UpdateAPInvWindow(),
                       {.toolbar = false,
                        .helpTopic = "html/AP_Invoices.htm#ap_insert_or_change_a_trade_invoice_screen",
                        .autoEntry = {"?APIB:APAccount", "?APIB:CheckNo", "?APIB:CheckingAccount",
                                      "?APIB:Description", "?APIB:DisuptedReason", "?APIB:HoldReason",
                                      "?APIB:InvoiceNo", "?APIB:JobID", "?APIB:PurchaseOrderID",
                                      "?APIB:PurchaseOrderID:2", "?APIB:Terms"},
                        .autoSizeLists = {"?POList", "?LineList", "?ImageList", "?NoteList"}},
                            kTradeFormTexts) {
        for (cl::FileManager* f :
             {&Access.APINVB, &Access.APBATCH, &Access.APIBALIAS, &Access.APINV, &Access.APDETB, &Access.APVENDOR,
              &Access.GLMASTER, &Access.INCNVRT, &Access.INSERIAL, &Access.IMAGES, &Access.NOTES, &Access.NETUSER,
              &Access.POSTLOG, &Access.SYSTEMS, &Access.USERFILE, &Access.USERLOG, &Access.JCHEADER,
              &Access.POMASTER, &Access.PODETAIL, &Access.POREC, &Access.INMASTER, &Access.PODETSER,
              &Access.EXPIRE, &Access.APINVPMB, &Access.APDETPMB, &Access.APINVPMT, &Access.ARSHIPTO})
            files.Add(*f);
    }

protected:
    std::vector<NumberedProcedure> procedures() override {
        return {{kVendorLookup, BrowseAPVendor},
                {kJobLookup, BROWSEJCHEADER},
                {kAPAccountLookup, BROWSEGLMASTER},
                {kPayAccountLookup, BROWSEGLMASTER},
                {kReconcileLine, ReconcilePODetail},
                {kLineForm, [this] {
                     // The form is refreshed when the line form returns, so a
                     // repeated line insert opens the next line at once and
                     // never carries over to the next invoice.
                     UpdateAPDetail();
                     const uint8_t answer = GLOBALRESPONSE;
                     Reset(false);
                     GLOBALRESPONSE = answer;
                 }}};
    }

    // The invoice date chosen is accepted again, as if typed.
    std::vector<Lookup> calendars() override {
        return {calendarButton("?InvoiceDateCalendar", APIB.InvoiceDate,
                               [this](bool) {
                                   window.display();
                                   window.post(rt::ev::Accepted, control("?APIB:InvoiceDate"));
                               }),
                calendarButton("?DueDateCalendar", APIB.DueDate),
                calendarButton("?PaidDateCalendar", APIB.PaidDate),
                calendarButton("?DiscountExpiresCalendar", APIB.DiscountExpires)};
    }

    // ---- Opening -------------------------------------------------------

    Level SetUpForm() override {
        readCompany();
        company_ = SYS;
        bindFields();
        if (OriginalRequest != cl::InsertRecord) {
            form_.enteredVendor = std::to_string(APIB.VendorID);
            poMode_ = APIB.POID != 0;
        } else {
            poMode_ = POReconcileMode == 1;
        }
        POReconcileMode = uint8_t(poMode_ ? 1 : 0);
        po_.poMode = poMode_;
        if (OriginalRequest == cl::ChangeRecord && poMode_) LoadInvoiceReconciliation(APIB.InvoiceID, APIB.POID);
        lists_.Init(window, *this, form_.taxableTotal);
        lists_.lines.totalsOn = !poMode_;
        return Level::Benign;
    }

    void primed() override { lists_.noteOwner = InvoiceEntityID(APIB.InvoiceID); }

    // A new invoice: its type, batch, remembered job, pay type, date and
    // vendor.
    void PrimeFields() override {
        WindowManager::PrimeFields();
        currentSaved_ = false;
        APIB.Type = "T";
        APIB.PayStatusFlag = "O";
        APIB.BatchNo = BatchNoText(APB.BatchID);
        APIB.JobID = RememberedTradeJobID();
        form_.jobName = RememberedTradeJobName();
        APIB.PrePaid = RememberedPrePaid();
        APIB.InvoiceDate = RememberedInvoiceDate() != 0 ? RememberedInvoiceDate() : rt::TODAY();
        APIB.DueDate = 0;
        APIB.POID = 0;
        lists_.noteOwner = InvoiceEntityID(APIB.InvoiceID);
        if (company_.VATaxPercent != 0) APIB.PSTProvince = company_.State;
        if (Opened()) window.control("?Sheet").choice = poMode_ ? 1 : 2;
        if (rememberedVendor_ != 0) {
            form_.enteredVendor = std::to_string(rememberedVendor_);
            APIB.VendorID = rememberedVendor_;
            if (Opened()) LoadInvoiceVendor(window, form_);
        } else {
            form_.enteredVendor = "";
            APIB.VendorID = 0;
        }
        // The next invoice of a repeated insert shows its own pay type's
        // controls, not those of the invoice saved before.
        if (Opened()) ApplyPayType(window, form_);
    }

    void WindowOpened() override {
        window.control("?JobGroup").hidden = GENERIC() != 0;
        fillVendorNames();
        textCase_.Apply();
        if (company_.ShowVendorAddress != 0) {
            window.control("?VendorPrompt1").text = "Address:";
            window.control("?VendorPrompt2").text = "";
            window.control("?VendorPrompt3").text = "";
        }
        if (OriginalRequest != cl::InsertRecord) openExisting();
        if (!APIB.JobID.empty()) form_.jobName = jobName(APIB.JobID);
        form_.mayPrintChecks = ReadSignedOnUser() && USR.PrintChecks != 0;
        layoutTaxes();
        layoutPurchaseOrderMode();
        REPORTFILTER = "Invoice Entry";
        if (OriginalRequest == cl::ChangeRecord) linesAtOpen_ = CopyInvoiceLines(APIB.InvoiceID);
        window.control("?RemitTo").alert(rt::keys::Enter);
    }

    void readyForm() override {
        if (OriginalRequest == cl::InsertRecord && APIB.VendorID != 0) LoadInvoiceVendor(window, form_);
        SetPayTypePrompts(window, APIB, form_.mayPrintChecks, form_.accountDesc);
        if (poMode_ && wizard) wizardStep = 2;  // the vendor is the purchase order's
        refreshTotals();
    }

    // ---- Accepted controls ---------------------------------------------

    std::vector<OnAccepted> Accepted() override {
        return withWizard({
            {"?EnteredVendor", [this] { return enteredVendor(); }, Needs::Change},
            {"?VendorLookup", [] { REPORTFILTER = "Invoice Entry"; }, Needs::Change},
            {"?LocalVendorName", [this] { return vendorNameChosen(); }, Needs::Change},
            {"?VendorInfo", [] { ViewVendorInfo(); }},
            {"?RemitTo", [] { ChooseBatchInvoiceRemitTo(); }, Needs::Change},
            {"?Envelope", [] { envelope(); }},
            {"?Training", [this] {
                 (void)PLAYTRAINING("PORec");
                 window.pressKey(rt::keys::Tab);
             }},
            {"?APIB:InvoiceNo", [this] { return duplicateInvoiceNumber(); }, Needs::Change},
            {"?APIB:JobID", [this] { return jobTyped(); }, Needs::Change},
            {"?APIB:APAccount", [] { AskForAccounts(AccountKind::AccountsPayable); }, Needs::Change},
            {"?APIB:PrePaid", [this] { payTypeAccepted(); }, Needs::Change},
            {"?APIB:CheckingAccount", [this] { payAccountTyped(); }, Needs::Change},
            {"?APIB:CheckNo", [this] { return checkNumberTyped(); }, Needs::Change},
            {"?PrintCheck", [this] { return printCheck(); }, Needs::Change},
            {"?AccountLookup", [] { AskForAccounts(PayAccountKind(APIB.PrePaid)); }, Needs::Change},
            {"?APIB:Description", [this] { carryDescription(); }, Needs::Change},
            {"?SendTo", [this] {
                 sendTo_[0].Send(lists_.orders, "Purchase Order Detail for PO " + rt::CLIP(APIB.PurchaseOrderID.str()));
             }},
            {"?SendTo:2", [this] {
                 sendTo_[1].Send(lists_.lines,
                                 "Line Item Detail for AP Invoice Number " + rt::CLIP(APIB.InvoiceNo.str()));
             }},
            {"?SendTo:3", [this] {
                 sendTo_[2].Send(lists_.notes, "Notes for Invoice " + rt::CLIP(APIB.InvoiceNo.str()) +
                                                   " from Vendor (" + std::to_string(APV.VendorID) + ") " +
                                                   APV.VendorName.str());
             }},
            {"?Insert:3", [this] { insertLine(); }, Needs::Change},
            {"?Change:3", Needs::Change},
            {"?Delete:3", [] { RecalcAmountsPending = 1; }, Needs::Change},
            {"?APIB:NonDiscountable", [this] { discountFromRate(false); }, Needs::Change},
            {"?DiscountRate", [this] { discountFromRate(true); }, Needs::Change},
            {"?APIB:Discount", [this] { rateFromDiscount(); }, Needs::Change},
            {"?InsertImage", [this] { attach(lists_.attachments); }, Needs::Change},
            {"?DeleteImage", [this] { deleteAttachment(); }, Needs::Change},
            {"?Insert", [this] { notesFor(); }, Needs::Change},
            {"?POLookup", [this] { return POLookupSwitch(po_); }, Needs::Change},
            {"?ChangePO", [this] { return ReconcileLine(po_); }, Needs::Change},
            {"?APIB:Tax", [this] { return TaxAccepted(po_, form_.discountRate); }, Needs::Change},
            {"?APIB:VATaxAmount", [this] { return GSTAccepted(po_); }, Needs::Change},
            {"?APIB:PSTAmount", [this] { return PSTAccepted(po_); }, Needs::Change},
            {"?CalcTax", [this] { return CalcTax(po_); }, Needs::Change},
        });
    }

    // The handlers that come after the library's own handling of a control.
    std::vector<OnAccepted> AcceptedAfter() override {
        return {
            {"?APIB:VendorID", [this] { return vendorNumberAccepted(); }},
            {"?VendorLookup", [this] { return vendorLookup(); }},
            {"?APIB:JobID", [this] { return jobAccepted(); }},
            {"?JobLookup", [this] { jobLookup(); }},
            {"?APIB:APAccount", [this] {
                 return accountLookedUp(APIB.APAccount, "?APIB:APAccount", kAPAccountLookup,
                                        AccountKind::AccountsPayable);
             }},
            {"?APAccountLookup", [this] {
                 accountLookup(APIB.APAccount, AccountKind::AccountsPayable, kAPAccountLookup);
             }},
            {"?APIB:InvoiceDate", [this] { invoiceDateAccepted(); }},
            {"?APIB:CheckingAccount", [this] {
                 const Level l = accountLookedUp(APIB.CheckingAccount, "?APIB:CheckingAccount", kPayAccountLookup,
                                                 PayAccountKind(APIB.PrePaid));
                 form_.accountDesc = ShowAccountDescription(APIB.CheckingAccount);
                 return l;
             }},
            {"?AccountLookup", [this] { payAccountLookup(); }},
            {"?APIB:HoldPayment", [this] { window.control("?APIB:HoldReason").hidden = APIB.HoldPayment != 1; }},
            {"?LineList", [this] { discountOfLines(); }},
            {"?Delete:3", [] { ApportionTaxPending = 1; }},
            {"?PrintNotes", [this] { printNotes(); }},
            {"?TagNote", [this] { lists_.notes.ToggleTag(); }},
            {"?TagAllNotes", [this] { lists_.notes.TagAll(); }},
            {"?UntagAllNotes", [this] { lists_.notes.UntagAll(); }},
            {"?APIB:NotApproved", [this] { refreshTotals(); }},
            {"?APIB:PurchaseOrderID:2", [this] { return PONumberTyped(po_); }},
            {"?POLookup", [this] { return POLookupChosen(po_); }},
            {"?Mark100Percent", [this] { return MarkFullyReceived(po_); }},
        };
    }

    // OK has accepted every field: the save's checks, then the lines,
    // totals and remembered values, before the invoice is written.
    Level TakeCompleted() override {
        if (OriginalRequest != cl::InsertRecord && OriginalRequest != cl::ChangeRecord)
            return WindowManager::TakeCompleted();
        const SaveStop stop = CheckInvoiceForSave(form_, poMode_);
        if (stop.stopped) {
            if (wizard && stop.wizardStep != 0) setWizardStep(stop.wizardStep);
            if (!stop.focus.empty()) window.select(control(stop.focus));
            display();
            return Level::Notify;
        }
        SettleInvoiceTotals(form_, poMode_);
        RebuildInvoicePaymentRows(APIB);
        rememberForNext();
        refreshTotals();
        if (poMode_) SaveReconciledInvoice();
        return WindowManager::TakeCompleted();
    }

    // The invoice is written: the user log, the batch files' backup, and a
    // repeated insert readied for the next invoice.
    void AfterSave(bool written) override {
        if (!written) return;
        currentSaved_ = true;
        LogSavedInvoice(OriginalRequest == cl::InsertRecord);
        BatchFileBackup();
        if (OriginalRequest == cl::InsertRecord && InsertAction == cl::InsertMode::PrimeNext) readyNextInvoice();
    }

    Level TakeEvent() override {
        const Level handled = ModuleWindow::TakeEvent();
        if (Opened() && !window.inAcceptAll()) takePending();
        return handled;
    }

    Level TakeSelected() override {
        const int at = window.event().control;
        if (at == control("?LocalVendorName")) {
            fillVendorNames();  // the vendors read since are in the shared list
            resolveTypedVendor();
        }
        if (at == control("?APIB:PurchaseOrderID") || at == control("?APIB:PurchaseOrderID:2")) {
            previousPOID_ = APIB.POID;
            previousPONumber_ = APIB.PurchaseOrderID;
        }
        if (at == control("?PayOpen") || at == control("?PayHandCheck") || at == control("?PayCard")) {
            APIB.PrePaid = uint8_t(at == control("?PayOpen") ? 0 : at == control("?PayHandCheck") ? 1 : 2);
            display();
            window.post(rt::ev::Accepted, control("?APIB:PrePaid"));
        }
        if (at == control("?APIB:InvoiceDate") && APIB.InvoiceDate == 0) {
            APIB.InvoiceDate = rt::TODAY();
            display();
        }
        if (at == control("?APIB:DueDate") && APIB.DueDate == 0) {
            if (APIB.VendorID == 0) {
                window.select(control("?EnteredVendor"));
                return Level::Notify;
            }
            APIB.DueDate = DueDateFromTerms(APV, APIB.InvoiceDate);
            display();
        }
        if (at == control("?APIB:CheckingAccount") && APIB.CheckingAccount.empty()) {
            readCompany();
            APIB.CheckingAccount = SYS.CheckingAccount;
            display();
        }
        if (at == control("?APIB:Description")) previousDescription_ = APIB.Description.str();
        if (at == control("?LineList") && SelectTaxPending) {
            SelectTaxPending = 0;
            window.select(control("?APIB:Tax"));
            return Level::Notify;
        }
        return ModuleWindow::TakeSelected();
    }

    Level TakeNewSelection() override {
        const int at = window.event().control;
        if (at == control("?NoteList") && window.control("?NoteList").list().column == 1 &&
            window.keyCode() == rt::keys::MouseLeft) {
            lists_.notes.ToggleTag();
            return Level::Notify;
        }
        const Level handled = ModuleWindow::TakeNewSelection();
        if (at == control("?Sheet")) tabChosen();
        if (at == control("?ImageList")) showPreview();
        return handled;
    }

    void Reset(bool force) override {
        WindowManager::Reset(force);
        if (!Opened() || window.inAcceptAll()) return;
        form_.invoiceTotal = APIB.ApprovedAmount.value() + APIB.NotApproved.value();
        if (InsertLinePending) {
            InsertLinePending = 0;
            window.post(rt::ev::Accepted, control("?Insert:3"));
        }
        boldTabs();
        window.display(control("?InvoiceTotal"));
    }

private:
    // ---- Set-up ----------------------------------------------------------

    void bindFields() {
        window.bind("?EnteredVendor", form_.enteredVendor);
        window.bind("?LocalVendorName", form_.vendorName);
        window.bind("?VendorLine1", form_.vendorLines[0]);
        window.bind("?VendorLine2", form_.vendorLines[1]);
        window.bind("?VendorLine3", form_.vendorLines[2]);
        window.bind("?APIB:PurchaseOrderID:2", APIB.PurchaseOrderID);
        window.bind("?JobName", form_.jobName);
        window.bind("?LOC:ACCOUNTDESC", form_.accountDesc);
        window.bind("?DiscountRate", form_.discountRate);
        window.bind("?RetentionRate", form_.retentionRate);
        window.bind("?SYS:VATAbbreviation", company_.VATAbbreviation);
        window.bind("?SYS:VATaxPercent", company_.VATaxPercent);
        window.bind("?InvoiceTotal", form_.invoiceTotal);
    }

    // A change or view: the vendor, the discount rate and the tax button.
    void openExisting() {
        if (!APIB.Discount.value().isZero()) {
            window.control("?DiscountPrompt:2").hidden = false;
            window.control("?APIB:Discount:2").hidden = false;
            form_.discountRate = InvoiceDiscountRate(APIB);
        }
        if (!ReadVendor(APIB.VendorID)) return;
        form_.vendorName = APV.VendorName;
        if (APV.DefaultTax != 0 && !isCanada()) {
            window.control("?CalcTax").text = SalesTaxButtonText(APV.DefaultTax);
            window.control("?CalcTax").hidden = false;
        }
        FillVendorBox(form_, company_.ShowVendorAddress != 0);
    }

    void layoutTaxes() {
        if (company_.VATaxPercent != 0) {
            for (const char* use : {"?SYS:VATAbbreviation", "?SYS:VATaxPercent", "?APIB:VATaxAmount",
                                    "?APIB:PSTAmount", "?APIB:PSTProvince", "?CalcTax"})
                window.control(use).hidden = false;
            window.control("?TaxPrompt").text = "PST";
            window.control("?APIB:Tax").hidden = true;
            if (ReadVendor(APIB.VendorID) &&
                IsProvinceCode(APV.State.str()))
                APIB.PSTProvince = APV.State;
        } else {
            rt::Control& totals = window.control("?TotalsGroup");
            totals.y += 13;
            totals.setHeight(totals.height() - 13);
        }
        if (isCanada()) {
            rt::ListBox& list = window.control("?LineList").list();
            list.columns[0].width = 210;
            list.columns[2].width = 0;
            list.columns[3].width = 0;
        }
        window.control("?TotalsGroup").hidden = false;
        window.dropIds.clear();
    }

    void layoutPurchaseOrderMode() {
        window.control("?POTab").hidden = !poMode_;
        window.control("?Sheet").choice = poMode_ ? 1 : 2;
        if (!poMode_) return;
        for (const char* use : {"?EnteredVendor", "?VendorLookup", "?LocalVendorName", "?JobGroup"})
            window.control(use).disabled = true;
        window.control("?APIB:PurchaseOrderID").hidden = true;
        window.control("?APIB:PurchaseOrderID:2").hidden = false;
        window.control("?POLookup").hidden = false;
        window.control("?Training").hidden = false;
        window.control("?LinesTab").hidden = true;
        if (OriginalRequest != cl::InsertRecord) {
            previousPOID_ = APIB.POID;
            previousPONumber_ = APIB.PurchaseOrderID;
        }
    }

    // ---- Totals and pending work --------------------------------------

    void refreshTotals() {
        form_.invoiceTotal = APIB.ApprovedAmount.value() + APIB.NotApproved.value();
        if (poMode_) APIB.Tax = lists_.PurchaseOrderTax();
        if (Opened()) display();
    }

    // The work the line form and the other routines left for this form.
    void takePending() {
        if (RecalcAmountsPending) {
            RecalcAmountsPending = 0;
            APIB.ApprovedAmount = poMode_ ? purchaseOrderTotal() : linesTotal();
            form_.invoiceTotal = APIB.ApprovedAmount.value() + APIB.NotApproved.value();
            display();
        }
        if (RecalcDiscountPending) {
            RecalcDiscountPending = 0;
            showTotalsDiscount(CalcInvoiceDiscount(APIB, form_.discountRate));
            display();
        }
        if (ApportionTaxPending) {
            ApportionTaxPending = 0;
            if (!isCanada()) ApportionTax(poMode_, form_.invoiceTotal);
            display();
        }
    }

    static rt::Decimal linesTotal() {
        rt::Decimal total;
        ReadInvoiceRows(APDB, APIB.InvoiceID, [&] {
            total += APDB.TotalAmount.value();
            return true;
        });
        return total;
    }

    rt::Decimal purchaseOrderTotal() {
        rt::Decimal total;
        const uint32_t order = APIB.POID;
        POD.CLEAR();
        POD.POID = order;
        ReadRowsWhile(POD, POD.key("KEYPOID"), [&] { return POD.POID == order; }, [&] {
            total += POD.TotalThisInvoice.value();
            return true;
        });
        return total;
    }

    void showTotalsDiscount(bool shown) {
        window.control("?DiscountPrompt:2").hidden = !shown;
        window.control("?APIB:Discount:2").hidden = !shown;
    }

    // Tabs holding something read in bold.
    void boldTabs() {
        auto bold = [&](const char* tab, bool on) {
            window.control(tab).font.style = on ? rt::WindowFont::kBold : rt::WindowFont::kRegular;
        };
        bold("?LinesTab", lists_.lines.Records() > 0);
        bold("?DiscountTab", !APIB.Discount.value().isZero());
        bold("?AttachmentsTab", lists_.attachments.Records() > 0);
        bold("?NotesTab", lists_.notes.Records() > 0);
    }

    void display() { window.display(); }

    // ---- Vendor ------------------------------------------------------------

    Level enteredVendor() {
        if (window.inAcceptAll()) return Level::Benign;
        if (std::optional<uint32_t> number = EnteredVendorNumber(form_.enteredVendor.str())) {
            APIB.VendorID = *number;
            display();
            window.post(rt::ev::Accepted, control("?APIB:VendorID"));
            return Level::Benign;
        }
        const VendorNameMatch match = MatchVendorName(form_.enteredVendor.str(), shownVendors);
        if (match.count == 0) {
            APIB.VendorID = 0;  // no vendor: the lookup opens
            display();
            window.post(rt::ev::Accepted, control("?APIB:VendorID"));
            return Level::Benign;
        }
        APIB.VendorID = match.firstID;
        form_.enteredVendor = std::to_string(match.firstID);
        form_.vendorName = match.firstName;
        display();
        if (match.count == 1)
            window.post(rt::ev::Accepted, control("?APIB:VendorID"));
        else
            window.select(control("?LocalVendorName"));
        display();
        return Level::Benign;
    }

    Level vendorNameChosen() {
        if (!vendorChosenByName()) return Level::Benign;
        form_.enteredVendor = std::to_string(APIB.VendorID);
        display();
        window.post(rt::ev::Accepted, control("?EnteredVendor"));
        return Level::Benign;
    }

    void resolveTypedVendor() {
        if (EnteredVendorNumber(form_.enteredVendor.str())) return;
        const VendorNameMatch match = MatchVendorName(form_.enteredVendor.str(), {1, 1});
        if (match.count == 0) return;
        form_.vendorName = match.firstName;
        display();
    }

    Level vendorNumberAccepted() {
        if (window.inAcceptAll()) {
            ShowVendorNoteAlerts(APIB.VendorID);
            return Level::Benign;
        }
        if (!ValidateInvoiceVendor(APIB.VendorID, [this] { return Run(kVendorLookup, cl::SelectRecord); })) {
            window.select(control("?EnteredVendor"));
            return Level::Notify;
        }
        APIB.VendorID = APV.VendorID;
        form_.enteredVendor = std::to_string(APIB.VendorID);
        const APVENDORRecord vendor = APV;
        LoadInvoiceVendor(window, form_);
        WarnInsuranceExpiring(vendor);
        WarnInsuranceExpired(vendor);
        ShowVendorNoteAlerts(vendor.VendorID);
        refreshTotals();
        return Level::Benign;
    }

    Level vendorLookup() {
        if (!lookUpVendor(kVendorLookup)) return Level::Notify;
        form_.enteredVendor = std::to_string(APIB.VendorID);
        display();
        return Level::Benign;
    }

    static void envelope() {
        REPORTFILTER = "APVendor  " + std::to_string(APIB.VendorID);
        BROWSEENVELOPE();
    }

    // ---- Invoice number, job, accounts, dates ------------------------------

    // "Print Check": the instant check. A new invoice whose check was
    // printed stands on file from then on, so the form goes on as its change
    // and leaving the form keeps it with its payment.
    Level printCheck() {
        if (!PrintInstantCheck({window, texts, form_.invoiceTotal.value(), poMode_})) return Level::Notify;
        if (Request == cl::InsertRecord) {
            Request = cl::ChangeRecord;
            currentSaved_ = true;
        }
        display();
        return Level::Benign;
    }

    Level jobAccepted() {
        if (window.inAcceptAll()) return Level::Benign;
        if (!APIB.JobID.empty() && !ReadJob(APIB.JobID)) {
            JCH.JobID = APIB.JobID;
            if (Run(kJobLookup, cl::SelectRecord) != cl::RequestCompleted) {
                window.select(control("?APIB:JobID"));
                return Level::Notify;
            }
            APIB.JobID = JCH.JobID;
        }
        display();
        if (APIB.JobID.empty()) {
            form_.jobName = "";
            display();
            return Level::Benign;
        }
        if (!AcceptInvoiceJob(APIB.JobID, form_.jobName, texts)) {
            window.select(control("?APIB:JobID"));
            display();
            return Level::Notify;
        }
        display();
        return Level::Benign;
    }

    void jobLookup() {
        window.post(rt::ev::Accepted, control("?APIB:JobID"));
        JCH.CLEAR();
        JCH.JobID = APIB.JobID;
        if (Run(kJobLookup, cl::SelectRecord) == cl::RequestCompleted) APIB.JobID = JCH.JobID;
        display();
    }

    static std::string jobName(const rt::Text<10>& job) { return ReadJob(job) ? JCH.JobName.str() : ""; }

    void payAccountTyped() {
        APIB.CheckingAccount = EDITACCOUNTNUM(APIB.CheckingAccount.str());
        display();
    }

    void payAccountLookup() {
        accountLookup(APIB.CheckingAccount, PayAccountKind(APIB.PrePaid), kPayAccountLookup);
        REPORTFILTER = "";
        window.select(control("?APIB:CheckingAccount"));
        form_.accountDesc = ShowAccountDescription(APIB.CheckingAccount);
        display();
    }

    void payTypeAccepted() {
        if (window.inAcceptAll()) return;
        ApplyPayType(window, form_);
        if (APIB.PrePaid != 0) form_.accountDesc = ShowAccountDescription(APIB.CheckingAccount);
        display();
    }

    void invoiceDateAccepted() {
        if (window.inAcceptAll()) return;
        RememberedInvoiceDate = APIB.InvoiceDate;
        if (APIB.VendorID != 0) {
            APIB.DueDate = DueDateFromTerms(APV, APIB.InvoiceDate);
            CalcDiscountExpiry(APIB, APV);
        }
        if (APIB.PrePaid != 0) APIB.PaidDate = APIB.InvoiceDate;
        display();
    }

    void carryDescription() {
        if (window.inAcceptAll()) return;
        CarryDescriptionToLines(APIB.InvoiceID, previousDescription_, APIB.Description.str());
        previousDescription_ = APIB.Description.str();
    }

    // ---- Lines and discount ------------------------------------------------

    void insertLine() {
        RecalcAmountsPending = 1;
        APDB.CLEAR();
        APDB.DetailID = 0;
        if (APDB.GET(APDB.key("KEYDETAILID")) == 0 && APDB.DELETE() != 0)
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Deleting APDetB");
        InsertLinePending = APB.Reinsert == 1 ? 1 : 0;
        APDB.CLEAR();
        APDB.InvoiceID = APIB.InvoiceID;
    }

    void discountOfLines() {
        if (window.inAcceptAll()) return;
        showTotalsDiscount(CalcInvoiceDiscount(APIB, form_.discountRate));
        display();
    }

    void discountFromRate(bool rateTyped) {
        if (window.inAcceptAll()) return;
        showTotalsDiscount(CalcInvoiceDiscount(APIB, form_.discountRate));
        if (rateTyped) {
            CalcDiscountExpiry(APIB, APV);
            boldTabs();
        }
        display();
    }

    void rateFromDiscount() {
        if (window.inAcceptAll()) return;
        form_.discountRate = InvoiceDiscountRate(APIB);
        showTotalsDiscount(!APIB.Discount.value().isZero());
        CalcDiscountExpiry(APIB, APV);
        boldTabs();
        display();
    }

    void tabChosen() {
        const int tab = window.control("?Sheet").choice;
        if (tab == 3 && !window.inAcceptAll()) {
            showTotalsDiscount(CalcInvoiceDiscount(APIB, form_.discountRate));
            window.select(control("?APIB:NonDiscountable"));
            display();
        }
        allowDropsOnAttachments();
    }

    TextCase& textCase() override { return textCase_; }

    // The lines' step of a new invoice without lines opens the first line.
    void wizardStepShown(int step) override {
        if (step == 3 && !poMode_ && lists_.lines.Records() == 0 && MayChange()) {
            window.control("?Sheet").choice = 2;
            window.post(rt::ev::Accepted, control("?Insert:3"));
        }
    }
    bool attachmentsShown() override { return window.control("?Sheet").choice == 4; }

    // ---- Attachments and notes ---------------------------------------------

    void deleteAttachment() { DeleteHighlightedAttachment(window, lists_.attachments); }

    // The highlighted attachment from its stored copy only.
    void showPreview() { ShowAttachmentPreview(window, lists_.attachments, imageArea, true); }

    void printNotes() {
        notesFor();
        LIMITPRINTNOTES();
    }

    // ---- Keys --------------------------------------------------------------

    bool takeKey(int at, int key) override {
        if (key == rt::keys::Enter && at == control("?RemitTo")) {
            window.pressKey(rt::keys::Tab);
            return true;
        }
        if (key == rt::keys::Insert && at == control("?LineList")) {
            window.post(rt::ev::Accepted, control("?Insert:3"));
            return true;
        }
        return false;
    }

    // ---- Saving and closing ------------------------------------------------

    void rememberForNext() {
        rememberedVendor_ = APIB.VendorID;
        lastVendorName_ = APV.VendorName;
        if (RememberJobID() == 1) {
            RememberedTradeJobID = APIB.JobID;
            RememberedTradeJobName = rt::Text<50>(rt::cutChars(form_.jobName.str(), 40));
        } else {
            RememberedTradeJobID = rt::Text<10>();
            RememberedTradeJobName = rt::Text<50>();
        }
        if (RememberPayType() == 1 && APV.DefaultPayType == 0) RememberedPrePaid = APIB.PrePaid;
    }

    // The next invoice of a repeated insert, primed by the library.
    void readyNextInvoice() {
        showTotalsDiscount(false);
        window.control("?Sheet").choice = poMode_ ? 1 : 2;
        if (wizard) setWizardStep(1);
    }

    void leaving() override {
        REPORTFILTER = "";
        if (!currentSaved_ && OriginalRequest == cl::ChangeRecord) RestoreInvoiceLines(APIB.InvoiceID, linesAtOpen_);
        if (!currentSaved_ && OriginalRequest == cl::InsertRecord) {
            if (poMode_) ZapReconciliation(APIB.POID, form_.invoiceTotal);
            RemoveUnsavedInvoice(APIB.InvoiceID);
        }
        rememberedVendor_ = 0;
    }

    TradeFormValues form_;
    TradeFormLists lists_;
    SYSTEMSRecord company_;
    TextCase textCase_{window,
                       {{"?APIB:Terms", "APIB:Terms"},
                        {"?APIB:Description", "APIB:Description"},
                        {"?APIB:CheckNo", "APIB:CheckNo"},
                        {"?APIB:InvoiceNo", "APIB:InvoiceNo", false},
                        {"?APIB:HoldReason", "APIB:HoldReason"}}};
    std::array<suite::data::BrowseSendTo, 3> sendTo_;
    std::vector<APDETBRecord> linesAtOpen_;
    std::string previousDescription_;
    rt::Text<15> previousPONumber_;
    uint32_t previousPOID_ = 0;
    uint32_t rememberedVendor_ = 0;
    rt::Text<50> lastVendorName_;
    bool poMode_ = false;
    bool currentSaved_ = false;
    // What the purchase-order and tax commands use of the form.
    POForm po_{*this, form_.invoiceTotal, form_.enteredVendor, previousPOID_, previousPONumber_, false,
               [this] { return LoadInvoiceVendor(window, form_); },
               [this] { return lists_.orders.UpdateViewRecord() == Level::Benign; }};
};

}  // namespace
}  // namespace vlmap

void UpdateAPInv() { GLOBALRESPONSE = vlmap::TradeInvoiceWindow().Run(); }
