#pragma once
// After the stub continuation sheets were written to the user's
// "\Brintell\Continuation.pdf": each check's sheets (ContinuationPageQueue
// gives the first page of each) are added to the end of that check's own PDF
// (CheckPdfQueue), and the combined file is deleted.

namespace vlmap {
void SplitContinuationPdf();
}
