#pragma once
// Walks through the module's windows on the payables cycle's small company,
// each played by the scripted user or by a person's hand on the desktop,
// and the books they leave as an outside reader sees them.

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hand_steps.h"
#include "support/temp_dir.h"

namespace vlmdesk {

// A procedure run with a request (0: none) and the clerk's steps in it.
struct Walk {
    const char* procedure;
    int request;
    std::vector<HandStep> steps;
};

// A small company signed on in a folder of its own: the demo's ledger and
// periods, its checking account on check stock with a balance to draw on,
// jobs with their cost codes.
class SmallCompanyWalks : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string database() const { return dir_.file("company.db"); }
    // Each walk played to its end by the scripted user, then by a person's
    // hand on the desktop; a walk that stops early fails the test.
    static void playScripted(const std::vector<Walk>& walks);
    static void playByHand(const std::vector<Walk>& walks);

    vlmtest::TempDir dir_;
};

// The rows each query finds, as the sqlite3 shell prints them, each query's
// followed by "--".
std::string readRows(const std::string& database, std::initializer_list<const char*> queries);

}  // namespace vlmdesk
