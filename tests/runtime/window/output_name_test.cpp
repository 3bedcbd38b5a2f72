// The name a user gives an output: an existing file is replaced without a
// question only when it is, unchanged, an earlier output of the same kind by
// the same report, as the company's database recorded it; the files the
// company stores are refused.

#include "runtime/window/output_name.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/files.h"
#include "runtime/store/database.h"
#include "runtime/ui/scripted_user.h"
#include "support/company_folder.h"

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
        {"replaced since", [&] { rt::writeFile(name, "%PDF- the same report's bytes"); }, kAgingPdf, true},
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
