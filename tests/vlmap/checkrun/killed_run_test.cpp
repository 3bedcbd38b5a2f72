// A check run killed (SIGKILL, in a child process) after it printed, then
// the next run in this process, with nothing stood in: the builder, the
// driver on the magnetic stock, the forms, the posting and the filing. The
// printed numbers stand on record outside the run's transaction: the next
// run names them and numbers its forms past them, its check-print file and
// check folder hold nothing of the dead run, and the dead window's marks no
// longer hold the payments. The books audit closes the scenario.

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "check_printing.h"
#include "check_run_fixture.h"
#include "runtime/files.h"
#include "runtime/store/child_process.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/net_users.h"
#include "suite/data/payment_files.h"
#include "suite/misc/check_books.h"
#include "support/act_at_message.h"
#include "support/books_audit.h"
#include "support/sign_on.h"
#include "vlmap/checkrun/services.h"
#include "vlmap/payments/pay_types.h"

namespace checkruntest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class KilledRun : public MagneticRunCompany {
protected:
    void SetUp() override {
        MagneticRunCompany::SetUp();
        vendorsWithChecks(3, 1);  // checks of vendors 101 and 102, a voucher of 103
    }

    std::vector<std::string> checkFolder() {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(dir.file("AppData") + "/Brintell", ignored))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // The run's windows from its button to the voucher pass's PDF; `last`
    // runs there.
    void runToVoucherPdf(const std::function<void(rt::Window&)>& last) {
        user.window("Check Printing").press("?OKBUTTON");
        user.window("Swap Paper").press("?CONTINUE");
        printedPass(user);
        user.window("Electronic Funds Transfer Vouchers").choose("?VOUCHERPAPER", 2).press("?CONTINUE");
        user.window("Printing Report").window("Generating PDF").inspect(last);
    }
};

TEST_F(KilledRun, TheNextRunNamesThePrintedChecksAndNumbersPastThem) {
    // The dead program signs the user on for itself, as a second session
    // after this one ended.
    ASSERT_EQ(suite::signOffNetUser(), 0);
    vlmtest::closeFileManagers();
    const int code = storetest::inChild([&] {
        // The dead run's page files stay where the test folder takes them away.
        const fs::path temp = dir.path() / "temp";
        fs::create_directories(temp);
        ::setenv("TMPDIR", temp.c_str(), 1);
        if (suite::signOnNetUser().code != 0) return 1;
        runToVoucherPdf([](rt::Window&) { ::kill(::getpid(), SIGKILL); });
        CheckOptions();
        return 2;
    });
    ASSERT_EQ(code, -1) << "the run was not killed";

    // What the dead run left: its numbers on record, the voucher pass's face
    // in the check-print file, the checks' files and its marks.
    EXPECT_EQ(sql("SELECT Account || ' ' || Kind || ' ' || CheckNumber FROM APCNUMBERS ORDER BY RecordID"),
              "1010 C 1001\n1010 C 1002\n1010 V EFT501\n");
    EXPECT_EQ(sql("SELECT CheckNumber FROM APCPRINT"), "EFT501\n");
    EXPECT_THAT(checkFolder(), ::testing::IsSupersetOf({"Check #1001.pdf", "Check #1002.pdf", "Checks.pdf"}));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINVPMT WHERE Posted >= 11"), "3\n");

    // Payment selection's opener frees the dead window's payments.
    vlmap::ReleaseEndedRunsMarks();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINVPMT WHERE Posted <> 0"), "0\n");

    ASSERT_EQ(suite::signOnNetUser().code, 0);
    user.window("Check Printing")
        .answer(1, "Checks Printed, Not Posted")
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(shown(w, "?FIRSTCHECK"), "1003");
            EXPECT_EQ(shown(w, "?VOUCHERNUMBER"), "502");
            EXPECT_EQ(sql("SELECT COUNT(*) FROM APCPRINT"), "0\n") << "the dead run's faces went";
            EXPECT_TRUE(checkFolder().empty()) << "the dead run's files went";
        });
    printedChecksAndVouchers(user);
    user.window("Storing Check Images ...");
    CheckOptions();
    ASSERT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_EQ(user.messages()[0].text,
              "A check run on account 1010 printed these checks and was never posted:||1001 to 1002, EFT501||Their "
              "numbers are not used again: the first check is now 1003 and the first voucher 502.");

    EXPECT_EQ(sql("SELECT CheckNumber FROM APINVPMT WHERE Posted = 1 ORDER BY CheckNumber"),
              "1003\n1004\nEFT502\n");
    EXPECT_EQ(sql("SELECT NextCheckNumber || ' ' || NextVoucherNumber FROM GLMASTER WHERE Account = '1010'"),
              "1005 503\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APCPRINT"), "0\n");
    EXPECT_TRUE(checkFolder().empty()) << "the filed files went to the store";

    // The next window finds every record retired: the ledger's numbers are
    // past them.
    user.window("Check Printing")
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?FIRSTCHECK"), "1005"); })
        .press("?CANCELBUTTON");
    CheckOptions();
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APCNUMBERS"), "0\n");
}

// A run killed while its layout's refusal shows printed nothing: the next
// run names no check and numbers its own from the account's next numbers,
// as if the dead run had never been.
TEST_F(KilledRun, ARunKilledAtItsLayoutsRefusalSpendsNoNumber) {
    for (cl::FileManager* manager : suite::data::fileManagers()) manager->File().CREATE();  // the layout's files
    std::string longOrder = "+APCP:VendorNumber";
    while (longOrder.size() <= 1024) longOrder += ",+APCP:CheckNumber";
    fs::create_directories(dir.file("Forms"));
    writeCheckLayout(dir.file("Forms/Long.vlmform"), longOrder);
    printOn("1010", "FormMaker", "Forms\\Long.vlmform");
    ASSERT_EQ(suite::signOffNetUser(), 0);
    vlmtest::closeFileManagers();
    const int code = storetest::inChild([&] {
        if (suite::signOnNetUser().code != 0) return 1;
        vlmtest::ActAtMessage dying("ORDER has", [] { ::kill(::getpid(), SIGKILL); });
        rt::ThreadUserPort port(dying);
        dying.window("Check Printing").press("?OKBUTTON");
        dying.window("Swap Paper").press("?CONTINUE");
        dying.answer(1, "ORDER has");
        CheckOptions();
        return 2;
    });
    ASSERT_EQ(code, -1) << "the run was not killed at the refusal";
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINVPMT WHERE Posted >= 11 AND CheckNumber = '1001'"), "1\n")
        << "the dead run had numbered its first check";

    printOn("1010", "Magnetic");
    ASSERT_EQ(suite::signOnNetUser().code, 0);
    user.window("Check Printing").inspect([&](rt::Window& w) {
        EXPECT_EQ(shown(w, "?FIRSTCHECK"), "1001");
        EXPECT_EQ(shown(w, "?VOUCHERNUMBER"), "501");
    });
    printedChecksAndVouchers(user);
    user.window("Storing Check Images ...");
    CheckOptions();
    ASSERT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_EQ(sql("SELECT CheckNumber FROM APINVPMT WHERE Posted = 1 ORDER BY CheckNumber"),
              "1001\n1002\nEFT501\n");
    EXPECT_EQ(sql("SELECT NextCheckNumber || ' ' || NextVoucherNumber FROM GLMASTER WHERE Account = '1010'"),
              "1003 502\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

// A running check-run window holds its marks: payment selection's opener
// leaves them while the window's program runs, and frees them once no
// running program holds a check-run window.
TEST_F(KilledRun, MarksStayWhileTheirWindowRuns) {
    for (char row : {'A', 'B'}) setPosted(rows[row], 12);
    ASSERT_EQ(suite::markPosting("Accounts Payable Checks"), suite::PostingMark::Done);
    vlmap::ReleaseEndedRunsMarks();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINVPMT WHERE Posted = 12"), "2\n");
    ASSERT_EQ(suite::markPosting(""), suite::PostingMark::Done);
    otherUser("OTH", "CO1", "Accounts Payable Checks");  // a row no running program claims
    vlmap::ReleaseEndedRunsMarks();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINVPMT WHERE Posted = 12"), "0\n");
}

}  // namespace
}  // namespace checkruntest
