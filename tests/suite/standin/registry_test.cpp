// The stand-in registry: a body per name, the body for every other name, and
// what a stand-in does without either.

#include "suite/standin/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "suite/data/globals.h"

namespace {

// Runs the stand-in `name` with `request`; answers whose body ran ("" none)
// and leaves GLOBALRESPONSE as it came back.
std::string run(const char* name, int request, std::string& ran) {
    ran.clear();
    GLOBALREQUEST = uint8_t(request);
    suite::standIn(name, "APVENDOR", {{"APV:VendorID", "12"}});
    return ran;
}

TEST(StandInRegistry, ANamesOwnBodyComesBeforeTheBodyForEveryOtherAndLeavesWithItsObject) {
    suite::clearCallLog();
    std::string ran;
    auto body = [&ran](const char* who) {
        return [&ran, who](const suite::Question& q) {
            ran = std::string(who) + " " + q.procedure + " " + q.file + " " + std::to_string(q.request);
            GLOBALRESPONSE = cl::RequestCompleted;
        };
    };
    EXPECT_EQ(run("UpdateAPVendor", cl::ChangeRecord, ran), "");
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled) << "no body: cancelled";
    {
        suite::ThreadStandIn everyOther(body("other"));
        {
            suite::ThreadStandIn form("UpdateAPVendor", body("form"));
            EXPECT_EQ(run("UpdateAPVendor", cl::ChangeRecord, ran), "form UpdateAPVendor APVENDOR 2");
            EXPECT_EQ(run("DeactivateVendors", 0, ran), "other DeactivateVendors APVENDOR 0");
            {
                suite::ThreadStandIn inner("UpdateAPVendor", body("inner"));
                EXPECT_EQ(run("UpdateAPVendor", cl::InsertRecord, ran), "inner UpdateAPVendor APVENDOR 1");
            }
            EXPECT_EQ(run("UpdateAPVendor", cl::DeleteRecord, ran), "form UpdateAPVendor APVENDOR 3");
        }
        EXPECT_EQ(run("UpdateAPVendor", cl::ChangeRecord, ran), "other UpdateAPVendor APVENDOR 2");
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
        EXPECT_EQ(GLOBALREQUEST, 0) << "the request is taken";
    }
    EXPECT_EQ(run("UpdateAPVendor", cl::ChangeRecord, ran), "");
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);

    const suite::Call& last = suite::lastCall("UpdateAPVendor");
    EXPECT_EQ(last.input("GLOBALREQUEST"), "2");
    EXPECT_EQ(last.input("APV:VendorID"), "12");
    EXPECT_EQ(suite::callLog().size(), 7u) << "every call is logged, with a body or without";
}

TEST(StandInRegistry, ABodyOnAnotherThreadIsNotSeen) {
    std::string ran;
    suite::ThreadStandIn form("UpdateAPVendor", [&ran](const suite::Question&) { ran = "here"; });
    std::thread([&] { run("UpdateAPVendor", cl::ChangeRecord, ran); }).join();
    EXPECT_EQ(ran, "");
}

void chooser(const std::string&) { GLOBALRESPONSE = cl::RequestCompleted; }

// A lookup with a chooser shows it, unless a body set for its name, or
// prepared answers whose next answer is for it, take the call; a body for
// every other name does not stand in front of it.
TEST(StandInRegistry, AChooserAnswersItsLookupUnlessAnAnswerForThatCallIsSet) {
    EXPECT_EQ(suite::chooserFor("BROWSEJOBS"), nullptr) << "none set";
    suite::setChooser("BROWSEJOBS", chooser);
    EXPECT_EQ(suite::chooserFor("browsejobs"), &chooser) << "a name in any case";
    {
        suite::ThreadStandIn everyOther([](const suite::Question&) {});
        EXPECT_EQ(suite::chooserFor("BROWSEJOBS"), &chooser);
    }
    {
        suite::PreparedAnswers answers;
        answers.cancel("BROWSEACCOUNTS").cancel("BROWSEJOBS");
        suite::ThreadStandIn installed(answers);
        EXPECT_EQ(suite::chooserFor("BROWSEJOBS"), &chooser) << "the next answer is another call's";
        EXPECT_EQ(suite::chooserFor("BROWSEACCOUNTS"), nullptr);
    }
    {
        suite::ThreadStandIn own("BROWSEJOBS", [](const suite::Question&) {});
        EXPECT_EQ(suite::chooserFor("BROWSEJOBS"), nullptr);
    }
    std::thread([] { EXPECT_EQ(suite::chooserFor("BROWSEJOBS"), &chooser) << "on every thread"; }).join();
    suite::setChooser("BROWSEJOBS", nullptr);
    EXPECT_EQ(suite::chooserFor("BROWSEJOBS"), nullptr);
}

}  // namespace
