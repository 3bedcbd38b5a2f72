#include "suite/standin/answers.h"

namespace suite {

namespace {
thread_local AnswerHook hookInForce;
}

ThreadAnswers::ThreadAnswers(AnswerHook hook) : previous_(std::move(hookInForce)) { hookInForce = std::move(hook); }

ThreadAnswers::ThreadAnswers(PreparedAnswers& answers)
    : ThreadAnswers([&answers](const Question& question) { return answers(question); }) {}

ThreadAnswers::~ThreadAnswers() { hookInForce = std::move(previous_); }

Answer ask(const Question& question) { return hookInForce ? hookInForce(question) : Answer(); }

PreparedAnswers& PreparedAnswers::choose(std::string procedure, Answer fill) {
    steps_.push_back({std::move(procedure), std::move(fill)});
    return *this;
}

PreparedAnswers& PreparedAnswers::cancel(std::string procedure) { return choose(std::move(procedure), {}); }

Answer PreparedAnswers::operator()(const Question& question) {
    if (steps_.empty()) throw UnpreparedQuestion("no answer prepared for " + question.procedure);
    if (steps_.front().procedure != question.procedure)
        throw UnpreparedQuestion(question.procedure + " asked where an answer for " + steps_.front().procedure +
                                 " was prepared");
    Answer fill = std::move(steps_.front().fill);
    steps_.pop_front();
    return fill;
}

}  // namespace suite
