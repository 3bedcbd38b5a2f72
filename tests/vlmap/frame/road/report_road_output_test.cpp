// Where the report's PDF goes: written whole under its name, or not at all
// with the user told why, and the run then not counted as completed. The
// same names every writer is tried with (support/output_cases.h).

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "suite/data/globals.h"
#include "support/output_cases.h"
#include "vlmap/frame/road/pdf_request.h"

namespace roadtest {
namespace {

using ::testing::HasSubstr;
using vlmap::RoadVariant;
namespace fs = std::filesystem;

TEST_F(RoadTest, TheSilentPdfIsWrittenWholeOrTheUserIsToldWhyNot) {
    addItems(30);
    UNIVERSALREPORT = 1;
    GLO.PRINTPREVIEW = 0;
    const vlmtest::OutputCases cases(dir.path().string(), "Aging.pdf", "%PDF-1.4 an earlier run's\n");
    for (const vlmtest::OutputCase& c : cases.all()) {
        SCOPED_TRACE(c.what);
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        script.window("Printing Report").window("Generating PDF");
        if (!c.written()) script.answer(1, "could not be written");
        vlmap::RoadSettings settings = itemSettings();
        settings.variant = RoadVariant::SilentPdf;
        settings.pdfName = c.under;
        ItemReport report(settings);
        vlmtest::runCase([&] { runReport(report, script); });
        cases.expectIntact(c);
        if (c.written()) {
            EXPECT_EQ(GLOBALRESPONSE, 1);
            EXPECT_THAT(checkedPdfPages(c.name()).at(4), HasSubstr("Item 30"));
            EXPECT_TRUE(script.messages().empty());
            continue;
        }
        EXPECT_EQ(GLOBALRESPONSE, 2) << "a run whose only output failed is not completed";
        EXPECT_EQ(script.messages().size(), 1u);
        if (script.messages().empty()) continue;
        EXPECT_EQ(script.messages()[0].text, "The PDF file " + c.name() + " could not be written: " + c.cause);
    }
}

}  // namespace
}  // namespace roadtest
