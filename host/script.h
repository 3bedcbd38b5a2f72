#pragma once
// A headless run's script. Lines of the scripted user's own form answer
// windows, messages and dialogs; the host adds lines that answer the suite's
// lookups until their windows exist:
//
//     lookup BROWSEJCHEADER 2        choose the 2nd row in the file's first key order
//     lookup BROWSEGLMASTER cancel   cancel that lookup
//
// Blank lines and lines starting with "#" are skipped.

#include <deque>
#include <stdexcept>
#include <string>

#include "runtime/ui/scripted_user.h"
#include "suite/standin/answers.h"

namespace host {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The lookups' answers in order; a question for another procedure than the
// next answer's fails the run.
class LookupAnswers {
public:
    void choose(std::string procedure, long row) { steps_.push_back({std::move(procedure), row}); }
    void cancel(std::string procedure) { steps_.push_back({std::move(procedure), 0}); }
    suite::Answer operator()(const suite::Question& question);
    std::size_t pending() const { return steps_.size(); }

private:
    struct Step {
        std::string procedure;
        long row;  // 0: cancel
    };
    std::deque<Step> steps_;
};

struct Script {
    rt::ScriptedUser user;
    LookupAnswers lookups;
};

// Adds the steps of `text` to `script`; throws ScriptError naming the line
// of a step it cannot read.
void readScript(const std::string& text, Script& script);

}  // namespace host
