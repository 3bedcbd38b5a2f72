#include "suite/data/payment_files.h"

const rt::Declaration& APINVPMTDeclaration() {
    using R = APINVPMTRecord;
    static const rt::Declaration declaration = DeclareShared<R>("APINVPMT", "APIP")
        .shared(invoicePaymentFields<R>)
        .field("GLTID", &R::GLTID)
        .field("Reverses", &R::Reverses)
        .skip(5)
        .field("APAccount", &R::APAccount)
        .field("SPAccount", &R::SPAccount)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc)
        .sharesNumbersWith({"APINVPMB"})
        .key("KEYINVOICEID", {rt::asc("InvoiceID")})
        .key("KEYINVOICEPOSTED", {rt::asc("InvoiceID"), rt::asc("Posted")})
        .key("KEYHANDCHECKPOSTED", {rt::asc("HandCheck"), rt::asc("Posted")})
        .key("KEYPOSTED", {rt::asc("Posted")})
        .key("KEYCHECKNUMBER", {rt::asc("CheckNumber")}, rt::NoCase)
        .key("KEYCOPAYEE", {rt::asc("CoPayee")})
        .key("KEYPAIDDATE", {rt::asc("PaidDate")});
    return declaration;
}

const rt::Declaration& APDETPMTDeclaration() {
    using R = APDETPMTRecord;
    static const rt::Declaration declaration = rt::Declare<R>("APDETPMT", "APDP")
        .skip(4)
        .field("DetailID", &R::DetailID)
        .field("APIPID", &R::APIPID)
        .field("CheckNumber", &R::CheckNumber)
        .field("Amount", &R::Amount)
        .field("Posted", &R::Posted)
        .key("KEYDETAILID", {rt::asc("DetailID")})
        .key("KEYAPIPID", {rt::asc("APIPID")});
    return declaration;
}

const rt::Declaration& APVOIDDeclaration() {
    using R = APVOIDRecord;
    static const rt::Declaration declaration = rt::Declare<R>("APVOID", "APVD")
        .field("RecordID", &R::RecordID)
        .field("VendorID", &R::VendorID)
        .field("CheckNumber", &R::CheckNumber)
        .field("CheckDate", &R::CheckDate, rt::Kind::Date)
        .skip(2)
        .field("NetAmount", &R::NetAmount)
        .field("VoidMethod", &R::VoidMethod)
        .field("Posted", &R::Posted)
        .field("FiscalPeriod", &R::FiscalPeriod)
        .field("JournalNo", &R::JournalNo)
        .skip(1)
        .field("CheckingAccount", &R::CheckingAccount)
        .field("VoidReason", &R::VoidReason)
        .field("PaymentID", &R::PaymentID)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc)
        .key("KEYPOSTED", {rt::asc("Posted"), rt::asc("CheckNumber")});
    return declaration;
}

const rt::Declaration& APLIENDeclaration() {
    using R = APLIENRecord;
    static const rt::Declaration declaration = rt::Declare<R>("APLIEN", "APLW")
        .field("RECORDID", &R::RECORDID)
        .field("VendorID", &R::VendorID)
        .field("CheckNumber", &R::CheckNumber)
        .field("Amount", &R::Amount)
        .field("CheckDate", &R::CheckDate, rt::Kind::Date)
        .field("CutoffDate", &R::CutoffDate, rt::Kind::Date)
        .field("JobID", &R::JobID)
        .field("CostCode", &R::CostCode)
        .field("CurrentRun", &R::CurrentRun)
        .field("Print", &R::Print)
        .field("CoPayee", &R::CoPayee)
        .field("DISPUTED", &R::DISPUTED)
        .key("KEYRECORDID", {rt::asc("RECORDID")}, rt::Unique | rt::AutoInc)
        .key("KEYCHECK", {rt::asc("CheckNumber")})
        .key("KEYCURRENTRUN", {rt::asc("CurrentRun"), rt::asc("VendorID")});
    return declaration;
}

thread_local rt::File<APINVPMTRecord> APIP(APINVPMTDeclaration());
thread_local rt::File<APINVPMTRecord> APIP1(APINVPMTDeclaration(), "APIPALIAS", "APIP1");
thread_local rt::File<APDETPMTRecord> APDP(APDETPMTDeclaration());
thread_local rt::File<APVOIDRecord> APVD(APVOIDDeclaration());
thread_local rt::File<APLIENRecord> APLW(APLIENDeclaration());
