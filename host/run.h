#pragma once
// Running a procedure headless: the module loaded and initialised with the
// suite's managers, the procedure run under a script, then killed and
// unloaded.

#include <string>
#include <vector>

#include "host/procedures.h"
#include "host/script.h"

namespace host {

// Runs `procedure` on a signed-on company under `script`; answers the exit
// code (1 when it stopped or left steps of the script unplayed).
int runUnder(const Procedure& procedure, Script& script, const std::vector<std::string>& commandLine);

}  // namespace host
