#include "vlmap/invoices/sub_invoice_save.h"

#include <string>

#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/invoices/invoice_save.h"
#include "vlmap/invoices/sub_invoice_figures.h"

namespace vlmap {
namespace {

SaveStop stop(int step, const char* focus) { return {true, step, focus ? focus : ""}; }

std::string amountText(const rt::Decimal& amount) {
    const std::string text = rt::FORMAT(amount, "@n-15.2");
    return rt::CLIP(rt::LEFT(text, text.size()));
}

bool jobOnFile() {
    JCH.CLEAR();
    JCH.JobID = APIB.JobID;
    return Access.JCHEADER.TryFetch(JCH.key("KEYJOBID")) == 0;
}

bool costCodeBudgeted() {
    JCC.CLEAR();
    JCC.JobID = APIB.JobID;
    JCC.EntryMask = APIB.CostCode;
    return Access.JCCOST.TryFetch(JCC.key("KEYJOBCODETYPE")) == 0;
}

}  // namespace

SaveStop CheckSubInvoiceForSave(const SubInvoiceFigures& f) {
    ReadCompanyRecord();
    const std::string job = rt::CLIP(APIB.JobID.str());
    if (job.empty()) return stop(kVendorStep, "?APIB:JobID");
    if (!jobOnFile()) {
        rt::MESSAGE("Job " + job + " is not a valid job.", "Invalid Job ID", rt::Icon::Information);
        return stop(kVendorStep, "?APIB:JobID");
    }
    if (WantsInvoiceNumber("No invoice number has been entered.  Do you wish to enter one?"))
        return stop(kHeaderStep, "?APIB:InvoiceNo");
    if (APIB.CostCode.empty()) return stop(kVendorStep, "?APIB:CostCode");
    if (!costCodeBudgeted()) {
        rt::MESSAGE("Cost Code " + rt::CLIP(APIB.CostCode.str()) + " is not budgeted|on Job " + job + ".",
                    "Invalid Cost Code", rt::Icon::Information);
        return stop(kVendorStep, "?APIB:CostCode");
    }
    if (APIB.ApprovedAmount.value().isZero() && APIB.Retention.value().isZero() && f.BackCharges.value().isZero())
        return stop(kLinesStep, "?ThisInvoiceAmount");
    if (APIB.CheckPrintCount != 0) {
        rt::MESSAGE("An instant check has been printed for this invoice;|however, the check has not been posted.  "
                    "This invoice|must be posted in order for the check transaction to|be recorded in the General "
                    "Ledger.",
                    "Remember to Post This Invoice!", rt::Icon::Information);
    } else if (!SavesPrepaidInvoice("This invoice has been flagged as having been pre-paid.  |Do you wish to "
                                    "proceed with saving the invoice?")) {
        return stop(kHeaderStep, "?APIB:PrePaid");
    }
    if (!SYS.MaxInvoiceAmount.value().isZero() && f.GrossAmount.value() >= SYS.MaxInvoiceAmount.value()) {
        rt::BEEP(rt::Icon::Exclamation);
        if (rt::MESSAGE("This invoice has a total invoice amount of " + amountText(f.GrossAmount) + "|" +
                            "which exceeds the Maximum Invoice Amount designated|" +
                            "in Setup > Accounting Options.  Press 'Continue' if |" +
                            "you wish to save the invoice with this high amount.",
                        "Amount Exceeds Maximum", rt::Icon::Exclamation, "Cancel|&Continue") != 2)
            return stop(0, nullptr);
    }
    if (f.BilledToDate.value() > f.CurrentBudget.value()) {
        rt::BEEP(rt::Icon::Question);
        if (rt::MESSAGE("The Billed to Date amount of $" + amountText(f.BilledToDate) + " on this invoice exceeds the " +
                            "Current Contract amount of $" + amountText(f.CurrentBudget) + ".||Do you wish to save the " +
                            "invoice anyway?",
                        "Confirm OverBilling", rt::Icon::Question, "&Yes|&No") != 1)
            return stop(0, nullptr);
    }
    return {};
}

}  // namespace vlmap
