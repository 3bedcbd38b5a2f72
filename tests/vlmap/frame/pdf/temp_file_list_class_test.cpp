#include "vlmap/frame/pdf/temp_file_list_class.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "pdf_tools.h"
#include "support/temp_dir.h"

namespace {

using vlmap::TempFileListClass;

class TempFileListTest : public ::testing::Test {
protected:
    std::string pdf(const std::string& name, const std::vector<std::string>& texts) {
        pdftest::writePdf(dir_.file(name), texts);
        return dir_.file(name);
    }
    vlmtest::TempDir dir_;
};

TEST_F(TempFileListTest, AddsFilesThatReadAsPdfs) {
    TempFileListClass list;
    list.Init();
    const std::string a = pdf("a.pdf", {"A1", "A2"});
    EXPECT_EQ(list.AddPdfFile(a, true, true, "", ""), -1);  // not started
    list.Start(false);
    EXPECT_EQ(list.AddPdfFile(a, true, false, "", "First"), 0);
    EXPECT_EQ(list.AddPdfFile(dir_.file("missing.pdf"), true, true, "", ""), -1);
    std::filesystem::copy_file("/etc/hostname", dir_.file("text.pdf"));
    EXPECT_EQ(list.AddPdfFile(dir_.file("text.pdf"), true, true, "", ""), -1);
    ASSERT_EQ(list.FNQ.size(), 1u);
    EXPECT_EQ(list.FNQ[0].PDFFILENAME, a);
    EXPECT_EQ(list.FNQ[0].PDFPAGECOUNT, 2);
    EXPECT_EQ(list.FNQ[0].PDFBOOKMARK, "First");
}

TEST_F(TempFileListTest, JoinsInOrder) {
    TempFileListClass list;
    list.Init();
    list.Start(false);
    EXPECT_EQ(list.JoinFiles(dir_.file("out.pdf")), -1);  // nothing listed
    list.AddPdfFile(pdf("a.pdf", {"A1", "A2"}), true, true, "", "");
    EXPECT_EQ(list.JoinFiles(dir_.file("one.pdf")), 0);    // one file: copied
    EXPECT_EQ(pdftest::pageCount(dir_.file("one.pdf")), 2);
    list.AddPdfFile(pdf("b.pdf", {"B1"}), true, true, "", "");
    list.AddPdfFile(pdf("c.pdf", {"C1", "C2"}), true, true, "", "");
    ASSERT_EQ(list.JoinFiles(dir_.file("out.pdf")), 0);
    EXPECT_EQ(pdftest::runTool({"qpdf", "--check", dir_.file("out.pdf")}).status, 0);
    std::vector<std::string> texts;
    for (int page = 1; page <= pdftest::pageCount(dir_.file("out.pdf")); ++page)
        texts.push_back(pdftest::pageText(dir_.file("out.pdf"), page));
    EXPECT_EQ(texts, (std::vector<std::string>{"A1", "A2", "B1", "C1", "C2"}));
}

TEST_F(TempFileListTest, JoinsWithBookmarksWhenAsked) {
    TempFileListClass list;
    list.Init();
    list.Start(true);
    list.AddPdfFile(pdf("a.pdf", {"A1", "A2"}), true, false, "", "Vendors");
    list.AddPdfFile(pdf("b.pdf", {"B1"}), true, true, "", "");
    list.AddPdfFile(pdf("c.pdf", {"C1"}), true, false, "", "Checks");
    ASSERT_EQ(list.JoinFiles(dir_.file("out.pdf")), 0);
    const auto outline = pdftest::runTool({"qpdf", "--json=2", "--json-key=outlines", dir_.file("out.pdf")});
    EXPECT_NE(outline.output.find("\"title\": \"Vendors\""), std::string::npos) << outline.output;
    EXPECT_NE(outline.output.find("\"title\": \"Checks\""), std::string::npos);
    EXPECT_NE(outline.output.find("\"destpageposfrom1\": 4"), std::string::npos);
}

TEST_F(TempFileListTest, FinishDeletesTheFilesWhenAsked) {
    TempFileListClass list;
    list.Init();
    list.Finish(true);  // never started: nothing happens
    list.Start(false);
    list.AddPdfFile(pdf("a.pdf", {"A"}), true, true, "", "");
    list.Finish(false);
    EXPECT_TRUE(std::filesystem::exists(dir_.file("a.pdf")));
    EXPECT_FALSE(list.DONEINIT);
    list.Start(false);
    list.AddPdfFile(dir_.file("a.pdf"), true, true, "", "");
    list.Finish(true);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("a.pdf")));
    EXPECT_TRUE(list.FNQ.empty());
}

}  // namespace
