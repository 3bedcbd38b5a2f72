// A report printed by the report engine, turned into one PDF by the PDF
// writer and read back with qpdf and poppler's tools.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "pdf_tools.h"
#include "runtime/decimal.h"
#include "runtime/report/report.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "support/temp_dir.h"
#include "vlmap/frame/pdf/pdf_report_class.h"

namespace {

namespace fs = std::filesystem;
using pdftest::runTool;

constexpr const char* kLodz = "\xc5\x81\xc3\xb3\x64\xc5\xba";  // "Łódź", outside Windows-1252

// The layout, in thousandths of an inch. Twenty lines of 400 fill the print
// area's 8000, so 45 lines make pages of 20, 20 and 5.
constexpr int kAreaX = 500, kAreaY = 1500, kLineHeight = 400, kLines = 45;
constexpr int kHeaderX = 750, kHeaderY = 500;
constexpr int kFooterX = 500, kFooterY = 10200;
constexpr int kPageLabelX = 3333, kPageNumberX = 3750;
constexpr int kAmountX = 5000, kAmountWidth = 1500;
constexpr int kLodzLine = 23;  // the third line of page 2
constexpr int kControlsLine = 24;
constexpr const char* kControlsName = "Tab\tand\nBreak";  // a name stored with a TAB and a line break
constexpr int kPages = 3;

double points(int thousandths) { return thousandths * 0.072; }

using pdftest::Word;

std::vector<Word> wordsOf(const std::string& pdf, int page) { return pdftest::pageWords(pdf, page); }

// The topmost word of that text; null when there is none.
const Word* findWord(const std::vector<Word>& words, const std::string& text) {
    const Word* top = nullptr;
    for (const Word& w : words)
        if (w.text == text && (!top || w.yMin < top->yMin)) top = &w;
    return top;
}

class ReportToPdf : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.file("tmp"));
        oldTmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        ::setenv("TMPDIR", dir_.file("tmp").c_str(), 1);
        pdf_ = dir_.file("Open Invoices.pdf");
        printAndConvert();
    }
    void TearDown() override {
        if (oldTmp_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
    }

    rt::ReportLayout layout() {
        return {
            .area = {kAreaX, kAreaY, 7500, 8000},
            .font = {"Arial", 10, rt::kRegular, rt::kBlack},
            .header = rt::ReportBand{
                .name = "HEADER", .x = kHeaderX, .y = kHeaderY, .height = 900,
                .controls = {
                    rt::caption("Velmora Payables").at(0, 0).face("Times New Roman", 14, rt::kBold),
                    rt::caption("Open invoices by vendor").at(0, 400),
                }},
            .footer = rt::ReportBand{
                .name = "FOOTER", .x = kFooterX, .y = kFooterY, .height = 300,
                .controls = {
                    rt::caption("Page").at(kPageLabelX, 0),
                    rt::pageNumber("n1").at(kPageNumberX, 0),
                }},
            .bands = {{
                .name = "LINE", .height = kLineHeight,
                .controls = {
                    rt::field(vendor_, "s30").at(0, 0),
                    rt::field(amount_, "n$-12.2").at(kAmountX, 0, kAmountWidth).right().face("Times New Roman"),
                },
            }},
            .title = "Open Invoices",
        };
    }

    // Prints the report, turns its page files into the PDF with the status
    // window answered by the scripted user, then deletes the page files.
    void printAndConvert() {
        rt::Report report(layout());
        for (int i = 1; i <= kLines; ++i) {
            vendor_ = i == kLodzLine       ? std::string(kLodz) + " Supply"
                      : i == kControlsLine ? std::string(kControlsName)
                                           : "Vendor " + std::to_string(i);
            amount_ = rt::Decimal::fromUnits(i == kLodzLine ? 1234567 : 1000 * i, 2);
            report.print("LINE");
        }
        report.endPage();
        pagesPrinted_ = report.pagesWritten();
        for (std::size_t n = 1; report.pageQueue().get(n); ++n) pageFiles_.push_back(report.pageQueue().FILENAME);

        vlmap::PDFReportClass writer;
        writer.Init();
        writer.SetFileName(false, pdf_, "", 0);
        user_.window("Generating PDF");  // the status window's timer runs the conversion
        {
            rt::ThreadUserPort port(user_);
            generated_ = writer.Generate(pageFiles_, true, 0, 0);
        }
        writer.Kill();
        report.deletePageFiles();
    }

    vlmtest::TempDir dir_;
    std::string oldTmp_;
    std::string pdf_;
    rt::ScriptedUser user_;
    rt::Text<30> vendor_;
    rt::Decimal amount_;
    int pagesPrinted_ = 0;
    std::vector<std::string> pageFiles_;
    bool generated_ = false;
};

TEST_F(ReportToPdf, PrintedPagesBecomeOneValidPdf) {
    ASSERT_TRUE(generated_);
    EXPECT_EQ(user_.stepsLeft(), 0u);
    ASSERT_EQ(pagesPrinted_, kPages);
    ASSERT_EQ(pageFiles_.size(), std::size_t(kPages));

    const auto check = runTool({"qpdf", "--check", pdf_});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(pdftest::pageCount(pdf_), kPages);
    for (int page = 1; page <= kPages; ++page) {
        const std::string text = pdftest::pageText(pdf_, page);
        EXPECT_NE(text.find("Velmora Payables Open invoices by vendor"), std::string::npos) << text;
        EXPECT_NE(text.find("Page " + std::to_string(page)), std::string::npos) << text;
    }
    EXPECT_NE(pdftest::pageText(pdf_, 3).find("Vendor 45 $450.00"), std::string::npos);

    // Every page renders, each into its own image.
    const auto render = runTool({"pdftoppm", "-r", "10", "-png", pdf_, dir_.file("render")});
    EXPECT_EQ(render.status, 0) << render.output;
    int images = 0;
    for (const auto& e : fs::directory_iterator(dir_.path()))
        if (e.path().extension() == ".png") ++images;
    EXPECT_EQ(images, kPages);
    for (int page = 1; page <= kPages; ++page) EXPECT_TRUE(fs::exists(dir_.file("render-" + std::to_string(page) + ".png")));

    // The page files had names of their own and are gone, and neither they
    // nor the writer's temporary documents left anything behind.
    EXPECT_EQ(std::set<std::string>(pageFiles_.begin(), pageFiles_.end()).size(), pageFiles_.size());
    for (const auto& file : pageFiles_) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::is_empty(dir_.file("tmp")));
}

TEST_F(ReportToPdf, TextSitsWhereTheLayoutPutsIt) {
    ASSERT_TRUE(generated_);
    // A control at (x, y) within its band lands at the band's place plus
    // (x, y); a thousandth of an inch is 0.072 point. pdftotext gives a word's
    // xMin at its first letter's origin and its yMin at the baseline less the
    // font's ascent. The engine puts the baseline at the control's top plus
    // the same face's ascent, so yMin comes back to the control's top. What
    // separates them is rounding: the engine's to thousandths of an inch
    // (0.036 pt each) and the embedded font's ascent to thousandths of an em
    // (under 0.01 pt at 14 pt); a point covers that, while the faults this
    // guards against (a lost band offset, the ascent missing or doubled, an
    // unconverted unit, y measured from the bottom) are several points out.
    constexpr double kTolerance = 1.0;
    struct Expected {
        int page;
        std::string text;
        int x, y;
        bool rightEdge;  // x is where the word ends (right-aligned)
    };
    const int lodzTop = kAreaY + (kLodzLine - 21) * kLineHeight;
    std::vector<Expected> expected = {
        {1, "Velmora", kHeaderX, kHeaderY, false},
        {2, "Open", kHeaderX, kHeaderY + 400, false},
        {1, "Vendor", kAreaX, kAreaY, false},
        {2, kLodz, kAreaX, lodzTop, false},
        {2, "$12,345.67", kAreaX + kAmountX + kAmountWidth, lodzTop, true},
        {3, "$450.00", kAreaX + kAmountX + kAmountWidth, kAreaY + 4 * kLineHeight, true},
    };
    for (int page = 1; page <= kPages; ++page) expected.push_back({page, "Page", kFooterX + kPageLabelX, kFooterY, false});
    for (const auto& e : expected) {
        SCOPED_TRACE(e.text + " on page " + std::to_string(e.page));
        const auto words = wordsOf(pdf_, e.page);
        const Word* w = findWord(words, e.text);
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(e.rightEdge ? w->xMax : w->xMin, points(e.x), kTolerance);
        EXPECT_NEAR(w->yMin, points(e.y), kTolerance);
    }
    // The page's number follows "Page" on the footer's line.
    for (int page = 1; page <= kPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const auto words = wordsOf(pdf_, page);
        const Word* label = findWord(words, "Page");
        ASSERT_NE(label, nullptr);
        const auto number = std::find_if(words.begin(), words.end(), [&](const Word& w) {
            return w.text == std::to_string(page) && std::abs(w.yMin - label->yMin) < kTolerance;
        });
        ASSERT_NE(number, words.end());
        EXPECT_GT(number->xMin, label->xMax);
    }
}

// A TAB or line break stored in a name prints as a blank: the name's words
// stand on its one line, with no box or stray character between them.
TEST_F(ReportToPdf, ControlCharactersInATextPrintAsBlanks) {
    ASSERT_TRUE(generated_);
    const auto words = wordsOf(pdf_, 2);
    const Word* tab = findWord(words, "Tab");
    const Word* and_ = findWord(words, "and");
    const Word* brk = findWord(words, "Break");
    ASSERT_TRUE(tab && and_ && brk) << pdftest::pageText(pdf_, 2);
    EXPECT_NEAR(and_->yMin, tab->yMin, 0.5);
    EXPECT_NEAR(brk->yMin, tab->yMin, 0.5);
    EXPECT_LT(tab->xMax, and_->xMin);
    EXPECT_LT(and_->xMax, brk->xMin);
    for (const Word& w : words)
        for (unsigned char c : w.text) EXPECT_GE(c, 0x20) << "a control character in \"" << w.text << "\"";
    EXPECT_EQ(pdftest::pageText(pdf_, 2).find("\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(ReportToPdf, ShippedFontsAreEmbeddedAndUnicodeTextReadsBack) {
    ASSERT_TRUE(generated_);
    EXPECT_NE(pdftest::pageText(pdf_, 2).find(std::string(kLodz) + " Supply"), std::string::npos)
        << pdftest::pageText(pdf_, 2);

    // pdffonts: name, type (may hold blanks), encoding, then emb, sub, uni,
    // object and generation; the columns are read from the end.
    const auto fonts = runTool({"pdffonts", pdf_});
    ASSERT_EQ(fonts.status, 0) << fonts.output;
    std::map<std::string, std::string> embedded;  // font name without its subset tag -> emb
    std::istringstream lines(fonts.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<std::string> columns{std::istream_iterator<std::string>(in), {}};
        if (columns.size() < 7) continue;
        const std::string& name = columns.front();
        embedded[name.substr(name.find('+') + 1)] = columns[columns.size() - 5];
    }
    for (const char* face : {"LiberationSans", "LiberationSerif", "LiberationSerif-Bold"}) {
        ASSERT_TRUE(embedded.contains(face)) << face << "\n" << fonts.output;
        EXPECT_EQ(embedded[face], "yes") << face << "\n" << fonts.output;
    }
}

}  // namespace
