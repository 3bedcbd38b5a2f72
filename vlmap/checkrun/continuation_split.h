#pragma once
// After the stub continuation sheets were written to the user's
// "\Brintell\Continuation.pdf": each check's sheets (ContinuationPageQueue
// gives the first page of each) are added to the end of the PDF the run's
// print wrote for that check, in its first print or a reprint, and the
// combined file and its parts are deleted.

namespace vlmap {
void SplitContinuationPdf();
}
