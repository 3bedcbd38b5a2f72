#pragma once
// What the user answers in the suite's lookups and record forms, until the
// window runtime shows their windows. A lookup asks which row to choose; a
// record form asks for the row's new values (or, to delete, for the
// confirmation). The answer is a function that puts the chosen key values,
// or the new field values, into the record buffer; no function is Cancel.
//
// The host and the tests install a hook per thread:
//
//     suite::PreparedAnswers answers;
//     answers.choose("BROWSEJCHEADER", [] { JCH.JobID = "1001"; })
//            .cancel("BROWSEGLMASTER");
//     suite::ThreadAnswers installed(answers);
//
// Without a hook every question is answered with Cancel.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

namespace suite {

struct Question {
    std::string procedure;  // "BROWSEJCHEADER"
    std::string file;       // the file whose buffer the answer fills
    int request = 0;        // GLOBALREQUEST: 1 insert, 2 change, 3 delete, 4 select
};

using Answer = std::function<void()>;  // empty: Cancel
using AnswerHook = std::function<Answer(const Question&)>;

class PreparedAnswers;

// Installs `hook` for the calling thread for the lifetime of the object.
class ThreadAnswers {
public:
    explicit ThreadAnswers(AnswerHook hook);
    // Prepared answers, which must outlive the object.
    explicit ThreadAnswers(PreparedAnswers& answers);
    ~ThreadAnswers();
    ThreadAnswers(const ThreadAnswers&) = delete;
    ThreadAnswers& operator=(const ThreadAnswers&) = delete;

private:
    AnswerHook previous_;
};

// The answer of the hook in force on this thread; Cancel without one.
Answer ask(const Question& question);

// A question nobody prepared an answer for.
struct UnpreparedQuestion : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Answers prepared in order, each for the procedure it names. A question
// whose procedure is not that of the next prepared answer throws
// UnpreparedQuestion, so that a run never goes on with an answer meant for
// another question.
class PreparedAnswers {
public:
    PreparedAnswers& choose(std::string procedure, Answer fill);
    PreparedAnswers& cancel(std::string procedure);

    Answer operator()(const Question& question);
    std::size_t pending() const { return steps_.size(); }

private:
    struct Step {
        std::string procedure;
        Answer fill;
    };
    std::deque<Step> steps_;
};

}  // namespace suite
