// A small report on the format kit: one column list, printed to a PDF that
// outside tools read back, and exported; the header, the footer's twelve
// parameter lines, the bars and the company's generic mode.

#include "vlmap/frame/road/format_report.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "road_fixture.h"
#include "runtime/files.h"
#include "runtime/report/report.h"
#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/misc/limits_description.h"
#include "support/folder_files.h"
#include "support/module_company.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/frame/road/report_readback.h"

namespace formatreporttest {
namespace {

namespace fs = std::filesystem;
using vlmap::InGeneric;
using vlmap::ReportColumn;

constexpr int kGenericShift = 2000;
constexpr rt::Colour kBar = 0xC0C0C0;

struct SampleRow {
    std::string name;
    rt::Decimal gross, retention, net;
};

const std::vector<SampleRow>& sampleRows() {
    static const std::vector<SampleRow> rows = [] {
        std::vector<SampleRow> r;
        for (int i = 1; i <= 7; ++i) {
            const rt::Decimal gross = rt::Decimal::fromText(std::to_string(i * 1000 + i) + ".25");
            const rt::Decimal retention = rt::Decimal::fromText(std::to_string(i * 10) + ".50");
            r.push_back({"Vendor" + std::to_string(i), gross, retention, gross - retention});
        }
        r.back().net = -r.back().net;  // a negative amount keeps its sign in both
        return r;
    }();
    return rows;
}

// The parameter lines the report adds after the format's description: enough
// to fill the footer, and one list cut to the footer's width.
std::vector<std::string> extraLines() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 12; ++i) lines.push_back("Extra" + std::to_string(i));
    std::string list = "Jobs:";
    for (int i = 0; i < 20; ++i) list += " JOB" + std::to_string(100 + i);
    lines.push_back(vlmap::CutParameterLine(list));
    return lines;
}

class SampleReport : public vlmap::FormatReport {
public:
    explicit SampleReport(vlmap::FormatIdFrom from = vlmap::FormatIdFrom::ReportFilter)
        : FormatReport({.road = {.procedure = "PrintSample", .pdfName = "\\Sample Report.pdf", .exports = true},
                        .format = vlmap::GLLimitsFormat(),
                        .title = "Sample Report",
                        .idFrom = from,
                        .genericShift = kGenericShift},
                       columns()) {}

    std::vector<rt::Colour> shades;  // the row band's background at each row

private:
    std::vector<ReportColumn> columns() {
        auto amount = [this](rt::Decimal SampleRow::*field) {
            return [this, field] { return vlmap::ExportAmount(row_.*field); };
        };
        return {{.heading = "Name", .x = 0, .width = 1500, .text = [this] { return row_.name; }},
                {.heading = "Gross", .x = 2000, .width = 1500, .right = true, .generic = InGeneric::Hide,
                 .text = amount(&SampleRow::gross)},
                {.heading = "Retention", .x = 4000, .width = 1500, .right = true, .generic = InGeneric::Hide,
                 .text = amount(&SampleRow::retention)},
                {.heading = "Net", .x = 5500, .width = 1500, .right = true, .generic = InGeneric::Move,
                 .text = amount(&SampleRow::net)}};
    }
    void Body() override {
        for (const SampleRow& r : sampleRows()) {
            row_ = r;
            PrintRow();
            shades.push_back(ThisReport().band(vlmap::kRowBand).background);
        }
    }
    std::vector<std::string> MoreParameterLines() override { return extraLines(); }

    SampleRow row_;
};

// The sample's rows with bands of its own between them: a block of totals
// that prints unshaded over four export lines (the third without cells, the
// last an empty cell), and a note whose line is left out when it is empty.
class BandsReport : public vlmap::FormatReport {
public:
    BandsReport()
        : FormatReport({.road = {.procedure = "PrintSample", .pdfName = "\\Sample Report.pdf", .exports = true},
                        .format = vlmap::GLLimitsFormat(),
                        .title = "Sample Report"},
                       {{.heading = "Name", .x = 0, .width = 1500, .text = [this] { return name_; }},
                        {.heading = "Net", .x = 5500, .width = 1500, .right = true,
                         .text = [this] { return vlmap::ExportAmount(net_); }}},
                       bands()) {}

    std::vector<rt::Colour> shades;  // the background of each band printed, in order

private:
    std::vector<vlmap::FormatBand> bands() {
        return {{.band = {.name = "TOTALS", .height = 167,
                          .controls = {rt::field(total_, "n-19.2").at(5500, 0, 1500).right()}},
                 .exported = {vlmap::ExportText(0, "Totals:"), vlmap::ExportAmountCell(3, total_),
                              vlmap::ExportText(2, "Net", 1), {.column = 0, .line = 3}},
                 .bars = false},
                {.band = {.name = "NOTE", .height = 167, .controls = {rt::field(note_).at(0, 0, 3000)}},
                 .exported = {{.column = 1, .text = [this] { return note_; }}},
                 .dropsEmptyLines = true}};
    }
    void print(const char* band) {
        if (band == std::string(vlmap::kRowBand))
            PrintRow();
        else
            PrintBand(band);
        shades.push_back(ThisReport().band(band).background);
    }
    void Body() override {
        for (int i = 1; i <= 4; ++i) {
            name_ = "Vendor" + std::to_string(i);
            net_ = rt::Decimal(static_cast<long long>(i));
            total_ = total_.value() + net_;
            print(vlmap::kRowBand);
            if (i == 2) print("TOTALS");
        }
        print("NOTE");
        note_ = "On hold";
        print("NOTE");
    }

    std::string name_, note_;
    rt::Decimal net_;
    rt::Dec<15, 2> total_;
};

// A report whose title and headings follow its format: the title is worked
// out when the run starts, the headings are the set the format's shape
// picks, and each section's export opens with them under two empty lines
// and the section's line.
class ShapedReport : public vlmap::FormatReport {
public:
    explicit ShapedReport(std::size_t shape)
        : FormatReport(
              {.road = {.procedure = "PrintSample", .pdfName = "\\Sample Report.pdf", .exports = true},
               .format = vlmap::GLLimitsFormat(),
               .title = "Sample Report",
               .runTitle = [] { return rt::CLIP(GLL.ReportTitle.str()) + " by Job"; },
               .rowBand = false,
               .exportAbove = true,
               .exportGap = 2,
               .sectionLine = {{.column = 1, .text = [this] { return section_; }}},
               .shapes = {{"Plain",
                           {{.heading = "Vendor", .x = 0, .width = 1500},
                            {.heading = "Settled", .exported = "Paid Out", .x = 5500, .width = 1500, .right = true}}},
                          {"Aged",
                           {{.heading = "Vendor", .x = 0, .width = 1500},
                            {.heading = "Current", .above = "Aged", .x = 4000, .width = 1000, .right = true},
                            {.heading = "Over 30", .x = 5500, .width = 1000, .right = true}}}},
               .shapeOf = [shape] { return shape; }},
              {},
              std::vector<vlmap::FormatBand>{
                  {.band = {.name = "LINE", .height = 167, .controls = {rt::field(section_).at(0, 0, 1500)}},
                   .exported = {{.column = 0, .text = [this] { return section_; }}}}}) {}

protected:
    bool HeadingsPerSection() const override { return true; }
    void Body() override {
        for (const char* section : {"Job 1", "Job 2"}) {
            section_ = section;
            ExportHeadings();
            PrintBand("LINE");
        }
    }

private:
    std::string section_;
};

class FormatReportTest : public vlmtest::ModuleCompany {
protected:
    FormatReportTest() : ModuleCompany({.who = {.user = "ABC"}, .ownTemp = true, .files = {&GLL, &LL, &ML, &USR, &SYS}}) {}
    void SetUp() override {
        COMPANYNAME = "Harbour Builders";
        REPORTFOOTERMESSAGE = "Kept on file";
        GENERIC = 0;
        ModuleCompany::SetUp();
        if (HasFatalFailure()) return;
        GLO.PRINTPREVIEW = 1;
        GLO.PREVIEWZOOM = 0;
        UNIVERSALREPORT = EMAILME = EXPORTME = 0;
        vlmap::PDFME = 0;
        PDFFILENAME = "";
        RXQUEUE.free();
        RPTLIMITQ.free();
        vlmtest::OpenedFiles files{&GLL};
        GLL.CLEAR();
        GLL.Report = "Sample";
        GLL.ReportTitle = "Sample of May";
        GLL.ColorBars = 1;
        GLL.BarColor = kBar;
        ASSERT_EQ(GLL.ADD(), 0) << rt::ERROR();
        format_ = GLL.record();
        REPORTFILTER = std::to_string(format_.LimitID);
    }
    void TearDown() override {
        ModuleCompany::TearDown();
        GENERIC = 0;
        REPORTFOOTERMESSAGE = "";
    }

    // The footer's lines: the format's description, then the report's own.
    std::vector<std::string> parameterLines() {
        GLL.record() = format_;
        std::vector<std::string> lines = suite::limitsDescription("GLLimits");
        for (const std::string& line : extraLines()) lines.push_back(line);
        return lines;
    }

    // Previews the sample, writes its PDF and its export; the shades of its rows.
    std::vector<rt::Colour> printToPdfAndExport() {
        reporttest::ReportReadback::savePreview(user.window("Generating Report").window("Print Preview"), pdf, exported);
        SampleReport report;
        report.Run();
        EXPECT_EQ(GLOBALRESPONSE, 1);
        return report.shades;
    }

    std::string pdf = dir.file("sample.pdf");
    std::string exported = dir.file("sample.txt");
    GLLIMITSRecord format_{};
};

// Thousandths of an inch on the page, in points.
double points(int thousandths) { return thousandths * 72.0 / 1000.0; }

// The word on the page at (x, y) in points, its left or right edge as told.
const pdftest::Word* wordAt(const std::vector<pdftest::Word>& words, const std::string& text, double x, bool rightEdge,
                            double y = -1) {
    for (const pdftest::Word& w : words) {
        const double edge = rightEdge ? w.xMax : w.xMin;
        if (w.text == text && std::abs(edge - x) < 3 && (y < 0 || std::abs(w.yMin - y) < 5)) return &w;
    }
    return nullptr;
}

// The export's lines read by Python's csv reader as TAB-separated columns.
std::vector<std::vector<std::string>> readExport(const std::string& file) {
    const pdftest::ToolRun read = pdftest::runTool({"python3", "-c", R"(import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    for row in csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE):
        print('\x1f'.join(row))
)",
                                                    file});
    EXPECT_EQ(read.status, 0) << read.output;
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(read.output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> columns;
        std::size_t from = 0;
        for (std::size_t at; (at = line.find('\x1f', from)) != std::string::npos; from = at + 1)
            columns.push_back(line.substr(from, at - from));
        columns.push_back(line.substr(from));
        rows.push_back(columns);
    }
    return rows;
}

// A row stays one row and its cells stay its columns: a TAB, a line break
// or another control character in a vendor's name becomes a blank in the
// export line; only the TABs between the cells stay.
TEST(ExportLines, ControlCharactersInACellAreBlanks) {
    RXQUEUE.free();
    vlmap::AddExportLine({"Acme Supply\r\nWest", "12.50", "Bolt\x1bRentals", "", "", "Total:", "9.00"});
    vlmap::AddExportLine({"Acme\tSupply\r\nWest", "12.50"});
    ASSERT_EQ(RXQUEUE.records(), 2u);
    ASSERT_TRUE(RXQUEUE.get(1));
    EXPECT_EQ(RXQUEUE.RXLINE.str(), "Acme Supply  West\t12.50\tBolt Rentals\t\t\tTotal:\t9.00");
    ASSERT_TRUE(RXQUEUE.get(2));
    EXPECT_EQ(RXQUEUE.RXLINE.str(), "Acme Supply  West\t12.50");
    RXQUEUE.free();
}

TEST_F(FormatReportTest, HeaderFooterBarsAndColumnsPrintAndExportAlike) {
    for (bool generic : {false, true}) {
        SCOPED_TRACE(generic ? "generic" : "job cost");
        GENERIC = generic ? 1 : 0;
        fs::remove(pdf);
        fs::remove(exported);
        const std::vector<rt::Colour> shades = printToPdfAndExport();
        EXPECT_EQ(shades, (std::vector<rt::Colour>{kBar, kBar, kBar, rt::kNoColour, rt::kNoColour, rt::kNoColour,
                                                   kBar}));

        const pdftest::ToolRun check = pdftest::runTool({"qpdf", "--check", pdf});
        EXPECT_EQ(check.status, 0) << check.output;
        const pdftest::ToolRun fonts = pdftest::runTool({"pdffonts", pdf});
        ASSERT_EQ(fonts.status, 0) << fonts.output;
        std::istringstream fontLines(fonts.output);
        int faces = 0;
        for (std::string line; std::getline(fontLines, line);) {
            std::istringstream in(line);
            std::vector<std::string> columns{std::istream_iterator<std::string>(in), {}};
            if (columns.size() < 7 || line.starts_with("name") || line.starts_with("---")) continue;
            ++faces;
            EXPECT_EQ(columns[columns.size() - 5], "yes") << line;
        }
        EXPECT_GT(faces, 0) << fonts.output;

        const std::vector<pdftest::Word> words = pdftest::pageWords(pdf);
        // The header: company, title, the run's date, the column headings.
        EXPECT_TRUE(wordAt(words, "Harbour", points(500), false)) << "company name";
        EXPECT_TRUE(wordAt(words, "Sample", points(500), false)) << "title";
        // The run's date stands without a caption.
        EXPECT_TRUE(std::ranges::none_of(words, [](const pdftest::Word& w) { return w.text == "Run:"; }));
        const int netX = 500 + 5500 + 1500 - (generic ? kGenericShift : 0);
        EXPECT_TRUE(wordAt(words, "Name", points(500), false));
        EXPECT_EQ(wordAt(words, "Gross", points(500 + 2000 + 1500), true) != nullptr, !generic);
        EXPECT_EQ(wordAt(words, "Retention", points(500 + 4000 + 1500), true) != nullptr, !generic);
        EXPECT_TRUE(wordAt(words, "Net", points(netX), true));

        // The footer: twelve parameter lines in three columns of four.
        const std::vector<std::string> lines = parameterLines();
        ASSERT_GE(lines.size(), 13u);
        constexpr int kLimitX[] = {0, 2448, 4948};
        constexpr int kLimitY[] = {0, 156, 313, 469};
        for (std::size_t i = 0; i < 12; ++i) {
            const std::string first = lines[i].substr(0, lines[i].find(' '));
            EXPECT_TRUE(wordAt(words, first, points(500 + kLimitX[i / 4]), false, points(9625 + kLimitY[i % 4])))
                << "parameter line " << i + 1 << ": " << lines[i];
        }
        EXPECT_FALSE(wordAt(words, "GLLimits", points(500), false)) << "the file's name is no parameter line";
        EXPECT_TRUE(wordAt(words, "Page:", points(500 + 3333), false));
        EXPECT_TRUE(wordAt(words, "file", points(500 + 4552 + 2927), true)) << "the footer message";

        // The export, read by a second parser, holds what the page shows.
        const auto rows = readExport(exported);
        ASSERT_EQ(rows.size(), 4 + sampleRows().size() + 2 + 9);
        EXPECT_EQ(rows[0], std::vector<std::string>{"Harbour Builders"});
        EXPECT_EQ(rows[1], std::vector<std::string>{"Sample Report"});
        EXPECT_EQ(rows[3], generic ? (std::vector<std::string>{"Name", "Net"})
                                   : (std::vector<std::string>{"Name", "Gross", "Retention", "Net"}));
        for (std::size_t r = 0; r < sampleRows().size(); ++r) {
            const std::vector<std::string>& row = rows[4 + r];
            const SampleRow& s = sampleRows()[r];
            ASSERT_EQ(row.size(), generic ? 2u : 4u);
            EXPECT_EQ(row.front(), s.name);
            EXPECT_EQ(row.back(), vlmap::ExportAmount(s.net));
            const pdftest::Word* name = wordAt(words, row.front(), points(500), false);
            ASSERT_TRUE(name) << row.front();
            EXPECT_TRUE(wordAt(words, row.back(), points(netX), true, name->yMin)) << row.back();
            if (!generic) {
                EXPECT_TRUE(wordAt(words, row[1], points(500 + 3500), true, name->yMin)) << row[1];
                EXPECT_TRUE(wordAt(words, row[2], points(500 + 5500), true, name->yMin)) << row[2];
            }
        }
        const std::size_t tail = 4 + sampleRows().size();
        EXPECT_EQ(rows[tail + 1], std::vector<std::string>{"Report Parameters:"});
        for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(rows[tail + 2 + i], std::vector<std::string>{lines[i]});
    }
}

// A band of the report's own adds the lines of the cells it declares, each
// cell in its column's place; a block of totals takes no turn in the bars,
// and an empty note adds no line.
TEST_F(FormatReportTest, BandsExportTheLinesTheyDeclareAndTotalsTakeNoBar) {
    reporttest::ReportReadback::savePreview(user.window("Generating Report").window("Print Preview"), pdf, exported);
    BandsReport report;
    report.Run();
    EXPECT_EQ(GLOBALRESPONSE, 1);
    EXPECT_EQ(report.shades, (std::vector<rt::Colour>{kBar, kBar, rt::kNoColour, kBar, rt::kNoColour, rt::kNoColour,
                                                      rt::kNoColour}));
    const auto rows = readExport(exported);
    ASSERT_GE(rows.size(), 13u);
    using Row = std::vector<std::string>;
    EXPECT_EQ(rows[3], (Row{"Name", "Net"}));
    EXPECT_EQ(rows[4], (Row{"Vendor1", "1.00"}));
    EXPECT_EQ(rows[5], (Row{"Vendor2", "2.00"}));
    EXPECT_EQ(rows[6], (Row{"Totals:", "", "", "3.00"}));
    EXPECT_EQ(rows[7], (Row{"", "", "Net"}));
    EXPECT_EQ(rows[8], (Row{""}));
    EXPECT_EQ(rows[9], (Row{""}));
    EXPECT_EQ(rows[10], (Row{"Vendor3", "3.00"}));
    EXPECT_EQ(rows[11], (Row{"Vendor4", "4.00"}));
    EXPECT_EQ(rows[12], (Row{"", "On hold"}));
}

// The page shows the run's title and the picked set's headings alone; each
// section's export opens with the company, that title, two empty lines, the
// section's line and the set's headings as the export words them.
TEST_F(FormatReportTest, TheRunsTitleAndTheShapesHeadingsHeadPageAndExport) {
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        std::size_t shape;
        Rows headings;
        std::vector<std::string> shown, hidden;
    } cases[] = {
        {0, {{"Vendor", "Paid Out"}}, {"Settled"}, {"Current", "Aged", "Over"}},
        {1, {{"", "Aged"}, {"Vendor", "Current", "Over 30"}}, {"Current", "Aged", "Over"}, {"Settled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::string shapedPdf = dir.file("shape" + std::to_string(c.shape) + ".pdf");
        const std::string shapedExport = dir.file("shape" + std::to_string(c.shape) + ".txt");
        reporttest::ReportReadback::savePreview(user.window("Generating Report").window("Print Preview"), shapedPdf,
                                                shapedExport);
        ShapedReport report(c.shape);
        report.Run();
        EXPECT_EQ(GLOBALRESPONSE, 1);
        const std::string page = pdftest::pageText(shapedPdf, 1);
        EXPECT_THAT(page, testing::HasSubstr("Sample of May by Job"));
        for (const std::string& word : c.shown) EXPECT_THAT(page, testing::HasSubstr(word));
        for (const std::string& word : c.hidden) EXPECT_THAT(page, testing::Not(testing::HasSubstr(word)));
        Rows expected;
        for (const char* section : {"Job 1", "Job 2"}) {
            for (const Rows::value_type& row : Rows{{"Harbour Builders"}, {"Sample of May by Job"}, {""}, {""},
                                                    {"", section}})
                expected.push_back(row);
            expected.insert(expected.end(), c.headings.begin(), c.headings.end());
            expected.push_back({section});
        }
        Rows rows = readExport(shapedExport);
        ASSERT_GE(rows.size(), expected.size());
        rows.resize(expected.size());
        EXPECT_EQ(rows, expected);
    }
}

TEST(ParameterLines, AListLineReaching100CharactersIsCutBeforeABlankFromColumn90) {
    struct Case {
        std::string line, cut;
    } cases[] = {
        {std::string(99, 'x'), std::string(99, 'x')},
        {std::string(89, 'x') + " " + std::string(20, 'y'), std::string(89, 'x') + "..."},
        {std::string(95, 'x') + " yy z", std::string(95, 'x') + "..."},
        {std::string(120, 'x'), std::string(100, 'x')},
    };
    for (const Case& c : cases) EXPECT_EQ(vlmap::CutParameterLine(c.line), c.cut) << c.line.size();
}

// The format printed is the one REPORTFILTER or DECIMALVARIABLE names; a
// number naming none, or a text that is no number, prints nothing and says
// how many formats there are.
TEST_F(FormatReportTest, AnIdNamingNoFormatPrintsNothing) {
    struct Case {
        std::string filter;
        bool prints;
    } cases[] = {{"", false}, {"77", false}, {"abc", false}, {"1x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        REPORTFILTER = c.filter;
        user.window("Generating Report").answer(1, "Your Limits have excluded the one record!");
        SampleReport report;
        report.Run();
        EXPECT_EQ(GLOBALRESPONSE, 2);
        EXPECT_TRUE(report.shades.empty());
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
    REPORTFILTER = "";
    DECIMALVARIABLE = rt::Decimal(static_cast<long long>(format_.LimitID));
    SampleReport byNumber(vlmap::FormatIdFrom::DecimalVariable);
    user.window("Generating Report").window("Print Preview").press("?Close");
    byNumber.Run();
    EXPECT_EQ(byNumber.shades.size(), sampleRows().size());
}

}  // namespace
}  // namespace formatreporttest
