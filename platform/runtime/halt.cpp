#include "runtime/halt.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace rt {

namespace {

std::mutex handlerMutex;
HaltHandler currentHandler;

}  // namespace

HaltHandler setHaltHandler(HaltHandler handler) {
    std::lock_guard lock(handlerMutex);
    HaltHandler previous = std::move(currentHandler);
    currentHandler = std::move(handler);
    return previous;
}

void HALT(int exitCode, const std::string& text) {
    HaltHandler handler;
    {
        std::lock_guard lock(handlerMutex);
        handler = currentHandler;
    }
    if (handler) handler(exitCode, text);
    if (!text.empty()) std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(nullptr);
    std::exit(exitCode);
}

}  // namespace rt
