// REPORTEXPORT writes a report's export lines to the file the user names.

#include "suite/misc/report_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "suite/data/globals_queues.h"
#include "suite/standin/company_fixture.h"
#include "support/temp_folder_scope.h"

namespace {

class ReportExport : public suitetest::Company {
public:
    void SetUp() override {
        Company::SetUp();
        RXQUEUE.free();
        for (const char* line : {"Acme Supply", "Aging Report", "", "Vendor\tInvoice\tAmount", "12\t1001\t125.00"}) {
            RXQUEUE.RXLINE = line;
            RXQUEUE.add();
        }
    }
    void TearDown() override {
        RXQUEUE.free();
        Company::TearDown();
    }
};

std::string fileText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ReportExport, TheLinesAreWrittenToTheFileTheUserNames) {
    std::string file = dir.file("aging export.txt");
    user.answerFile(file);
    REPORTEXPORT();
    const std::string text = fileText(file);
    EXPECT_EQ(text, "Acme Supply\r\nAging Report\r\n\r\nVendor\tInvoice\tAmount\r\n12\t1001\t125.00\r\n");
    const suite::Call& call = suite::lastCall("REPORTEXPORT");
    EXPECT_EQ(call.input("lines"), "5");
    EXPECT_EQ(call.input("file"), file);
}

// A long report's lines, past the few megabytes kept in memory and into
// their spill file, are all written, in order, and leave no file behind.
TEST_F(ReportExport, LinesPastMemoryAreWrittenInOrder) {
    const std::string tmp = dir.file("tmp");
    std::filesystem::create_directories(tmp);
    vlmtest::TempFolderScope scope(tmp);
    RXQUEUE.free();
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        RXQUEUE.RXLINE = std::to_string(i) + "\t" + std::string(1000 + i % 7, 'x');
        RXQUEUE.add();
        expected += RXQUEUE.RXLINE.str() + "\r\n";
    }
    ASSERT_GT(expected.size(), std::size_t{rt::SpilledLines::kMemoryBudget});
    std::string file = dir.file("aging export.txt");
    user.answerFile(file);
    REPORTEXPORT();
    const std::string text = fileText(file);
    EXPECT_TRUE(text == expected);
    EXPECT_EQ(suite::lastCall("REPORTEXPORT").input("lines"), "5000");
    RXQUEUE.free();
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

TEST_F(ReportExport, ACancelledDialogWritesNothing) {
    user.cancelFile();
    REPORTEXPORT();
    EXPECT_FALSE(suite::lastCall("REPORTEXPORT").has("file"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 0);
}

TEST_F(ReportExport, AFileThatCannotBeWrittenIsReported) {
    std::filesystem::create_directories(dir.path() / "folder");
    user.answerFile(dir.file("folder")).answer(1, "File Not Written");
    REPORTEXPORT();
    EXPECT_FALSE(suite::lastCall("REPORTEXPORT").has("file"));
}

}  // namespace
