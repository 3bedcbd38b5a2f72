// The 1099-MISC, 1099-INT and 1096 forms printed for a small company and
// read back from their PDFs by pdftotext, qpdf and pdffonts: the forms'
// places on preprinted stock, the copies drawn on blank paper with the
// recipient instructions, the samples for alignment, and the 1096's marks.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/opened_files.h"
#include "vlmap/reports/reports_fixture.h"
#include "vlmap/tax1099/laser_forms.h"
#include "vlmap/tax1099/print_1099_forms.h"
#include "vlmap/tax1099/recipient_instructions.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace {

using namespace vlmap::tax1099;
using ::testing::HasSubstr;

constexpr double kPoint = 72.0 / 1000;  // points per thousandth of an inch
constexpr int kYear = 2025;

// The words of a page joined into lines: words of one baseline, left to right.
struct Line {
    double x, y;
    std::string text;
};
std::vector<Line> linesOf(const std::vector<pdftest::Word>& words) {
    std::vector<pdftest::Word> sorted = words;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return std::lround(a.yMax * 4) != std::lround(b.yMax * 4) ? a.yMax < b.yMax : a.xMin < b.xMin;
    });
    std::vector<Line> lines;
    double lastRight = 0;
    for (const pdftest::Word& w : sorted) {
        // A new line at a new baseline or a gap wider than a few blanks (the next column).
        if (lines.empty() || std::abs(lines.back().y - w.yMax) > 0.3 || w.xMin - lastRight > 12)
            lines.push_back({w.xMin, w.yMax, w.text});
        else
            lines.back().text += " " + w.text;
        lastRight = w.xMax;
    }
    return lines;
}

// The first line starting with `text`; none when there is none.
const Line* lineStarting(const std::vector<Line>& lines, const std::string& text) {
    for (const Line& l : lines)
        if (l.text.rfind(text, 0) == 0) return &l;
    return nullptr;
}

std::vector<const pdftest::Word*> wordsReading(const std::vector<pdftest::Word>& words, const std::string& text) {
    std::vector<const pdftest::Word*> found;
    for (const pdftest::Word& w : words)
        if (w.text == text) found.push_back(&w);
    return found;
}

struct Vendor {
    uint32_t id;
    std::string name;
    uint8_t form = 1;
    uint8_t box = 7;
    const char* amount = "1000.00";
    std::function<void()> more{};
};

class LaserForms1099 : public reportstest::ReportsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open({&SYS, &APV, &APH, &GLL}));
        vlmtest::OpenedFiles files{&SYS, &GLL};
        SYS.CLEAR();
        SYS.COMPANYNAME = "Harbour Builders";
        SYS.ADDRESS1 = "12 Quay Street";
        SYS.City = "Portland";
        SYS.State = "OR";
        SYS.ZipCode = "97201";
        SYS.PHONE = "503-555-0199";
        SYS.FAX = "503-555-0198";
        SYS.FEDTAXID = "12-3456789";
        SYS.Minimum1099 = rt::Decimal::fromText("600.00");
        ASSERT_EQ(SYS.ADD(), 0) << rt::ERROR();
        GLL.CLEAR();
        GLL.ReportTitle = "Register";
        GLL.Orientation = "L";  // the forms' pages never turn for the register's formats
        ASSERT_EQ(GLL.ADD(), 0) << rt::ERROR();
        ModYear = kYear;
        ModAlignment = 0;
        MISCTOTAL = INTTOTAL = rt::Decimal();
        MISCCOUNT = INTCOUNT = 0;
        MISCPRINTED = INTPRINTED = "";
        settings([] {});
    }
    void TearDown() override {
        ModAlignment = 0;
        reportstest::ReportsTest::TearDown();
    }

    // The "1099 Limits" record, replaced by one shaped by `shape`, its number in REPORTFILTER.
    void settings(const std::function<void()>& shape) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.Report = kLimits1099;
        if (APL.GET(APL.key("KEYREPORT")) == 0) ASSERT_EQ(APL.DELETE(), 0);
        APL.CLEAR();
        APL.Report = kLimits1099;
        APL.ReportTitle = "Limit for Printing 1099s";
        APL.ReportFormat = "OR";
        APL.NameFrom = "OR-778899";
        APL.InvoicePrintOrder = "N";
        APL.JobFrom = "Normal";
        APL.JobTo = "Normal";
        APL.NameTo = "Normal";
        shape();
        ASSERT_EQ(APL.ADD(), 0) << rt::ERROR();
        REPORTFILTER = std::to_string(APL.LimitID);
    }

    static void add(const Vendor& v) {
        vlmtest::OpenedFiles files{&APV, &APH};
        APV.CLEAR();
        APV.VendorID = v.id;
        APV.VendorName = v.name;
        APV.Address = "1 Main St";
        APV.City = "Salem";
        APV.State = "OR";
        APV.Zip = "97301";
        APV.Print1099 = v.form;
        APV.Print1099Box = v.box;
        APV.FederalID = "123-45-6789";
        APH.CLEAR();
        APH.RecordID = v.id;
        APH.VendorID = v.id;
        APH.Year = kYear;
        APH.Amount = rt::Decimal::fromText(v.amount);
        if (v.more) v.more();
        ASSERT_EQ(APV.ADD(), 0) << rt::ERROR();
        ASSERT_EQ(APH.ADD(), 0) << rt::ERROR();
        TAGQUE.TAGQUE = v.id;
        TAGQUE.add();
    }

    // Runs `procedure` through the previewer into a PDF, answering the load
    // messages `loads`; the PDF holds up to qpdf and embeds its fonts.
    std::string printed(void (*procedure)(), const std::string& name, const std::vector<std::string>& loads = {}) {
        const std::string pdf = dir.file(name);
        user.window("Generating Report");
        for (const std::string& load : loads) user.answer(1, load);
        user.window("Print Preview")
            .press("?Extra:2")
            .press("?Close")
            .answerFile(pdf)
            .answer(2, "Do you wish to view the PDF file when it is created?")
            .window("Generating PDF");
        procedure();
        EXPECT_EQ(pdftest::runTool({"qpdf", "--check", pdf}).status, 0);
        EXPECT_THAT(pdftest::runTool({"pdffonts", pdf}).output, HasSubstr("LiberationSans"));
        EXPECT_THAT(pdftest::infoValue(pdf, "Page size"), HasSubstr("612 x 792"));
        return pdf;
    }
};

TEST(FormTexts, MaskingAndPrintHeights) {
    const std::pair<const char*, const char*> ids[] = {
        {"123-45-6789", "XXX-XX-6789"}, {"12-3456789", "XX-XXX6789"}, {" 987654321 ", "XXXXX4321"},
        {"AB-1234567", "AB-XXX4567"},   {"1234", "1234"},             {"12", "12"},
    };
    for (const auto& [id, masked] : ids) EXPECT_EQ(MaskedRecipientID(id), masked) << id;
    const std::pair<const char*, int> heights[] = {{"Highest", 3}, {"Higher", 4}, {"Normal", 5}, {"Lower", 6},
                                                   {"Lowest", 7},  {"", 0},       {"normal", 0}};
    for (const auto& [height, spacers] : heights) EXPECT_EQ(SpacersAbove(height), spacers) << height;
}

// Three vendors over the minimum in name order on preprinted stock: upper
// form, lower form, a new page, upper form. The upper form starts below the
// spacers of the print height (5 x 94 "Normal", 3 x 94 "Highest", none for
// a blank height), the lower one after eight spacers and two more; "Space
// between forms" 5 makes each form 100 taller. The vendor under the
// minimum, the INT vendor and the untagged one get no form.
TEST_F(LaserForms1099, PreprintedFormsTakeTheirPlacesOnTheSheet) {
    add({.id = 30, .name = "Walnut Paving", .amount = "600.00"});
    add({.id = 10, .name = "Smith;John", .box = 1, .amount = "1500.00", .more = [] {
             APV.DBA = 1;
             APV.DBAName = "John Smith Painting";
             APV.Address2 = "Suite 9";
             APH.Box7 = rt::Decimal::fromText("100.00");
         }});
    add({.id = 20, .name = "Birch Supply", .amount = "2000.00"});
    add({.id = 40, .name = "Small Jobs", .amount = "599.99"});
    add({.id = 50, .name = "Harbor Bank", .form = 2, .box = 1});
    struct Case {
        const char* height;
        int32_t spacing;
        int upper, lower;  // the forms' tops
    };
    const Case cases[] = {{"Normal", 0, 470, 470 + 4560 + 10 * 94},
                          {"Highest", 0, 282, 282 + 4560 + 10 * 94},
                          {"", 0, 0, 4560 + 10 * 94},
                          {"Normal", 5, 470, 470 + 4660 + 10 * 94}};
    std::optional<double> ascent;  // how far a 10-point word's top lies below its field's
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " " + std::to_string(c.spacing));
        settings([&c] {
            APL.InvoicePrintOrder = "A";
            APL.JobFrom = c.height;
            APL.BarColor = c.spacing;
        });
        MISCTOTAL = rt::Decimal();
        const std::string pdf = printed(Print1099MiscLaser, "misc.pdf",
                                        {"The program will now print 1099-Misc forms for 3 vendors.|At two vendors per "
                                         "page, this will require 2 forms."});
        ASSERT_EQ(pdftest::pageCount(pdf), 2);
        EXPECT_EQ(MISCCOUNT, 3);
        EXPECT_EQ(MISCTOTAL.value().toText(2), "4200.00");  // 1500 in box 1 and the stored 100 in box 7
        EXPECT_EQ(MISCPRINTED.str(), "X");
        const std::vector<pdftest::Word> words = pdftest::pageWords(pdf);
        const std::vector<const pdftest::Word*> payers = wordsReading(words, "Harbour");
        ASSERT_EQ(payers.size(), 2u);
        if (!ascent) ascent = payers[0]->yMin - (c.upper + 354) * kPoint;
        EXPECT_NEAR(payers[0]->yMin - *ascent, (c.upper + 354) * kPoint, 1.0);
        EXPECT_NEAR(payers[1]->yMin - *ascent, (c.lower + 354) * kPoint, 1.0);
        EXPECT_NEAR(payers[0]->xMin, 865 * kPoint, 1.0);
        // Birch (upper form): no dba and one address line, so its name and
        // street take the places of the lines below them.
        auto topOf = [&](const char* word, int below) -> double {
            for (const pdftest::Word* w : wordsReading(words, word))
                if (w->yMin > below * kPoint) return w->yMin - *ascent;
            ADD_FAILURE() << word;
            return 0;
        };
        EXPECT_NEAR(topOf("Birch", c.upper), (c.upper + 2385) * kPoint, 1.0);
        EXPECT_NEAR(topOf("Main", c.upper), (c.upper + 2865) * kPoint, 1.0);
        // John Smith (lower form): the business name, "dba" and the name
        // turned, two address lines in their own places.
        EXPECT_NEAR(topOf("Painting", c.lower), (c.lower + 2208) * kPoint, 1.0);
        EXPECT_NEAR(topOf("dba", c.lower), (c.lower + 2385) * kPoint, 1.0);
        EXPECT_NEAR(topOf("Main", c.lower), (c.lower + 2698) * kPoint, 1.0);
        EXPECT_NEAR(topOf("Suite", c.lower), (c.lower + 2865) * kPoint, 1.0);
        const std::vector<Line> lines = linesOf(words);
        ASSERT_NE(lineStarting(lines, "dba John Smith"), nullptr);
        // Its whole amount in box 1, the stored box 7 beside it; the state and its number.
        const std::string page1 = pdftest::pageText(pdf, 1);
        for (const char* text : {"1 500.00", "100.00", "2 000.00", "OR-778899", "123-45-6789"})
            EXPECT_THAT(page1, HasSubstr(text));
        const std::string page2 = pdftest::pageText(pdf, 2);
        EXPECT_THAT(page2, HasSubstr("Walnut Paving"));
        for (const char* absent : {"Small", "Harbor"}) EXPECT_THAT(page1 + page2, ::testing::Not(HasSubstr(absent)));
    }
}

}  // namespace
