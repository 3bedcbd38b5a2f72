#include "suite/misc/posting_records.h"

#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/misc/posting.h"
#include "suite/standin/buffer.h"

namespace {

thread_local rt::File<NETUSERRecord> Users(NETUSERDeclaration(), "POSTINGUSERS", "PCNU");
thread_local rt::File<APBATCHRecord> Batches(APBATCHDeclaration(), "POSTINGBATCHES", "PCAB");

}  // namespace

bool suite::batchExists(uint16_t batch) {
    UseFile use(Batches);
    Batches.BatchID = batch;
    return use.ok() && Batches.GET(Batches.key("KeyBatchID")) == 0;
}

std::string suite::copiesBatchProblem() {
    const rt::Decimal& batch = DECIMALVARIABLE.value();
    if (batch.isZero()) return {};
    if (batch.sign() < 0 || batch != batch.truncated(0) || batch > rt::Decimal(65535))
        return "the batch for the unposted copies is not a batch number";
    return batchExists(uint16_t(batch.toInt())) ? std::string() : "the batch for the unposted copies does not exist";
}

void GETPOSTINGCLEARANCE() {
    suite::Call& call = suite::logCall("GETPOSTINGCLEARANCE", {{"PERMISSIONGRANTED", std::to_string(PERMISSIONGRANTED)},
                                                               {"USERID", USERID().str()},
                                                               {"COMPANYID", COMPANYID().str()}});
    suite::UseFile use(Users);
    if (!use.ok()) return;
    std::string waiting, user = USERID().str(), company = COMPANYID().str();
    Users.SET();
    while (Users.NEXT() == 0)
        if (Users.UserID != user && Users.CompanyID == company && Users.PostingAlert && !Users.AlertAcknowledged)
            waiting += (waiting.empty() ? "" : ", ") + Users.UserID.str();
    if (waiting.empty()) {
        PERMISSIONGRANTED = 1;
        return;
    }
    call.note("waiting for", waiting);
    rt::MESSAGE("The posting has not been cleared: " + waiting + " has not answered the posting alert yet.",
                "Posting Not Cleared", rt::Icon::Information);
}
