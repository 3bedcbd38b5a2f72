#include "suite/data/globals_queues.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/post_types.h"

void suite::postBatches() {
    if (!TAGQUE.records()) throw PostingError("no batch is tagged");
}
