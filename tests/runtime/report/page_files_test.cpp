// Page files: where a run's pages go, that runs never share a file, the
// installable naming, and cleaning up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include "runtime/date.h"
#include "runtime/report/report_fixture.h"
#include "support/company_folder.h"
#include "support/output_cases.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "support/temp_folder_scope.h"

namespace {

namespace fs = std::filesystem;
using vlmtest::layoutWith;

// Two bands to a page.
rt::ReportLayout oneLine() { return layoutWith({{.name = "B", .height = 4000, .controls = {rt::caption("x")}}}); }

std::vector<std::string> names(rt::Report& report) {
    std::vector<std::string> out;
    for (std::size_t k = 1; k <= report.pageQueue().records(); ++k) {
        EXPECT_TRUE(report.pageQueue().get(k));
        out.push_back(report.pageQueue().FILENAME);
    }
    return out;
}

using vlmtest::TempFolderScope;

TEST(ReportPageFiles, EachPageIsAFileListedInPageOrder) {
    vlmtest::TempDir dir;
    TempFolderScope tmp(dir.path().string());
    rt::Report report(oneLine());
    for (int k = 0; k < 3; ++k) report.print("B");
    report.endPage();
    const auto files = names(report);
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& f : files) {
        EXPECT_TRUE(fs::is_regular_file(f));
        EXPECT_EQ(fs::path(f).extension(), ".wmf");
        EXPECT_EQ(fs::path(f).parent_path().parent_path(), dir.path()) << "in a folder of the run's own";
    }
    EXPECT_EQ(rt::readPageFile(files[1]).items.size(), 1u);
}

TEST(ReportPageFiles, ConcurrentRunsNeverShareAFile) {
    constexpr int kRuns = 6;
    std::vector<std::unique_ptr<rt::Report>> reports;
    for (int k = 0; k < kRuns; ++k) reports.push_back(std::make_unique<rt::Report>(oneLine()));
    std::vector<std::thread> threads;
    for (auto& r : reports)
        threads.emplace_back([&report = *r] {
            for (int k = 0; k < 10; ++k) report.print("B");
            report.endPage();
        });
    for (auto& t : threads) t.join();
    std::set<std::string> all;
    for (auto& r : reports)
        for (const std::string& f : names(*r)) {
            EXPECT_TRUE(all.insert(f).second) << f << " is used twice";
            EXPECT_NO_THROW(rt::readPageFile(f));
        }
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kRuns * 5));
}

TEST(ReportPageFiles, DeletedWhenToldAndWhenTheRunEnds) {
    std::vector<std::string> told, ended;
    {
        rt::Report report(oneLine());
        report.print("B");
        report.endPage();
        told = names(report);
        report.deletePageFiles();
        for (const std::string& f : told) EXPECT_FALSE(fs::exists(f));
        EXPECT_FALSE(fs::exists(fs::path(told[0]).parent_path()));
        report.print("B");
        report.endPage();
        ended = names(report);
        ASSERT_EQ(ended.size(), 2u);
        EXPECT_TRUE(fs::exists(ended[1]));
    }
    EXPECT_FALSE(fs::exists(ended[1]));
}

TEST(ReportPageFiles, AnInstalledNamerNamesThePagesWrittenAfterwards) {
    vlmtest::TempDir dir;
    rt::Report report(oneLine());
    for (int k = 0; k < 3; ++k) report.print("B");
    ASSERT_EQ(report.pagesWritten(), 1);
    std::vector<int> asked;
    report.setPageFileNamer([&](int page) {
        asked.push_back(page);
        const std::string name = dir.file("p" + std::to_string(page) + ".wmf");
        std::ofstream{name};  // the namer creates the file, empty
        return name;
    });
    report.endPage();
    const auto files = names(report);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(fs::path(files[0]).parent_path(), dir.path());
    EXPECT_EQ(files[1], dir.file("p2.wmf"));
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_GT(fs::file_size(files[1]), 0u);
    report.deletePageFiles();
    EXPECT_FALSE(fs::exists(files[1]));
}

// Pages kept in memory, and those past the run's memory budget kept in its
// spill file, are read by their names, byte for byte what the page files
// hold, never go to a file of their own (a namer's file stays as the namer
// left it) and are forgotten with the run's files: the spill file has no
// name, so the temporary folder holds nothing of them.
TEST(ReportPageFiles, PagesKeptInMemoryAreReadByNameAndNeverWritten) {
    vlmtest::TempDir dir, tmpDir;
    TempFolderScope tmp(tmpDir.path().string());
    rt::Report onDisk(oneLine());
    for (int k = 0; k < 7; ++k) onDisk.print("B");
    onDisk.endPage();
    const auto diskFiles = names(onDisk);
    const std::size_t onePage = rt::pageBytes(diskFiles[0])->size();
    const fs::path onDiskFolder = fs::path(diskFiles[0]).parent_path();
    for (const std::size_t budget : {rt::PageFileStore::kMemoryBudget, onePage + 1, std::size_t{0}})
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(named ? "named by the namer" : "named in the run's folder") + ", budget " +
                         std::to_string(budget));
            std::vector<std::string> files;
            {
                rt::Report report(oneLine());
                report.keepPagesInMemory(budget);
                if (named)
                    report.setPageFileNamer([&](int page) {
                        const std::string name = dir.file("held" + std::to_string(page) + ".wmf");
                        std::ofstream{name};
                        return name;
                    });
                for (int k = 0; k < 7; ++k) report.print("B");
                report.endPage();
                files = names(report);
                ASSERT_EQ(files.size(), diskFiles.size());
                for (std::size_t k = 0; k < files.size(); ++k) {
                    EXPECT_EQ(named, fs::exists(files[k]));
                    if (named) { EXPECT_EQ(fs::file_size(files[k]), 0u); }
                    const auto held = rt::pageBytes(files[k]);
                    ASSERT_TRUE(held);
                    EXPECT_EQ(held, rt::pageBytes(diskFiles[k]));
                }
                EXPECT_EQ(rt::readPageFile(files[3]).items.size(), 1u);
                for (const auto& entry : fs::recursive_directory_iterator(tmpDir.path()))
                    EXPECT_TRUE(fs::is_directory(entry) || fs::file_size(entry) == 0 ||
                                entry.path().parent_path() == onDiskFolder)
                        << entry.path() << " holds pages";
                // A page replaced stays the run's: read back as replaced, its file untouched.
                const std::vector<std::uint8_t> blank =
                    rt::encodePageFile(rt::PageDrawing{.width = 8500, .height = 11000});
                EXPECT_TRUE(rt::replacePageBytes(files[3], blank));
                EXPECT_EQ(rt::pageBytes(files[3]), blank);
                EXPECT_EQ(rt::pageBytes(files[2]), rt::pageBytes(diskFiles[2]));
                EXPECT_EQ(named, fs::exists(files[3]));
            }
            for (const std::string& f : files) {
                EXPECT_FALSE(rt::pageBytes(f));
                EXPECT_FALSE(fs::exists(f));
            }
        }
}

// A page that cannot be put away (the disk of the temporary folder, where
// the spill file is, is full) ends the run, and the empty file its namer made
// for it goes with the run's other files.
TEST(ReportPageFiles, ANamersFileGoesWhenItsPageCannotBeKept) {
    vlmtest::SmallDisk full(64 * 1024);
    if (!full.ready()) GTEST_SKIP() << vlmtest::SmallDisk::kNotReady;
    {
        std::ofstream filler(full.file("filler"), std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
    }
    vlmtest::TempDir dir;
    TempFolderScope tmp(full.path());
    {
        rt::Report report(oneLine());
        report.keepPagesInMemory(0);
        report.setPageFileNamer([&](int page) {
            const std::string name = dir.file("held" + std::to_string(page) + ".wmf");
            std::ofstream{name};
            return name;
        });
        report.print("B");
        EXPECT_THROW(report.endPage(), rt::ReportError);
        ASSERT_TRUE(fs::exists(dir.file("held1.wmf")));
    }
    EXPECT_TRUE(fs::is_empty(dir.path())) << "the namer's file is left behind";
}

// A page held in memory is replaced there, not in its file, and its name is
// held by one run only.
TEST(ReportPageFiles, AHeldPageIsReplacedInMemoryAndItsNameIsNotShared) {
    vlmtest::TempDir dir;
    const std::string name = dir.file("held.wmf");
    rt::Report first(oneLine()), second(oneLine());
    for (rt::Report* report : {&first, &second}) {
        report->keepPagesInMemory();
        report->setPageFileNamer([&](int) {
            std::ofstream{name};
            return name;
        });
        report->print("B");
    }
    first.endPage();
    EXPECT_THROW(second.endPage(), rt::ReportError);
    const std::vector<std::uint8_t> blank = rt::encodePageFile(rt::PageDrawing{.width = 8500, .height = 11000});
    ASSERT_NE(rt::pageBytes(name), blank);
    EXPECT_TRUE(rt::replacePageBytes(name, blank));
    EXPECT_EQ(rt::pageBytes(name), blank);
    EXPECT_EQ(fs::file_size(name), 0u);
}

// A namer's name that is already taken is refused, and the file it names is
// left as it was.
struct TakenCase {
    const char* name;
    std::function<void(const std::string&)> prepare;
};

class ReportTakenNameTest : public ::testing::TestWithParam<TakenCase> {};

TEST_P(ReportTakenNameTest, IsRefused) {
    vlmtest::TempDir dir;
    const std::string name = dir.file("page.wmf");
    const std::string other = dir.file("other.txt");
    std::ofstream(other) << "someone else's data";
    GetParam().prepare(name);
    rt::Report report(oneLine());
    report.setPageFileNamer([&](int) { return name; });
    report.print("B");
    EXPECT_THROW(report.endPage(), rt::ReportError);
    std::ifstream in(other);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's data");
}

INSTANTIATE_TEST_SUITE_P(
    Report, ReportTakenNameTest,
    ::testing::Values(
        TakenCase{"a_file_with_data", [](const std::string& n) { std::ofstream(n) << "page of another run"; }},
        TakenCase{"a_link",
                  [](const std::string& n) { fs::create_symlink(fs::path(n).parent_path() / "other.txt", n); }},
        TakenCase{"a_folder", [](const std::string& n) { fs::create_directory(n); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The names every writer is tried with (support/output_cases.h): a page
// file is only ever a new or empty plain file, so every one of them is
// refused with its cause, never waited on (a FIFO) and never written over.
TEST(ReportPageFiles, ANamersNameThatIsTakenOrCannotBeWrittenIsRefused) {
    vlmtest::CompanyFolder dir;
    const vlmtest::OutputCases cases(dir.path().string(), "page.wmf", "page of an earlier run");
    const std::map<vlmtest::OutputPlace, std::string> told = {
        {vlmtest::OutputPlace::EarlierOutput, "already in use"},
        {vlmtest::OutputPlace::ReadOnlyFolder, "Read-only file system|Permission denied"},
        {vlmtest::OutputPlace::MissingFolder, "No such file or directory"},
        {vlmtest::OutputPlace::FullDisk, "already in use"},  // the earlier page stands under the name
        {vlmtest::OutputPlace::Link, "Too many levels of symbolic links"},
        {vlmtest::OutputPlace::Device, "already in use"},
        {vlmtest::OutputPlace::Fifo, "No such device or address"},
        {vlmtest::OutputPlace::Folder, "Is a directory"},
        {vlmtest::OutputPlace::Company, "already in use"},
    };
    for (const vlmtest::OutputCase& c : cases.all()) {
        SCOPED_TRACE(c.what);
        const std::string before = fs::is_regular_file(c.name()) ? vlmtest::OutputCases::read(c.name()) : "";
        rt::Report report(oneLine());
        report.setPageFileNamer([&](int) { return c.name(); });
        report.print("B");
        try {
            report.endPage();
            ADD_FAILURE() << "written";
        } catch (const rt::ReportError& e) {
            EXPECT_THAT(e.what(), ::testing::ContainsRegex(told.at(c.place)));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.leaf));
        }
        if (!before.empty()) { EXPECT_EQ(vlmtest::OutputCases::read(c.name()), before); }
        cases.expectIntact(c);
    }
}

TEST(ReportPageFiles, ANamerGivingOneNameTwiceIsRefused) {
    vlmtest::TempDir dir;
    const std::string name = dir.file("same.wmf");
    rt::Report report(oneLine());
    report.setPageFileNamer([&](int) { return name; });
    report.print("B");
    report.endPage();
    fs::resize_file(name, 0);
    report.print("B");
    EXPECT_THROW(report.endPage(), rt::ReportError);
}

// The temporary page names the PDF writer reads: four clock digits, the page
// in four digits, ".wmf", in the temporary folder; never the same file twice.
TEST(ReportPageFiles, TemporaryPageNamesFromTheClockAreNeverShared) {
    vlmtest::TempDir dir;
    TempFolderScope tmp(dir.path().string());
    rt::setClock([] { return rt::ClockReading{rt::DATE(3, 7, 2016), 12345678}; });
    const std::string first = rt::makeTempPageFile(12);
    const std::string second = rt::makeTempPageFile(12);
    rt::setClock({});
    EXPECT_EQ(first, dir.file("56780012.wmf"));
    EXPECT_EQ(second, dir.file("56780012-2.wmf"));
    EXPECT_EQ(fs::file_size(first), 0u);
    EXPECT_EQ(fs::file_size(second), 0u);

    rt::Report report(oneLine());
    report.setPageFileNamer(rt::makeTempPageFile);
    report.print("B");
    report.endPage();
    EXPECT_TRUE(
        std::regex_match(fs::path(names(report)[0]).filename().string(), std::regex(R"(\d{4}0001(-\d+)?\.wmf)")));
}

}  // namespace
