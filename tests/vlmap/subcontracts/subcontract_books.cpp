#include "subcontract_books.h"

#include "classlib/error_class.h"
#include "classlib/file_manager.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "suite/data/access.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/misc/posting.h"
#include "suite/data/jc_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/system_files.h"
#include "suite/books/posting_books.h"
#include "suite/misc/check_books.h"
#include "support/books_audit.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/frame/lifecycle.h"

namespace subtest {

SubcontractBooks::SubcontractBooks()
    : ModuleCompany({.allFiles = true, .clock = rt::ClockReading{checkbooks::June30, 0}, .audited = true}) {}

void SubcontractBooks::SetUp() {
    ModuleCompany::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this test the
    // records below would be added to a company that was not set up.
    if (HasFatalFailure()) return;
    postingbooks::addLedger();
    checkbooks::markPosting("");
    // Numbers and names sort differently on purpose: by number J1's lines run 0400S, 0300S, 0500S
    // (12, 13, 14), by name 0400S, 0500S, 0300S (Acme, Bolt, Ridge).
    checkbooks::vendor(12, "Acme Supply");
    checkbooks::vendor(13, "Ridge Framing");
    checkbooks::vendor(14, "Bolt Rentals");
    books::job({.id = "J1", .name = "Job J1", .more = [](JCHEADERRecord& j) {
                    j.Active = 1;
                    // Each employee number stands between its own pair of asterisks, so a search
                    // for "*1*" does not hit 11.
                    j.PMList = "*7**11*";
                    j.SuperList = "*9*";
                }});
    books::job({.id = "J2", .name = "Job J2", .more = [](JCHEADERRecord& j) {
                    j.Active = 1;
                    // Employee 9 is in this list but is flagged below as a superintendent only, so
                    // the browse limited to his jobs is expected to show J1 and not J2.
                    j.PMList = "*9*";
                    j.SuperList = "*11*";
                }});
    costLine("J1", "0300S", 13, "10000.00");
    costLine("J1", "0400S", 12, "5000.00");
    costLine("J1", "0500S", 14, "3000.00");
    // An M line among the S lines: the browse is expected to leave it out.
    costLine("J1", "0100M", 12, "700.00");
    // Vendor 99 gets no vendor record, which is how the form comes to show "Not yet assigned".
    costLine("J2", "0200S", 99, "2500.00");
    employee(7, "Pat Planner", true, false);
    employee(9, "Sam Site", false, true);
    employee(11, "Lee Lead", true, true);
    employee(15, "Ann Accounts", false, false);
}


// The last character of the mask is the cost type and the rest the code: "0300S" gives "0300" and
// "S". The mask must not be empty, or taking its last character throws.
void SubcontractBooks::costLine(const std::string& job, const std::string& mask, uint32_t vendor,
                                const char* contract) {
    vlmtest::OpenedFiles files{&JCC, &JCD};
    JCC.CLEAR();
    JCC.JobID = job;
    JCC.CostCode = mask.substr(0, mask.size() - 1);
    JCC.CostType = mask.substr(mask.size() - 1);
    JCC.EntryMask = mask;
    JCC.VendorNo = vendor;
    JCC.OriginalContract = rt::Decimal::fromText(contract);
    JCC.CurrentBudget = rt::Decimal::fromText(contract);
    ASSERT_EQ(JCC.ADD(), 0) << rt::ERROR();
    JCD.CLEAR();
    JCD.CostCode = mask.substr(0, mask.size() - 1);
    // The description belongs to the code, not to the job's line, so a code already on file keeps
    // its record and no second one is added.
    if (JCD.GET(JCD.key("KEYCOSTCODE")) == 0) return;
    JCD.Description = "Code " + mask.substr(0, mask.size() - 1);
    ASSERT_EQ(JCD.ADD(), 0) << rt::ERROR();
}

void SubcontractBooks::employee(uint16_t id, const std::string& name, bool projectManager, bool superintendent) {
    vlmtest::OpenedFiles files{&PRE};
    PRE.CLEAR();
    PRE.EmployeeID = id;
    PRE.Name = name;
    PRE.ProjectManager = projectManager;
    PRE.Superintendent = superintendent;
    ASSERT_EQ(PRE.ADD(), 0) << rt::ERROR();
}

void SubcontractBooks::linkUser(uint32_t employee, char mode) {
    vlmtest::OpenedFiles files{&USR};
    USR.CLEAR();
    USR.USERID = USERID().str();
    // The lookup comes before the fields are set, because a record found is loaded over the
    // buffer. It also decides between PUT and ADD, so a test can link the same user again and
    // again.
    const bool found = USR.GET(USR.key("KEYUSERID")) == 0;
    USR.EmployeeID = employee;
    // The mode is the twelfth character, after eleven ones.
    USR.JobAccess = std::string(11, '1') + mode;
    ASSERT_EQ(found ? USR.PUT() : USR.ADD(), 0) << rt::ERROR();
}

void SubcontractBooks::changeOrder(const std::string& id, const std::string& status, const std::string& job,
                                   const std::string& mask, const char* amount) {
    vlmtest::OpenedFiles files{&JCCOD, &JCCOH};
    JCCOD.CLEAR();
    JCCOD.JobID = job;
    // The whole mask goes in here, type letter included, unlike the cost line's record, which
    // splits it.
    JCCOD.CostCode = mask;
    JCCOD.COID = id;
    JCCOD.Amount = rt::Decimal::fromText(amount);
    ASSERT_EQ(JCCOD.ADD(), 0) << rt::ERROR();
    if (status.empty()) return;
    JCCOH.CLEAR();
    JCCOH.COID = id;
    JCCOH.Status = status;
    ASSERT_EQ(JCCOH.ADD(), 0) << rt::ERROR();
}

// Runs in a fixed order: post the invoices, void check 803, then edit the posted records by id.
// The ids go out through a parameter because ASSERT needs a void function, and they are set only
// at the end, so a failure on the way leaves the caller's list as it was.
void SubcontractBooks::postLineBooks(std::vector<uint32_t>& ids_out) {
    const rt::Date june20 = rt::DATE(6, 20, 2026);
    using postingbooks::account::Expense;
    const std::vector<uint32_t> ids = books::postInvoices(
        3, {// 1: a subcontract invoice with retention (backcharged afterwards)
            {.vendor = 13, .type = "S", .number = "S-1", .date = june20, .amount = "1000.00",
             .retention = "100.00", .job = "J1", .costCode = "0300S",
             .lines = {{.amount = "1000.00", .account = Expense}}},
            // 2: a subcontract invoice paid at entry
            {.vendor = 13, .type = "S", .number = "S-2", .date = june20, .amount = "2000.00",
             .retention = "200.00", .job = "J1", .costCode = "0300S",
             .lines = {{.amount = "2000.00", .account = Expense}},
             .paidBy = books::HandCheck{"801", june20, postingbooks::account::Checking}},
            // 3: a subcontract invoice with its own line coded to the subcontract
            {.vendor = 13, .type = "S", .number = "S-3-WITH-A-VERY-LONG-NUMBER", .date = june20,
             .amount = "500.00", .job = "J1", .costCode = "0300S",
             .lines = {{.amount = "500.00", .job = "J1", .costCode = "0300S"}}},
            // 4: a trade invoice on the subcontract's job and code, no line on it
            {.vendor = 12, .number = "T-4", .date = june20, .amount = "70.00", .job = "J1",
             .costCode = "0300S", .lines = {{.amount = "70.00", .account = Expense}}},
            // 5: a trade invoice paid at entry, one line on the subcontract
            {.vendor = 12, .number = "T-5", .date = june20, .amount = "500.00",
             .lines = {{.amount = "300.00", .job = "J1", .costCode = "0300S"},
                       {.amount = "200.00", .account = Expense}},
             .paidBy = books::HandCheck{"802", june20, postingbooks::account::Checking}},
            // 6: a trade invoice with a line on the subcontract, a payment selected
            {.vendor = 12, .number = "T-6", .date = june20, .amount = "400.00",
             .lines = {{.amount = "400.00", .job = "J1", .costCode = "0300S"}}},
            // 7: a trade invoice paid at entry by a check voided below
            {.vendor = 12, .number = "T-7", .date = june20, .amount = "250.00",
             .lines = {{.amount = "250.00", .job = "J1", .costCode = "0300S"}},
             .paidBy = books::HandCheck{"803", june20, postingbooks::account::Checking}}});
    // Checked first because the ids are used by position below.
    ASSERT_EQ(ids.size(), 7u);
    // Check 803 voided by the check void posting: its payment and the
    // line's share are reversed, netting to zero.
    {
        // Vendor, check number, date and amount repeat those of T-7's hand check. The block closes
        // before the posting runs.
        vlmtest::OpenedFiles voids{&APVD};
        APVD.CLEAR();
        APVD.VendorID = 12;
        APVD.CheckNumber = "803";
        APVD.CheckDate = june20;
        APVD.NetAmount = rt::Decimal::fromText("250.00");
        APVD.VoidMethod = "R";
        APVD.FiscalPeriod = 6;
        APVD.CheckingAccount = postingbooks::account::Checking;
        ASSERT_EQ(APVD.ADD(), 0) << rt::ERROR();
    }
    checkbooks::markPosting("Accounts Payable Invoice Voids");
    DECIMALVARIABLE = 0;
    // Carries the request in and the outcome back: it is compared with PostingDone after the call.
    POSTTYPE = 10;
    POSTINGCONTROL();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    checkbooks::markPosting("");
    vlmtest::OpenedFiles files{&API, &APD};
    API.InvoiceID = ids[0];
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    // With the surcharge below this makes the 70.00 the form shows as backcharges, and lifts S-1's
    // gross from 1,000.00 to 1,070.00.
    API.BackCharged = rt::Decimal::fromText("50.00");
    API.WCSurchargeAmount = rt::Decimal::fromText("20.00");
    ASSERT_EQ(API.PUT(), 0);
    // The pending payment of invoice 6 and its line's share.
    API.InvoiceID = ids[5];
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    // The same 400.00 goes on the header, the detail line, payment 90 and its share, so that the
    // four agree.
    API.PendingPayments = rt::Decimal::fromText("400.00");
    ASSERT_EQ(API.PUT(), 0);
    APD.CLEAR();
    APD.InvoiceID = ids[5];
    // Positions by invoice id, and NEXT loads the first detail from there. That is the right one
    // because T-6 has a single line; its DetailID is still in the buffer for the share below.
    APD.SET(APD.key("KEYINVOICEID"), APD.key("KEYINVOICEID"));
    ASSERT_EQ(APD.NEXT(), 0);
    APD.PendingPayments = rt::Decimal::fromText("400.00");
    ASSERT_EQ(APD.PUT(), 0);
    checkbooks::payment({.id = 90, .invoice = ids[5], .paid = "400.00", .date = june20});
    checkbooks::share(APD.DetailID, 90, "400.00");
    // 7: a retention invoice, written as posted (its payables carried in).
    checkbooks::invoice({.id = 70, .vendor = 13, .type = "R", .approved = "150.00", .pending = "40.00"});
    // Matches the 40.00 pending on the invoice, which leaves 110.00 of its 150.00 unpaid.
    checkbooks::payment({.id = 91, .invoice = 70, .paid = "40.00", .date = june20});
    API.InvoiceID = 70;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    // The invoice was written without job or code, so they are added here to tie it to the line.
    API.JobID = "J1";
    API.CostCode = "0300S";
    API.InvoiceDate = june20;
    ASSERT_EQ(API.PUT(), 0);
    changeOrder("CO1", "Approved", "J1", "0300S", "300.00");
    // The only order the form's pending figure should count: 250.00. Including CO5, which is on
    // another line, would give 1,249.00.
    changeOrder("CO2", "Pending", "J1", "0300S", "250.00");
    changeOrder("CO3", "Internal", "J1", "0300S", "75.00");
    changeOrder("CO4", "", "J1", "0300S", "40.00");  // its header is missing
    changeOrder("CO5", "Pending", "J1", "0400S", "999.00");
    ids_out = ids;
}

void SubcontractBooks::enterForJob(const std::vector<uint32_t>& ids) {
    vlmtest::OpenedFiles files{&API};
    // Positions count from zero, so these are T-6 and T-7. A list shorter than seven throws at the
    // lookup, and the headers' cost code is left as posted.
    for (std::size_t i : {5u, 6u}) {
        API.CLEAR();
        API.InvoiceID = ids.at(i);
        ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
        API.JobID = "J1";
        ASSERT_EQ(API.PUT(), 0);
    }
}

std::string SubcontractBooks::sql(const std::string& query) const {
    return checkbooks::sql((dir.path() / rt::kCompanyDatabaseName).string(), query);
}

}  // namespace subtest
