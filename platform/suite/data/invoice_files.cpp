#include "suite/data/invoice_files.h"

namespace {

// An invoice's fields before DiscountExpires, which the batch file declares a
// LONG and the posted file a DATE, and after it.
template <class R>
void firstInvoiceFields(DeclareShared<R>& d) {
    d.field("InvoiceID", &R::InvoiceID)
        .field("BatchNo", &R::BatchNo)
        .field("Posted", &R::Posted)
        .field("FPPosted", &R::FPPosted)
        .field("FPPostedLabel", &R::FPPostedLabel)
        .field("PostedJournalNo", &R::PostedJournalNo)
        .field("VendorID", &R::VendorID)
        .field("EnterDate", &R::EnterDate, rt::Kind::Date)
        .field("Type", &R::Type)
        .field("InvoiceNo", &R::InvoiceNo)
        .field("InvoiceDate", &R::InvoiceDate, rt::Kind::Date)
        .field("PayStatusFlag", &R::PayStatusFlag)
        .field("PrePaid", &R::PrePaid)
        .field("PaidDate", &R::PaidDate, rt::Kind::Date)
        .field("CheckNo", &R::CheckNo)
        .field("CheckingAccount", &R::CheckingAccount)
        .field("DiscountTaken", &R::DiscountTaken)
        .field("PartialPayment", &R::PartialPayment)
        .field("DueDate", &R::DueDate, rt::Kind::Date)
        .field("JobID", &R::JobID)
        .field("CostCode", &R::CostCode)
        .field("NonDiscountable", &R::NonDiscountable)
        .field("NotApproved", &R::NotApproved)
        .field("BackChargeAccountType", &R::BackChargeAccountType)
        .field("BackChargeAccount", &R::BackChargeAccount)
        .field("BackCharged", &R::BackCharged)
        .field("WCSurchargeAccount", &R::WCSurchargeAccount)
        .field("WCSurchargeAmount", &R::WCSurchargeAmount)
        .field("Quantity", &R::Quantity)
        .field("Tax", &R::Tax)
        .field("VATaxPercent", &R::VATaxPercent)
        .field("VATaxAmount", &R::VATaxAmount)
        .field("PSTAmount", &R::PSTAmount)
        .field("PSTProvince", &R::PSTProvince)
        .field("Discount", &R::Discount)
        .field("Retention", &R::Retention);
}

template <class R>
void laterInvoiceFields(DeclareShared<R>& d) {
    d.field("Description", &R::Description)
        .field("PurchaseOrderID", &R::PurchaseOrderID)
        .field("POID", &R::POID)
        .field("ApprovedAmount", &R::ApprovedAmount)
        .field("RetentionBillingsApplied", &R::RetentionBillingsApplied)
        .field("RetentionToBePosted", &R::RetentionToBePosted)
        .field("DiscountToBePosted", &R::DiscountToBePosted)
        .field("PreTaxAmount", &R::PreTaxAmount)
        .field("Payments", &R::Payments)
        .field("PendingPayments", &R::PendingPayments)
        .field("PendingCoPayee", &R::PendingCoPayee)
        .field("PendingHandCheck", &R::PendingHandCheck)
        .field("PendingHandCheckDate", &R::PendingHandCheckDate, rt::Kind::Date)
        .field("PendingCheckingAccount", &R::PendingCheckingAccount)
        .field("HoldPayment", &R::HoldPayment)
        .field("OneCheck", &R::OneCheck)
        .field("ApprovalUserID1", &R::ApprovalUserID1)
        .field("ApprovalUserID2", &R::ApprovalUserID2)
        .field("UPBInvoiceID", &R::UPBInvoiceID)
        .field("HoldReason", &R::HoldReason)
        .field("Terms", &R::Terms);
}

template <class R>
void invoiceLineFields(DeclareShared<R>& d) {
    d.field("DetailID", &R::DetailID)
        .field("InvoiceID", &R::InvoiceID)
        .field("ControlAccount", &R::ControlAccount)
        .field("DetailType", &R::DetailType)
        .field("JobID", &R::JobID)
        .field("CostCode", &R::CostCode)
        .field("EquipmentID", &R::EquipmentID)
        .field("CostCategory", &R::CostCategory)
        .field("AccountDisplay", &R::AccountDisplay)
        .field("Amount", &R::Amount)
        .field("UnitCost", &R::UnitCost)
        .field("Taxable", &R::Taxable)
        .field("TaxAmount", &R::TaxAmount)
        .field("TotalAmount", &R::TotalAmount)
        .field("Quantity", &R::Quantity)
        .field("RecInvID", &R::RecInvID)
        .field("AmtRec", &R::AmtRec)
        .field("PayAmount", &R::PayAmount)
        .field("CoPayee", &R::CoPayee)
        .field("Payments", &R::Payments)
        .field("PendingPayments", &R::PendingPayments)
        .field("LocationID", &R::LocationID)
        .field("BinID", &R::BinID)
        .field("SerialID", &R::SerialID)
        .field("ItemID", &R::ItemID)
        .field("GLTID", &R::GLTID)
        .field("Description", &R::Description)
        .field("ConversionID", &R::ConversionID)
        .field("INVQuantity", &R::INVQuantity)
        .field("UnitName", &R::UnitName);
}

}  // namespace

const rt::Declaration& APBATCHDeclaration() {
    using R = APBATCHRecord;
    static const rt::Declaration declaration = rt::Declare<R>("APBATCH", "APB")
        .field("BatchID", &R::BatchID)
        .skip(2)
        .field("UserID", &R::UserID)
        .field("Description", &R::Description)
        .field("Secure", &R::Secure)
        .field("InUseBy", &R::InUseBy)
        .field("Proofed", &R::Proofed)
        .field("Repeating", &R::Repeating)
        .field("Frequency", &R::Frequency)
        .field("DateLastPosting", &R::DateLastPosting, rt::Kind::Date)
        .field("DefaultDetailType", &R::DefaultDetailType)
        .field("DefaultInvoiceType", &R::DefaultInvoiceType)
        .field("FrequencyType", &R::FrequencyType)
        .field("Frequency2", &R::Frequency2)
        .field("DefaultPayType", &R::DefaultPayType)
        .skip(1)
        .field("WarnOverBudget", &R::WarnOverBudget)
        .field("WarnPrepaid", &R::WarnPrepaid)
        .field("SortID", &R::SortID)
        .skip(24)
        .field("RememberJobID", &R::RememberJobID)
        .field("CheckingAccount", &R::CheckingAccount)
        .field("Reinsert", &R::Reinsert)
        .field("CreditCardAccount", &R::CreditCardAccount)
        .key("KeyBatchID", {rt::asc("BatchID")}, rt::Unique)
        .key("KeySortID", {rt::asc("SortID")});
    return declaration;
}

const rt::Declaration& APINVBDeclaration() {
    using R = APINVBRecord;
    static const rt::Declaration declaration = DeclareShared<R>("APINVB", "APIB")
        .shared(firstInvoiceFields<R>)
        .field("DiscountExpires", &R::DiscountExpires)  // a LONG, not a DATE as in APINV
        .shared(laterInvoiceFields<R>)
        .field("CheckPrintCount", &R::CheckPrintCount)
        .field("RemitToID", &R::RemitToID)
        .skip(8)
        .field("LineItemCheckStub", &R::LineItemCheckStub)
        .skip(8)
        .field("DisuptedReason", &R::DisuptedReason)
        .field("APAccount", &R::APAccount)
        .field("SPAccount", &R::SPAccount)
        .skip(4)
        .key("KEYINVOICEID", {rt::asc("InvoiceID")}, rt::Unique | rt::AutoInc)
        .sharesNumbersWith({"APINV"})  // a posted invoice keeps its number
        .key("KEYBATCHNO", {rt::asc("BatchNo")})
        .key("KEYVENDORID", {rt::asc("VendorID")})
        .key("KEYJOBID", {rt::asc("JobID")});
    return declaration;
}

const rt::Declaration& APINVDeclaration() {
    using R = APINVRecord;
    static const rt::Declaration declaration = DeclareShared<R>("APINV", "API")
        .shared(firstInvoiceFields<R>)
        .field("DiscountExpires", &R::DiscountExpires, rt::Kind::Date)
        .shared(laterInvoiceFields<R>)
        .field("RemitToID", &R::RemitToID)
        .field("VoidInvoiceID", &R::VoidInvoiceID)
        .field("VoidReason", &R::VoidReason)
        .skip(9)
        .field("LineItemCheckStub", &R::LineItemCheckStub)
        .skip(8)
        .field("DisuptedReason", &R::DisuptedReason)
        .field("APAccount", &R::APAccount)
        .field("SPAccount", &R::SPAccount)
        .key("KEYINVOICEID", {rt::asc("InvoiceID")}, rt::Unique)
        .sharesNumbersWith({"APINVB"})
        .key("KEYVENDORID", {rt::asc("VendorID")})
        // The fields the aging reports' fill reads of each invoice: a group
        // of vendors' invoices is then one stretch of this index each.
        .covering({"InvoiceID", "PayStatusFlag", "PendingPayments", "RetentionToBePosted", "FPPosted", "JobID", "Type",
                   "HoldPayment", "CheckNo", "InvoiceDate", "DueDate", "APAccount", "BatchNo", "InvoiceNo",
                   "ApprovedAmount", "NotApproved", "DiscountToBePosted", "Payments", "Retention", "Discount",
                   "DiscountTaken", "RetentionBillingsApplied", "PaidDate", "HoldReason", "DiscountExpires",
                   "DisuptedReason", "PrePaid", "VoidInvoiceID", "VoidReason", "CostCode", "BackCharged",
                   "FPPostedLabel", "PurchaseOrderID", "BackChargeAccount"})
        .key("KEYVENDORINVOICENO", {rt::asc("VendorID"), rt::asc("InvoiceNo")})
        .key("KEYJOBID", {rt::asc("JobID")})
        .key("KEYJOBCOSTCODE", {rt::asc("JobID"), rt::asc("CostCode")})
        .key("KEYPAYSTATUSFLAG", {rt::asc("PayStatusFlag")})
        .key("KEYFPPOSTED", {rt::asc("FPPosted")});
    return declaration;
}

const rt::Declaration& APDETBDeclaration() {
    using R = APDETBRecord;
    static const rt::Declaration declaration = DeclareShared<R>("APDETB", "APDB")
        .shared(invoiceLineFields<R>)
        .field("Meter", &R::Meter)
        .key("KEYDETAILID", {rt::asc("DetailID")}, rt::Unique | rt::AutoInc)
        .sharesNumbersWith({"APDETAIL"})  // a posted line keeps its number
        .key("KEYINVOICEID", {rt::asc("InvoiceID")});
    return declaration;
}

const rt::Declaration& APDETAILDeclaration() {
    using R = APDETAILRecord;
    static const rt::Declaration declaration = DeclareShared<R>("APDETAIL", "APD")
        .shared(invoiceLineFields<R>)
        .key("KEYDETAILID", {rt::asc("DetailID")}, rt::Unique)
        .sharesNumbersWith({"APDETB"})
        .key("KEYINVOICEID", {rt::asc("InvoiceID")})
        .key("KEYJOBCODETYPE", {rt::asc("JobID"), rt::asc("CostCode"), rt::asc("CostCategory")});
    return declaration;
}

const rt::Declaration& APINVPMBDeclaration() {
    using R = APINVPMBRecord;
    static const rt::Declaration declaration = DeclareShared<R>("APINVPMB", "APIPB")
        .shared(invoicePaymentFields<R>)
        .skip(13)
        .field("APAccount", &R::APAccount)
        .field("SPAccount", &R::SPAccount)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique | rt::AutoInc)
        .sharesNumbersWith({"APINVPMT"})  // a posted payment keeps its number
        .key("KEYINVOICEID", {rt::asc("InvoiceID")})
        .key("KEYCHECKNUMBER", {rt::asc("CheckNumber")});
    return declaration;
}

const rt::Declaration& APDETPMBDeclaration() {
    using R = APDETPMBRecord;
    static const rt::Declaration declaration = rt::Declare<R>("APDETPMB", "APDPB")
        .skip(4)
        .field("DetailID", &R::DetailID)
        .field("APIPID", &R::APIPID)
        .field("CheckNumber", &R::CheckNumber)
        .field("Amount", &R::Amount)
        .field("Posted", &R::Posted)
        .key("KEYDETAILID", {rt::asc("DetailID")});
    return declaration;
}

thread_local rt::File<APBATCHRecord> APB(APBATCHDeclaration());
thread_local rt::File<APINVBRecord> APIB(APINVBDeclaration());
thread_local rt::File<APINVBRecord> APIB1(APINVBDeclaration(), "APIBALIAS", "APIB1");
thread_local rt::File<APINVRecord> API(APINVDeclaration());
thread_local rt::File<APINVRecord> API1(APINVDeclaration(), "APINVALIAS", "API1");
thread_local rt::File<APDETBRecord> APDB(APDETBDeclaration());
thread_local rt::File<APDETAILRecord> APD(APDETAILDeclaration());
thread_local rt::File<APINVPMBRecord> APIPB(APINVPMBDeclaration());
thread_local rt::File<APDETPMBRecord> APDPB(APDETPMBDeclaration());
