// The demo company built as `vlmhost demo` builds it, in a folder of its own:
// its books pass the books audit, its checking account's opening balance
// declared beside the database.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdlib>

#include "suite/books/openings.h"
#include "support/books_audit.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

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
}

}  // namespace
