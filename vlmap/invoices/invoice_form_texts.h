#pragma once
// What the trade, subcontract and retention invoice forms word differently
// in the questions they share, and which way their duplicate invoice-number
// question goes. Each form has its own table; the shared routines take it.

namespace vlmap {

// The instant check's questions and its posting-log line.
struct InstantCheckTexts {
    const char* missingNumber;        // "Missing Invoice Number"
    const char* zeroAmount;           // "No Amount Entered"
    const char* confirmPrint;         // "Print Check?"
    const char* reprintAfterCount;    // "Re-Print Check?", after "...generated " and how often
    const char* rememberAfterNumber;  // "Remember Check Number?", after "...remember that " and the number
    // The log line's labels, and whether it names the co-payee.
    const char *logAmount, *logCheckNo, *logDate, *logAccount;
    bool logCoPayee;
};

struct InvoiceFormTexts {
    const char* jobClosed;         // "Job is Closed", after "Job " and the job
    const char* inactiveJob;       // "Assign to Inactive Job?", after "Job " and the job
    const char* inactiveJobEnd;    // after what is assigned ("invoice", "backcharge")
    const char* checkNumberBreak;  // "Duplicate Check Number Warning": between the finding and the question
    // The duplicate invoice-number question: Yes changes the number (and
    // a kept posted duplicate goes on to the batches), else Yes keeps it.
    bool yesChangesInvoiceNumber;
    InstantCheckTexts instantCheck;  // none on the retention form
};

extern const InvoiceFormTexts kTradeFormTexts;
extern const InvoiceFormTexts kSubcontractFormTexts;
extern const InvoiceFormTexts kRetentionFormTexts;

}  // namespace vlmap
