#pragma once
// The procedures of the check run that print: the print driver, which builds
// the check-print file and prints it on the checking account's form (its mode
// in DECIMALVARIABLE; it stands in with the instant check's procedures until
// it is built), and the paper prompt that asks for check stock ('C') or plain
// paper ('P') by SwapPaperMode.

#include <string>

void PrintAPChecks();
void SwapPaperWindow();

// The builder of the check-print file APCPRINT for one print pass, its mode
// in DECIMALVARIABLE (0 the run's PayQueue, 1 the alignment sample, 2 a GL
// batch group, 3 an instant check of a batch invoice).
void CreateAPCPrint();

namespace vlmap {
// How the last CreateAPCPrint ended. CheckPrintFailed is true when it stopped
// before the pass was whole (a stub line that does not add up, a row or
// payment that could not be written): it has shown CheckPrintError, left
// APCPRINT empty and FIRSTCHECK at the pass's first number, and nothing of
// the pass may print; the check run undoes.
extern bool CheckPrintFailed;
extern std::string CheckPrintError;
}  // namespace vlmap

// The stub continuation sheets of the checks whose lines overflowed into
// ContinuationQueue, written to the user's Continuation.pdf.
void PrintAPCheckContinuation();

// Files each check's PDF of the posted run with its ledger transaction.
void AttachCheckPDFs();

// Deletes the per-check PDF files of the run (CheckPdfQueue) and the pass
// files, nothing else.
void DeleteCheckPdfs();
