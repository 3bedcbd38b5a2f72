#include "suite/data/report_files.h"

const rt::Declaration& APLIMITSDeclaration() {
    using R = APLIMITSRecord;
    static const rt::Declaration declaration = rt::Declare<R>("APLIMITS", "APL")
        .field("LimitID", &R::LimitID)
        .field("UserID", &R::UserID)
        .field("Report", &R::Report)
        .field("ReportTitle", &R::ReportTitle)
        .field("ModifyDate", &R::ModifyDate, rt::Kind::Date)
        .field("SelectedVendors", &R::SelectedVendors)
        .field("VendorFrom", &R::VendorFrom)
        .field("VendorTo", &R::VendorTo)
        .field("InvoiceType", &R::InvoiceType)
        .field("SelectedJobs", &R::SelectedJobs)
        .field("JobFrom", &R::JobFrom)
        .field("JobTo", &R::JobTo)
        .field("NonJob", &R::NonJob)
        .field("SelectedCostCodes", &R::SelectedCostCodes)
        .field("CostCodeFrom", &R::CostCodeFrom)
        .field("CostCodeTo", &R::CostCodeTo)
        .field("PayStatusOpen", &R::PayStatusOpen)
        .field("PayStatusReady", &R::PayStatusReady)
        .field("PayStatusPaid", &R::PayStatusPaid)
        .field("PayStatusAsOf", &R::PayStatusAsOf)
        .field("DateLimitType", &R::DateLimitType)
        .field("SelectedDates", &R::SelectedDates)
        .field("DateFrom", &R::DateFrom, rt::Kind::Date)
        .field("DateTo", &R::DateTo, rt::Kind::Date)
        .field("SelectedFP", &R::SelectedFP)
        .field("FPFrom", &R::FPFrom)
        .field("FPTo", &R::FPTo)
        .field("ReportFormat", &R::ReportFormat)
        .field("SeparateByJob", &R::SeparateByJob)
        .field("VendorsWithNoInvoices", &R::VendorsWithNoInvoices)
        .field("RetentionInAging", &R::RetentionInAging)
        .skip(1)
        .field("InvoicePrintOrder", &R::InvoicePrintOrder)
        .field("DueDate", &R::DueDate, rt::Kind::Date)
        .field("DiscountDate", &R::DiscountDate, rt::Kind::Date)
        .field("SelectedInvoices", &R::SelectedInvoices)
        .field("JobNonJob", &R::JobNonJob)
        .field("SelectedRef", &R::SelectedRef)
        .field("RefFrom", &R::RefFrom)
        .field("RefTo", &R::RefTo)
        .field("Overpayments", &R::Overpayments)
        .field("DuplicateNumber", &R::DuplicateNumber)
        .field("DuplicateAmount", &R::DuplicateAmount)
        .field("PrintOrder", &R::PrintOrder)
        .field("PayStatusUnposted", &R::PayStatusUnposted)
        .field("LabelFormat", &R::LabelFormat)
        .field("NameFrom", &R::NameFrom)
        .field("NameTo", &R::NameTo)
        .field("LienCPFilename", &R::LienCPFilename)
        .field("LienUPFilename", &R::LienUPFilename)
        .field("LienCFFilename", &R::LienCFFilename)
        .field("LienUFFilename", &R::LienUFFilename)
        .field("Locked", &R::Locked)
        .field("ColorBars", &R::ColorBars)
        .field("BarColor", &R::BarColor)
        .field("Orientation", &R::Orientation)
        .skip(1)
        .key("KEYLIMITID", {rt::asc("LimitID")}, rt::Unique | rt::AutoInc)
        .key("KEYREPORT", {rt::asc("Report")});
    return declaration;
}

const rt::Declaration& LIMLISTDeclaration() {
    using R = LIMLISTRecord;
    static const rt::Declaration declaration = rt::Declare<R>("LIMLIST", "LL")
        .field("RecordID", &R::RecordID)
        .field("LimitFile", &R::LimitFile)
        .field("LimitID", &R::LimitID)
        .field("LimitType", &R::LimitType)
        .field("StringValue", &R::StringValue)
        .field("NumericValue", &R::NumericValue)
        .key("KEYLIMIT", {rt::asc("LimitFile"), rt::asc("LimitID"), rt::asc("LimitType")})
        .key("KEYNUMERIC", {rt::asc("LimitFile"), rt::asc("LimitID"), rt::asc("LimitType"), rt::asc("NumericValue")})
        .key("KEYSTRING", {rt::asc("LimitFile"), rt::asc("LimitID"), rt::asc("LimitType"), rt::asc("StringValue")})
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc);
    return declaration;
}

const rt::Declaration& MEMLIMITDeclaration() {
    using R = MEMLIMITRecord;
    static const rt::Declaration declaration = rt::Declare<R>("MEMLIMIT", "ML")
        .field("RecordID", &R::RecordID)
        .field("LimitID", &R::LimitID)
        .field("UserID", &R::UserID)
        .field("LimitFile", &R::LimitFile)
        .field("ReportName", &R::ReportName)
        .field("ReportTitle", &R::ReportTitle)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc);
    return declaration;
}

const rt::Declaration& GLLIMITSDeclaration() {
    using R = GLLIMITSRecord;
    static const rt::Declaration declaration = rt::Declare<R>("GLLIMITS", "GLL")
        .field("LimitID", &R::LimitID)
        .field("UserID", &R::UserID)
        .field("Report", &R::Report)
        .field("ReportTitle", &R::ReportTitle)
        .field("ModifyDate", &R::ModifyDate, rt::Kind::Date)
        .field("SelectedFP", &R::SelectedFP)
        .field("FPFrom", &R::FPFrom)
        .field("FPTo", &R::FPTo)
        .skip(24)
        .field("SelectedDates", &R::SelectedDates)
        .field("DateFrom", &R::DateFrom, rt::Kind::Date)
        .field("DateTo", &R::DateTo, rt::Kind::Date)
        .skip(17)
        .field("SelectedChecks", &R::SelectedChecks)
        .field("CheckFrom", &R::CheckFrom)
        .field("CheckTo", &R::CheckTo)
        .skip(6)
        .field("SelectedRef", &R::SelectedRef)
        .field("RefFrom", &R::RefFrom)
        .field("RefTo", &R::RefTo)
        .skip(92)
        .field("AccountFrom", &R::AccountFrom)
        .skip(275)
        .field("Locked", &R::Locked)
        .field("ColorBars", &R::ColorBars)
        .field("BarColor", &R::BarColor)
        .field("Orientation", &R::Orientation)
        .skip(3)
        .key("KEYLIMITID", {rt::asc("LimitID")}, rt::Unique | rt::AutoInc)
        .key("KEYREPORT", {rt::asc("Report")});
    return declaration;
}

const rt::Declaration& JCLIMITSDeclaration() {
    using R = JCLIMITSRecord;
    static const rt::Declaration declaration = rt::Declare<R>("JCLIMITS", "JCL")
        .field("LimitID", &R::LimitID)
        .field("Report", &R::Report)
        .field("ReportTitle", &R::ReportTitle)
        .field("PrintOrder", &R::PrintOrder)
        .field("Skip", &R::Skip)
        .field("JobTo", &R::JobTo)
        .field("NameFrom", &R::NameFrom)
        .field("TypeB", &R::TypeB)
        .field("NameTo", &R::NameTo)
        .field("TypeL", &R::TypeL)
        .field("Layout", &R::Layout)
        .field("SelectedJobs", &R::SelectedJobs)
        .field("JobFrom", &R::JobFrom)
        .field("ReportFormat", &R::ReportFormat)
        .field("FieldReports", &R::FieldReports)
        .key("KEYLIMITID", {rt::asc("LimitID")}, rt::Unique | rt::AutoInc)
        .key("KEYREPORT", {rt::asc("Report")});
    return declaration;
}

const rt::Declaration& APTEMPDeclaration() {
    using R = APTEMPRecord;
    static const rt::Declaration declaration = rt::Declare<R>("APTEMP", "APT")
        .field("RecordID", &R::RecordID);
    return declaration;
}

thread_local rt::File<APLIMITSRecord> APL(APLIMITSDeclaration());
thread_local rt::File<LIMLISTRecord> LL(LIMLISTDeclaration());
thread_local rt::File<MEMLIMITRecord> ML(MEMLIMITDeclaration());
thread_local rt::File<GLLIMITSRecord> GLL(GLLIMITSDeclaration());
thread_local rt::File<JCLIMITSRecord> JCL(JCLIMITSDeclaration());
thread_local rt::File<APTEMPRecord> APT(APTEMPDeclaration());
