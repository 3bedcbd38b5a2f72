// The attachment store: a copy under a name of our own in the data folder,
// written out again when the attached file has gone, removed with its row.

#include "suite/misc/attachments.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/files.h"
#include "support/small_disk.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/company_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Attachments : public suitetest::Company {
public:
    fs::path store() const { return dir.path() / "Attachments"; }

    // Puts row `id` naming `file` into the IMAGES buffer.
    void row(uint32_t id, const std::string& file) {
        IMG.CLEAR();
        IMG.RecordID = id;
        IMG.Type = "APVendor";
        IMG.NumericID = 12;
        IMG.FileName = file;
    }
};

TEST_F(Attachments, AFileIsStoredExtractedByteForByteAndRemoved) {
    const std::string bytes("%PDF-1.4\0\x01\xff binary", 19);
    fs::path original = dir.path() / "scan.pdf";
    std::ofstream(original, std::ios::binary) << bytes;
    row(7, original.string());
    EXPECT_TRUE(STOREIMAGEFILE());
    ASSERT_EQ(contents(store() / "IMG0000000007.pdf"), bytes);

    EXTRACTIMAGEFILE();
    EXPECT_EQ(PDFFILENAME, original.string()) << "the attached file itself while it is there";

    fs::remove(original);
    EXTRACTIMAGEFILE();
    ASSERT_FALSE(PDFFILENAME.empty());
    EXPECT_EQ(fs::path(PDFFILENAME.str()).parent_path(), store() / "Extracted");
    EXPECT_EQ(contents(PDFFILENAME.str()), bytes);

    REMOVEIMAGEFILE();
    EXPECT_FALSE(fs::exists(store() / "IMG0000000007.pdf"));
    EXTRACTIMAGEFILE();
    EXPECT_TRUE(PDFFILENAME.empty()) << "nothing is left to show";
}

TEST_F(Attachments, TheStoreNamesItsCopiesItselfWhateverTheUsersFileIsCalled) {
    struct Case {
        const char* file;
        const char* stored;
    };
    const Case cases[] = {
        {"report.v2.PDF", "IMG0000000001.pdf"},
        {"no_extension", "IMG0000000002"},
        {"archive.tar.gz", "IMG0000000003.gz"},
        {"weird.p;d f", "IMG0000000004.pdf"},
        {"..dots.in.name..", "IMG0000000005"},
        {"a.verylongextension", "IMG0000000006.verylongex"},
    };
    uint32_t id = 0;
    for (const Case& c : cases) {
        fs::path file = dir.path() / "in" / c.file;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << c.file;
        row(++id, file.string());
        STOREIMAGEFILE();
        EXPECT_EQ(contents(store() / c.stored), c.file) << c.file;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(store()), fs::directory_iterator()), 6);
}

TEST_F(Attachments, StoringAgainUnderAnotherNameLeavesOneCopy) {
    fs::path first = dir.path() / "a.pdf", second = dir.path() / "a.doc";
    std::ofstream(first) << "first";
    std::ofstream(second) << "second";
    row(9, first.string());
    STOREIMAGEFILE();
    row(9, second.string());
    STOREIMAGEFILE();
    EXPECT_FALSE(fs::exists(store() / "IMG0000000009.pdf"));
    EXPECT_EQ(contents(store() / "IMG0000000009.doc"), "second");
}

TEST_F(Attachments, AMissingFileIsReportedAndNothingIsStored) {
    user.answer(1, "Attachment Not Stored");
    row(3, dir.file("gone.pdf"));
    EXPECT_FALSE(STOREIMAGEFILE());
    EXPECT_FALSE(fs::exists(store() / "IMG0000000003.pdf"));
}

// A store on a disk too small for the file: no short copy is kept, the
// earlier copy stays whole, and the cause is told. The company's data
// folder is on the small disk (a store that is a link is refused, below).
TEST_F(Attachments, AFullDiskKeepsNoShortCopyAndTellsTheCause) {
    vlmtest::SmallDisk disk(64 * 1024);
    if (!disk.ready()) GTEST_SKIP() << vlmtest::SmallDisk::kNotReady;
    DATAPATH = disk.path();
    const fs::path store = fs::path(disk.path()) / "Attachments";
    fs::path small = dir.path() / "small.pdf", big = dir.path() / "big.pdf";
    std::ofstream(small) << "the first scan";
    std::ofstream(big) << std::string(200 * 1024, 'x');
    row(5, small.string());
    ASSERT_TRUE(STOREIMAGEFILE());
    user.answer(1, "Attachment Not Stored");
    row(5, big.string());
    EXPECT_FALSE(STOREIMAGEFILE());
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_NE(user.messages()[0].text.find("No space left on device"), std::string::npos) << user.messages()[0].text;
    EXPECT_EQ(contents(store / "IMG0000000005.pdf"), "the first scan");
    EXPECT_EQ(std::distance(fs::directory_iterator(store), fs::directory_iterator()), 1) << "no temporary left";
}

// A store (or its folder of extracted copies) made a link to a folder
// outside the company's: nothing is stored or extracted there, and the user
// is told why.
TEST_F(Attachments, AStoreThatIsALinkTakesNothing) {
    const fs::path outside = dir.path().string() + "-outside";
    fs::remove_all(outside);
    fs::create_directories(outside);
    fs::path scan = dir.path() / "scan.pdf";
    std::ofstream(scan) << "a scan";
    fs::create_directory_symlink(outside, store());
    user.answer(1, "its folder 'Attachments' is a symbolic link");
    row(8, scan.string());
    EXPECT_FALSE(STOREIMAGEFILE());

    fs::remove(store());
    ASSERT_TRUE(STOREIMAGEFILE());
    fs::remove(scan);
    fs::create_directory_symlink(outside, store() / "Extracted");
    user.answer(1, "its folder 'Extracted' is a symbolic link");
    EXTRACTIMAGEFILE();
    EXPECT_TRUE(PDFFILENAME.empty());
    EXPECT_TRUE(fs::is_empty(outside)) << "nothing written outside the company's folder";
    fs::remove_all(outside);
}

TEST_F(Attachments, TheClosingRowOfARangeStoresTheFilesOfItsRows) {
    // Rows 1 to 3 name check files; row 4 is another's attachment.
    ASSERT_EQ(IMG.CREATE(), 0);
    ASSERT_EQ(IMG.OPEN(), 0);
    for (uint32_t id = 1; id <= 4; ++id) {
        std::string file = dir.file("check" + std::to_string(id) + ".pdf");
        std::ofstream(file) << "check " << id;
        row(id, file);
        ASSERT_EQ(IMG.ADD(), 0);
    }
    row(20, "");
    IMG.Type = "";
    IMG.RangeText = "1:3";
    ASSERT_EQ(IMG.ADD(), 0);
    EXPECT_TRUE(STOREIMAGEFILE());
    EXPECT_EQ(contents(store() / "IMG0000000002.pdf"), "check 2");
    EXPECT_TRUE(fs::exists(store() / "IMG0000000001.pdf"));
    EXPECT_TRUE(fs::exists(store() / "IMG0000000003.pdf"));
    EXPECT_FALSE(fs::exists(store() / "IMG0000000004.pdf"));
    EXPECT_EQ(IMG.RecordID, 20u);  // the closing row stays in the buffer
    EXPECT_EQ(suite::lastCall("STOREIMAGEFILE").input("IMG:RecordID"), "20");
    IMG.CLOSE();
}

TEST_F(Attachments, AClosingRowWithoutARangeStoresNothing) {
    for (const char* range : {"", "3:1", "x:y", "0:5"}) {
        row(20, "");
        IMG.RangeText = range;
        EXPECT_FALSE(STOREIMAGEFILE()) << range;
        EXPECT_FALSE(fs::exists(store())) << range;
    }
}

}  // namespace

// A range with a file that cannot be stored answers false, so the caller keeps
// every original; the files that could be stored are stored.
TEST_F(Attachments, ARangeWithAFileThatCannotBeStoredAnswersFalse) {
    user.answer(1, "Attachment Not Stored");
    ASSERT_EQ(IMG.CREATE(), 0);
    ASSERT_EQ(IMG.OPEN(), 0);
    for (uint32_t id = 1; id <= 3; ++id) {
        std::string file = dir.file("check" + std::to_string(id) + ".pdf");
        if (id != 2) std::ofstream(file) << "check " << id;
        row(id, file);
        ASSERT_EQ(IMG.ADD(), 0);
    }
    row(20, "");
    IMG.RangeText = "1:3";
    ASSERT_EQ(IMG.ADD(), 0);
    EXPECT_FALSE(STOREIMAGEFILE());
    EXPECT_TRUE(fs::exists(store() / "IMG0000000001.pdf"));
    EXPECT_TRUE(fs::exists(store() / "IMG0000000003.pdf"));
    EXPECT_EQ(suite::lastCall("STOREIMAGEFILE").input("stored"), "0");

    row(21, "");
    IMG.RangeText = "30:40";  // no rows
    EXPECT_FALSE(STOREIMAGEFILE());
    IMG.CLOSE();
}
