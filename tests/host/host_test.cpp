#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/company.h"
#include "host/procedures.h"
#include "host/script.h"
#include "kits/previewer/print_copies.h"
#include "runtime/ini.h"
#include "runtime/report/report.h"
#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/jc_settings.h"
#include "suite/data/system_files.h"
#include "support/die_at_calls.h"
#include "support/temp_dir.h"
#include "support/temp_folder_scope.h"
#include "vlmap/frame/road/print_setup.h"

namespace {

TEST(Host, SigningOnToANewFolderMakesACompanyWithAUserWhoHasEveryRight) {
    vlmtest::TempDir dir;
    ASSERT_TRUE(host::signOn({dir.path().string(), "ACME", "JD", true}));
    EXPECT_EQ(COMPANYNAME().str(), "Demo Construction Co.");
    EXPECT_EQ(USERID().str(), "JD");
    ASSERT_EQ(USR.OPEN(), 0);
    USR.USERID = "JD";
    ASSERT_EQ(USR.GET(USR.key("KEYUSERID")), 0);
    EXPECT_NE(USR.VendorAccess, 0);
    EXPECT_EQ(USR.VendorTab10.str(), "1");
    USR.CLOSE();
    EXPECT_EQ(rt::getIni("Brintell Velmora", "Check Language", "", dir.file("settings/VYSetup.ini")), "English");

    EXPECT_EQ(JOBIDLEN(), 4);
    EXPECT_EQ(COSTCODELEN(), 4);

    // Signing on again finds what is there and adds nothing; the job-cost
    // lengths are those the settings hold now.
    ASSERT_EQ(JCS.OPEN(), 0);
    JCS.SET();
    ASSERT_EQ(JCS.NEXT(), 0);
    JCS.JobIDLen = 6;
    JCS.CostCodeLen = 3;
    ASSERT_EQ(JCS.PUT(), 0);
    JCS.CLOSE();
    ASSERT_TRUE(host::signOn({dir.path().string(), "ACME", "JD"}));
    ASSERT_EQ(SYS.OPEN(), 0);
    EXPECT_EQ(SYS.RECORDS(), 1);
    SYS.CLOSE();
    EXPECT_EQ(JOBIDLEN(), 6);
    EXPECT_EQ(COSTCODELEN(), 3);
    JOBIDLEN = uint8_t(0);
    COSTCODELEN = uint8_t(0);
}

// Only a command that makes a company makes one: any other sign-on to a
// folder without a company is refused with a message naming the folder and
// the command that makes one, and leaves the folder as it was.
TEST(Host, AFolderWithoutACompanyIsRefusedUnlessACompanyIsAskedFor) {
    namespace fs = std::filesystem;
    const std::function<void(const fs::path&)> layouts[] = {
        [](const fs::path&) {},                                                // no folder at all
        [](const fs::path& f) { fs::create_directories(f); },                  // an empty folder
        [](const fs::path& f) { fs::create_directories(f), std::ofstream(f / "company.db"); },  // 0 bytes
        [](const fs::path& f) { fs::create_directories(f / "company.db"); },   // a folder by that name
    };
    for (const auto& layout : layouts) {
        vlmtest::TempDir dir;
        const fs::path company = dir.path() / "company";
        layout(company);
        const bool existed = fs::exists(company);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(host::signOn({company.string(), "ACME", "JD"}));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(company.string() + " holds no company"), std::string::npos) << told;
        EXPECT_NE(told.find("vlmhost new " + company.string()), std::string::npos) << told;
        EXPECT_EQ(fs::exists(company), existed);
        EXPECT_FALSE(fs::is_regular_file(company / "company.db") && fs::file_size(company / "company.db") > 0);
    }
}

// Signing on opens the company's own folders: the files a killed write
// left beside its names there go, and a folder of the company that is a
// link to one elsewhere stops the sign-on.
TEST(Host, SigningOnClearsWhatKilledWritesLeftAndRefusesALinkedFolder) {
    namespace fs = std::filesystem;
    vlmtest::TempDir dir;
    ASSERT_TRUE(host::signOn({dir.path().string(), "ACME", "JD", true}));
    const std::vector<std::string> left = {".1099 Forms.pdf.1a2b-3c.tmp", "settings/.Velmora.ini.1a2b-3d.tmp"};
    for (const std::string& file : left) std::ofstream(dir.file(file)) << "a dead run's copy";
    ASSERT_TRUE(host::signOn({dir.path().string(), "ACME", "JD"}));
    for (const std::string& file : left) EXPECT_FALSE(fs::exists(dir.file(file))) << file;

    const std::string outside = dir.path().string() + "-outside";
    fs::remove_all(outside);
    fs::create_directories(outside);
    fs::remove_all(dir.file("control"));
    fs::create_directory_symlink(outside, dir.file("control"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host::signOn({dir.path().string(), "ACME", "JD"}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("its folder 'control' is a symbolic link"),
              std::string::npos);
    EXPECT_TRUE(fs::is_empty(outside));
    fs::remove_all(outside);
}

// The names in `folder`, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code absent;
    for (const auto& entry : std::filesystem::directory_iterator(folder, absent))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A report of one page.
rt::ReportLayout onePage() {
    rt::ReportLayout layout;
    layout.area = {500, 500, 7500, 10000};
    layout.bands.push_back(rt::ReportBand{.name = "PAGE", .height = 400, .controls = {rt::caption("Check Register")}});
    return layout;
}

// A print to the spool killed at its sync or at its rename leaves its name
// (empty), the file it was writing or the file's reservation beside it, and
// its pages' folder in the temporary folder. Signing on again takes what it
// left in the spool; the next run that makes a folder for its pages takes
// the dead run's.
TEST(Host, AKilledPrintLeavesNothingOnceSignedOnAgain) {
    vlmtest::TempDir dir;
    const std::string company = dir.file("company"), spool = dir.file("company/Spool"), scratch = dir.file("tmp");
    std::filesystem::create_directories(scratch);
    vlmtest::TempFolderScope tmp(scratch);
    ASSERT_TRUE(host::signOn({company, "ACME", "JD", true}));
    struct Point {
        const char* what;
        std::vector<long> calls;
    };
    const Point points[] = {
        {"its sync", {SYS_fsync}},
        {"its rename", vlmtest::renameCalls()},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.what);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            rt::Report report(onePage());
            report.print("PAGE");
            report.endPage();
            if (!vlmtest::dieAtCalls(point.calls)) ::_exit(2);
            kits::previewer::HANDLECOPIES(report.pageQueue(), 1, "Check Register", vlmap::companyPrintSetup());
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the print ran to its end: status " << status;
        const std::vector<std::string> left = namesIn(spool);
        ASSERT_TRUE(std::any_of(left.begin(), left.end(), [](const std::string& n) { return n.starts_with('.'); }))
            << ::testing::PrintToString(left);
        ASSERT_EQ(namesIn(scratch).size(), 1u) << "the dead run's pages";

        ASSERT_TRUE(host::signOn({company, "ACME", "JD"}));
        EXPECT_THAT(namesIn(spool), ::testing::IsEmpty());
        rt::Report next(onePage());
        next.print("PAGE");
        next.endPage();
        ASSERT_TRUE(next.pageQueue().get(1));
        EXPECT_THAT(namesIn(scratch),
                    ::testing::ElementsAre(std::filesystem::path(next.pageQueue().FILENAME).parent_path().filename()))
            << "only the live run's pages";
    }
}

TEST(Host, AFolderWhoseNameHoldsABackslashIsRefused) {
    vlmtest::TempDir dir;
    const std::string folder = dir.file("a\\b");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host::signOn({folder, "ACME", "JD", true}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("may not contain"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(Host, AScriptChoosesALookupsRowByPosition) {
    vlmtest::TempDir dir;
    ASSERT_TRUE(host::signOn({dir.path().string(), "ACME", "JD", true}));
    host::seedDemoJobs();
    host::Script script;
    host::readScript("# the second job\nlookup BROWSEJCHEADER 2\nlookup BROWSEJCHEADER cancel\n", script);
    suite::ThreadStandIn answers(script.lookups);

    GLOBALREQUEST = cl::SelectRecord;
    host::findProcedure("browsejcheader")->run();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(JCH.JobID.str(), "1002");
    EXPECT_EQ(JCH.JobName.str(), "Oak Street Lofts");

    GLOBALREQUEST = cl::SelectRecord;
    host::findProcedure("BROWSEJCHEADER")->run();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_EQ(script.lookups.pending(), 0u);
}

TEST(Host, AScriptAnswersOnlyTheLookupItNames) {
    vlmtest::TempDir dir;
    ASSERT_TRUE(host::signOn({dir.path().string(), "ACME", "JD", true}));
    host::Script script;
    host::readScript("lookup BROWSEGLMASTER 1\n", script);
    suite::ThreadStandIn answers(script.lookups);
    GLOBALREQUEST = cl::SelectRecord;
    EXPECT_THROW(host::findProcedure("BROWSEJCHEADER")->run(), suite::UnpreparedQuestion);
}

TEST(Host, ScriptLinesThatDoNotReadAreRefusedWithTheirNumber) {
    host::Script script;
    try {
        host::readScript("\nlookup BROWSEJCHEADER first\n", script);
        FAIL();
    } catch (const host::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
    EXPECT_THROW(host::readScript("lookup BROWSEJCHEADER\n", script), host::ScriptError);
}

}  // namespace
