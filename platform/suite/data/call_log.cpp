#include "suite/data/call_log.h"

namespace suite {

namespace {
thread_local std::deque<Call> calls;
}

std::string Call::input(std::string_view name) const {
    for (const auto& [key, value] : inputs)
        if (key == name) return value;
    return {};
}

bool Call::has(std::string_view name) const {
    for (const auto& entry : inputs)
        if (entry.first == name) return true;
    return false;
}

Call& Call::note(std::string name, std::string value) {
    inputs.emplace_back(std::move(name), std::move(value));
    return *this;
}

Call& logCall(std::string procedure, std::vector<std::pair<std::string, std::string>> inputs) {
    calls.push_back({std::move(procedure), std::move(inputs)});
    return calls.back();
}

const std::deque<Call>& callLog() { return calls; }

namespace {

const Call* findLast(std::string_view procedure) {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->procedure == procedure) return &*it;
    return nullptr;
}

}  // namespace

const Call& lastCall(std::string_view procedure) {
    if (const Call* call = findLast(procedure)) return *call;
    std::string made;
    for (const Call& call : calls) made += (made.empty() ? "" : ", ") + call.procedure;
    throw MissingCall("no call of " + std::string(procedure) + " on this thread; the calls made: " +
                      (made.empty() ? "none" : made));
}

bool wasCalled(std::string_view procedure) { return findLast(procedure) != nullptr; }

void clearCallLog() { calls.clear(); }

}  // namespace suite
