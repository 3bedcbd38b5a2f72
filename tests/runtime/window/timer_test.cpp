// Timers under the scripted user: they fire whenever nothing in the script
// is due, so a progress window runs to its end, and a script can let a
// number of ticks pass before it presses Cancel.

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;

const WindowDecl kProgress{.title = "Printing Vendors",
                           .procedure = "PrintVendors",
                           .timer = 1,
                           .controls = {{.kind = Progress, .use = "?Progress", .range = {0, 100}},
                                        {.kind = String, .use = "?Status"},
                                        {.kind = Button, .use = "?Cancel", .text = "Cancel"}}};

// A report: one record per timer tick until `records` are done, or until the
// user cancels and confirms.
struct Report {
    int records = 50;
    int printed = 0;
    bool cancelled = false;

    void run() {
        Window w(kProgress);
        vlmtest::runWindow(w, [&](const Event& e) {
            if (e.code == ev::Timer) {
                ++printed;
                w.control("?Progress").progress = printed * 100 / records;
                w.control("?Status").text = std::to_string(printed) + " of " + std::to_string(records);
                if (printed == records) {
                    w.timer = 0;
                    w.post(ev::CloseWindow);
                }
            } else if (e.code == ev::Accepted && e.control == w.number("?Cancel")) {
                w.timer = 0;
                if (MESSAGE("Do you wish to cancel?", "Cancel Report", Icon::Question, "&Yes|&No", 2) == 1) {
                    cancelled = true;
                    w.post(ev::CloseWindow);
                } else {
                    w.timer = 1;
                }
            }
        });
    }
};

const WindowDecl kMenu{.title = "Reports", .controls = {{.kind = Button, .use = "?Print", .text = "&Print"}}};

void reportsMenu(Report& report) {
    Window w(kMenu);
    vlmtest::runWindow(w, [&](const Event& e) {
        if (e.code == ev::Accepted) report.run();
    });
}

TEST(Timers, AScriptLetsTicksPassThenCancels) {
    ScriptedUser user;
    user.window("Printing Vendors")
        .ticks(3)
        .inspect([](Window& w) {
            EXPECT_EQ(w.control("?Status").text, "3 of 50");
            EXPECT_EQ(w.control("?Progress").progress, 6);
        })
        .press("?Cancel")
        .answer(2, "cancel")
        .ticks(2)
        .press("?Cancel")
        .answer(1, "cancel");
    ThreadUserPort port(user);
    Report report;
    report.run();
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.printed, 5);
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
}

TEST(Timers, TimersFireWhileTheScriptWaitsForAnotherWindow) {
    ScriptedUser user;
    user.window("Reports").press("?Print").window("Printing Vendors").window("Reports").close();
    ThreadUserPort port(user);
    Report report;
    reportsMenu(report);
    EXPECT_EQ(report.printed, 50);
    EXPECT_FALSE(report.cancelled);
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
}

TEST(Timers, TicksOnAWindowWithoutATimerFail) {
    ScriptedUser user;
    user.window("Reports").ticks(1);
    ThreadUserPort port(user);
    Report report;
    try {
        reportsMenu(report);
        FAIL();
    } catch (const ScriptFailure& e) {
        EXPECT_NE(std::string(e.what()).find("window \"Reports\" has no timer"), std::string::npos) << e.what();
    }
}

TEST(Timers, AWindowWhoseTimerRunsForeverMeetsTheDeadline) {
    ScriptedUser user;
    user.deadline(200).window("Printing Vendors").window("Reports");
    ThreadUserPort port(user);
    Report report;
    report.records = 1000000;
    try {
        report.run();
        FAIL();
    } catch (const ScriptFailure& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("no progress after 200 events in window \"Printing Vendors\" (PrintVendors)"),
                  std::string::npos)
            << what;
        EXPECT_NE(what.find("at step 2: window \"Reports\""), std::string::npos) << what;
    }
    EXPECT_EQ(report.printed, 197) << "the opening's three events count towards the deadline too";
}

// With every step played, a window with a timer goes on by itself: to its
// end, or, when it never ends, to the deadline.
TEST(Timers, OnceTheScriptIsPlayedOutATimerWindowGoesOnByItself) {
    {
        ScriptedUser user;
        user.window("Printing Vendors");
        ThreadUserPort port(user);
        Report report;
        report.run();
        EXPECT_EQ(report.printed, 50);
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
    ScriptedUser user;
    user.deadline(200).window("Printing Vendors");
    ThreadUserPort port(user);
    Report report;
    report.records = 1000000;
    try {
        report.run();
        ADD_FAILURE() << "the run never ends";
    } catch (const ScriptFailure& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("no progress after 200 events in window \"Printing Vendors\""), std::string::npos) << what;
        EXPECT_NE(what.find("after the last step (1 taken)"), std::string::npos) << what;
    }
}

}  // namespace
