#pragma once
// The numbers the check run has printed and not posted (APCNUMBERS). The
// check-print builder notes each face of a run check as it makes it; the
// notes go on record once a form starts printing the pass (the print
// driver's FacesStartPrinting), in one write outside the run's transaction,
// so the record stands whatever happens to the run after, and a pass that
// never reached its form (a layout refused, an invalid format, a failed
// build) records nothing. A posted, undone or previewed run forgets its own;
// a run that died, or whose posting failed, leaves them, and the next run
// numbers its forms past them and names them. The ledger's next numbers
// passing a record (its check was posted) retire it.

#include <string>

namespace vlmap {

// Notes the face in the APCPRINT buffer, printed on ACCOUNTFIELD
// (`blankVoucher`: a voucher numbered from the voucher numbers, on blank
// paper), for this run's pass.
void NotePrintedFace(bool blankVoucher);
// The pass's notes go unrecorded: a new pass, or one that did not print.
void DropNotedFaces();
// The pass's notes go on record, in one write; answers 0 or the error code
// (nothing is recorded then). The notes are spent either way.
int RecordNotedFaces();

// This run's paper is accounted for (posted, undone, previewed): its records
// go.
void ForgetPrintedNumbers();

// For ACCOUNTFIELD, after FIRSTCHECK and VOUCHERNUMBER were read from the
// ledger: records the ledger's numbers have passed go, FIRSTCHECK and
// VOUCHERNUMBER move past the others, and the answer names those checks
// ("2002 to 2013, EFT501"); empty when there are none.
std::string SkipUnpostedNumbers();

}  // namespace vlmap
