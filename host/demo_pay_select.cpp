/*
 * Seeds vendors and posted invoices that each bring up a different case of payment selection,
 * plays a script over them in APPaySelect and lists the pending payment rows. Vendors go in before
 * the invoices that name them, and the script finds invoices by the record numbers fixed in the
 * table. The first vendor also marks a company where the demo has run: there nothing is seeded or
 * played, and only the list is printed.
 */
#include "host/demo_pay_select.h"

#include <cstdio>
#include <string>
#include <vector>

#include "host/company.h"
#include "host/demo_books.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"


namespace host {

namespace {

// These ids link the tables below, and addPayVendor() picks each vendor's special fields by them.
enum : uint32_t {
    kEftPending = 2101,  // EFT record, pre-notification still to be sent
    kEftReady = 2102,
    kCoPayeeRequired = 2103,
    kCoPayee = 2104,     // also carries a payment-selection note
    kExpired = 2105,     // workers' compensation expired
    kExpiring = 2106,    // general liability expiring in ten days
};

struct DemoPayVendor {
    uint32_t id;
    const char* name;
};

constexpr DemoPayVendor kPayVendors[] = {
    {kEftPending, "Harbor Electric Supply"}, {kEftReady, "Summit Concrete"},   {kCoPayeeRequired, "Keystone Framing"},
    {kCoPayee, "Valley Lumber Yard"},        {kExpired, "Northside Roofing"}, {kExpiring, "Delta Plumbing"},
};

// The posted invoices, by number: the script finds them by their record
// number; those of the Shift range are numbered highest, so that the list
// sorted by record number downwards shows them first.
struct DemoPayInvoice {
    uint32_t id;
    uint32_t vendor;
    const char* type;
    const char* number;
    const char* amount;
    const char* discount;  // expiring today
    uint8_t hold;
    // Amount as text that goes into NotApproved; "0" when nothing is disputed.
    const char* disputed;
};

// The script types 70001 to 70003 and selects the last three as a range, so these ids and their
// order must agree with it. It leaves alone the invoice on hold, the disputed one and the one
// whose vendor's coverage has lapsed.
constexpr DemoPayInvoice kPayInvoices[] = {
    {70001, kCoPayeeRequired, "T", "KF-3310", "1250.00", "25.00", 0, "0"},
    {70002, kCoPayee, "S", "VL-88120", "800.00", "0", 0, "0"},
    {70003, kEftPending, "T", "HE-2207", "640.00", "0", 0, "0"},
    {70004, kCoPayeeRequired, "S", "KF-3311", "2100.00", "0", 1, "0"},
    {70005, kCoPayeeRequired, "S", "KF-3312", "975.00", "0", 0, "75.00"},
    {70006, kExpired, "S", "NR-410", "4300.00", "0", 0, "0"},
    {70007, kExpiring, "S", "DP-7001", "320.00", "0", 0, "0"},
    {70008, kExpiring, "S", "DP-7002", "455.50", "0", 0, "0"},
    {70009, kExpiring, "S", "DP-7003", "1180.25", "0", 0, "0"},
};

// Needs APV, PRDD and NOTE open, as seedPaySelect() leaves them.
void addPayVendor(const DemoPayVendor& v) {
    APV.CLEAR();
    APV.VendorID = v.id;
    APV.VendorName = v.name;
    APV.Active = 1;
    APV.Type = "V";
    const rt::Date today = rt::TODAY();
    if (v.id == kCoPayeeRequired) {
        APV.CoPayeeRequired = 1;
        // Names a vendor that is added one pass later, since 2104 follows 2103 in the table.
        APV.CoPayeeVendorID = kCoPayee;
    }
    if (v.id == kExpired) {
        APV.WCompFile = 1;
        APV.WCompExpire = today - 12;
        APV.WarnInvoice = 1;
    }
    if (v.id == kExpiring) {
        APV.LiabFile = 1;
        // Ten days ahead falls within the 30 days of the insurance message that the script
        // answers.
        APV.LiabExpire = today + 10;
        APV.WarnAdvance = 1;
    }
    // A vendor that could not be added gets no bank record and no note, which would otherwise
    // belong to nobody.
    if (APV.ADD() != 0) return;
    if (v.id == kEftPending || v.id == kEftReady) {
        PRDD.CLEAR();
        PRDD.VendorID = v.id;
        PRDD.BankName = "First Prairie Bank";
        PRDD.Routing = "071000013";
        PRDD.Account = "4410027781";
        PRDD.Type = "C";
        // 0 leaves the pre-notification outstanding, which brings up the message the script
        // answers with ?PrintCheck for invoice 70003.
        PRDD.PreNoteStatus = v.id == kEftReady ? 1 : 0;
        PRDD.ADD();
    }
    if (v.id == kCoPayee) {
        NOTE.CLEAR();
        NOTE.VendorID = v.id;
        NOTE.Date = today;
        NOTE.Heading = "Remit by Friday";
        NOTE.Note = "Lien release on file for the Oak Street job; pay with the lumber yard's statement.";
        NOTE.RemindType = 2;
        NOTE.ADD();
    }
}

// A trade invoice has two thirds on materials and the rest on other
// expenses; a subcontract's one line is its cost.
books::Invoice payInvoice(const DemoPayInvoice& i) {
    const rt::Date today = rt::TODAY();
    const bool trade = *i.type == 'T';
    const rt::Decimal total = rt::Decimal::fromText(i.amount);
    // Only this share is rounded and the other line takes the remainder, so the two add up to the
    // total: 1250.00 gives 833.33 and 416.67.
    const rt::Decimal materials = (total * rt::Decimal(2) / rt::Decimal(3)).rounded(2);
    std::vector<books::Line> lines;
    if (trade)
        lines = {{.amount = materials.toText(2), .account = "5000"},
                 {.amount = (total - materials).toText(2), .account = "5900"}};
    else
        lines = {{.amount = i.amount, .account = "5300"}};
    return {.id = i.id,
            .vendor = i.vendor,
            .type = i.type,
            .number = i.number,
            .date = daysBack(25),
            .due = today + 5,
            .amount = i.amount,
            .job = trade ? "" : "2024-07",
            .costCode = trade ? "" : "03-300",
            .apAccount = "2000",
            .spAccount = "2100",
            .lines = lines,
            .more = [i, today](InvoiceFields& invoice) {
                // The discount is good through today only, so a run on the day of seeding can
                // still take it.
                invoice.DiscountExpires = today;
                invoice.Discount = rt::Decimal::fromText(i.discount);
                invoice.HoldPayment = i.hold;
                if (i.hold) invoice.HoldReason = "Waiting for lien waiver";
                invoice.NotApproved = rt::Decimal::fromText(i.disputed);
            }};
}

// HandCheck decides first: 3 is EFT, and 1 is a hand check unless the check number reads "Card".
// With other values the row is a check, and "PreNote" in the check number marks one that stands in
// for an EFT still waiting for its pre-notification.
const char* payType(const APINVPMTRecord& row) {
    if (row.HandCheck == 3) return "EFT";
    if (row.HandCheck == 1) return row.CheckNumber == "Card" ? "card" : "hand check";
    return row.CheckNumber == "PreNote" ? "check, pre-note" : "check";
}

// Each pending payment row: what the check run will print or post.
void printPending() {
    if (!openAll({&API, &APIP})) return;
    std::printf("pending payment rows:\n");
    APIP.SET();
    int rows = 0;
    while (APIP.NEXT() == 0) {
        // Posted rows are payments already made and are left out of the list and the count.
        if (APIP.Posted != 0) continue;
        API.InvoiceID = APIP.InvoiceID;
        // A row whose invoice cannot be found is still listed, with "?" for the number.
        const std::string number = API.GET(API.key("KEYINVOICEID")) == 0 ? API.InvoiceNo.str() : "?";
        std::printf("  %-9s %-15s check %-8s amount %9s discount %6s co-payee %u\n", number.c_str(),
                    payType(APIP), APIP.CheckNumber.str().c_str(), APIP.AmountPaid.value().toText(2).c_str(),
                    APIP.Discount.value().toText(2).c_str(), unsigned(APIP.CoPayee));
        ++rows;
    }
    if (rows == 0) std::printf("  none\n");
    closeAll({&APIP, &API});
}

// The demo's vendors are there when it ran before.
bool selectedBefore() {
    // Files that do not open answer false, the same as a company without the vendor.
    if (!openAll({&APV})) return false;
    APV.VendorID = kEftPending;
    const bool seeded = APV.GET(APV.key("KEYVENDORID")) == 0;
    APV.CLOSE();
    return seeded;
}

// The list sorted by record number downwards (two header clicks) shows the
// Shift range's invoices 70009, 70008, 70007 first; the others are found by the
// record-number search.
constexpr const char* kPaySelectScript = R"(window "Invoice Payment Selection"
click ?BROWSE:1 row 0 column 2
click ?BROWSE:1 row 0 column 2
# KF-3310 in full: its vendor wants a co-payee on checks
type ?NUMERICSEARCHFIELD 70001
press ?PAYINFULLBUTTON
answer 1 "Co-Payee?"
window "Assign Co-Payee"
press ?OK
# VL-88120 by hand check 10452, past the vendor's payment note
window "Invoice Payment Selection"
type ?NUMERICSEARCHFIELD 70002
press ?SELECTHANDCHECK
answer 1 "Important Vendor Note"
window "Hand Payment Information"
type ?HandCheckNumber 10452
type ?HandCheckAccount 1000
press ?OK
# HE-2207 by EFT: the pre-notification is still to be sent, so a check carries it
window "Invoice Payment Selection"
type ?NUMERICSEARCHFIELD 70003
press ?EFT
answer 1 "Select Highlighted or All?"
window "Pre Notification Message"
press ?PrintCheck
# Delta Plumbing's three invoices by Select All over the Shift range
window "Invoice Payment Selection"
click ?BROWSE:1 row 1 column 3
click ?BROWSE:1 row 3 column 3 shift
answer 1 "Select for Payment or Handcheck"
answer 1 "who have insurance which will expire within the next 30 days"
press ?CLOSE
answer 1 "HandCheck Reminder"
)";

// Added after the posting, so that the posted invoices keep their numbers
// and these are numbered highest; a company that has them ran the demo.
bool seedPaySelect() {
    if (!openAll({&APV, &PRDD, &NOTE})) return false;
    for (const DemoPayVendor& v : kPayVendors) addPayVendor(v);
    // The vendor files are closed before the invoices are posted, which is left to
    // postDemoInvoices().
    closeAll({&NOTE, &PRDD, &APV});
    std::vector<books::Invoice> invoices;
    for (const DemoPayInvoice& i : kPayInvoices) invoices.push_back(payInvoice(i));
    return postDemoInvoices(invoices);
}

}  // namespace

int runPaySelectDemo(const std::vector<std::string>& commandLine) {
    // Seeding again would add the same ids, and the script counts on invoices not yet selected, so
    // a second run only lists what is pending.
    if (selectedBefore()) {
        std::printf("\nThe payment selection's demo ran in this company before:\n");
        printPending();
        return 0;
    }
    if (!seedPaySelect()) return 1;
    std::printf("\nSelecting invoices for payment in APPaySelect under the script:\n%s\n", kPaySelectScript);
    Script script;
    readScript(kPaySelectScript, script);
    const int code = runUnder(*findProcedure("APPaySelect"), script, commandLine);
    // The rows are listed only when the script ran to its end; otherwise its code alone is
    // answered.
    if (code == 0) printPending();
    return code;
}

}  // namespace host
