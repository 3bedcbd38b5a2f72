// Layout files: the text read into bands and objects, written back the same,
// and every faulty line refused naming the file and the line.

#include "kits/formmaker/form_layout.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using namespace kits::formmaker;

const char* const kLayout = R"(VLMFORM 1
; a vendor list with a total per state
TYPE "PrintVendorListFM"
NAME "Vendors by ""state"""
PAPER LETTER
ORIENTATION LANDSCAPE
MARGINS 250 300 250 400
COPIES 2
FILTER "APV:Active = 1"
ORDER "+APV:State,+APV:VendorName"
PRINTER "Accounting_Laser"
BAND PAGEHEADER HEIGHT 400
  LABEL 0 0 3000 200 "Vendors" FONT "Arial" SIZE 14 STYLE BOLD+UNDERLINE ALIGN CENTER
  IMAGE 6000 0 1000 400 "logo.png"
BAND GROUPHEADER HEIGHT 250 BREAK "APV:State"
  FIELD 0 0 1000 200 "'State ' & APV:State"
BAND DETAIL HEIGHT 200 PAGEBREAK
  FIELD 0 0 2500 200 "APV:VendorName" PICTURE "@s40"
  FIELD 2600 0 1200 200 "APV:Balance" PICTURE "@n-14.2" ALIGN RIGHT
BAND GROUPFOOTER HEIGHT 300 BREAK "APV:State"
  LINE 2600 10 1200 0 WIDTH 6
  TOTAL 2600 50 1200 200 SUM "APV:Balance" RESET GROUP PICTURE "@n-14.2" ALIGN RIGHT
  BOX 0 0 4000 300 BORDER 6 FILL #E9E9E9
BAND SUMMARY HEIGHT 200
  TOTAL 0 0 1000 200 COUNT "1" RESET REPORT
)";

TEST(FormLayout, ReadsHeaderBandsAndObjectsAndWritesThemBackTheSame) {
    const FormLayout f = parseLayout(kLayout, "list.vlmform");
    EXPECT_EQ(f.reportType, "PrintVendorListFM");
    EXPECT_EQ(f.reportName, "Vendors by \"state\"");
    EXPECT_TRUE(f.landscape);
    EXPECT_EQ(f.marginLeft, 250);
    EXPECT_EQ(f.marginBottom, 400);
    EXPECT_EQ(f.copies, 2);
    EXPECT_EQ(f.filter, "APV:Active = 1");
    EXPECT_EQ(f.order, "+APV:State,+APV:VendorName");
    EXPECT_EQ(f.printer, "Accounting_Laser");
    ASSERT_EQ(f.bands.size(), 5u);
    EXPECT_EQ(f.bands[1].kind, BandKind::GroupHeader);
    EXPECT_EQ(f.bands[1].breakOn, "APV:State");
    EXPECT_TRUE(f.bands[2].pageBreakAfter);
    const FormObject& label = f.bands[0].objects[0];
    EXPECT_EQ(label.text, "Vendors");
    EXPECT_EQ(label.style, unsigned(rt::kBold | rt::kUnderline));
    EXPECT_EQ(label.align, rt::Align::Center);
    EXPECT_EQ(label.size, 14);
    EXPECT_EQ(label.line, 13);
    const FormObject& total = f.bands[3].objects[1];
    EXPECT_EQ(total.kind, ObjectKind::Total);
    EXPECT_EQ(total.reset, TotalReset::Group);
    EXPECT_EQ(total.picture, "@n-14.2");
    EXPECT_EQ(f.bands[3].objects[2].fill, rt::rgb(0xE9, 0xE9, 0xE9));
    EXPECT_EQ(f.bands[4].objects[0].total, TotalKind::Count);

    const std::string written = layoutText(f);
    EXPECT_EQ(layoutText(parseLayout(written, "again.vlmform")), written);
    EXPECT_NE(written.find("NAME \"Vendors by \"\"state\"\"\""), std::string::npos);
}

// A save is written whole beside its layout and renamed over it; the file a
// killed save left beside it goes with the next save, and none stays.
TEST(FormLayout, ASaveLeavesNoFileBesideTheLayoutAndTakesAKilledSavesAway) {
    vlmtest::TempDir dir;
    const std::string layout = dir.file("Vendors.vlmform");
    std::ofstream(dir.file(".Vendors.vlmform.7fff0001-1.tmp")) << "VLMFORM 1\nTYPE \"half";
    writeLayoutFile(parseLayout(kLayout, "list.vlmform"), layout);
    std::ifstream in(layout, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, layoutText(parseLayout(kLayout, "list.vlmform")));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Vendors.vlmform"});
}

TEST(FormLayout, AcceptsWindowsLineEndsAByteOrderMarkAndUtf8Texts) {
    const FormLayout f = parseLayout("\xEF\xBB\xBFVLMFORM 1\r\nTYPE \"T\"\r\nBAND DETAIL HEIGHT 200\r\n"
                                     "  LABEL 0 0 0 0 \"\xC5\x81\xC3\xB3\x64\xC5\xBA\"\r\n",
                                     "x.vlmform");
    ASSERT_EQ(f.bands.size(), 1u);
    EXPECT_EQ(f.bands[0].objects[0].text, "\xC5\x81\xC3\xB3\x64\xC5\xBA");
}

TEST(FormLayout, RefusesAFaultyLineNamingFileAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string head = "VLMFORM 1\nTYPE \"T\"\n";
    const std::vector<Case> cases = {
        {"TYPE \"T\"\n", "f.vlmform, line 1: a layout begins with \"VLMFORM 1\""},
        {"VLMFORM 2\n", "f.vlmform, line 1: a layout begins with \"VLMFORM 1\""},
        {"", "f.vlmform, line 0: a layout begins with \"VLMFORM 1\""},
        {head + "NAME \"open\n", "f.vlmform, line 3: a quoted text is not closed"},
        {head + "TYPE \"U\"\n", "f.vlmform, line 3: TYPE is given twice"},
        {head + "COPIES 0\n", "f.vlmform, line 3: COPIES must be a whole number from 1 to 999, not \"0\""},
        {head + "COLOR red\n", "f.vlmform, line 3: unknown item \"COLOR\""},
        {head + "PRINTER \"-oraw\"\n", "f.vlmform, line 3: a printer is DEFAULT or the name of a print queue"},
        {head + "LABEL 0 0 0 0 \"x\"\n", "f.vlmform, line 3: an object stands in a band: BAND comes first"},
        {head + "BAND DETAIL\n", "f.vlmform, line 3: BAND needs HEIGHT"},
        {head + "BAND MIDDLE HEIGHT 1\n", "f.vlmform, line 3: unknown band \"MIDDLE\""},
        {head + "BAND GROUPHEADER HEIGHT 100\n", "f.vlmform, line 3: a group band needs BREAK"},
        {head + "BAND PAGEHEADER HEIGHT 100 PAGEBREAK\n", "f.vlmform, line 3: unexpected \"PAGEBREAK\""},
        {head + "BAND DETAIL HEIGHT 100\nNAME \"late\"\n", "f.vlmform, line 4: \"NAME\" belongs before the first band"},
        {head + "BAND DETAIL HEIGHT 100\nFIELD 0 0 100\n", "f.vlmform, line 4: an object needs its place"},
        {head + "BAND DETAIL HEIGHT 100\nFIELD 0 0 100 x \"a\"\n", "f.vlmform, line 4: height must be a whole number"},
        {head + "BAND DETAIL HEIGHT 100\nFIELD 0 0 1 1 APV:Name\n", "f.vlmform, line 4: a quoted text must follow"},
        {head + "BAND DETAIL HEIGHT 100\nFIELD 0 0 1 1 \"\"\n", "f.vlmform, line 4: the quoted text is empty"},
        {head + "BAND DETAIL HEIGHT 100\nFIELD 0 0 1 1 \"a\" STYLE BOLD+WIDE\n", "f.vlmform, line 4: unknown style \"WIDE\""},
        {head + "BAND DETAIL HEIGHT 100\nFIELD 0 0 1 1 \"a\" SIZE\n", "f.vlmform, line 4: SIZE needs a value"},
        {head + "BAND DETAIL HEIGHT 100\nLABEL 0 0 1 1 \"a\" PICTURE \"@n3\"\n", "f.vlmform, line 4: unexpected \"PICTURE\""},
        {head + "BAND DETAIL HEIGHT 100\nTOTAL 0 0 1 1 AVG \"a\" RESET PAGE\n", "f.vlmform, line 4: unknown total \"AVG\""},
        {head + "BAND DETAIL HEIGHT 100\nTOTAL 0 0 1 1 SUM \"a\"\n", "f.vlmform, line 4: a total needs RESET"},
        {head + "BAND DETAIL HEIGHT 100\nBOX 0 0 1 1 FILL blue\n", "f.vlmform, line 4: a colour is written #RRGGBB"},
        {head + "BAND DETAIL HEIGHT 100\nLINE 0 0 1 1 \"x\"\n", "f.vlmform, line 4: unexpected \"x\""},
        {head + "BAND DETAIL HEIGHT 100\nIMAGE 0 0 1 1 \"a.png\"x\n", "f.vlmform, line 4: a blank must follow a quoted text"},
    };
    for (const Case& c : cases) {
        try {
            parseLayout(c.text, "f.vlmform");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LayoutError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << c.text;
        }
    }
}

}  // namespace
