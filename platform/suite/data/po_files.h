#pragma once
// Purchase-order files: orders, their lines, reconciliations and serial
// numbers received.
//
// Each file has its record struct, its declaration and this thread's record
// buffer, named by the file's prefix (APV.VendorID); an alias file has a
// buffer of its own over the same table.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"

struct POMASTERRecord {
    uint32_t POID = 0;
    uint32_t VendorID = 0;
    rt::Text<15> PONumber;
    double TaxRate = 0;
    rt::Dec<15,2> TaxAmount;
    rt::Text<10> DefaultJob;
    uint8_t ReconcileStatus = 0;
    rt::Text<20> Terms;
    rt::Date IssueDate = 0;
    rt::Dec<15,2> POAmount;
    rt::Dec<15,2> AmountReconciled;
};
const rt::Declaration& POMASTERDeclaration();
extern thread_local rt::File<POMASTERRecord> POM;

struct PODETAILRecord {
    uint32_t POID = 0;
    uint32_t DetailID = 0;
    rt::Text<15> ItemID;
    uint8_t TextFlag = 0;
    rt::Text<200> Description;
    rt::Dec<15,4> QtyOrdered;
    rt::Dec<15,4> QtyInvoiced;
    rt::Dec<15,4> QtyThisInvoice;
    double PriceThisInvoice = 0;
    rt::Dec<15,2> PreTaxThisInvoice;
    rt::Dec<15,2> TaxThisInvoice;
    rt::Dec<15,2> TotalThisInvoice;
    double UnitPrice = 0;
    rt::Text<8> UnitName;
    rt::Text<11> DetailType;
    rt::Text<12> ControlAccount;
    rt::Text<10> JobID;
    rt::Text<14> CostCode;
    rt::Text<10> EquipmentID;
    rt::Text<10> CostCategory;
    uint8_t Taxable = 0;
    rt::Text<10> LocationID;
    rt::Text<10> BinID;
    uint32_t SerialID = 0;
    rt::Dec<15,4> QtyRcvdNotInvoiced;
    rt::Dec<15,2> TotalAmount;
};
const rt::Declaration& PODETAILDeclaration();
extern thread_local rt::File<PODETAILRecord> POD;

struct PORECRecord {
    uint32_t RecordID = 0;
    uint32_t DetailID = 0;
    uint32_t InvoiceID = 0;
    rt::Text<1> Type;
    rt::Dec<15,4> QtyReceived;
    rt::Dec<15,4> QtyInvoiced;
    double Price = 0;
    rt::Dec<15,2> PreTaxAmount;
    rt::Dec<15,2> TaxAmount;
    rt::Dec<15,2> TotalAmount;
    rt::Text<10> LocationID;
    rt::Text<10> BinID;
    uint32_t SerialID = 0;
    uint8_t Locked = 0;
};
const rt::Declaration& PORECDeclaration();
extern thread_local rt::File<PORECRecord> POR;

struct PODETSERRecord {
    uint32_t RecordID = 0;
    uint32_t DetailID = 0;
    rt::Text<40> SerialNo;
    uint32_t SerialID = 0;
};
const rt::Declaration& PODETSERDeclaration();
extern thread_local rt::File<PODETSERRecord> PODS;
