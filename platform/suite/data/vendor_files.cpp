#include "suite/data/vendor_files.h"

const rt::Declaration& APVENDORDeclaration() {
    using R = APVENDORRecord;
    static const rt::Declaration declaration = rt::Declare<R>("APVENDOR", "APV")
        .field("VendorID", &R::VendorID)
        .field("ExternalID", &R::ExternalID)
        .field("VendorName", &R::VendorName)
        .field("Address", &R::Address)
        .field("Address2", &R::Address2)
        .field("City", &R::City)
        .field("State", &R::State)
        .field("Zip", &R::Zip)
        .skip(30)
        .field("Country", &R::Country)
        .field("Phone", &R::Phone)
        .field("Extension", &R::Extension)
        .field("Fax", &R::Fax)
        .field("Email", &R::Email)
        .field("WebSite", &R::WebSite)
        .field("Contact", &R::Contact)
        .skip(132)
        .field("DefaultRemitTo", &R::DefaultRemitTo)
        .skip(20)
        .field("FloatDays", &R::FloatDays)
        .field("DBA", &R::DBA)
        .field("DBAName", &R::DBAName)
        .field("Type", &R::Type)
        .field("Category", &R::Category)
        .field("Active", &R::Active)
        .field("Print1099", &R::Print1099)
        .field("Print1099Box", &R::Print1099Box)
        .field("PaidLastYear", &R::PaidLastYear)
        .field("PaidThisYear", &R::PaidThisYear)
        .field("FederalID", &R::FederalID)
        .field("RetentionRate", &R::RetentionRate)
        .field("DueTerms", &R::DueTerms)
        .field("DueType", &R::DueType)
        .field("DueDays", &R::DueDays)
        .field("DueCutoff", &R::DueCutoff)
        .field("DiscountTerms", &R::DiscountTerms)
        .field("DiscountType", &R::DiscountType)
        .field("DiscountDays", &R::DiscountDays)
        .field("DiscountRate", &R::DiscountRate)
        .field("DiscountCutoff", &R::DiscountCutoff)
        .field("DefaultAccount", &R::DefaultAccount)
        .field("CustomerAccount", &R::CustomerAccount)
        .field("WCompFile", &R::WCompFile)
        .field("WCompExpire", &R::WCompExpire)
        .field("WCompCarrier", &R::WCompCarrier)
        .field("WCompPolicy", &R::WCompPolicy)
        .field("WCompSurcharge", &R::WCompSurcharge)
        .field("WCompCoverage", &R::WCompCoverage)
        .field("LiabFile", &R::LiabFile)
        .field("LiabExpire", &R::LiabExpire)
        .field("LiabSurcharge", &R::LiabSurcharge)
        .field("LiabCarrier", &R::LiabCarrier)
        .field("LiabPolicy", &R::LiabPolicy)
        .field("LiabCoverage", &R::LiabCoverage)
        .field("ExLiabFile", &R::ExLiabFile)
        .field("ExLiabExpire", &R::ExLiabExpire)
        .field("ExLiabSurcharge", &R::ExLiabSurcharge)
        .field("ExLiabCarrier", &R::ExLiabCarrier)
        .field("ExLiabPolicy", &R::ExLiabPolicy)
        .field("ExLiabCoverage", &R::ExLiabCoverage)
        .field("AutoFile", &R::AutoFile)
        .field("AutoExpire", &R::AutoExpire)
        .field("AutoSurcharge", &R::AutoSurcharge)
        .field("AutoCarrier", &R::AutoCarrier)
        .field("AutoPolicy", &R::AutoPolicy)
        .field("AutoCoverage", &R::AutoCoverage)
        .field("WarnInvoice", &R::WarnInvoice)
        .field("WarnAdvance", &R::WarnAdvance)
        .field("PurchaseStatus", &R::PurchaseStatus)
        .field("CoPayeeRequired", &R::CoPayeeRequired)
        .field("CoPayeeVendorID", &R::CoPayeeVendorID)
        .field("PrintLienWaiver", &R::PrintLienWaiver)
        .field("HoldPayment", &R::HoldPayment)
        .field("DefaultTax", &R::DefaultTax)
        .field("SeparateChecks", &R::SeparateChecks)
        .field("Aging0", &R::Aging0)
        .field("Aging30", &R::Aging30)
        .field("Aging60", &R::Aging60)
        .field("Aging90", &R::Aging90)
        .field("Aging120", &R::Aging120)
        .skip(38)
        .field("UD1", &R::UD1)
        .field("UD2", &R::UD2)
        .field("UD3", &R::UD3)
        .field("UD4", &R::UD4)
        .field("UD5", &R::UD5)
        .field("UD6", &R::UD6)
        .field("UD7", &R::UD7)
        .field("UD8", &R::UD8)
        .field("UD9", &R::UD9)
        .field("UD10", &R::UD10)
        .field("UD11", &R::UD11)
        .field("UD12", &R::UD12)
        .field("UD13", &R::UD13)
        .field("UD14", &R::UD14)
        .field("UD15", &R::UD15)
        .field("MailingList", &R::MailingList)
        .field("EFTBankName", &R::EFTBankName)
        .field("EFTRouting", &R::EFTRouting)
        .field("EFTAccount", &R::EFTAccount)
        .field("EFTType", &R::EFTType)
        .field("CreditLimit", &R::CreditLimit)
        .field("DefaultInvoiceType", &R::DefaultInvoiceType)
        .field("DefaultCreditCard", &R::DefaultCreditCard)
        .field("LineItemCheckStub", &R::LineItemCheckStub)
        .field("ExemptFromWC", &R::ExemptFromWC)
        .skip(1)
        .field("AccountOnCheck", &R::AccountOnCheck)
        .field("DefaultPayType", &R::DefaultPayType)
        .field("APAccount", &R::APAccount)
        .field("SPAccount", &R::SPAccount)
        .skip(1)
        .key("KEYVENDORID", {rt::asc("VendorID")}, rt::Unique | rt::AutoInc)
        .key("KEYVENDORNAME", {rt::asc("VendorName")}, rt::NoCase)
        // The vendor lists' columns: the browse and the name list read them
        // from the index alone.
        .covering({"VendorID", "Type", "ExternalID", "Phone", "Contact", "Active", "Email"});
    return declaration;
}

const rt::Declaration& ARSHIPTODeclaration() {
    using R = ARSHIPTORecord;
    static const rt::Declaration declaration = rt::Declare<R>("ARSHIPTO", "ARS")
        .field("CustomerID", &R::CustomerID)
        .field("VendorID", &R::VendorID)
        .skip(14)
        .field("RecordID", &R::RecordID)
        .field("Name", &R::Name)
        .field("Address1", &R::Address1)
        .field("Address2", &R::Address2)
        .field("City", &R::City)
        .field("State", &R::State)
        .field("Zip", &R::Zip)
        .skip(30)
        .field("Country", &R::Country)
        .skip(30)
        .field("Phone", &R::Phone)
        .field("Extension", &R::Extension)
        .field("EFTBankName", &R::EFTBankName)
        .field("EFTRouting", &R::EFTRouting)
        .field("EFTAccount", &R::EFTAccount)
        .field("EFTType", &R::EFTType)
        .field("Type", &R::Type)
        .skip(20)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc)
        .key("KEYVENDORID", {rt::asc("VendorID")});
    return declaration;
}

const rt::Declaration& PRDDEPDeclaration() {
    using R = PRDDEPRecord;
    static const rt::Declaration declaration = rt::Declare<R>("PRDDEP", "PRDD")
        .field("EmployeeID", &R::EmployeeID)
        .field("RecordID", &R::RecordID)
        .field("BankName", &R::BankName)
        .field("Routing", &R::Routing)
        .field("Account", &R::Account)
        .field("Type", &R::Type)
        .skip(8)
        .field("PreNoteStatus", &R::PreNoteStatus)
        .field("VendorID", &R::VendorID)
        .key("KEYEMPLOYEEID", {rt::asc("EmployeeID")})
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc)
        .key("KEYVENDORID", {rt::asc("VendorID")});
    return declaration;
}

const rt::Declaration& CONTACTDeclaration() {
    using R = CONTACTRecord;
    static const rt::Declaration declaration = rt::Declare<R>("CONTACT", "CON")
        .field("VendorID", &R::VendorID)
        .skip(6)
        .field("ContactID", &R::ContactID)
        .field("FirstName", &R::FirstName)
        .field("MiddleInitial", &R::MiddleInitial)
        .field("LastName", &R::LastName)
        .field("Phone", &R::Phone)
        .field("Extension", &R::Extension)
        .field("EMail", &R::EMail)
        .field("Salutation", &R::Salutation)
        .field("Mobile", &R::Mobile)
        .field("Fax", &R::Fax)
        .key("KEYVENDORID", {rt::asc("VendorID")});
    return declaration;
}

const rt::Declaration& PHONEDeclaration() {
    using R = PHONERecord;
    static const rt::Declaration declaration = rt::Declare<R>("PHONE", "PHO")
        .field("RecordID", &R::RecordID)
        .skip(4)
        .field("VendorID", &R::VendorID)
        .skip(2)
        .field("Type", &R::Type)
        .field("Number", &R::Number)
        .field("Extension", &R::Extension)
        .key("KEYVENDORID", {rt::asc("VendorID")});
    return declaration;
}

const rt::Declaration& EXPIREDeclaration() {
    using R = EXPIRERecord;
    static const rt::Declaration declaration = rt::Declare<R>("EXPIRE", "EXP")
        .field("ExpireID", &R::ExpireID)
        .field("VendorID", &R::VendorID)
        .skip(6)
        .field("Document", &R::Document)
        .field("EffectiveDate", &R::EffectiveDate, rt::Kind::Date)
        .field("Carrier", &R::Carrier)
        .field("ExpireDate", &R::ExpireDate, rt::Kind::Date)
        .field("PolicyNumber", &R::PolicyNumber)
        .field("Certificate", &R::Certificate)
        .field("Surcharge", &R::Surcharge)
        .field("Coverage", &R::Coverage)
        .key("KEYVENDORID", {rt::asc("VendorID")});
    return declaration;
}

const rt::Declaration& NOTESDeclaration() {
    using R = NOTESRecord;
    static const rt::Declaration declaration = rt::Declare<R>("NOTES", "NOTE")
        .field("RecordID", &R::RecordID)
        .skip(4)
        .field("VendorID", &R::VendorID)
        .field("OwnerLink1", &R::OwnerLink1)
        .field("OwnerLink2", &R::OwnerLink2)
        .field("JobID", &R::JobID)
        .field("Date", &R::Date, rt::Kind::Date)
        .field("Heading", &R::Heading)
        .field("EquipmentID", &R::EquipmentID)
        .field("EntityID", &R::EntityID)
        .field("FileName", &R::FileName)
        .field("UserID", &R::UserID)
        .skip(40)
        .field("Note", &R::Note)
        .field("RemindType", &R::RemindType)
        .key("KEYVENDORID", {rt::asc("VendorID")})
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc)
        .key("KEYENTITYID", {rt::asc("FileName"), rt::asc("EntityID")});
    return declaration;
}

const rt::Declaration& IMAGESDeclaration() {
    using R = IMAGESRecord;
    static const rt::Declaration declaration = rt::Declare<R>("IMAGES", "IMG")
        .field("RecordID", &R::RecordID)
        .field("Type", &R::Type)
        .field("NumericID", &R::NumericID)
        .field("TextID", &R::TextID)
        .field("Caption", &R::Caption)
        .field("ImageType", &R::ImageType)
        .field("FileName", &R::FileName)
        .field("RangeText", &R::RangeText)
        .skip(30)
        .field("FileDate", &R::FileDate, rt::Kind::Date)
        .field("FileTime", &R::FileTime, rt::Kind::Time)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc)
        .key("KEYTYPENUMERICID", {rt::asc("Type"), rt::asc("NumericID")});
    return declaration;
}

const rt::Declaration& CMMASTERDeclaration() {
    using R = CMMASTERRecord;
    static const rt::Declaration declaration = rt::Declare<R>("CMMASTER", "CMM")
        .field("RecordID", &R::RecordID)
        .field("EntityType", &R::EntityType)
        .field("EntityID", &R::EntityID)
        .field("Name", &R::Name)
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
        .field("FirstName", &R::FirstName)
        .field("MiddleInitial", &R::MiddleInitial)
        .field("LastName", &R::LastName)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc)
        .key("KEYENTITY", {rt::asc("EntityType"), rt::asc("EntityID")});
    return declaration;
}

const rt::Declaration& APHISTDeclaration() {
    using R = APHISTRecord;
    static const rt::Declaration declaration = rt::Declare<R>("APHIST", "APH")
        .field("RecordID", &R::RecordID)
        .field("VendorID", &R::VendorID)
        .field("Year", &R::Year)
        .field("Amount", &R::Amount)
        .field("Box1", &R::Box1)
        .field("Box2", &R::Box2)
        .field("Box3", &R::Box3)
        .field("Box4", &R::Box4)
        .field("Box5", &R::Box5)
        .field("Box6", &R::Box6)
        .field("Box7", &R::Box7)
        .field("Box7String", &R::Box7String)
        .field("Box8", &R::Box8)
        .field("Box9", &R::Box9)
        .field("Box9Check", &R::Box9Check)
        .field("Box10", &R::Box10)
        .skip(40)
        .field("Box11", &R::Box11)
        .field("Box12", &R::Box12)
        .field("Box13", &R::Box13)
        .field("Box14", &R::Box14)
        .field("Box15a", &R::Box15a)
        .field("Box15b", &R::Box15b)
        .field("Box16a", &R::Box16a)
        .field("Box16b", &R::Box16b)
        .field("Box17a", &R::Box17a)
        .field("Box17b", &R::Box17b)
        .field("Box18a", &R::Box18a)
        .field("Box18b", &R::Box18b)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc)
        .key("KEYVENDORID", {rt::asc("VendorID")})
        .key("KEYVENDORYEAR", {rt::asc("VendorID"), rt::asc("Year")});
    return declaration;
}

thread_local rt::File<APVENDORRecord> APV(APVENDORDeclaration());
thread_local rt::File<APVENDORRecord> APVA(APVENDORDeclaration(), "APVENDORALIAS", "APVA");
thread_local rt::File<ARSHIPTORecord> ARS(ARSHIPTODeclaration());
thread_local rt::File<PRDDEPRecord> PRDD(PRDDEPDeclaration());
thread_local rt::File<CONTACTRecord> CON(CONTACTDeclaration());
thread_local rt::File<PHONERecord> PHO(PHONEDeclaration());
thread_local rt::File<EXPIRERecord> EXP(EXPIREDeclaration());
thread_local rt::File<NOTESRecord> NOTE(NOTESDeclaration());
thread_local rt::File<IMAGESRecord> IMG(IMAGESDeclaration());
thread_local rt::File<CMMASTERRecord> CMM(CMMASTERDeclaration());
thread_local rt::File<APHISTRecord> APH(APHISTDeclaration());
