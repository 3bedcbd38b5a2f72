/*
 * Feeds small metafiles through the page-drawing class and judges the PDF with outside tools
 * (qpdf, pdffonts, pdftoppm) rather than with the class itself. In most tests a MetafileBuilder
 * writes page files into the fixture's temporary folder, convert() turns them into a PDF, and its
 * words, links or pixels are compared with places worked out from the metafile. Page files count
 * in thousandths of an inch and the PDF in points, so one unit is 0.072 points. The last two tests
 * call the class directly to pin down its return codes and the order of calls it accepts.
 */
#include "vlmap/frame/pdf/pdf_creator_class.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>

#include <gtest/gtest.h>

#include "metafile_builder.h"
#include "runtime/fonts/font_metrics.h"
#include "pdf_tools.h"
#include "support/temp_dir.h"

namespace {

using pdftest::MetafileBuilder;
using pdftest::runTool;
using vlmap::PDFCreatorClass;

// The d is spelled \x64 because it is itself a hex digit: written plainly it would be taken into
// the \xb3 escape before it.
constexpr const char* kLodz = "\xc5\x81\xc3\xb3\x64\xc5\xba Supply";

// What the PDF writer does with each page file: a page of the file's size
// with the file drawn over it.
int convert(const std::vector<std::string>& pageFiles, const std::string& pdf, double width = 612,
            double height = 792, bool links = false) {
    // The qualified call reaches the base's Init whatever the derived class declares under that
    // name; it comes before NewDocument, which opens the document the other calls need.
    PDFCreatorClass creator;
    creator.PDFBaseClass::Init();
    EXPECT_EQ(creator.NewDocument(true, ""), 0);
    creator.EnableLinkAnalyzer(links);
    for (const auto& file : pageFiles) {
        // A file that is refused is skipped before AddPage, so it leaves no blank page behind; the
        // test on bad files counts on this.
        if (creator.AddImage(file) != 0) continue;
        EXPECT_EQ(creator.AddPage(0, PDFCreatorClass::kPoints, width, height, 0, 0), 0);
        // Image 1 is the one just added even on later pages: the three-page test below finds each
        // page's own text there. Height goes before width in this call, unlike in AddPage.
        EXPECT_EQ(creator.PlaceImage(1, height, width, 0, 0), 0);
        EXPECT_EQ(creator.EndPage(), 0);
    }
    const int result = creator.WriteDocument(false, 0, -1, pdf);
    creator.Destruct();
    return result;
}

using pdftest::Word;

std::vector<Word> words(const std::string& pdf, int page = 1) { return pdftest::pageWords(pdf, page); }

class CreatorTest : public ::testing::Test {
protected:
    vlmtest::TempDir dir_;
};

// With 8500 by 11000 units on 612 by 792 points, x 1000 lands at 72, x 5000 at 360 and baseline
// 3000 at 216; a font height of -139 gives 10.008 points. Objects are numbered in the order they
// are made, so the three fonts are 0 to 2, the pen 3 and the brush 4, and moving one of those
// calls shifts the select() numbers.
TEST_F(CreatorTest, PageTextComesOutAsTextInItsPlace) {
    // Baselines in thousandths of an inch; fonts with their em in thousandths.
    MetafileBuilder(8500, 11000)
        .font("Arial", -139)  // 10 pt
        .font("Times New Roman", -167, 700)
        .font("Courier New", -125, 400, true)
        .select(0)
        .text(1000, 1000, "Aging Report")
        .select(1)
        .text(1000, 2000, "Vendor")
        .select(2)
        .text(5000, 2000, "Amount", {100, 100, 100, 100, 100, 100})
        .select(0)
        .utf8(kLodz)
        .text(1000, 3000, pdftest::windows1252(kLodz))
        .pen(0, 10, 0)
        .select(3)
        .line(1000, 2100, 7500, 2100)
        .brush(0, 0xDDDDDD)
        .select(4)
        .rectangle(1000, 3500, 7500, 4000)
        .bitmap(6000, 500, 1000, 500, 4, 2, 0x336699)
        .write(dir_.file("page.wmf"));
    const std::string pdf = dir_.file("out.pdf");
    ASSERT_EQ(convert({dir_.file("page.wmf")}, pdf), 0);

    const auto check = runTool({"qpdf", "--check", pdf});
    EXPECT_EQ(check.status, 0) << check.output;
    const auto found = words(pdf);
    // Size is in points. An x of -1 leaves the left edge unchecked, for a second word whose place
    // depends on the width of the first.
    struct Expected {
        const char* text;
        double x, baseline, size;
    };
    const Expected expected[] = {
        {"Aging", 72, 72, 10}, {"Report", -1, 72, 10}, {"Vendor", 72, 144, 12}, {"Amount", 360, 144, 9},
        {"\xc5\x81\xc3\xb3\x64\xc5\xba", 72, 216, 10}, {"Supply", -1, 216, 10},
    };
    ASSERT_EQ(found.size(), std::size(expected));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.text);
        const auto word = std::find_if(found.begin(), found.end(), [&](const Word& w) { return w.text == e.text; });
        ASSERT_NE(word, found.end());
        if (e.x >= 0) {
            EXPECT_NEAR(word->xMin, e.x, 1.0);
        }
        // The box runs from the ascent above the baseline to the descent below it.
        EXPECT_NEAR(word->yMax - e.baseline, 0.21 * e.size, 1.0);
        // y grows downwards here. For "Aging" (10 points, baseline 72) the bottom edge is expected
        // near 74.1 and the height near 11.2, so the top is near 62.9.
        EXPECT_NEAR(word->yMax - word->yMin, 1.12 * e.size, 1.0);
    }
    // The advances place each letter 0.1 inch apart: five steps and the last letter.
    const auto amount = std::find_if(found.begin(), found.end(), [](const Word& w) { return w.text == "Amount"; });
    // 36 for the five steps and 5.4 for the last letter make 41.4 points. With the font's own
    // advances it would be 6 × 5.4 = 32.4, far outside the tolerance.
    EXPECT_NEAR(amount->xMax - amount->xMin, 5 * 7.2 + 0.6 * 9, 1.0);

    const auto fonts = runTool({"pdffonts", pdf});
    for (const char* face : {"LiberationSans", "LiberationSerif-Bold", "LiberationMono-Italic"})
        EXPECT_NE(fonts.output.find(face), std::string::npos) << face << "\n" << fonts.output;
    std::istringstream lines(fonts.output);
    std::string line;
    int fontLines = 0;
    while (std::getline(lines, line))
        if (line.find("Liberation") != std::string::npos) {
            ++fontLines;
            EXPECT_TRUE(std::regex_search(line, std::regex(" yes +yes +yes "))) << line;  // embedded, subset, unicode
        }
    // Without this count the loop would pass when no line names a Liberation font.
    EXPECT_GE(fontLines, 3) << fonts.output;

    const auto render = runTool({"pdftoppm", "-r", "20", "-png", pdf, dir_.file("render")});
    EXPECT_EQ(render.status, 0) << render.output;
    EXPECT_TRUE(std::filesystem::exists(dir_.file("render-1.png")));
}

TEST_F(CreatorTest, EveryPageIsRenderedAtItsSize) {
    std::vector<std::string> files;
    for (int i = 1; i <= 3; ++i) {
        MetafileBuilder(11000, 8500).font("Arial", -139).select(0).text(500, 500, "Page " + std::to_string(i)).write(dir_.file("p" + std::to_string(i) + ".wmf"));
        files.push_back(dir_.file("p" + std::to_string(i) + ".wmf"));
    }
    ASSERT_EQ(convert(files, dir_.file("out.pdf"), 792, 612), 0);
    EXPECT_EQ(pdftest::pageCount(dir_.file("out.pdf")), 3);
    EXPECT_EQ(pdftest::infoValue(dir_.file("out.pdf"), "Page size"), "792 x 612 pts (letter)");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(pdftest::pageText(dir_.file("out.pdf"), i), "Page " + std::to_string(i));
    EXPECT_EQ(runTool({"pdftoppm", "-r", "10", "-png", dir_.file("out.pdf"), dir_.file("r")}).status, 0);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(std::filesystem::exists(dir_.file("r-" + std::to_string(i) + ".png")));
}

TEST_F(CreatorTest, WebAddressesBecomeLinksWhenAsked) {
    MetafileBuilder(8500, 11000).font("Arial", -139).select(0).text(1000, 1000, "Pay online at www.example.com/pay today")
        .write(dir_.file("page.wmf"));
    for (const bool links : {false, true}) {
        ASSERT_EQ(convert({dir_.file("page.wmf")}, dir_.file("out.pdf"), 612, 792, links), 0);
        // Declared inside the loop so that it is gone before the next round writes out.pdf again;
        // qpdf reads objects from the file as they are asked for.
        QPDF pdf;
        pdf.processFile(dir_.file("out.pdf").c_str());
        QPDFObjectHandle page = pdf.getAllPages().at(0);
        QPDFObjectHandle annots = page.getKey("/Annots");
        if (!links) {
            EXPECT_FALSE(annots.isArray() && annots.getArrayNItems() > 0);
            continue;
        }
        ASSERT_TRUE(annots.isArray());
        ASSERT_EQ(annots.getArrayNItems(), 1);
        QPDFObjectHandle link = annots.getArrayItem(0);
        EXPECT_EQ(link.getKey("/A").getKey("/URI").getStringValue(), "http://www.example.com/pay");
        auto rect = link.getKey("/Rect").getArrayAsRectangle();
        EXPECT_GT(rect.llx, 72 + 50);  // the address, not the whole line
        EXPECT_EQ(pdftest::pageText(dir_.file("out.pdf"), 1), "Pay online at www.example.com/pay today");
    }
}

// The page drawn at 72 pixels to the inch in grey: one byte a pixel, rows
// from the top.
struct GreyPage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    // The box is cut to the page first, so coordinates off the page are allowed, and an empty box
    // holds no ink. Pixels run from 0 for black to 255 for white; below 128 counts as dark, which
    // leaves out the pale edges of smoothed letters.
    bool inked(int x0, int y0, int x1, int y1) const {  // a dark pixel within [x0, x1) × [y0, y1)
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
                if (pixels[std::size_t(y) * width + x] < 128) return true;
        return false;
    }
};

GreyPage rendered(const std::string& pdf, const std::string& prefix) {
    // At 72 dots to the inch a pixel is a point, so callers give boxes in points; -singlefile
    // keeps the page number out of the file name.
    EXPECT_EQ(runTool({"pdftoppm", "-r", "72", "-gray", "-singlefile", pdf, prefix}).status, 0);
    std::ifstream in(prefix + ".pgm", std::ios::binary);
    std::string magic;
    int depth = 0;
    GreyPage page;
    in >> magic >> page.width >> page.height >> depth;
    // A single whitespace byte ends the PGM header. Left in the stream, it would become the first
    // pixel and shift the rest by one.
    in.get();
    EXPECT_EQ(magic, "P5");
    page.pixels.resize(std::size_t(page.width) * page.height);
    in.read(reinterpret_cast<char*>(page.pixels.data()), std::streamsize(page.pixels.size()));
    return page;
}

// A line spaced by its font's own advances, rounded to the page's
// thousandths of an inch (as a report lays a label's line out), is written
// as one string or two, each glyph less than a unit from its place; a line
// spaced otherwise keeps each letter at its place ("Amount" above).
TEST_F(CreatorTest, ALineSpacedByItsFontsAdvancesIsWrittenAsOneStringInItsPlace) {
    const std::string line = "Peoria, IL  61602";
    std::vector<int> advances;
    int width = 0;
    for (const char c : line) {
        // From points back to page units: a letter 5.56 points wide is 77.2 units and is stored as
        // 77. These roundings add up along the line, and the writer has to absorb them without
        // starting a string for each letter.
        advances.push_back(int(std::lround(rt::textWidth(rt::Font{"Arial", 10}, std::string(1, c)) / 0.072)));
        width += advances.back();
    }
    MetafileBuilder(8500, 11000).font("Arial", -139).select(0).text(1000, 1000, line, advances).write(dir_.file("page.wmf"));
    const std::string pdf = dir_.file("out.pdf");
    ASSERT_EQ(convert({dir_.file("page.wmf")}, pdf), 0);

    const auto qdf = runTool({"qpdf", "--qdf", "--object-streams=disable", pdf, dir_.file("out.qdf")});
    ASSERT_EQ(qdf.status, 0) << qdf.output;
    std::ifstream in(dir_.file("out.qdf"), std::ios::binary);
    std::string shown;
    for (std::string text; std::getline(in, text);)
        if (text.find("Peoria") != std::string::npos) shown = text;
    ASSERT_FALSE(shown.empty()) << "the line is not in the page's text as a string";
    // Each literal string opens with one bracket and the line itself has none, so the brackets
    // count the strings.
    EXPECT_LE(std::count(shown.begin(), shown.end(), '('), 2) << shown;

    const auto found = words(pdf);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].text + " " + found[1].text + "  " + found[2].text, line);
    EXPECT_NEAR(found[0].xMin, 72, 0.072);
    EXPECT_NEAR(found[2].xMax, 72 + width * 0.072, 2 * 0.072);
}

// A text clipped to its box shows only what lies inside the box, and a text
// that fits its box shows whole (the box is left out of the PDF when it
// would cut nothing).
TEST_F(CreatorTest, ClippedTextShowsOnlyWhatLiesInItsBox) {
    constexpr int kClipped = 4;
    // The twenty letters would run far past the first box, whose right edge 2000 is at 144 points.
    // The third box begins at 2950, or 212.4 points, and the baseline at 3000 is 216, so only the
    // lowest 3.6 points of "Hollow" may show. The checks below keep up to a pixel away from these
    // edges because rendering smooths them.
    MetafileBuilder(8500, 11000)
        .font("Arial", -139)
        .select(0)
        .textAlign(24)  // baseline
        .text(1000, 1000, std::string(20, 'W'), {}, kClipped, {1000, 800, 2000, 1100})  // cut at an inch
        .text(1000, 2000, "Vendor", {}, kClipped, {1000, 1800, 4000, 2100})             // fits
        .text(1000, 3000, "Hollow", {}, kClipped, {1000, 2950, 4000, 3100})             // its top cut
        .write(dir_.file("page.wmf"));
    ASSERT_EQ(convert({dir_.file("page.wmf")}, dir_.file("out.pdf")), 0);
    const GreyPage page = rendered(dir_.file("out.pdf"), dir_.file("render"));
    ASSERT_EQ(page.width, 612);
    // Points: a thousandth of an inch is 0.072.
    EXPECT_TRUE(page.inked(72, 60, 144, 80));
    EXPECT_FALSE(page.inked(145, 50, 300, 85));
    EXPECT_TRUE(page.inked(72, 134, 120, 146));
    EXPECT_EQ(pdftest::pageWords(dir_.file("out.pdf"), 1).at(1).text, "Vendor");
    EXPECT_TRUE(page.inked(72, 213, 120, 217));
    EXPECT_FALSE(page.inked(60, 200, 300, 212));
}

TEST_F(CreatorTest, APageFileThatIsNotAMetafileAddsNoPage) {
    std::ofstream(dir_.file("bad.wmf")) << "not a metafile";
    MetafileBuilder(8500, 11000).font("Arial", -139).select(0).text(1000, 1000, "Good page").write(dir_.file("good.wmf"));
    ASSERT_EQ(convert({dir_.file("bad.wmf"), dir_.file("good.wmf"), dir_.file("missing.wmf")}, dir_.file("out.pdf")), 0);
    EXPECT_EQ(pdftest::pageCount(dir_.file("out.pdf")), 1);
    // A document without pages is not written: a failure, and no file.
    EXPECT_EQ(convert({dir_.file("bad.wmf")}, dir_.file("none.pdf")), -1);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("none.pdf")));
}

// Page files with records that lie about their sizes or contents: drawing
// stops at the fault or passes the record over, never reading past the file.
TEST_F(CreatorTest, MalformedRecordsDoNotCrash) {
    // Each case starts from its own page with a good text ahead of the bad record. That text has
    // to survive, which shows that drawing got as far as the fault.
    const auto base = [] { return MetafileBuilder(8500, 11000).font("Arial", -139).select(0).text(1000, 1000, "Before"); };
    // Sizes count 16-bit words, and a record's own header takes three, so a size of 2 cannot hold
    // it. The count cases claim far more than they carry: the polygon says 30000 points and has
    // one pair. The huge bitmap gives each side low word first, 0xFFFF then 0x7FFF, making
    // 0x7FFFFFFF, so width times height overflows 32 bits. The nameless font is object 1, as
    // base() already made object 0.
    const std::vector<std::pair<const char*, MetafileBuilder>> cases = {
        {"record past the end", base().recordWithSize(0x7FFFFFFF, 0x0A32, {1, 2, 3})},
        {"record shorter than its header", base().recordWithSize(2, 0x0324, {5})},
        {"text count past the record", base().record(0x0A32, {100, 100, 30000, 0, 'x'})},
        {"polygon count past the record", base().record(0x0324, {30000, 1, 1})},
        {"polypolygon counts past the record", base().record(0x0538, {3, 30000, 30000, 30000, 1, 1})},
        {"polyline of nothing", base().record(0x0325, {})},
        {"bitmap header past the record", base().record(0x0F43, {0x20, 0xCC, 0, 10, 10, 0, 0, 10, 10, 0, 0, 40, 0})},
        {"bitmap pixels past the record",
         base().record(0x0F43, {0x20, 0xCC, 0, 4, 4, 0, 0, 100, 100, 0, 0, 40, 0, 4, 0, 4, 0, 1, 24, 0, 0, 0, 0, 0, 0,
                                0, 0, 0, 0, 0, 0, 0, 0})},
        {"bitmap of a huge size",
         base().record(0x0F43, {0x20, 0xCC, 0, 4, 4, 0, 0, 100, 100, 0, 0, 40, 0, 0xFFFF, 0x7FFF, 0xFFFF, 0x7FFF, 1, 8,
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"select of a missing object", base().select(999)},
        {"delete of a missing object", base().record(0x01F0, {60000})},
        {"font without a name", base().record(0x02FB, {100}).select(1)},
        {"restore without save", base().record(0x0127, {static_cast<std::uint16_t>(-5)})},
        {"comment longer than its record", base().record(0x0626, {15, 5000, 'V' | 'L' << 8, 'M' | 'U' << 8})},
        {"text out count past the record", base().record(0x0521, {5000, 'a'})},
    };
    for (const auto& [name, builder] : cases) {
        SCOPED_TRACE(name);
        builder.write(dir_.file("page.wmf"));
        ASSERT_EQ(convert({dir_.file("page.wmf")}, dir_.file("out.pdf")), 0);
        EXPECT_EQ(runTool({"qpdf", "--check", dir_.file("out.pdf")}).status, 0);
        EXPECT_EQ(pdftest::pageText(dir_.file("out.pdf"), 1).substr(0, 6), "Before");
    }
}

struct PageSizeCase {
    int orientation, units;
    double width, height, lrMargin, tbMargin;
    int result;
    double pageWidth, pageHeight;  // afterwards
};

TEST(PDFCreatorClass, SetPageSizeChecksAndConverts) {
    // Thousandths: 8500 × 0.072 = 612, with the margins not taken off. Millimetres: 210 × 72 /
    // 25.4 = 595.2756. A refused call leaves the preset 1 and 2 in place, and unknown units do the
    // same although the call succeeds.
    const PageSizeCase cases[] = {
        {0, PDFCreatorClass::kPoints, 612, 792, 0, 0, 0, 612, 792},
        {1, PDFCreatorClass::kThousandths, 8500, 11000, 250, 500, 0, 612, 792},
        {0, PDFCreatorClass::kMillimetres, 210, 297, 0, 0, 0, 595.2756, 841.8898},
        {0, 12345, 100, 100, 0, 0, 0, 1, 2},  // unknown units: sizes stay
        {2, PDFCreatorClass::kPoints, 612, 792, 0, 0, -1, 1, 2},
        {0, PDFCreatorClass::kPoints, 0, 792, 0, 0, -1, 1, 2},
        {0, PDFCreatorClass::kPoints, 612, 792, -1, 0, -1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        PDFCreatorClass creator;
        creator.PDFBaseClass::Init();
        creator.NewDocument(true, "");
        creator.PAGEWIDTH = 1;
        creator.PAGEHEIGHT = 2;
        EXPECT_EQ(creator.SetPageSize(c.orientation, c.units, c.width, c.height, c.lrMargin, c.tbMargin), c.result);
        EXPECT_NEAR(creator.PAGEWIDTH, c.pageWidth, 1e-3);
        EXPECT_NEAR(creator.PAGEHEIGHT, c.pageHeight, 1e-3);
        EXPECT_EQ(creator.PAGEINIT, c.result == 0);
    }
}

// The order of the lines is the test: calls are tried before what they need is there, and the
// state is then built up step by step on one creator.
TEST(PDFCreatorClass, OperationsCheckTheirState) {
    vlmtest::TempDir dir;
    PDFCreatorClass creator;
    creator.PDFBaseClass::Init();
    EXPECT_EQ(creator.AddImage("x.wmf"), -1);  // no document
    EXPECT_EQ(creator.NewDocument(true, ""), 0);
    EXPECT_EQ(creator.NewDocument(true, ""), -1);  // one is open
    EXPECT_EQ(creator.NewPage(), -1);             // no page size
    EXPECT_EQ(creator.EndPage(), -1);
    MetafileBuilder(8500, 11000).write(dir.file("p.wmf"));
    EXPECT_EQ(creator.AddImage(dir.file("p.wmf")), 0);
    EXPECT_EQ(creator.GetImageCount(), 1);
    EXPECT_GT(creator.GetImage(1), 0);
    EXPECT_EQ(creator.GetImage(2), -1);
    EXPECT_EQ(creator.PlaceImage(1, 792, 612, 0, 0), -1);  // no page yet
    EXPECT_EQ(creator.AddPage(0, PDFCreatorClass::kPoints, 612, 792, 0, 0), 0);
    // With a page open and one image loaded, these fail for their own reasons: image numbers run
    // from 1, and a negative offset is refused.
    EXPECT_EQ(creator.PlaceImage(0, 792, 612, 0, 0), -1);
    EXPECT_EQ(creator.PlaceImage(2, 792, 612, 0, 0), -1);
    EXPECT_EQ(creator.PlaceImage(1, 792, 612, -1, 0), -1);
    EXPECT_EQ(creator.SetEmbeddingOptions(1, 2, 0), -1);
    EXPECT_EQ(creator.SetEmbeddingOptions(1, 1, 0), 0);
    EXPECT_EQ(creator.SetFontEmbedding("  ", 1), -1);
    EXPECT_EQ(creator.SetFontEmbedding("Arial", 3), -1);
    EXPECT_EQ(creator.SetFontEmbedding("Arial", 2), 0);
    EXPECT_EQ(creator.SetCompression(0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_NEAR(creator.ANNOTSINFO.opacity, 1.0, 1e-9);
    EXPECT_EQ(creator.ANNOTSINFO.color, 0xFF0000);
    EXPECT_EQ(creator.ANNOTSINFO.borderType, 4);
    EXPECT_EQ(creator.WriteDocument(false, 0, -1, "  "), -1);
    creator.Release();
    EXPECT_FALSE(creator.PDFDOC);
    // After Release the count is -1 for no document, not 0 for no images.
    EXPECT_EQ(creator.GetImageCount(), -1);
}

}  // namespace
