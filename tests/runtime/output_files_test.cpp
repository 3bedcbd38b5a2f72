// The one write every output goes through (rt::NewFile, behind writeFile
// and copyFile): written beside the name and renamed over it once whole,
// refused for a name that is not a plain file or is one of the company's own
// files; and programs run to their end.

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/new_file.h"
#include "runtime/output_folder.h"
#include "runtime/program_to_end.h"
#include "runtime/store/database.h"
#include "support/company_folder.h"
#include "support/die_at_calls.h"
#include "support/output_cases.h"
#include "support/stand_in_program.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using vlmtest::OutputCases;

// The hidden files a writer made beside its names in `folder`, sorted.
std::vector<std::string> temporariesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') && name.ends_with(".tmp")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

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

// A write killed at a write, at its sync or at its rename leaves the earlier
// file as it was and its own file beside it, which nothing of the dead run
// will remove: the next write of the name does, and leaves none of its own.
TEST(OutputFiles, AKilledWritesFileGoesWithTheNextWriteOfItsName) {
    vlmtest::TempDir dir;
    const std::string name = dir.file("1099 Forms.pdf");
    struct Point {
        const char* what;
        std::vector<long> calls;
    };
    const Point points[] = {
        {"a write", {SYS_write}},
        {"its sync", {SYS_fsync}},
        {"its rename", vlmtest::renameCalls()},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.what);
        std::ofstream(name) << "%PDF- the earlier run";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!vlmtest::dieAtCalls(point.calls)) ::_exit(2);
            rt::NewFile out(name);
            out.write(std::string(70000, 'x'));
            out.commit();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the write ran to its end: status " << status;
        EXPECT_EQ(OutputCases::read(name), "%PDF- the earlier run");
        EXPECT_EQ(temporariesIn(dir.path().string()).size(), 1u) << "the dead run's file stands beside the name";
        rt::writeFile(name, "%PDF- the next run");
        EXPECT_EQ(OutputCases::read(name), "%PDF- the next run");
        EXPECT_THAT(temporariesIn(dir.path().string()), ElementsAre());
    }
}

// The file of a writer still at work stays, whoever writes the name or
// opens its folder meanwhile; once that run is gone the opener of the
// folder removes it. Hidden files of other making stay.
TEST(OutputFiles, ALiveWritersFileStaysAndAGoneOnesGoesWhenItsFolderIsOpened) {
    vlmtest::TempDir dir;
    const std::string folder = dir.path().string(), name = dir.file("Aging.pdf");
    const std::vector<std::string> others = {".Aging.pdf.tmp", ".Aging.pdf.notes-1.tmp", ".profile",
                                             "Aging.pdf.1a-2b.tmp"};
    for (const std::string& other : others) std::ofstream(dir.file(other)) << "not a writer's";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "no child to write";
    if (child == 0) {
        rt::NewFile out(name);
        out.write(std::string(70000, 'x'));
        char done = 'y';
        if (::write(ready[1], &done, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    const std::vector<std::string> live = temporariesIn(folder);
    rt::writeFile(name, "%PDF- this run");
    rt::makeOutputFolder(folder);
    EXPECT_EQ(temporariesIn(folder), live) << "a live run's file is kept";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    rt::makeOutputFolder(folder);
    EXPECT_THAT(temporariesIn(folder), ElementsAre(".Aging.pdf.notes-1.tmp", ".Aging.pdf.tmp"));
    for (const std::string& other : others) EXPECT_TRUE(fs::exists(dir.file(other))) << other;
    EXPECT_EQ(OutputCases::read(name), "%PDF- this run");
}

// Below the company's folder no part of an output's path is followed as a
// link, however the name is spelled: a spool folder made a link to a folder
// outside takes no print, no folder is made through it, and a deeper link
// is refused as well. A link above the company's folder, or outside it, is
// followed.
TEST(OutputFiles, NoOutputLeavesTheCompanysFolderThroughALinkBelowIt) {
    vlmtest::CompanyFolder dir;
    const std::string company = dir.path().string(), outside = company + "-outside", alias = company + "-alias",
                      link = company + "-link";
    for (const std::string& folder : {outside, alias, link}) fs::remove_all(folder);
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, link);
    fs::create_directory_symlink(outside, company + "/Spool");
    fs::create_directories(company + "/Attachments");
    fs::create_directory_symlink(outside, company + "/Attachments/Extracted");
    fs::create_directory_symlink(company, alias);
    const std::string from = dir.file("scan.pdf");
    std::ofstream(from) << "%PDF- a scan";
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* link;
    };
    const Case cases[] = {
        {"a print into the spool", [&] { rt::writeFile(company + "/Spool/Register.pdf", "%PDF-"); }, "Spool"},
        {"a print file made there", [&] { rt::makeTempFile(company + "/Spool", "Register ", ".pdf"); }, "Spool"},
        {"a folder made below it", [&] { rt::makeOutputFolder(company + "/Spool/2025"); }, "Spool"},
        {"a copy through a deeper link", [&] { rt::copyFile(from, company + "/Attachments/Extracted/IMG1.pdf"); },
         "Extracted"},
        {"the company named through a link to it", [&] { rt::writeFile(alias + "/Spool/Register.pdf", "%PDF-"); },
         "Spool"},
        {"a name that climbs back", [&] { rt::writeFile(company + "/Attachments/../Spool/Register.pdf", "%PDF-"); },
         "Spool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.write();
            ADD_FAILURE() << "written";
        } catch (const rt::FileError& e) {
            EXPECT_EQ(rt::causeOf(e), "its folder '" + std::string(c.link) + "' is a symbolic link") << e.what();
        }
    }
    EXPECT_TRUE(fs::is_empty(outside)) << "nothing was written outside the company's folder";
    EXPECT_NO_THROW(rt::writeFile(alias + "/Register.pdf", "%PDF- beside the database"));
    EXPECT_EQ(OutputCases::read(company + "/Register.pdf"), "%PDF- beside the database");
    EXPECT_NO_THROW(rt::writeFile(link + "/Register.pdf", "%PDF- elsewhere"))
        << "a link outside the company's folder is followed";
    EXPECT_EQ(OutputCases::read(outside + "/Register.pdf"), "%PDF- elsewhere");
    for (const std::string& folder : {outside, alias, link}) fs::remove_all(folder);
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
