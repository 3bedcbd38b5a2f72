// UpdateAPPaySelect: the payment options of one posted invoice.

#include "vlmap/frame/company_record.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/payments/update_ap_pay_select.h"

#include <array>
#include <string>

#include "classlib/browse_shading.h"
#include "classlib/requests.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/appearance.h"
#include "runtime/window/event.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/change_only.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/payments/change_payments.h"
#include "vlmap/payments/payment_rows.h"
#include "vlmap/payments/payment_values.h"
#include "vlmap/payments/update_ap_pay_select_window.h"
#include "vlmap/vendors/services.h"

namespace vlmap {
namespace {

using cl::Level;

// Green for a discount not yet expired, blue for one that ran out within the last ten days, red
// for anything older; colourDiscount picks among them.
constexpr rt::Colour kDiscountOpen = rt::rgb(0, 128, 0);
constexpr rt::Colour kDiscountJustExpired = rt::rgb(0, 0, 255);
constexpr rt::Colour kDiscountExpired = rt::rgb(255, 0, 0);

// The pending payment as ChangePayments leaves it in the invoice.
void takePendingFields(APINVRecord& to, const APINVRecord& from) {
    // changePending puts the form's own copy of the invoice back after ChangePayments. A pending
    // field missing from this list would return to its older value there, and a later OK could
    // write that over the new one.
    to.PendingPayments = from.PendingPayments;
    to.DiscountToBePosted = from.DiscountToBePosted;
    to.RetentionToBePosted = from.RetentionToBePosted;
    to.PendingHandCheck = from.PendingHandCheck;
    to.PendingHandCheckDate = from.PendingHandCheckDate;
    to.PendingCheckingAccount = from.PendingCheckingAccount;
    to.PendingCoPayee = from.PendingCoPayee;
    to.OneCheck = from.OneCheck;
}

// The form edits the invoice in API directly and keeps a second copy, onFile_, of the invoice
// without the unsaved edits. SetUp primes the record and takes that copy, Ready works out the
// figures and decides which controls show, and Reset reads the related records again.
// changePending swaps the two copies around the call to ChangePayments, and both OK and Cancel go
// through checkPendingTotal.
class PaySelectForm : public ModuleWindow {
public:
    PaySelectForm()
        : ModuleWindow(UpdateAPPaySelectWindow(),
                       {.enterAsTab = true,
                        .enterTabExcluded = {"?OK"},
                        .toolbar = false,
                        .helpTopic = "html/AP_Select_Invoices.htm#ap_partial_payments_and_more_options_button_screen",
                        .autoEntry = {"?API:HoldReason"},
                        .autoSizeLists = {"?List"},
                        .editMenu = true}) {
        for (cl::FileManager* file : {&Access.APINV, &Access.APDETAIL, &Access.GLMASTER, &Access.SYSTEMS,
                                      &Access.APINVPMT, &Access.APDETPMT, &Access.ARSHIPTO, &Access.APVENDOR,
                                      &Access.JCCOST})
            files.Add(*file);
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        // The text case popup sees each event first; one it takes goes no further, not even to the
        // base class.
        if (textCase_.TakeEvent()) return Level::Notify;
        // The hand-check mark only shows: the focus goes on to the button.
        if (e.code == rt::ev::Selected && e.control == control("?HandCheckFlag"))
            window.select(control("?ChangePending"));
        return WindowManager::TakeFieldEvent();
    }

    // The related records first; not during the pass over all fields.
    void Reset(bool force = false) override {
        // Even a forced reset is dropped during that pass.
        if (window.inAcceptAll()) return;
        readRelated();
        WindowManager::Reset(force);
    }

protected:
    Level SetUp() override {
        // The form serves change and view requests only, the two for which titles are given below.
        if (RefusedInsertOrDelete(OriginalRequest)) return Level::Notify;
        bindFields();
        if (PrimeForm(*this, window, {.file = &Access.APINV,
                       .titles = {.change = "Selecting an Invoice for Payment", .view = "View Record"}}) !=
            Level::Benign)
            return Level::Notify;
        // Taken as soon as the record is primed, before the user can type anything, so that it
        // holds no unsaved edit.
        onFile_ = API.record();
        return Level::Benign;
    }

    void Ready() override {
        showHoldReason();
        // Only posted payments are subtracted: 1,000.00 approved with 300.00 paid shows 700.00,
        // even while 200.00 is pending. ChangePayments therefore calls for no new calculation, as
        // neither figure is among the fields taken over from it.
        amountRemaining_ = API.ApprovedAmount.value() - API.Payments.value();
        retentionRemaining_ = API.Retention.value() - API.RetentionBillingsApplied.value();
        colourDiscount();
        const bool trade = API.Type == "T";
        // A trade invoice shows its lines, any other type the subcontract group; the two are never
        // visible together.
        window.control("?List").hidden = !trade;
        window.control("?SubcontractGroup").hidden = trade;
        if (trade) fillLines();
        for (const char* use : kJobCostValues) window.control(use).hidden = GENERIC() != 0;
        // This has to follow fillLines, whose pass over the lines moves the APD record off the
        // first line, and to precede warnUnsignedContract, which tests the JCC record read here.
        readRelated();
        fillRemitTo();
        textCase_.Apply();
        // Judged by the pending check number alone: blank or only spaces means a check, any other
        // text a hand payment. The flag is shared with the other payment procedures, so it is set
        // anew for this invoice.
        HandCheckFlag = rt::CLIP(API.PendingHandCheck.str()).empty() ? PayByCheck : PayByHand;
        window.display();
        warnUnsignedContract();
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?API:HoldPayment", [this] { holdChanged(); }},
                {"?ChangeRemitTo", [this] { changeRemitTo(); }, Needs::Change},
                {"?ChangePending", [this] { changePending(); }, Needs::Change},
                {"?OK", [this] { return checkPendingTotal(false); }},
                {"?Cancel", [this] { return checkPendingTotal(true); }},
                {"?Help", [this] { pressHelp(); }}};
    }

private:
    static constexpr const char* kJobCostValues[] = {
        "?API:Retention:Prompt",          "?API:Retention",         "?API:BackCharged:Prompt",
        "?API:BackCharged",               "?RetentionRemaining:Prompt", "?RetentionRemaining",
        "?API:RetentionToBePosted:Prompt", "?API:RetentionToBePosted"};

    void bindFields() {
        BindFields(window, API, APV, JCC);
        // These values are fields of no record, so each is bound by its control's name.
        window.bind("?VendorCityStateZip", vendorCityStateZip_);
        window.bind("?RemitName", remit_[0]);
        window.bind("?RemitAd1", remit_[1]);
        window.bind("?RemitAd2", remit_[2]);
        window.bind("?RemitAd3", remit_[3]);
        window.bind("?AmountRemaining", amountRemaining_);
        window.bind("?RetentionRemaining", retentionRemaining_);
        window.bind("?HandCheckFlag", HandCheckFlag);
    }

    // The subcontract's job-cost line (by job and cost code), the invoice's
    // first line and its vendor.
    void readRelated() {
        JCC.CLEAR();
        JCC.JobID = API.JobID;
        JCC.EntryMask = API.CostCode;
        // A failed lookup would leave the key values just set in the record. Clearing it again
        // shows blanks, and the zero ContractDate keeps warnUnsignedContract silent.
        if (Access.JCCOST.TryFetch(JCC.key("KEYJOBCODETYPE")) != 0) JCC.CLEAR();
        APD.CLEAR();
        APD.InvoiceID = API.InvoiceID;
        if (APD.GET(APD.key("KEYINVOICEID"), 1) != 0) APD.CLEAR();
        APV.CLEAR();
        APV.VendorID = API.VendorID;
        if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) != 0) APV.CLEAR();
        vendorCityStateZip_ = CityStateZip(rt::CLIP(APV.City.str()), rt::CLIP(APV.State.str()), rt::CLIP(APV.Zip.str()));
    }

    void fillLines() {
        rt::ListBox& list = window.control("?List").list();
        list.rows.clear();
        ReadInvoiceRows(APD, API.InvoiceID, [&] {
            // The amount takes the picture of the list's own second column, so its format is
            // changed in the window's definition and not here.
            list.rows.push_back({{APD.AccountDisplay.str()}, {rt::FORMAT(APD.Amount.value(), list.columns[1].picture)}});
            return true;
        });
        cl::ShadeRows(list);
    }

    void colourDiscount() {
        rt::Colour colour = rt::kNoColour;
        if (!API.Discount.value().isZero()) {
            const rt::Date today = rt::TODAY();
            // The tenth day after expiry still counts as just expired: if today is the 20th, a
            // discount that expired on the 10th is blue and one from the 9th is red. One expiring
            // today is still green.
            colour = API.DiscountExpires >= today        ? kDiscountOpen
                     : API.DiscountExpires >= today - 10 ? kDiscountJustExpired
                                                         : kDiscountExpired;
        }
        window.control("?API:Discount").fg = colour;
    }

    void fillRemitTo() {
        // All four lines are emptied first because this runs again after the remit-to changes; a
        // failed lookup must not leave the previous address showing.
        for (rt::Text<60>& line : remit_) line = "";
        if (API.RemitToID == 0) {
            remit_[0] = "Same";
            return;
        }
        ARS.CLEAR();
        ARS.RecordID = API.RemitToID;
        if (Access.ARSHIPTO.TryFetch(ARS.key("KEYRECORDID")) != 0) return;
        remit_[0] = ARS.Name.str();
        const std::array<std::string, 3> lines = AddressLines(
            ARS.Address1.str(), ARS.Address2.str(),
            CityStateZip(rt::CLIP(ARS.City.str()), rt::CLIP(ARS.State.str()), rt::CLIP(ARS.Zip.str())));
        // The name holds element 0, so the three address lines go to elements 1 to 3, which fills
        // remit_ exactly.
        for (std::size_t i = 0; i < lines.size(); ++i) remit_[i + 1] = lines[i];
    }

    void showHoldReason() {
        for (const char* use : {"?API:HoldReason:Prompt", "?API:HoldReason"})
            window.control(use).hidden = API.HoldPayment == 0;
    }

    void warnUnsignedContract() {
        if (API.Type != "S" && API.Type != "R") return;
        SYS.CLEAR();
        if (!ReadCompanyRecord() || SYS.WarnUnsignedContract != 1) return;
        // Relies on the JCC record that readRelated left. A contract with no date gives no
        // warning, and neither does a job-cost line that was not found.
        if (JCC.ContractDate != 0 && JCC.ContractSigned == 0)
            rt::MESSAGE("The signed contract form for this subcontract|has not been received from the subcontractor",
                        "Unsigned Contract Warning");
    }

    void holdChanged() {
        showHoldReason();
        Reset(true);
    }

    void changeRemitTo() {
        DECIMALVARIABLE = 1;
        ChangeRemitToLocation();
        fillRemitTo();
        window.display();
    }

    // The pending payment changes on file, not the form's other edits: they
    // wait for OK.
    void changePending() {
        Update();
        // Both refusals come before the records are swapped, so returning from either leaves the
        // form's edits untouched in API.
        if (API.HoldPayment == 1) {
            rt::BEEP(rt::Icon::Exclamation);
            rt::MESSAGE("This invoice cannot be paid until the Hold Payment box is unchecked", "Invoice Payment Held");
            return;
        }
        if (MarkedByCheckRun(API.InvoiceID)) {
            rt::MESSAGE("A check run is paying this invoice.  Its pending payment cannot be changed until the check "
                        "run is finished.",
                        "Invoice In a Check Run", rt::Icon::Exclamation);
            return;
        }
        APINVRecord edited = API.record();
        // ChangePayments works on API, so the form's edits step aside for the record as on file; a
        // hold reason just typed, say, is not written with the payment. The cast assigns the
        // record's fields alone.
        static_cast<APINVRecord&>(API) = onFile_;
        // OneCheck is the one unsaved edit handed on to ChangePayments.
        API.OneCheck = edited.OneCheck;
        ChangePayments();
        // Must run while API still holds what ChangePayments left; once the edits are back,
        // onFile_ would take them in as if they were saved. Without a completed change it keeps
        // the earlier record.
        if (GLOBALRESPONSE == cl::RequestCompleted) onFile_ = API.record();
        takePendingFields(edited, API.record());
        // The form's edits return with the new pending fields merged in, so OK saves both
        // together.
        static_cast<APINVRecord&>(API) = edited;
        Reset(true);
    }

    // Pending total within the invoice: at most its amount, at least it for
    // a credit invoice; an invoice of 0 takes anything.
    Level checkPendingTotal(bool cancelling) {
        // Cancel is checked as well, because a pending payment changed through changePending is
        // already on file and leaving the form does not take it back.
        const rt::Decimal approved = API.ApprovedAmount;
        const rt::Decimal pending = API.PendingPayments.value() + API.DiscountToBePosted.value() + API.Payments.value();
        // With 1,000.00 approved and 300.00 paid, 650.00 pending plus a 50.00 discount makes
        // exactly 1,000.00 and passes; one cent more is refused. For a credit of -500.00 the test
        // turns round: -600.00 is refused, -400.00 passes.
        const bool tooHigh = (approved.sign() > 0 && pending > approved) || (approved.sign() < 0 && pending < approved);
        if (!tooHigh) return Level::Benign;
        const rt::Decimal remaining = approved - API.Payments.value();
        rt::MESSAGE(cancelling ? "Your pending payments are higher than the remaining invoice amount, please reduce the "
                                 "amount of your pending payments."
                               : "You are attempting to save pending payments of $" + API.PendingPayments.value().toText() +
                                     ". This |figure is higher than the remaining invoice amount of $" +
                                     remaining.toText() + ".||Please reduce the amount of your pending payments to be "
                                     "no more than |$" + remaining.toText() + ".",
                    "Pending Payment Total Too High!", rt::Icon::Information);
        return Level::Notify;
    }

    APINVRecord onFile_;  // the invoice as last read or written
    rt::Dec<15, 2> amountRemaining_;
    rt::Dec<15, 2> retentionRemaining_;
    rt::Text<40> vendorCityStateZip_;
    rt::Text<60> remit_[4];
    TextCase textCase_{window, {{"?API:HoldReason", "API:HoldReason"}}};
};

}  // namespace
}  // namespace vlmap

// ChangePayments leaves its own answer in GLOBALRESPONSE while the form is open; this assignment
// replaces it with the form's result for the caller.
void UpdateAPPaySelect() { GLOBALRESPONSE = vlmap::PaySelectForm().Run(); }
