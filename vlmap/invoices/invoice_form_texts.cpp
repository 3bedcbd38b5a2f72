/*
 * Holds the wording and behavior tables of the trade, subcontract and retention forms as
 * constants. The shared routines take one of them by reference and join its fragments with job
 * numbers, check numbers and amounts, so the blanks and "|" line breaks at a fragment's ends are
 * part of the finished message. The control names in a table must exist on the window that uses
 * it, because the form looks them up by name.
 */
#include "vlmap/invoices/invoice_form_texts.h"

namespace vlmap {

// With job 00012, inactiveJob, "invoice" and inactiveJobEnd join to "Job 00012 has been marked
// 'Inactive', are|you sure you want to assign this invoice to this job?". Yes keeps a duplicate
// number here, and TestDuplicateInvoice never answers KeptPosted, so the null focus for that case
// is not reached.
const InvoiceFormTexts kTradeFormTexts{
    .wizardSetting = "APTradeInvEntryWizard",
    .wizardAreas = {"?VendorGroup", "?HeaderGroup", "?Sheet", "?TotalsGroup"},
    .requiredMarks = {"?RequiredMark"},
    .jobRequired = false,
    .jobClosed = " is closed to new transactions,|please select a different Job ID.",
    .inactiveJob = " has been marked 'Inactive', are|you sure you want to assign this ",
    .inactiveJobEnd = " to this job?",
    .checkNumberBreak = "|",
    .yesChangesInvoiceNumber = false,
    .afterDuplicateKept = "?APIB:JobID",
    .afterPostedDuplicateKept = nullptr,
    .instantCheck = {
        .missingNumber = "No invoice number has been entered.  Do you wish to enter one?",
        .zeroAmount = "This invoice has a total invoice amount of zero.|A check cannot be printed for zero dollars",
        .confirmPrint = "This will print a check in the amount shown at|the bottom of the screen.  Before printing the|"
                        "check, make sure all information on the screen|is correct.||"
                        "Are you sure you wish to print the check now?",
        .reprintAfterCount = ".|If you choose to reprint this check, be sure to |void the existing check.||"
                             "Are you sure you wish to reprint the check?",
        .rememberAfterNumber = " is the|next available Accounts Payable check number?",
        .logAmount = "  Amt: ",
        .logCheckNo = "  Check#: ",
        .logDate = "  Date: ",
        .logAccount = "  Account: ",
        .logCoPayee = true,
    },
};

// Both focus entries are empty strings, which makes the form press Tab after a kept duplicate;
// null would leave the focus where it is. With logCoPayee false the log line names the vendor
// alone, and the co-payee isn't even looked up.
const InvoiceFormTexts kSubcontractFormTexts{
    .wizardSetting = "APSubInvEntryWizard",
    .wizardAreas = {"?VendorGroup", "?HeaderGroup", "?Sheet", "?TotalsGroup"},
    .requiredMarks = {"?RequiredMark", "?RequiredMark:2", "?RequiredMark:3", "?RequiredMark:4"},
    .jobRequired = false,
    .jobClosed = " is closed to new transactions, please select a different Job ID.",
    .inactiveJob = " has been marked 'Inactive', are you sure you want to assign this ",
    .inactiveJobEnd = " to this job",
    .checkNumberBreak = "  ",
    .yesChangesInvoiceNumber = true,
    .afterDuplicateKept = "",
    .afterPostedDuplicateKept = "",
    .instantCheck = {
        .missingNumber = "No invoice number has been entered.|Do you wish to enter one?",
        .zeroAmount = "This invoice has a total invoice amount of zero.  |A check cannot printed for zero dollars",
        .confirmPrint = "This will print a check in the amount shown at the |bottom of the screen.  Before printing "
                        "the check,|make sure all information on the screen is correct.||"
                        "Are you sure you wish to print the check now?",
        .reprintAfterCount = ".  |If you choose to reprint this check, be sure to|void the existing check.  Are you "
                             "sure you wish |to reprint the check?",
        .rememberAfterNumber = "|is the next available Accounts Payable check number?",
        .logAmount = "  Amount: ",
        .logCheckNo = "  Check No: ",
        .logDate = "  Check Date: ",
        .logAccount = "  GL Account: ",
        .logCoPayee = false,
    },
};

// With jobRequired set, jobTyped sends the user back to a blank job. The empty instantCheck leaves
// its text pointers null, so this table must not reach InstantCheckLogText, which builds strings
// from them. The sheet has to stay third in wizardAreas, since setWizardStep goes by position when
// it leaves that area unbold.
const InvoiceFormTexts kRetentionFormTexts{
    .wizardSetting = "APRetInvEntryWizard",
    .wizardAreas = {"?Group1", "?Group2", "?Sheet1", "?TotalGroup"},
    .requiredMarks = {"?JobMark", "?CostCodeMark", "?InvoiceDateMark", "?ThisInvoiceMark"},
    .jobRequired = true,
    .jobClosed = " is closed to new transactions, please select a different Job ID.",
    .inactiveJob = " has been marked 'Inactive', are you sure you want to assign this ",
    .inactiveJobEnd = " to this job",
    .checkNumberBreak = "  ",
    .yesChangesInvoiceNumber = true,
    .afterDuplicateKept = "?APIB:PrePaid",
    .afterPostedDuplicateKept = "?APIB:JobID",
    .instantCheck = {},
};

}  // namespace vlmap
