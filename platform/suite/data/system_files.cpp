#include "suite/data/system_files.h"

const rt::Declaration& SYSTEMSDeclaration() {
    using R = SYSTEMSRecord;
    static const rt::Declaration declaration = rt::Declare<R>("SYSTEMS", "SYS")
        .field("PostLogAmount", &R::PostLogAmount)
        .skip(1146)
        .field("CheckingAccount", &R::CheckingAccount)
        .skip(60)
        .field("CheckFormat", &R::CheckFormat)
        .field("SubcontractSummaryOnStub", &R::SubcontractSummaryOnStub)
        .field("CopyDescriptionToLines", &R::CopyDescriptionToLines)
        .skip(2)
        .field("WarnDuplicateInvoiceNo", &R::WarnDuplicateInvoiceNo)
        .skip(8)
        .field("WarnMissingInvoiceNo", &R::WarnMissingInvoiceNo)
        .skip(337)
        .field("MissingAccount", &R::MissingAccount)
        .skip(3)
        .field("CurrentFiscalPeriod", &R::CurrentFiscalPeriod)
        .field("CurrentFPLabel", &R::CurrentFPLabel)
        .skip(478)
        .field("LaserPrintHeight", &R::LaserPrintHeight)
        .skip(53)
        .field("CheckCopies", &R::CheckCopies)
        .field("CopiesAsSets", &R::CopiesAsSets)
        .skip(77)
        .field("FormMakerFile", &R::FormMakerFile)
        .skip(3039)
        .field("CurrencyFormat", &R::CurrencyFormat)
        .skip(215)
        .field("MaxInvoiceAmount", &R::MaxInvoiceAmount)
        .skip(2112)
        .field("PrintDBANames", &R::PrintDBANames)
        .field("AttachmentPath", &R::AttachmentPath)
        .field("COMPANYNAME", &R::COMPANYNAME)
        .field("ADDRESS1", &R::ADDRESS1)
        .field("ADDRESS2", &R::ADDRESS2)
        .field("City", &R::City)
        .field("State", &R::State)
        .field("ZipCode", &R::ZipCode)
        .field("PHONE", &R::PHONE)
        .field("FAX", &R::FAX)
        .field("FEDTAXID", &R::FEDTAXID)
        .field("Minimum1099", &R::Minimum1099)
        .field("VATaxPercent", &R::VATaxPercent)
        .field("VATAbbreviation", &R::VATAbbreviation)
        .field("APAccount", &R::APAccount)
        .field("SPAccount", &R::SPAccount)
        .field("POPrompt", &R::POPrompt)
        .field("ShowVendorAddress", &R::ShowVendorAddress)
        .field("DuplicateVendorCheck", &R::DuplicateVendorCheck)
        .field("VendorChangeNotes", &R::VendorChangeNotes)
        .field("PrintCheckNumbers", &R::PrintCheckNumbers)
        .field("APBatch1", &R::APBatch1)
        .field("APBatch2", &R::APBatch2)
        .field("APBatch3", &R::APBatch3)
        .field("APBatch4", &R::APBatch4)
        .field("FormMakerStubLines", &R::FormMakerStubLines)
        .field("WarnUnsignedContract", &R::WarnUnsignedContract)
        .field("PostLogDate", &R::PostLogDate, rt::Kind::Date)
        .field("LastJournalNo", &R::LastJournalNo)
        .field("DefaultDueTerms", &R::DefaultDueTerms)
        .field("DefaultDueType", &R::DefaultDueType)
        .field("DefaultDueDays", &R::DefaultDueDays)
        .field("DefaultDiscountTerms", &R::DefaultDiscountTerms)
        .field("DefaultDiscountType", &R::DefaultDiscountType)
        .field("DefaultDiscountDays", &R::DefaultDiscountDays)
        .field("DefaultDiscountRate", &R::DefaultDiscountRate)
        .field("DefaultTax", &R::DefaultTax)
        .field("RetentionPayableAccount", &R::RetentionPayableAccount)
        .field("ARAccount", &R::ARAccount)
        .field("RetentionReceivableAccount", &R::RetentionReceivableAccount)
        .field("LaborCostAccount", &R::LaborCostAccount)
        .field("MaterialCostAccount", &R::MaterialCostAccount)
        .field("SubcontractCostAccount", &R::SubcontractCostAccount)
        .field("EquipmentCostAccount", &R::EquipmentCostAccount)
        .field("GeneralCostAccount", &R::GeneralCostAccount)
        .field("BurdenCostAccount", &R::BurdenCostAccount)
        .field("JobIncomeAccount", &R::JobIncomeAccount)
        .field("CurrentEarningsAccount", &R::CurrentEarningsAccount)
        .field("DiscountAccount", &R::DiscountAccount);
    return declaration;
}

const rt::Declaration& CONTROLDeclaration() {
    using R = CONTROLRecord;
    static const rt::Declaration declaration = rt::Declare<R>("CONTROL", "CTRL")
        .skip(1)
        .field("SystemPassword", &R::SystemPassword)
        .field("PostLogText", &R::PostLogText);
    return declaration;
}

const rt::Declaration& USERFILEDeclaration() {
    using R = USERFILERecord;
    static const rt::Declaration declaration = rt::Declare<R>("USERFILE", "USR")
        .skip(4)
        .field("USERID", &R::USERID)
        .skip(4)
        .field("FirstName", &R::FirstName)
        .field("MiddleInitial", &R::MiddleInitial)
        .field("LastName", &R::LastName)
        .skip(114)
        .field("VendorAccess", &R::VendorAccess)
        .field("VendorTab1", &R::VendorTab1)
        .field("VendorTab2", &R::VendorTab2)
        .field("VendorTab3", &R::VendorTab3)
        .field("VendorTab4", &R::VendorTab4)
        .field("VendorTab5", &R::VendorTab5)
        .field("VendorTab6", &R::VendorTab6)
        .field("VendorTab7", &R::VendorTab7)
        .field("VendorTab8", &R::VendorTab8)
        .field("VendorTab9", &R::VendorTab9)
        .field("VendorTab10", &R::VendorTab10)
        .skip(14)
        .field("SeeCheckingBalance", &R::SeeCheckingBalance)
        .field("PostAPInvoices", &R::PostAPInvoices)
        .field("BackupBeforePosting", &R::BackupBeforePosting)
        .field("PrintChecks", &R::PrintChecks)
        .field("EmployeeID", &R::EmployeeID)
        .field("JobAccess", &R::JobAccess)
        .field("EmailText", &R::EmailText)
        .field("Email", &R::Email)
        .key("KEYUSERID", {rt::asc("USERID")}, rt::Unique);
    return declaration;
}

const rt::Declaration& USERLOGDeclaration() {
    using R = USERLOGRecord;
    static const rt::Declaration declaration = rt::Declare<R>("USERLOG", "ULOG")
        .field("RecordID", &R::RecordID)
        .field("UserID", &R::UserID)
        .field("Date", &R::Date, rt::Kind::Date)
        .field("Time", &R::Time, rt::Kind::Time)
        .field("Area", &R::Area)
        .field("Text", &R::Text)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc);
    return declaration;
}

const rt::Declaration& NETUSERDeclaration() {
    using R = NETUSERRecord;
    static const rt::Declaration declaration = rt::Declare<R>("NETUSER", "NET")
        .field("UserID", &R::UserID)
        .skip(4)
        .field("CompanyID", &R::CompanyID)
        .skip(16)
        .field("Company", &R::Company)
        .field("PostingProcess", &R::PostingProcess)
        .skip(218)
        .field("PostingAlert", &R::PostingAlert)
        .field("AlertAcknowledged", &R::AlertAcknowledged)
        .field("PostingState", &R::PostingState)
        .key("KEYUSERCOMPANY", {rt::asc("UserID"), rt::asc("CompanyID")}, rt::Unique);
    return declaration;
}

const rt::Declaration& POSTLOGDeclaration() {
    using R = POSTLOGRecord;
    static const rt::Declaration declaration = rt::Declare<R>("POSTLOG", "PLOG")
        .field("RecordID", &R::RecordID)
        .field("Kind", &R::Kind)
        .field("Text", &R::Text)
        .field("UserID", &R::UserID)
        .field("Date", &R::Date, rt::Kind::Date)
        .field("Time", &R::Time, rt::Kind::Time)
        .field("Users", &R::Users)
        .field("Reserved", &R::Reserved)
        .field("Number", &R::Number)
        .field("Amount", &R::Amount)
        .field("ControlText", &R::ControlText)
        .field("CompanyDate", &R::CompanyDate, rt::Kind::Date)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc);
    return declaration;
}

const rt::Declaration& DROPLISTDeclaration() {
    using R = DROPLISTRecord;
    static const rt::Declaration declaration = rt::Declare<R>("DROPLIST", "DPL")
        .field("FieldName", &R::FieldName)
        .field("Value", &R::Value)
        .key("KEYFIELDNAME", {rt::asc("FieldName"), rt::asc("Value")});
    return declaration;
}

const rt::Declaration& USERDEFDeclaration() {
    using R = USERDEFRecord;
    static const rt::Declaration declaration = rt::Declare<R>("USERDEF", "USD")
        .field("File", &R::File)
        .field("U1", &R::U1)
        .field("U2", &R::U2)
        .field("U3", &R::U3)
        .field("U4", &R::U4)
        .field("U5", &R::U5)
        .field("U6", &R::U6)
        .field("U7", &R::U7)
        .field("U8", &R::U8)
        .field("U9", &R::U9)
        .field("U10", &R::U10)
        .field("U11", &R::U11)
        .field("U12", &R::U12)
        .field("U13", &R::U13)
        .field("U14", &R::U14)
        .field("U15", &R::U15)
        .key("KEYFILE", {rt::asc("File")}, rt::Unique);
    return declaration;
}

thread_local rt::File<SYSTEMSRecord> SYS(SYSTEMSDeclaration());
thread_local rt::File<CONTROLRecord> CTRL(CONTROLDeclaration());
thread_local rt::File<USERFILERecord> USR(USERFILEDeclaration());
thread_local rt::File<USERLOGRecord> ULOG(USERLOGDeclaration());
thread_local rt::File<NETUSERRecord> NET(NETUSERDeclaration());
thread_local rt::File<POSTLOGRecord> PLOG(POSTLOGDeclaration());
thread_local rt::File<DROPLISTRecord> DPL(DROPLISTDeclaration());
thread_local rt::File<USERDEFRecord> USD(USERDEFDeclaration());
