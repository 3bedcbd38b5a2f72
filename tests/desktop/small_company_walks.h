#pragma once
// The payables cycle's small company that desktop walks are played on, and
// the books they leave as an outside reader sees them.

#include <initializer_list>
#include <string>
#include <vector>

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

// A trade invoice of a new vendor, Harbor Glass Supply, in a new batch,
// posted: the vendor added, then the batch added and the invoice numbered
// `invoice` opened on the vendor; `invoiceSteps` are the clerk's on the
// invoice form up to its last line's OK; then no next line, the invoice
// saved, no next invoice, and the batch posted.
std::vector<Walk> harborGlassInvoice(const std::string& invoice, const std::vector<HandStep>& invoiceSteps);

// The rows each query finds, as the sqlite3 shell prints them, each query's
// followed by "--".
std::string readRows(const std::string& database, std::initializer_list<const char*> queries);

}  // namespace vlmdesk
