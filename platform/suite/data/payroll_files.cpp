#include "suite/data/payroll_files.h"

const rt::Declaration& PREMPDeclaration() {
    using R = PREMPRecord;
    static const rt::Declaration declaration = rt::Declare<R>("PREMP", "PRE")
        .field("EmployeeID", &R::EmployeeID)
        .field("Name", &R::Name)
        .field("Superintendent", &R::Superintendent)
        .field("ProjectManager", &R::ProjectManager)
        .field("LastName", &R::LastName)
        .field("Suffix", &R::Suffix)
        .field("FirstName", &R::FirstName)
        .field("MiddleName", &R::MiddleName)
        .field("Address1", &R::Address1)
        .field("Address2", &R::Address2)
        .field("City", &R::City)
        .field("State", &R::State)
        .field("Zip", &R::Zip)
        .field("Phone1", &R::Phone1)
        .field("Phone2", &R::Phone2)
        .field("Email", &R::Email)
        .key("KEYEMPLOYEEID", {rt::asc("EmployeeID")}, rt::Unique);
    return declaration;
}

const rt::Declaration& PREMPDDeclaration() {
    using R = PREMPDRecord;
    static const rt::Declaration declaration = rt::Declare<R>("PREMPD", "PRED")
        .field("DeductionID", &R::DeductionID)
        .field("APBatch", &R::APBatch);
    return declaration;
}

const rt::Declaration& PRSTATEDeclaration() {
    using R = PRSTATERecord;
    static const rt::Declaration declaration = rt::Declare<R>("PRSTATE", "PRS")
        .field("StateID", &R::StateID)
        .field("TaxID", &R::TaxID)
        .field("APBatch1", &R::APBatch1)
        .field("APBatch2", &R::APBatch2)
        .field("APBatch3", &R::APBatch3)
        .field("APBatch4", &R::APBatch4)
        .field("APBatch5", &R::APBatch5)
        .key("KEYSTATEID", {rt::asc("StateID")}, rt::Unique);
    return declaration;
}

thread_local rt::File<PREMPRecord> PRE(PREMPDeclaration());
thread_local rt::File<PREMPDRecord> PRED(PREMPDDeclaration());
thread_local rt::File<PRSTATERecord> PRS(PRSTATEDeclaration());
