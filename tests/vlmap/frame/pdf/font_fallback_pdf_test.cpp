// Text the shipped fonts cannot draw (a Vietnamese name, a Chinese vendor
// name) reaches the PDF through the report engine's page files in an
// installed font that has it: read back exactly, with that font embedded and
// no missing-glyph box drawn.

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "pdf_tools.h"
#include "runtime/fonts/font_metrics.h"
#include "runtime/report/report.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "support/temp_dir.h"
#include "vlmap/frame/pdf/pdf_report_class.h"

namespace {

namespace fs = std::filesystem;
using pdftest::runTool;

constexpr const char* kVietnamese = "Nguy\xe1\xbb\x85n V\xc4\x83n An";  // "Nguyễn Văn An"
constexpr const char* kChinese = "\xe5\x8c\x97\xe4\xba\xac\xe5\xbb\xba\xe6\x9d\x90";   // "北京建材"

// The outside check for boxes: a Python script reading the embedded fonts
// with fontTools (the Debian package python3-fonttools).
vlmtest::ToolRun boxesIn(const std::string& pdf) {
    const fs::path script = fs::path(__FILE__).parent_path() / "notdef_glyphs.py";
    return runTool({"/usr/bin/python3", script.string(), pdf});
}

class FallbackPdf : public ::testing::Test {
protected:
    // One page: each name on a line of its own in Arial, and both on one line
    // in Times New Roman bold.
    bool printAndConvert(const std::string& pdf) {
        rt::ReportLayout layout{
            .area = {500, 500, 7500, 9000},
            .font = {"Arial", 12, rt::kRegular, rt::kBlack},
            .bands = {{.name = "LINE", .height = 400, .controls = {rt::field(name_, "s60").at(0, 0, 6000)}},
                      {.name = "BOLD",
                       .height = 400,
                       .controls = {rt::field(name_, "s60").at(0, 0, 6000).face("Times New Roman", 12, rt::kBold)}}},
            .title = "Vendors",
        };
        std::vector<std::string> pages;
        {
            rt::Report report(std::move(layout));
            for (const std::string& text : lines_) {
                name_ = text;
                report.print("LINE");
            }
            if (!boldLine_.empty()) {
                name_ = boldLine_;
                report.print("BOLD");
            }
            report.endPage();
            for (std::size_t n = 1; report.pageQueue().get(n); ++n) pages.push_back(report.pageQueue().FILENAME);

            vlmap::PDFReportClass writer;
            writer.Init();
            writer.SetFileName(false, pdf, "", 0);
            rt::ScriptedUser user;
            user.window("Generating PDF");  // the status window's timer runs the conversion
            rt::ThreadUserPort port(user);
            const bool made = writer.Generate(pages, true, 0, 0);
            writer.Kill();
            return made;
        }
    }

    std::vector<std::string> lines_{kVietnamese, kChinese};
    std::string boldLine_ = std::string(kChinese) + " " + kVietnamese;
    vlmtest::TempDir dir_;
    rt::Text<60> name_;
};

TEST_F(FallbackPdf, NamesTheShippedFontsLackAreDrawnInAFontThatHasThem) {
    const std::string pdf = dir_.file("Vendors.pdf");
    ASSERT_TRUE(printAndConvert(pdf));

    const auto text = runTool({"pdftotext", pdf, "-"});
    ASSERT_EQ(text.status, 0) << text.output;
    EXPECT_EQ(text.output, std::string(kVietnamese) + "\n" + kChinese + "\n" + kChinese + " " + kVietnamese + "\n\n\f");

    const auto fonts = runTool({"pdffonts", pdf});
    ASSERT_EQ(fonts.status, 0) << fonts.output;
    EXPECT_NE(fonts.output.find("CJK"), std::string::npos) << fonts.output;
    EXPECT_NE(fonts.output.find("LiberationSans"), std::string::npos) << fonts.output;

    const auto boxes = boxesIn(pdf);
    EXPECT_EQ(boxes.status, 0) << boxes.output;
    EXPECT_NE(boxes.output.find("CJK"), std::string::npos) << boxes.output;

    // Each name takes the width it was measured with: the PDF draws with the
    // fonts the report engine measured.
    const std::vector<pdftest::Word> words = pdftest::pageWords(pdf);
    double top = 36;  // the first line's top, in points; lines are 28.8 points apart
    for (const char* name : {kVietnamese, kChinese}) {
        double left = 1e9, right = 0;
        for (const pdftest::Word& w : words)
            if (w.yMin >= top - 5 && w.yMin < top + 20 && std::string(name).find(w.text) != std::string::npos) {
                left = std::min(left, w.xMin);
                right = std::max(right, w.xMax);
            }
        EXPECT_NEAR(right - left, rt::textWidth(rt::Font{"Arial", 12}, name), 0.5) << name;
        top += 28.8;
    }
}

// A stored name keeps a NUL and a direction override; the page shows each as
// a replacement character, so nothing after a NUL goes missing and nothing
// reads reversed.
TEST_F(FallbackPdf, ControlCharactersPrintAsReplacements) {
    const std::string pdf = dir_.file("Controls.pdf");
    lines_ = {std::string("Acme\0Supply", 11), "Acme \u202Efdp.exe"};
    boldLine_.clear();
    ASSERT_TRUE(printAndConvert(pdf));
    const auto text = runTool({"pdftotext", pdf, "-"});
    ASSERT_EQ(text.status, 0) << text.output;
    // The replacement comes from another font, so the reader may break the
    // line there; every word is on the page, in order, and nothing reversed.
    EXPECT_NE(text.output.find("Acme\uFFFD"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Supply\nAcme \uFFFD"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("fdp.exe"), std::string::npos) << text.output;
    EXPECT_EQ(text.output.find("\u202E"), std::string::npos) << text.output;
}

// The check finds a box where one is drawn: cairo's own drawing of Chinese
// text in a font without it.
TEST_F(FallbackPdf, TheOutsideCheckFindsABoxWhereOneIsDrawn) {
    const std::string pdf = dir_.file("Boxes.pdf");
    pdftest::writePdf(pdf, {kChinese});
    const auto boxes = boxesIn(pdf);
    EXPECT_EQ(boxes.status, 1) << boxes.output;
}

}  // namespace
