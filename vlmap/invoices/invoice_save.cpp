/*
 * Checks whether a trade invoice may be saved, brings its header into line with its lines and
 * writes the activity log. CheckInvoiceForSave calls the other questions and reports the first
 * refusal as a SaveStop. SettleInvoiceTotals then rereads the stored lines, and LogSavedInvoice
 * must come after it because the log quotes the approved amount set there. They all work on shared
 * record buffers, so the right invoice, batch and vendor must be loaded, and reading lines
 * overwrites APDB. Changes to APIB stay in the buffer; nothing here stores the header.
 */
#include "vlmap/invoices/invoice_save.h"

#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "suite/data/user_log.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/company_record.h"

namespace vlmap {
namespace {

void readCompany() {
    ReadCompanyRecord();
}

// One line found by the invoice key is enough. The lookup replaces whatever APDB held.
bool hasLines(uint32_t invoice) {
    APDB.CLEAR();
    APDB.InvoiceID = invoice;
    return APDB.GET(APDB.key("KEYINVOICEID")) == 0;
}

void tellFailure(const char* what) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + what); }

// Sets `stopped` for every refusal; a pass is the empty SaveStop, where it defaults to false.
SaveStop stop(int step = 0, std::string focus = {}) { return {true, step, std::move(focus)}; }

// Gives an empty name when the job is not found, so the form does not keep the name of another
// job.
std::string jobName(const rt::Text<10>& job) {
    JCH.CLEAR();
    JCH.JobID = job;
    return Access.JCHEADER.TryFetch(JCH.key("KEYJOBID")) == 0 ? JCH.JobName.str() : std::string();
}

}  // namespace

SaveStop CheckInvoiceForSave(TradeFormValues& form, bool purchaseOrderMode) {
    // Fills SYS, whose warning flag, amount limit and default account are used further down.
    readCompany();
    if (APIB.VendorID == 0) return stop(kVendorStep, "?EnteredVendor");
    if (!hasLines(APIB.InvoiceID) && !purchaseOrderMode) {
        rt::MESSAGE("This invoice cannot be saved with no line items entered.", "No Line Items Entered",
                    rt::Icon::Exclamation);
        return stop(kLinesStep);
    }
    // A printed check only brings a reminder, and it takes the place of the prepaid question; the
    // save goes on.
    if (APIB.CheckPrintCount != 0) {
        rt::MESSAGE("An instant check has been printed for this invoice;|however, the check has not been posted.  "
                    "This invoice|must be posted in order for the check transaction to|be recorded in the General "
                    "Ledger.",
                    "Remember to Post This Invoice!", rt::Icon::Information);
    } else if (!SavesPrepaidInvoice("This invoice has been flagged as having been pre-paid.|Do you wish to "
                                    "proceed with saving the invoice?")) {
        return stop();
    }
    if (WantsInvoiceNumber("No invoice number has been entered.|Do you wish to enter one?"))
        return stop(kHeaderStep, "?APIB:InvoiceNo");
    // Only 1, paid by handcheck, needs a check number and an account. This runs before the
    // zero-total step sets PrePaid, so an invoice marked there is not asked for a check number.
    if (APIB.PrePaid == 1) {
        if (APIB.CheckNo.empty()) return stop(kHeaderStep, "?APIB:CheckNo");
        if (APIB.CheckingAccount.empty()) return stop(kHeaderStep, "?APIB:CheckingAccount");
    }
    if (form.invoiceTotal.value().isZero()) {
        rt::BEEP(rt::Icon::Question);
        if (rt::MESSAGE("This invoice has a total invoice amount of zero.|If this is an error, press 'Cancel'.  "
                        "Otherwise,|press 'Continue' to save the invoice with a zero|total amount.",
                        "Save Zero Amount Invoice?", rt::Icon::Question, "Cancel|&Continue") != 2)
            return stop();
        APIB.PrePaid = 1;
        readCompany();
        // Only blanks are filled: an account or paid date already entered is kept.
        if (APIB.CheckingAccount.empty()) APIB.CheckingAccount = SYS.CheckingAccount;
        if (APIB.PaidDate == 0) APIB.PaidDate = APIB.InvoiceDate;
    }
    // Without a discount no expiry date may remain on the invoice.
    if (APIB.Discount.value().isZero()) APIB.DiscountExpires = 0;
    if (!APIB.PSTAmount.value().isZero() && APIB.PSTProvince.empty()) {
        rt::MESSAGE("Please indicate a PST province.", "Missing Information", rt::Icon::Information);
        return stop(0, "?APIB:PSTProvince");
    }
    if (!AcceptsInvoiceTotal(form.invoiceTotal.value())) return stop();
    return {};
}

bool AcceptsInvoiceTotal(const rt::Decimal& total) {
    // A limit of zero means no limit. With a limit of 5000.00, a total of 4999.99 passes unasked
    // and 5000.00 brings the question.
    if (SYS.MaxInvoiceAmount.value().isZero() || total < SYS.MaxInvoiceAmount.value()) return true;
    rt::BEEP(rt::Icon::Exclamation);
    const std::string amount = rt::FORMAT(total, "@n14.2");
    return rt::MESSAGE("This invoice has a total invoice amount of " + rt::LEFT(amount, amount.size()) + "|" +
                           "which exceeds the Maximum Invoice Amount designated|" +
                           "in Setup > Accounting Options.  Press 'Continue' if |" +
                           "you wish to save the invoice with this high amount.",
                       "Amount Exceeds Maximum", rt::Icon::Exclamation, "Cancel|&Continue") == 2;
}

bool WantsInvoiceNumber(const std::string& text) {
    if (!APIB.InvoiceNo.empty() || SYS.WarnMissingInvoiceNo == 0) return false;
    const int answer =
        rt::MESSAGE(text, "Missing Invoice Number", rt::Icon::Question, "&Yes|&No|&Don't Ask");
    if (answer == 3) {
        // Read again so that only the warning changes in the stored record.
        if (ReadCompanyRecord(" Saving Systems")) {
            SYS.WarnMissingInvoiceNo = 0;
            if (SYS.PUT() != 0) tellFailure(" Saving Systems");
        }
    }
    // "No" and "Don't Ask" both give false, which lets the save go on without a number.
    return answer == 1;
}

bool SavesPrepaidInvoice(const std::string& text) {
    if (APIB.PrePaid == 0 || APB.WarnPrepaid == 0) return true;
    const int answer =
        rt::MESSAGE(text, "Confirm Saving of Prepaid Invoice", rt::Icon::Information, "&No|&Yes|&Don't Ask");
    if (answer == 3) {
        // Fetches the batch again by its own number, so that the write below changes just the
        // warning flag of the current record.
        if (Access.APBATCH.TryFetch(APB.key("KEYBATCHID")) != 0) {
            tellFailure(" Saving APBatch");
        } else {
            APB.WarnPrepaid = 0;
            if (APB.PUT() != 0) tellFailure(" Saving APBatch");
        }
    }
    // "Don't Ask" counts as Yes, even when turning the warning off has failed.
    return answer == 2 || answer == 3;
}

void SettleInvoiceTotals(TradeFormValues& form, bool purchaseOrderMode) {
    // A job already on the header is never replaced.
    if (APIB.JobID.empty()) {
        rt::Text<10> job;
        bool one = true;
        ReadInvoiceRows(APDB, APIB.InvoiceID, [&] {
            if (APDB.DetailType != "Job") return true;
            if (job.empty()) {
                job = APDB.JobID;
                return true;
            }
            if (APDB.JobID == job) return true;
            // A second job settles the matter, so the read can end here. Job lines A, A give A as
            // the default; A, B leave the header blank.
            one = false;
            return false;
        });
        if (one && !job.empty()) {
            APIB.JobID = job;
            form.jobName = jobName(job);
        }
    }
    if (purchaseOrderMode) return;
    rt::Decimal amount, tax, total;
    ReadInvoiceRows(APDB, APIB.InvoiceID, [&] {
        amount += APDB.Amount.value();
        tax += APDB.TaxAmount.value();
        total += APDB.TotalAmount.value();
        return true;
    });
    // All three amounts are replaced together when one differs, so the header never mixes old and
    // new sums. An invoice without lines gets zeros.
    if (amount != APIB.PreTaxAmount.value() || tax != APIB.Tax.value() || total != APIB.ApprovedAmount.value()) {
        APIB.PreTaxAmount = amount;
        APIB.Tax = tax;
        APIB.ApprovedAmount = total;
    }
}

// Needs the vendor in the APV buffer for the name. An invoice without a number leaves out the "#"
// part, and the whole text is cut to 100 characters, so a long vendor name can cost the amount at
// the end.
std::string SavedInvoiceLogText(bool added) {
    std::string text = added ? "Added invoice" : "Changed invoice";
    if (!APIB.InvoiceNo.empty()) text += " #" + rt::CLIP(APIB.InvoiceNo.str());
    const std::string amount = rt::FORMAT(APIB.ApprovedAmount.value(), "@n$-18.2");
    text += " from vendor (" + std::to_string(APIB.VendorID) + ") " + rt::CLIP(APV.VendorName.str()) + " for " +
            rt::CLIP(rt::LEFT(amount, amount.size()));
    return std::string(rt::cutChars(text, 100));
}

void LogSavedInvoice(bool added) {
    if (GLO.LOGUSERACTIVITY != 2) return;
    suite::data::LogUserActivity("AP Invoices", SavedInvoiceLogText(added));
}

}  // namespace vlmap
