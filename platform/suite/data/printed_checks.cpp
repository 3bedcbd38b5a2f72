#include "suite/data/printed_checks.h"

const rt::Declaration& APCNUMBERSDeclaration() {
    using R = APCNUMBERSRecord;
    static const rt::Declaration declaration = rt::Declare<R>("APCNUMBERS", "APCN")
        .field("RecordID", &R::RecordID)
        .field("Account", &R::Account)
        .field("Kind", &R::Kind)
        .field("Number", &R::Number)
        .field("CheckNumber", &R::CheckNumber)
        .field("VendorName", &R::VendorName)
        .field("Amount", &R::Amount)
        .field("UserID", &R::UserID)
        .field("PrintedDate", &R::PrintedDate, rt::Kind::Date)
        .field("PrintedTime", &R::PrintedTime, rt::Kind::Time)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc)
        .key("KEYACCOUNT", {rt::asc("Account"), rt::asc("Kind"), rt::asc("Number")});
    return declaration;
}

thread_local rt::File<APCNUMBERSRecord> APCN(APCNUMBERSDeclaration());
