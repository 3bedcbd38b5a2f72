// The name a user gives an output: an existing file is replaced without a
// question only when it is, unchanged, an earlier output of the same kind by
// the same report, as the company's database recorded it (by its path in
// the company's folder and what it holds, so a copied company knows its
// own); the files the company stores are refused.

#include "runtime/window/output_name.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "runtime/files.h"
#include "runtime/store/database.h"
#include "runtime/ui/scripted_user.h"
#include "support/company_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

const rt::OutputMark kAgingPdf{"an earlier PDF of this report", "PrintAPAging"};

class OutputNames : public ::testing::Test {
protected:
    void SetUp() override {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir.file(rt::kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
        sqlite3_close(db);
    }
    void TearDown() override {
        rt::protectStoredFiles({});
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }

    vlmtest::CompanyFolder dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

TEST_F(OutputNames, OnlyTheSameReportsEarlierOutputIsReplacedWithoutAQuestion) {
    const std::string name = dir.file("Aging.pdf");
    struct Case {
        const char* what;
        std::function<void()> since;  // what happened to the recorded output
        rt::OutputMark mark;          // what writes the name now
        bool asks;
    };
    const Case cases[] = {
        {"the same report's", [] {}, kAgingPdf, false},
        {"another report's", [] {}, {"an earlier PDF of this report", "PrintAPVName"}, true},
        {"another kind of the same report", [] {}, {"an earlier export of this report", "PrintAPAging"}, true},
        {"changed since", [&] { std::ofstream(name, std::ios::app) << "more"; }, kAgingPdf, true},
        {"replaced since by other bytes of its size", [&] { rt::writeFile(name, "%PDF- other bytes, same size."); },
         kAgingPdf, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::writeFile(name, "%PDF- the same report's bytes");
        rt::recordOutput(name, kAgingPdf);
        c.since();
        if (c.asks) user.answer(2, name + " exists and is not " + c.mark.kind + ".|Replace it?");
        EXPECT_EQ(rt::outputNameAccepted(name, c.mark, "PDF File Name"), !c.asks);
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
    // Any other file is asked about; an empty one and a new name are not.
    std::ofstream(name) << "%PDF- somebody else's";
    user.answer(1, "Replace it?");
    EXPECT_TRUE(rt::outputNameAccepted(name, kAgingPdf, "PDF File Name"));
    std::ofstream(name, std::ios::trunc).flush();
    EXPECT_TRUE(rt::outputNameAccepted(name, kAgingPdf, "PDF File Name"));
    EXPECT_TRUE(rt::outputNameAccepted(dir.file("New.pdf"), kAgingPdf, "PDF File Name"));
}

// What the company's database holds, read by sqlite3.
std::string sql(const std::string& folder, const std::string& query) {
    const vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", folder + "/" + rt::kCompanyDatabaseName, query});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

// A copy of the company's folder (cp -a: new files, the same bytes and
// times) knows the outputs recorded before it was made, by their places in
// it, and the company keeps no path into its own folder. A file changed in
// the copy, or the original company's file, is no earlier output there.
TEST_F(OutputNames, ACopiedCompanyKnowsItsOwnOutputsAndNoOtherFile) {
    const rt::OutputMark exported{"an earlier export of this report", "PrintAPAging"};
    std::filesystem::create_directories(dir.file("Exports"));
    rt::writeFile(dir.file("Aging.pdf"), "%PDF- the aging");
    rt::writeFile(dir.file("Exports/Aging.txt"), "Vendor\tDue\r\n");
    rt::recordOutput(dir.file("Aging.pdf"), kAgingPdf);
    rt::recordOutput(dir.file("Exports/../Exports/Aging.txt"), exported);
    EXPECT_EQ(sql(dir.path().string(), "SELECT path, size, kind, report FROM vlm_output ORDER BY path"),
              "Aging.pdf|15|an earlier PDF of this report|PrintAPAging\n"
              "Exports/Aging.txt|12|an earlier export of this report|PrintAPAging\n");

    const std::string copy = dir.path().string() + "-copy";
    std::filesystem::remove_all(copy);
    ASSERT_EQ(vlmtest::runTool({"cp", "-a", dir.path().string(), copy}).status, 0);
    rt::setDataFolder(copy);
    EXPECT_TRUE(rt::outputNameAccepted(copy + "/Aging.pdf", kAgingPdf, "PDF File Name"));
    EXPECT_TRUE(rt::outputNameAccepted(copy + "/Exports/Aging.txt", exported, "File Not Written"));
    EXPECT_TRUE(user.messages().empty()) << "no question about the company's own outputs";

    // The same size, other bytes.
    rt::writeFile(copy + "/Exports/Aging.txt", "Vendor\tPaid\r\n");
    user.answer(2, copy + "/Exports/Aging.txt exists and is not an earlier export of this report.|Replace it?");
    EXPECT_FALSE(rt::outputNameAccepted(copy + "/Exports/Aging.txt", exported, "File Not Written"));
    user.answer(2, dir.file("Aging.pdf") + " exists and is not an earlier PDF of this report.|Replace it?");
    EXPECT_FALSE(rt::outputNameAccepted(dir.file("Aging.pdf"), kAgingPdf, "PDF File Name"));
    ASSERT_EQ(user.messages().size(), 2u);
    for (const rt::MessageBox& asked : user.messages()) EXPECT_EQ(asked.title, "Replace File?");
    rt::setDataFolder(dir.path().string());
    std::filesystem::remove_all(copy);
}

// A company whose table of outputs has the shape of an earlier version
// (files by device and inode, paths whole): its rows grant no replace, and
// the next output recorded replaces the table.
TEST_F(OutputNames, ATableOfTheEarlierShapeGrantsNothingAndIsReplaced) {
    const std::string name = dir.file("Aging.pdf");
    rt::writeFile(name, "%PDF- the aging");
    struct stat st;
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    sql(dir.path().string(),
        "CREATE TABLE vlm_output(device INTEGER NOT NULL, inode INTEGER NOT NULL, size INTEGER NOT NULL, "
        "changed INTEGER NOT NULL, kind TEXT NOT NULL, report TEXT NOT NULL, path TEXT NOT NULL, "
        "PRIMARY KEY(device, inode)); INSERT INTO vlm_output VALUES(" +
            std::to_string(st.st_dev) + ", " + std::to_string(st.st_ino) + ", " + std::to_string(st.st_size) +
            ", " + std::to_string(int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec) + ", '" +
            kAgingPdf.kind + "', 'PrintAPAging', '" + name + "')");
    user.answer(2, "is not an earlier PDF of this report.|Replace it?");
    EXPECT_FALSE(rt::outputNameAccepted(name, kAgingPdf, "PDF File Name"));
    rt::recordOutput(name, kAgingPdf);
    EXPECT_TRUE(rt::outputNameAccepted(name, kAgingPdf, "PDF File Name"));
    EXPECT_EQ(sql(dir.path().string(), "SELECT path, kind FROM vlm_output"),
              "Aging.pdf|an earlier PDF of this report\n");
}

TEST_F(OutputNames, AFileTheCompanyStoresIsRefused) {
    const std::string layout = dir.file("Forms/Check.vlmform");
    fs::create_directories(dir.file("Forms"));
    std::ofstream(layout) << "VLMFORM 1\n";
    rt::protectStoredFiles([&](const std::string& path) {
        std::error_code ec;
        return fs::equivalent(path, layout, ec);
    });
    user.answer(1, "The file " + dir.file("Forms/../Forms/Check.vlmform") +
                       " cannot be written: it is one of the company's own files.");
    EXPECT_FALSE(rt::outputNameAccepted(dir.file("Forms/../Forms/Check.vlmform"), kAgingPdf, "PDF File Name"));
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].title, "PDF File Name");
}

}  // namespace
