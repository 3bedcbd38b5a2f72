// One check run or check print per program: a claim on another thread is
// refused with a message while one is held, the holder's own nested claims
// pass, and the run's lists are the same on every thread.

#include "vlmap/checkrun/services.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"

namespace {

using ::testing::HasSubstr;

// Runs `body` on a thread of its own, with a scripted user of its own.
template <class Body>
void onOtherThread(Body body) {
    std::thread other([&] {
        rt::ScriptedUser user;
        rt::ThreadUserPort port{user};
        body(user);
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    });
    other.join();
}

TEST(CheckRunClaim, OneRunPerProgram) {
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
    {
        vlmap::CheckRunClaim run;
        ASSERT_TRUE(run.held());
        vlmap::CheckRunClaim nested;  // the window runs the print driver
        EXPECT_TRUE(nested.held());
        onOtherThread([](rt::ScriptedUser& other) {
            other.answer(1, "Check Printing");
            vlmap::CheckRunClaim second;
            EXPECT_FALSE(second.held());
            ASSERT_EQ(other.messages().size(), 1u);
            EXPECT_THAT(other.messages()[0].text, HasSubstr("Only one check run or check print"));
        });
    }
    onOtherThread([](rt::ScriptedUser&) {
        vlmap::CheckRunClaim later;
        EXPECT_TRUE(later.held());
    });
    EXPECT_TRUE(user.messages().empty());
}

TEST(CheckRunClaim, ListsAreTheProgramsNotTheThreads) {
    vlmap::PayQueue.free();
    vlmap::PayQueue.PAYVENDORID = 42;
    vlmap::PayQueue.add();
    vlmap::FIRSTCHECK = 1001;
    std::thread other([] {
        ASSERT_TRUE(vlmap::PayQueue.get(1));
        EXPECT_EQ(vlmap::PayQueue.PAYVENDORID, 42u);
        EXPECT_EQ(vlmap::FIRSTCHECK.value().toText(0), "1001");
    });
    other.join();
    vlmap::PayQueue.free();
    vlmap::FIRSTCHECK = 0;
}

}  // namespace
