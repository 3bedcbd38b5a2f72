#include "suite/misc/posting.h"

#include <string>

#include "runtime/store/transaction.h"
#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/net_users.h"
#include "suite/misc/posting_records.h"

namespace {

// The name a caller's NETUSER row carries during a posting of `type`.
std::string postingName(int type) {
    switch (type) {
    case 6: return "Accounts Payable Checks";
    case 9: return "Accounts Payable Invoices";
    case 10:
    case 14: return "Accounts Payable Invoice Voids";
    default: return {};
    }
}

// Why the void posting's batch for unposted copies is not usable; empty when it is.
std::string copiesBatchProblem() {
    const rt::Decimal& batch = DECIMALVARIABLE.value();
    if (batch.isZero()) return {};
    if (batch.sign() < 0 || batch != batch.truncated(0) || batch > rt::Decimal(65535))
        return "the batch for the unposted copies is not a batch number";
    return suite::batchExists(uint16_t(batch.toInt())) ? std::string() : "the batch for the unposted copies does not exist";
}

// Why a posting of `type` cannot be done with what it was handed; empty when it can.
std::string missingInput(int type) {
    std::string name = postingName(type);
    if (name.empty()) return "posting type " + std::to_string(type) + " is unknown";
    if (!suite::postingMarked(name)) return "the user's posting mark \"" + name + "\" is missing";
    switch (type) {
    case 6: {
        const rt::Decimal& mode = DECIMALVARIABLE.value();
        if (GLOBALDATE == 0) return "no check date was given";
        if (SELECTEDFISCALPERIOD == 0) return "no fiscal period was given";
        if (mode != rt::Decimal(0) && mode != rt::Decimal(1)) return "the run is neither a check run nor a preview run";
        return {};
    }
    case 9: return TAGQUE.records() ? std::string() : "no batch is tagged";
    case 14:
        if (!TAGQUE.records()) return "no invoice is tagged";
        return copiesBatchProblem();
    default: return copiesBatchProblem();
    }
}

}  // namespace

void POSTINGCONTROL() {
    int type = POSTTYPE;
    suite::Call& call = suite::logCall("POSTINGCONTROL", {{"POSTTYPE", std::to_string(type)},
                                                          {"DECIMALVARIABLE", DECIMALVARIABLE.value().toText()},
                                                          {"GLOBALDATE", std::to_string(GLOBALDATE)},
                                                          {"SELECTEDFISCALPERIOD", std::to_string(SELECTEDFISCALPERIOD)},
                                                          {"SELECTEDFPLABEL", SELECTEDFPLABEL.str()},
                                                          {"TAGQUE", std::to_string(TAGQUE.records())},
                                                          {"GLTRANSDESC", GLTRANSDESC.str()},
                                                          {"USERID", USERID().str()},
                                                          {"COMPANYID", COMPANYID().str()}});
    std::string missing = missingInput(type);
    if (missing.empty() && type == 6 && rt::COMMIT() != 0) missing = "the check run's transaction is not open";
    if (!missing.empty()) {
        if (type == 6) rt::ROLLBACK();
        call.note("refused", missing);
        rt::MESSAGE("The posting was not done: " + missing + ".", "Posting Not Done", rt::Icon::Exclamation);
        return;
    }
    POSTTYPE = suite::PostingDone;
}

void PREPOSTBACKUP() { suite::logCall("PREPOSTBACKUP", {{"DATAPATH", DATAPATH().str()}}); }

void DATAINTEGRITYPROGRESS() { suite::logCall("DATAINTEGRITYPROGRESS", {{"CLOSEALL", std::to_string(CLOSEALL)}}); }
