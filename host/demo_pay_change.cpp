/*
 * Pays 200.00 on a posted trade invoice through the payment options form and prints the pending
 * rows that result. A suitable invoice is searched for first, and its id is handed to the form's
 * entry function through chosenInvoice, as that function takes no arguments. When no invoice fits,
 * the demo says so and counts as a success.
 */
#include "host/demo_pay_change.h"

#include <cstdio>

#include "classlib/requests.h"
#include "host/company.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/decimal.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/payments/update_ap_pay_select.h"

namespace host {
namespace {

// The full amount is taken first and then overtyped with 200.00, a sum tradeInvoiceToPay() has
// made sure the open lines can bear.
constexpr const char* kPayChangeScript = R"(window "Selecting an Invoice for Payment"
press ?ChangePending
window "Update Pending Payments"
press ?PayInFull
type ?AmountToBePaid "200.00"
press ?OK
window "Selecting an Invoice for Payment"
press ?OK
)";

// Each thread has its own copy, so payChosenInvoice() has to run on the thread that set it.
thread_local uint32_t chosenInvoice = 0;

// The first posted trade invoice with nothing pending and two lines or more
// whose unpaid amounts reach 200.00.
uint32_t tradeInvoiceToPay() {
    if (!openAll({&API, &APD})) return 0;
    uint32_t found = 0;
    API.SET();
    // found is tested before NEXT, so the search stops on the first invoice that fits.
    while (found == 0 && API.NEXT() == 0) {
        if (API.Type != "T" || API.Posted == 0 || !API.PendingPayments.value().isZero()) continue;
        int lines = 0;
        rt::Decimal unpaid;
        vlmap::ReadInvoiceRows(APD, API.InvoiceID, [&] {
            ++lines;
            unpaid += APD.TotalAmount.value() - APD.Payments.value();
            return true;
        });
        // Two lines with 150.00 and 90.00 unpaid make 240.00 and qualify, as would exactly 200.00;
        // a single line of 500.00 does not.
        if (lines >= 2 && unpaid >= rt::Decimal(200)) found = API.InvoiceID;
    }
    closeAll({&APD, &API});
    return found;
}

// UpdateAPPaySelect on the chosen invoice, read as the selection list reads it.
void payChosenInvoice() {
    if (Access.APINV.Open() != cl::Level::Benign) return;
    API.CLEAR();
    API.InvoiceID = chosenInvoice;
    if (API.GET(API.key("KEYINVOICEID")) == 0) {
        // The form takes no arguments: the request is set here and the invoice is already in API's
        // record. If the invoice is not found, the form does not open.
        GLOBALREQUEST = uint8_t(cl::ChangeRecord);
        UpdateAPPaySelect();
    }
    Access.APINV.Close();
}

void printPending(uint32_t invoiceID) {
    if (!openAll({&API, &APIP, &APDP})) return;
    API.InvoiceID = invoiceID;
    if (API.GET(API.key("KEYINVOICEID")) == 0)
        std::printf("invoice %s: pending %s, discount %s\n", API.InvoiceNo.str().c_str(),
                    API.PendingPayments.value().toText(2).c_str(), API.DiscountToBePosted.value().toText(2).c_str());
    vlmap::ReadInvoiceRows(APIP, invoiceID, [] {
        // Answering true passes over a posted row and goes on to the next; false would end the
        // reading.
        if (APIP.Posted != 0) return true;
        std::printf("  row %u: pay type %u, check \"%s\", amount %s, discount %s, co-payee %u, job \"%s\"\n",
                    unsigned(APIP.RecordID), unsigned(APIP.HandCheck), APIP.CheckNumber.str().c_str(),
                    APIP.AmountPaid.value().toText(2).c_str(), APIP.Discount.value().toText(2).c_str(),
                    unsigned(APIP.CoPayee), APIP.JobID.str().c_str());
        APDP.CLEAR();
        APDP.APIPID = APIP.RecordID;
        // Starts at the first line share of this payment row; the loop ends at the first share of
        // another.
        APDP.SET(APDP.key("KEYAPIPID"), APDP.key("KEYAPIPID"));
        while (APDP.NEXT() == 0 && APDP.APIPID == APIP.RecordID)
            std::printf("    line %u: %s\n", unsigned(APDP.DetailID), APDP.Amount.value().toText(2).c_str());
        return true;
    });
    closeAll({&APDP, &APIP, &API});
}

}  // namespace

int runPayChangeDemo(const std::vector<std::string>& commandLine) {
    chosenInvoice = tradeInvoiceToPay();
    if (chosenInvoice == 0) {
        std::printf("\nNo posted trade invoice with two open lines to pay in part.\n");
        return 0;
    }
    std::printf("\nA partial payment of 200.00 over the lines of invoice %u under the script:\n%s\n",
                unsigned(chosenInvoice), kPayChangeScript);
    Script script;
    readScript(kPayChangeScript, script);
    // Built here and not looked up by name, because its entry must load the chosen invoice before
    // the form opens.
    const Procedure payChange{"UpdateAPPaySelect", payChosenInvoice, cl::ChangeRecord, "a partial payment"};
    const int code = runUnder(payChange, script, commandLine);
    if (code == 0) printPending(chosenInvoice);
    return code;
}

}  // namespace host
