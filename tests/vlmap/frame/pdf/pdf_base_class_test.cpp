#include "vlmap/frame/pdf/pdf_base_class.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using vlmap::PDFBaseClass;

struct NoDocument : kits::pdf::Handle {};

class TestPdf : public PDFBaseClass {
public:
    void Release() override { Clear(); }
    void open() { PDFDOC = std::make_unique<NoDocument>(); }
};

struct WideCase {
    std::string text;
    int codePage;
    std::size_t bufferSize;
    int result;
    std::u16string wide;  // when converted
};

TEST(PDFBaseClass, ToWideStringConvertsInPlace) {
    const WideCase cases[] = {
        {"Aging", 0, 12, 0, u"Aging"},
        {"\xc5\x81\xc3\xb3\x64\xc5\xba Supply", 0, 64, 0, u"Łódź Supply"},
        {"\x80 5", 1252, 16, 0, u"€ 5"},
        {"\xf0\x9f\x93\x84", 65001, 6, 0, u"\U0001F4C4"},
        {"Aging", 0, 11, -1, u""},           // no room for the terminator
        {std::string(200, 'a'), 0, 260, -1, u""},
        {"\xc5", 0, 16, -1, u""},            // cut UTF-8 sequence
        {"\x81", 1252, 16, -1, u""},         // unassigned in Windows-1252
        {"abc", 437, 16, -1, u""},           // code page not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<char> buffer(std::max(c.bufferSize, c.text.size() + 1), '\x7f');
        std::copy(c.text.begin(), c.text.end(), buffer.begin());
        buffer[c.text.size()] = '\0';
        const std::vector<char> before = buffer;
        EXPECT_EQ(PDFBaseClass::ToWideString(c.bufferSize, buffer.data(), c.codePage), c.result);
        if (c.result != 0) {
            EXPECT_EQ(buffer, before);
            continue;
        }
        std::u16string wide;
        for (std::size_t i = 0; buffer[2 * i] || buffer[2 * i + 1]; ++i)
            wide += static_cast<char16_t>(static_cast<unsigned char>(buffer[2 * i]) |
                                          static_cast<unsigned char>(buffer[2 * i + 1]) << 8);
        EXPECT_EQ(wide, c.wide);
    }
}

TEST(PDFBaseClass, InitAndClearResetTheMembers) {
    TestPdf pdf;
    pdf.open();
    pdf.FILENAME = "x.pdf";
    pdf.LASTERRORCODE = -7;
    pdf.WINCOMPATY = false;
    pdf.CODEPAGE = 1252;
    pdf.Init();
    EXPECT_FALSE(pdf.PDFDOC);
    EXPECT_EQ(pdf.LASTERRORCODE, 0);
    EXPECT_TRUE(pdf.WINCOMPATY);
    EXPECT_EQ(pdf.CODEPAGE, 0);
    EXPECT_EQ(pdf.GetImageCount(), -1);
    EXPECT_EQ(pdf.GetLastError(), -1);
    pdf.open();
    pdf.IMAGECOUNT = 3;
    EXPECT_EQ(pdf.GetImageCount(), 3);
    pdf.Destruct();
    EXPECT_FALSE(pdf.PDFDOC);
}

// A viewer that writes down the arguments it was given, one per line.
class OpenFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewer_ = dir_.file("viewer.sh");
        std::ofstream(viewer_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > " << dir_.file("args.tmp") << "\nmv "
                               << dir_.file("args.tmp") << ' ' << dir_.file("args") << '\n';
        std::filesystem::permissions(viewer_, std::filesystem::perms::owner_all);
        pdf_.Init();
        pdf_.open();
    }
    // The arguments the viewer got, or "" when it did not run within 10 s.
    std::string viewerArguments() {
        for (int i = 0; i < 1000 && !std::filesystem::exists(dir_.file("args")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir_.file("args"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    vlmtest::TempDir dir_;
    std::string viewer_;
    TestPdf pdf_;
};

TEST_F(OpenFileTest, PassesTheFileAsOneArgument) {
    const std::string file = dir_.file("Aging; rm -rf $HOME `x`.pdf");
    EXPECT_EQ(pdf_.OpenFile(1, false, false, file + "   ", "  " + viewer_ + " "), 0);
    EXPECT_EQ(viewerArguments(), "1\n" + file + "\n");
}

TEST_F(OpenFileTest, TheDefaultViewerComesFromTheSetting) {
    ::setenv("VLM_PDF_VIEWER", viewer_.c_str(), 1);
    pdf_.FILENAME = dir_.file("own name.pdf");
    const int result = pdf_.OpenFile(1, true, true, "", "");
    ::unsetenv("VLM_PDF_VIEWER");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(viewerArguments(), "1\n" + dir_.file("own name.pdf") + "\n");
}

struct OpenCase {
    int showCommand;
    bool document;
    const char* file;
    const char* program;
    int result;
};

TEST_F(OpenFileTest, CasesThatOpenNothing) {
    const OpenCase cases[] = {
        {-1, true, "a.pdf", "", 0},               // show command -1
        {-2, true, "a.pdf", "", 0},               // below -1
        {1, false, "a.pdf", "", -1},              // no document
        {1, true, "   ", "", -1},                 // no file
        {1, true, "a.pdf", "/no/such/viewer", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showCommand);
        if (!c.document) pdf_.Clear();
        EXPECT_EQ(pdf_.OpenFile(c.showCommand, false, false, c.file, c.program), c.result);
        pdf_.open();
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.file("args")));
}

}  // namespace
