/*
 * Keeps the outcome of the last file operation in one thread-local record and turns it into text.
 * setError and setDriverError write it, replacing all four parts together, so a new outcome leaves
 * nothing of the one before. The query functions read that record without changing it. SavedError
 * copies it out and can put it back, and ReadFailure carries such a copy inside an exception.
 */
#include "runtime/store/errors.h"

#include "runtime/store/transaction.h"
#include "runtime/text.h"

namespace rt {

namespace {

struct ErrorState {
    int code = 0;
    std::string file;
    std::string detail;      // a driver message or an expression error
    std::string driverCode;
};

thread_local ErrorState state;

}  // namespace

std::string errorText(int code) {
    switch (code) {
    case kNoError: return "";
    case kFileNotFound: return "File Not Found";
    case kAccessDenied: return "Access Denied";
    case kFileLocked: return "File Is Locked By Another User";
    case kRecordNotAvailable: return "Record Not Available";
    case kRecordNotFound: return "Record Not Found";
    case kFileNotOpen: return "File Not Open";
    case kDuplicateKey: return "Creates Duplicate Key";
    case kNoAutoNumber: return "No Number Left For The Auto-Numbered Key";
    case kKeyMustBeRebuilt: return "Key Must Be Rebuilt";
    case kDeclarationMismatch: return "Record Declaration Does Not Match The File";
    case kFileAlreadyOpen: return "File Already Open";
    case kTransactionActive: return "A Transaction Is Already Active";
    case kRecordChanged: return "Record Changed By Another User";
    case kDriverError: return "File Driver Error";
    case kNoTransaction: return "No Transaction Is Active";
    case kNotSynced: return "Committed, But The Disk Did Not Confirm The Write";  // transaction.h
    case kBadExpression: return "Invalid Filter Or Order Expression";
    }
    // A code outside the list still gets a text: 7 gives "Error 7".
    return "Error " + std::to_string(code);
}

int ERRORCODE() { return state.code; }

std::string ERROR() {
    // The detail of a bad expression stands alone, with no general text before it; when the detail
    // is empty, the general text below is used.
    if (state.code == kBadExpression && !state.detail.empty()) return state.detail;
    // The driver's own cause ("database disk image is malformed", "database
    // or disk is full") is what the user needs to hear.
    if ((state.code == kDriverError || state.code == kNotSynced || state.code == kAccessDenied) &&
        !state.detail.empty())
        return errorText(state.code) + ": " + state.detail;
    return errorText(state.code);
}

std::string errorDescription() {
    // Takes FILEERROR rather than ERROR, whose text would put "File Driver Error: " in front.
    // Other codes take the next line: 35 gives "Record Not Found (35)".
    if (state.code == kDriverError) return CLIP(FILEERROR()) + " (" + CLIP(FILEERRORCODE()) + ")";
    return CLIP(ERROR()) + " (" + std::to_string(state.code) + ")";
}

std::string ERRORFILE() { return state.file; }
std::string FILEERRORCODE() { return state.code == kDriverError ? state.driverCode : std::string(); }
// Empty for other codes, since detail may then hold an expression error or another cause.
std::string FILEERROR() { return state.code == kDriverError ? state.detail : std::string(); }

SavedError::SavedError()
    : code_(state.code), file_(state.file), detail_(state.detail), driverCode_(state.driverCode) {}

void SavedError::restore() const { state = {code_, file_, detail_, driverCode_}; }

ReadFailure::ReadFailure() : ReadFailure(state.file) {}

// Both the message and error_ read the thread's state during construction, so the exception must
// be made before another operation replaces the failure.
ReadFailure::ReadFailure(const std::string& file)
    : std::runtime_error("Error: (" + errorDescription() + ") attempting to access a record from the " + file +
                         " file."),
      file_(file) {}

namespace store_detail {

int setError(int code, std::string_view file, std::string_view detail) {
    state.code = code;
    state.file.assign(file);
    state.detail.assign(detail);
    state.driverCode.clear();
    return code;
}

int setDriverError(std::string_view file, int sqliteCode, std::string_view message) {
    // setError clears driverCode, so the driver's code has to be set after it.
    setError(kDriverError, file, message);
    state.driverCode = std::to_string(sqliteCode);
    return kDriverError;
}

}  // namespace store_detail

}  // namespace rt
