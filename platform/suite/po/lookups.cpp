#include "suite/po/lookups.h"

#include "suite/data/globals.h"
#include "suite/data/po_files.h"
#include "suite/standin/lookup.h"

void BROWSEPOMASTER() {
    const suite::Call& call = suite::logRequest(
        "BROWSEPOMASTER", {{"DECIMALVARIABLE", DECIMALVARIABLE.value().toText()}, {"POM:POID", std::to_string(POM.POID)}});
    if (suite::chooseRow(call, POM, "KEYPOID")) DECIMALVARIABLE = POM.POID;
}
