// User-designed layouts and their images open only inside the allowed folders.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "runtime/ini.h"
#include "suite/data/globals.h"
#include "support/company_folder.h"
#include "support/sign_on.h"
#include "vlmap/frame/form_folders.h"

namespace {

namespace fs = std::filesystem;
using vlmap::allowedFormFile;

// Builds a small company folder for each test: layouts in and below Forms, others beside it, and a
// link inside Forms that points out of it. FormsEvil is there because comparing paths as plain
// text would accept it as starting with Forms.
class FormFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // allowedFormFile receives just a name, so the company whose folders count has to be
        // signed on before it is called.
        vlmtest::signOn(dir.path());
        for (const char* folder : {"Forms/sub", "FormsEvil", "Shared", "Outside"})
            fs::create_directories(dir.path() / folder);
        for (const char* file : {"Forms/check.txr", "Forms/sub/logo.bmp", "FormsEvil/check.txr", "Shared/aging.txr",
                                 "Outside/secret.txt"})
            std::ofstream(dir.path() / file) << "x";
        fs::create_symlink(dir.path() / "Outside", dir.path() / "Forms" / "link");
    }
    std::string at(const std::string& relative) const { return (dir.path() / relative).string(); }

    vlmtest::CompanyFolder dir;
};

TEST_F(FormFilesTest, OnlyNamesInsideTheAllowedFoldersOpen) {
    const std::string forms = at("Forms");
    struct Case {
        std::string name;
        std::string opens;  // "" refused
    } cases[] = {
        {"check.txr", at("Forms/check.txr")},
        {"sub\\logo.bmp", at("Forms/sub/logo.bmp")},
        {forms + "\\sub\\logo.bmp", at("Forms/sub/logo.bmp")},
        {forms + "/sub/../check.txr", at("Forms/check.txr")},
        {"..\\Outside\\secret.txt", ""},
        {"sub/../../Outside/secret.txt", ""},
        {at("Outside/secret.txt"), ""},
        {at("FormsEvil/check.txr"), ""},  // a folder whose name only starts like the allowed one
        {"link/secret.txt", ""},          // a link inside that leads out
        {forms, ""},                      // the folder itself is no layout
        {"x\\..", ""},                     // ... nor a name that comes back to it
        {"sub\\..\\", ""},
        {forms + "\\.", ""},
        {"", ""},
        {"/etc/passwd", ""},
    };
    // The table mixes both kinds of slash and both relative and full names. A path through ".." is
    // accepted when it ends inside, as sub/../check.txr does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto opened = allowedFormFile(c.name);
        if (c.opens.empty())
            EXPECT_FALSE(opened.has_value()) << *opened;
        else
            EXPECT_EQ(opened.value_or("refused"), c.opens);
    }
}

TEST_F(FormFilesTest, TheSettingNamesTheFoldersInPlaceOfTheCompanysForms) {
    // Two folders separated by a semicolon, with blanks around it that must not become part of the
    // names.
    rt::putIni("Brintell Velmora", "Form Folders", at("Shared") + " ; " + at("Forms") + "\\sub",
               (dir.path() / "Velmora.ini").string());
    EXPECT_EQ(allowedFormFile("aging.txr").value_or("refused"), at("Shared/aging.txr"));
    EXPECT_EQ(allowedFormFile(at("Forms/sub/logo.bmp")).value_or("refused"), at("Forms/sub/logo.bmp"));
    // Opens by default, but the setting replaces the default folder and lists only its subfolder.
    EXPECT_FALSE(allowedFormFile(at("Forms/check.txr")).has_value());
}

}  // namespace
