#include "suite/standin/registry.h"

#include <map>
#include <mutex>

#include "runtime/text.h"
#include "suite/data/globals.h"

namespace suite {

namespace {

// What is set on this thread by procedure name; "" for every other.
thread_local std::map<std::string, StandInSlot, std::less<>> slots;

StandInSlot exchangeSlot(const std::string& procedure, StandInSlot slot) {
    StandInSlot previous = std::move(slots[procedure]);
    if (slot.body)
        slots[procedure] = std::move(slot);
    else
        slots.erase(procedure);
    return previous;
}

const StandInBody* bodyFor(const std::string& procedure) {
    for (const std::string& name : {procedure, std::string()})
        if (auto it = slots.find(name); it != slots.end()) return &it->second.body;
    return nullptr;
}

// The choosers by procedure name, the same on every thread.
std::mutex choosersLock;
std::map<std::string, Chooser, std::less<>>& choosers() {
    static std::map<std::string, Chooser, std::less<>> all;
    return all;
}

}  // namespace

ThreadStandIn::ThreadStandIn(std::string procedure, StandInSlot slot)
    : procedure_(std::move(procedure)), previous_(exchangeSlot(procedure_, std::move(slot))) {}

ThreadStandIn::ThreadStandIn(std::string procedure, StandInBody body)
    : ThreadStandIn(std::move(procedure), StandInSlot{std::move(body)}) {}

ThreadStandIn::ThreadStandIn(StandInBody everyOther) : ThreadStandIn(std::string(), std::move(everyOther)) {}

ThreadStandIn::ThreadStandIn(PreparedAnswers& answers)
    : ThreadStandIn(std::string(),
                    StandInSlot{[&answers](const Question& question) { answers(question); }, &answers}) {}

ThreadStandIn::~ThreadStandIn() { exchangeSlot(procedure_, std::move(previous_)); }

void setChooser(const std::string& procedure, Chooser chooser) {
    std::lock_guard lock(choosersLock);
    if (chooser)
        choosers()[rt::UPPER(procedure)] = chooser;
    else
        choosers().erase(rt::UPPER(procedure));
}

Chooser chooserFor(const std::string& procedure) {
    if (slots.contains(procedure)) return nullptr;
    if (auto every = slots.find(std::string()); every != slots.end() && every->second.prepared &&
                                                 every->second.prepared->nextIsFor(procedure))
        return nullptr;
    std::lock_guard lock(choosersLock);
    auto it = choosers().find(rt::UPPER(procedure));
    return it == choosers().end() ? nullptr : it->second;
}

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

bool PreparedAnswers::nextIsFor(const std::string& procedure) const {
    return !steps_.empty() && rt::UPPER(steps_.front().procedure) == rt::UPPER(procedure);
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
