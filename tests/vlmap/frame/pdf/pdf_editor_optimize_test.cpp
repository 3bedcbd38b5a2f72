// Optimising fonts keeps in each page's and form's resources only the fonts
// and images their contents name, read back by pdffonts and qpdf.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdf_tools.h"
#include "support/temp_dir.h"
#include "vlmap/frame/pdf/pdf_editor_class.h"

namespace {

using pdftest::runTool;

// A PDF file of the numbered objects given, with its cross-reference table.
void writeObjects(const std::string& path, const std::vector<std::string>& objects) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t n = 0; n < objects.size(); ++n) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        const std::string digits = std::to_string(offset);
        pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    std::ofstream(path, std::ios::binary) << pdf;
}

std::string stream(const std::string& dictionary, const std::string& data) {
    return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// The names of the fonts pdffonts finds in a page's resources (from 1).
std::string fontsOfPage(const std::string& pdf, int page) {
    const auto run = runTool({"pdffonts", "-f", std::to_string(page), "-l", std::to_string(page), pdf});
    std::string names;
    for (const char* font : {"Helvetica", "Courier", "Times-Roman"})
        if (run.output.find(font) != std::string::npos) names += std::string(names.empty() ? "" : " ") + font;
    return names;
}

TEST(EditorOptimize, PagesAndFormsKeepOnlyTheFontsAndImagesTheirContentsName) {
    vlmtest::TempDir dir;
    const std::string in = dir.file("in.pdf"), out = dir.file("out.pdf");
    // Both pages share one resource dictionary of three fonts, an image and a
    // form; the second page names its font with an escape (#32 is "2"); the
    // form has fonts of its own and uses one.
    writeObjects(in, {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 5 0 R /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 5 0 R /Contents 7 0 R >>",
        "<< /Font << /F1 8 0 R /F2 9 0 R /F3 10 0 R >> /XObject << /Im1 11 0 R /Fm1 12 0 R >> >>",
        stream("", "BT /F1 12 Tf 72 700 Td (One) Tj ET"),
        stream("", "BT /F#32 12 Tf 72 700 Td (Two) Tj ET q 10 0 0 10 72 600 cm /Im1 Do Q "
                   "q 1 0 0 1 72 500 cm /Fm1 Do Q"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>",
        stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "A"),
        stream("/Type /XObject /Subtype /Form /BBox [0 0 200 50] /Resources << /Font << /F1 8 0 R /F3 10 0 R >> >>",
               "BT /F1 10 Tf 0 10 Td (Form) Tj ET"),
    });
    ASSERT_EQ(fontsOfPage(in, 1), "Helvetica Courier Times-Roman");

    vlmap::PDFEditorClass editor;
    editor.PDFBaseClass::Init();
    ASSERT_EQ(editor.Init(true, false, ""), 0);
    ASSERT_EQ(editor.ReadDocument(false, true, in, ""), 0);
    ASSERT_EQ(editor.Optimize(true, false, false), 0);
    ASSERT_EQ(editor.WriteDocument(false, -1, 2, true, out), 0);

    const auto check = runTool({"qpdf", "--check", out});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(fontsOfPage(out, 1), "Helvetica");
    EXPECT_EQ(fontsOfPage(out, 2), "Helvetica Courier");  // the form's Times-Roman went too
    const std::string pages = runTool({"qpdf", "--show-pages", "--with-images", out}).output;
    const std::size_t second = pages.find("page 2:");
    ASSERT_NE(second, std::string::npos) << pages;
    EXPECT_EQ(pages.find("/Im1"), pages.find("/Im1", second)) << pages;  // on the second page only
    EXPECT_NE(pages.find("/Im1", second), std::string::npos) << pages;
    EXPECT_EQ(pdftest::pageText(out, 1), "One");
    EXPECT_EQ(pdftest::pageText(out, 2), "Two Form");
}

}  // namespace
