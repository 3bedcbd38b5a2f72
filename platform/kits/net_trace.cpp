#include "kits/net_trace.h"

#include <mutex>

namespace kits {

namespace {

std::mutex traceGuard;
std::vector<std::string> traceLines;
bool callbackWindowOpen = true;

}  // namespace

void NetDebugTrace(const std::string& line) {
    std::lock_guard lock(traceGuard);
    traceLines.push_back(line);
}

std::vector<std::string> netTrace() {
    std::lock_guard lock(traceGuard);
    return traceLines;
}

void clearNetTrace() {
    std::lock_guard lock(traceGuard);
    traceLines.clear();
}

bool NetCloseCallBackWindow() {
    std::lock_guard lock(traceGuard);
    bool wasOpen = callbackWindowOpen;
    callbackWindowOpen = false;
    return wasOpen;
}

}  // namespace kits
