#include "suite/data/net_users.h"

#include "runtime/store/claim.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"

namespace suite {

namespace {

thread_local rt::File<NETUSERRecord> Rows(NETUSERDeclaration(), "NETUSERS", "NETS");

// Keeps the routines' buffer open while one of them works; the file is
// created when it is missing.
class OpenRows {
public:
    OpenRows() {
        code_ = Rows.OPEN();
        if (code_ == rt::kFileNotFound && Rows.CREATE() == 0) code_ = Rows.OPEN();
    }
    ~OpenRows() {
        if (code_ != 0) return;
        rt::SavedError outcome;  // the caller learns how the routine went, not how the close did
        Rows.CLOSE();
        outcome.restore();
    }
    OpenRows(const OpenRows&) = delete;
    OpenRows& operator=(const OpenRows&) = delete;
    int code() const { return code_; }

private:
    int code_;
};

// Reads the signed-on user's own row into the buffer.
int readOwnRow() {
    Rows.CLEAR();
    Rows.UserID = USERID();
    Rows.CompanyID = COMPANYID();
    return Rows.GET(Rows.key("KEYUSERCOMPANY"));
}

// Deletes the rows whose program has ended, and rows nobody claims (left by
// a program that never claimed them).
int clearEndedRows() {
    Rows.SET();
    int read;
    while ((read = Rows.NEXT()) == 0) {
        rt::Claim claim = rt::recordClaim(Rows);
        if (claim != rt::Claim::Ended && claim != rt::Claim::None) continue;
        if (int code = rt::releaseRecord(Rows)) return code;
        if (int code = Rows.DELETE()) return code;
    }
    return read == rt::kRecordNotAvailable ? 0 : read;
}

// Clears the ended rows and writes and claims the user's own row, unless a
// running program claims it.
int writeOwnRow(std::string& elsewhere) {
    if (int code = clearEndedRows()) return code;
    if (readOwnRow() == 0) {
        if (rt::recordClaim(Rows) == rt::Claim::Running) {
            elsewhere = rt::recordClaimant(Rows);
            return rt::kFileLocked;
        }
        Rows.PostingProcess = "";
        Rows.PostingState = 0;
        if (int code = Rows.PUT()) return code;
    } else {
        Rows.CLEAR();
        Rows.UserID = USERID();
        Rows.CompanyID = COMPANYID();
        Rows.Company = COMPANYID().str();
        if (int code = Rows.ADD()) return code;
    }
    return rt::claimRecord(Rows);
}

// How long a sign-on waits for another program's sign-on to the company.
constexpr double kSignOnWait = 10;

}  // namespace

SignOn signOnNetUser() {
    OpenRows open;
    if (open.code()) return {open.code(), {}};
    // One sign-on at a time: of two programs of one user starting together,
    // the second finds the first's row claimed.
    if (!rt::LOGOUT(kSignOnWait, {Rows})) return {rt::ERRORCODE(), {}};
    SignOn result;
    result.code = writeOwnRow(result.elsewhere);
    if (result.code == 0 && rt::COMMIT() == 0) return result;
    if (result.code == 0) result.code = rt::ERRORCODE();
    rt::SavedError outcome;
    rt::ROLLBACK();
    outcome.restore();
    return result;
}

int signOffNetUser() {
    OpenRows open;
    if (open.code()) return open.code();
    if (readOwnRow() != 0 || rt::recordClaim(Rows) != rt::Claim::Mine) return 0;
    if (int code = rt::releaseRecord(Rows)) return code;
    return Rows.DELETE();
}

std::optional<PostingHolder> otherPosting() {
    OpenRows open;
    if (open.code()) return std::nullopt;
    const std::string user = USERID().str(), company = COMPANYID().str();
    Rows.SET();
    while (Rows.NEXT() == 0)
        if (Rows.UserID != user && Rows.Company == company && !Rows.PostingProcess.empty())
            return PostingHolder{Rows.UserID.str(), Rows.PostingProcess.str()};
    return std::nullopt;
}

bool postingRuns(std::string_view posting) {
    OpenRows open;
    if (open.code()) return false;
    const std::string company = COMPANYID().str();
    Rows.SET();
    while (Rows.NEXT() == 0) {
        if (Rows.Company != company || Rows.PostingProcess != posting) continue;
        const rt::Claim claim = rt::recordClaim(Rows);
        if (claim == rt::Claim::Mine || claim == rt::Claim::Running) return true;
    }
    return false;
}

PostingMark markPosting(std::string_view posting) {
    OpenRows open;
    if (open.code() || readOwnRow() != 0) return PostingMark::ReadFailed;
    Rows.PostingProcess = posting;
    if (posting.empty()) Rows.PostingState = 0;
    return Rows.PUT() == 0 ? PostingMark::Done : PostingMark::WriteFailed;
}

bool postingMarked(std::string_view posting) {
    OpenRows open;
    return open.code() == 0 && readOwnRow() == 0 && Rows.PostingProcess == posting;
}

}  // namespace suite
