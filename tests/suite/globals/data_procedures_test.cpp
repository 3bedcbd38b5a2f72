// The data library's own procedures: its entries, the call log, file stamps
// and the send-to window.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "runtime/files.h"
#include "suite/data/call_log.h"
#include "suite/data/file_stamp.h"
#include "suite/data/library.h"
#include "suite/data/send_to.h"
#include "suite/standin/company_fixture.h"

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DataProcedures : public suitetest::Company {};

TEST_F(DataProcedures, InitKeepsTheManagersItIsHandedAndKillDropsThem) {
    auto* errors = reinterpret_cast<cl::ErrorClass*>(0x1000);
    VLMDATA.INIT(errors, nullptr);
    EXPECT_TRUE(VLMDATA.initialised());
    EXPECT_EQ(VLMDATA.errors(), errors);
    EXPECT_EQ(VLMDATA.settings(), nullptr);
    ASSERT_TRUE(suite::wasCalled("VLMDATA.INIT"));
    const suite::Call& call = suite::lastCall("VLMDATA.INIT");
    EXPECT_EQ(call.input("settings"), "null");
    EXPECT_NE(call.input("errors"), "null");
    VLMDATA.KILL();
    EXPECT_FALSE(VLMDATA.initialised());
    EXPECT_EQ(VLMDATA.errors(), nullptr);
    EXPECT_TRUE(suite::wasCalled("VLMDATA.KILL"));
}

TEST_F(DataProcedures, TheCallLogIsKeptPerThread) {
    suite::logCall("OnThisThread", {{"a", "1"}});
    std::size_t there = 99;
    std::thread([&] {
        suite::logCall("OnTheOther");
        there = suite::callLog().size();
    }).join();
    EXPECT_EQ(there, 1u);
    ASSERT_EQ(suite::callLog().size(), 1u);
    EXPECT_EQ(suite::callLog().front().input("a"), "1");
    EXPECT_FALSE(suite::wasCalled("OnTheOther"));
}

TEST_F(DataProcedures, ALookupOfACallNeverMadeFailsNamingItAndTheCallsMade) {
    const std::string none = "no call of SENDEMAILMESSAGE on this thread; the calls made: none";
    const std::string some = "no call of SENDEMAILMESSAGE on this thread; the calls made: GETFILEDATE, PLAYTRAINING";
    for (bool calls : {false, true}) {
        suite::clearCallLog();
        if (calls) {
            suite::logCall("GETFILEDATE");
            suite::logCall("PLAYTRAINING");
        }
        try {
            suite::lastCall("SENDEMAILMESSAGE");
            ADD_FAILURE() << "a call that never happened was found";
        } catch (const suite::MissingCall& e) {
            EXPECT_EQ(e.what(), calls ? some : none);
        }
    }
}

TEST_F(DataProcedures, FileStampsGiveTheDateAndTimeOfAFileOrZero) {
    std::string file = dir.file("scan.pdf");
    std::ofstream(file) << "%PDF";
    rt::FileStamp stamp = rt::fileModified(file);
    EXPECT_EQ(GETFILEDATE(file), stamp.date);
    EXPECT_EQ(GETFILETIME(file), stamp.time);
    EXPECT_NE(GETFILEDATE(file), 0);
    EXPECT_EQ(GETFILEDATE(dir.file("gone.pdf")), 0);
    EXPECT_EQ(GETFILETIME(dir.file("gone.pdf")), 0);
    EXPECT_EQ(suite::lastCall("GETFILETIME").input("path"), dir.file("gone.pdf"));
}

TEST_F(DataProcedures, SendToWritesTheHeaderAndTheRowsAsTabSeparatedText) {
    std::string file = dir.file("invoices.txt");
    user.answerFile(file);
    SendToGroup group;
    group.HEADER = "Invoices for Vendor (12) Acme";
    SendTo_Window({{"1001", "Paint", "125.00"}, {"1002", "Nails\tand screws", "7.50"}}, group);
    EXPECT_EQ(contents(file), "Invoices for Vendor (12) Acme\r\n1001\tPaint\t125.00\r\n1002\tNails and screws\t7.50\r\n");
    EXPECT_EQ(suite::lastCall("SendTo_Window").input("file"), file);
}

TEST_F(DataProcedures, SendToCancelledWritesNothing) {
    user.cancelFile();
    SendTo_Window({{"1001"}}, SendToGroup{});
    EXPECT_TRUE(rt::listFolder(dir.path().string(), "*.txt").empty());
    EXPECT_FALSE(suite::lastCall("SendTo_Window").has("file"));
}

}  // namespace
