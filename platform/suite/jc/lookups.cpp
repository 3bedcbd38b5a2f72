#include "suite/jc/lookups.h"

#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/standin/lookup.h"

void BROWSEJCHEADER() {
    suite::chooseRow(suite::logRequest("BROWSEJCHEADER", {{"JCH:JobID", JCH.JobID.str()}}), JCH, "KEYJOBID");
}

void BROWSEJCCOST() {
    std::string job = JOBFIELD.str();
    const suite::Call& call = suite::logRequest(
        "BROWSEJCCOST", {{"JOBFIELD", job}, {"REPORTFILTER", REPORTFILTER.str()}, {"JCC:EntryMask", JCC.EntryMask.str()}});
    suite::chooseRow(call, JCC, "KEYJOBCODETYPE", [&job] { JCC.JobID = job; });
}

void BROWSEJCCODE() {
    suite::chooseRow(suite::logRequest("BROWSEJCCODE", {{"JCD:CostCode", JCD.CostCode.str()}}), JCD, "KEYCOSTCODE");
}
