#include "detail_fixture.h"

#include "classlib/requests.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/update_ap_detail.h"

namespace invoicetest {
namespace {
const auto dec = rt::Decimal::fromText;
}  // namespace

void Detail::SetUp() {
    InvoiceTest::SetUp();
    COSTCODELEN = uint8_t(2);
    JOBIDLEN = uint8_t(6);
    GENERIC = uint8_t(0);
    COUNTRY = rt::Text<30>("");
    for (auto [account, description] : {std::pair{"5000", "Supplies"}, std::pair{"2000", "Accounts Payable"},
                                        std::pair{"3900", "Current Earnings"}, std::pair{"1200", "Receivables"}})
        add(GLM, [&] {
            GLM.Account = account;
            GLM.Description = description;
        });
    setCompany([] {
        SYS.APAccount = "2000";
        SYS.ARAccount = "1200";
        SYS.CurrentEarningsAccount = "3900";
    });
    struct Job {
        const char *id, *name;
        uint8_t active, closed;
    };
    for (Job j : {Job{"100100", "Main Street", 1, 0}, Job{"200200", "Old Mill", 1, 1},
                  Job{"300300", "Quiet Lane", 0, 0}, Job{"120000", "Twelve", 1, 0}})
        books::job({.id = j.id, .name = j.name, .more = [&j](JCHEADERRecord& r) {
                        r.Active = j.active;
                        r.Closed = j.closed;
                    }});
    add(JCC, [] {
        JCC.JobID = "100100";
        JCC.CostCode = "12";
        JCC.CostType = "M";
        JCC.EntryMask = "12M";
        JCC.Description = "Concrete";
        JCC.UnitName = "CY";
        JCC.CurrentBudget = dec("1000.00");
        JCC.CostToDate = dec("900.00");
    });
    add(JCC, [] {
        JCC.JobID = "100100";
        JCC.CostCode = "12";
        JCC.CostType = "S";
        JCC.EntryMask = "12S";
        JCC.Description = "Concrete sub";
    });
    books::vendor({.id = 42, .name = "Cole Steel"});
    APIB.CLEAR();
    APIB.InvoiceID = 9;
    APIB.VendorID = 42;
    APB.CLEAR();
    APB.BatchID = 1;
    APV.CLEAR();
    APV.VendorID = 42;
    APV.VendorName = "Cole Steel";
    APV.Type = "V";
    resetFlags();
}
void Detail::TearDown() {
    COSTCODELEN = uint8_t(0);
    JOBIDLEN = uint8_t(0);
    COUNTRY = rt::Text<30>("");
    InvoiceTest::TearDown();
}
void Detail::resetFlags() {
    vlmap::RecalcDiscountPending = 0;
    vlmap::ApportionTaxPending = 0;
    vlmap::InsertLinePending = 1;
    vlmap::SelectTaxPending = 0;
}
void Detail::run(int request) {
    if (request == cl::InsertRecord) {
        APDB.CLEAR();
        APDB.InvoiceID = 9;
    }
    GLOBALREQUEST = uint8_t(request);
    UpdateAPDetail();
}
}  // namespace invoicetest
