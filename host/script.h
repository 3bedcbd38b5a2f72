#pragma once
// A headless run's script. Lines of the scripted user's own form answer
// windows, messages and dialogs; the host adds lines that answer the
// stand-ins (suite/standin/registry.h). A lookup with a chooser takes its
// line when that is the next one, and otherwise opens the chooser, which
// the script answers as any window:
//
//     lookup BROWSEJCHEADER 2        choose the 2nd row in the file's first key order
//     lookup BROWSEGLMASTER cancel   cancel that lookup
//
// Blank lines and lines starting with "#" are skipped.

#include <stdexcept>
#include <string>

#include "runtime/ui/scripted_user.h"
#include "suite/standin/registry.h"

namespace host {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Script {
    rt::ScriptedUser user;
    // The stand-ins' answers in order; a call of another procedure than
    // the next answer's fails the run.
    suite::PreparedAnswers lookups;
};

// Adds the steps of `text` to `script`; throws ScriptError naming the line
// of a step it cannot read.
void readScript(const std::string& text, Script& script);

}  // namespace host
