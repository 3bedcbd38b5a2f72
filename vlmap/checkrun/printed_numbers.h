#pragma once
// The numbers the check run has printed and not posted (APCNUMBERS). The
// check-print builder records each face of a run check with the face, in
// the pass's one write and outside the run's transaction, so the record
// stands before the form prints and whatever happens to the run after. A
// posted, undone or previewed run forgets its own; a run that died, or
// whose posting failed, leaves them, and the next run numbers its forms past
// them and names them. The ledger's next numbers passing a record (its check
// was posted) retire it.

#include <string>

namespace vlmap {

// Creates APCNUMBERS when the company has none yet; answers 0 or the error.
int CreatePrintedNumbersFile();

// Records the face in the APCPRINT buffer, printed on ACCOUNTFIELD
// (`blankVoucher`: a voucher numbered from the voucher numbers, on blank
// paper), for this run. APCNUMBERS is open. Answers 0 or the error code.
int RecordPrintedFace(bool blankVoucher);

// This run's paper is accounted for (posted, undone, previewed): its records
// go.
void ForgetPrintedNumbers();

// For ACCOUNTFIELD, after FIRSTCHECK and VOUCHERNUMBER were read from the
// ledger: records the ledger's numbers have passed go, FIRSTCHECK and
// VOUCHERNUMBER move past the others, and the answer names those checks
// ("2002 to 2013, EFT501"); empty when there are none.
std::string SkipUnpostedNumbers();

}  // namespace vlmap
