#include "vlmap/frame/road/row_reads.h"

#include "classlib/requests.h"
#include "suite/data/globals.h"
#include "vlmap/frame/standard_warning.h"

namespace vlmap {

ReadFailure::ReadFailure()
    : std::runtime_error("Error: (" + standardErrorText() + ") attempting to access a record from the " +
                         rt::ERRORFILE() + " file."),
      file_(rt::ERRORFILE()) {}

bool RowRead(int code) {
    if (code == rt::kNoError) return true;
    if (code == rt::kRecordNotAvailable) return false;
    throw ReadFailure();
}

void RequireRead(int code) {
    if (code != rt::kNoError) throw ReadFailure();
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
    try {
        body();
        return true;
    } catch (const ReadFailure& failure) {
        ShowReadFailure(failure);
        GLOBALRESPONSE = cl::RequestCancelled;
        return false;
    }
}

}  // namespace vlmap
