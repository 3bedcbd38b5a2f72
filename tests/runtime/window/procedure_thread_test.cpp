// Two procedures on two threads at once, each with its own record buffer,
// its own windows and its own script.

#include "runtime/thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;

thread_local Text<20> VendorName;  // a field of the thread's record buffer

// Holds each thread until `count` threads have arrived; false when the
// others did not come in time (a safety net: a test must not hang).
class Meeting {
public:
    explicit Meeting(int count) : count_(count) {}
    bool arriveAndWait() {
        std::unique_lock lock(mutex_);
        int round = arrived_++ / count_;
        if (arrived_ % count_ == 0) cv_.notify_all();
        return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return arrived_ >= (round + 1) * count_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int count_;
    int arrived_ = 0;
};

const WindowDecl kForm{.title = "Changing a Vendor",
                       .procedure = "UpdateVendor",
                       .controls = {{.kind = Entry, .use = "?APV:VendorName", .picture = "@s20"},
                                    {.kind = Button, .use = "?OK", .text = "&OK"}}};

struct Outcome {
    std::string saved;
    int thread = 0;
};

void UpdateVendor(Outcome& outcome) {
    Window w(kForm);
    w.bind("?APV:VendorName", VendorName);
    vlmtest::runWindow(w, [&](const Event& e) {
        if (e.code == ev::Accepted && e.control == w.number("?OK")) w.post(ev::CloseWindow);
    });
    outcome.saved = VendorName.str();
    outcome.thread = THREAD();
}

ScriptedUser& scriptFor(ScriptedUser& user, Meeting& meeting, const std::string& name) {
    auto meet = [&meeting](Window&) { EXPECT_TRUE(meeting.arriveAndWait()) << "the other procedure never came"; };
    return user.window("Changing a Vendor")
        .inspect(meet)  // both windows are open at once
        .type("?APV:VendorName", name)
        .inspect(meet)  // both have typed
        .inspect([name](Window& w) {
            EXPECT_EQ(VendorName, name) << "each thread sees its own buffer";
            EXPECT_EQ(CLIP(w.control("?APV:VendorName").text), name) << "shown through the picture";
            EXPECT_EQ(activeWindow(), &w);
        })
        .press("?OK");
}

TEST(ProcedureThreads, TwoProceduresRunAtOnceWithTheirOwnBuffersAndScripts) {
    Meeting meeting(2);
    ScriptedUser first, second;
    scriptFor(first, meeting, "Alpha Supply");
    scriptFor(second, meeting, "Beta Tools");
    Outcome one, two;
    VendorName = "main thread";
    {
        ProcedureThread a([&] { UpdateVendor(one); }, first);
        ProcedureThread b([&] { UpdateVendor(two); }, second);
        a.join();
        b.join();
        EXPECT_NE(a.number(), b.number());
    }
    EXPECT_EQ(one.saved, "Alpha Supply");
    EXPECT_EQ(two.saved, "Beta Tools");
    EXPECT_GE(one.thread, 2);
    EXPECT_GE(two.thread, 2);
    EXPECT_NE(one.thread, two.thread);
    EXPECT_EQ(VendorName, "main thread");
    EXPECT_EQ(THREAD(), 1);
    EXPECT_EQ(activeWindow(), nullptr) << "windows of other threads are not this thread's";
    EXPECT_TRUE(first.finished()) << first.pendingSteps();
    EXPECT_TRUE(second.finished()) << second.pendingSteps();
}

TEST(ProcedureThreads, AFailingScriptOnOneThreadComesBackThroughJoin) {
    ScriptedUser failing, passing;
    failing.window("Changing a Vendor").press("?Missing");
    passing.window("Changing a Vendor").type("?APV:VendorName", "Gamma").press("?OK");
    Outcome bad, good;
    ProcedureThread a([&] { UpdateVendor(bad); }, failing);
    ProcedureThread b([&] { UpdateVendor(good); }, passing);
    EXPECT_THROW(a.join(), ScriptFailure);
    b.join();
    EXPECT_EQ(good.saved, "Gamma");
    EXPECT_EQ(bad.thread, 0) << "the failing procedure never got past its window";
}

}  // namespace
