// The bookmark, watermark and annotation queues of a PDF run, applied to a
// document by the editor and read back with qpdf.

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include <array>
#include <fstream>

#include <gtest/gtest.h>

#include "pdf_tools.h"
#include "support/temp_dir.h"
#include "vlmap/frame/pdf/pdf_annotation_class.h"
#include "vlmap/frame/pdf/pdf_bookmark_class.h"
#include "vlmap/frame/pdf/pdf_watermark_class.h"

namespace {

using namespace vlmap;

class QueuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        pdftest::writePdf(dir_.file("in.pdf"), {"Page 1", "Page 2", "Page 3"});
        editor_.PDFBaseClass::Init();
        editor_.Init(true, false, "");
        ASSERT_EQ(editor_.ReadDocument(false, true, dir_.file("in.pdf"), ""), 0);
    }
    // Writes the document and reads it back.
    QPDF& written() {
        EXPECT_EQ(editor_.WriteDocument(false, -1, 2, true, dir_.file("out.pdf")), 0);
        EXPECT_EQ(pdftest::runTool({"qpdf", "--check", dir_.file("out.pdf")}).status, 0);
        back_.processFile(dir_.file("out.pdf").c_str());
        return back_;
    }
    int pageNumber(QPDFObjectHandle page) {
        const auto pages = back_.getAllPages();
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].getObjGen() == page.getObjGen()) return static_cast<int>(i) + 1;
        return 0;
    }

    vlmtest::TempDir dir_;
    PDFEditorClass editor_;
    QPDF back_;
};

class BookmarksTest : public QueuesTest {
protected:
    // The outline as "title@page" with children in brackets.
    std::string outline(std::vector<QPDFOutlineObjectHelper> items) {
        std::string out;
        for (auto& item : items) {
            if (!out.empty()) out += ' ';
            out += item.getTitle();
            QPDFObjectHandle page = item.getDestPage();
            if (!page.isNull()) out += "@" + std::to_string(pageNumber(page));
            auto kids = item.getKids();
            if (!kids.empty()) out += "[" + outline(kids) + "]";
        }
        return out;
    }
    std::string written_outline() {
        QPDFOutlineDocumentHelper helper(written());
        return outline(helper.getTopLevelOutlines());
    }
};

TEST_F(BookmarksTest, NestsByLevel) {
    PDFBookmarkClass bookmarks;
    bookmarks.Init();
    bookmarks.SetInfo(0, 0, 0, 792, 0, 0);
    bookmarks.Add("Vendors  ", 1, 1);
    bookmarks.Add("\xc5\x81\xc3\xb3\x64\xc5\xba Supply", 2, 2);
    bookmarks.Add("Invoices", 2, 3);
    bookmarks.Add("Payments", 3, 2);
    bookmarks.Add("Checks", 3, -1);  // the sign of a level is ignored
    ASSERT_EQ(bookmarks.Apply(editor_), 0);
    EXPECT_EQ(written_outline(), "Vendors@1[\xc5\x81\xc3\xb3\x64\xc5\xba Supply@2[Invoices@2] Payments@3] Checks@3");
}

TEST_F(BookmarksTest, AnEntryBetweenTwoLevelsFollowsTheDeeperOnes) {
    PDFBookmarkClass bookmarks;
    bookmarks.Init();
    bookmarks.Add("A", 1, 1);
    bookmarks.Add("B", 1, 3);
    bookmarks.Add("C", 2, 2);
    bookmarks.Add("D", 3, 1);
    ASSERT_EQ(bookmarks.Apply(editor_), 0);
    EXPECT_EQ(written_outline(), "A@1[B@1 C@2] D@3");
}

TEST_F(BookmarksTest, UpdateGivesPagesAndCopiesPlacedEntries) {
    PDFBookmarkClass bookmarks;
    bookmarks.Init();
    bookmarks.Add("First", 0, 1);
    bookmarks.Add("Second", 2, 1);
    bookmarks.Update(1, 3, false, "First found");  // no page yet: takes it in place
    bookmarks.Update(2, 1, true, "ignored");       // has a page: a copy with the new page
    bookmarks.Update(9, 1, false, "none");         // no such entry
    ASSERT_EQ(bookmarks.Records(), 3);
    EXPECT_EQ(bookmarks.BOOKMARKSQ[0].TITLE, "First found");
    EXPECT_EQ(bookmarks.BOOKMARKSQ[0].DEST.PAGENUMBER, 3);
    EXPECT_EQ(bookmarks.BOOKMARKSQ[2].TITLE, "Second");
    EXPECT_EQ(bookmarks.BOOKMARKSQ[2].DEST.PAGENUMBER, 1);
    ASSERT_EQ(bookmarks.Apply(editor_), 0);
    EXPECT_EQ(written_outline(), "First found@3 Second@2 Second@1");

    PDFBookmarkClass empty;
    empty.Init();
    EXPECT_EQ(empty.Apply(editor_), -1);
    bookmarks.SetInfo(2, 0, 0, 0, 0, 0);
    EXPECT_EQ(bookmarks.Records(), 0);
}

TEST_F(QueuesTest, WatermarksGoOnEveryPageOrTheirPlacements) {
    PDFWatermarkClass watermarks;
    watermarks.Init();
    WatermarkEntry every;
    every.NAMETEXT = "EVERY";
    every.FONTNAME = "4";
    every.FONTSIZE = 30;
    every.OPACITY = 50;
    WatermarkEntry one = every;
    one.NAMETEXT = "ONE";
    one.PLACETYPE = PDFWatermarkClass::kOnePage;
    one.ALIGN = 2;
    WatermarkEntry last = one;
    last.NAMETEXT = "LAST";
    last.PAGENO = -1;
    watermarks.WMQ = {every, one, last};
    watermarks.SetPlacement(2, 2);
    watermarks.SetPlacement(1, 3);  // not a one-page watermark: nothing
    watermarks.SetPlacement(4, 1);  // no such watermark
    ASSERT_EQ(watermarks.OUTPUTQ.size(), 1u);
    EXPECT_EQ(watermarks.Apply(editor_), 0);
    written();
    const std::string out = dir_.file("out.pdf");
    EXPECT_EQ(pdftest::pageText(out, 1), "Page 1 EVERY");
    EXPECT_EQ(pdftest::pageText(out, 2), "ONE Page 2 EVERY");
    EXPECT_EQ(pdftest::pageText(out, 3), "LAST Page 3 EVERY");
}

TEST_F(QueuesTest, AnnotationsGoOnTheirPagesAndPlacements) {
    PDFAnnotationClass annotations;
    annotations.Init();
    annotations.SetInfo(128, 0xFF, 4, 0, 0, 0, 1);
    AnnotationLook look;
    look.color = 0x0000FF;
    annotations.AddTextAnnotation({1, 100, 700, 120, 680}, look, "Note", "\xc5\x81\xc3\xb3\x64\xc5\xba Supply", 2);
    annotations.AddLink({-1, 72, 100, 200, 80}, look, "https://example.com/pay");
    annotations.AddGotoAction({0, 0, 0, 50, 20}, look, 1, 1, 0, 0, 0, 0);  // only where placed
    annotations.AddLineAnnotation({2, 0, 0, 300, 300}, look, "Line", "", 10, 10, 1, 290, 290, 5, 0xFFFFFF);
    annotations.AddLaunchAction({3, 10, 50, 60, 20}, look, "report.txt", "", 0);
    annotations.SetPlacement(3, 2, 300, 400);
    annotations.SetPlacement(3, 0, 1, 1);  // page 0: nothing
    annotations.SetPlacement(6, 2, 1, 1);  // no such annotation
    ASSERT_EQ(annotations.OUTPUTQ.size(), 1u);
    EXPECT_EQ(annotations.Apply(editor_), 0);

    QPDF& pdf = written();
    std::vector<std::string> found;
    for (QPDFObjectHandle page : pdf.getAllPages()) {
        const int number = pageNumber(page);
        for (QPDFObjectHandle annot : page.getKey("/Annots").aitems()) {
            std::string entry = std::to_string(number) + " " + annot.getKey("/Subtype").getName();
            auto rect = annot.getKey("/Rect").getArrayAsRectangle();
            entry += " " + std::to_string(int(rect.llx)) + "," + std::to_string(int(rect.lly)) + "," +
                     std::to_string(int(rect.urx)) + "," + std::to_string(int(rect.ury));
            if (annot.hasKey("/Contents")) entry += " " + annot.getKey("/Contents").getUTF8Value();
            QPDFObjectHandle action = annot.getKey("/A");
            if (action.isDictionary()) entry += " " + action.getKey("/S").getName();
            if (action.isDictionary() && action.hasKey("/URI")) entry += " " + action.getKey("/URI").getStringValue();
            found.push_back(entry);
        }
    }
    EXPECT_EQ(found, (std::vector<std::string>{
                         "1 /Text 100,680,120,700 \xc5\x81\xc3\xb3\x64\xc5\xba Supply",
                         "2 /Line 0,0,300,300 ",
                         "2 /Link 300,380,350,400 /GoTo",
                         "3 /Link 72,80,200,100 /URI https://example.com/pay",
                         "3 /Link 10,20,60,50 /Launch",
                     }));
}

}  // namespace

namespace {

TEST_F(QueuesTest, ThreeDAnnotationsCarryTheirModelViewAndLook) {
    std::ofstream(dir_.file("model.u3d"), std::ios::binary) << std::string("U3D\0\0\0\0\0model", 13);
    pdftest::writePng(dir_.file("still.png"), 30, 20);
    std::array<double, 12> camera{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -50};
    const vlmap::AnnotationPlace place{2, 100, 400, 400, 100};
    const vlmap::AnnotationLook look;
    EXPECT_EQ(editor_.Add3DAnnotation(place, look, dir_.file("model.u3d"), "Front", camera, 50, 30, 0xFFFFFF, 1,
                                      dir_.file("still.png")),
              0);
    EXPECT_EQ(editor_.Add3DAnnotation(place, look, dir_.file("none.u3d"), "Front", camera, 50, 30, 0, 0, ""), -1);
    EXPECT_EQ(editor_.Add3DAnnotation(place, look, dir_.file("model.u3d"), "Front", camera, 50, 30, 0, 0,
                                      dir_.file("none.png")),
              -1);

    QPDF& pdf = written();
    QPDFObjectHandle page = pdf.getAllPages().at(1);
    ASSERT_EQ(page.getKey("/Annots").getArrayNItems(), 1);
    QPDFObjectHandle annot = page.getKey("/Annots").getArrayItem(0);
    EXPECT_EQ(annot.getKey("/Subtype").getName(), "/3D");
    EXPECT_EQ(annot.getKey("/3DA").getKey("/A").getName(), "/PO");
    EXPECT_EQ(annot.getKey("/3DD").getDict().getKey("/Subtype").getName(), "/U3D");
    EXPECT_EQ(annot.getKey("/3DD").getStreamData(qpdf_dl_all)->getSize(), 13u);
    EXPECT_EQ(annot.getKey("/3DV").getKey("/XN").getUTF8Value(), "Front");
    EXPECT_EQ(annot.getKey("/3DV").getKey("/C2W").getArrayNItems(), 12);
    EXPECT_TRUE(annot.getKey("/AP").getKey("/N").isStream());
}

}  // namespace
