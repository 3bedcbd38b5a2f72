// Where a report's export goes: the names every writer is tried with
// (support/output_cases.h), and cells that stay cells.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "suite/data/chosen_file.h"
#include "suite/data/globals_queues.h"
#include "suite/misc/report_export.h"
#include "suite/standin/company_fixture.h"
#include "support/output_cases.h"

namespace {

using ::testing::HasSubstr;

class ReportExportOutput : public suitetest::Company {
public:
    void SetUp() override {
        Company::SetUp();
        RXQUEUE.free();
        RXQUEUE.RXLINE = "Vendor\tAmount";
        RXQUEUE.add();
    }
    void TearDown() override {
        RXQUEUE.free();
        Company::TearDown();
    }
};

TEST_F(ReportExportOutput, TheExportIsWrittenWholeOrTheUserIsToldWhyNot) {
    const vlmtest::OutputCases cases(dir.path().string(), "Report Export.txt", "Vendor\tAmount\r\nearlier\t1\r\n");
    for (const vlmtest::OutputCase& c : cases.all()) {
        SCOPED_TRACE(c.what);
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        script.answerFile(c.name());
        // A file the export did not write is replaced only when the user says so.
        if (c.earlier) script.answer(1, "is not an earlier export of this report.|Replace it?");
        if (!c.written()) script.answer(1, "File Not Written");
        vlmtest::runCase([] { REPORTEXPORT(); });
        EXPECT_TRUE(script.finished()) << script.pendingSteps();
        cases.expectIntact(c);
        if (c.written()) {
            EXPECT_EQ(vlmtest::OutputCases::read(c.name()), "Vendor\tAmount\r\n");
            EXPECT_EQ(suite::lastCall("REPORTEXPORT").input("file"), c.name());
            continue;
        }
        EXPECT_FALSE(suite::lastCall("REPORTEXPORT").has("file")) << "nothing is reported written";
        EXPECT_EQ(script.messages().size(), c.earlier ? 2u : 1u);
        if (script.messages().empty()) continue;
        EXPECT_THAT(script.messages().back().text, HasSubstr(c.leaf));
        EXPECT_THAT(script.messages().back().text, HasSubstr(c.cause));
    }
}

TEST_F(ReportExportOutput, AFileThatIsNoExportIsReplacedOnlyWhenTheUserSaysSo) {
    const std::string file = dir.file("photo.txt");
    const std::string photo("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    std::ofstream(file, std::ios::binary) << photo;
    user.answerFile(file).answer(2, "exists and is not an earlier export");
    REPORTEXPORT();
    EXPECT_EQ(vlmtest::OutputCases::read(file), photo);
    user.answerFile(file).answer(1, "Replace it?");
    REPORTEXPORT();
    EXPECT_EQ(vlmtest::OutputCases::read(file), "Vendor\tAmount\r\n");
}

TEST(ExportCells, ControlCharactersInACellBecomeBlanks) {
    EXPECT_EQ(suite::cellText("Acme\tSupply\r\nWest\x01\x7f"), "Acme Supply  West  ");
    EXPECT_EQ(suite::cellText("Café 5½\""), "Café 5½\"") << "other characters stay as they are";
}

}  // namespace
