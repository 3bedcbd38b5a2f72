// The one write every output goes through (rt::NewFile, behind writeFile
// and copyFile): written beside the name and renamed over it once whole,
// refused for a name that is not a plain file or is one of the company's own
// files; and programs run to their end.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/new_file.h"
#include "runtime/program_to_end.h"
#include "runtime/store/database.h"
#include "support/company_folder.h"
#include "support/output_cases.h"
#include "support/stand_in_program.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using vlmtest::OutputCases;

TEST(OutputFiles, AWriteGoesInWholeOrTellsWhyAndLosesNothing) {
    vlmtest::CompanyFolder dir;
    const OutputCases cases(dir.path().string(), "out.txt", "the earlier output");
    for (const vlmtest::OutputCase& c : cases.all()) {
        SCOPED_TRACE(c.what);
        try {
            rt::writeFile(c.name(), std::string(200000, 'n'));
            EXPECT_TRUE(c.written()) << "answered success";
            EXPECT_EQ(OutputCases::read(c.name()), std::string(200000, 'n'));
        } catch (const rt::FileError& e) {
            EXPECT_FALSE(c.written()) << e.what();
            EXPECT_EQ(rt::causeOf(e), c.cause);
            EXPECT_THAT(e.what(), HasSubstr(c.leaf));
        }
        cases.expectIntact(c);
    }
}

TEST(OutputFiles, ACopyIsRefusedTheSameWay) {
    vlmtest::CompanyFolder dir;
    const OutputCases cases(dir.path().string(), "copy.txt", "the earlier output");
    const std::string from = dir.file("from.txt");
    std::ofstream(from) << "copied";
    for (const vlmtest::OutputCase& c : cases.all()) {
        SCOPED_TRACE(c.what);
        try {
            rt::copyFile(from, c.name());
            EXPECT_TRUE(c.written());
        } catch (const rt::FileError& e) {
            EXPECT_EQ(rt::causeOf(e), c.cause) << e.what();
        }
        cases.expectIntact(c);
    }
}

// A writer killed halfway leaves the earlier file as it was.
TEST(OutputFiles, AKillDuringTheWriteLeavesTheEarlierFile) {
    vlmtest::TempDir dir;
    const std::string name = dir.file("Aging.pdf");
    std::ofstream(name) << "%PDF- the earlier run";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        rt::NewFile out(name);
        out.write(std::string(100000, 'x'));
        char done = 'y';
        if (::write(ready[1], &done, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(OutputCases::read(name), "%PDF- the earlier run");
}

TEST(OutputFiles, TheCompanysOwnFilesAreDeclaredByFolderAndPattern) {
    vlmtest::TempDir dir;
    const std::string settings = dir.file("settings"), other = dir.file("other");
    fs::create_directories(settings);
    fs::create_directories(other);
    rt::protectFiles("settings", settings, {"*.ini"});
    EXPECT_THROW(rt::checkOutputName(settings + "/Velmora.ini", "x"), rt::FileError);
    EXPECT_THROW(rt::checkOutputName(dir.file("other/../settings/VYSETUP.INI"), "x"), rt::FileError)
        << "however the folder is spelled, whatever the case";
    EXPECT_NO_THROW(rt::checkOutputName(settings + "/report.txt", "x"));
    EXPECT_NO_THROW(rt::checkOutputName(other + "/Velmora.ini", "x"));
    // The settings files themselves are written as the company's own.
    rt::NewFile own(settings + "/Velmora.ini", std::nullopt, true);
    own.write("[Printing]\n");
    own.commit();
    EXPECT_EQ(OutputCases::read(settings + "/Velmora.ini"), "[Printing]\n");
    rt::protectFiles("settings", other, {"*.ini"});
    EXPECT_NO_THROW(rt::checkOutputName(settings + "/Velmora.ini", "x")) << "the group moved to the other folder";
    EXPECT_THROW(rt::checkOutputName(other + "/Velmora.ini", "x"), rt::FileError);
    rt::protectFiles("settings", "", {});
    EXPECT_NO_THROW(rt::checkOutputName(other + "/Velmora.ini", "x"));
}

TEST(OutputFiles, TheDatabaseAndItsJournalsAreTheCompanysOwn) {
    vlmtest::CompanyFolder dir;
    for (const char* name : {"company.db", "company.db-wal", "company.db-shm", "company.db-journal"}) {
        try {
            rt::writeFile(dir.file(name), "x");
            ADD_FAILURE() << name << " written";
        } catch (const rt::FileError& e) {
            EXPECT_EQ(rt::causeOf(e), "it is one of the company's own files") << name;
        }
        EXPECT_FALSE(fs::exists(dir.file(name)) && OutputCases::read(dir.file(name)) == "x") << name;
    }
    EXPECT_NO_THROW(rt::writeFile(dir.file("company.db.txt"), "x"));
}

TEST(ProgramsRunToTheirEnd, TheStatusAndWhatTheProgramSaid) {
    vlmtest::TempDir dir;
    vlmtest::writeProgram(dir.path().string(), "lp",
                          "cat; echo \"lp: The printer or class does not exist.\" >&2; exit 1");
    const rt::ProgramOutcome refused = rt::runProgramToEnd({dir.file("lp"), "-d", "Nowhere"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "lp: The printer or class does not exist.\n") << "standard input reads nothing";
    vlmtest::writeProgram(dir.path().string(), "long", "yes | head -c 100000; kill -9 $$");
    const rt::ProgramOutcome killed = rt::runProgramToEnd({dir.file("long")});
    EXPECT_EQ(killed.status, 128 + SIGKILL);
    EXPECT_EQ(killed.output.size(), 4000u) << "the start of a long output";
    EXPECT_THROW(rt::runProgramToEnd({"no-such-program-vlm"}), rt::FileError);
}

}  // namespace
