// Attachments on the vendor form: kinds and captions, files dropped and
// chosen (each stored copy compared with its file by cmp), a folder passed
// over, a new vendor's attachments gone with it when cancelled, the
// preview of pictures, damaged pictures and pipes, and the fitting rule.

#include "vlmap/vendors/vendor_attachments.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "support/picture_file.h"
#include "support/tool_run.h"
#include "vendor_form_fixture.h"

namespace vendortest {
namespace {

class VendorAttachments : public VendorFormTest {
protected:
    void SetUp() override {
        VendorFormTest::SetUp();
        addVendors({{5, "Birch Lumber"}});
    }

    // A file of the test's folder holding `text`.
    std::string file(const std::string& name, const std::string& text) {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A real PNG picture of `width` × `height`.
    std::string picture(const std::string& name, int width, int height) {
        return vlmtest::writePicture(dir.file(name), width, height);
    }

    // The stored copies, in the order of their rows.
    std::vector<std::string> storedCopies() {
        std::vector<std::string> copies;
        const std::filesystem::path folder = dir.path() / "Attachments";
        if (!std::filesystem::exists(folder)) return copies;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) copies.push_back(entry.path().string());
        std::sort(copies.begin(), copies.end());
        return copies;
    }
};

TEST_F(VendorAttachments, TheKindFollowsTheExtensionsFirstTwoLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Scans\\report.v2.pdf", "PDF"}, {"photo.png", "Other"},   {"photo.JPEG", "Bitmap"},
        {"scan.tiff", "Bitmap"},             {"letter.docx", "DOC"},   {"budget.xlsx", "XL"},
        {"deck.pptx", "PPT"},                {"page.html", "WebPage"}, {"notes.txt", "TXT"},
        {"README", "Other"},                 {"C:\\v1.2\\README", "Other"}, {"a.gif", "Bitmap"},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(vlmap::AttachmentKind(path), kind) << path;
}

TEST_F(VendorAttachments, TheCaptionIsTheFileNameUnlessTheSettingSaysOtherwise) {
    EXPECT_EQ(vlmap::AttachmentCaption("C:\\Scans\\invoice.pdf", 12), "invoice.pdf");
    rt::putIni("Brintell Velmora", "AttachmentCaption", "V", rt::joinPath(rt::CLIP(INIPATH().str()), "VYSetup.ini"));
    EXPECT_EQ(vlmap::AttachmentCaption("C:\\Scans\\invoice.pdf", 12), "Vendor 12");
}

// Four files dropped: one question counting them, a folder told and passed
// over, "Smith, Inc.pdf" one file; each stored copy equal to its file.
TEST_F(VendorAttachments, DroppedFilesAreAttachedInOrderWithTheirCopies) {
    const std::vector<std::string> files{file("report.v2.pdf", "%PDF-1.4 report\n"), file("Smith, Inc.pdf", "%PDF smith"),
                                         dir.file("scans"), file("notes.txt", "three\nlines\n")};
    std::filesystem::create_directories(files[2]);
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Attachments")
        .dropFiles("", files)
        .answer(1, "Attach?")
        .answer(1, "Attach")
        .inspect([](rt::Window& w) {
            rt::ListBox& list = w.control("?ImageList").list();
            ASSERT_EQ(list.rowCount(), 3);
            EXPECT_EQ(list.selected, 3) << "the last one shown";
            EXPECT_EQ(w.control("?Image").text, "~textfile.gif");
            EXPECT_FALSE(w.control("?Image").hidden);
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    EXPECT_EQ(user.messages()[0].text, "Would you like to attach these 4 files|to Vendor 5?");
    EXPECT_EQ(attachments(), (std::vector<std::string>{"APVendor 5 report.v2.pdf", "APVendor 5 Smith, Inc.pdf",
                                                       "APVendor 5 notes.txt"}));
    const std::vector<std::string> copies = storedCopies();
    ASSERT_EQ(copies.size(), 3u);
    const std::string originals[] = {files[0], files[1], files[3]};
    for (std::size_t k = 0; k < 3; ++k) {
        const vlmtest::ToolRun compared = vlmtest::runTool({"cmp", originals[k], copies[k]});
        EXPECT_EQ(compared.status, 0) << compared.output;
    }
}

// No to the question attaches nothing; a drop on another tab is not taken.
TEST_F(VendorAttachments, NoAttachesNothing) {
    const std::string one = file("one.pdf", "%PDF");
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Attachments")
        .dropFiles("", {one})
        .answer(2, "Attach?")
        .choose("?CurrentTab", "Notes")
        .dropFiles("", {one})
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    EXPECT_EQ(user.messages().at(0).text, "Would you like to attach this file|to Vendor 5?");
    EXPECT_TRUE(attachments().empty());
}

// A name longer than the row's field is refused before a row is written:
// cut short, it would name another file and have no stored copy.
TEST_F(VendorAttachments, ANameLongerThanTheFieldIsRefused) {
    const std::string base = dir.file("");
    const std::string folder = base + std::string(262 - base.size() - 11, 'f');
    std::filesystem::create_directories(folder);
    const std::string name = folder + "/scan00.pdf";
    std::ofstream(name) << "%PDF";
    ASSERT_EQ(name.size(), 262u);
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Attachments")
        .dropFiles("", {name})
        .answer(1, "Attach?")
        .answer(1, "has a name longer than 250 characters and was not attached.")
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    EXPECT_TRUE(attachments().empty());
    EXPECT_TRUE(storedCopies().empty());
}

// The dialog starts in the company's attachment folder and gives the
// current folder back; cancelled, nothing is attached.
TEST_F(VendorAttachments, TheDialogAttachesTheFilesChosen) {
    const std::string scan = file("scan.pdf", "%PDF scan");
    const std::string before = rt::currentFolder();
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Attachments")
        .press("?InsertImage")
        .cancelFile()
        .press("?InsertImage")
        .answerFiles({scan})
        .inspect([&](rt::Window&) { EXPECT_EQ(rt::currentFolder(), before); })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    EXPECT_EQ(attachments(), std::vector<std::string>{"APVendor 5 scan.pdf"});
}

// A new vendor cancelled loses what was attached to it, copies included.
TEST_F(VendorAttachments, ANewVendorCancelledLosesItsAttachments) {
    const std::string scan = file("w9.pdf", "%PDF w9");
    user.window("Adding a Vendor")
        .choose("?CurrentTab", "Attachments")
        .press("?InsertImage")
        .answerFiles({scan})
        .inspect([&](rt::Window&) { EXPECT_EQ(storedCopies().size(), 1u); })
        .press("?Cancel");
    runForm(cl::InsertRecord);
    EXPECT_TRUE(attachments().empty());
    EXPECT_TRUE(storedCopies().empty());
}

// A picture shows itself, fitted; a damaged one the "no photo" picture; a
// picture whose file has gone its stored copy; a pipe is never read.
TEST_F(VendorAttachments, ThePreviewShowsPicturesSafely) {
    const std::string wide = picture("wide.png", 664, 100);
    const std::string broken = file("broken.gif", "GIF89a\x10\x00");
    const std::string gone = picture("gone.png", 10, 10);
    const std::string pipe = dir.file("pipe.jpg");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(IMG.OPEN(), 0);
    uint32_t id = 0;
    for (const std::string& path : {wide, broken, gone, pipe}) {
        IMG.CLEAR();
        IMG.RecordID = ++id;
        IMG.Type = "APVendor";
        IMG.NumericID = 5;
        IMG.Caption = std::filesystem::path(path).filename().string();
        IMG.ImageType = "Bitmap";
        IMG.FileName = path;
        ASSERT_EQ(IMG.ADD(), 0);
        if (path == gone) STOREIMAGEFILE();
    }
    IMG.CLOSE();
    std::filesystem::remove(gone);
    auto shows = [](int row, const std::string& picture) {
        return [row, picture](rt::Window& w) {
            EXPECT_EQ(w.control("?ImageList").list().selected, row);
            EXPECT_EQ(std::filesystem::path(w.control("?Image").text).filename().string().substr(0, picture.size()),
                      picture);
        };
    };
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Attachments")
        .click("?ImageList", {.row = 1})
        .inspect(shows(1, "wide.png"))
        .inspect([](rt::Window& w) {
            const rt::Control& image = w.control("?Image");
            EXPECT_EQ(image.width(), GLO.IMAGEWIDTH) << "scaled to the width";
            EXPECT_EQ(image.height(), 100 * GLO.IMAGEWIDTH / 664);
        })
        .click("?ImageList", {.row = 2})
        .inspect(shows(2, "~nophoto.gif"))
        .click("?ImageList", {.row = 3})
        .inspect(shows(3, "IMG0000000003"))
        .click("?ImageList", {.row = 4})
        .inspect(shows(4, "~nophoto.gif"))
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
}

// Deleting asks first; the last attachment gone, the preview is hidden.
TEST_F(VendorAttachments, DeletingTheLastAttachmentHidesThePreview) {
    const std::string copy = addAttachment("APVendor", 5, "lease.txt");
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Attachments")
        .press("?DeleteImage")
        .answer(2, "Confirm Delete")
        .press("?DeleteImage")
        .answer(1, "Confirm Delete")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?ImageList").list().rowCount(), 0);
            EXPECT_TRUE(w.control("?Image").hidden);
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    EXPECT_TRUE(attachments().empty());
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(VendorAttachments, APictureIsFittedIntoThePreviewArea) {
    const rt::Bounds area{200, 20, 300, 150};
    struct Case {
        int width, height, grownBy;
        rt::Bounds at;
    } cases[] = {
        {300, 150, 0, {200, 20, 300, 150}},  // fills the area
        {100, 50, 0, {300, 70, 100, 50}},    // centred both ways
        {600, 150, 0, {200, 57, 300, 75}},   // too wide: halved, centred down
        {150, 300, 0, {312, 20, 75, 150}},   // too tall: halved, centred across
        {150, 300, 150, {275, 20, 150, 300}} // the window grew: room for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(vlmap::FitPreview(c.width, c.height, area, c.grownBy), c.at);
    }
}

}  // namespace
}  // namespace vendortest
