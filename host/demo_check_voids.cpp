/*
 * Prepares payments by card and hand check, and later voids one printed check through the void
 * browse. Seeding posts four invoices and pays each in full, before the check run. After that run,
 * the demo looks up a posted check of the same vendor, prints the vendor's check list and writes
 * the check's number into a script that records and posts the void. The same number then selects
 * the payment rows, ledger lines and invoices to print, so the whole second half hangs on that one
 * lookup.
 */
#include "host/demo_check_voids.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/company.h"
#include "host/demo_books.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/batches/invoice_rows.h"
#include "vlmap/payments/pay_types.h"
#include "vlmap/voids/vendor_checks.h"

namespace host {
namespace {

// Delta Plumbing: the run pays three of its invoices with one check.
constexpr uint32_t kVoidVendor = 2106;

struct DemoHandPayment {
    uint32_t invoice;
    const char* number;
    const char* amount;
    vlmap::PayChoice choice;
    const char* check;    // a hand check's number; blank for a card payment
    const char* account;  // the checking or card account paid from
    bool today;           // dated today, else the first of the month
};

// The ids stay clear of 71001 to 71030, which the check run gives its own invoices.
constexpr DemoHandPayment kHandPayments[] = {
    {72001, "DP-7101", "145.00", vlmap::PayByCard, "", "1090", false},
    {72002, "DP-7102", "212.40", vlmap::PayByCard, "", "1090", true},
    {72003, "DP-7103", "530.00", vlmap::PayByHand, "3150:1", "1000", false},
    {72004, "DP-7104", "86.75", vlmap::PayByHand, "3150:2", "1000", false},
};

// The payment's date: today, else the first of the month.
rt::Date paidOn(const DemoHandPayment& p) {
    // Today is read once so that month and year come from the same date. On the first of a month
    // both kinds of payment carry the same date.
    const rt::Date today = rt::TODAY();
    return p.today ? today : rt::DATE(rt::MONTH(today), 1, rt::YEAR(today));
}

// A posted invoice of the vendor bought at the counter.
books::Invoice handPaidInvoice(const DemoHandPayment& p) {
    // Invoice date, due date and payment date are all the same day, and the single line carries
    // the whole amount.
    return {.id = p.invoice,
            .vendor = kVoidVendor,
            .number = p.number,
            .date = paidOn(p),
            .due = paidOn(p),
            .amount = p.amount,
            .description = "Fittings bought at the counter",
            .apAccount = "2000",
            .spAccount = "2100",
            .lines = {{.amount = p.amount, .account = "5000"}}};
}

// The number of the printed check of the run that paid the vendor; blank
// when there is none.
std::string checkToVoid() {
    std::string number;
    // Files that cannot be opened give the same blank answer as a vendor without a check.
    if (!openAll({&API, &APIP})) return number;
    API.CLEAR();
    // The cleared buffer with only the vendor set is where the keyed read starts.
    API.VendorID = kVoidVendor;
    vlmap::ReadRowsWhile(API, API.key("KEYVENDORID"), [] { return API.VendorID == kVoidVendor; }, [&] {
        vlmap::ReadInvoiceRows(APIP, API.InvoiceID, [&] {
            // Pending rows, hand checks and rows without a check number are passed over, which
            // leaves the checks the run printed.
            if (APIP.Posted == 1 && APIP.HandCheck == 0 && !APIP.CheckNumber.str().empty())
                number = rt::CLIP(APIP.CheckNumber.str());
            return number.empty();
        });
        // Both callbacks answer false once a number is held, so the inner and then the outer read
        // stop at the first match.
        return number.empty();
    });
    closeAll({&APIP, &API});
    return number;
}

void printCheckList() {
    std::printf("the void form lists these checks of vendor %u, newest first:\n", unsigned(kVoidVendor));
    for (const vlmap::VendorCheck& c : vlmap::LoadVendorChecks(kVoidVendor, {})) {
        // A nonzero row id marks a card payment, which has no check number to tell it by.
        const std::string card = c.AVAPIPID ? ", card payment row " + std::to_string(c.AVAPIPID) : "";
        std::printf("  %-8s %s %10s  account %s%s\n", c.AVQCHECKNO.c_str(), rt::FORMAT(c.AVDATE, "@d2").c_str(),
                    c.AVAMOUNT.toText(2).c_str(), c.AVQCHECKINGACCOUNT.c_str(), card.c_str());
    }
}

// The check's payment rows and ledger lines, each side with its total, and
// the invoices it paid.
void printVoidedCheck(const std::string& number) {
    if (!openAll({&API, &APIP, &GLT})) return;
    // Serves as a sorted set of invoice ids: an invoice with both a payment row and its reversal
    // is listed once.
    std::map<uint32_t, bool> invoices;
    rt::Decimal paid;
    std::printf("payment rows of check %s:\n", number.c_str());
    APIP.CLEAR();
    APIP.CheckNumber = number;
    // The stored number is clipped before the comparison because the number searched for was
    // clipped when it was found.
    vlmap::ReadRowsWhile(APIP, APIP.key("KEYCHECKNUMBER"), [&] { return rt::CLIP(APIP.CheckNumber.str()) == number; },
                         [&] {
                             std::printf("  row %u invoice %u: paid %10s, journal %d\n", unsigned(APIP.RecordID),
                                         unsigned(APIP.InvoiceID), APIP.AmountPaid.value().toText(2).c_str(),
                                         int(APIP.PostedJournalNo));
                             paid += APIP.AmountPaid.value();
                             invoices[APIP.InvoiceID] = true;
                             return true;
                         });
    std::printf("  net paid %s\n", paid.toText(2).c_str());
    std::map<std::string, rt::Decimal> byAccount;
    std::printf("ledger lines of check %s:\n", number.c_str());
    GLT.CLEAR();
    GLT.CheckNo = number;
    vlmap::ReadRowsWhile(GLT, GLT.key("KEYCHECKNO"), [&] { return rt::CLIP(GLT.CheckNo.str()) == number; }, [&] {
        // Another vendor's line under the same check number is skipped, but true is answered so
        // that the reading goes on.
        if (GLT.VendorID != kVoidVendor) return true;
        const bool debit = GLT.DebitCredit == "D";
        std::printf("  journal %s account %-5s %s %10s  %s\n", GLT.JournalNo.value().toText(0).c_str(),
                    GLT.Account.str().c_str(), debit ? "D" : "C", GLT.Amount.value().toText(2).c_str(),
                    rt::CLIP(GLT.Description.str()).c_str());
        // Debits add and credits subtract, so an account debited 530.00 by the check and credited
        // 530.00 by the void nets to 0.00.
        byAccount[rt::CLIP(GLT.Account.str())] += debit ? GLT.Amount.value() : -GLT.Amount.value();
        return true;
    });
    for (const auto& [account, net] : byAccount)
        std::printf("  account %s nets to %s\n", account.c_str(), net.toText(2).c_str());
    std::printf("its invoices:\n");
    for (const auto& [id, _] : invoices) {
        API.InvoiceID = id;
        // An invoice that cannot be read is left out of the list.
        if (API.GET(API.key("KEYINVOICEID")) == 0)
            std::printf("  invoice %u \"%s\": amount %s, paid %s, status %s\n", unsigned(id),
                        rt::CLIP(API.InvoiceNo.str()).c_str(), API.ApprovedAmount.value().toText(2).c_str(),
                        API.Payments.value().toText(2).c_str(), API.PayStatusFlag.str().c_str());
    }
    closeAll({&GLT, &APIP, &API});
}

// The check is recorded with method 'R' (the second button) and posted.
constexpr const char* kCheckVoidScript = R"(window "Automatic Check Voiding"
press ?Insert
window "Adding a Voided Check"
type ?APVD:VendorID %u
choose ?AVQCHECKNO "%s"
choose ?APVD:VoidMethod 2
type ?APVD:VoidReason "Lost in the mail"
press ?OK
window "Automatic Check Voiding"
press ?POST
press ?Close
)";

}  // namespace

bool seedDemoCheckVoids() {
    std::vector<books::Invoice> invoices;
    for (const DemoHandPayment& p : kHandPayments) invoices.push_back(handPaidInvoice(p));
    // The invoices are posted before the files are opened here, and no payment is tried if either
    // step fails.
    if (!postDemoInvoices(invoices) || !openAll({&API, &APD, &APIP, &APDP})) return false;
    bool paid = true;
    // The payment is made before the earlier result is looked at, so one failure does not keep the
    // remaining payments from being tried; the answer is still false.
    for (const DemoHandPayment& p : kHandPayments)
        paid = payInFull(p.invoice, p.choice, {p.check, paidOn(p), p.account}) && paid;
    closeAll({&APDP, &APIP, &APD, &API});
    return paid;
}

int runCheckVoidDemo(const std::vector<std::string>& commandLine) {
    const std::string number = checkToVoid();
    if (number.empty()) {
        std::printf("\nThe check run printed no check to void.\n");
        return 0;
    }
    std::printf("\n");
    // Printed before the script runs, so the list shows the checks as they stood before the void.
    printCheckList();
    char text[1024];
    // The vendor and the number fill the script's two placeholders in that order; a new
    // placeholder needs its argument here, and the finished text must fit the buffer or it is cut
    // short.
    std::snprintf(text, sizeof text, kCheckVoidScript, unsigned(kVoidVendor), number.c_str());
    std::printf("Voiding check %s in BrowseAPVoid under the script:\n%s\n", number.c_str(), text);
    Script script;
    readScript(text, script);
    const int code = runUnder(*findProcedure("BrowseAPVoid"), script, commandLine);
    // The rows are printed only when the run ended with 0; otherwise its code goes back to the
    // caller.
    if (code == 0) printVoidedCheck(number);
    return code;
}

}  // namespace host
