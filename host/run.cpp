#include "host/run.h"

#include <cstdio>
#include <exception>

#include "classlib/error_class.h"
#include "classlib/ini_class.h"
#include "runtime/store/transaction.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "vlmap/frame/lifecycle.h"

namespace host {

// The suite's own managers, which the module takes over at INIT.
struct ModuleSession::Suite {
    cl::ErrorClass errors;
    cl::INIClass settings;
};

ModuleSession::ModuleSession(const std::vector<std::string>& commandLine) : suite_(std::make_unique<Suite>()) {
    suite_->errors.Init();
    vlmap::LoadModule(commandLine);
    VLMAP.INIT(&suite_->errors, nullptr);
}

ModuleSession::~ModuleSession() {
    VLMAP.KILL();
    vlmap::UnloadModule();
}

namespace {
RunPortMaker portMaker;
}  // namespace

void setRunPortMaker(RunPortMaker maker) { portMaker = std::move(maker); }

// Runs `procedure` on a signed-on company under `script`; answers the exit code.
int runUnder(const Procedure& procedure, Script& script, const std::vector<std::string>& commandLine,
             rt::UserPort* port) {
    std::unique_ptr<rt::UserPort> made;
    if (!port && portMaker) {
        made = portMaker(script.user);
        port = made.get();
    }
    ModuleSession module(commandLine);
    int code = 0;
    {
        rt::ThreadUserPort user(port ? *port : script.user);
        suite::ThreadStandIn answers(script.lookups);
        bool stopped = false;
        try {
            GLOBALREQUEST = uint8_t(procedure.request);
            procedure.run();
            std::printf("%s: %s\n", std::string(procedure.name).c_str(),
                        GLOBALRESPONSE == cl::RequestCompleted ? "completed" : "cancelled");
        } catch (const RunStopped&) {
            stopped = true;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s stopped: %s\n", std::string(procedure.name).c_str(), e.what());
            code = 1;
        }
        // A run stopped or failed part-way leaves no transaction of its own
        // open, holding the company for whatever runs next.
        if (rt::transactionHolds({})) rt::ROLLBACK();
        if (code == 0 && !stopped && (!script.user.finished() || script.lookups.pending() != 0)) {
            std::fprintf(stderr, "the script has steps left:\n%s", script.user.pendingSteps().c_str());
            code = 1;
        }
    }
    return code;
}

}  // namespace host
