#pragma once
// What sets the trade, subcontract and retention invoice forms apart where
// they work alike: the texts they word differently in the questions they
// share, which way their duplicate invoice-number question goes and where it
// leaves the user, their entry wizard, history fields, lookup keys and the
// numbers of their attachment and note forms. Each form has its own table,
// handed to the forms' base (invoice_form_window.h); the shared routines
// take it.

#include <utility>
#include <vector>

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
    // The form: what its title calls an invoice ("Adding a ..."), the group
    // whose caption shows the proof reference, the entries whose value
    // Ctrl+` puts back, and the lookup button F2 presses on each entry.
    const char* kind;
    const char* headerArea;
    std::vector<const char*> historyFields;
    std::vector<std::pair<const char*, const char*>> lookupKeys;
    // The numbers the form runs its attachment and note forms by.
    int attachmentForm, noteForm;

    // The entry wizard: the setting that keeps it on or off, the four areas
    // it leads through (the third, the sheet, never bold) and the marks of
    // the required entries it shows.
    const char* wizardSetting;
    const char* wizardAreas[4];
    std::vector<const char*> requiredMarks;

    // A job typed over may not be left blank.
    bool jobRequired;
    const char* jobClosed;         // "Job is Closed", after "Job " and the job
    const char* inactiveJob;       // "Assign to Inactive Job?", after "Job " and the job
    const char* inactiveJobEnd;    // after what is assigned ("invoice", "backcharge")
    const char* checkNumberBreak;  // "Duplicate Check Number Warning": between the finding and the question
    // The duplicate invoice-number question: Yes changes the number (and
    // a kept posted duplicate goes on to the batches), else Yes keeps it.
    bool yesChangesInvoiceNumber;
    // Where the focus goes once a duplicate was kept: an unposted one, and
    // on the forms whose Yes changes the number a posted one ("" the next
    // field, null where it is).
    const char* afterDuplicateKept;
    const char* afterPostedDuplicateKept;
    InstantCheckTexts instantCheck;  // none on the retention form
};

extern const InvoiceFormTexts kTradeFormTexts;
extern const InvoiceFormTexts kSubcontractFormTexts;
extern const InvoiceFormTexts kRetentionFormTexts;

}  // namespace vlmap
