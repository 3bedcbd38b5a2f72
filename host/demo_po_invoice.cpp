/*
 * Puts one purchase order with its three lines on file, enters an invoice against it by playing a
 * script on the batch browse, and prints ordered against invoiced quantities. The seeding has to
 * come before the run, because the script types the order's number into the invoice form. While
 * the script plays, the company's purchase-order prompt is switched to "A" and then put back. When
 * the order was billed before, the run enters nothing and answers 0.
 */
#include "host/demo_po_invoice.h"

#include <cstdio>

#include "classlib/requests.h"
#include "host/company.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/decimal.h"
#include "suite/data/globals.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "suite/standin/registry.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/company_record.h"

namespace host {

namespace {

constexpr uint32_t kOrder = 1;
constexpr uint32_t kVendor = 1014;  // Birch Lumber Co.

struct DemoLine {
    const char* description;
    const char* account;
    const char* quantity;
    double price;
    uint8_t taxable;
};

constexpr DemoLine kLines[] = {
    {"Framing lumber 2x6x12", "5000", "40", 6.25, 1},
    {"Plywood sheathing 3/4in", "5000", "25", 38.40, 1},
    {"Delivery to site", "5900", "1", 75.00, 0},
};

// Tax at 8 % of the taxable lines: 250.00 and 960.00.
constexpr const char* kTaxRate = "8";
constexpr const char* kTaxAmount = "96.80";

// PO-2001 is typed here as text and has to stay equal to the PONumber that the seeding stores.
constexpr const char* kPOInvoiceScript = R"(window "Accounts Payable Invoices"
choose ?BatchList 1
press ?Insert
window "Invoice Type"
press ?Trade
window "Adding a Trade Invoice"
type ?APIB:PurchaseOrderID:2 "PO-2001"
press ?Mark100Percent
type ?APIB:InvoiceNo "BL-7731"
press ?OK
window "Accounts Payable Invoices"
press ?Close
)";

// The company's answer to "Is there a Purchase Order associated with this
// Invoice?": "A" always, "N" never, else asked.
std::string setPOPrompt(const std::string& prompt) {
    // Stays empty, with nothing written, when SYS cannot be opened or the company record cannot be
    // read.
    std::string before;
    if (!openAll({&SYS})) return before;
    if (vlmap::ReadCompanyRecord()) {
        before = SYS.POPrompt.str();
        SYS.POPrompt = prompt;
        SYS.PUT();
    }
    SYS.CLOSE();
    return before;
}

// The order was billed when one of its lines has a reconciliation.
bool billedBefore() {
    if (!openAll({&POR})) return false;
    POR.CLEAR();
    // The seeding numbers the details from 1, so this is the framing lumber line; a GET that
    // answers 0 has found a reconciliation for it.
    POR.DetailID = 1;
    const bool billed = POR.GET(POR.key("KEYDETAILID")) == 0;
    POR.CLOSE();
    return billed;
}

}  // namespace

void seedDemoPurchaseOrder() {
    if (!openAll({&POM, &POD, &POR, &PODS})) return;
    POM.POID = kOrder;
    if (POM.GET(POM.key("KEYPOID")) != 0) {
        // CLEAR also wipes the key value set for the lookup, so the order's number is set again
        // after it.
        POM.CLEAR();
        POM.POID = kOrder;
        POM.VendorID = kVendor;
        POM.PONumber = "PO-2001";
        POM.TaxRate = rt::Decimal::fromText(kTaxRate).toDouble();
        POM.TaxAmount = rt::Decimal::fromText(kTaxAmount);
        POM.Terms = "Net 30";
        POM.POAmount = rt::Decimal::fromText("1381.80");
        POM.ADD();
        uint32_t detail = 0;
        for (const DemoLine& l : kLines) {
            POD.CLEAR();
            POD.POID = kOrder;
            POD.DetailID = ++detail;
            POD.Description = l.description;
            POD.QtyOrdered = rt::Decimal::fromText(l.quantity);
            POD.UnitPrice = l.price;
            POD.UnitName = "EA";
            POD.DetailType = "G/L Account";
            POD.ControlAccount = l.account;
            POD.Taxable = l.taxable;
            POD.ADD();
        }
    }
    closeAll({&PODS, &POR, &POD, &POM});
}

int runPOInvoiceDemo(const std::vector<std::string>& commandLine) {
    if (billedBefore()) {
        std::printf("\nThe purchase order's invoice was entered in this company before.\n");
        return 0;
    }
    std::printf("\nEntering an invoice against purchase order PO-2001 under the script:\n%s\n", kPOInvoiceScript);
    // Every invoice of this step is entered against a purchase order.
    const std::string prompt = setPOPrompt("A");
    Script script;
    readScript(kPOInvoiceScript, script);
    const int code = runUnder(*findProcedure("BrowseAPBatch"), script, commandLine);
    // Put back before the code is returned, so a script that failed does not leave the prompt at
    // "A".
    setPOPrompt(prompt);
    return code;
}

void printPurchaseOrder() {
    if (!openAll({&POM, &POD})) return;
    POM.POID = kOrder;
    if (POM.GET(POM.key("KEYPOID")) == 0) {
        std::printf("purchase order %s:\n", POM.PONumber.str().c_str());
        POD.CLEAR();
        POD.POID = kOrder;
        // Starts at the order's first line; the key keeps an order's lines together, so the loop
        // can stop at the first line of another order.
        POD.SET(POD.key("KEYPOID"), POD.key("KEYPOID"));
        while (POD.NEXT() == 0 && POD.POID == kOrder)
            std::printf("  %-26s ordered %8s invoiced %8s\n", POD.Description.str().c_str(),
                        POD.QtyOrdered.value().toText(2).c_str(), POD.QtyInvoiced.value().toText(2).c_str());
    }
    closeAll({&POD, &POM});
}

}  // namespace host
