#pragma once
// Error codes of file operations, kept per thread: ERRORCODE and ERROR answer
// for the last file operation of the calling thread.

#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

enum ErrorCode : int {
    kNoError = 0,
    kFileNotFound = 2,
    kAccessDenied = 5,          // a write to a file opened read-only, or a read of a write-only one
    kFileLocked = 32,
    kRecordNotAvailable = 33,   // the end of a read, or no record to write back
    kRecordNotFound = 35,
    kFileNotOpen = 37,
    kDuplicateKey = 40,         // a unique key would hold a value twice
    kNoAutoNumber = 41,         // the numbered field cannot hold the next number
    kKeyMustBeRebuilt = 46,
    kDeclarationMismatch = 47,
    kFileAlreadyOpen = 52,
    kTransactionActive = 56,    // a second transaction on the same thread
    kRecordChanged = 89,
    kDriverError = 90,
    kNoTransaction = 91,        // COMMIT or ROLLBACK with no transaction
    kBadExpression = 800,       // a filter or order text that does not compile
};

int ERRORCODE();
// The text of ERRORCODE(); for a bad expression, the compiler's message; for
// a driver error, "File Driver Error: " and the driver's message.
std::string ERROR();
// The file of the last error.
std::string ERRORFILE();
// For a driver error (90): SQLite's result code and message.
std::string FILEERRORCODE();
std::string FILEERROR();

// The text of a code.
std::string errorText(int code);
// The last error as a message tells it: its text and code in parentheses,
// for a driver error the driver's own message and code.
std::string errorDescription();

// This thread's error state, saved to be put back: a routine that closes its
// own buffer after a failed operation keeps that failure for its caller.
class SavedError {
public:
    SavedError();
    void restore() const;

private:
    int code_;
    std::string file_, detail_, driverCode_;
};

// A read that failed for another cause than finding nothing: the file not
// open, a row that cannot be read. A one-record read (GET) throws it, and so
// do the module's read loops, so that a failed read never passes for a
// record that is not there or for the end of the rows. It keeps the failed
// read's error; what it says names the error and the file, as the store
// names it or as the caller labels it.
class ReadFailure : public std::runtime_error {
public:
    ReadFailure();
    explicit ReadFailure(const std::string& file);
    const std::string& file() const { return file_; }
    // Makes the failed read's error the thread's last again, for a message.
    void restoreError() const { error_.restore(); }

private:
    SavedError error_;
    std::string file_;
};

namespace store_detail {
// Sets this thread's error state and answers `code`.
int setError(int code, std::string_view file = {}, std::string_view detail = {});
int setDriverError(std::string_view file, int sqliteCode, std::string_view message);
inline int ok() { return setError(kNoError); }
}  // namespace store_detail

}  // namespace rt
