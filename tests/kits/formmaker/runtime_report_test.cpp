// The report object: a layout filled with rows through the hooks, group
// breaks with the previous row's values, totals per group, page and report,
// printing and previewing, and layouts refused before anything prints.

#include "kits/formmaker/runtime_report.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "runtime/report/page_dump.h"
#include "runtime/store/bind.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/window.h"
#include "support/picture_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kits::formmaker::CRuntimeReport;

struct Row {
    std::string vendor;
    rt::Decimal amount;
};

// A report over rows held in memory, noting the hooks called and the texts of its pages.
class RowsReport : public CRuntimeReport {
public:
    std::vector<Row> rows;
    std::vector<std::string> calls;
    std::vector<std::vector<std::string>> pages;  // the texts drawn, per page
    std::vector<std::string> dumps;               // the pages as drawn
    Row live, current, previous;

    RowsReport() {
        ReportType = "RowsReport";
        PrintPreviewFlag = 1;
    }
    void OpenView() override { calls.push_back("OpenView " + Filter.str()); }
    void NextRecord() override {
        FetchErrorCode = next_ < rows.size() ? 0 : 33;
        if (FetchErrorCode == 0) live = rows[next_++];
    }
    void CloseView() override { calls.push_back("CloseView"); }
    void SaveRecordBuffers() override {
        previous = current;
        current = live;
    }
    void RestorePreviousBuffers() override { live = previous; }
    void RestoreCurrentBuffers() override { live = current; }
    void TakeReportHandle() override { calls.push_back("TakeReportHandle"); }
    void TakeReportDone() override {
        calls.push_back("TakeReportDone");
        for (std::size_t i = 1; PrintPreviewQueue->get(i); ++i) {
            std::vector<std::string> texts;
            dumps.push_back(rt::dumpPageFile(PrintPreviewQueue->FILENAME));
            std::istringstream dump(dumps.back());
            for (std::string line; std::getline(dump, line);)
                if (line.rfind("text ", 0) == 0) {
                    const std::size_t open = line.rfind('"', line.size() - 2);
                    texts.push_back(line.substr(open + 1, line.size() - open - 2));
                }
            pages.push_back(texts);
        }
    }
    void PreviewReport() override { calls.push_back("PreviewReport"); }

    // The designer's other hooks, noted apart.
    std::vector<std::string> hooks;
    std::vector<std::string> devModes;  // LoadDevMode and SaveDevMode
    std::string savedSpoolFolder;       // what LoadDevMode gives
    void ProcessBand(const kits::formmaker::FormBand& band) override {
        hooks.push_back("band " + std::to_string(band.height));
    }
    void ProcessObject(const kits::formmaker::FormObject& object) override { hooks.push_back("object " + object.text); }
    bool LoadAs(std::string_view name) override {
        hooks.push_back("LoadAs " + fs::path(name).filename().string());
        return CRuntimeReport::LoadAs(name);
    }
    bool SaveAs(std::string_view name) override {
        hooks.push_back("SaveAs " + fs::path(name).filename().string());
        return CRuntimeReport::SaveAs(name);
    }
    void LoadDevMode(std::string& printer, std::string& spoolFolder) override {
        devModes.push_back("LoadDevMode");
        CRuntimeReport::LoadDevMode(printer, spoolFolder);
        spoolFolder = savedSpoolFolder;
    }
    void SaveDevMode(std::string_view printer, std::string_view spoolFolder) override {
        devModes.push_back("SaveDevMode " + std::string(spoolFolder));
        CRuntimeReport::SaveDevMode(printer, spoolFolder);
    }

    void restart() {
        next_ = 0;
        calls.clear();
        pages.clear();
    }

private:
    std::size_t next_ = 0;
};

class FormReport : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(forms);
        report.FormFolders = {forms};
        rt::BIND("ROW:Vendor", report.live.vendor);
        rt::BIND("ROW:Amount", report.live.amount);
        report.rows = {{"Acme", rt::Decimal::fromText("10.00")},
                       {"Acme", rt::Decimal::fromText("5.50")},
                       {"Birch", rt::Decimal::fromText("2.25")}};
    }
    void TearDown() override { EXPECT_TRUE(user.finished()) << user.pendingSteps(); }

    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (fs::path(forms) / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Loads the layout text as FileName and runs it.
    void run(const std::string& text) {
        report.FileName = write("rows.vlmform", text);
        if (report.LoadReport()) report.ProcessData();
    }

    vlmtest::TempDir dir;
    std::string forms = dir.file("Forms");
    rt::BindScope scope;
    RowsReport report;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

const std::string kHead = "VLMFORM 1\nTYPE \"RowsReport\"\nNAME \"Payments\"\nFILTER \"ROW:Amount > 0\"\n";

TEST_F(FormReport, PrintsGroupsWithThePreviousRowsValuesTotalsAndTheSummary) {
    run(kHead + R"(BAND REPORTHEADER HEIGHT 200
  LABEL 0 0 2000 200 "Payments"
BAND GROUPHEADER HEIGHT 200 BREAK "ROW:Vendor"
  FIELD 0 0 2000 200 "'Vendor ' & ROW:Vendor"
BAND DETAIL HEIGHT 200
  FIELD 0 0 2000 200 "ROW:Vendor"
  FIELD 2000 0 1000 200 "ROW:Amount" PICTURE "@n8.2"
  TOTAL 3000 0 1000 200 SUM "ROW:Amount" RESET REPORT PICTURE "@n8.2"
BAND GROUPFOOTER HEIGHT 200 BREAK "ROW:Vendor"
  FIELD 0 0 2000 200 "'Total ' & ROW:Vendor"
  TOTAL 2000 0 1000 200 SUM "ROW:Amount" RESET GROUP PICTURE "@n8.2"
  TOTAL 3000 0 1000 200 MAX "ROW:Amount" RESET GROUP PICTURE "@n8.2"
BAND SUMMARY HEIGHT 200
  TOTAL 0 0 1000 200 COUNT "ROW:Vendor" RESET REPORT
  TOTAL 1000 0 1000 200 MIN "ROW:Amount" RESET REPORT PICTURE "@n8.2"
)");
    EXPECT_EQ(report.calls, (std::vector<std::string>{"TakeReportHandle", "OpenView ROW:Amount > 0", "CloseView",
                                                      "TakeReportDone", "PreviewReport"}));
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_EQ(report.pages[0],
              (std::vector<std::string>{"Payments", "Vendor Acme", "Acme", "   10.00", "   10.00", "Acme", "    5.50",
                                        "   15.50", "Total Acme", "   15.50", "   10.00", "Vendor Birch", "Birch",
                                        "    2.25", "   17.75", "Total Birch", "    2.25", "    2.25", "3",
                                        "    2.25"}));
    EXPECT_EQ(report.RecordCounter, 3u);
    EXPECT_EQ(report.Response, 1);
}

TEST_F(FormReport, PageTotalsStartAgainOnEveryPage) {
    const std::string footer = "BAND PAGEFOOTER HEIGHT 200\n  TOTAL 0 0 1000 200 SUM \"ROW:Amount\" RESET PAGE PICTURE \"@n8.2\"\n";
    const std::string detail = "  FIELD 0 0 1000 200 \"ROW:Amount\" PICTURE \"@n8.2\"\n";
    run(kHead + footer + "BAND DETAIL HEIGHT 200 PAGEBREAK\n" + detail);
    EXPECT_EQ(report.pages, (std::vector<std::vector<std::string>>{
                                {"   10.00", "   10.00"}, {"    5.50", "    5.50"}, {"    2.25", "    2.25"}}));

    // Two rows fill a page: the third starts the next one.
    report.restart();
    run(kHead + "PAPER 2000 1600\nMARGINS 0 0 0 0\n" + footer + "BAND DETAIL HEIGHT 700\n" + detail);
    EXPECT_EQ(report.pages, (std::vector<std::vector<std::string>>{{"   10.00", "    5.50", "   15.50"},
                                                                   {"    2.25", "    2.25"}}));
}

TEST_F(FormReport, TheMicrFontDrawsTheBankLineAsGlyphs) {
    report.rows.resize(1);
    run(kHead + "BAND DETAIL HEIGHT 400\n  FIELD 0 0 3000 200 \"'1234567890'\" FONT \"Brintell MICR\" SIZE 12\n"
                "  FIELD 0 200 3000 200 \"'1234567890'\"\n");
    ASSERT_EQ(report.dumps.size(), 1u);
    EXPECT_EQ(report.pages[0], std::vector<std::string>{"1234567890"});
    EXPECT_NE(report.dumps[0].find("\npolygon "), std::string::npos);
}

TEST_F(FormReport, NoRowsPrintNothing) {
    report.rows.clear();
    run(kHead + "BAND DETAIL HEIGHT 200\n  FIELD 0 0 1000 200 \"ROW:Vendor\"\n");
    EXPECT_EQ(report.calls.back(), "TakeReportDone");
    EXPECT_TRUE(report.pages.empty());
    EXPECT_EQ(report.Response, 2);
}

TEST_F(FormReport, RefusesALayoutNamingFileAndLineAndPrintsNothing) {
    write("logo.png", "not a picture");
    fs::create_directories(dir.file("Elsewhere"));
    std::ofstream(dir.file("Elsewhere/outside.vlmform")) << kHead;
    struct Case {
        std::string file;  // "" = rows.vlmform with `text`
        std::string text;
        std::string message;
    };
    const std::string band = "BAND DETAIL HEIGHT 200\n";
    const std::vector<Case> cases = {
        {"", kHead + band + "  FIELD 0 0 1 1 \"ROW:Vendor\" ALIGN MIDDLE\n", "rows.vlmform, line 6: unknown alignment"},
        {"", kHead + band + "  FIELD 0 0 1 1 \"ROW:Missing\"\n", "rows.vlmform, line 6: \"ROW:Missing\":"},
        {"", kHead + band + "  FIELD 0 0 1 1 \"RUN('rm -rf /')\"\n", "rows.vlmform, line 6: \"RUN('rm -rf /')\":"},
        {"", kHead + band + "  FIELD 0 0 1 1 \"ROW:Amount\" PICTURE \"@q\"\n", "rows.vlmform, line 6: the picture"},
        {"", kHead + band + "  IMAGE 0 0 1 1 \"../Elsewhere/x.png\"\n",
         "rows.vlmform, line 6: the image \"../Elsewhere/x.png\" is not inside the allowed form folders"},
        {"", kHead + band + "  IMAGE 0 0 1 1 \"logo.png\"\n", "rows.vlmform, line 6: "},
        {"", kHead + band + "  TOTAL 0 0 1 1 SUM \"ROW:Amount\" RESET GROUP\n", "rows.vlmform, line 6: RESET GROUP"},
        {"", kHead + "MARGINS 5000 500 5000 500\n" + band, "rows.vlmform, line 1: the margins"},
        {dir.file("Forms/../Elsewhere/outside.vlmform"), "", "outside.vlmform: the layout is not inside the allowed"},
        {"missing.vlmform", "", "missing.vlmform, line 0: the file cannot be read"},
    };
    for (const Case& c : cases) {
        report.calls.clear();
        user.answer(1, c.message);
        if (c.file.empty()) {
            run(c.text);
        } else {
            report.FileName = c.file;
            if (report.LoadReport()) report.ProcessData();
        }
        EXPECT_TRUE(report.calls.empty()) << c.message;
        EXPECT_EQ(report.Response, 2) << c.message;
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
}

// An image is opened only when it is a plain file (a FIFO in the form
// folder would hold the run), decoded once however often the layout places
// it, and every placement counts against the layout's one budget.
TEST_F(FormReport, ImagesAreBoundedAndOnlyPlainFilesAreOpened) {
    ASSERT_EQ(::mkfifo((forms + "/pipe.png").c_str(), 0600), 0);
    vlmtest::writePicture(forms + "/big.png", 2000, 2000);
    vlmtest::writePicture(forms + "/logo.png", 20, 10);
    const std::string band = "BAND DETAIL HEIGHT 200\n";
    std::string elevenTimes = kHead + band;  // ten fill the budget to the pixel
    for (int i = 0; i < 11; ++i) elevenTimes += "  IMAGE 0 0 100 100 \"big.png\"\n";
    const std::pair<std::string, std::string> refused[] = {
        {kHead + band + "  IMAGE 0 0 1 1 \"pipe.png\"\n", "rows.vlmform, line 6: Cannot show the picture " + forms +
                                                             "/pipe.png: it is not a plain file"},
        {elevenTimes, "rows.vlmform, line 16: the image \"big.png\" brings the layout's images to 44000000 pixels, "
                    "more than the 40000000 a layout may place"},
    };
    for (const auto& [text, message] : refused) {
        report.calls.clear();
        user.answer(1, message);
        run(text);
        EXPECT_TRUE(report.calls.empty()) << message;
        EXPECT_EQ(report.Response, 2) << message;
        ASSERT_TRUE(user.finished()) << user.pendingSteps();
        EXPECT_NE(user.messages().back().text.find(message), std::string::npos) << user.messages().back().text;
    }
    std::string twelveLogos = kHead + band;
    for (int i = 0; i < 12; ++i) twelveLogos += "  IMAGE " + std::to_string(i * 100) + " 0 100 100 \"logo.png\"\n";
    run(twelveLogos);
    EXPECT_EQ(report.Response, 1);
}

TEST_F(FormReport, PrintsWithoutPreviewAsManyCopiesAsTheLayoutAsks) {
    report.PrintPreviewFlag = 0;
    report.Printer.spoolFolder = dir.file("Spool");
    run(kHead + "COPIES 2\nBAND DETAIL HEIGHT 200\n  FIELD 0 0 1000 200 \"ROW:Vendor\"\n");
    EXPECT_EQ(report.Response, 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("Spool")), fs::directory_iterator()), 2);
    EXPECT_EQ(std::find(report.calls.begin(), report.calls.end(), "PreviewReport"), report.calls.end());
}

TEST_F(FormReport, TellsTheReportOfEveryBandAndObjectAsItPrints) {
    report.rows.resize(2);
    report.rows[1].vendor = "Birch";
    run(kHead + R"(BAND REPORTHEADER HEIGHT 100
  LABEL 0 0 2000 100 "Payments"
BAND DETAIL HEIGHT 200
  FIELD 0 0 2000 200 "ROW:Vendor"
  LINE 0 190 2000 10
BAND SUMMARY HEIGHT 300
  LABEL 0 0 2000 200 "End"
)");
    EXPECT_EQ(report.hooks,
              (std::vector<std::string>{"band 100", "object Payments", "band 200", "object ROW:Vendor",
                                        "object ", "band 200", "object ROW:Vendor", "object ", "band 300",
                                        "object End"}));
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_EQ(report.pages[0], (std::vector<std::string>{"Payments", "Acme", "Birch", "End"}));
}

TEST_F(FormReport, ASavedPrinterChoiceIsAskedAroundAPrintWithoutPreview) {
    report.PrintPreviewFlag = 0;
    report.Printer.spoolFolder = dir.file("Spool");
    report.savedSpoolFolder = dir.file("Saved");
    const std::string layout = kHead + "BAND DETAIL HEIGHT 200\n  FIELD 0 0 1000 200 \"ROW:Vendor\"\n";
    run(layout);
    EXPECT_TRUE(report.devModes.empty());
    EXPECT_TRUE(fs::exists(dir.file("Spool")));

    FRB::USESAVEDDEVMODE = 1;
    report.restart();
    run(layout);
    FRB::USESAVEDDEVMODE = 0;
    EXPECT_EQ(report.Response, 1);
    EXPECT_EQ(report.devModes, (std::vector<std::string>{"LoadDevMode", "SaveDevMode " + dir.file("Saved")}));
    EXPECT_TRUE(fs::exists(dir.file("Saved")));
}

TEST_F(FormReport, TheDesignerLoadsAnotherLayoutAndSavesItUnderANewName) {
    report.FileName = write("rows.vlmform", kHead + "BAND DETAIL HEIGHT 200\n  FIELD 0 0 1000 200 \"ROW:Vendor\"\n");
    const std::string other = write("other.vlmform", kHead + "BAND SUMMARY HEIGHT 300\n  LABEL 0 0 1000 200 \"End\"\n");
    const std::string copy = (fs::path(forms) / "copy.vlmform").string();
    ASSERT_TRUE(report.LoadReport());
    const auto firstBand = [](std::string kind) {
        return [kind](rt::Window& w) {
            const rt::ListBox& bands = w.control("?Bands").list();
            ASSERT_EQ(bands.rowCount(), 1);
            EXPECT_EQ(bands.cell(1, 1), kind);
        };
    };
    user.window("Form Layout")
        .press("?Load").answerFile(dir.file("stray.vlmform"))
        .answer(1, "not inside the allowed form folders")
        .window("Form Layout").inspect(firstBand("Detail"))
        .press("?Load").answerFile(other)
        .window("Form Layout").inspect(firstBand("Summary"))
        .press("?SaveAs").answerFile(copy)
        .window("Form Layout").press("?Close");
    report.EditPage();
    EXPECT_EQ(report.Response, 1);
    EXPECT_EQ(report.hooks, (std::vector<std::string>{"LoadAs stray.vlmform", "LoadAs other.vlmform",
                                                      "SaveAs copy.vlmform"}));
    EXPECT_EQ(report.FileName.str(), copy);

    RowsReport again;
    again.FormFolders = report.FormFolders;
    again.FileName = copy;
    ASSERT_TRUE(again.LoadReport());
    ASSERT_EQ(again.layout()->bands.size(), 1u);
    EXPECT_EQ(again.layout()->bands[0].objects.at(0).text, "End");

    // A new layout's offered name keeps no folder part of its report name.
    again.ReportName = "..\\Checks/May";
    EXPECT_EQ(again.NewFileName(), "___Checks_May.vlmform");
}

TEST_F(FormReport, SavesTheLayoutWithItsHeaderAndSaveAsStaysInsideTheFolders) {
    report.FileName = write("rows.vlmform", kHead + "BAND DETAIL HEIGHT 200\n  FIELD 0 0 1000 200 \"ROW:Vendor\"\n");
    ASSERT_TRUE(report.LoadReport());
    report.ReportName = "Renamed";
    report.Filter = "ROW:Vendor = 'Birch'";
    ASSERT_TRUE(report.SaveAs((fs::path(forms) / "copy.vlmform").string()));

    RowsReport again;
    again.FormFolders = report.FormFolders;
    again.FileName = (fs::path(forms) / "copy.vlmform").string();
    ASSERT_TRUE(again.LoadReport());
    EXPECT_EQ(again.ReportName.str(), "Renamed");
    EXPECT_EQ(again.Filter.str(), "ROW:Vendor = 'Birch'");
    EXPECT_EQ(again.layout()->bands.at(0).objects.at(0).text, "ROW:Vendor");

    user.answer(1, "not inside the allowed form folders");
    EXPECT_FALSE(report.SaveAs(dir.file("stray.vlmform")));
    EXPECT_FALSE(fs::exists(dir.file("stray.vlmform")));
    EXPECT_EQ(report.FileName.str(), (fs::path(forms) / "copy.vlmform").string());
}

TEST_F(FormReport, TheDesignerChangesBandsAndObjectsAndSavesThem) {
    report.FileName = write("rows.vlmform", kHead + R"(BAND PAGEHEADER HEIGHT 300
  LABEL 0 0 2000 200 "Payments"
BAND DETAIL HEIGHT 200
  FIELD 0 0 2000 200 "ROW:Vendor"
  FIELD 2000 0 1000 200 "ROW:Amount" PICTURE "@n8.2"
)");
    ASSERT_TRUE(report.LoadReport());
    report.LevelString = "@Data|2|-1| ||Vendor|5|2|ROW:Vendor|@s20|Amount|5|2|ROW:Amount|@n8.2|";
    user.window("Form Layout")
        .inspect([](rt::Window& w) {
            const rt::ListBox& bands = w.control("?Bands").list();
            ASSERT_EQ(bands.rowCount(), 2);
            EXPECT_EQ(bands.cell(2, 1), "Detail");
            EXPECT_EQ(w.control("?Objects").list().cell(1, 3), "Payments");
        })
        .choose("?Bands", 2)
        .inspect([](rt::Window& w) {
            const rt::ListBox& objects = w.control("?Objects").list();
            ASSERT_EQ(objects.rowCount(), 2);
            EXPECT_EQ(objects.cell(2, 1), "Field");
            EXPECT_EQ(objects.cell(2, 2), "2000,0 1000x200");
        })
        .choose("?Objects", 2).press("?Change")
        .window("Changing an Object").type("?Text", "").press("?Fields")
        .window("Fields").choose("?Fields", 2).press("?Select")
        .window("Changing an Object").choose("?Align", "Right").type("?Fill", "red").press("?OK")
        .answer(1, "#RRGGBB")
        .window("Changing an Object").type("?Fill", "").press("?OK")
        .window("Form Layout").choose("?Objects", 1).press("?Change")
        .window("Changing an Object").type("?Text", "ignored").press("?Cancel")
        .window("Form Layout").press("?Delete")
        .choose("?Bands", 1).press("?DeleteBand")
        .press("?InsertBand")
        .window("Inserting a Band").choose("?Kind", "Group header").press("?OK")
        .answer(1, "needs the expression it breaks on")
        .window("Inserting a Band").type("?Break", "ROW:Vendor").press("?OK")
        .window("Form Layout").press("?Save").press("?Close");
    report.EditPage();
    EXPECT_EQ(report.Response, 1);

    RowsReport again;
    again.FormFolders = report.FormFolders;
    again.FileName = report.FileName;
    ASSERT_TRUE(again.LoadReport());
    const auto& bands = again.layout()->bands;
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].kind, kits::formmaker::BandKind::Detail);
    ASSERT_EQ(bands[0].objects.size(), 1u);
    EXPECT_EQ(bands[0].objects[0].text, "ROW:Amount");
    EXPECT_EQ(bands[0].objects[0].align, rt::Align::Right);
    EXPECT_EQ(bands[0].objects[0].picture, "@n8.2");
    EXPECT_EQ(bands[1].kind, kits::formmaker::BandKind::GroupHeader);
    EXPECT_EQ(bands[1].breakOn, "ROW:Vendor");
}

TEST_F(FormReport, ThePrintDialogSetsTheCopiesOrCancels) {
    user.window("Print").inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Printer").text, "(spool folder)"); })
        .type("?Copies", "3")
        .press("?OK")
        .window("Print")
        .type("?Copies", "5")
        .press("?Cancel");
    EXPECT_EQ(report.PrintDialog(), 1);
    EXPECT_EQ(report.Copies, 3);
    EXPECT_EQ(report.PrintDialog(), 0);
    EXPECT_EQ(report.Copies, 3);
}

TEST(FormNls, GivesTheTextOfTheDesignersLanguage) {
    using kits::formmaker::NLS;
    EXPECT_EQ(NLS("New report", "Новый отчет", "NewReportName", "Report Manager"), "New report");
    FRB::LIBLANGUAGE = "Russian";
    EXPECT_EQ(NLS("New report", "Новый отчет", "NewReportName", "Report Manager"), "Новый отчет");
    FRB::LIBLANGUAGE = "English";
}

}  // namespace
