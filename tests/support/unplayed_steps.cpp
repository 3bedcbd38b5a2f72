// Linked into every test program: a scripted user that ends with steps it
// never played fails the running test, so no test can pass without reaching
// its checks, and no fixture has to remember to look.

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"

namespace {

[[maybe_unused]] const bool installed = [] {
    rt::ScriptedUser::setUnplayedStepsHandler([](const std::string& report) { ADD_FAILURE() << report; });
    return true;
}();

}  // namespace
