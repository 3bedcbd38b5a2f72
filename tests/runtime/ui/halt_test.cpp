#include "runtime/halt.h"

#include <gtest/gtest.h>

namespace {

struct Halted {
    int code;
    std::string text;
};

TEST(Halt, TestsCatchTheHaltThroughAHandler) {
    auto previous = rt::setHaltHandler([](int code, const std::string& text) { throw Halted{code, text}; });
    try {
        rt::HALT(0, "Disk Error");
        FAIL();
    } catch (const Halted& h) {
        EXPECT_EQ(h.code, 0);
        EXPECT_EQ(h.text, "Disk Error");
    }
    rt::setHaltHandler(previous);
}

TEST(Halt, DefaultHandlerEndsTheProcess) {
    EXPECT_EXIT(rt::HALT(3, "Invalid File!"), ::testing::ExitedWithCode(3), "Invalid File!");
}

}  // namespace
