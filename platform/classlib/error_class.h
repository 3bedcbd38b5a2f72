#pragma once
// The error manager: the class library's numbered messages, shown through
// the user-interface port with the procedure's name, the file's name and the
// runtime's error text filled in.
//
// One error manager serves every thread; what belongs to a thread (the names
// of the procedures running on it) is kept in that thread's ErrorStatusClass.
// The module's lifecycle puts an error manager in force (setErrorsInForce);
// while none is, the class library's own default reports.

#include <string>
#include <string_view>
#include <vector>

#include "classlib/level.h"

namespace cl {

// The numbered messages (error_catalogue.cpp holds their texts). Forms raise
// 14 and 23 themselves when they refuse a request.
enum class Msg : int {
    FileNotFound = 1,
    OpenFailed = 2,      // fatal: ends the program
    ReadFailed = 3,
    AddFailed = 4,       // question: retry or cancel
    DuplicateKey = 5,
    PutFailed = 6,       // question: retry or cancel
    RecordChanged = 7,
    DeleteFailed = 8,    // question: retry or cancel
    ConfirmDelete = 9,   // question: yes goes ahead
    AutoIncFailed = 10,  // question: retry or cancel
    ViewFailed = 11,
    RestrictDelete = 12,  // other records refer to the one to delete
    DeleteNotAllowed = 14,
    InsertNotAllowed = 23,
};

// The state of error reporting on one thread.
class ErrorStatusClass {
public:
    // The class library's own instance for the calling thread.
    static ErrorStatusClass& ofThread();

    // The innermost procedure named on this thread; empty when none.
    const std::string& ProcedureName() const;
    void PushProcedureName(std::string_view name);
    void PopProcedureName();

private:
    std::vector<std::string> procedures_;
};

class ErrorClass {
public:
    // Answers the calling thread's status object.
    using StatusOfThread = ErrorStatusClass& (*)();

    // The status objects this manager keeps its per-thread state in; by
    // default the class library's own.
    void Init(StatusOfThread status = &ErrorStatusClass::ofThread);
    // Back to the class library's own status objects.
    void Kill();

    // A procedure names itself when it starts and calls this with an empty
    // name when it ends, which gives the name of its caller back.
    void SetProcedureName(std::string_view name = {});
    const std::string& GetProcedureName() const;

    // Shows message `id` and answers what the user chose: Notify after a
    // message that only informs, the answer's level after a question. A fatal
    // message ends the program through rt::HALT once it has been answered.
    // The runtime's error text is that of the calling thread's last file
    // operation, so call directly after the operation that failed. The title
    // names the procedure running on the thread.
    Level Throw(Msg id);
    // The message about `file`.
    Level ThrowFile(Msg id, std::string_view file);
    // The message with the caller's `message` as its last line.
    Level ThrowMessage(Msg id, std::string_view message);

private:
    Level show(Msg id, std::string_view file, std::string_view message);
    ErrorStatusClass& status() const { return status_(); }

    StatusOfThread status_ = &ErrorStatusClass::ofThread;
};

// The error manager in force for every thread; null gives the class
// library's default back. Set by the module's lifecycle.
void setErrorsInForce(ErrorClass* errors);
// The one set, or null when none is.
ErrorClass* errorsInForce();
// The one set, or the class library's default.
ErrorClass& currentErrors();

}  // namespace cl
