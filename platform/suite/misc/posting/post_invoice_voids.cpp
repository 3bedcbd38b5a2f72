#include "suite/data/globals_queues.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/post_types.h"
#include "suite/misc/posting_records.h"

void suite::postInvoiceVoids() {
    if (!TAGQUE.records()) throw PostingError("no invoice is tagged");
    std::string problem = copiesBatchProblem();
    if (!problem.empty()) throw PostingError(problem);
}
