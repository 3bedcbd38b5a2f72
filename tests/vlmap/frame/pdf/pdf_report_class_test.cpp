#include "vlmap/frame/pdf/pdf_report_class.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "metafile_builder.h"
#include "pdf_tools.h"
#include "runtime/files.h"
#include "runtime/ui/scripted_user.h"
#include "support/temp_dir.h"

namespace {

using pdftest::MetafileBuilder;
using vlmap::PDFReportClass;
namespace fs = std::filesystem;

TEST(PDFReportClass, PrepareCompletesTheFileName) {
    vlmtest::TempDir dir;
    struct Case {
        std::string name, folder, file;
    };
    const Case cases[] = {
        {"Aging Report", "", rt::tempFolder() + "/Aging Report.pdf"},
        {"  Aging.txt ", dir.path().string(), dir.file("Aging.txt")},
        {dir.file("sub") + "\\Checks", "", dir.file("sub") + "/Checks.pdf"},
        {".\\out\\Aging", "", "./out/Aging.pdf"},  // stays relative
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PDFReportClass report;
        report.Init();
        report.SetFileName(false, c.name, c.folder, 0);
        EXPECT_TRUE(report.DONEINIT);
        EXPECT_EQ(report.FILENAME, c.file);
        report.Kill();
    }
}

TEST(PDFReportClass, SettingsLastUntilReset) {
    PDFReportClass report;
    report.Init();
    EXPECT_EQ(report.OutputFileCount(), 0);
    report.SetFileName(true, "/tmp/first.pdf", "", 3);
    EXPECT_EQ(report.ORIENTATION, 1u);
    EXPECT_EQ(report.PDFA_LEVEL, 3);
    report.SetFileName(false, "/tmp/second.pdf", "", 0);  // prepared already: no change
    EXPECT_EQ(report.FILENAME, "/tmp/first.pdf");
    EXPECT_EQ(report.ORIENTATION, 1u);
    report.SetAuthor("  Brintell  ", false);
    report.SetTitle("Title", true);
    report.SetKeywords(std::string(2000, 'k'), false);
    report.SetOpenAfterCreate(true, false, "  okular ");
    EXPECT_EQ(report.AUTHOR, "Brintell");
    EXPECT_EQ(report.TITLE, "");
    EXPECT_EQ(report.KEYWORDS.size(), 1023u);
    EXPECT_EQ(report.RUNAPPNAME, "okular");
    report.SetOpenAfterCreate(true, true, "okular");
    EXPECT_TRUE(report.DORUN);
    EXPECT_EQ(report.RUNAPPNAME, "");
    report.OUTFILENAMELIST->push_back("/tmp/a.pdf");
    EXPECT_EQ(report.OutputFileCount(), 1);
    EXPECT_EQ(report.GetOutputFileName(1), "/tmp/a.pdf");
    EXPECT_EQ(report.GetOutputFileName(2), "");
    EXPECT_EQ(report.SetAnnotationInfo(255, 0, 0, 0, 0, 0, 1), 0);
    EXPECT_FALSE(report.EmptyHook());
    report.Reset();
    EXPECT_FALSE(report.DONEINIT);
    EXPECT_EQ(report.FILENAME, "");
    EXPECT_EQ(report.AUTHOR, "");
    EXPECT_FALSE(report.BOOKMARKS);
    EXPECT_EQ(report.VVERSION, 20);
    EXPECT_EQ(report.VJPGQUAL, 50);
    EXPECT_EQ(report.OutputFileCount(), 0);
    EXPECT_EQ(report.SetAnnotationInfo(255, 0, 0, 0, 0, 0, 1), -1);
    report.SetFileName(false, "/tmp/second.pdf", "", 0);
    EXPECT_EQ(report.FILENAME, "/tmp/second.pdf");
    report.Kill();
    EXPECT_FALSE(report.WPAR);
}

struct PaperCase {
    int code;
    long units;
    double width, height;
    short paperCode;
    double paperWidth, paperHeight;
};

TEST(PDFReportClass, SetPaperTakesATableRowOrACustomSize) {
    const PaperCase cases[] = {
        {1, 0, 0, 0, 1, 612, 792},
        {9, 0, 0, 0, 9, 595.276, 841.890},
        {24, 0, 0, 0, 24, 720, 720},
        {41, 0, 0, 0, 41, 612, 936},
        {256, PDFReportClass::kThousandths, 8500, 11000, 256, 612, 792},
        {256, PDFReportClass::kMillimetres, 210, 297, 256, 595.2756, 841.8898},
        {256, PDFReportClass::kPoints, 100, 200, 256, 100, 200},
        {256, 99, 100, 200, 0, 1, 2},  // unknown units: back to no paper, sizes stay
        {42, 0, 0, 0, 42, 1, 2},       // no such row: sizes stay
        {0, 5, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        PDFReportClass report;
        report.PAPERWIDTH = 1;
        report.PAPERHEIGHT = 2;
        report.SetPaper(c.code, c.units, false, 1, c.width, c.height);
        EXPECT_EQ(report.PAPERCODE, c.paperCode);
        EXPECT_NEAR(report.PAPERWIDTH, c.paperWidth, 1e-3);
        EXPECT_NEAR(report.PAPERHEIGHT, c.paperHeight, 1e-3);
        EXPECT_EQ(report.ORIENTATION, c.code == 0 ? 0u : 1u);
    }
    for (const auto& paper : vlmap::kPaperSizes) EXPECT_EQ(&paper - vlmap::kPaperSizes + 1, paper.code);
}

// A report run: page files in a folder of the test, the temporary folder
// pointed there too, and the scripted user installed.
class GenerateTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.file("tmp"));
        oldTmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        ::setenv("TMPDIR", dir_.file("tmp").c_str(), 1);
        report_.Init();
    }
    void TearDown() override {
        report_.Kill();
        if (oldTmp_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
    }
    std::vector<std::string> pages(int count, int width = 8500, int height = 11000) {
        std::vector<std::string> files;
        for (int n = 1; n <= count; ++n) {
            const std::string file = dir_.file("page" + std::to_string(n) + ".wmf");
            MetafileBuilder(width, height).font("Arial", -139).select(0).text(1000, 1000, "Page " + std::to_string(n)).write(file);
            files.push_back(file);
        }
        return files;
    }
    // Runs Generate with the script so far; after its last step the status
    // window's timer drives the run to its end.
    bool generate(const std::vector<std::string>& files, long perTemp, long perOutput) {
        rt::ThreadUserPort port(user_);
        return report_.Generate(files, true, perTemp, perOutput);
    }
    // Files left in the temporary folder.
    std::vector<std::string> leftovers() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.file("tmp"))) names.push_back(e.path().filename().string());
        return names;
    }

    vlmtest::TempDir dir_;
    std::string oldTmp_;
    PDFReportClass report_;
    rt::ScriptedUser user_;
};

TEST_F(GenerateTest, PagesBecomeOnePdf) {
    report_.SetFileName(false, dir_.file("Aging Report"), "", 0);
    report_.SetPaper(0, 0, true, 0, 0, 0);
    report_.SetTitle("Aging", false);
    user_.window("Generating PDF");
    ASSERT_TRUE(generate(pages(3), 0, 0));
    const std::string pdf = dir_.file("Aging Report.pdf");
    EXPECT_EQ(pdftest::runTool({"qpdf", "--check", pdf}).status, 0);
    EXPECT_EQ(pdftest::pageCount(pdf), 3);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(pdftest::pageText(pdf, n), "Page " + std::to_string(n));
    EXPECT_EQ(pdftest::infoValue(pdf, "Title"), "Aging");
    EXPECT_EQ(*report_.GENFILENAMELIST, std::vector<std::string>{pdf});
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(user_.stepsLeft(), 0u);
}

TEST_F(GenerateTest, NothingToDoShowsNoWindow) {
    report_.SetFileName(false, dir_.file("Aging"), "", 0);
    EXPECT_FALSE(generate({}, 0, 0));  // the scripted user would fail on a window
    report_.Reset();
    report_.SetFileName(false, "", "", 0);
    EXPECT_FALSE(generate(pages(1), 0, 0));
    EXPECT_FALSE(fs::exists(dir_.file("Aging.pdf")));
}

TEST_F(GenerateTest, SplitsIntoNumberedFiles) {
    report_.SetFileName(false, dir_.file("Checks.pdf"), "", 0);
    report_.SetOpenAfterCreate(true, true, "");
    user_.window("Generating PDF");
    ASSERT_TRUE(generate(pages(25), 4, 10));
    EXPECT_FALSE(report_.DORUN);  // several files are opened by no viewer
    const std::vector<std::pair<std::string, int>> expected = {{"Checks_1.pdf", 10}, {"Checks_2.pdf", 10}, {"Checks_3.pdf", 5}};
    ASSERT_EQ(report_.GENFILENAMELIST->size(), 3u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string file = dir_.file(expected[i].first);
        EXPECT_EQ((*report_.GENFILENAMELIST)[i], file);
        EXPECT_EQ(pdftest::pageCount(file), expected[i].second);
        EXPECT_EQ(pdftest::pageText(file, 1), "Page " + std::to_string(10 * i + 1));
    }
    EXPECT_FALSE(fs::exists(dir_.file("Checks.pdf")));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(GenerateTest, TwelveFilesGetTwoDigits) {
    report_.SetFileName(false, dir_.file("Run"), "", 0);
    user_.window("Generating PDF");
    ASSERT_TRUE(generate(pages(12), 0, 1));
    EXPECT_TRUE(fs::exists(dir_.file("Run_01.pdf")));
    EXPECT_TRUE(fs::exists(dir_.file("Run_12.pdf")));
    EXPECT_EQ(pdftest::pageText(dir_.file("Run_12.pdf"), 1), "Page 12");
}

TEST_F(GenerateTest, NamesFromTheOutputList) {
    report_.SetFileName(false, dir_.file("unused"), "", 0);
    *report_.OUTFILENAMELIST = {dir_.file("first.pdf"), dir_.file("second.pdf")};
    user_.window("Generating PDF");
    ASSERT_TRUE(generate(pages(3), 0, 2));
    EXPECT_EQ(pdftest::pageCount(dir_.file("first.pdf")), 2);
    EXPECT_EQ(pdftest::pageCount(dir_.file("second.pdf")), 1);
}

TEST_F(GenerateTest, CancelledRunLeavesNoTemporaryFiles) {
    report_.SetFileName(false, dir_.file("Checks"), "", 0);
    report_.SetOpenAfterCreate(true, true, "");
    ::setenv("VLM_PDF_VIEWER", "/bin/false", 1);
    user_.window("Generating PDF").ticks(3).press("?Cancel").answer(1, "Cancel PDF?");
    EXPECT_FALSE(generate(pages(25), 1, 10));
    ::unsetenv("VLM_PDF_VIEWER");
    EXPECT_EQ(user_.stepsLeft(), 0u);
    EXPECT_FALSE(fs::exists(dir_.file("Checks_3.pdf")));
    for (const auto& file : *report_.GENFILENAMELIST) EXPECT_EQ(pdftest::runTool({"qpdf", "--check", file}).status, 0);
    EXPECT_TRUE(leftovers().empty());
    ASSERT_EQ(user_.messages().size(), 1u);
    EXPECT_EQ(user_.messages()[0].text, "Do you wish to Cancel the PDF Generation?");
    EXPECT_EQ(user_.messages()[0].defaultButton, 2);
}

TEST_F(GenerateTest, CancelAnsweredNoGoesOn) {
    report_.SetFileName(false, dir_.file("Checks"), "", 0);
    user_.window("Generating PDF").ticks(1).press("?Cancel").answer(2, "Cancel PDF?");
    EXPECT_TRUE(generate(pages(5), 0, 0));
    EXPECT_EQ(pdftest::pageCount(dir_.file("Checks.pdf")), 5);
}

TEST_F(GenerateTest, AFailedWriteIsAFailedRun) {
    fs::create_directories(dir_.file("Locked.pdf"));  // a folder where the file should go
    report_.SetFileName(false, dir_.file("Locked.pdf"), "", 0);
    user_.window("Generating PDF");
    EXPECT_FALSE(generate(pages(2), 0, 0));
    EXPECT_TRUE(report_.GENFILENAMELIST->empty());
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(GenerateTest, BadPageFilesAreSkipped) {
    report_.SetFileName(false, dir_.file("Mixed"), "", 0);
    auto files = pages(2);
    std::ofstream(dir_.file("bad.wmf")) << "not a page";
    files.insert(files.begin() + 1, dir_.file("bad.wmf"));
    user_.window("Generating PDF");
    EXPECT_TRUE(generate(files, 1, 0));
    EXPECT_EQ(pdftest::pageCount(dir_.file("Mixed.pdf")), 2);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(GenerateTest, NoGoodPageIsAFailedRun) {
    report_.SetFileName(false, dir_.file("None"), "", 0);
    std::ofstream(dir_.file("bad.wmf")) << "not a page";
    user_.window("Generating PDF");
    EXPECT_FALSE(generate({dir_.file("bad.wmf")}, 0, 0));
    EXPECT_FALSE(fs::exists(dir_.file("None.pdf")));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(GenerateTest, PaperSizeAndLandscape) {
    report_.SetFileName(true, dir_.file("Wide"), "", 0);
    report_.SetPaper(1, 0, false, 1, 0, 0);
    user_.window("Generating PDF");
    ASSERT_TRUE(generate(pages(1), 0, 0));
    EXPECT_EQ(pdftest::infoValue(dir_.file("Wide.pdf"), "Page size"), "792 x 612 pts (letter)");
    EXPECT_EQ(pdftest::pageText(dir_.file("Wide.pdf"), 1), "Page 1");
}

TEST_F(GenerateTest, EncryptsWhenAsked) {
    report_.SetFileName(false, dir_.file("Secret"), "", 0);
    report_.VBENABLESECURITY = 3;
    report_.VSUSERPW = "reader";
    report_.VSOWNERPW = "owner";
    user_.window("Generating PDF");
    ASSERT_TRUE(generate(pages(1), 0, 0));
    EXPECT_NE(pdftest::runTool({"pdftotext", dir_.file("Secret.pdf"), "-"}).status, 0);
    EXPECT_EQ(pdftest::pageText(dir_.file("Secret.pdf"), 1, "reader"), "Page 1");
}

TEST_F(GenerateTest, BookmarkMarkersBecomeBookmarks) {
    report_.SetFileName(false, dir_.file("Marked"), "", 0);
    report_.WPAR->WMFMARKQ = {{1, 1, "##BM:"}};
    report_.BOOKMARKS->Add("", 0, 1);
    MetafileBuilder(8500, 11000).font("Arial", -139).select(0).text(1000, 1000, "Page 1").write(dir_.file("p1.wmf"));
    MetafileBuilder(8500, 11000).font("Arial", -139).select(0).text(1000, 1000, "Page 2")
        .utf8("##BM:\xc5\x81\xc3\xb3\x64\xc5\xba Supply").text(1000, 2000, pdftest::windows1252("##BM:\xc5\x81\xc3\xb3\x64\xc5\xba Supply"))
        .write(dir_.file("p2.wmf"));
    user_.window("Generating PDF");
    ASSERT_TRUE(generate({dir_.file("p1.wmf"), dir_.file("p2.wmf")}, 0, 0));
    const auto outline = pdftest::runTool({"qpdf", "--json=2", "--json-key=outlines", dir_.file("Marked.pdf")});
    EXPECT_NE(outline.output.find("\"title\": \"\xc5\x81\xc3\xb3\x64\xc5\xba Supply\""), std::string::npos) << outline.output;
    EXPECT_NE(outline.output.find("\"destpageposfrom1\": 2"), std::string::npos);
    EXPECT_EQ(pdftest::pageText(dir_.file("Marked.pdf"), 2), "Page 2");  // the marker is gone from the page
}

TEST_F(GenerateTest, OpensTheFinishedFileInTheViewer) {
    const std::string viewer = dir_.file("viewer.sh");
    std::ofstream(viewer) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << dir_.file("args.tmp") << "\nmv " << dir_.file("args.tmp")
                          << ' ' << dir_.file("args") << '\n';
    fs::permissions(viewer, fs::perms::owner_all);
    report_.SetFileName(false, dir_.file("Shown"), "", 0);
    report_.SetOpenAfterCreate(true, false, viewer);
    user_.window("Generating PDF");
    ASSERT_TRUE(generate(pages(1), 0, 0));
    for (int i = 0; i < 1000 && !fs::exists(dir_.file("args")); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir_.file("args"));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, dir_.file("Shown.pdf"));
}

}  // namespace
