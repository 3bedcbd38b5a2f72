#pragma once
// Stand-ins: procedures whose windows are not built yet (the suite's lookups
// and record forms, the module's own procedures still to come) answer a call
// through one per-thread registry, keyed by the procedure's name. The body
// set for a name does to the record buffers and globals what the user would
// do in the missing window and says whether that completed:
//
//     suite::ThreadStandIn form("UpdateAPVendor", [](const suite::Question& q) {
//         if (q.request == cl::DeleteRecord && Access.APVENDOR.DeleteRecord(false) == cl::Level::Benign)
//             GLOBALRESPONSE = cl::RequestCompleted;
//     });
//
// A stand-in without a body of its own asks the thread's body for every
// other name: the host's script, or answers a test prepared in order:
//
//     suite::PreparedAnswers answers;
//     answers.choose("BROWSEJCHEADER", [] { JCH.JobID = "1001"; })
//            .cancel("BROWSEGLMASTER");
//     suite::ThreadStandIn installed(answers);
//
// With neither, a stand-in answers cancelled. Every call is written to the
// call log first (suite/data/call_log.h).
//
// A lookup the module has a window for (a chooser, set while the module is
// loaded) opens it in place of the body for every other name; a body set
// for the lookup's own name, or prepared answers whose next answer is for
// it, still answer it without a window. A script answers the chooser as it
// answers any window.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "suite/data/call_log.h"

namespace suite {

// A call of a stand-in, as its body sees it.
struct Question {
    std::string procedure;  // "BROWSEJCHEADER"
    std::string file;       // the file whose buffer the procedure works on
    int request = 0;        // the GLOBALREQUEST it was handed
};

// Leaves GLOBALRESPONSE at RequestCompleted for what the user completed;
// left alone, the call is cancelled.
using StandInBody = std::function<void(const Question&)>;

class PreparedAnswers;

// What is set on a thread for a name: a body, and the prepared answers it
// runs when it is theirs.
struct StandInSlot {
    StandInBody body;
    const PreparedAnswers* prepared = nullptr;
};

// Sets a body on the calling thread for the lifetime of the object; the
// body it replaces comes back when the object goes.
class ThreadStandIn {
public:
    // The body of the stand-in `procedure`.
    ThreadStandIn(std::string procedure, StandInBody body);
    // The body of every stand-in that has none of its own.
    explicit ThreadStandIn(StandInBody everyOther);
    // Prepared answers, which must outlive the object, for every other.
    explicit ThreadStandIn(PreparedAnswers& answers);
    ~ThreadStandIn();
    ThreadStandIn(const ThreadStandIn&) = delete;
    ThreadStandIn& operator=(const ThreadStandIn&) = delete;

private:
    ThreadStandIn(std::string procedure, StandInSlot slot);

    std::string procedure_;  // empty: every other
    StandInSlot previous_;
};

// A window of the program that answers a lookup (a chooser), handed the
// lookup's name: it takes GLOBALREQUEST and leaves GLOBALRESPONSE and the
// chosen row as the lookup would.
using Chooser = void (*)(const std::string& procedure);
// Sets the chooser of `procedure` for every thread; nullptr takes it away.
void setChooser(const std::string& procedure, Chooser chooser);
// The chooser that answers a call of `procedure` on this thread: null when
// none is set, or when a body set for the name, or prepared answers whose
// next answer is for it, take the call.
Chooser chooserFor(const std::string& procedure);

// Runs the body for `question` on this thread with GLOBALRESPONSE set to
// cancelled first; true when the body completed.
bool answer(const Question& question);

// Takes the request as a called window does: answers GLOBALREQUEST and
// clears it and GLOBALRESPONSE.
int takeRequest();

// Logs a call with the request it was handed and the other inputs it saw.
Call& logRequest(std::string procedure, std::vector<std::pair<std::string, std::string>> inputs = {});

// A whole procedure not built yet: logs the call, takes the request and
// leaves in GLOBALRESPONSE what the body answers (cancelled without one).
void standIn(std::string procedure, std::string file, std::vector<std::pair<std::string, std::string>> inputs = {});

// A call nobody prepared an answer for.
struct UnpreparedQuestion : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the user does in a missing window: puts the chosen key values, or
// the new field values, into the record buffer. Empty: Cancel.
using Answer = std::function<void()>;

// Answers prepared in order, each for the procedure it names (in any case).
// A call whose procedure is not that of the next prepared answer throws
// UnpreparedQuestion, so that a run never goes on with an answer meant for
// another call.
class PreparedAnswers {
public:
    // The user fills the buffer and completes (OK, Select, Yes).
    PreparedAnswers& choose(std::string procedure, Answer fill);
    PreparedAnswers& cancel(std::string procedure);
    // Any body, handed the call.
    PreparedAnswers& then(std::string procedure, StandInBody body);

    void operator()(const Question& question);
    std::size_t pending() const { return steps_.size(); }
    // Whether the next answer is for `procedure` (in any case).
    bool nextIsFor(const std::string& procedure) const;

private:
    struct Step {
        std::string procedure;
        StandInBody body;
    };
    std::deque<Step> steps_;
};

}  // namespace suite
