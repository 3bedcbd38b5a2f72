#include "host/demo_windows.h"

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "host/company.h"
#include "host/demo_books.h"
#include "host/demo_check_run.h"
#include "host/demo_company.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/payments/pay_types.h"

namespace host {

namespace {

constexpr uint32_t kSupplier = 1007;       // Acme Supply: first in the vendor and payment lists
constexpr uint32_t kInterestPayee = 1014;  // Birch Lumber Co., paid interest on a late account
constexpr const char* kJob = "1001";
constexpr const char* kYard = "YARD";  // the inventory location, with its areas
constexpr uint32_t kSubcontractor = 1028;  // Dunn Electric, job 1001's subcontractor on 0300S
constexpr const char* kMaterials = "0100M";
constexpr const char* kTwoJobs = "AS-3100";

// The posted invoice of that number, in the buffer; 0 when there is none.
// API open.
uint32_t postedInvoice(const std::string& number) {
    API.CLEAR();
    API.SET();
    while (API.NEXT() == 0)
        if (rt::CLIP(API.InvoiceNo.str()) == number) return API.InvoiceID;
    return 0;
}

// Materials billed to two jobs, and the subcontract's two draws, the first
// paid by hand check less its retention.
bool postInvoices() {
    try {
        for (const char* job : {kJob, "1002"}) books::costCode(job, kMaterials, "Materials");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot add the jobs' materials: %s\n", e.what());
        return false;
    }
    const rt::Date billed = daysBack(70), drawn = daysBack(45), again = daysBack(15);
    return postDemoInvoices({
        {.vendor = kSupplier,
         .number = kTwoJobs,
         .date = billed,
         .due = billed + 30,
         .amount = "1850.00",
         .description = "Materials for two jobs",
         .lines = {{.amount = "1200.00", .job = "1001", .costCode = kMaterials, .display = "1001 0100M"},
                   {.amount = "650.00", .job = "1002", .costCode = kMaterials, .display = "1002 0100M"}}},
        {.vendor = kSubcontractor,
         .type = "S",
         .number = "DE-1100",
         .date = drawn,
         .due = drawn + 30,
         .amount = "12500.00",
         .retention = "1250.00",
         .job = "1001",
         .costCode = "0300S",
         .description = "Rough-in electrical, draw 1",
         .paidBy = books::HandCheck{"3101", drawn, "1000"}},
        {.vendor = kSubcontractor,
         .type = "S",
         .number = "DE-1120",
         .date = again,
         .due = again + 30,
         .amount = "5000.00",
         .retention = "500.00",
         .job = "1001",
         .costCode = "0300S",
         .description = "Rough-in electrical, draw 2"},
    });
}


// A vendor reported on a 1099 form (1 MISC, 2 INT) in `box`, with what it
// was paid this year. APV and APH open.
bool report1099(uint32_t vendor, uint8_t form, uint8_t box, const char* federalId, long long paid) {
    APV.CLEAR();
    APV.VendorID = vendor;
    bool written = APV.GET(APV.key("KEYVENDORID")) == 0;
    if (written) {
        APV.Print1099 = form;
        APV.Print1099Box = box;
        APV.FederalID = federalId;
        written = APV.PUT() == 0;
    }
    APH.CLEAR();
    APH.VendorID = vendor;
    APH.Year = uint16_t(rt::YEAR(rt::TODAY()));
    APH.Amount = rt::Decimal(paid);
    written = written && APH.ADD() == 0;
    if (!written) std::fprintf(stderr, "the 1099 vendor %u could not be written: %s\n", vendor, rt::ERROR().c_str());
    return written;
}

// The supplier on the 1099-MISC, and a vendor paid interest on the 1099-INT.
bool report1099s() {
    if (!openAll({&APV, &APH})) return false;
    const bool written = report1099(kSupplier, 1, 7, "36-7001007", 4800) &&
                         report1099(kInterestPayee, 2, 1, "36-7001014", 350);
    closeAll({&APH, &APV});
    return written;
}

// The inventory location whose areas the area lookup lists.
bool stockYard() {
    if (!openAll({&INL, &INBN})) return false;
    INL.CLEAR();
    INL.LocationID = kYard;
    INL.Description = "Storage yard";
    bool written = INL.ADD() == 0;
    for (const auto& [area, description] : {std::pair{"A1", "Rack A1"}, std::pair{"B2", "Covered bay B2"}}) {
        INBN.CLEAR();
        INBN.LocationID = kYard;
        INBN.BinID = area;
        INBN.Description = description;
        written = written && INBN.ADD() == 0;
    }
    if (!written) std::fprintf(stderr, "the inventory location could not be written: %s\n", rt::ERROR().c_str());
    closeAll({&INBN, &INL});
    return written;
}

// The four invoices selected for payment again where a run took their
// selection away (a window's Deselect All pressed).
void selectWindowsPayments() {
    if (!openAll({&API, &APD, &APIP, &APDP})) return;
    for (const char* number : {kTwoJobs, "B-1007-2", "B-1021-11", "DE-1120"}) {
        const uint32_t invoice = postedInvoice(number);
        if (invoice != 0 && !API.PendingPayments.value().isZero()) continue;
        if (invoice == 0 || !payInFull(invoice, vlmap::PayByCheck))
            std::fprintf(stderr, "the invoice %s could not be selected for payment\n", number);
    }
    closeAll({&APDP, &APIP, &APD, &API});
}

}  // namespace

void seedWindowsCompany() {
    seedDemoCompany();
    if (!openAll({&API})) return;
    const bool seeded = postedInvoice(kTwoJobs) != 0;
    closeAll({&API});
    if (!seeded && !(prepareDemoCheckRun() && postInvoices() && report1099s() && stockYard())) return;
    selectWindowsPayments();
}

void prepareWindowsRun(const std::string& procedure) {
    selectWindowsPayments();
    if (procedure == "BROWSEJCCOST") JOBFIELD = kJob;
    if (procedure == "BROWSEINBIN") JOBFIELD = kYard;
}

}  // namespace host
