#include "runtime/store/transaction.h"
#include "suite/data/globals.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/post_types.h"

void suite::postCheckRun() {
    const rt::Decimal& mode = DECIMALVARIABLE.value();
    if (GLOBALDATE == 0) throw PostingError("no check date was given");
    if (SELECTEDFISCALPERIOD == 0) throw PostingError("no fiscal period was given");
    if (mode != rt::Decimal(0) && mode != rt::Decimal(1))
        throw PostingError("the run is neither a check run nor a preview run");
    if (rt::COMMIT() != 0) throw PostingError("the check run's transaction is not open");
}
