#include "suite/standin/lookup.h"

#include <string>

#include "runtime/store/errors.h"
#include "runtime/ui/user_port.h"
#include "suite/data/globals.h"
#include "suite/standin/answers.h"
#include "suite/standin/buffer.h"

namespace suite {

namespace {

// Takes the request as a called window does: it clears both globals.
uint8_t takeRequest() {
    uint8_t request = GLOBALREQUEST;
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    return request;
}

bool respond(bool completed) {
    GLOBALRESPONSE = completed ? RequestCompleted : RequestCancelled;
    return completed;
}

bool reportFailure(const rt::FileBase& file, const char* action) {
    rt::MESSAGE(rt::ERROR() + " " + action + " " + file.name(), "Record Not Saved", rt::Icon::Exclamation);
    return false;
}

}  // namespace

Call& logRequest(std::string procedure, std::vector<std::pair<std::string, std::string>> inputs) {
    inputs.insert(inputs.begin(), {"GLOBALREQUEST", std::to_string(GLOBALREQUEST)});
    return logCall(std::move(procedure), std::move(inputs));
}

bool chooseRow(const Call& call, rt::FileBase& file, std::string_view key, const std::function<void()>& scope) {
    uint8_t request = takeRequest();
    if (request != SelectRecord) return respond(false);
    UseFile use(file);
    SavedRecord primed(file);
    Answer fill = ask({call.procedure, file.name(), request});
    if (fill && use.ok()) {
        fill();
        if (scope) scope();
        if (file.GET(file.key(key)) == 0) return respond(true);
    }
    primed.restore();
    return respond(false);
}

bool editRecord(const Call& call, rt::FileBase& file, const std::function<void()>& defaults) {
    uint8_t request = takeRequest();
    if (request != InsertRecord && request != ChangeRecord && request != DeleteRecord) return respond(false);
    UseFile use(file);
    if (!use.ok()) return respond(reportFailure(file, "Opening"));
    if (request == InsertRecord) {
        if (defaults) defaults();
    } else if (!locate(file)) {
        rt::MESSAGE("The record was not found; another user may have deleted it.", "Record Not Found",
                    rt::Icon::Exclamation);
        return respond(false);
    }
    Answer fill = ask({call.procedure, file.name(), request});
    if (!fill) return respond(false);
    switch (request) {
    case InsertRecord:
        fill();
        return respond(file.ADD() == 0 || reportFailure(file, "Adding to"));
    case ChangeRecord:
        fill();
        return respond(file.PUT() == 0 || reportFailure(file, "Saving"));
    default:
        return respond(file.DELETE() == 0 || reportFailure(file, "Deleting from"));
    }
}

}  // namespace suite
