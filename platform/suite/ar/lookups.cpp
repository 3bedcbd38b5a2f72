#include "suite/ar/lookups.h"

#include "suite/data/globals.h"
#include "suite/data/receivable_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/lookup.h"

void BROWSEARCUST() {
    suite::chooseRow(suite::logRequest("BROWSEARCUST", {{"ARC:CustomerID", std::to_string(ARC.CustomerID)}}), ARC,
                     "KEYCUSTOMERID");
}

void BROWSECMMASTER() {
    const suite::Call& call = suite::logRequest(
        "BROWSECMMASTER", {{"REPORTFILTER", REPORTFILTER.str()}, {"CMM:RecordID", std::to_string(CMM.RecordID)}});
    suite::chooseRow(call, CMM, "KEYRECORDID");
}
