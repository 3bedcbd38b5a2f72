#include "suite/data/spellings.h"

#include <string>

#include "runtime/store/names.h"

namespace suite::data {

const std::vector<Spelling>& spellings() {
    static const std::vector<Spelling> list = {
        {"APB:KEYBATCHID", "APB:KeyBatchID", "spelled so by payment selection and voids and the proof and tax reports"},
        {"APB:ReInsert", "APB:Reinsert", "spelled so by invoice entry"},
        {"APDB:KeyInvoiceID", "APDB:KEYINVOICEID", "spelled so by the batch procedures"},
        {"API:KeyJobCostCode", "API:KEYJOBCOSTCODE", "spelled so by the batch procedures"},
        {"API:RemitTo", "API:RemitToID", "spelled so by the check run's grouping of payments"},
        {"APIB1:KeyInvoiceID", "APIB1:KEYINVOICEID", "spelled so by invoice entry"},
        {"APIB:ChecksPrinted", "APIB:CheckPrintCount", "spelled so by the subcontract invoice form"},
        {"APIB:KeyBatchNo", "APIB:KEYBATCHNO", "spelled so by the batch procedures"},
        {"APIB:KeyInvoiceID", "APIB:KEYINVOICEID", "spelled so by the batch procedures"},
        {"APIB:PSTAMOUNT", "APIB:PSTAmount", "spelled so by invoice entry"},
        {"APIB:PSTPROVINCE", "APIB:PSTProvince", "spelled so by invoice entry"},
        {"APIB:VATAXAMOUNT", "APIB:VATaxAmount", "spelled so by invoice entry"},
        {"APIP:AMOUNTPAID", "APIP:AmountPaid", "spelled so by the lien waivers and the aging reports"},
        {"APIP:KeyCheckNumber", "APIP:KEYCHECKNUMBER", "spelled so by the batch procedures"},
        {"APIP:PayType", "APIP:HandCheck", "spelled so by the check run"},
        {"APIP:RETENTIONPAID", "APIP:RetentionPaid", "spelled so by the lien waivers and the aging reports"},
        {"APIPB:KeyInvoiceID", "APIPB:KEYINVOICEID", "spelled so by the batch procedures"},
        {"APL:INVOICEPRINTORDER", "APL:InvoicePrintOrder", "spelled so by payment selection and voids"},
        {"APL:NONJOB", "APL:NonJob", "spelled so by payment selection and voids"},
        {"APL:OverPayments", "APL:Overpayments", "spelled so by payment selection and voids, the aging reports and the subcontract procedures"},
        {"APL:PAYSTATUSREADY", "APL:PayStatusReady", "spelled so by payment selection and voids"},
        {"APV:KeyVendorID", "APV:KEYVENDORID", "spelled so by the batch procedures and invoice entry"},
        {"APV:KeyVendorName", "APV:KEYVENDORNAME", "spelled so by the batch procedures"},
        {"ARS:RECORDID", "ARS:RecordID", "spelled so by invoice entry"},
        {"EQD:KeyCategoryID", "EQD:KEYCATEGORYID", "spelled so by invoice entry"},
        {"EQH:KeyEquipmentID", "EQH:KEYEQUIPMENTID", "spelled so by invoice entry"},
        {"GLM:KeyAccount", "GLM:KEYACCOUNT", "spelled so by the batch procedures and invoice entry"},
        {"GLM:NextCheckNo", "GLM:NextCheckNumber", "spelled so by the instant check of invoice entry"},
        {"GLT:AccountNumber", "GLT:Account", "spelled so by the check void form"},
        {"IMG:CAPTION", "IMG:Caption", "spelled so by the check run and forms"},
        {"IMG:FILENAME", "IMG:FileName", "spelled so by the check run and forms"},
        {"IMG:IMAGETYPE", "IMG:ImageType", "spelled so by the check run and forms"},
        {"IMG:KeyTypeNumericID", "IMG:KEYTYPENUMERICID", "spelled so by the batch procedures"},
        {"IMG:NUMERICID", "IMG:NumericID", "spelled so by the check run and forms"},
        {"IMG:RECORDID", "IMG:RecordID", "spelled so by the check run and forms"},
        {"IMG:TYPE", "IMG:Type", "spelled so by the check run and forms"},
        {"INBN:KeyBinID", "INBN:KEYBINID", "spelled so by invoice entry"},
        {"INBN:KeyLocBin", "INBN:KEYLOCBIN", "spelled so by invoice entry"},
        {"INC:KeyItemUnit", "INC:KEYITEMUNIT", "spelled so by invoice entry"},
        {"INC:UnitName", "INC:Unit", "spelled so by the purchase-order line reconciliation"},
        {"INL:KeyLocationID", "INL:KEYLOCATIONID", "spelled so by invoice entry"},
        {"INM:KeyItemID", "INM:KEYITEMID", "spelled so by invoice entry"},
        {"INM:UnitName", "INM:StockUnit", "spelled so by the purchase-order line reconciliation"},
        {"INS:KeySerialID", "INS:KEYSERIALID", "spelled so by invoice entry"},
        {"INS:KeySerialNo", "INS:KEYSERIALNO", "spelled so by invoice entry"},
        {"JCC:COSTCODE", "JCC:CostCode", "spelled so by the subcontract procedures"},
        {"JCC:PriorBillingOffset", "JCC:PriorBillingDeduction", "spelled so by the subcontract invoice form"},
        {"JCD:KeyCostCode", "JCD:KEYCOSTCODE", "spelled so by invoice entry"},
        {"JCH:KeyJobID", "JCH:KEYJOBID", "spelled so by invoice entry"},
        {"LL:TextValue", "LL:StringValue", "spelled so by the proof, tax and vendor-list reports"},
        {"NET:AlertFlag", "NET:PostingState", "spelled so by the check void posting"},
        {"NET:KeyUserCompany", "NET:KEYUSERCOMPANY", "spelled so by the batch procedures"},
        {"NET:Posting", "NET:PostingProcess", "spelled so by the posting launch and the check void posting"},
        {"NET:PostingStage", "NET:PostingState", "spelled so by the posting launch"},
        {"NOTE:KeyEntityID", "NOTE:KEYENTITYID", "spelled so by the batch procedures"},
        {"NOTE:REMINDTYPE", "NOTE:RemindType", "spelled so by the vendor procedures and payment selection and voids"},
        {"POD:KeyDetailID", "POD:KEYDETAILID", "spelled so by invoice entry"},
        {"POD:KeyPOID", "POD:KEYPOID", "spelled so by the batch procedures"},
        {"POD:SerialNo", "POD:SerialID", "spelled so by the purchase-order line reconciliation"},
        {"PODS:KeyDetailID", "PODS:KEYDETAILID", "spelled so by the batch procedures and invoice entry"},
        {"POR:KeyDetailID", "POR:KEYDETAILID", "spelled so by invoice entry"},
        {"POR:KeyInvoiceID", "POR:KEYINVOICEID", "spelled so by the batch procedures"},
        {"POR:Quantity", "POR:QtyInvoiced", "spelled so by the batch deletion and the subcontract form"},
        {"SYS:Address1", "SYS:ADDRESS1", "spelled so by the lien waivers and the 1099 procedures"},
        {"SYS:Address2", "SYS:ADDRESS2", "spelled so by the lien waivers and the 1099 procedures"},
        {"SYS:AttachmentFolder", "SYS:AttachmentPath", "spelled so by the vendor attachments"},
        {"SYS:CompanyName", "SYS:COMPANYNAME", "spelled so by the lien waivers and the 1099 procedures"},
        {"SYS:FedTaxID", "SYS:FEDTAXID", "spelled so by the 1099 procedures"},
        {"SYS:Phone", "SYS:PHONE", "spelled so by the 1099 procedures"},
        {"USR:KeyUserID", "USR:KEYUSERID", "spelled so by the batch procedures"},
        {"USR:UserID", "USR:USERID", "spelled so by the batch procedures, payment selection and voids, the aging reports, the proof and tax reports, the vendor lists and the 1099 procedures"},
    };
    return list;
}

namespace {

// The declared spelling of `name` when it is one of the other spellings.
std::string_view declaredSpelling(std::string_view name) {
    for (const Spelling& s : spellings())
        if (rt::sameName(s.used, name)) return s.declared;
    return name;
}

}  // namespace

NameRef resolve(std::string_view name) {
    NameRef ref;
    name = declaredSpelling(name);
    std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) return ref;
    std::string_view prefix = name.substr(0, colon), member = name.substr(colon + 1);
    for (const ModuleFile& file : moduleFiles())
        if (file.declaration && rt::sameName(file.prefix, prefix)) ref.file = &file;
    if (!ref.file) return ref;
    const rt::Declaration& declaration = *ref.file->declaration;
    for (std::size_t i = 0; i < declaration.fields().size(); ++i)
        if (rt::sameName(declaration.fields()[i].name, member)) {
            ref.field = int(i);
            ++ref.matches;
        }
    for (std::size_t i = 0; i < declaration.keys().size(); ++i)
        if (rt::sameName(declaration.keys()[i].name, member)) {
            ref.key = int(i);
            ++ref.matches;
        }
    return ref;
}

}  // namespace suite::data
