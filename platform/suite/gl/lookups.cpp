#include "suite/gl/lookups.h"

#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/standin/lookup.h"

void BROWSEGLMASTER() {
    const suite::Call& call =
        suite::logRequest("BROWSEGLMASTER", {{"REPORTFILTER", REPORTFILTER.str()}, {"GLM:Account", GLM.Account.str()}});
    suite::chooseRow(call, GLM, "KEYACCOUNT");
}

void BROWSEGLFISCAL() {
    const suite::Call& call =
        suite::logRequest("BROWSEGLFISCAL", {{"GLF:FiscalPeriod", std::to_string(GLF.FiscalPeriod)}});
    suite::chooseRow(call, GLF, "KEYFISCALPERIODUP");
}

void SELECTAPBATCH() {
    suite::chooseRow(suite::logRequest("SELECTAPBATCH", {{"APB:BatchID", std::to_string(APB.BatchID)}}), APB,
                     "KeyBatchID");
}
