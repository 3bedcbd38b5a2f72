// Setting the form of each lien-waiver type from the host: the format is
// made when missing, a designed release must be a layout the form maker may
// run, and a refused setting leaves every setting as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/company.h"
#include "host/lien_forms.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// Each test gets a newly made company in "co" with one layout inside its Forms folder and another
// beside the company, outside it. Settings go in as TYPE=value and are read back as the full list
// in the order CF, CP, UF, UP, so a comparison also catches a change to a type the test did not
// name.
class LienFormSettings : public testing::Test {
protected:
    void SetUp() override {
        home_ = rt::currentFolder();
        rt::setCurrentFolder(dir_.path().string());
        ASSERT_TRUE(host::signOn({company().string(), "DEMO", "DMO", true}));
        // Clipped because folder and file names are appended to it; trailing blanks would end up
        // in the middle of the path.
        data_ = rt::CLIP(DATAPATH().str());
        fs::create_directories(company() / "Forms");
        std::ofstream(company() / "Forms" / "Release.vlmform") << "layout";
        std::ofstream(dir_.path() / "Outside.vlmform") << "layout";
    }
    void TearDown() override {
        // Signs off while the company's folder still exists: dir_ is destroyed only after TearDown
        // returns.
        host::signOff();
        rt::setCurrentFolder(home_);
    }
    fs::path company() const { return dir_.path() / "co"; }
    std::string release() const { return data_ + "\\Forms\\Release.vlmform"; }

    vlmtest::TempDir dir_;
    std::string home_, data_;
};

// Covers the three kinds of value: a form letter, "none" and a layout's path. CF is not in the
// list given, so it keeps its A.
TEST_F(LienFormSettings, AMissingFormatIsMadeOnFormAThenSet) {
    EXPECT_EQ(host::lienWaiverForms(), (Lines{"CF=A", "CP=A", "UF=A", "UP=A"}));
    ASSERT_TRUE(host::setLienWaiverForms({"CP=B", "UF=none", "UP=" + release()}));
    EXPECT_EQ(host::lienWaiverForms(), (Lines{"CF=A", "CP=B", "UF=none", "UP=" + release()}));
}

// CP is first set to B, so the expected state differs from the defaults and a refusal that reset
// the settings would show. The "..\\.." case climbs from Forms to the company and on to its
// parent, where Outside.vlmform does exist; it is refused for where it lies, not for being
// missing.
TEST_F(LienFormSettings, ARefusedSettingWritesNone) {
    ASSERT_TRUE(host::setLienWaiverForms({"CP=B"}));
    const std::string outside = (dir_.path() / "Outside.vlmform").string();
    const struct {
        std::string setting, told;
    } cases[] = {
        {"UP=" + outside, " is not inside the allowed form folders."},
        {"UP=" + data_ + "\\Forms\\..\\..\\Outside.vlmform", " is not inside the allowed form folders."},
        {"UP=" + data_ + "\\Forms\\Missing.vlmform", " does not exist."},
        {"UP=" + data_ + "\\Forms\\", " does not exist."},
        {"UP=" + data_ + "\\Forms\\" + std::string(90, 'x') + ".vlmform", " does not exist."},
        {"XP=A", "not a lien waiver form setting: XP=A"},
        {"CF=", "not a lien waiver form setting: CF="},
        {"CF=C", " does not exist."},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        // The valid CF=B comes before the bad setting, so CF still reading A below proves the
        // whole list is checked before any of it is written.
        EXPECT_FALSE(host::setLienWaiverForms({"CF=B", c.setting})) << c.setting;
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(c.told), std::string::npos) << c.setting << ": " << told;
        EXPECT_EQ(host::lienWaiverForms(), (Lines{"CF=A", "CP=B", "UF=A", "UP=A"})) << c.setting;
    }
}

// The file name has 93 characters (85 and the 8 of ".vlmform") and the file exists, so its length
// is the reason for the refusal; the missing 98-character name in the test above is told as not
// existing.
TEST_F(LienFormSettings, AnOverLongLayoutNameIsRefusedNotCut) {
    const std::string name = std::string(85, 'n') + ".vlmform";
    std::ofstream(company() / "Forms" / name) << "layout";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host::setLienWaiverForms({"UP=" + data_ + "\\Forms\\" + name}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(" is too long"), std::string::npos);
    EXPECT_EQ(host::lienWaiverForms(), (Lines{"CF=A", "CP=A", "UF=A", "UP=A"}));
}

// The test signs off before the program opens the same company in its own process, and signs on
// again to read what that process stored. CP still at A shows that the refused run, which exits
// with 1, wrote nothing.
TEST_F(LienFormSettings, TheProgramSetsAndShowsThem) {
    host::signOff();
    const vlmtest::ToolRun run = vlmtest::runTool({VLM_HOST_PROGRAM, "lien-forms", company().string(), "CF=B"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("CF=B\nCP=A\nUF=A\nUP=A\n"), std::string::npos) << run.output;
    const vlmtest::ToolRun refused =
        vlmtest::runTool({VLM_HOST_PROGRAM, "lien-forms", company().string(), "CP=/etc/passwd"});
    EXPECT_EQ(refused.status, 1) << refused.output;
    ASSERT_TRUE(host::signOn({company().string(), "DEMO", "DMO"}));
    EXPECT_EQ(host::lienWaiverForms(), (Lines{"CF=B", "CP=A", "UF=A", "UP=A"}));
}

}  // namespace
