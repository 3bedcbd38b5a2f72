// The report display texts: built-in defaults, the settings file's own, and
// a run that shows them.

#include "vlmap/frame/road/display_strings.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "road_fixture.h"
#include "runtime/window/window.h"
#include "runtime/ini.h"
#include "suite/data/globals.h"

namespace roadtest {
namespace {

using vlmap::displayStrings;
using vlmap::LoadDisplayStrings;

constexpr const char* kSection = "DISPLAY STRINGS 2.0";

TEST_F(RoadTest, WithoutASettingsFileTheTextsAreTheBuiltInOnes) {
    LoadDisplayStrings("Do you wish to PREVIEW this Report?", "Preview", "Aging", "CPCSRPTS.INI");
    const vlmap::DisplayStrings t = displayStrings();
    EXPECT_EQ(t.ProgWinTitlePrvw, "Generating Report");
    EXPECT_EQ(t.ProgWinTitlePrnt, "Printing Report");
    EXPECT_EQ(t.ProgWinPctText, "% Completed");
    EXPECT_EQ(t.ProgWinUsrText, "Aging");
    EXPECT_EQ(t.AskPrvwDialogTitle, "Preview");
    EXPECT_EQ(t.AskPrvwDialogText, "Do you wish to PREVIEW this Report?");
    EXPECT_EQ(t.CancelPrvwPartialText, "Report Cancellation Requested!||Preview Report generated so far?");
    EXPECT_EQ(t.NoDfltPrtrText.substr(0, 42), "Warning:  No DEFAULT Printer Driver Found!");
    EXPECT_EQ(t.NoDfltPrtrText.size(), 218u);
    EXPECT_EQ(t.NothingToPrvwText, "Nothing to Preview.");
    EXPECT_EQ(t.NothingToPrntTitle, "NOTE...");
    EXPECT_EQ(t.DynLblErrText2, "||Does not support paper type:");
    EXPECT_EQ(t.ButtonYesNoIgnore, "&Yes|&No|&Ignore");
    EXPECT_EQ(t.ButtonOk, "&Ok");
}

TEST_F(RoadTest, TheSettingsFileGivesItsOwnTextsCutToTheirWidths) {
    const std::string ini = dir.file("CPCSRPTS.INI");
    rt::putIni(kSection, "ProgWinTitlePrvw", "Building the Report", ini);
    rt::putIni(kSection, "CancelAreYouSureText", std::string(70, 'x'), ini);
    rt::putIni(kSection, "CancelPrvwPartialText", std::string(130, 'y'), ini);
    rt::putIni(kSection, "ProgWinUsrText", "", ini);
    rt::putIni(kSection, "ButtonOk", "&Fine", ini);
    rt::putIni("Other", "ButtonYesNo", "&Ja|&Nein", ini);
    LoadDisplayStrings("Question?", "Title", "User", "CPCSRPTS.INI");
    const vlmap::DisplayStrings t = displayStrings();
    EXPECT_EQ(t.ProgWinTitlePrvw, "Building the Report");
    EXPECT_EQ(t.CancelAreYouSureText, std::string(64, 'x'));
    EXPECT_EQ(t.CancelPrvwPartialText, std::string(128, 'y'));
    EXPECT_EQ(t.ProgWinUsrText, "");  // present but empty
    EXPECT_EQ(t.ButtonOk, "&Fine");
    EXPECT_EQ(t.ButtonYesNo, "&Yes|&No");  // another section's key does not count
    EXPECT_EQ(t.AskPrvwDialogText, "Question?");

    // An empty name reads WIN.INI; an unreadable file leaves the defaults.
    rt::putIni(kSection, "ButtonOk", "&Okay", dir.file("WIN.INI"));
    LoadDisplayStrings("", "", "", "");
    EXPECT_EQ(displayStrings().ButtonOk, "&Okay");
    std::filesystem::create_directories(dir.path() / "FOLDER.INI");
    LoadDisplayStrings("", "", "", "FOLDER.INI");
    EXPECT_EQ(displayStrings().ButtonOk, "&Ok");
}

TEST_F(RoadTest, ARunShowsTheTextsOfTheSettingsFile) {
    const std::string ini = dir.file("CPCSRPTS.INI");
    rt::putIni(kSection, "ProgWinTitlePrvw", "Building the Report", ini);
    rt::putIni(kSection, "ProgWinPctText", "% done", ini);
    rt::putIni(kSection, "CancelAreYouSureText", "Stop the report?", ini);
    rt::putIni(kSection, "ButtonYesNo", "&Stop|&Go on", ini);
    addItems(30);
    ItemReport report;
    user.window("Building the Report")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Progress:PctText").text, "  3% done"); })
        .press("?Progress:Cancel")
        .answer(2, "Stop the report?")
        .window("Print Preview")
        .press("?Close");
    runReport(report, user);
    EXPECT_EQ(user.messages().front().buttons, "&Stop|&Go on");
    EXPECT_EQ(GLOBALRESPONSE, 1);
}

}  // namespace
}  // namespace roadtest
