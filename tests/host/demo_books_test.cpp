// The demo company built as `vlmhost demo` builds it, in a folder of its own:
// its books pass the books audit, its checking account's opening balance
// declared beside the database, and every invoice it seeds is posted.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdlib>
#include <string>

#include <sqlite3.h>

#include "suite/books/openings.h"
#include "support/books_audit.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

// The numbers of the company's invoices that are not posted, read by plain
// SQLite.
std::string unpostedInvoices(const std::string& database) {
    sqlite3* db = nullptr;
    std::string numbers;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        numbers = "cannot open " + database;
    } else {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT InvoiceNo FROM APINV WHERE Posted = 0 ORDER BY InvoiceID", -1, &s,
                               nullptr) != SQLITE_OK)
            numbers = sqlite3_errmsg(db);
        while (s && sqlite3_step(s) == SQLITE_ROW)
            numbers += reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) + std::string(" ");
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return numbers;
}

TEST(DemoBooks, TheDemoCompanysBooksPassTheAudit) {
    vlmtest::TempDir dir;
    const std::filesystem::path company = dir.path() / "demo-company";
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const vlmtest::ToolRun demo = vlmtest::runTool({VLM_HOST_PROGRAM, "demo", company.string()}, std::chrono::minutes(5));
    ASSERT_EQ(demo.status, 0) << demo.output;
    std::ifstream openings(company / books::kOpeningBalancesFile);
    std::stringstream declared;
    declared << openings.rdbuf();
    EXPECT_THAT(declared.str(), testing::MatchesRegex("1000,[0-9]+,250000\\.00\n"));
    EXPECT_EQ(vlmtest::auditBooks((company / "company.db").string()), "");
    EXPECT_EQ(unpostedInvoices((company / "company.db").string()), "");
    // The demo's settings name every account: nothing is booked to the
    // missing-accounts account (the audit says so too).
    const vlmtest::ToolRun missing = vlmtest::runTool(
        {"sqlite3", (company / "company.db").string(),
         "SELECT COUNT(*) FROM GLTRANS WHERE Account = (SELECT MissingAccount FROM SYSTEMS)"});
    EXPECT_EQ(missing.output, "0\n");
}

}  // namespace
