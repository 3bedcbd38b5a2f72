#pragma once
// A halt seen as an exception: while a HaltCatcher lives, rt::HALT throws
// Halted (its exit code and text) instead of ending the test program.

#include <string>

#include "runtime/halt.h"

namespace vlmtest {

struct Halted {
    int code = 0;
    std::string text;
};

class HaltCatcher {
public:
    HaltCatcher() : previous_(rt::setHaltHandler([](int code, const std::string& text) { throw Halted{code, text}; })) {}
    ~HaltCatcher() { rt::setHaltHandler(previous_); }
    HaltCatcher(const HaltCatcher&) = delete;
    HaltCatcher& operator=(const HaltCatcher&) = delete;

private:
    rt::HaltHandler previous_;
};

}  // namespace vlmtest
