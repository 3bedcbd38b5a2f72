#pragma once
// The call log of the suite's stand-in procedures: each call adds the
// procedure's name and the inputs it saw (globals, buffer fields, arguments),
// as texts, so that tests and the host can tell what reached the suite.
// Kept per thread, like the globals the calls read.

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace suite {

struct Call {
    std::string procedure;
    std::vector<std::pair<std::string, std::string>> inputs;

    // The input of that name; empty when the call saw none.
    std::string input(std::string_view name) const;
    bool has(std::string_view name) const;
    // Adds an input seen along the way.
    Call& note(std::string name, std::string value);
};

// Adds a call to this thread's log and answers it (the entry stays where
// it is while later calls are added).
Call& logCall(std::string procedure, std::vector<std::pair<std::string, std::string>> inputs = {});

// A lookup of a call that was never made.
struct MissingCall : std::logic_error {
    using std::logic_error::logic_error;
};

// This thread's calls, oldest first.
const std::deque<Call>& callLog();
// The last call of `procedure` on this thread. Throws MissingCall, naming
// the procedure and the calls this thread did make, when there is none.
const Call& lastCall(std::string_view procedure);
// Whether `procedure` was called on this thread.
bool wasCalled(std::string_view procedure);
void clearCallLog();

}  // namespace suite
