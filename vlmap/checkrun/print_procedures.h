#pragma once
// The procedures of the check run that print: the print driver, which builds
// the check-print file and prints it on the checking account's form (its mode
// in DECIMALVARIABLE; it stands in with the instant check's procedures until
// it is built), and the paper prompt that asks for check stock ('C') or plain
// paper ('P') by SwapPaperMode.
void PrintAPChecks();
void SwapPaperWindow();

// The builder of the check-print file APCPRINT for one print pass, its mode
// in DECIMALVARIABLE (0 the run's PayQueue, 1 the alignment sample, 2 a GL
// batch group, 3 an instant check of a batch invoice).
void CreateAPCPrint();

// The stub continuation sheets of the checks whose lines overflowed into
// ContinuationQueue, written to the user's Continuation.pdf.
void PrintAPCheckContinuation();

// Files each check's PDF of the posted run with its ledger transaction.
void AttachCheckPDFs();
