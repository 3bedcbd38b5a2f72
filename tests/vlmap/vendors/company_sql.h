#pragma once
// The company's rows as the outside tool reads them: sqlite3 on company.db.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/tool_run.h"

namespace vendortest {

inline std::string companySql(const std::filesystem::path& folder, const std::string& query) {
    const vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", (folder / "company.db").string(), query});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

}  // namespace vendortest
