// The form-maker check: its dictionary, the run over the check-print rows with
// their joined job, cost record and vendor, the refusals before anything
// prints, and the design guard.

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "form_maker_check_fixture.h"
#include "kits/formmaker/runtime_report.h"
#include "runtime/ui/scripted_user.h"
#include "suite/data/gl_files.h"
#include "support/opened_files.h"
#include "vlmap/frame/company_paths.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "vlmap/formmaker/field_dictionary.h"
#include "vlmap/formmaker/form_maker_report.h"
#include "vlmap/formmaker/form_maker_start.h"
#include "vlmap/formmaker/print_ap_check_fm.h"
#include "vlmap/procedures.h"

namespace formmakertest {
namespace {

namespace fs = std::filesystem;
using checkformtest::countOf;

// PAGEBREAK puts each check on a page of its own, so a page's index is the row's index. The
// brackets around job and cost code make a blank joined value visible: "Job []" is a printed field
// with nothing in it, not a field that is absent.
const std::string kDetail = R"(BAND DETAIL HEIGHT 1200 PAGEBREAK
  FIELD 0 0 3000 200 "'No ' & APCP:CheckNumber"
  FIELD 0 200 4000 200 "'Vendor ' & APV:VendorName"
  FIELD 0 400 4000 200 "'Job [' & JCH:JobName & ']'"
  FIELD 0 600 4000 200 "'Cost [' & JCC:CostCode & ']'"
  FIELD 0 800 2000 200 "JCC:OriginalBudget" PICTURE "@n-14.2"
  FIELD 4000 0 2000 200 "APCP:TotalNetAmount" PICTURE "@n-15.2" ALIGN RIGHT
  FIELD 4000 200 3000 200 "CompanyName & ', ' & CompanyCity"
)";

// Each entry ends its five parts with a bar, hence 405 * 5. Seven of the entries are headings
// without a field: @ProcessedFiles, the four files, @Others and @Data. That leaves 398 names a
// layout can use.
TEST(CheckDictionary, HasItsLengthEntriesAndSamples) {
    const std::string text = vlmap::formmaker::checkDictionary().text();
    EXPECT_EQ(text.size(), 15675u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 405 * 5);
    EXPECT_EQ(vlmap::formmaker::checkDictionary().names().size(), 405u - 7u);
    EXPECT_TRUE(text.starts_with("@ProcessedFiles|1|0|PrintAPCheckFM||'APCPrint'|2|-1|APCPrint||Check No|5|2|APCP:CheckNumber|@s15|"));
    EXPECT_TRUE(text.ends_with("@Others|1|0| ||@Data|2|-1| ||Company Name|5|2|CompanyName|@s50|"
                               "Company Address 1|5|2|CompanyAddress1|@s50|Company Address 2|5|2|CompanyAddress2|@s50|"
                               "Company City|5|2|CompanyCity|@s40|Company State|5|2|CompanyState|@s2|"
                               "Company Zip Code|5|2|CompanyZipCode|@s10|Company Phone|5|2|CompanyPhone|@s14|"));
    // Each sample starts with the bar that closes the entry before it, so a caption is matched
    // whole. Two of them run on into the next heading and so fix the order too: JCH:UPB is the
    // last job field before 'JCCost'. Captions such as "ABAR outing" are expected exactly in this
    // form, and neighbours such as DiscBkchg5 and DiscBkchg6 differ in their pictures.
    for (const char* sample :
         {"|Disc Bkchg 5|5|2|APCP:DiscBkchg5|@n-17.2|", "|Disc Bkchg 6|5|2|APCP:DiscBkchg6|@n-21.2|",
          "|ABAR outing|5|2|APCP:ABARouting|@s20|", "|MICRL ine|5|2|APCP:MICRLine|@s100|",
          "|Gross 14|5|2|APCP:Gross14|@n-17.2|", "|Gross 15|5|2|APCP:Gross15|@n-21.2|",
          "|Invoice No|5|2|APCP:Invoice17|@s30|", "|Paid Date|5|2|APCP:CheckDate|@d17|",
          "|'JCHeader'|3|-2|JCHeader||Lot Description|5|3|JCH:LotDescription|@s255|",
          "|Job is Closed|5|3|JCH:Closed|@n3|", "|Default AIA Retainage|5|3|JCH:DefaultAIARetainage|@n4~%~|",
          "|FBP aid To Plan|5|3|JCH:FBPaidToPlan|@n3|", "|Last App Date|5|3|JCH:LastAppDate|@d1|",
          "|Loan Date|5|3|JCH:LoanDate|@d17|", "|Peak Employment Count|5|3|JCH:PeakEmploymentCount|@n3|",
          "|Labor Markup|5|3|JCH:LaborMarkup|@n-11.4|", "|Square Footage 1|5|3|JCH:SquareFootage1|@n12.2|",
          "|User Defined Field 10|5|3|JCH:UD10|@s40|", "|UPB|5|3|JCH:UPB|@n3|'JCCost'|3|-2|JCCost||",
          "|Change Order Total|5|3|JCC:ChangeOrders|@n-21.2|", "|Cost To Date|5|3|JCC:CostToDate|@n-14.2|",
          "|'APVendor'|3|-2|APVendor||Vendor ID|5|3|APV:VendorID|@n6_|", "|WC omp File|5|3|APV:WCompFile|@n3|",
          "|WC omp Expire|5|3|APV:WCompExpire|@d1|", "|Print 1099|5|3|APV:Print1099|@s1|",
          "|Due Days|5|3|APV:DueDays|@n2|", "|Retention Rate|5|3|APV:RetentionRate|@n6.2|",
          "|Default Tax|5|3|APV:DefaultTax|@n10.3|", "|Paid This Year|5|3|APV:PaidThisYear|@n14.2|",
          "|Co Payee Vendor ID|5|3|APV:CoPayeeVendorID|@n13|",
          "|Vendor is an individual Doing Business As a company name|5|3|APV:DBA|@n3|",
          "|Account On Check|5|3|APV:AccountOnCheck|@n3|@Others|"})
        EXPECT_NE(text.find(sample), std::string::npos) << sample;
}

// Here the space comes after a whole run of capitals, the last one included: "ABARouting" splits
// as ABAR and outing, where wordCaptionOf gives ABA and Routing. A single capital starts a word as
// usual. UD10 stays "UD 10" at this level, although the dictionary's entry for it reads "User
// Defined Field 10".
TEST(CheckDictionary, CaptionsSplitNamesIntoWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"APCP:DiscBkchg5", "Disc Bkchg 5"}, {"APCP:ABARouting", "ABAR outing"}, {"APCP:MICRLine", "MICRL ine"},
        {"APV:WCompFile", "WC omp File"},    {"JCH:FBPaidToPlan", "FBP aid To Plan"},
        {"CompanyZipCode", "Company Zip Code"}, {"JCH:UD10", "UD 10"}, {"APV:Aging120", "Aging 120"},
    };
    for (const auto& [name, caption] : cases) EXPECT_EQ(vlmap::formmaker::captionOf(name), caption) << name;
}

TEST(FormMakerPattern, ZoomFlagsAndLayoutNames) {
    EXPECT_EQ(vlmap::formmaker::zoomFlags(1), 16);
    EXPECT_EQ(vlmap::formmaker::zoomFlags(2), 8);
    EXPECT_EQ(vlmap::formmaker::zoomFlags(0), 0);
    EXPECT_EQ(vlmap::formmaker::zoomFlags(3), 0);
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"C:\\Forms\\", "check.vlmform", "C:\\Forms\\check.vlmform"},  // no second "\"
        {"C:\\Forms", "check.vlmform", "C:\\Forms\\check.vlmform"},
        {"", "check.vlmform", "check.vlmform"},
        {"C:\\Forms\\", "", ""},
    };
    // A separator is added between folder and name only where the folder lacks one, and an empty
    // name gives an empty result whatever the folder.
    for (const auto& [folder, name, full] : cases)
        EXPECT_EQ(vlmap::formmaker::layoutFileName(folder, name), full) << folder << name;
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    script.answer(1, "longer than 144 characters");
    // The added separator counts: 100 + 1 + 44 is 145, one past the limit of 144. The result is
    // then no name at all, not a cut one, and the user is told.
    EXPECT_EQ(vlmap::formmaker::layoutFileName(std::string(100, 'f'), std::string(44, 'n')), std::nullopt);
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
}

TEST_F(FormMakerCheckTest, PrintsEachRowWithItsJoinedRowsAndMissingOnesBlank) {
    layout("check.vlmform", checkLayout(kDetail));
    // The fixture's four checks, 1001 to 1004, give four pages.
    const std::vector<std::string> pages = previewCheck("check.vlmform", 4);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(countOf(pages[0], "No 1001"), 1);
    EXPECT_EQ(countOf(pages[0], "Vendor Acme Concrete Supply Co."), 1);
    EXPECT_EQ(countOf(pages[0], "Job []"), 1);
    EXPECT_EQ(countOf(pages[0], "1,234.56"), 1);
    EXPECT_EQ(countOf(pages[0], "Harbor Ridge Builders, Bloomington"), 1);
    EXPECT_EQ(countOf(pages[1], "Job [Riverside Clinic]"), 1);
    EXPECT_EQ(countOf(pages[1], "Cost [02-200]"), 1);
    // The dump puts a text in quotes, so the closing quote shows that the amount ends there.
    EXPECT_NE(pages[1].find("60,000.00\""), std::string::npos);
    EXPECT_EQ(countOf(pages[2], "No 1003"), 1);
    // The row before this one did find its job. A blank here shows that a failed join clears the
    // job's fields, since otherwise "Riverside Clinic" would be carried over onto check 1003.
    EXPECT_EQ(countOf(pages[2], "Job []"), 1) << "job J999 is not on file";
    EXPECT_EQ(countOf(pages[2], "Cost []"), 1);
    // The report answers 2 when nothing was printed and 1 when the checks went out.
    EXPECT_EQ(GLOBALRESPONSE, 2) << "closed without printing";
}

TEST_F(FormMakerCheckTest, GroupFootersPrintThePreviousRowsJoinedValues) {
    // Each check is a group; its footer prints after the next row was read,
    // from the images of the row before, joined job and cost record included.
    layout("check.vlmform", checkLayout(R"(BAND DETAIL HEIGHT 200
  FIELD 0 0 3000 200 "'Row ' & APCP:CheckNumber"
BAND GROUPFOOTER HEIGHT 200 BREAK "APCP:CheckNumber"
  FIELD 0 0 6000 200 "'End ' & APCP:CheckNumber & ' [' & JCH:JobName & '] [' & JCC:CostCode & '] ' & CompanyName"
)"));
    // Without PAGEBREAK the four rows and their four footers, 200 high each, take 1600 together
    // and fit on one page.
    const std::vector<std::string> pages = previewCheck("check.vlmform", 1);
    ASSERT_EQ(pages.size(), 1u);
    for (const char* text : {"Row 1001", "End 1001 [] [] Harbor Ridge Builders", "Row 1002",
                             "End 1002 [Riverside Clinic] [02-200] Harbor Ridge Builders", "Row 1003",
                             "End 1003 [] [] Harbor Ridge Builders", "Row 1004", "End 1004 [] [] Harbor Ridge Builders"})
        EXPECT_EQ(countOf(pages[0], text), 1) << text;
    // Check 1003 has already been read when the footer of 1002 prints. The order on the page and
    // the job in the footer together show that the footer took its values from the saved row, not
    // from the current one.
    EXPECT_LT(pages[0].find("\"End 1002 [Riverside"), pages[0].find("\"Row 1003\""));
    EXPECT_LT(pages[0].find("\"Row 1003\""), pages[0].find("\"End 1003 []"));
}

TEST_F(FormMakerCheckTest, TheLayoutsOrderAndFilterChooseTheRows) {
    layout("check.vlmform", checkLayout(kDetail, "ORDER \"-APCP:CheckNumber\"\nFILTER \"APCP:TotalNetAmount > 1\"\n"));
    // The amount filter drops 1003 and 1004, and the minus sign sorts the number downwards, so
    // 1002 comes before 1001.
    const std::vector<std::string> pages = previewCheck("check.vlmform", 2);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(countOf(pages[0], "No 1002"), 1);
    EXPECT_EQ(countOf(pages[1], "No 1001"), 1);
}

TEST_F(FormMakerCheckTest, AnEqualsFilterIsEvaluatedFirst) {
    rt::Text<20> wanted("1004");
    rt::BindScope scope;
    rt::BIND("WantedCheck", wanted);
    // Inside a quoted text two quotes stand for one. The expression after the "=" therefore builds
    // a condition that compares APCP:CheckNumber with '1004', and that condition then filters the
    // rows. WantedCheck is found through the BIND above, so its scope has to last until the run is
    // over.
    layout("check.vlmform", checkLayout(kDetail, "FILTER \"='APCP:CheckNumber = ''' & WantedCheck & ''''\"\n"));
    const std::vector<std::string> pages = previewCheck("check.vlmform", 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(countOf(pages[0], "No 1004"), 1);
}

// An "=" filter is an expression of the closed filter language and its value
// a filter of it again: SQL in a text stays a text, a function outside the
// language is refused, and a value the filter could only hold cut (which
// would drop its last condition) is refused too; no row passes any of them.
TEST_F(FormMakerCheckTest, AnEqualsFilterStaysInTheFilterLanguage) {
    rt::Text<2000> chosen;
    rt::BindScope scope;
    rt::BIND("Chosen", chosen);
    // Cut to the filter's 1,024 characters, this value would keep only its first condition.
    std::string wide = "APCP:CheckNumber <> ''";
    // The first condition is padded with blanks to exactly 1,024 characters, so the " AND ..."
    // added in the last case starts just past the limit. Cut there, the filter would let through
    // each check that has a number.
    wide.resize(1024, ' ');
    struct Case {
        std::string filter, value;
        bool refused;
    };
    // In the first case the doubled quotes keep the whole value inside one text, so it is a valid
    // filter that compares the check number with a long text no check has. It needs no refusal and
    // simply finds nothing. The second value is no expression of the language, the third calls a
    // function outside it, and the fourth is too long.
    const Case cases[] = {
        {"='APCP:CheckNumber = ''' & Chosen & ''''", "1004'' OR ''1'' = ''1'') OR 1 = 1 --", false},
        {"=Chosen", "1 = 1; DROP TABLE APCPRINT", true},
        {"=SYSTEM('touch ' & Chosen)", dir.file("touched"), true},
        {"=Chosen", wide + " AND APCP:CheckNumber = '1004'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        chosen = c.value;
        layout("check.vlmform", checkLayout(kDetail, "FILTER \"" + c.filter + "\"\n"));
        rt::ScriptedUser script;
        rt::ThreadUserPort port(script);
        // A refused filter brings one message more, ahead of the one about no records. Its wording
        // is left open here, because the three refusals have different reasons.
        if (c.refused) script.answer(1);
        script.answer(1, "No records found!");
        runCheck("check.vlmform");
        EXPECT_TRUE(script.finished()) << script.pendingSteps();
        EXPECT_EQ(GLOBALRESPONSE, 2);
    }
    // The third case would have created this file if the filter's function had been run.
    EXPECT_FALSE(fs::exists(dir.file("touched")));
}

TEST_F(FormMakerCheckTest, AFailingEqualsFilterIsToldAndNoRowPasses) {
    layout("check.vlmform", checkLayout(kDetail, "FILTER \"=1 / 0\"\n"));
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    // The failing expression is quoted at the end of the message. The run then goes on with a
    // filter that passes no row, rather than without a filter, which would print all the checks.
    script.answer(1, ":|=1 / 0").answer(1, "No records found!");
    runCheck("check.vlmform");
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
    ASSERT_EQ(script.messages().size(), 2u);
    // The report's name is shown at its full width of 64 characters: "Test checks" has 11, and 53
    // blanks follow.
    EXPECT_EQ(script.messages()[1].text, std::string("Test checks") + std::string(53, ' ') + "\r\n\r\nNo records found!");
    EXPECT_EQ(script.messages()[1].title, "Report");
    EXPECT_EQ(GLOBALRESPONSE, 2);
}

TEST_F(FormMakerCheckTest, AnEmptyFileSaysNoRecordsFound) {
    // Replaces the rows the fixture's setup wrote with none.
    fill({});
    layout("check.vlmform", checkLayout(kDetail));
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    script.answer(1, "No records found!");
    runCheck("check.vlmform");
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
    EXPECT_EQ(GLOBALRESPONSE, 2);
}

TEST_F(FormMakerCheckTest, AnotherReportsLayoutIsRefusedInARunAndOpensInDesign) {
    const std::string path =
        layout("aging.vlmform", "VLMFORM 1\nTYPE \"PrintAPAgingFM\"\nNAME \"Aging\"\nBAND DETAIL HEIGHT 200\n");
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    script.answer(1, "Different report type");
    runCheck("aging.vlmform");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, path + " File contain report of type \"PrintAPAgingFM\". Required report type: "
                                             "\"PrintAPCheckFM\"!");
    EXPECT_EQ(GLOBALRESPONSE, 2);
    // The designer's steps are queued ahead of the call, since the window opens and closes inside
    // it.
    script.window("Form Layout").inspect([](rt::Window& w) {
        EXPECT_EQ(w.control("?ReportType").text, "PrintAPAgingFM");
    }).press("?Close");
    // Folder and file name are still the ones the refused run was started with, so the design
    // opens the same layout without setting them again.
    FRB::REPORTEDITACTION = 1;
    vlmap::PrintAPCheckFM();
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
    EXPECT_EQ(script.messages().size(), 1u) << "no message in design";
    // The design request is used up by the call and the designer's thread is given back. Otherwise
    // the next check run would be taken for a design, or the next design for a second one.
    EXPECT_EQ(FRB::REPORTEDITACTION.load(), 0);
    EXPECT_EQ(FRB::DESKTOPTHREAD.load(), 0);
}

TEST_F(FormMakerCheckTest, ASecondDesignWhileOneIsOpenAnswersTwoAtOnce) {
    rt::ScriptedUser script;  // any window or message would fail the test
    rt::ThreadUserPort port(script);
    // Any value but 0 means that a designer is open on that thread.
    FRB::DESKTOPTHREAD = 7;
    FRB::REPORTSEARCHPATH = "";
    FRB::REPORTFILENAME = "";
    FRB::REPORTEDITACTION = 1;
    // Set to the answer for success, so that the 2 below can only come from this call.
    GLOBALRESPONSE = 1;
    vlmap::PrintAPCheckFM();
    EXPECT_EQ(GLOBALRESPONSE, 2);
    // The refused call leaves the open designer's thread number alone and clears just its own
    // request.
    EXPECT_EQ(FRB::DESKTOPTHREAD.load(), 7);
    EXPECT_EQ(FRB::REPORTEDITACTION.load(), 0);
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(FormMakerCheckTest, BadLayoutsAreRefusedNamingFileAndLineAndNothingPrints) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {checkLayout("BAND DETAIL HEIGHT 200\n  FIELD 0 0 100\n"), "check.vlmform, line 5:"},
        {checkLayout("BAND DETAIL HEIGHT 200\n  FIELD 0 0 100 100 \"APCP:Spare1\"\n"), "check.vlmform, line 5:"},
        {checkLayout("BAND DETAIL HEIGHT 200\n  IMAGE 0 0 100 100 \"../../logo.png\"\n"), "check.vlmform, line 5:"},
    };
    for (const Case& c : cases) {
        layout("check.vlmform", c.text);
        rt::ScriptedUser script;
        rt::ThreadUserPort port(script);
        script.answer(1, c.message);
        runCheck("check.vlmform");
        EXPECT_TRUE(script.finished()) << script.pendingSteps() << c.text;
        EXPECT_EQ(GLOBALRESPONSE, 2);
        // The whole layout is read before printing starts, so a bad line leaves not even the spool
        // folder behind.
        EXPECT_FALSE(fs::exists(dir.file("Spool"))) << "nothing printed";
    }
}

std::string startedFolder, startedName;
// Takes the report's place in the start. It is a plain function without arguments, like
// PrintAPCheckFM, so it passes on what it finds in the globals through the two strings above.
void recordStart() {
    startedFolder = FRB::REPORTSEARCHPATH.str();
    startedName = FRB::REPORTFILENAME.str();
}

// The start splits the path at its last separator; a bare name is a layout
// of the first allowed folder, as the report opens it.
TEST_F(FormMakerCheckTest, TheStartSplitsThePathAtItsLastSeparator) {
    layout("split.vlmform", checkLayout(kDetail));
    struct Case {
        std::string path, folder;
    };
    // Both kinds of separator are accepted, and the folder keeps the one it ends with. Blanks
    // after the name are dropped.
    const Case cases[] = {{"split.vlmform", ""}, {forms + "\\split.vlmform", forms + "\\"},
                          {forms + "/split.vlmform  ", forms + "/"}};
    for (const Case& c : cases) {
        // A value no start would set, so a start that returns true without calling the report
        // fails the checks below.
        startedFolder = startedName = "not started";
        EXPECT_TRUE(vlmap::formmaker::startFormMaker(c.path, recordStart)) << c.path;
        EXPECT_EQ(startedFolder, c.folder);
        EXPECT_EQ(startedName, "split.vlmform");
    }
}

// What the start cannot open whole is refused before the report is called:
// no path, a folder, a missing file, a file outside the allowed folders
// however it is reached, and a folder, name or path the report's fields
// would cut.
TEST_F(FormMakerCheckTest, TheStartRefusesWhatItCannotOpenWhole) {
    std::ofstream(dir.file("outside.vlmform")) << checkLayout(kDetail);
    // The link's own name lies inside Forms, but the file it leads to does not. The place is
    // judged by the target.
    fs::create_symlink(dir.file("outside.vlmform"), forms + "/link.vlmform");
    // With ".vlm" the name has 81 characters, one more than a name may have.
    const std::string longName(77, 'n');
    layout(longName + ".vlm", checkLayout(kDetail));
    // Lengthened two characters at a time until it is past the 128 a folder may have.
    std::string deep = forms;
    while (deep.size() < 129) deep += "/d";
    fs::create_directories(deep);
    std::ofstream(deep + "/c.vlmform") << checkLayout(kDetail);
    // Each part passes its own limit here, and only the sum is too long: at least 120 for the
    // folder, a separator and 80 for the name make 201 or more.
    std::string wide = forms;  // a folder of at most 128 and a name of 80, together past 144
    while (wide.size() < 120) wide += "/w";
    fs::create_directories(wide);
    const std::string wideName = std::string(76, 'w') + ".vlm";
    std::ofstream(wide + "/" + wideName) << checkLayout(kDetail);
    const std::string missing = " does not exist.", outside = " is not inside the allowed form folders.",
                      tooLong = " is too long: a layout's folder may have 128 characters, its name 80 and both 144.";
    struct Case {
        std::string path, refusal;
    };
    const Case cases[] = {
        {"", missing},
        {forms + "\\", missing},
        {forms + "\\missing.vlmform", missing},
        {forms + "\\..\\outside.vlmform", outside},
        {dir.file("outside.vlmform"), outside},
        {forms + "/link.vlmform", outside},
        {forms + "\\" + longName + ".vlm", tooLong},
        {deep + "/c.vlmform", tooLong},
        {wide + "/" + wideName, tooLong},
    };
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    // One user answers all the refusals in turn, so the latest message belongs to the current
    // case. The message shows the path without its trailing blanks. For the empty path
    // find_last_not_of gives npos, which plus 1 is 0, so the expected path is empty as well.
    for (const Case& c : cases) {
        script.answer(1, c.refusal);
        startedName = "not started";
        EXPECT_FALSE(vlmap::formmaker::startFormMaker(c.path, recordStart)) << c.path;
        // The report was not called, not even with a cut name.
        EXPECT_EQ(startedName, "not started");
        ASSERT_FALSE(script.messages().empty());
        EXPECT_EQ(script.messages().back().text, "FormMaker filename: " + c.path.substr(0, c.path.find_last_not_of(' ') + 1) + c.refusal);
    }
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
}

TEST_F(FormMakerCheckTest, WithoutPreviewTheChecksPrintAtOnce) {
    PREVIEWPOSTINGREPORTS = 0;
    PREVIEWCHECKS = 1;  // the check run's own preview choice does not reach this form
    layout("check.vlmform", checkLayout(kDetail));
    // No steps are queued, so the run has to get by without a previewer or a question.
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    runCheck("check.vlmform");
    EXPECT_EQ(GLOBALRESPONSE, 1);
    // Asserted first, because is_empty throws on a path that does not exist.
    ASSERT_TRUE(fs::exists(dir.file("Spool")));
    EXPECT_FALSE(fs::is_empty(dir.file("Spool")));
}

TEST_F(FormMakerCheckTest, ALayoutDesignedAndSavedPrintsInTheNextRun) {
    const std::string saved = (fs::path(forms) / "designed.vlmform").string();
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    // The steps follow the windows as they open on top of each other. When a dialog closes, the
    // script names the window below it again before it goes on. The text is typed up to its "&" so
    // that the field picked from the list completes the expression.
    script.window("Form Layout")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?ReportType").text, "PrintAPCheckFM");
            EXPECT_EQ(rt::CLIP(w.control("?ReportName").text), "New report");
        })
        .press("?InsertBand")
        .window("Inserting a Band").choose("?Kind", "Detail").type("?Height", "600").press("?PageBreak").press("?OK")
        .window("Form Layout").press("?Insert")
        .window("Inserting an Object").type("?Width", "3000").type("?Height", "200").type("?Text", "'Pay ' & ")
        .press("?Fields")
        .window("Fields").inspect([](rt::Window& w) {
            const rt::ListBox& list = w.control("?Fields").list();
            // The dictionary's 398 names without its headings, listed in the dictionary's order,
            // so the first row is the check number.
            ASSERT_GE(list.rowCount(), 398);
            EXPECT_EQ(list.cell(1, 1), "APCPrint");
            EXPECT_EQ(list.cell(1, 2), "Check No");
            EXPECT_EQ(list.cell(1, 3), "APCP:CheckNumber");
            EXPECT_EQ(list.cell(list.find("APV:VendorName"), 1), "APVendor");
        })
        .choose("?Fields", 1).press("?Select")
        .window("Inserting an Object").inspect([](rt::Window& w) {
            // The picked field was added at the end of the typed text and did not replace it.
            EXPECT_EQ(rt::CLIP(w.control("?Text").text), "'Pay ' & APCP:CheckNumber");
        })
        .press("?OK")
        .window("Form Layout").type("?ReportName", "Designed checks").press("?Preview")
        .window("Print Preview").press("?Close")
        .window("Form Layout").press("?SaveAs").answerFile(saved)
        .window("Form Layout").press("?Close");
    // With no folder and no name the designer starts on a new, empty layout instead of opening a
    // file.
    FRB::REPORTSEARCHPATH = "";
    FRB::REPORTFILENAME = "";
    FRB::REPORTEDITACTION = 1;
    vlmap::PrintAPCheckFM();
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
    EXPECT_EQ(GLOBALRESPONSE, 1) << "saved";
    EXPECT_EQ(FRB::DESKTOPTHREAD.load(), 0);

    // The saved file goes through an ordinary run. The page break chosen for the band gives each
    // of the four checks a page.
    const std::vector<std::string> pages = previewCheck("designed.vlmform", 4);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(countOf(pages[0], "Pay 1001"), 1);
    EXPECT_EQ(countOf(pages[3], "Pay 1004"), 1);
}

// Read as binary, so two results are equal only if the files are the same byte for byte. A file
// that cannot be opened gives an empty text.
std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The designer's "Save As" to the name of another file of the form folder
// asks before it replaces it, as every output does, and never replaces the
// layout a checking account prints with: only a design of that layout, the
// account's own, saves it.
TEST_F(FormMakerCheckTest, ALayoutSavedUnderAnotherLayoutsNameAsks) {
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&GLBK}));
    layout("check.vlmform", checkLayout(kDetail));
    const std::string other = layout("other.vlmform", checkLayout(kDetail));
    const std::string bank = layout("bank.vlmform", checkLayout(kDetail, "COPIES 2\n"));
    {
        // The file is open just for this block and closed again before a design starts.
        vlmtest::OpenedFiles files{&GLBK};
        GLBK.CLEAR();
        GLBK.Account = "1000";
        GLBK.CheckFormat = "FormMaker";
        // The layout's path goes into the record in its stored form, which is what ties
        // bank.vlmform to the account.
        GLBK.FormMakerFile = vlmap::storedPath(bank);
        ASSERT_EQ(GLBK.ADD(), 0);
    }
    const std::string otherBefore = contents(other), bankBefore = contents(bank);
    // Sets all the start values afresh each time, since a design clears its request when it is
    // called.
    auto design = [&](const std::string& name) {
        FRB::REPORTSEARCHPATH = forms;
        FRB::REPORTFILENAME = name;
        FRB::REPORTEDITACTION = 1;
        vlmap::PrintAPCheckFM();
    };
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    // The first Save As is declined with answer 2 and leaves other.vlmform alone. The second, to
    // the bank's layout, has no choice to replace it. The third is accepted, and from then on the
    // design belongs to other.vlmform, so a plain Save writes there without asking.
    script.window("Form Layout").type("?ReportName", "Designed checks")
        .press("?SaveAs").answerFile(other).answer(2, "other.vlmform exists.|Replace it?")
        .window("Form Layout").press("?SaveAs").answerFile(bank)
        .answer(1, "a record of the company prints with this layout; only a design of that layout saves it.")
        .window("Form Layout").press("?SaveAs").answerFile(other).answer(1, "Replace it?")
        .window("Form Layout").press("?Save")  // its own file now: no question
        .window("Form Layout").press("?Close");
    design("check.vlmform");
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
    EXPECT_EQ(contents(bank), bankBefore);
    EXPECT_NE(contents(other), otherBefore);
    EXPECT_NE(contents(other).find("NAME \"Designed checks\""), std::string::npos) << contents(other);
    // Two questions with the refusal between them, so the questions are messages 0 and 2. The
    // plain Save added none.
    ASSERT_EQ(script.messages().size(), 3u);
    EXPECT_EQ(script.messages()[0].title, "Replace Layout?");
    EXPECT_EQ(script.messages()[2].title, "Replace Layout?");

    // The account's layout designed and saved as itself.
    script.window("Form Layout").type("?ReportName", "Bank checks").press("?Save").press("?Close");
    design("bank.vlmform");
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
    EXPECT_NE(contents(bank).find("NAME \"Bank checks\""), std::string::npos) << contents(bank);
    // The script keeps its messages across both designs, so an unchanged count of 3 means that the
    // second one asked nothing.
    EXPECT_EQ(script.messages().size(), 3u) << "no question";
}

TEST_F(FormMakerCheckTest, TheHostListsTheProcedure) {
    bool listed = false;
    // The host's list is made of several tables, and the name may be in any of them. The tests
    // above call the procedure directly and would still pass if its entry were lost.
    for (const auto& table : vlmap::exportedProcedures())
        for (const auto& p : table) listed = listed || p.name == "PrintAPCheckFM";
    EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace formmakertest
