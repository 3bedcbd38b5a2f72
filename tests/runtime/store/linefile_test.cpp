#include "runtime/store/linefile.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "support/temp_dir.h"

using namespace rt;

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every line NEXT gives until it reports the end (33).
std::vector<std::string> readAll(LineFile& f) {
    std::vector<std::string> lines;
    std::string line;
    int rc;
    while ((rc = f.NEXT(line)) == 0) lines.push_back(line);
    EXPECT_EQ(rc, kRecordNotAvailable);
    EXPECT_EQ(ERRORCODE(), kRecordNotAvailable);
    return lines;
}

TEST(LineFile, RoundTripsLinesWithCrLf) {
    vlmtest::TempDir dir;
    std::string name = dir.file("Export.txt");
    std::string longLine;
    for (int i = 0; i < 256; ++i) longLine += "ab\xC5\x81\xE2\x82\xAC";  // a, b, Ł, €: 1024 characters
    const std::vector<std::string> lines = {"H,1,\"INV-1\", 3/ 7/2016", "", "  blanks kept  ", "Łódź Supply",
                                            longLine, "last"};
    LineFile f(1024);
    ASSERT_EQ(f.CREATE(name), 0);
    ASSERT_EQ(f.OPEN(name), 0);
    for (const std::string& l : lines) ASSERT_EQ(f.ADD(l), 0) << l;
    ASSERT_EQ(f.CLOSE(), 0);

    std::string expected;
    for (const std::string& l : lines) expected += l + "\r\n";
    EXPECT_EQ(contents(name), expected);

    ASSERT_EQ(f.OPEN(name), 0);
    EXPECT_EQ(readAll(f), lines);
    std::string line = "stale";
    EXPECT_EQ(f.NEXT(line), kRecordNotAvailable);  // stays at the end
    EXPECT_EQ(f.CLOSE(), 0);
}

TEST(LineFile, ReadsEveryLineEnding) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\nb\r\n\r\nc", {"a", "b", "", "c"}},
        {"a\r", {"a"}},
        {"a\rb\n", {"a\rb"}},  // a CR within a line is part of it
        {std::string("x\0y\n", 4), {std::string("x\0y", 3)}},
    };
    vlmtest::TempDir dir;
    std::string name = dir.file("Import.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        write(name, c.bytes);
        LineFile f(1024);
        ASSERT_EQ(f.OPEN(name), 0);
        EXPECT_EQ(readAll(f), c.lines);
        f.CLOSE();
    }
}

TEST(LineFile, ReadsLinesAcrossTheReadAheadBuffer) {
    vlmtest::TempDir dir;
    std::string name = dir.file("Import.txt");
    std::string bytes;
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i) {
        lines.push_back(std::string(700 + i, char('a' + i % 26)));
        bytes += lines.back() + (i % 2 ? "\r\n" : "\n");
    }
    write(name, bytes);
    LineFile f(1024);
    ASSERT_EQ(f.OPEN(name), 0);
    EXPECT_EQ(readAll(f), lines);
}

TEST(LineFile, RefusesLinesThatDoNotFitAndKeepsTheFileWhole) {
    vlmtest::TempDir dir;
    std::string name = dir.file("Export.txt");
    LineFile f(256);
    ASSERT_EQ(f.CREATE(name), 0);
    ASSERT_EQ(f.OPEN(name), 0);
    ASSERT_EQ(f.ADD(std::string(256, 'x')), 0);
    EXPECT_EQ(f.ADD(std::string(257, 'x')), kDeclarationMismatch);
    EXPECT_EQ(ERRORCODE(), kDeclarationMismatch);
    EXPECT_EQ(ERRORFILE(), name);
    EXPECT_EQ(f.ADD("two\nlines"), kDeclarationMismatch);
    EXPECT_EQ(f.ADD("cr\r"), kDeclarationMismatch);
    EXPECT_EQ(f.ADD(std::string(256, ' ') + "\xC3\xA9"), kDeclarationMismatch);
    EXPECT_EQ(contents(name), std::string(256, 'x') + "\r\n");
}

TEST(LineFile, ALineTooLongToReadIsAnErrorAndReadingGoesOn) {
    vlmtest::TempDir dir;
    std::string name = dir.file("Import.txt");
    write(name, "ok\n" + std::string(11, 'y') + "\r\n" + std::string(10, '\xE2') + "\n" +
                    std::string(5000, 'z') + "\nafter\n");
    LineFile f(10);
    ASSERT_EQ(f.OPEN(name), 0);
    std::string line;
    EXPECT_EQ(f.NEXT(line), 0);
    EXPECT_EQ(line, "ok");
    EXPECT_EQ(f.NEXT(line), kDeclarationMismatch);
    EXPECT_EQ(line, "");
    EXPECT_EQ(f.NEXT(line), 0);  // ten bytes that are not UTF-8 count as ten characters
    EXPECT_EQ(line.size(), 10u);
    EXPECT_EQ(f.NEXT(line), kDeclarationMismatch);
    EXPECT_EQ(f.NEXT(line), 0);
    EXPECT_EQ(line, "after");
    EXPECT_EQ(f.NEXT(line), kRecordNotAvailable);
}

TEST(LineFile, AddsAfterReadingWithoutLosingThePlace) {
    vlmtest::TempDir dir;
    std::string name = dir.file("Import.txt");
    write(name, "one\ntwo\n");
    LineFile f(1024);
    ASSERT_EQ(f.OPEN(name), 0);
    std::string line;
    ASSERT_EQ(f.NEXT(line), 0);
    ASSERT_EQ(f.ADD("three"), 0);
    EXPECT_EQ(readAll(f), (std::vector<std::string>{"two", "three"}));
    ASSERT_EQ(f.ADD("four"), 0);
    EXPECT_EQ(readAll(f), (std::vector<std::string>{"four"}));
    EXPECT_EQ(contents(name), "one\ntwo\nthree\r\nfour\r\n");
}

TEST(LineFile, CreateEmptiesAnExistingFile) {
    vlmtest::TempDir dir;
    std::string name = dir.file("Export.txt");
    write(name, "old line\n");
    LineFile f(256);
    ASSERT_EQ(f.CREATE(name), 0);
    EXPECT_EQ(contents(name), "");
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_FALSE(f.isOpen());
}

TEST(LineFile, ReportsMisuseAndMissingFiles) {
    vlmtest::TempDir dir;
    std::string name = dir.file("Import.txt");
    LineFile f(1024);
    std::string line;
    EXPECT_EQ(f.OPEN(name), kFileNotFound);
    EXPECT_EQ(ERRORFILE(), name);
    EXPECT_EQ(f.NEXT(line), kFileNotOpen);
    EXPECT_EQ(f.ADD("x"), kFileNotOpen);
    EXPECT_EQ(f.CLOSE(), kFileNotOpen);
    EXPECT_EQ(f.CREATE(dir.file("no-such-folder/Import.txt")), kFileNotFound);
    ASSERT_EQ(f.CREATE(name), 0);
    ASSERT_EQ(f.OPEN(name), 0);
    EXPECT_EQ(f.OPEN(name), kFileAlreadyOpen);
    EXPECT_EQ(f.CREATE(name), kFileAlreadyOpen);
    EXPECT_TRUE(f.isOpen());
    EXPECT_EQ(f.ADD("still open"), 0);
    EXPECT_EQ(f.OPEN(dir.path().string()), kFileAlreadyOpen);
    f.CLOSE();
    EXPECT_EQ(f.OPEN(dir.path().string()), kDriverError);  // a folder
    EXPECT_FALSE(FILEERROR().empty());
}

TEST(LineFile, TakesNamesAsTheModuleWritesThem) {
    vlmtest::TempDir dir;
    std::string name = dir.path().string() + "\\Export.txt";
    LineFile f(256);
    ASSERT_EQ(f.CREATE(name), 0);
    ASSERT_EQ(f.OPEN(name), 0);
    ASSERT_EQ(f.ADD("x"), 0);
    f.CLOSE();
    EXPECT_EQ(contents(dir.file("Export.txt")), "x\r\n");
}

// A write that fails part way (here: the file may not grow past a limit)
// leaves no part of the line behind.
TEST(LineFile, AFailedAddLeavesNoHalfLine) {
    vlmtest::TempDir dir;
    std::string name = dir.file("Export.txt");
    LineFile f(256);
    ASSERT_EQ(f.CREATE(name), 0);
    ASSERT_EQ(f.OPEN(name), 0);
    ASSERT_EQ(f.ADD("first"), 0);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 10;  // "first\r\n" is 7 bytes: only 3 more fit
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int rc = f.ADD("second line");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(rc, kDriverError);
    EXPECT_EQ(contents(name), "first\r\n");
    EXPECT_EQ(f.ADD("second line"), 0);
    EXPECT_EQ(contents(name), "first\r\nsecond line\r\n");
}

}  // namespace
