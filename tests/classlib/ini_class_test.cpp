#include <gtest/gtest.h>

#include "classlib/ini_class.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "support/temp_dir.h"

namespace cltest {
namespace {

class SettingsManager : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder = rt::currentFolder();
        rt::setCurrentFolder(dir.path().string());
    }
    void TearDown() override { rt::setCurrentFolder(previousFolder); }

    vlmtest::TempDir dir;
    std::string previousFolder;
    cl::INIClass ini;
};

TEST_F(SettingsManager, KeepsKeysInSectionsOfItsFile) {
    ini.Init(".\\vlmap.INI", 0, 0);
    EXPECT_EQ(ini.FileName(), dir.file("vlmap.INI"));
    ini.Update("Brintell Velmora", "APVendors", "3");
    ini.Update("Brintell Velmora", "Other", "x");
    ini.Update("Second", "APVendors", "7");
    ini.Update("brintell velmora", "apvendors", "4");  // names match in any case
    EXPECT_EQ(ini.Fetch("Brintell Velmora", "APVendors"), "4");
    EXPECT_EQ(ini.Fetch("Brintell Velmora", "Other"), "x");
    EXPECT_EQ(ini.Fetch("Second", "APVendors"), "7");
    EXPECT_EQ(rt::getIni("Second", "APVendors", "", dir.file("vlmap.INI")), "7");
}

TEST_F(SettingsManager, AMissingFileSectionOrKeyGivesTheFallback) {
    ini.Init("settings.ini");
    EXPECT_EQ(ini.Fetch("S", "K", "none"), "none");  // no file
    ini.Update("S", "K", "");
    EXPECT_EQ(ini.Fetch("S", "K", "none"), "");  // present but empty
    EXPECT_EQ(ini.Fetch("S", "Missing", "none"), "none");
    EXPECT_EQ(ini.Fetch("Missing", "K", "none"), "none");
    EXPECT_EQ(ini.Fetch("Missing", "K"), "");
}

TEST_F(SettingsManager, TheFileIsTheOneInTheFolderCurrentAtInit) {
    ini.Init("vlmap.INI");
    rt::setCurrentFolder(previousFolder);
    ini.Update("S", "K", "v");
    EXPECT_TRUE(rt::fileExists(dir.file("vlmap.INI")));
    EXPECT_EQ(ini.Fetch("S", "K"), "v");
}

TEST_F(SettingsManager, WithoutAFileNothingIsReadOrWritten) {
    EXPECT_EQ(ini.Fetch("S", "K", "fallback"), "fallback");
    EXPECT_THROW(ini.Update("S", "K", "v"), std::logic_error);
    ini.Init("vlmap.INI");
    ini.Update("S", "K", "v");
    ini.Kill();
    EXPECT_EQ(ini.FileName(), "");
    EXPECT_EQ(ini.Fetch("S", "K", "fallback"), "fallback");
    EXPECT_THROW(ini.Update("S", "K", "w"), std::logic_error);
    EXPECT_EQ(rt::getIni("S", "K", "", dir.file("vlmap.INI")), "v");
}

TEST_F(SettingsManager, OptionsOtherThanZeroAreRefused) {
    EXPECT_THROW(ini.Init("vlmap.INI", 1, 0), std::invalid_argument);
    EXPECT_THROW(ini.Init("vlmap.INI", 0, 2), std::invalid_argument);
    EXPECT_EQ(ini.FileName(), "");
}

}  // namespace
}  // namespace cltest
