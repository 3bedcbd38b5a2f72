#pragma once
// The module globals and queues through which the procedures of a check run
// hand their data to each other: the check-run window's choices, the
// print driver's and the check-print builder's values, and the queues of
// stub lines, continuation lines and per-check PDF files. The check forms'
// own globals (CheckFormatCode, PrintPass, PRINTHEIGHT, CHECKDATE, the
// company name, address and lines) are in vlmap/checkforms/form_globals.h.
//
// One instance per process, not per thread: only one check run or check
// print is under way in a program at a time (run_guard.h).

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/queue.h"
#include "runtime/text.h"

namespace vlmap {

// The check-run window's choices, read by the run and the builder.
extern uint16_t POSTINGFP;                 // fiscal period of the posting
extern rt::Text<17> POSTINGFPDESC;         // its description and " (LOCKED)" or " (CLOSED)"
extern uint8_t SEPARATECHECKSBYJOB;        // "Print Separate Checks by Job"
extern uint8_t SEPARATECHECKSBYSUB;        // "Print Subcontract Summary on Check Stub"
extern uint8_t INCLUDEJOBINFO;             // "Print Job Number and Name for Job Invoices"
extern uint8_t SELECTVENDOR;               // 1: only the user-selected checks (PayQueue) run
extern rt::Dec<15, 0> FIRSTCHECK;          // number of the next check
extern rt::Dec<9, 0> VOUCHERNUMBER;        // number of the next voucher
extern rt::Text<12> MISSINGACCOUNT;        // the company's "Missing Accounts" account, kept at open

// The run's hand-over to the print driver, the builder and the prompts.
extern uint8_t CheckSortOrder;             // 'A' by vendor name, else by vendor number
extern rt::Text<250> FormMakerFile;        // the user-designed layout of the format "FormMaker", as stored (company_paths.h)
extern uint8_t StubLineCount;              // stub lines of the form with a full stub
extern uint8_t SummaryStubLineCount;       // the same with the subcontract summary on the stub
extern rt::Text<5> VOUCHERPAPER;           // voucher paper choice
extern uint8_t SwapPaperMode;              // 'C' to check stock, 'P' back to plain paper
extern uint8_t AlignmentInProgress;        // 1 while the alignment sample prints
extern uint8_t CancelCheckRun;             // 1: the user cancelled; the run undoes
extern uint8_t ContinueWithoutReprint;     // 1: the reprint window goes on without reprinting

// The stub lines of the check being built.
struct StubLine {
    rt::Text<10> CHECKNUMBER;
    uint32_t INVOICEID = 0;
    rt::Text<30> INVOICENO;
    rt::Date DATE = 0;
    rt::Text<60> DESCRIPTION;
    rt::Dec<15, 2> GROSS;
    rt::Dec<15, 2> NOTPAID;
    rt::Dec<15, 2> DISCOUNT;
    rt::Dec<15, 2> NETAMOUNT;
    uint32_t APIPRECORDID = 0;
};
extern rt::Queue<StubLine> StubQueue;

// Stub lines beyond the form's capacity, printed on continuation sheets.
struct ContinuationLine {
    rt::Text<15> CHECKNO;
    rt::Text<7> TYPE;  // "Check" or "Voucher"
    uint32_t VENDOR = 0;
    rt::Text<30> INVOICENO;
    rt::Date DATE = 0;
    rt::Text<40> DESCRIPTION;
    rt::Dec<15, 2> GOSS;  // gross
    rt::Dec<15, 2> NOTPAID;
    rt::Dec<15, 2> DISCOUNT;
    rt::Dec<15, 2> NETAMOUNT;
};
extern rt::Queue<ContinuationLine> ContinuationQueue;

// Per check with continuation sheets: its number, kind and first sheet page.
struct ContinuationPage {
    rt::Text<15> CHECKNO;
    rt::Text<7> TYPE;
    int32_t PAGENO = 0;
};
extern rt::Queue<ContinuationPage> ContinuationPageQueue;

// The per-check PDF files the last print pass wrote, in print order.
struct CheckPdf {
    rt::Text<250> CMQFILENAME;
    rt::Text<15> CMQCHECKNO;
};
extern rt::Queue<CheckPdf> CheckPdfQueue;

}  // namespace vlmap
