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
#include "vlmap/frame/road/report_readback.h"
#include "vlmap/tax1099/form_drawing.h"
#include "vlmap/tax1099/laser_forms.h"
#include "vlmap/tax1099/print_1099_forms.h"
#include "vlmap/tax1099/recipient_instructions.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace {

using namespace vlmap::tax1099;
using ::testing::HasSubstr;

constexpr double kPoint = 72.0 / 1000;  // points per thousandth of an inch
constexpr int kYear = 2025;

// A word as printed: pdftotext writes marks as XML entities.
std::string printedText(std::string text) {
    const std::pair<std::string, std::string> entities[] = {
        {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, mark] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, entity.size(), mark);
    return text;
}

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
        if (lines.empty() || std::abs(lines.back().y - w.yMax) > 0.3 || w.xMin - lastRight > 8)
            lines.push_back({w.xMin, w.yMax, printedText(w.text)});
        else
            lines.back().text += " " + printedText(w.text);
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
        if (APL.GET(APL.key("KEYREPORT")) == 0) { ASSERT_EQ(APL.DELETE(), 0); }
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
        reporttest::ReportReadback::savePreview(user.window("Print Preview"), pdf);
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

// Each head of the instructions opens a line at its column's left edge.
void expectInstructionHeads(const std::vector<Line>& lines, const RecipientInstructions& text, int leftX, int rightX) {
    for (const auto& [column, x] : {std::pair{text.left, leftX}, std::pair{text.right, rightX}})
        for (const InstructionParagraph& p : column) {
            if (p.head.empty()) continue;
            const Line* l = lineStarting(lines, std::string(p.head));
            ASSERT_NE(l, nullptr) << p.head;
            EXPECT_NEAR(l->x, x * kPoint, 1.0) << p.head;
        }
}

// The instructions fit their half page: the last line of each column
// ends above the band's foot.
TEST(RecipientInstructionTexts, FitTheirBands) {
    struct Case {
        RecipientInstructions text;
        int leftX, rightX, top, width, foot;
        double points;
    };
    const Case cases[] = {{MiscInstructions(), 677, 4490, 615, 3650, 5500, 8},
                          {IntInstructions(), 510, 4354, 5906, 3700, 11000, 7}};
    for (const Case& c : cases)
        for (const auto& [column, x] : {std::pair{c.text.left, c.leftX}, std::pair{c.text.right, c.rightX}}) {
            int last = 0;
            const auto lines = InstructionColumn(column, x, c.top, c.width, 115, c.points, &last);
            EXPECT_GT(lines.size(), column.size());
            EXPECT_LE(last + 115, c.foot) << column.front().head;
        }
}

// Blank paper with the instructions: each vendor a page, its two copies
// side by side on the upper half, every field of the right copy 4062
// further right, the recipient's number masked; the instructions below.
TEST_F(LaserForms1099, BlankPaperDrawsBothCopiesAndTheInstructions) {
    add({.id = 1, .name = "Birch Supply", .box = 99, .amount = "900.00", .more = [] {
             APH.Box1 = rt::Decimal::fromText("400.00");
             APH.Box7 = rt::Decimal::fromText("1500.00");
         }});
    add({.id = 2, .name = "Cole Paving", .amount = "700.00", .more = [] { APV.FederalID = "98-7654321"; }});
    settings([] {
        APL.Overpayments = 1;
        APL.SelectedRef = 1;
        APL.PayStatusUnposted = 1;
    });
    const std::string pdf = printed(Print1099MiscLaser, "blank.pdf",
                                    {"The program will now print 4-up 1099-Misc forms for 2 vendors.|Please load the "
                                     "printer with blank paper for this operation"});
    ASSERT_EQ(pdftest::pageCount(pdf), 2);
    EXPECT_EQ(MISCTOTAL.value().toText(2), "2600.00");  // box 99 as stored, Cole's 700 in box 7
    const std::vector<pdftest::Word> words = pdftest::pageWords(pdf);
    const std::vector<Line> lines = linesOf(words);
    // Payer, recipient and the year in both copies, a point apart at most.
    const std::vector<const pdftest::Word*> payers = wordsReading(words, "Harbour");
    const std::vector<const pdftest::Word*> recipients = wordsReading(words, "Birch");
    const std::vector<const pdftest::Word*> numbers = wordsReading(words, "XXX-XX-6789");
    ASSERT_EQ(payers.size(), 2u);
    ASSERT_EQ(recipients.size(), 2u);
    ASSERT_EQ(numbers.size(), 2u);
    const double ascent = payers[0]->yMin - 1333 * kPoint;  // a 7-point word's top below its field's
    EXPECT_NEAR(ascent, 1.5, 1.5);
    for (int copy = 0; copy < 2; ++copy) {
        const double dx = copy * 4062 * kPoint;
        EXPECT_NEAR(payers[copy]->xMin, 615 * kPoint + dx, 1.0);
        EXPECT_NEAR(recipients[copy]->xMin, 615 * kPoint + dx, 1.0);
        EXPECT_NEAR(recipients[copy]->yMin - ascent, 2500 * kPoint, 1.0);
        EXPECT_NEAR(numbers[copy]->xMin, 2417 * kPoint + dx, 1.0);
        EXPECT_NEAR(numbers[copy]->yMin - ascent, 2167 * kPoint, 1.0);
    }
    for (const char* text : {"Copy B For Recipient", "Copy 2", "To be filed with", "1,500.00",
                             "400.00", "(keep for your records)", "Instructions for Recipients"})
        EXPECT_NE(lineStarting(lines, text), nullptr) << text;
    EXPECT_EQ(wordsReading(words, "1099-MISC").size(), 2u);
    EXPECT_EQ(wordsReading(words, "2025").size(), 2u);
    EXPECT_EQ(wordsReading(words, "123-45-6789").size(), 0u);
    expectInstructionHeads(lines, MiscInstructions(), 677, 4490);
    for (const pdftest::Word* head : wordsReading(words, "Instructions"))
        EXPECT_GT(head->yMin, 5500 * kPoint) << "the instructions on the lower half";
    EXPECT_THAT(pdftest::pageText(pdf, 2), HasSubstr("XX-XXX4321"));
}

// The samples for aligning the stock: two forms of sample texts on one
// sheet of blank paper, no load message, no vendor's data, the year 0;
// the company's record in its buffer as it was.
TEST_F(LaserForms1099, AlignmentPrintsTwoSamples) {
    add({.id = 1, .name = "Birch Supply"});
    settings([] { APL.Overpayments = 1; });
    ModAlignment = 1;
    const std::string pdf = printed(Print1099MiscLaser, "align.pdf");
    ASSERT_EQ(pdftest::pageCount(pdf), 1);
    const std::vector<pdftest::Word> words = pdftest::pageWords(pdf);
    const std::vector<Line> lines = linesOf(words);
    EXPECT_EQ(wordsReading(words, "Birch").size(), 0u);
    EXPECT_EQ(wordsReading(words, "Harbour").size(), 0u);
    for (const char* text : {"Company Name", "Vendor Name", "Vendor DBA Name", "Company City, ST 99999-9999",
                             "Vendor City, ST 99999-9999", "(999) 999-9999"})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; }), 4)
            << text;
    EXPECT_EQ(wordsReading(words, "99,999.99").size(), 4u * 11);
    EXPECT_EQ(wordsReading(words, "99999999").size(), 4u);
    EXPECT_EQ(wordsReading(words, "0").size(), 4u);  // the year
    EXPECT_EQ(MISCCOUNT, 2);
    EXPECT_EQ(MISCTOTAL.value().toText(2), "2599999.74");  // 2 x 13 x 99,999.99: box 4 is tax withheld
    vlmtest::OpenedFiles files{&SYS};
    EXPECT_EQ(SYS.COMPANYNAME.str(), "Harbour Builders");
}

// The 1099-INT self-mailer: one page a vendor, Copy B drawn on the upper
// half with boxes 10 and 11 and the text of box 7, the second address line
// left off; the instructions on the lower half. A MISC vendor tagged with
// them gets no form.
TEST_F(LaserForms1099, IntSelfMailerOnePageEachWithInstructions) {
    add({.id = 5, .name = "Harbor Bank", .form = 2, .box = 99, .amount = "1080.00", .more = [] {
             APV.Address2 = "Floor 3";
             APH.Box1 = rt::Decimal::fromText("1000.00");
             APH.Box7String = "Canada";
             APH.Box10 = rt::Decimal::fromText("50.00");
             APH.Box11 = rt::Decimal::fromText("30.00");
         }});
    add({.id = 6, .name = "Lee;Mary", .form = 2, .box = 1, .amount = "5000.00"});
    add({.id = 7, .name = "Birch Supply"});
    settings([] { APL.Overpayments = 1; });
    const std::string pdf = printed(Print1099IntLaser, "int.pdf",
                                    {"The program will now 1099-Int Copy B forms for 2 vendors.|Please load the printer "
                                     "with blank paper for this operation"});
    ASSERT_EQ(pdftest::pageCount(pdf), 2);
    EXPECT_EQ(INTCOUNT, 2);
    EXPECT_EQ(INTTOTAL.value().toText(2), "6080.00");
    EXPECT_EQ(MISCCOUNT, 0);
    const std::vector<pdftest::Word> words = pdftest::pageWords(pdf);
    const std::vector<Line> lines = linesOf(words);
    const pdftest::Word* payer = wordsReading(words, "Harbour")[0];
    const double ascent = payer->yMin - 646 * kPoint;
    EXPECT_NEAR(payer->xMin, 656 * kPoint, 1.0);
    const pdftest::Word* recipient = wordsReading(words, "Harbor")[0];
    EXPECT_NEAR(recipient->xMin, 656 * kPoint, 1.0);
    EXPECT_NEAR(recipient->yMin - ascent, 2625 * kPoint, 1.0);
    const pdftest::Word* number = wordsReading(words, "123-45-6789")[0];
    EXPECT_NEAR(number->xMin, 2354 * kPoint, 1.0);
    EXPECT_NEAR(number->yMin - ascent, 1990 * kPoint, 1.0);
    for (const char* text : {"1,000.00", "50.00", "30.00", "Canada", "Copy B", "Interest Income",
                             "Instructions for Recipient", "Salem, OR 97301"})
        EXPECT_NE(lineStarting(lines, text), nullptr) << text;
    EXPECT_TRUE(wordsReading(words, "Floor").empty());
    expectInstructionHeads(lines, IntInstructions(), 510, 4354);
    EXPECT_THAT(pdftest::pageText(pdf, 2), HasSubstr("Mary Lee"));
    EXPECT_THAT(pdftest::pageText(pdf, 2), HasSubstr("5,000.00"));
}

// Both summaries, the MISC one first, each with its count, total and mark;
// "Checkbox Nudge" moves the two marks by tenths of an inch, the
// final-return mark stays; "Lowest" starts each form 4 x 107 down.
TEST_F(LaserForms1099, Summary1096ForBothFormsWithItsMarksNudged) {
    MISCCOUNT = 3;
    MISCTOTAL = rt::Decimal::fromText("4200.00");
    INTCOUNT = 2;
    INTTOTAL = rt::Decimal::fromText("6080.00");
    WHICH1096 = 'B';
    std::optional<double> ascent;
    for (const int nudge : {2, -1}) {
        SCOPED_TRACE(nudge);
        settings([nudge] {
            APL.NameTo = "Lowest";
            APL.DuplicateNumber = 1;
            APL.LienCPFilename = "Pat Clerk";
            Limits1099::setNudge(nudge);
        });
        const std::string pdf = printed(Print1096, "1096.pdf");
        ASSERT_EQ(pdftest::pageCount(pdf), 2);
        struct Page {
            const char* count;
            const char* total;
            int markX, markY;
        };
        const Page pages[] = {{"3", "4,200.00", 1146, 4250}, {"2", "6,080.00", 6950, 3583}};
        for (int page = 0; page < 2; ++page) {
            const std::vector<pdftest::Word> words = pdftest::pageWords(pdf, page + 1);
            const pdftest::Word* filer = wordsReading(words, "Harbour")[0];
            if (!ascent) ascent = filer->yMin - (250 + 428 + 781) * kPoint;
            EXPECT_NEAR(filer->yMin - *ascent, (250 + 428 + 781) * kPoint, 1.0);
            EXPECT_NEAR(filer->xMin, (500 + 437) * kPoint, 1.0);
            std::vector<const pdftest::Word*> marks = wordsReading(words, "X");
            ASSERT_EQ(marks.size(), 2u);
            std::sort(marks.begin(), marks.end(), [](auto a, auto b) { return a->yMin < b->yMin; });
            EXPECT_NEAR(marks[0]->xMin, (500 + 6948) * kPoint, 1.0);  // the final return
            EXPECT_NEAR(marks[1]->xMin, (500 + pages[page].markX + nudge * 100) * kPoint, 1.0);
            EXPECT_NEAR(marks[1]->yMin - *ascent, (250 + 428 + pages[page].markY) * kPoint, 1.0);
            const std::vector<Line> lines = linesOf(words);
            for (const char* text : {pages[page].total, "0.00", "Pat Clerk", "Portland, OR 97201", "503-555-0198"})
                EXPECT_NE(lineStarting(lines, text), nullptr) << text;
            EXPECT_FALSE(wordsReading(words, pages[page].count).empty());
        }
    }
    EXPECT_EQ(COUNT1099, 2);
    EXPECT_EQ(INTPRINTED.str(), "X");
    EXPECT_EQ(MISCPRINTED.str(), "");
}

// Federal income tax withheld (box 4 of either form) is tax, not an amount
// reported: the 1096's box 5 adds every other box of the forms printed.
TEST_F(LaserForms1099, The1096sTotalLeavesTheTaxWithheldOut) {
    add({.id = 1, .name = "Birch Supply", .box = 99, .amount = "1500.00", .more = [] {
             APH.Box1 = rt::Decimal::fromText("1000.00");
             APH.Box4 = rt::Decimal::fromText("240.00");
             APH.Box7 = rt::Decimal::fromText("500.00");
         }});
    add({.id = 2, .name = "Harbor Bank", .form = 2, .box = 99, .amount = "800.00", .more = [] {
             APH.Box1 = rt::Decimal::fromText("800.00");
             APH.Box4 = rt::Decimal::fromText("192.00");
         }});
    settings([] { APL.Overpayments = 1; });
    printed(Print1099MiscLaser, "misc.pdf",
            {"The program will now print 4-up 1099-Misc forms for 1 vendor.|Please load the printer with blank paper "
             "for this operation"});
    printed(Print1099IntLaser, "int.pdf",
            {"The program will now 1099-Int Copy B forms for 1 vendor.|Please load the printer with blank paper for "
             "this operation"});
    EXPECT_EQ(MISCTOTAL.value().toText(2), "1500.00");
    EXPECT_EQ(INTTOTAL.value().toText(2), "800.00");
    WHICH1096 = 'B';
    const std::string pdf = printed(Print1096, "1096.pdf");
    for (auto [page, total] : {std::pair{1, "1,500.00"}, {2, "800.00"}}) {
        const std::vector<Line> lines = linesOf(pdftest::pageWords(pdf, page));
        EXPECT_NE(lineStarting(lines, total), nullptr) << total;
    }
}

// The load message names the vendors and the sheets of preprinted forms
// they need, in the singular for one.
TEST_F(LaserForms1099, LoadMessagesCountVendorsAndSheets) {
    struct Case {
        void (*procedure)();
        uint8_t form;
        int vendors;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {Print1099MiscLaser, 1, 1, "Load 1099-Misc Forms",
         "The program will now print 1099-Misc forms for 1 vendor.|At two vendors per page, this will require 1 form."},
        {Print1099IntLaser, 2, 1, "Load 1099-Int Forms",
         "The program will now print 1099-Int forms for 1 vendor.|At two forms per page, this will require 1 form."},
        {Print1099IntLaser, 2, 5, "Load 1099-Int Forms",
         "The program will now print 1099-Int forms for 5 vendors.|At two forms per page, this will require 3 forms."},
    };
    uint32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TAGQUE.free();
        for (int i = 0; i < c.vendors; ++i) add({.id = ++id, .name = "Vendor " + std::to_string(id), .form = c.form});
        // A PDF of its own per case: one report's PDF is no earlier PDF of
        // another, and writing over it would ask first.
        const std::string pdf = printed(c.procedure, "load" + std::to_string(id) + ".pdf", {c.message});
        EXPECT_EQ(pdftest::pageCount(pdf), (c.vendors + 1) / 2);
        const auto& shown = user.messages();
        const auto load = std::find_if(shown.rbegin(), shown.rend(), [](const auto& m) { return m.title.rfind("Load", 0) == 0; });
        ASSERT_NE(load, shown.rend());
        EXPECT_EQ(load->text, c.message);
        EXPECT_EQ(load->title, c.title);
    }
}

// A year its box cannot hold (DECIMAL(11,2)) is refused when the vendors are
// queued, naming the vendor and the box, as the e-file refuses it: nothing
// is printed and nothing stops the window.
TEST_F(LaserForms1099, AYearTooLargeForItsBoxIsRefusedByVendorAndBox) {
    add({.id = 1, .name = "Acme Rentals"});
    add({.id = 2, .name = "Mega Towers", .box = 3, .amount = "1000000000.00"});
    user.window("Generating Report")
        .answer(1, "The 1099 forms cannot be printed:|Vendor 2 (Mega Towers): box 3 holds 1000000000.00, more than "
                   "its field takes");
    Print1099MiscLaser();
    ASSERT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_EQ(MISCCOUNT, 0);
    EXPECT_TRUE(MISCTOTAL.value().isZero());
}

}  // namespace
