#include "suite/data/library.h"

#include <cstdio>

#include "suite/data/call_log.h"

namespace suite {

namespace {
std::string pointerText(const void* pointer) {
    if (!pointer) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}
}  // namespace

void Library::INIT(cl::ErrorClass* errors, cl::INIClass* settings) {
    logCall(std::string(name_) + ".INIT", {{"errors", pointerText(errors)}, {"settings", pointerText(settings)}});
    errors_.store(errors);
    settings_.store(settings);
    initialised_.store(true);
}

void Library::KILL() {
    logCall(std::string(name_) + ".KILL");
    errors_.store(nullptr);
    settings_.store(nullptr);
    initialised_.store(false);
}

}  // namespace suite

suite::Library VLMDATA("VLMDATA");
