#include "vlmap/frame/row_reads.h"

#include "classlib/requests.h"
#include "runtime/store/transaction.h"
#include "suite/data/globals.h"
#include "vlmap/frame/standard_warning.h"

namespace vlmap {

bool RowRead(int code) {
    if (code == rt::kNoError) return true;
    if (code == rt::kRecordNotAvailable) return false;
    throw ReadFailure();
}

void RequireRead(int code) {
    if (code != rt::kNoError) throw ReadFailure();
}

bool RowFound(int code) {
    if (code == rt::kNoError) return true;
    if (code == rt::kRecordNotAvailable || code == rt::kRecordNotFound) return false;
    throw ReadFailure();
}

std::vector<rt::View::Group> GroupSums(rt::View& view, const std::vector<std::string>& fields,
                                       const std::vector<std::string>& by) {
    RequireRead(view.OPEN());
    std::vector<rt::View::Group> groups;
    if (view.SUM(fields, by, groups) != rt::kNoError) {
        const ReadFailure failure;
        view.CLOSE();
        throw failure;
    }
    view.CLOSE();
    return groups;
}

void ShowReadFailure(const ReadFailure& failure) {
    failure.restoreError();
    StandardWarning(35, failure.file());
}

bool ReadsThrough(const std::function<void()>& body) {
    const bool inTransaction = rt::transactionHolds({});
    try {
        body();
        return true;
    } catch (const ReadFailure& failure) {
        if (!inTransaction && rt::transactionHolds({})) rt::ROLLBACK();
        ShowReadFailure(failure);
        GLOBALRESPONSE = cl::RequestCancelled;
        return false;
    }
}

}  // namespace vlmap
