#include "suite/misc/posting.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "runtime/date.h"
#include "runtime/store/backup.h"
#include "runtime/store/database.h"

#include "runtime/store/transaction.h"
#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/net_users.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/post_types.h"

namespace {

// A posting type: the name its caller's NETUSER row carries during it and the
// procedure that posts it.
struct PostingType {
    int type;
    const char* name;
    void (*post)();
};

constexpr PostingType Types[] = {
    {6, "Accounts Payable Checks", suite::postCheckRun},
    {9, "Accounts Payable Invoices", suite::postBatches},
    {10, "Accounts Payable Invoice Voids", suite::postCheckVoids},
    {14, "Accounts Payable Invoice Voids", suite::postInvoiceVoids},
};

// Posts the request of `type`; throws PostingError when it is refused.
void post(int type) {
    for (const PostingType& t : Types) {
        if (t.type != type) continue;
        if (!suite::postingMarked(t.name))
            throw suite::PostingError(std::string("the user's posting mark \"") + t.name + "\" is missing");
        t.post();
        return;
    }
    throw suite::PostingError("posting type " + std::to_string(type) + " is unknown");
}

// The dated name of a backup: "PrePost-20261214-153005.db".
std::string backupName(rt::Date date, rt::Time time) {
    int seconds = std::max(0, int(time) - 1) / 100;
    char name[40];
    std::snprintf(name, sizeof name, "PrePost-%04d%02d%02d-%02d%02d%02d.db", rt::YEAR(date), rt::MONTH(date),
                  rt::DAY(date), seconds / 3600, seconds / 60 % 60, seconds % 60);
    return name;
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
    try {
        post(type);
    } catch (const suite::PostingError& refused) {
        if (type == 6) rt::ROLLBACK();  // the check run's transaction ends either way
        call.note("refused", refused.what());
        rt::MESSAGE(std::string("The posting was not done: ") + refused.what() + ".", "Posting Not Done",
                    rt::Icon::Exclamation);
        return;
    } catch (const suite::PostingNotConfirmed& unconfirmed) {
        // Done, and others may see it: a clerk told otherwise would post it again.
        call.note("not confirmed", unconfirmed.what());
        rt::MESSAGE(std::string("The posting is done and committed (") + unconfirmed.what() +
                        "), but the disk did not confirm that it holds it.|Do not post it again. Check the disk "
                        "that holds the company's data (free space, its error log) and make a backup of the "
                        "company now; should the computer stop before then, check the posting in the journal "
                        "before posting anything again.",
                    "Posting Not Confirmed", rt::Icon::Exclamation);
    }
    POSTTYPE = suite::PostingDone;
}

void PREPOSTBACKUP() {
    suite::Call& call = suite::logCall("PREPOSTBACKUP", {{"DATAPATH", DATAPATH().str()}});
    std::string file = (std::filesystem::path(rt::dataFolder()) / backupName(rt::TODAY(), rt::CLOCK())).string();
    std::string failed = rt::backupDatabase(file);
    if (failed.empty()) {
        call.note("backup", file);
        return;
    }
    call.note("failed", failed);
    rt::MESSAGE("The backup before the posting could not be made: " + failed + ".", "Backup Failed",
                rt::Icon::Exclamation);
}

void DATAINTEGRITYPROGRESS() { suite::logCall("DATAINTEGRITYPROGRESS", {{"CLOSEALL", std::to_string(CLOSEALL)}}); }
