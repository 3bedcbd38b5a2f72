#include "vlmap/frame/pdf/file_name_class.h"

#include <gtest/gtest.h>

namespace {

using vlmap::FileNameClass;

struct SplitCase {
    const char* path;
    bool asDirectory;
    const char* drive;
    const char* directory;
    const char* name;
    const char* extension;
    int flags;
};

TEST(FileNameClass, SetPathSplitsIntoParts) {
    const SplitCase cases[] = {
        {"C:\\Reports\\Aging.pdf", false, "C:", "\\Reports\\", "Aging", ".pdf", 30},
        {"C:\\Reports", true, "C:", "\\Reports\\", "", "", 16 + 8},
        {"  Aging Report  ", false, "", "", "Aging Report", "", 4},
        {"..\\out\\a.b.pdf", false, "", "..\\out\\", "a.b", ".pdf", 14},
        {"/tmp/x.pdf", false, "", "/tmp/", "x", ".pdf", 14},
        {"/tmp", true, "", "/tmp\\", "", "", 8},
        {"/tmp/", true, "", "/tmp/", "", "", 8},
        {"C:*.pdf", false, "C:", "", "*", ".pdf", 16 + 4 + 2 + 1},
        {"", true, "", "", "", "", 0},
        {".hidden", false, "", "", "", ".hidden", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        FileNameClass f;
        EXPECT_EQ(f.SetPath(c.path, c.asDirectory), c.flags);
        EXPECT_EQ(f.DRIVE, c.drive);
        EXPECT_EQ(f.DIRECTORY, c.directory);
        EXPECT_EQ(f.NAME, c.name);
        EXPECT_EQ(f.EXTENSION, c.extension);
        EXPECT_EQ(f.FLAGS, c.flags);
    }
}

TEST(FileNameClass, GetPathJoinsTheParts) {
    FileNameClass f;
    f.SetPath("C:\\Reports\\Aging.pdf", false);
    EXPECT_EQ(f.GetPath(), "C:\\Reports\\Aging.pdf");
    f.SetPath(std::string(300, 'x'), false);
    EXPECT_EQ(f.NAME.size(), 255u);
    EXPECT_EQ(f.GetPath().size(), 255u);
    f.SetDirectory("\\" + std::string(100, 'd') + "\\");
    EXPECT_EQ(f.GetPath().size(), 259u);
}

struct SetterCase {
    const char* text;
    int result;
    const char* stored;  // the part afterwards
};

TEST(FileNameClass, SetDriveTakesALetterAndColon) {
    const SetterCase cases[] = {
        {"D:", 0, "D:"}, {"e:\\x", 0, "e:"}, {"", 0, ""}, {"1:", 255, "C:"}, {"C", 255, "C:"}, {"::", 255, "C:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FileNameClass f;
        f.SetPath("C:\\a.pdf", false);
        EXPECT_EQ(f.SetDrive(c.text), c.result);
        EXPECT_EQ(f.GetDrive(), c.stored);
        EXPECT_EQ(f.HasDrive(), *c.stored != '\0');
        EXPECT_EQ((f.FLAGS & FileNameClass::kDrive) != 0, f.HasDrive());
    }
}

TEST(FileNameClass, SetDirectoryNeedsALeadingAndTrailingSeparator) {
    const SetterCase cases[] = {
        {"\\Out\\", 0, "\\Out\\"},  {" .\\Out\\ ", 0, ".\\Out\\"}, {"", 0, ""},
        {"/srv/out/", 0, "/srv/out/"}, {"Reports\\", -1, "\\Old\\"}, {"\\Reports", -1, "\\Old\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FileNameClass f;
        f.SetPath("\\Old\\a.pdf", false);
        EXPECT_EQ(f.SetDirectory(c.text), c.result);
        EXPECT_EQ(f.GetDirectory(), c.stored);
        EXPECT_EQ((f.FLAGS & FileNameClass::kDirectory) != 0, f.HasDirectory());
    }
}

TEST(FileNameClass, SetExtensionNeedsALeadingDot) {
    const SetterCase cases[] = {{".pdf", 0, ".pdf"}, {"  .txt ", 0, ".txt"}, {"", 0, ""}, {"pdf", -1, ".wmf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FileNameClass f;
        f.SetPath("a.wmf", false);
        EXPECT_EQ(f.SetExtension(c.text), c.result);
        EXPECT_EQ(f.EXTENSION, c.stored);
        EXPECT_EQ((f.FLAGS & FileNameClass::kExtension) != 0, f.HasExtension());
    }
}

TEST(FileNameClass, SetNameTrimsAndFlags) {
    FileNameClass f;
    f.SetName("  Check #1001 ");
    EXPECT_EQ(f.GetName(), "Check #1001");
    EXPECT_EQ(f.FLAGS, FileNameClass::kName);
    f.SetName("   ");
    EXPECT_EQ(f.FLAGS, 0);
    f.SetPath("C:\\x\\y.z", false);
    f.Clear();
    EXPECT_EQ(f.FLAGS, 0);
    EXPECT_EQ(f.GetPath(), "");
}

}  // namespace
