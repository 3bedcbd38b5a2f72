#include "suite/data/po_files.h"

const rt::Declaration& POMASTERDeclaration() {
    using R = POMASTERRecord;
    static const rt::Declaration declaration = rt::Declare<R>("POMASTER", "POM")
        .field("POID", &R::POID)
        .skip(5)
        .field("VendorID", &R::VendorID)
        .skip(62)
        .field("PONumber", &R::PONumber)
        .skip(80)
        .field("TaxRate", &R::TaxRate)
        .field("TaxAmount", &R::TaxAmount)
        .skip(8)
        .field("DefaultJob", &R::DefaultJob)
        .skip(387)
        .field("ReconcileStatus", &R::ReconcileStatus)
        .skip(61)
        .field("Terms", &R::Terms)
        .field("IssueDate", &R::IssueDate, rt::Kind::Date)
        .field("POAmount", &R::POAmount)
        .field("AmountReconciled", &R::AmountReconciled)
        .key("KEYPOID", {rt::asc("POID")}, rt::Unique)
        .key("KEYPONUMBER", {rt::asc("PONumber")})
        .key("KEYVENDORID", {rt::asc("VendorID")});
    return declaration;
}

const rt::Declaration& PODETAILDeclaration() {
    using R = PODETAILRecord;
    static const rt::Declaration declaration = rt::Declare<R>("PODETAIL", "POD")
        .field("POID", &R::POID)
        .field("DetailID", &R::DetailID)
        .field("ItemID", &R::ItemID)
        .skip(1)
        .field("TextFlag", &R::TextFlag)
        .field("Description", &R::Description)
        .field("QtyOrdered", &R::QtyOrdered)
        .skip(16)
        .field("QtyInvoiced", &R::QtyInvoiced)
        .skip(8)
        .field("QtyThisInvoice", &R::QtyThisInvoice)
        .field("PriceThisInvoice", &R::PriceThisInvoice)
        .field("PreTaxThisInvoice", &R::PreTaxThisInvoice)
        .field("TaxThisInvoice", &R::TaxThisInvoice)
        .field("TotalThisInvoice", &R::TotalThisInvoice)
        .skip(8)
        .field("UnitPrice", &R::UnitPrice)
        .skip(24)
        .field("UnitName", &R::UnitName)
        .field("DetailType", &R::DetailType)
        .field("ControlAccount", &R::ControlAccount)
        .field("JobID", &R::JobID)
        .field("CostCode", &R::CostCode)
        .field("EquipmentID", &R::EquipmentID)
        .field("CostCategory", &R::CostCategory)
        .field("Taxable", &R::Taxable)
        .skip(65)
        .field("LocationID", &R::LocationID)
        .field("BinID", &R::BinID)
        .field("SerialID", &R::SerialID)
        .field("QtyRcvdNotInvoiced", &R::QtyRcvdNotInvoiced)
        .field("TotalAmount", &R::TotalAmount)
        .key("KEYPOID", {rt::asc("POID")})
        .key("KEYDETAILID", {rt::asc("DetailID")}, rt::Unique);
    return declaration;
}

const rt::Declaration& PORECDeclaration() {
    using R = PORECRecord;
    static const rt::Declaration declaration = rt::Declare<R>("POREC", "POR")
        .field("RecordID", &R::RecordID)
        .field("DetailID", &R::DetailID)
        .field("InvoiceID", &R::InvoiceID)
        .field("Type", &R::Type)
        .field("QtyReceived", &R::QtyReceived)
        .field("QtyInvoiced", &R::QtyInvoiced)
        .field("Price", &R::Price)
        .field("PreTaxAmount", &R::PreTaxAmount)
        .field("TaxAmount", &R::TaxAmount)
        .field("TotalAmount", &R::TotalAmount)
        .field("LocationID", &R::LocationID)
        .field("BinID", &R::BinID)
        .field("SerialID", &R::SerialID)
        .field("Locked", &R::Locked)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc)
        .key("KEYINVOICEID", {rt::asc("InvoiceID")})
        .key("KEYDETAILID", {rt::asc("DetailID")})
        .key("KEYINVOICEDETAIL", {rt::asc("DetailID"), rt::asc("InvoiceID")});
    return declaration;
}

const rt::Declaration& PODETSERDeclaration() {
    using R = PODETSERRecord;
    static const rt::Declaration declaration = rt::Declare<R>("PODETSER", "PODS")
        .field("RecordID", &R::RecordID)
        .field("DetailID", &R::DetailID)
        .skip(27)
        .field("SerialNo", &R::SerialNo)
        .skip(4)
        .field("SerialID", &R::SerialID)
        .key("KEYDETAILID", {rt::asc("DetailID")});
    return declaration;
}

thread_local rt::File<POMASTERRecord> POM(POMASTERDeclaration());
thread_local rt::File<PODETAILRecord> POD(PODETAILDeclaration());
thread_local rt::File<PORECRecord> POR(PORECDeclaration());
thread_local rt::File<PODETSERRecord> PODS(PODETSERDeclaration());
