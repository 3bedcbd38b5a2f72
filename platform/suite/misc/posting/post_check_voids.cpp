#include "suite/misc/journal.h"
#include "suite/misc/posting/post_types.h"
#include "suite/misc/posting_records.h"

void suite::postCheckVoids() {
    std::string problem = copiesBatchProblem();
    if (!problem.empty()) throw PostingError(problem);
}
