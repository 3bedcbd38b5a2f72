/*
 * Builds the company the check-run tests work in and reads back what a run leaves in its files.
 * Three fixtures stack up: the first creates the files and the user, the second signs on to the
 * network list and adds accounts and periods, the third adds magnetic stock and its bank. Each
 * SetUp runs its base first and each TearDown runs its base last, except that the lowest empties
 * the check lists after its base. Payments are written through the program's own WritePaymentRow,
 * and their record ids are kept in `rows` under a letter by which tests name them.
 */
#include "check_run_fixture.h"

#include "check_printing.h"

#include <filesystem>
#include <vector>

#include "classlib/error_class.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "suite/books/books.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/check_books.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/checkrun/services.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/payments/services.h"

namespace checkruntest {

namespace {

// The lists and options are globals that outlive a test. They are reset both before and after each
// one, so that neither an earlier test nor a later one sees leftovers.
void emptyCheckLists() {
    vlmap::AvailQueue.free();
    vlmap::PayQueue.free();
    vlmap::PaidQueue.free();
    vlmap::HandPaymentQueue.free();
    vlmap::NegativeCheckQueue.free();
    vlmap::ContinuationQueue.free();
    vlmap::SEPARATECHECKSBYJOB = 0;
    vlmap::SEPARATECHECKSBYSUB = 0;
    vlmap::SELECTVENDOR = 0;
    vlmap::VENDORSORT = 1;
}

}  // namespace

CheckRunTest::CheckRunTest()
    : ModuleCompany({.who = {.user = "TST"},
                     .settingsFolder = true,
                     .files = {&API, &APD, &APIP, &APDP, &ARS, &APV, &SYS, &GLM, &GLF, &GLBAL, &GLBK, &GLT, &USR, &NET,
                               &PLOG, &APCP, &APLW, &APL, &JCH}}) {}

void CheckRunTest::SetUp() {
    // The control folder lies inside the test's own directory; postingAlert later reads
    // NetNotify.ini from it.
    std::filesystem::create_directories(dir.path() / "control");
    CONTROLPATH = (dir.path() / "control").string();
    GLO.LOGUSERACTIVITY = 0;
    emptyCheckLists();
    ModuleCompany::SetUp();
    // A fatal failure in the base returns only from the base, so it is checked before rows are
    // added to files that may not exist.
    if (HasFatalFailure()) return;
    vlmtest::OpenedFiles users{&USR};
    USR.CLEAR();
    USR.USERID = "TST";
    USR.FirstName = "Terry";
    USR.LastName = "Tester";
    // Without this right the window refuses the user, as WhoMayOpenIt shows by setting it to 0.
    USR.PrintChecks = 1;
    ASSERT_EQ(USR.ADD(), 0) << rt::ERROR();
}

void CheckRunTest::TearDown() {
    ModuleCompany::TearDown();
    emptyCheckLists();
}

void CheckRunTest::addRemitTo(uint32_t id, uint32_t vendor) {
    vlmtest::OpenedFiles files{&ARS};
    ARS.CLEAR();
    ARS.RecordID = id;
    ARS.VendorID = vendor;
    ARS.Name = "Lockbox";
    ASSERT_EQ(ARS.ADD(), 0) << rt::ERROR();
}

// The invoice number follows from the id: 101 becomes "INV101". The payable accounts 2000 and 2100
// are only names here; MagneticRunCompany adds them to the ledger.
void CheckRunTest::addInvoice(const Invoice& i) {
    vlmtest::OpenedFiles files{&API};
    API.CLEAR();
    API.InvoiceID = i.id;
    API.VendorID = i.vendor;
    API.InvoiceNo = "INV" + std::to_string(i.id);
    API.Type = i.type;
    API.JobID = i.job;
    API.CostCode = i.costCode;
    API.InvoiceDate = i.date;
    API.PrePaid = i.prePaid;
    API.OneCheck = i.oneCheck;
    API.RemitToID = i.remitTo;
    API.RetentionToBePosted = rt::Decimal::fromText(i.retentionToBePosted);
    API.APAccount = "2000";
    API.SPAccount = "2100";
    ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
}

// Removes the invoice alone. Payment rows that point at it stay, which is how addStandardPayments
// gets a payment without an invoice.
void CheckRunTest::deleteInvoice(uint32_t id) {
    vlmtest::OpenedFiles files{&API};
    API.InvoiceID = id;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    ASSERT_EQ(API.DELETE(), 0);
}

// Returns the record id of the new payment row. The invoice must exist already. The checks are
// EXPECTs because ASSERT needs a void function, so after a failure the function still runs on and
// returns a value.
uint32_t CheckRunTest::pay(const Payment& p) {
    vlmtest::OpenedFiles files{&API, &APIP};
    API.InvoiceID = p.invoice;
    EXPECT_EQ(API.GET(API.key("KEYINVOICEID")), 0) << p.invoice;
    // Only a payment with a hand number names an account. A card payment such as row w has a date
    // but neither number nor account.
    vlmap::HandPayment hand{p.handNumber, p.handDate, p.handNumber.empty() ? "" : "1010"};
    EXPECT_TRUE(vlmap::WritePaymentRow(API,
                                       {rt::Decimal::fromText(p.paid), rt::Decimal(), rt::Decimal::fromText(p.retention)},
                                       vlmap::StoredPayTypeOf(p.choice, hand), p.coPayee, p.job));
    // What payment selection leaves pending on the invoice with the row.
    const uint32_t row = APIP.RecordID;
    // Adds to what is pending rather than replacing it: rows k and l pay 70 and 30 on invoice 301,
    // which adds 100 in all.
    API.PendingPayments += rt::Decimal::fromText(p.paid);
    API.RetentionToBePosted += rt::Decimal::fromText(p.retention);
    EXPECT_EQ(API.PUT(), 0);
    return row;
}

// Writes the mark straight into the row, so a test can start from a state no run has produced.
void CheckRunTest::setPosted(uint32_t row, uint32_t posted) {
    vlmtest::OpenedFiles files{&APIP};
    APIP.RecordID = row;
    ASSERT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0);
    APIP.Posted = posted;
    ASSERT_EQ(APIP.PUT(), 0);
}

uint32_t CheckRunTest::postedOf(uint32_t row) {
    vlmtest::OpenedFiles files{&APIP};
    APIP.RecordID = row;
    EXPECT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0) << row;
    return APIP.Posted;
}

// One data set with a case for each grouping rule; the letters are used throughout the tests, so
// changing a row changes the counts they expect. The vendors and invoices come first because pay
// reads the invoice.
void CheckRunTest::addStandardPayments() {
    books::vendor({.id = 1, .name = "Alpha Supply"});
    books::vendor({.id = 2, .name = "Beta Builders"});
    books::vendor({.id = 3, .name = "Gamma Glass", .more = [](APVENDORRecord& v) { v.SeparateChecks = 1; }});
    books::vendor({.id = 4, .name = "Delta Credit"});
    books::vendor({.id = 5, .name = "Epsilon Eft"});
    addRemitTo(77, 2);
    for (const Invoice& i : std::initializer_list<Invoice>{
             {.id = 101, .job = "J1"},
             {.id = 102, .job = "J2", .date = kDay2},
             {.id = 103, .job = "J1"},
             {.id = 104, .job = "J1", .remitTo = 77},
             {.id = 105, .job = "J1"},
             {.id = 106, .job = "J2"},
             {.id = 201, .vendor = 2, .type = "S", .job = "J1", .costCode = "100-S"},
             {.id = 202, .vendor = 2, .type = "R", .job = "J1", .costCode = "100-S", .date = kDay2},
             {.id = 203, .vendor = 2, .job = "J1"},
             {.id = 204, .vendor = 2, .type = "S", .job = "J2", .costCode = "200-S"},
             {.id = 301, .vendor = 3},
             {.id = 302, .vendor = 3, .job = "J1"},
             {.id = 401, .vendor = 4, .job = "J1"},
             {.id = 402, .vendor = 4, .job = "J1"},
             {.id = 501, .prePaid = 1},
             {.id = 502, .job = "J1", .prePaid = 1},  // its retention pending with row q
             {.id = 601, .oneCheck = 1},
             {.id = 701, .vendor = 5},
             {.id = 901},
             {.id = 902, .vendor = 88},
         })
        addInvoice(i);
    rows['a'] = pay({.invoice = 101, .paid = "100", .job = "J1"});
    rows['b'] = pay({.invoice = 102, .paid = "200", .job = "J2"});
    rows['c'] = pay({.invoice = 103, .paid = "50", .choice = vlmap::PayByEft, .job = "J1"});
    rows['d'] = pay({.invoice = 104, .paid = "10", .job = "J1"});
    // Row e names vendor 2 as co-payee, which sets it apart from the other payments on the same
    // vendor's invoices.
    rows['e'] = pay({.invoice = 105, .paid = "60", .job = "J1", .coPayee = 2});
    rows['f'] = pay({.invoice = 106, .paid = "5", .job = "J2"});
    rows['g'] = pay({.invoice = 201, .paid = "1000", .job = "J1"});
    rows['h'] = pay({.invoice = 202, .retention = "300", .job = "J1"});
    rows['i'] = pay({.invoice = 203, .paid = "40", .job = "J1"});
    rows['j'] = pay({.invoice = 204, .paid = "500", .job = "J2"});
    // Rows k and l split one invoice between two jobs, for the vendor whose SeparateChecks is set;
    // r and s below do the same on an invoice marked OneCheck.
    rows['k'] = pay({.invoice = 301, .paid = "70", .job = "J1"});
    rows['l'] = pay({.invoice = 301, .paid = "30", .job = "J2"});
    rows['m'] = pay({.invoice = 302, .paid = "25", .job = "J1"});
    // Together n and o come to 100 - 300 = -200, so vendor 4 has a negative total.
    rows['n'] = pay({.invoice = 401, .paid = "100", .job = "J1"});
    rows['o'] = pay({.invoice = 402, .paid = "-300", .job = "J1"});
    rows['p'] = pay({.invoice = 501, .paid = "80"});
    rows['q'] = pay({.invoice = 502, .retention = "20", .job = "J1"});
    rows['r'] = pay({.invoice = 601, .paid = "15", .job = "J1"});
    rows['s'] = pay({.invoice = 601, .paid = "5", .job = "J2"});
    // Rows t and u share number and date, v differs in date, and w is by card. The window is
    // expected to show these four rows as three hand payments.
    rows['t'] = pay({.invoice = 701, .paid = "40", .choice = vlmap::PayByHand, .handNumber = "5001", .handDate = kDay1});
    rows['u'] = pay({.invoice = 701, .paid = "60", .choice = vlmap::PayByHand, .handNumber = "5001", .handDate = kDay1});
    rows['v'] = pay({.invoice = 701, .paid = "20", .choice = vlmap::PayByHand, .handNumber = "5001", .handDate = kDay2});
    rows['w'] = pay({.invoice = 701, .paid = "30", .choice = vlmap::PayByCard, .handDate = kDay1});
    rows['x'] = pay({.invoice = 901, .paid = "9"});
    rows['y'] = pay({.invoice = 902, .paid = "8"});
    rows['z'] = pay({.invoice = 101, .paid = "1", .job = "J1"});
    // Two marks set beforehand with different fates: ClosingReturnsEveryMark expects f to go from
    // 12 back to 0 and z to keep its 1.
    setPosted(rows['f'], 12);
    setPosted(rows['z'], 1);
    // Deleted last, since pay had to read the invoice to write row x. Row y is the other odd one:
    // its invoice names vendor 88, which is not added.
    deleteInvoice(901);
}

void CheckRunCompany::SetUp() {
    CheckRunTest::SetUp();
    // Gives TST a row in the network user file, which rowOf reads back.
    ASSERT_EQ(suite::signOnNetUser().code, 0);
    company();
    addAccount("1010", 1001, 501);
    addAccount(kLongAccount, 7001, 801);
    addAccount("9999", 1, 1);
    addPeriod(5, "May 2026", "O");
    // Status "L" makes this the locked period; period 5 is open and is the company's current one.
    addPeriod(6, "June 2026", "L");
}

// Signs off while the company's files still exist. ADVISEPOSTING is a global that
// PostingAdviceByMode changes, so it is put back here.
void CheckRunCompany::TearDown() {
    suite::signOffNetUser();
    ADVISEPOSTING = 0;
    CheckRunTest::TearDown();
}

void CheckRunCompany::company(uint8_t seeBalance) {
    ASSERT_EQ(SYS.OPEN(), 0);
    SYS.CLEAR();
    SYS.CheckingAccount = "1010";
    // Used by an account whose bank row says "Default": FormatOfTheAccount expects 9085 for 1010.
    SYS.CheckFormat = "9085";
    SYS.MissingAccount = "9999";
    SYS.CurrentFiscalPeriod = 5;
    SYS.LaserPrintHeight = 3;
    ASSERT_EQ(SYS.ADD(), 0) << rt::ERROR();
    SYS.CLOSE();
    (void)seeBalance;
}

// `next` is the first number the window offers: from 1001, twenty checks end at 1001 + 20 - 1 =
// 1020.
void CheckRunCompany::addAccount(const std::string& account, int next, int voucher) {
    ASSERT_EQ(GLM.OPEN(), 0);
    GLM.CLEAR();
    GLM.Account = account;
    GLM.NextCheckNumber = next;
    GLM.NextVoucherNumber = voucher;
    ASSERT_EQ(GLM.ADD(), 0) << rt::ERROR();
    GLM.CLOSE();
}

void CheckRunCompany::addBank(const std::string& account, const std::string& format) {
    ASSERT_EQ(GLBK.OPEN(), 0);
    GLBK.CLEAR();
    GLBK.Account = account;
    GLBK.CheckFormat = format;
    ASSERT_EQ(GLBK.ADD(), 0) << rt::ERROR();
    GLBK.CLOSE();
}

void CheckRunCompany::addLedgerCheck(uint32_t id, const std::string& account, const std::string& number) {
    ASSERT_EQ(GLT.OPEN(), 0);
    GLT.CLEAR();
    GLT.RecordID = id;
    GLT.Account = account;
    GLT.CheckNo = number;
    ASSERT_EQ(GLT.ADD(), 0) << rt::ERROR();
    GLT.CLOSE();
}

// Reads the row through a file object of its own, so looking at it while the window is open leaves
// NET's record buffer alone. The result is process/state/alert/acknowledged, such as "Accounts
// Payable Checks/1/0/0", or "missing" when the user has no row in CO1.
std::string CheckRunCompany::rowOf(const std::string& id) {
    rt::File<NETUSERRecord> rows(NETUSERDeclaration(), "NETUSERTEST", "NETT");
    EXPECT_EQ(rows.OPEN(), 0);
    rows.UserID = id;
    rows.CompanyID = "CO1";
    std::string shown = rows.GET(rows.key("KEYUSERCOMPANY")) != 0
                            ? "missing"
                            : rows.PostingProcess.str() + "/" + std::to_string(rows.PostingState) + "/" +
                                  std::to_string(rows.PostingAlert) + "/" + std::to_string(rows.AlertAcknowledged);
    rows.CLOSE();
    return shown;
}

// An entry never written reads as "", which the tests tell apart from the "0" left when an alert
// is taken back.
std::string CheckRunCompany::postingAlert() {
    return rt::getIni("Posting Alert", "CO1", "", rt::joinPath(CONTROLPATH().str(), "NetNotify.ini"));
}

// The last `eft` vendors are paid by EFT and the rest by check: with 25 and 5, v > 20 picks
// vendors 21 to 25. Vendor v gets invoice v, a payment of 10 and the letter 'A' + v - 1. The ids
// start at 1 as those of addStandardPayments do, so a test uses one or the other.
void CheckRunCompany::vendorsWithChecks(int count, int eft) {
    for (int v = 1; v <= count; ++v) {
        books::vendor({.id = uint32_t(v), .name = "Vendor " + std::to_string(100 + v)});
        addInvoice({.id = uint32_t(v), .vendor = uint32_t(v), .job = "J1"});
        rows[char('A' + v - 1)] =
            pay({.invoice = uint32_t(v), .paid = "10", .choice = uint8_t(v > count - eft ? 3 : 0), .job = "J1"});
    }
}

void CheckRunCompany::wantWaivers(uint32_t vendor) {
    vlmtest::OpenedFiles files{&APV};
    APV.VendorID = vendor;
    ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    APV.PrintLienWaiver = 1;
    ASSERT_EQ(APV.PUT(), 0);
}

void MagneticRunCompany::SetUp() {
    CheckRunCompany::SetUp();
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&IMG, &APCH, &JCC, &JCH}));
    // Comes after the base SetUp, whose SYS row it switches from 9085 to "Magnetic".
    ASSERT_NO_FATAL_FAILURE(prepareMagneticChecks());
    // The accounts addInvoice puts on every invoice. No checks are drawn on them, so their next
    // numbers are 0.
    for (const char* account : {"2000", "2100"}) addAccount(account, 0, 0);
}

void MagneticRunCompany::TearDown() {
    DeleteCheckPdfs();
    CheckRunCompany::TearDown();
}

std::string MagneticRunCompany::sql(const std::string& query) { return checkbooks::sql(database(), query); }

std::string CheckRunCompany::shown(rt::Window& w, const char* control) {
    const std::string text = rt::CLIP(w.control(control).text);
    // For a blank control the search finds nothing and returns npos, on which substr would throw;
    // min turns it into the text's length and the result is empty.
    return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
}

void CheckRunCompany::addPeriod(uint16_t period, const std::string& description, const std::string& status,
                                rt::Date start, rt::Date end) {
    ASSERT_EQ(GLF.OPEN(), 0);
    GLF.CLEAR();
    GLF.FiscalPeriod = period;
    GLF.Description = description;
    // "June 2026" gets the label "Jun".
    GLF.Label = description.substr(0, 3);
    GLF.StartDate = start;
    GLF.EndDate = end;
    GLF.Status = status;
    ASSERT_EQ(GLF.ADD(), 0) << rt::ERROR();
    GLF.CLOSE();
}

// Adds the user to both files: the network row says what is being posted, with "" for nothing, and
// the USR row gives the name the refusal shows as "Olive O.".
void CheckRunCompany::otherUser(const std::string& id, const std::string& company, const std::string& posting,
                                uint8_t acknowledged) {
    ASSERT_EQ(NET.OPEN(), 0);
    NET.CLEAR();
    NET.UserID = id;
    NET.CompanyID = company;
    NET.Company = company;
    NET.PostingProcess = posting;
    NET.AlertAcknowledged = acknowledged;
    ASSERT_EQ(NET.ADD(), 0) << rt::ERROR();
    NET.CLOSE();
    ASSERT_EQ(USR.OPEN(), 0);
    USR.CLEAR();
    USR.USERID = id;
    USR.FirstName = "Olive";
    USR.LastName = "Other";
    ASSERT_EQ(USR.ADD(), 0) << rt::ERROR();
    USR.CLOSE();
}

}  // namespace checkruntest
