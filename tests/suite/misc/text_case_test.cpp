// GETCASE keeps each field's text case in the setup settings file, where a
// second process reads it back.

#include "suite/misc/text_case.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "runtime/ini.h"
#include "suite/standin/company_fixture.h"

extern char** environ;

namespace {

class TextCase : public suitetest::Company {};

TEST_F(TextCase, StoredCasesAreReadBackAndOtherRequestsStoreNothing) {
    struct Case {
        const char* request;
        const char* answer;
    };
    const Case cases[] = {
        {"000APV:VendorName", ""},            // nothing stored yet
        {"CAPAPV:VendorName", "CAP"},
        {"000APV:VendorName", "CAP"},
        {"UPRAPV:VendorName", "UPR"},
        {"000APV:VendorName", "UPR"},
        {"DEFReportTitle", "DEF"},
        {"000ReportTitle", "DEF"},
        {"000APV:City", ""},                  // another field keeps its own
        {"XYZAPV:City", ""},                  // not a case
        {"000APV:City", ""},
        {"CAP", ""},                          // no field
        {"CAPAPV:Bad=Name", ""},              // a name the settings file cannot hold
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GETCASE(c.request), c.answer) << c.request;
    EXPECT_EQ(suite::lastCall("GETCASE").input("request"), "");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "VYSetup.ini"));
}

// Other readers of the settings file (the payment-hold dialog) find a field's
// case under the field name and " Case", and GETCASE reads what they find there.
TEST_F(TextCase, TheCaseIsKeptUnderTheFieldNameAndCase) {
    const std::string setup = dir.file("VYSetup.ini");
    ASSERT_EQ(GETCASE("DEFAPI:HoldReason"), "DEF");
    EXPECT_EQ(rt::getIni("Brintell Velmora", "API:HoldReason Case", "missing", setup), "DEF");
    EXPECT_EQ(rt::getIni("Brintell Velmora", "TextCase API:HoldReason", "missing", setup), "missing");

    rt::putIni("Brintell Velmora", "APV:City Case", "UPR", setup);
    EXPECT_EQ(GETCASE("000APV:City"), "UPR");
}

// Runs this test program again, only `filter`, with `env` added to its
// environment; answers its exit status, -1 when it did not end in 60 s.
int runAgain(const std::string& filter, const std::vector<std::string>& env) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filterArg = "--gtest_filter=" + filter;
    std::vector<std::string> environment(env);
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{self.data(), filterArg.data(), const_cast<char*>("--gtest_also_run_disabled_tests"),
                            nullptr};
    pid_t child = fork();
    if (child == 0) {
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execve(self.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

TEST_F(TextCase, ACaseStoredHereIsReadBackByAnotherProcess) {
    ASSERT_EQ(GETCASE("UPRAPV:VendorName"), "UPR");
    std::string out = dir.file("answer.txt");
    int status = runAgain("TextCaseChild.DISABLED_AnswersTheStoredCase",
                          {"VLM_CASE_SETTINGS=" + dir.path().string(), "VLM_CASE_REQUEST=000APV:VendorName",
                           "VLM_CASE_OUT=" + out});
    ASSERT_EQ(status, 0);
    std::ifstream in(out);
    std::stringstream answer;
    answer << in.rdbuf();
    EXPECT_EQ(answer.str(), "UPR");
}

// The second process of the test above: asks GETCASE with the request given
// in its environment and writes the answer to the file named there.
TEST(TextCaseChild, DISABLED_AnswersTheStoredCase) {
    const char* settings = std::getenv("VLM_CASE_SETTINGS");
    const char* request = std::getenv("VLM_CASE_REQUEST");
    const char* out = std::getenv("VLM_CASE_OUT");
    ASSERT_TRUE(settings && request && out);
    INIPATH = settings;
    std::ofstream(out) << GETCASE(request);
}

}  // namespace
