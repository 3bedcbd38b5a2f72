#include "vlmap/checkrun/posting_advice.h"

#include <string>
#include <vector>

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/misc/posting.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

constexpr const char* kCheckRun = kCheckRunPosting;
constexpr double kLockWaitSeconds = 5;

void tellSaveFailure() {
    rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving NetUser", "Posting Mark Not Saved", rt::Icon::Exclamation);
}

void setPostingAlert(const char* value) {
    try {
        rt::putIni("Posting Alert", rt::CLIP(COMPANYID().str()), value,
                   rt::joinPath(rt::CLIP(CONTROLPATH().str()), "NetNotify.ini"));
    } catch (const std::exception&) {
        // The alert is advisory: a settings file that cannot be written keeps
        // nobody from working.
    }
}

bool ownRow(const NETUSERRecord& row) { return row.UserID == USERID().str() && row.CompanyID == COMPANYID().str(); }

// Every row of the company in file order, the buffer holding it; `change`
// answers whether it changed the row, which is then written back.
template <class Change>
void eachCompanyRow(Change change) {
    const std::string company = COMPANYID().str();
    NET.SET();
    while (RowRead(NET.NEXT())) {
        if (NET.CompanyID != company) continue;
        if (change(ownRow(NET.record())) && NET.PUT() != 0) tellSaveFailure();
    }
}

// The first other user of the company that holds a check-run window; blank
// when there is none.
std::string otherCheckRunUser() {
    const std::string company = COMPANYID().str(), user = USERID().str();
    NET.SET();
    while (RowRead(NET.NEXT()))
        if (NET.UserID != user && NET.Company == company && NET.PostingProcess == kCheckRun) return NET.UserID.str();
    return {};
}

}  // namespace

void TellAnotherPosting(const std::string& userId, const std::string& posting) {
    USR.USERID = userId;
    if (Access.USERFILE.TryFetch(USR.key("KEYUSERID")) != 0) USR.CLEAR();
    rt::MESSAGE("Right now " + rt::CLIP(USR.FirstName.str()) + " " + std::string(rt::cutChars(USR.LastName.str(), 1)) +
                    ". is posting " + rt::CLIP(posting) + ".  You may post when their posting process is complete.",
                "Another Posting In Process", rt::Icon::Information);
}

bool ClaimCheckRunWindow() {
    std::string other, failure;
    {
        // The look and the mark in one write, which asks nothing meanwhile. A
        // claim refused writes nothing: the group goes, its locks with it.
        rt::WriteGroup claim(kLockWaitSeconds, std::vector<rt::FileBase*>{&NET});
        other = otherCheckRunUser();
        if (other.empty()) {
            eachCompanyRow([](bool own) {
                if (own) NET.PostingProcess = kCheckRun;
                return own;
            });
            // A mark the disk did not confirm stands, and the window with it.
            if (const int code = claim.started() ? rt::COMMIT() : 0; code != 0 && code != rt::kNotSynced) {
                failure = rt::CLIP(rt::ERROR());
                if (rt::transactionHolds({})) rt::ROLLBACK();
            }
        }
    }
    if (!other.empty()) {
        TellAnotherPosting(other, kCheckRun);
        return false;
    }
    if (!failure.empty()) {
        rt::MESSAGE("The check-run window did not open: your session could not be marked as running checks (" +
                        failure + " Saving NetUser).|Nothing was changed.",
                    "Check Printing Not Opened", rt::Icon::Exclamation);
        return false;
    }
    return true;
}

bool AdvisePosting() {
    const uint8_t mode = ADVISEPOSTING();
    if (mode == 0) return true;
    setPostingAlert("1");
    bool othersFlagged = false;
    eachCompanyRow([&](bool own) {
        if (own) {
            NET.PostingProcess = kCheckRun;
            NET.PostingState = mode == 2 ? 9 : 1;
        } else {
            NET.PostingAlert = 1;
            othersFlagged = true;
        }
        return true;
    });
    if (mode != 2 || !othersFlagged) return true;
    PERMISSIONGRANTED = 0;
    GETPOSTINGCLEARANCE();
    return PERMISSIONGRANTED != 0;
}

void AnnounceCheckRun(bool underWay) {
    setPostingAlert("0");
    const bool advised = ADVISEPOSTING() != 0;
    eachCompanyRow([&](bool own) {
        if (!own) return false;
        NET.PostingProcess = kCheckRun;
        if (underWay && advised) NET.PostingState = 2;
        return true;
    });
}

void WithdrawPostingAdvice() {
    const bool advised = ADVISEPOSTING() != 0;
    eachCompanyRow([&](bool own) {
        if (own) {
            NET.PostingProcess = "";
            if (advised) NET.PostingState = 0;
            return true;
        }
        if (!advised) return false;
        NET.AlertAcknowledged = 0;
        return true;
    });
    if (advised) setPostingAlert("0");
}

}  // namespace vlmap
