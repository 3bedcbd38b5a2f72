#include "runtime/store/flatfile.h"

#include <fstream>
#include <sstream>
#include <string>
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

// A record of `length` bytes starting with `type`, as the 1099 file has.
std::string record(char type, std::size_t length, char fill) {
    std::string r(length, fill);
    r[0] = type;
    r[length - 1] = '9';
    return r;
}

TEST(FlatFile, RoundTripsFixedLengthRecords) {
    vlmtest::TempDir dir;
    std::string name = dir.file("transmit.txt");
    const std::vector<std::string> records = {record('T', 748, ' '), record('A', 748, '0'),
                                              record('B', 748, 'x'), record('F', 748, ' ')};
    FlatFile f(748);
    ASSERT_EQ(f.CREATE(name), 0);
    ASSERT_EQ(f.OPEN(name), 0);
    for (const std::string& r : records) ASSERT_EQ(f.ADD(r), 0);
    ASSERT_EQ(f.CLOSE(), 0);

    std::string bytes = contents(name);
    ASSERT_EQ(bytes.size(), 4u * 750u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(bytes.substr(i * 750 + 748, 2), "\r\n") << i;

    ASSERT_EQ(f.OPEN(name), 0);
    std::string r;
    for (const std::string& expected : records) {
        ASSERT_EQ(f.NEXT(r), 0);
        EXPECT_EQ(r, expected);
    }
    EXPECT_EQ(f.NEXT(r), kRecordNotAvailable);
    EXPECT_EQ(ERRORCODE(), kRecordNotAvailable);
}

TEST(FlatFile, RefusesARecordOfAnotherLength) {
    vlmtest::TempDir dir;
    std::string name = dir.file("transmit.txt");
    FlatFile f(748);
    ASSERT_EQ(f.CREATE(name), 0);
    ASSERT_EQ(f.OPEN(name), 0);
    ASSERT_EQ(f.ADD(record('T', 748, ' ')), 0);
    const std::string bad[] = {record('B', 747, ' '), record('B', 749, ' '), std::string(),
                               "\xC5\x81" + std::string(747, 'x')};  // 748 characters but 749 bytes
    for (const std::string& b : bad) {
        EXPECT_EQ(f.ADD(b), kDeclarationMismatch) << b.size();
        EXPECT_EQ(ERRORFILE(), name);
    }
    EXPECT_EQ(contents(name), record('T', 748, ' ') + "\r\n");
}

TEST(FlatFile, ReadingABrokenRecordIsAnError) {
    struct Case {
        std::string bytes;
        std::vector<int> codes;  // of each NEXT in turn
    };
    const Case cases[] = {
        {"", {kRecordNotAvailable}},
        {"abcde\r\n", {0, kRecordNotAvailable}},
        {"abcd\r\n", {kDeclarationMismatch}},              // short
        {"abcdef\r\n", {kDeclarationMismatch}},            // long
        {"abcde\n", {kDeclarationMismatch}},               // no CR
        {"abcde", {kDeclarationMismatch}},                 // no ending at all
        {"abcde\r\nabc", {0, kDeclarationMismatch}},       // the last one cut short
        {"a\r\nbc\r\nvwxyz\r\n", {0, 0, kRecordNotAvailable}},  // line breaks within data are data
    };
    vlmtest::TempDir dir;
    std::string name = dir.file("work.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        std::ofstream(name, std::ios::binary | std::ios::trunc) << c.bytes;
        FlatFile f(5);
        ASSERT_EQ(f.OPEN(name), 0);
        std::string r;
        for (int code : c.codes) EXPECT_EQ(f.NEXT(r), code);
    }
}

TEST(FlatFile, ReportsMisuseAndMissingFiles) {
    vlmtest::TempDir dir;
    FlatFile f(10);
    std::string r;
    EXPECT_EQ(f.OPEN(dir.file("missing.txt")), kFileNotFound);
    EXPECT_EQ(f.ADD(std::string(10, 'x')), kFileNotOpen);
    EXPECT_EQ(f.NEXT(r), kFileNotOpen);
    ASSERT_EQ(f.CREATE(dir.file("w.txt")), 0);
    ASSERT_EQ(f.OPEN(dir.file("w.txt")), 0);
    EXPECT_EQ(f.OPEN(dir.file("w.txt")), kFileAlreadyOpen);
}

}  // namespace
