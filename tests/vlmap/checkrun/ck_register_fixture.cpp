/*
 * Puts the globals that steer the register into a known state before a test and writes the records
 * the report and the formats browse work on. The add helpers share one pattern: open the file for
 * the length of the call, fill its global buffer and add the record, so whatever the buffer held
 * before is lost. Records are tied together by the numbers the caller passes, and addFormat
 * returns the number that addListRow and printedLines take. printedLines then runs the report
 * itself and hands back its lines from RXQUEUE.
 */
#include "ck_register_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "classlib/error_class.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/folder_files.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/checkrun/ck_register_lines.h"
#include "vlmap/checkrun/ck_register_report.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/road/pdf_request.h"

namespace registertest {

namespace fs = std::filesystem;

namespace {

rt::Decimal dec(const std::string& text) { return rt::Decimal::fromText(text); }

}  // namespace

// Signs on ABC and names the files to the base class. A helper or test that uses another file
// needs it added to this list.
RegisterTest::RegisterTest()
    : ModuleCompany({.who = {.user = "ABC"},
                     .ownTemp = true,
                     .files = {&GLL, &GLT, &LL, &ML, &APIP, &API, &APV, &USR, &SYS, &GLM, &GLF}}) {}

// These globals outlive a test, so a leftover print request, filter or queue would steer the next
// one. The company name and GENERIC are set before the base set-up runs, the rest after it.
void RegisterTest::SetUp() {
    COMPANYNAME = "Harbour Builders";
    GENERIC = 0;
    ModuleCompany::SetUp();
    // A failed ASSERT in the base returns from the base function alone. Without this test the
    // lines below would go on and add a user to a company that was not set up.
    if (HasFatalFailure()) return;
    GLO.PRINTPREVIEW = 1;
    GLO.PREVIEWZOOM = 0;
    UNIVERSALREPORT = EMAILME = EXPORTME = 0;
    vlmap::PDFME = 0;
    PDFFILENAME = "";
    MM = {};
    RXQUEUE.free();
    RPTLIMITQ.free();
    REPORTFILTER = "";
    GLOBALREPORTLIMIT = 0;
    addUser("ABC", "The register is attached.");
}

void RegisterTest::TearDown() {
    ModuleCompany::TearDown();
    GENERIC = 0;
}

// Amounts come as text and are turned into decimals, so no binary rounding gets into the figures.
void RegisterTest::addInvoice(uint32_t id, uint32_t vendor, const std::string& number, const std::string& type,
                              const std::string& retention, const std::string& billed) {
    vlmtest::OpenedFiles files{&API};
    API.CLEAR();
    API.InvoiceID = id;
    API.VendorID = vendor;
    API.InvoiceNo = number;
    API.Type = type;
    API.Retention = dec(retention);
    API.RetentionBillingsApplied = dec(billed);
    ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
}

void RegisterTest::addEntry(const Entry& e) {
    vlmtest::OpenedFiles files{&GLT};
    GLT.CLEAR();
    GLT.RecordID = e.id;
    GLT.Account = e.account;
    GLT.FP = rt::Decimal(e.fp);
    GLT.Source = e.source;
    GLT.JournalNo = rt::Decimal(e.journal);
    GLT.TransDate = e.date;
    GLT.CheckNo = e.checkNo;
    GLT.Description = e.description;
    GLT.DebitCredit = e.debitCredit;
    GLT.Amount = dec(e.amount);
    GLT.VendorID = e.vendor;
    ASSERT_EQ(GLT.ADD(), 0) << rt::ERROR();
}

void RegisterTest::addPayment(const Payment& p) {
    vlmtest::OpenedFiles files{&APIP};
    APIP.CLEAR();
    APIP.InvoiceID = p.invoice;
    APIP.GLTID = p.entry;
    APIP.CheckNumber = p.checkNo;
    // The checking account is fixed to kAccount, the same one addFormat falls back to, so payments
    // and a default format agree on it.
    APIP.CheckingAccount = kAccount;
    APIP.AmountPaid = dec(p.paid);
    APIP.Discount = dec(p.discount);
    APIP.RetentionPaid = dec(p.retention);
    APIP.Posted = p.posted;
    APIP.PostedJournalNo = p.journal;
    APIP.CoPayee = p.coPayee;
    ASSERT_EQ(APIP.ADD(), 0) << rt::ERROR();
}

void RegisterTest::addUser(const std::string& id, const std::string& emailText) {
    vlmtest::OpenedFiles files{&USR};
    USR.CLEAR();
    USR.USERID = id;
    USR.FirstName = id;
    USR.EmailText = emailText;
    ASSERT_EQ(USR.ADD(), 0) << rt::ERROR();
}

uint32_t RegisterTest::addFormat(GLLIMITSRecord shape) {
    vlmtest::OpenedFiles files{&GLL};
    // Replaces the whole buffer with the given record, which is why no CLEAR is needed. The report
    // name is always overwritten, and an empty title or account gets a default, so an empty one
    // cannot be stored through this helper.
    GLL.record() = shape;
    GLL.Report = vlmap::checkrun::kCheckRegisterReport;
    if (GLL.ReportTitle.empty()) GLL.ReportTitle = "Checks of May";
    if (GLL.AccountFrom.empty()) GLL.AccountFrom = kAccount;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(GLL.ADD(), 0) << rt::ERROR();
    return GLL.LimitID;
}

void RegisterTest::addListRow(uint32_t format, const std::string& list, uint32_t number, const std::string& text) {
    vlmtest::OpenedFiles files{&LL};
    LL.CLEAR();
    LL.LimitFile = "GLLimits";
    LL.LimitID = format;
    LL.LimitType = list;
    LL.NumericValue = number;
    LL.StringValue = text;
    ASSERT_EQ(LL.ADD(), 0) << rt::ERROR();
}

std::vector<std::string> RegisterTest::printedLines(uint32_t format) {
    GLO.PRINTPREVIEW = 0;
    REPORTFILTER = std::to_string(format);
    // The script must expect the window before the report starts. With the preview off it is
    // "Printing Report" and no preview has to be closed.
    user.window("Printing Report");
    PrintAPCkRegister();
    std::vector<std::string> lines;
    // Entries before the sixth are left out, among them the report title at entry 2. The loop
    // stops at the first entry that cannot be read: a queue ending at 8 gives three lines, one
    // ending at 5 gives none.
    for (std::size_t i = 6; RXQUEUE.get(i); ++i) lines.push_back(RXQUEUE.RXLINE.str());
    return lines;
}

std::vector<std::string> filesIn(const vlmtest::CompanyFolder& dir, const std::string& folder,
                                 const std::string& ending) {
    return vlmtest::filesEndingIn(dir.path() / folder, ending);
}

}  // namespace registertest
