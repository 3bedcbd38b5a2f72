// The procedures payment selection opens that are not built yet. Each
// records its call with what it was handed and answers through the body a
// test or the host set for its name (cancelled without one). A line goes
// when its procedure is built.

#include <string>

#include "suite/data/globals.h"
#include "suite/standin/registry.h"
#include "vlmap/payments/ap_pay_select_routines.h"

void PrintAPAgingServer() {
    suite::standIn("PrintAPAgingServer", "APLIMITS",
                   {{"REPORTFILTER", REPORTFILTER.str()}, {"GLO:PRINTPREVIEW", std::to_string(GLO.PRINTPREVIEW)}});
}
