#include "suite/standin/lookup.h"

#include <string>

#include "runtime/store/errors.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/standin/buffer.h"
#include "suite/standin/registry.h"

namespace suite {

namespace {

bool respond(bool completed) {
    GLOBALRESPONSE = completed ? cl::RequestCompleted : cl::RequestCancelled;
    return completed;
}

bool reportFailure(const rt::FileBase& file, const char* action) {
    rt::MESSAGE(rt::ERROR() + " " + action + " " + file.name(), "Record Not Saved", rt::Icon::Exclamation);
    return false;
}

}  // namespace

bool chooseRow(const Call& call, rt::FileBase& file, std::string_view key, const std::function<void()>& scope) {
    if (GLOBALREQUEST == cl::SelectRecord)
        if (Chooser chooser = chooserFor(call.procedure)) {
            chooser(call.procedure);
            return GLOBALRESPONSE == cl::RequestCompleted;
        }
    int request = takeRequest();
    if (request != cl::SelectRecord) return respond(false);
    UseFile use(file);
    SavedRecord primed(file);
    if (answer({call.procedure, file.name(), request}) && use.ok()) {
        if (scope) scope();
        if (file.GET(file.key(key)) == 0) return respond(true);
    }
    primed.restore();
    return respond(false);
}

bool editRecord(const Call& call, rt::FileBase& file, const std::function<void()>& defaults) {
    int request = takeRequest();
    if (request != cl::InsertRecord && request != cl::ChangeRecord && request != cl::DeleteRecord)
        return respond(false);
    UseFile use(file);
    if (!use.ok()) return respond(reportFailure(file, "Opening"));
    if (request == cl::InsertRecord) {
        if (defaults) defaults();
    } else if (!locate(file)) {
        rt::MESSAGE("The record was not found; another user may have deleted it.", "Record Not Found",
                    rt::Icon::Exclamation);
        return respond(false);
    }
    if (!answer({call.procedure, file.name(), request})) return respond(false);
    switch (request) {
    case cl::InsertRecord:
        return respond(file.ADD() == 0 || reportFailure(file, "Adding to"));
    case cl::ChangeRecord:
        return respond(file.PUT() == 0 || reportFailure(file, "Saving"));
    default:
        return respond(file.DELETE() == 0 || reportFailure(file, "Deleting from"));
    }
}

}  // namespace suite
