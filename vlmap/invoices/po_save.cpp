/*
 * Turns what an invoice bills on its purchase order's lines into distribution rows (APDB) and
 * reconciliation rows (POR). The invoice's old POR rows are deleted and the ids of its APDB rows
 * gathered before the order's lines are walked. For a billed line, a Billing holds the unit,
 * quantity, row count and serials; from it come the APDB rows, which reuse the gathered ids, and
 * one POR row, after which the line is cleared. Ids still unused at the end are deleted. The steps
 * share the POD, INM, APIB and POR buffers, so their order within a line matters.
 */
#include "vlmap/invoices/po_save.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/procedure_files.h"

namespace vlmap {

namespace {

// Compared with ERRORCODE after a failed ADD, only to choose the message.
constexpr int kNoNumberLeft = 41;

void failed(const std::string& step) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + step); }

// What one purchase-order line bills, in the units it is written in.
struct Billing {
    // The line's own unit, or the stock unit once the quantity was converted.
    rt::Text<8> unit;
    rt::Decimal quantity;
    long long units = 1;               // distribution lines to write
    bool serialised = false;
    bool itemFound = false;            // INMASTER holds the line's item
    // Stays empty for a line of one unit, which uses POD.SerialID.
    std::vector<uint32_t> serials;     // one per unit, from the line's PODETSER rows
};

// Only a serialised item is converted and split. Two boxes with a factor of 12 become quantity 24
// in the stock unit and 24 rows; a line that is not serialised keeps its unit and quantity and
// gets one row.
Billing billingOf() {
    Billing b;
    b.unit = POD.UnitName;
    b.quantity = POD.QtyThisInvoice;
    if (!POD.ItemID.empty()) {
        INM.ItemID = POD.ItemID;
        // INM has to keep this item until writeLines is done, as its description may be needed
        // there.
        b.itemFound = INM.GET(INM.key("KEYITEMID")) == 0;
    }
    b.serialised = b.itemFound && INM.Serialized != 0;
    if (!b.serialised) return b;
    if (POD.UnitName != INM.StockUnit) {
        INC.ItemID = POD.ItemID;
        INC.Unit = POD.UnitName;
        if (INC.GET(INC.key("KEYITEMUNIT")) == 0) {
            b.quantity = (b.quantity * rt::Decimal::fromDouble(INC.Factor, 15)).rounded(4);
            b.unit = INM.StockUnit;
        }
    }
    // At least one row is written, so a serialised line billed by amount with quantity 0 still
    // reaches the invoice; 2.6 units give 3 rows.
    b.units = std::max(1LL, b.quantity.rounded(0).toInt());
    return b;
}

// Each serial number received on the line registered in INSERIAL, and the
// line's serial ids in order.
void registerSerials(Billing& b) {
    const uint32_t detail = POD.DetailID;
    PODS.CLEAR();
    PODS.DetailID = detail;
    ReadRowsWhile(PODS, PODS.key("KEYDETAILID"), [&] { return PODS.DetailID == detail; }, [&] {
        INS.SerialID = PODS.SerialID;
        // An id that is still on file has its number brought up to date; otherwise a new INSERIAL
        // row is added.
        if (PODS.SerialID != 0 && INS.GET(INS.key("KEYSERIALID")) == 0) {
            INS.SerialNo = PODS.SerialNo;
            if (INS.PUT() != 0) failed(" Saving INSerial");
        } else {
            INS.CLEAR();
            INS.SerialNo = PODS.SerialNo;
            if (INS.ADD() != 0) {
                // A serial that cannot be added is left out of the list and the read goes on with
                // the next.
                rt::MESSAGE(rt::ERRORCODE() == kNoNumberLeft ? "Error Incrementing INSerial" : "Error Adding INSerial");
                return true;
            }
        }
        // The id is kept on the PODETSER row so that the next save updates the same INSERIAL row
        // and does not add a second one.
        if (PODS.SerialID != INS.SerialID) {
            PODS.SerialID = INS.SerialID;
            if (PODS.PUT() != 0) failed(" Saving PODetSer");
        }
        b.serials.push_back(PODS.SerialID);
        return true;
    });
}

std::string serialNumber(uint32_t serial) {
    if (serial == 0) return "";
    INS.SerialID = serial;
    return INS.GET(INS.key("KEYSERIALID")) == 0 ? INS.SerialNo.str() : "";
}

// Reads the APDB buffer, so the row's type, accounts, item and serial have to be set before the
// call.
std::string accountDisplay(bool serialised) {
    const std::string type = APDB.DetailType.str();
    if (type == "G/L Account") return "Account: " + APDB.ControlAccount.str();
    if (type == "Job") return "Job: " + rt::CLIP(APDB.JobID.str()) + " " + APDB.CostCode.str();
    if (type == "Equipment") return "Equipment: " + rt::CLIP(APDB.EquipmentID.str()) + " " + APDB.CostCategory.str();
    if (type == "Inventory")
        return serialised ? rt::CLIP(APDB.ItemID.str()) + "  SN: " + serialNumber(APDB.SerialID) : APDB.ItemID.str();
    return "";
}

// The distribution lines of the purchase-order line in the buffer, under
// the invoice's ids in order (`next` counts those given out).
void writeLines(const Billing& b, const std::vector<uint32_t>& ids, std::size_t& next) {
    const rt::Decimal count(b.units);
    rt::Decimal amountLeft = POD.PreTaxThisInvoice, taxLeft = POD.TaxThisInvoice, quantityLeft = b.quantity;
    for (long long k = 1; k <= b.units; ++k) {
        // The last row takes what is left, so the rows add up exactly to the line: 100.00 over 3
        // units gives 33.33, 33.33 and 33.34.
        const bool last = k == b.units;
        const rt::Decimal amount = last ? amountLeft : (rt::Decimal(POD.PreTaxThisInvoice) / count).rounded(2);
        const rt::Decimal tax = last ? taxLeft : (rt::Decimal(POD.TaxThisInvoice) / count).rounded(2);
        const rt::Decimal quantity = last ? quantityLeft : (b.quantity / count).rounded(4);
        amountLeft -= amount;
        taxLeft -= tax;
        quantityLeft -= quantity;

        bool reused = false;
        if (next < ids.size()) {
            // The id counts as given out even when its row is no longer found; a new row is then
            // added.
            APDB.DetailID = ids[next++];
            reused = APDB.GET(APDB.key("KEYDETAILID")) == 0;
        }
        // A new row must not carry over fields of the row written before it.
        if (!reused) APDB.CLEAR();
        APDB.InvoiceID = APIB.InvoiceID;
        APDB.ControlAccount = POD.ControlAccount;
        APDB.DetailType = POD.DetailType;
        APDB.JobID = POD.JobID;
        APDB.CostCode = POD.CostCode;
        APDB.EquipmentID = POD.EquipmentID;
        APDB.CostCategory = POD.CostCategory;
        APDB.ItemID = POD.ItemID;
        APDB.LocationID = POD.LocationID;
        APDB.BinID = POD.BinID;
        if (!POD.Description.empty()) APDB.Description = POD.Description.str();
        else if (b.itemFound && !INM.Description.empty()) APDB.Description = INM.Description.str();
        else APDB.Description = APIB.Description.str();
        // One unit takes the serial on the line itself; of several, unit k takes the k-th
        // registered serial, and units beyond the list get 0.
        if (b.serialised)
            APDB.SerialID = b.units < 2 ? POD.SerialID : (std::size_t(k) <= b.serials.size() ? b.serials[k - 1] : 0);
        APDB.AccountDisplay = accountDisplay(b.serialised);
        APDB.Amount = amount;
        APDB.TaxAmount = tax;
        APDB.TotalAmount = amount + tax;
        APDB.Quantity = quantity;
        // A line billed by amount alone has quantity 0 and would divide by zero.
        APDB.UnitCost = quantity.isZero() ? rt::Decimal() : amount / quantity;
        APDB.Taxable = POD.Taxable;
        // A reused row may hold payment figures from before, so they start again at 0.
        APDB.RecInvID = 0;
        APDB.AmtRec = 0;
        APDB.PayAmount = 0;
        APDB.Payments = 0;
        APDB.PendingPayments = 0;
        APDB.CoPayee = 0;
        APDB.UnitName = b.unit;
        if (reused) {
            if (APDB.PUT() != 0) rt::MESSAGE("Error Saving APDetB Record");
        } else if (APDB.ADD() != 0) {
            rt::MESSAGE(rt::ERRORCODE() == kNoNumberLeft ? "Error Incrementing APDetB" : "Error Inserting APDetB Record");
        }
    }
}

// Copies the working fields, so it has to run before clearWorkingFields.
void fillReconciliation(const Billing& b) {
    POR.CLEAR();
    POR.DetailID = POD.DetailID;
    POR.InvoiceID = APIB.InvoiceID;
    POR.Type = "I";
    POR.QtyInvoiced = b.quantity;
    POR.Price = POD.PriceThisInvoice;
    POR.PreTaxAmount = POD.PreTaxThisInvoice;
    POR.TaxAmount = POD.TaxThisInvoice;
    POR.TotalAmount = POD.TotalThisInvoice;
    POR.LocationID = POD.LocationID;
    POR.BinID = POD.BinID;
    POR.SerialID = POD.SerialID;
}

// Tests the same eight fields that clearWorkingFields resets; a field added to one belongs in the
// other too.
bool holdsWorkingFields() {
    return !POD.QtyThisInvoice.value().isZero() || POD.PriceThisInvoice != 0 ||
           !POD.PreTaxThisInvoice.value().isZero() || !POD.TaxThisInvoice.value().isZero() ||
           !POD.TotalThisInvoice.value().isZero() || !POD.LocationID.empty() || !POD.BinID.empty() ||
           POD.SerialID != 0;
}

void clearWorkingFields() {
    POD.QtyThisInvoice = 0;
    POD.PriceThisInvoice = 0;
    POD.PreTaxThisInvoice = 0;
    POD.TaxThisInvoice = 0;
    POD.TotalThisInvoice = 0;
    POD.LocationID = "";
    POD.BinID = "";
    POD.SerialID = 0;
}

// Each pass fetches one remaining row by invoice until none is found. A failed delete has to end
// the loop, as the same row would be fetched again without end.
void deleteReconciliations(uint32_t invoice) {
    for (;;) {
        POR.InvoiceID = invoice;
        if (POR.GET(POR.key("KEYINVOICEID")) != 0) return;
        if (POR.DELETE() != 0) return failed(" Deleting PORec");
    }
}

}  // namespace

void SaveReconciledInvoice() {
    ProcedureFiles files{Access.PODETAIL, Access.APDETB,   Access.INSERIAL, Access.PODETSER,
                         Access.POREC,    Access.INMASTER, Access.INCNVRT};
    if (!files.Open()) return;
    const bool inTransaction = rt::LOGOUT(5, {POD, APDB, INS, PODS, POR});
    const uint32_t invoice = APIB.InvoiceID;
    // Done before the walk, because the new rows carry the same invoice id and would be deleted
    // with the old ones.
    deleteReconciliations(invoice);
    std::vector<uint32_t> ids;
    // Gathered before anything is added, so that the list holds only the rows of the last save.
    ReadInvoiceRows(APDB, invoice, [&] {
        ids.push_back(APDB.DetailID);
        return true;
    });
    std::size_t next = 0;
    const uint32_t order = APIB.POID;
    POD.CLEAR();
    POD.POID = order;
    ReadRowsWhile(POD, POD.key("KEYPOID"), [&] { return POD.POID == order; }, [&] {
        // An amount without a quantity still counts as billed.
        if (POD.QtyThisInvoice.value().isZero() && POD.PreTaxThisInvoice.value().isZero()) {
            // Nothing billed: no line, no reconciliation, and nothing left for the next invoice.
            if (holdsWorkingFields()) {
                clearWorkingFields();
                if (POD.PUT() != 0) failed(" Saving PODetail");
            }
            return true;
        }
        Billing b = billingOf();
        if (b.serialised && b.units > 1) registerSerials(b);
        writeLines(b, ids, next);
        fillReconciliation(b);
        clearWorkingFields();
        // The line is written before its POR row is added; POR was filled from it beforehand.
        if (POD.PUT() != 0) failed(" Saving PODetail");
        if (POR.ADD() != 0) failed(rt::ERRORCODE() == kNoNumberLeft ? " Autoincrementing PORec" : " Inserting PORec");
        return true;
    });
    // With five old ids and three rows written, the last two are deleted here.
    for (; next < ids.size(); ++next) {
        APDB.DetailID = ids[next];
        if (APDB.GET(APDB.key("KEYDETAILID")) == 0 && APDB.DELETE() != 0) failed(" Deleting APDetB");
    }
    if (inTransaction && rt::COMMIT() != 0) failed(" Committing Files");
}

}  // namespace vlmap
