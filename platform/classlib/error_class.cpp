#include "classlib/error_class.h"

#include <atomic>
#include <string>

#include "classlib/error_catalogue.h"
#include "runtime/halt.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"

namespace cl {

namespace {

std::atomic<ErrorClass*> inForce{nullptr};

// The runtime's error text of the thread's last file operation, with its code;
// for a driver error the driver's own message and code.
std::string runtimeErrorText() {
    int code = rt::ERRORCODE();
    if (code == rt::kDriverError) return rt::CLIP(rt::FILEERROR()) + " (" + rt::CLIP(rt::FILEERRORCODE()) + ")";
    return rt::CLIP(rt::ERROR()) + " (" + std::to_string(code) + ")";
}

// Puts the values in place of %File and %Error, in one pass so that a value
// is never read as a placeholder.
std::string fillIn(std::string_view pattern, std::string_view file) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.substr(i, 5) == "%File") {
            out += file;
            i += 5;
        } else if (pattern.substr(i, 6) == "%Error") {
            out += runtimeErrorText();
            i += 6;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

}  // namespace

ErrorStatusClass& ErrorStatusClass::ofThread() {
    thread_local ErrorStatusClass status;
    return status;
}

const std::string& ErrorStatusClass::ProcedureName() const {
    static const std::string none;
    return procedures_.empty() ? none : procedures_.back();
}

void ErrorStatusClass::PushProcedureName(std::string_view name) { procedures_.emplace_back(name); }

void ErrorStatusClass::PopProcedureName() {
    if (!procedures_.empty()) procedures_.pop_back();
}

void ErrorClass::Init(StatusOfThread status) { status_ = status; }

void ErrorClass::Kill() { status_ = &ErrorStatusClass::ofThread; }

void ErrorClass::SetProcedureName(std::string_view name) {
    if (rt::CLIP(name).empty())
        status().PopProcedureName();
    else
        status().PushProcedureName(rt::CLIP(name));
}

const std::string& ErrorClass::GetProcedureName() const { return status().ProcedureName(); }

Level ErrorClass::Throw(Msg id) { return show(id, {}, {}); }

Level ErrorClass::ThrowFile(Msg id, std::string_view file) { return show(id, file, {}); }

Level ErrorClass::ThrowMessage(Msg id, std::string_view message) { return show(id, {}, message); }

Level ErrorClass::show(Msg id, std::string_view file, std::string_view message) {
    const CatalogueEntry& entry = catalogueEntry(id);
    std::string title = fillIn(entry.title, file);
    const std::string& procedure = GetProcedureName();
    if (!procedure.empty()) title += " (" + procedure + ")";
    std::string text = fillIn(entry.text, file);
    if (!message.empty()) text += "|" + std::string(message);
    int button = rt::MESSAGE(text, title, entry.icon, entry.buttons, entry.defaultButton);
    if (entry.haltText) rt::HALT(1, entry.haltText);
    return button == 1 ? entry.answers[0] : entry.answers[1];
}

void setErrorsInForce(ErrorClass* errors) { inForce.store(errors); }

ErrorClass* errorsInForce() { return inForce.load(); }

ErrorClass& currentErrors() {
    static ErrorClass defaultErrors;
    ErrorClass* errors = inForce.load();
    return errors ? *errors : defaultErrors;
}

}  // namespace cl
