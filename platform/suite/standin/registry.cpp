#include "suite/standin/registry.h"

#include <map>

#include "runtime/text.h"
#include "suite/data/globals.h"

namespace suite {

namespace {

// The bodies set on this thread by procedure name; "" for every other.
thread_local std::map<std::string, StandInBody, std::less<>> bodies;

StandInBody exchangeBody(const std::string& procedure, StandInBody body) {
    StandInBody previous = std::move(bodies[procedure]);
    if (body)
        bodies[procedure] = std::move(body);
    else
        bodies.erase(procedure);
    return previous;
}

const StandInBody* bodyFor(const std::string& procedure) {
    for (const std::string& name : {procedure, std::string()})
        if (auto it = bodies.find(name); it != bodies.end()) return &it->second;
    return nullptr;
}

}  // namespace

ThreadStandIn::ThreadStandIn(std::string procedure, StandInBody body)
    : procedure_(std::move(procedure)), previous_(exchangeBody(procedure_, std::move(body))) {}

ThreadStandIn::ThreadStandIn(StandInBody everyOther) : ThreadStandIn(std::string(), std::move(everyOther)) {}

ThreadStandIn::ThreadStandIn(PreparedAnswers& answers)
    : ThreadStandIn([&answers](const Question& question) { answers(question); }) {}

ThreadStandIn::~ThreadStandIn() { exchangeBody(procedure_, std::move(previous_)); }

bool answer(const Question& question) {
    GLOBALRESPONSE = cl::RequestCancelled;
    if (const StandInBody* body = bodyFor(question.procedure)) (*body)(question);
    return GLOBALRESPONSE == cl::RequestCompleted;
}

int takeRequest() {
    int request = GLOBALREQUEST;
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    return request;
}

Call& logRequest(std::string procedure, std::vector<std::pair<std::string, std::string>> inputs) {
    inputs.insert(inputs.begin(), {"GLOBALREQUEST", std::to_string(GLOBALREQUEST)});
    return logCall(std::move(procedure), std::move(inputs));
}

void standIn(std::string procedure, std::string file, std::vector<std::pair<std::string, std::string>> inputs) {
    logRequest(procedure, std::move(inputs));
    int request = takeRequest();
    answer({std::move(procedure), std::move(file), request});
}

PreparedAnswers& PreparedAnswers::choose(std::string procedure, Answer fill) {
    if (!fill) return cancel(std::move(procedure));
    return then(std::move(procedure), [fill = std::move(fill)](const Question&) {
        fill();
        GLOBALRESPONSE = cl::RequestCompleted;
    });
}

PreparedAnswers& PreparedAnswers::cancel(std::string procedure) {
    return then(std::move(procedure), [](const Question&) {});
}

PreparedAnswers& PreparedAnswers::then(std::string procedure, StandInBody body) {
    steps_.push_back({std::move(procedure), std::move(body)});
    return *this;
}

void PreparedAnswers::operator()(const Question& question) {
    if (steps_.empty()) throw UnpreparedQuestion("no answer prepared for " + question.procedure);
    if (rt::UPPER(steps_.front().procedure) != rt::UPPER(question.procedure))
        throw UnpreparedQuestion(question.procedure + " asked where an answer for " + steps_.front().procedure +
                                 " was prepared");
    StandInBody body = std::move(steps_.front().body);
    steps_.pop_front();
    body(question);
}

}  // namespace suite
