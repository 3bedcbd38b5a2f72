#pragma once
// The procedures of the check run that print and file the printed checks.
// They hand their data to each other through the module globals of
// run_globals.h and the check forms' form_globals.h, not through arguments.

#include <string>

// The print driver: builds the check-print file for each pass (checks, then
// vouchers when the run pays by EFT) and prints it on the checking account's
// form, then cuts the pass's PDF into one file per check or voucher
// (CheckPdfQueue). Its mode in DECIMALVARIABLE (0 the run, 1 the alignment
// sample, 2 and 3 instant checks; modes other than 0 take the format of the
// account in ACCOUNTFIELD). A pass that printed nothing (below) ends the
// print, no pass follows it and CheckPrintFailed says so. The check-print
// file is empty again when it returns.
void PrintAPChecks();

// The paper prompt before checks print ('C') and after ('P'), by
// SwapPaperMode; "Cancel Check Run" leaves CancelCheckRun at 1.
void SwapPaperWindow();
// Between the check pass and the voucher pass: vouchers on check stock or
// on blank paper (BlankVoucherFlag "EFT", numbered from VOUCHERNUMBER).
void EFTPaperWindow();
// One alignment sample between a check-stock and a plain-paper prompt, on
// the form of the account in ACCOUNTFIELD.
void PrintAlignmentAPCheck();

// The builder of the check-print file APCPRINT for one print pass, its mode
// in DECIMALVARIABLE (0 the run's PayQueue, 1 the alignment sample, 2 a GL
// batch group, 3 an instant check of a batch invoice).
void CreateAPCPrint();

namespace vlmap {
// How the last CreateAPCPrint ended. CheckPrintFailed is true when it stopped
// before the pass was whole (a stub line that does not add up, a row or
// payment that could not be written): it has shown CheckPrintError, left
// APCPRINT empty and FIRSTCHECK at the pass's first number, and nothing of
// the pass may print; the check run undoes. The print driver sets it too
// for a print that printed nothing, each time told to the user: another
// check print under way, a file that does not open, a magnetic form without
// its bank details, a format code no form prints, a form-maker layout that
// could not start or did not print every check it was given, the numbers of
// the run's checks not recorded as their form started. The check run then
// undoes all the same, and an instant check counts no print.
extern bool CheckPrintFailed;
extern std::string CheckPrintError;
// Deletes every row of APCPRINT (open): the faces carry the bank's and MICR
// numbers, and none stays once printed or given up.
void EmptyCheckPrintFile();
}  // namespace vlmap

// The stub continuation sheets of the checks whose lines overflowed into
// ContinuationQueue, written to the user's Continuation.pdf.
void PrintAPCheckContinuation();

// Files each check's PDF of the posted run with its ledger transaction; a
// file is deleted only once the attachment store has taken it in.
void AttachCheckPDFs();

// Deletes the PDF files the print driver wrote for the check run (its
// per-check files and pass files since the last deletion or attachment),
// and no other file of the folder.
void DeleteCheckPdfs();

namespace vlmap {
// A magnetic format ("Magn...") prints the bank's routing and account numbers
// in its MICR line. True when CheckFormatCode is not magnetic, or when the
// GLBANK row of ACCOUNTFIELD has its bank name, bank account and a routing
// number of 9 digits; otherwise the user is told, with the account, and the
// answer is false. The run asks before it takes any lock.
bool MagneticBankReady();
}  // namespace vlmap
