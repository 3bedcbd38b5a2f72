#pragma once
// The payables cycle's small company that desktop walks are played on, and
// the books they leave as an outside reader sees them.

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "hand_steps.h"
#include "support/temp_dir.h"

namespace vlmdesk {

// A small company signed on in a folder of its own: the demo's ledger and
// periods, its checking account on check stock with a balance to draw on,
// jobs with their cost codes.
class SmallCompanyWalks : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string database() const { return dir_.file("company.db"); }

    vlmtest::TempDir dir_;
};

// The rows each query finds, as the sqlite3 shell prints them, each query's
// followed by "--".
std::string readRows(const std::string& database, std::initializer_list<const char*> queries);

}  // namespace vlmdesk
