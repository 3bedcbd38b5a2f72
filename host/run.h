#pragma once
// Running a procedure headless: the module loaded and initialised with the
// suite's managers, the procedure run under a script, then killed and
// unloaded.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/procedures.h"
#include "host/script.h"

namespace rt {
class ScriptedUser;
class UserPort;
}  // namespace rt

namespace host {

// Thrown by a port that has what it came for (a picture of the window the
// script stops on): the run ends there, and that is a success.
struct RunStopped {};

// The module loaded and initialised with the suite's own managers for the
// object's lifetime, then killed and unloaded.
class ModuleSession {
public:
    explicit ModuleSession(const std::vector<std::string>& commandLine);
    ~ModuleSession();
    ModuleSession(const ModuleSession&) = delete;
    ModuleSession& operator=(const ModuleSession&) = delete;

private:
    struct Suite;
    std::unique_ptr<Suite> suite_;
};

// Makes a port to stand in front of a run's scripted user.
using RunPortMaker = std::function<std::unique_ptr<rt::UserPort>(rt::ScriptedUser& user)>;
// While set, every run given no port of its own runs behind the port it
// makes (the demo's pictures of the windows it passes through); an empty
// maker ends it.
void setRunPortMaker(RunPortMaker maker);

// Runs `procedure` on a signed-on company under `script`; answers the exit
// code (1 when it stopped or left steps of the script unplayed). `port`,
// when given, stands in front of the script's user and answers for it.
int runUnder(const Procedure& procedure, Script& script, const std::vector<std::string>& commandLine,
             rt::UserPort* port = nullptr);

}  // namespace host
