#include "vlmap/invoices/instant_check.h"

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/checkrun/services.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/signed_on_user.h"
#include "vlmap/invoices/instant_check_log.h"
#include "vlmap/invoices/invoice_payment_rows.h"
#include "vlmap/invoices/invoice_save.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/swap_paper_window_ap.h"
#include "vlmap/payments/services.h"
#include "vlmap/procedures.h"

namespace vlmap {
namespace {

void tellFailure(const char* what) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + what); }

bool yes(const std::string& text, const std::string& title, const char* buttons = "&No|&Yes", int yesButton = 2) {
    return rt::MESSAGE(text, title, rt::Icon::Question, buttons) == yesButton;
}

bool mayPrintChecks() {
    return ReadSignedOnUser() && USR.PrintChecks != 0;
}

bool hasLines(uint32_t invoiceID) {
    return ReadInvoiceRows(APDB, invoiceID, [] { return false; }) > 0;
}

// "once", "twice", "3 times".
std::string timesPrinted(int count) {
    if (count == 1) return "once";
    if (count == 2) return "twice";
    return std::to_string(count) + " times";
}

bool confirmPrinting(int printed, const InstantCheckTexts& texts) {
    if (printed == 0) return yes(texts.confirmPrint, "Print Check?");
    return yes("This check has already been generated " + timesPrinted(printed) + texts.reprintAfterCount,
               "Re-Print Check?");
}

// The co-payee the user adds to the check (a vendor number), 0 none.
uint32_t chooseCoPayee(const APVENDORRecord& vendor) {
    if (vendor.CoPayeeRequired == 0 || !yes("Do you wish to add a co-payee to this check?", "Add Co-Payee?")) return 0;
    CoPayee = 0;
    SelectedVendorName = "";
    GetCoPayee();
    return GLOBALRESPONSE == cl::RequestCompleted ? CoPayee : 0;
}

// Copies to print; 0 when the user printed an alignment sample or cancelled.
int chooseCopies() {
    switch (rt::MESSAGE("How many copies of the check would you like to print?", "Indicate Number of Copies",
                        rt::Icon::Question, "&1 Copy|&2 Copies|&3 Copies|&Alignment|&Cancel")) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: PrintAlignmentAPCheck(); return 0;
    default: return 0;
    }
}

// The form's invoice written to its row (added when the form has not yet
// written it), so that the check printing reads what the form shows.
bool writeInvoiceRow() {
    const APINVBRecord form = APIB.record();
    const bool stored = APIB.GET(APIB.key("KEYINVOICEID")) == 0;
    APIB.record() = form;
    return (stored ? APIB.PUT() : APIB.ADD()) == 0;
}

// The invoice's payment rows rebuilt and the invoice written, both or
// neither, in one transaction (the caller's when it holds the files; as the
// save does, without one when the files stay held), so that what stands on
// file is whole even when the form is left without saving. Answers false
// (told) when they could not be written.
bool writeInvoice() {
    const std::vector<rt::FileBase*> files{&APIPB, &APDPB, &APDB, &APIB};
    const bool own = !rt::transactionHolds(files) && rt::LOGOUT(5, files);
    RebuildInvoicePaymentRows(APIB.record());
    if (writeInvoiceRow() && (!own || rt::COMMIT() == 0)) return true;
    tellFailure(" Saving APInvB");
    if (own) rt::ROLLBACK();
    return false;
}

// The copies, each a print of its own; answers whether any printed. A print
// that printed nothing (the driver told the user why) ends the copies, and
// then the check stock stays in: no plain-paper prompt.
bool printCopies(int copies) {
    PaperSwapMode = "C";
    SwapPaperWindowAP();
    bool printed = false;
    for (int copy = 1; copy <= copies; ++copy) {
        REPORTFILTER = std::to_string(APIB.InvoiceID);
        DECIMALVARIABLE = rt::Decimal(3);
        ACCOUNTFIELD = APIB.CheckingAccount;
        DISABLEPRINTFROMPREVIEW = 0;
        PrintAPChecks();
        if (CheckPrintFailed) break;
        printed = true;
    }
    if (!printed) return false;
    PaperSwapMode = "P";
    SwapPaperWindowAP();
    return true;
}

// The check number as a number, when it is one.
bool numericCheckNo(const std::string& number, long long& value) {
    if (number.empty() || number.size() > 15 || number.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoll(number);
    return true;
}

void offerNextCheckNumber(const InstantCheckTexts& texts) {
    long long number = 0;
    if (!numericCheckNo(rt::CLIP(APIB.CheckNo.str()), number)) return;  // no next number follows from it
    const long long next = number + 1;
    if (!yes("Do you want the system to remember that " + std::to_string(next) + texts.rememberAfterNumber,
             "Remember Check Number?", "&Yes|&No", 1))
        return;
    GLM.CLEAR();
    GLM.Account = APIB.CheckingAccount;
    if (Access.GLMASTER.TryFetch(GLM.key("KEYACCOUNT")) != 0) {
        tellFailure(" Saving GLMaster");
        return;
    }
    GLM.NextCheckNumber = rt::Decimal(next);
    if (Access.GLMASTER.TryUpdate() != 0) tellFailure(" Saving GLMaster");
}

// The waiver of the check: the current run ends, and the check gets its row
// unless its vendor has one of that number already.
void makeLienWaiver(uint32_t coPayee) {
    (void)EndCurrentLienRun();
    if (FindLienRow(APIB.CheckNo.str(), APIB.VendorID) != 0) return;
    const uint32_t made = AddLienRow({.vendor = APIB.VendorID,
                                      .check = APIB.CheckNo.str(),
                                      .amount = APIB.ApprovedAmount.value() - APIB.Retention.value(),
                                      .checkDate = APIB.PaidDate,
                                      .cutoff = APIB.PaidDate,
                                      .job = APIB.JobID.str(),
                                      .costCode = {},
                                      .currentRun = 1,
                                      .coPayee = LienCoPayeeName(coPayee)});
    if (made != 0 && yes("Do you wish to print a lien waiver at this time?", "Print Lien Waiver?", "&Yes|&No", 1))
        RunProcedure("LimitLienWaivers");
}

class InstantCheck {
public:
    explicit InstantCheck(const InstantCheckForm& form) : form_(form) {}

    bool run() {
        ProcedureFiles files{Access.USERFILE, Access.SYSTEMS,  Access.APVENDOR, Access.APVENDORALIAS,
                             Access.APINVB,   Access.APDETB,   Access.APINVPMB, Access.APDETPMB,
                             Access.GLMASTER, Access.APLIEN};
        if (!files.Open()) return false;
        if (!mayPrintChecks()) {
            rt::MESSAGE("You do not have the right to print checks.", "Print Check", rt::Icon::Exclamation);
            return false;
        }
        ReadCompanyRecord();
        if (form_.billedInHeader && (APIB.JobID.empty() || APIB.CostCode.empty())) return focus("?APIB:JobID");
        if (APIB.VendorID == 0) return focus(form_.vendorField);
        if (WantsInvoiceNumber(texts().missingNumber))
            return focus("?APIB:InvoiceNo");
        if (APIB.CheckNo.empty()) return focus("?APIB:CheckNo");
        if (APIB.CheckingAccount.empty()) return focus("?APIB:CheckingAccount");
        if (!form_.poReconcileMode && !form_.billedInHeader && !hasLines(APIB.InvoiceID)) {
            rt::MESSAGE("A check cannot be printed for an invoice|with no line items.", "No Line Items Entered",
                        rt::Icon::Exclamation);
            return false;
        }
        if (form_.invoiceTotal.isZero()) {
            rt::BEEP();
            rt::MESSAGE(texts().zeroAmount, "No Amount Entered", rt::Icon::Exclamation);
            return false;
        }
        if (!confirmPrinting(APIB.CheckPrintCount, texts())) return false;
        if (!readVendor()) return false;
        InstantCheckCoPayee = chooseCoPayee(vendor_);
        const int copies = chooseCopies();
        if (copies == 0) return false;
        const APINVBRecord before = APIB.record();
        APIB.PendingCoPayee = uint16_t(InstantCheckCoPayee);  // the co-payee window keeps to 16 bits
        if (!writeInvoice()) {
            APIB.record() = before;
            return false;
        }
        if (!printCopies(copies)) {
            // Nothing printed: nothing more is asked or made.
            APIB.PendingCoPayee = before.PendingCoPayee;
            (void)writeInvoice();
            return false;
        }
        // The print is counted once the check has printed: a print that
        // never reached its form, or a program that ended meanwhile, leaves
        // the count as it was, and the next print is no reprint.
        APIB.CheckPrintCount = uint8_t(APIB.CheckPrintCount + 1);
        (void)writeInvoice();
        LogInstantCheck(APIB.record(), vendor_, InstantCheckCoPayee, texts());
        offerNextCheckNumber(texts());
        if (!APIB.JobID.empty() && vendor_.PrintLienWaiver == 1) makeLienWaiver(InstantCheckCoPayee);
        return true;
    }

private:
    const InstantCheckTexts& texts() const { return form_.texts.instantCheck; }

    bool focus(const char* control) {
        form_.window.select(form_.window.number(control));
        return false;
    }

    // The invoice's vendor, in APVENDOR as the co-payee window expects it.
    bool readVendor() {
        APV.CLEAR();
        APV.VendorID = APIB.VendorID;
        if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) != 0) return focus(form_.vendorField);
        vendor_ = APV.record();
        return true;
    }

    const InstantCheckForm& form_;
    APVENDORRecord vendor_;
};

}  // namespace

bool PrintInstantCheck(const InstantCheckForm& form) { return InstantCheck(form).run(); }

}  // namespace vlmap
