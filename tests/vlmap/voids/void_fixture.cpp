#include "void_fixture.h"

#include <filesystem>

#include "classlib/error_class.h"
#include "classlib/file_manager.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/net_users.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/misc/check_books.h"
#include "suite/standin/rows.h"
#include "support/sign_on.h"
#include "support/tool_run.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/voids/batch_dialogs.h"
#include "vlmap/voids/void_queue.h"

namespace voidtest {

VoidTest::VoidTest() : ModuleCompany({.who = {.user = "TST"}, .settingsFolder = true, .allFiles = true}) {}

void VoidTest::SetUp() {
    GLO.LOGUSERACTIVITY = 0;
    CONTROLPATH = dir.path().string();
    ModuleCompany::SetUp();
    if (HasFatalFailure()) return;
    checkbooks::company();
    checkbooks::vendor(12, "Acme Supply");
    checkbooks::vendor(14, "Bolt Rentals");
    setRight(1);
    ASSERT_EQ(suite::signOnNetUser().code, 0);
    TAGQUE.free();
    vlmap::SetVoidQueue({});
    vlmap::SetPlaceCopyInBatch(false);  // the voiding options' box is kept for the module's life
}

void VoidTest::TearDown() {
    suite::signOffNetUser();
    TAGQUE.free();
    ModuleCompany::TearDown();
}

void VoidTest::postedChecks() {
    checkbooks::paymentBooks();
    checkbooks::postCheckRun({1, 2, 3, 8});
    checkbooks::markPosting("");
}

void VoidTest::voidHighlightedInvoice() {
    user.press("?DASTAG")
        .press("?POST")
        .window("Voiding Options")
        .type("?GLTRANSDESC", "Entered twice")
        .press("?Proceed")
        .press("?Close");
}

uint32_t VoidTest::addVoid(const Void& v) {
    uint32_t id = 0;
    suitetest::add(APVD, [&] {
        APVD.VendorID = v.vendor;
        APVD.CheckNumber = v.check;
        APVD.CheckDate = v.date;
        APVD.NetAmount = rt::Decimal::fromText(v.net);
        APVD.VoidMethod = v.method;
        APVD.FiscalPeriod = 6;
        APVD.CheckingAccount = v.account;
        APVD.PaymentID = v.payment;
    });
    EXPECT_EQ(APVD.OPEN(), 0);
    APVD.SET(APVD.key("KEYRECORDID"));
    if (APVD.PREVIOUS() == 0) id = APVD.RecordID;
    APVD.CLOSE();
    return id;
}

void VoidTest::addBatch(uint16_t id, const std::string& description) {
    suitetest::add(APB, [&] {
        APB.BatchID = id;
        APB.SortID = id;
        APB.Description = description;
        APB.UserID = "TST";
        APB.DefaultInvoiceType = "T";
    });
}

void VoidTest::setRight(uint8_t post, uint8_t backup) {
    ASSERT_EQ(USR.OPEN(), 0);
    USR.CLEAR();
    USR.USERID = "TST";
    const bool exists = USR.GET(USR.key("KEYUSERID")) == 0;
    USR.PostAPInvoices = post;
    USR.BackupBeforePosting = backup;
    USR.FirstName = "Tess";
    USR.LastName = "Tester";
    ASSERT_EQ(exists ? USR.PUT() : USR.ADD(), 0);
    USR.CLOSE();
}

void VoidTest::otherUser(const std::string& id, const std::string& company, const std::string& posting) {
    suitetest::add(USR, [&] {
        USR.USERID = id;
        USR.FirstName = "Olive   ";
        USR.LastName = "  thorne";
    });
    suitetest::add(NET, [&] {
        NET.UserID = id;
        NET.CompanyID = company;
        NET.Company = company;
        NET.PostingProcess = posting;
    });
}

std::string VoidTest::sql(const std::string& query) const {
    return checkbooks::sql((dir.path() / rt::kCompanyDatabaseName).string(), query);
}

}  // namespace voidtest
