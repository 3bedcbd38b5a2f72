// Two companies signed on to in turn by one program: each company's invoice
// is posted in its own books, and a sign-on to the second is refused while a
// file of the first is still open, since that file would go on reading and
// writing the first company's database.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "host/company.h"
#include "host/demo_batch_posting.h"
#include "host/demo_books.h"
#include "host/run.h"
#include "runtime/files.h"
#include "runtime/store/transaction.h"
#include "suite/data/globals.h"
#include "suite/jc/job_calc.h"
#include "suite/data/vendor_files.h"
#include "support/books_audit.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

std::string sql(const fs::path& company, const std::string& query) {
    const vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", (company / "company.db").string(), query});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

// A new company at `folder` with the demo's ledger and vendors, and one
// invoice numbered `number` posted.
void companyWithInvoice(const fs::path& folder, const std::string& number) {
    ASSERT_TRUE(host::signOn({folder.string(), "DEMO", "DMO", true}));
    host::seedDemoLedger();
    host::seedDemoVendors();
    ASSERT_TRUE(host::postDemoInvoices({{.vendor = 1007, .number = number, .date = host::daysBack(3),
                                         .amount = "125.00", .lines = {{.amount = "125.00", .account = "5000"}}}}));
}

TEST(TwoCompanies, EachCompanysInvoiceIsPostedInItsOwnBooks) {
    vlmtest::TempDir dir;
    const std::string home = rt::currentFolder();
    rt::setCurrentFolder(dir.path().string());
    const fs::path first = dir.path() / "first", second = dir.path() / "second";
    ASSERT_NO_FATAL_FAILURE(companyWithInvoice(first, "FIRST-1"));

    // A vendor file left open on the first company.
    ASSERT_EQ(APV.OPEN(), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host::signOn({second.string(), "DEMO", "DMO", true}));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("cannot sign on to " + second.string() + ": the company in " + first.string() +
                        " is still in use (open: APVENDOR)"),
              std::string::npos)
        << told;
    EXPECT_EQ(DATAPATH().str(), first.string());
    APV.CLOSE();

    ASSERT_NO_FATAL_FAILURE(companyWithInvoice(second, "SECOND-1"));
    host::signOff();
    rt::setCurrentFolder(home);

    EXPECT_EQ(sql(first, "SELECT InvoiceNo FROM APINV; SELECT COUNT(*) FROM NETUSER"), "FIRST-1\n0\n");
    EXPECT_EQ(sql(second, "SELECT InvoiceNo FROM APINV; SELECT COUNT(*) FROM NETUSER"), "SECOND-1\n0\n");
    for (const fs::path& company : {first, second})
        EXPECT_EQ(vlmtest::auditBooks((company / "company.db").string()), "") << company;
}

// The job-cost calculation keeps files of its own open from one call to the
// next (a subcontract status report calls it for every cost line); sign-off
// closes them, so the program may sign on to another company after it.
TEST(TwoCompanies, AJobCostCalculationDoesNotHoldItsCompanyAfterSignOff) {
    vlmtest::TempDir dir;
    const std::string home = rt::currentFolder();
    rt::setCurrentFolder(dir.path().string());
    const fs::path first = dir.path() / "first", second = dir.path() / "second";
    ASSERT_NO_FATAL_FAILURE(companyWithInvoice(first, "FIRST-1"));
    std::array<rt::Decimal, 12> cells{};
    (void)JCCALC("H", "1001", cells, "0", 1);  // opens the calculation's files
    host::signOff();
    testing::internal::CaptureStderr();
    const bool signedOn = host::signOn({second.string(), "DEMO", "DMO", true});
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(signedOn) << told;
    host::signOff();
    rt::setCurrentFolder(home);
}

// A procedure that fails in the middle of its transaction (or a run the
// window check stops there) leaves no transaction holding its company: the
// run takes it back, and the program may sign on to another company.
TEST(TwoCompanies, ARunThatFailsInItsTransactionDoesNotHoldItsCompany) {
    vlmtest::TempDir dir;
    const std::string home = rt::currentFolder();
    rt::setCurrentFolder(dir.path().string());
    const fs::path first = dir.path() / "first", second = dir.path() / "second";
    ASSERT_NO_FATAL_FAILURE(companyWithInvoice(first, "FIRST-1"));
    static bool began;
    began = false;
    const host::Procedure failing{.name = "FailsInItsTransaction", .run = [] {
                                      if (APV.OPEN() != 0) return;
                                      began = rt::LOGOUT(1, {APV});
                                      APV.CLOSE();
                                      throw std::runtime_error("the disk went away");
                                  },
                                  .request = 0,
                                  .what = "fails in its transaction"};
    host::Script script;
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::runUnder(failing, script, {"vlmhost"}), 1);
    (void)testing::internal::GetCapturedStderr();
    EXPECT_TRUE(began);
    EXPECT_FALSE(rt::transactionHolds({}));
    host::signOff();
    testing::internal::CaptureStderr();
    const bool signedOn = host::signOn({second.string(), "DEMO", "DMO", true});
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(signedOn) << told;
    host::signOff();
    rt::setCurrentFolder(home);
}

}  // namespace
