#include "suite/data/receivable_files.h"

const rt::Declaration& ARCUSTDeclaration() {
    using R = ARCUSTRecord;
    static const rt::Declaration declaration = rt::Declare<R>("ARCUST", "ARC")
        .field("CustomerID", &R::CustomerID)
        .field("CustomerName", &R::CustomerName)
        .field("Address1", &R::Address1)
        .field("Address2", &R::Address2)
        .field("City", &R::City)
        .field("State", &R::State)
        .field("Zip", &R::Zip)
        .field("Phone", &R::Phone)
        .field("Fax", &R::Fax)
        .field("Email", &R::Email)
        .field("WebSite", &R::WebSite)
        .field("Contact", &R::Contact)
        .key("KEYCUSTOMERID", {rt::asc("CustomerID")}, rt::Unique);
    return declaration;
}

const rt::Declaration& ARINVDeclaration() {
    using R = ARINVRecord;
    static const rt::Declaration declaration = rt::Declare<R>("ARINV", "ARI")
        .field("CustomerID", &R::CustomerID)
        .field("InvoiceNo", &R::InvoiceNo)
        .field("InvoiceDate", &R::InvoiceDate, rt::Kind::Date)
        .field("GSTAmount", &R::GSTAmount)
        .field("PSTAmount", &R::PSTAmount)
        .field("Amount", &R::Amount)
        .field("TaxCode", &R::TaxCode);
    return declaration;
}

const rt::Declaration& ARTCODEDeclaration() {
    using R = ARTCODERecord;
    static const rt::Declaration declaration = rt::Declare<R>("ARTCODE", "ART")
        .field("TaxCode", &R::TaxCode)
        .field("Province", &R::Province)
        .field("GSTPST", &R::GSTPST)
        .key("KeyTaxCode", {rt::asc("TaxCode")}, rt::Unique);
    return declaration;
}

thread_local rt::File<ARCUSTRecord> ARC(ARCUSTDeclaration());
thread_local rt::File<ARINVRecord> ARI(ARINVDeclaration());
thread_local rt::File<ARTCODERecord> ART(ARTCODEDeclaration());
