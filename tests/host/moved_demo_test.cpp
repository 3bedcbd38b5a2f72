// The demo company built as `vlmhost demo` builds it, then moved to another
// folder (the first one gone): there a check run on the account that prints
// on its own layout posts numbered checks, the run's lien waivers print on
// the designed release, both read back by pdftotext, and the books pass the
// books audit.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/company.h"
#include "host/demo_books.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/files.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "support/books_audit.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/payments/pay_types.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFormMakerAccount = "1010";  // the demo's account printing on its own layout
constexpr uint32_t kMasonry = 2302;                // the demo's vendor whose checks carry lien waivers
constexpr const char* kMaterials = "0100M";        // the demo's jobs' materials

std::string sql(const fs::path& company, const std::string& query) {
    const vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", (company / "company.db").string(), query});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

// The text of the PDFs in `folder` whose names start with `name`, read by
// pdftotext.
std::string pdfTexts(const fs::path& folder, const std::string& name) {
    std::string text;
    std::error_code ec;
    for (const fs::directory_entry& file : fs::directory_iterator(folder, ec)) {
        if (file.path().extension() != ".pdf" || !file.path().filename().string().starts_with(name)) continue;
        const vlmtest::ToolRun run = vlmtest::runTool({"pdftotext", "-layout", file.path().string(), "-"});
        EXPECT_EQ(run.status, 0) << run.output;
        text += run.output;
    }
    return text;
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Runs the procedure under the script on the signed-on company.
int play(const char* procedure, const std::string& text) {
    host::Script script;
    host::readScript(text, script);
    return host::runUnder(*host::findProcedure(procedure), script, {"vlmhost"});
}

// Two invoices of the masonry vendor on the jobs' materials, posted and selected for payment by
// check, and the form-maker account the company's checking account, with a
// balance to draw on in the last period (where the run reads it), declared as
// its opening balance.
void payFromTheFormMakerAccount() {
    books::openingBalance(kFormMakerAccount, host::demoPeriods().back().number, rt::Decimal(10000));
    ASSERT_TRUE(host::postDemoInvoices(
        {{.id = 88001, .vendor = kMasonry, .number = "CM-8801", .date = host::daysBack(12), .due = rt::TODAY() + 5,
          .amount = "1800.00", .job = "1001", .description = "Block wall", .apAccount = "2000", .spAccount = "2100",
          .lines = {{.amount = "1800.00", .job = "1001", .costCode = kMaterials}}},
         {.id = 88002, .vendor = kMasonry, .number = "CM-8802", .date = host::daysBack(10), .due = rt::TODAY() + 5,
          .amount = "725.50", .job = "1002", .description = "Pavers", .apAccount = "2000", .spAccount = "2100",
          .lines = {{.amount = "725.50", .job = "1002", .costCode = kMaterials}}}}));
    ASSERT_TRUE(host::openAll({&API, &APD, &APIP, &APDP, &SYS}));
    EXPECT_TRUE(host::payInFull(88001, vlmap::PayByCheck));
    EXPECT_TRUE(host::payInFull(88002, vlmap::PayByCheck));
    ASSERT_TRUE(vlmap::ReadCompanyRecord());
    SYS.CheckingAccount = kFormMakerAccount;
    EXPECT_EQ(SYS.PUT(), 0);
    host::closeAll({&SYS, &APDP, &APIP, &APD, &API});
}

TEST(MovedDemo, PrintsTheFormMakerRunAndTheDesignedReleaseAndPostsNumberedChecks) {
    vlmtest::TempDir dir;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path first = dir.path() / "demo-company", moved = dir.path() / "moved-company";
    const vlmtest::ToolRun demo =
        vlmtest::runTool({VLM_HOST_PROGRAM, "demo", first.string()}, std::chrono::minutes(5));
    ASSERT_EQ(demo.status, 0) << demo.output;
    // The layouts are stored inside the company's folder; the company moves.
    EXPECT_EQ(sql(first, "SELECT FormMakerFile FROM GLBANK WHERE Account = '1010'"), "Forms\\Check.vlmform\n");
    fs::rename(first, moved);
    ASSERT_FALSE(fs::exists(first));
    // The spool keeps only what prints in the moved company.
    fs::remove_all(moved / "Spool");

    const std::string home = rt::currentFolder();
    rt::setCurrentFolder(dir.path().string());
    ASSERT_TRUE(host::signOn({moved.string(), "DEMO", "DMO"}));
    ASSERT_NO_FATAL_FAILURE(payFromTheFormMakerAccount());
    const std::string next = sql(moved, "SELECT NextCheckNumber FROM GLMASTER WHERE Account = '1010'");
    ASSERT_EQ(next, "1001\n");

    EXPECT_EQ(play("CheckOptions", R"(window "Check Printing"
press ?OKBUTTON
window "Swap Paper"
press ?CONTINUE
answer 1 "Did all checks print properly?"
window "Swap Paper"
press ?CONTINUE
window "Storing Check Images ..."
answer 2 "Print Lien Waivers"
)"),
              0);
    // One check for the vendor, numbered on the form-maker account.
    EXPECT_EQ(sql(moved, "SELECT InvoiceID || ':' || Posted || ':' || CheckNumber || ':' || CheckingAccount "
                         "FROM APINVPMT WHERE InvoiceID IN (88001, 88002) ORDER BY InvoiceID"),
              "88001:1:1001:1010\n88002:1:1001:1010\n");
    EXPECT_EQ(sql(moved, "SELECT NextCheckNumber FROM GLMASTER WHERE Account = '1010'"), "1002\n");

    GLO.PRINTPREVIEW = 1;
    EXPECT_EQ(play("LimitLienWaivers", R"(window "Print Lien Waiver Forms"
press ?DASTAGALL
press ?UNCONDITIONALPROGRESS
press ?PRINT
window "Print Preview"
press ?Print
printer ok
window "Print Lien Waiver Forms"
press ?CLOSE
)"),
              0);
    host::signOff();
    rt::setCurrentFolder(home);

    // Both printed from the moved company's layouts into its spool folder.
    const std::string check = pdfTexts(moved / "Spool", "Demo form-maker check");
    EXPECT_NE(check.find("Lakeshore Savings Bank"), std::string::npos) << check;
    EXPECT_NE(check.find("Cornerstone Masonry"), std::string::npos) << check;
    EXPECT_NE(check.find("Two Thousand Five Hundred Twenty Five and 50/100 Dollars"), std::string::npos) << check;
    EXPECT_NE(check.find("(2302) Cornerstone Masonry"), std::string::npos) << check;
    const std::string release = pdfTexts(moved / "Spool", "Unconditional waiver on progress payment");
    EXPECT_EQ(count(release, "UNCONDITIONAL WAIVER AND RELEASE ON PROGRESS PAYMENT"), 2) << release;
    EXPECT_NE(release.find("1001 Riverside Clinic"), std::string::npos) << release;
    EXPECT_NE(release.find("1002 Oak Street Lofts"), std::string::npos) << release;
    EXPECT_EQ(count(release, "Check:                  1001"), 2) << release;
    EXPECT_EQ(vlmtest::auditBooks((moved / "company.db").string()), "");
}

}  // namespace
