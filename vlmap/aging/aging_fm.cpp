// PrintAPAgingFM: a layout the user designed over the vendors, their posted
// invoices, the invoices' lines and their cost records, run or opened in the
// designer (the form-maker pattern, vlmap/formmaker/form_maker_report.h).
// The view is APVENDOR with its invoices (API:KEYVENDORID), each invoice's
// lines (APD:KEYINVOICEID) and the invoice's own cost record: JCCOST by the
// invoice's job and cost code (JCC:KEYJOBCODETYPE), so a line comes once
// however many jobs share the cost code. Every join is outer: a vendor
// without invoices, or an invoice without lines or cost record, still comes,
// with those fields blank. The run previews.

#include <map>
#include <string>

#include "runtime/store/view.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"
#include "vlmap/aging/aging_fm.h"
#include "vlmap/formmaker/services.h"

namespace vlmap {

namespace {

using formmaker::DictionaryField;
using formmaker::DictionaryFile;
using formmaker::FieldDictionary;

// The fields a layout may use, with the pictures the designer shows them in.
struct Field {
    // The part after the colon. file() puts the prefix in front, so JobID can stand in three of
    // the tables and still give API:JobID, APD:JobID and JCC:JobID.
    const char* name;
    // A Clarion picture: @s50 is text of 50 characters, @n-21.2 a signed number with two decimals,
    // @d17 a date.
    const char* picture;
};
// file() copies each table from front to back, so the order here is the order in the dictionary.
// It takes the length from the array type, so an added entry needs no count to be kept in step.
const Field kVendorFields[] = {
    {"VendorID", "@n6_"}, {"VendorName", "@s50"}, {"Address", "@s50"}, {"Address2", "@s50"}, {"City", "@s30"},
    {"State", "@s2"}, {"Zip", "@s10"}, {"Phone", "@s20"}, {"Fax", "@s20"}, {"Email", "@s60"}, {"WebSite", "@s40"},
    {"Contact", "@s40"}, {"FloatDays", "@n3"}, {"DBA", "@n3"}, {"DBAName", "@s30"}, {"Type", "@s1"},
    {"Active", "@n3"}, {"Print1099", "@s1"}, {"PaidLastYear", "@n14.2"}, {"PaidThisYear", "@n14.2"},
    {"FederalID", "@s15"}, {"RetentionRate", "@n6.2"}, {"DueTerms", "@s15"}, {"DueType", "@s1"}, {"DueDays", "@n2"},
    {"DiscountTerms", "@s15"}, {"DiscountType", "@s1"}, {"DiscountDays", "@n2"}, {"DiscountRate", "@n5.2"},
    {"DefaultAccount", "@s12"}, {"CustomerAccount", "@s30"}, {"WCompFile", "@n3"}, {"WCompExpire", "@d1"},
    {"WCompCarrier", "@s30"}, {"WCompPolicy", "@s20"}, {"WCompSurcharge", "@n5.2"}, {"LiabFile", "@n3"},
    {"LiabExpire", "@d1"}, {"LiabSurcharge", "@n5.2"}, {"LiabCarrier", "@s30"}, {"LiabPolicy", "@s20"},
    {"WarnInvoice", "@n3"}, {"WarnAdvance", "@n3"}, {"PurchaseStatus", "@s1"}, {"CoPayeeRequired", "@n3"},
    {"CoPayeeVendorID", "@n13"}, {"PrintLienWaiver", "@n3"}, {"HoldPayment", "@n3"}, {"DefaultTax", "@n10.3"},
    {"Aging0", "@n3"}, {"Aging30", "@n3"}, {"Aging60", "@n3"}, {"Aging90", "@n3"}, {"Aging120", "@n3"},
    {"UD1", "@s40"}, {"UD2", "@s40"}, {"UD3", "@s40"}, {"UD4", "@s40"}, {"UD5", "@s40"}, {"UD6", "@s40"},
    {"UD7", "@s40"}, {"UD8", "@s40"}, {"UD9", "@s40"}, {"UD10", "@s40"},
};
// These values repeat on each line of the invoice: one with three lines gives three rows, and an
// amount added up over plain rows would count three times.
const Field kInvoiceFields[] = {
    {"InvoiceID", "@n_6"}, {"BatchNo", "@s10"}, {"Posted", "@n3"}, {"FPPosted", "@n6"}, {"FPPostedLabel", "@s5"},
    {"PostedJournalNo", "@n-14"}, {"VendorID", "@n_5"}, {"EnterDate", "@d17"}, {"Type", "@s1"},
    {"InvoiceNo", "@s30"}, {"InvoiceDate", "@d17"}, {"PayStatusFlag", "@s1"}, {"PrePaid", "@n3"},
    {"PaidDate", "@d17"}, {"CheckNo", "@s15"}, {"CheckingAccount", "@s12"}, {"DiscountTaken", "@n-21.2"},
    {"PartialPayment", "@n3"}, {"DueDate", "@d17"}, {"JobID", "@s10"}, {"CostCode", "@s14"},
    {"NonDiscountable", "@n14.2"}, {"NotApproved", "@n14.2"}, {"BackChargeAccountType", "@s11"},
    {"BackChargeAccount", "@s24"}, {"BackCharged", "@n14.2"}, {"WCSurchargeAccount", "@s12"},
    {"WCSurchargeAmount", "@n-21.2"}, {"Quantity", "@n10.2"}, {"Tax", "@n14.2"}, {"Discount", "@n-21.2"},
    {"Retention", "@n-21.2"}, {"DiscountExpires", "@d17"}, {"Description", "@s50"}, {"PurchaseOrderID", "@s15"},
    {"POID", "@n13"}, {"ApprovedAmount", "@n-21.2"}, {"RetentionBillingsApplied", "@n14.2"},
    {"RetentionToBePosted", "@n14.2"}, {"DiscountToBePosted", "@n-21.2"}, {"PreTaxAmount", "@n-21.2"},
    {"Payments", "@n-21.2"}, {"PendingPayments", "@n-21.2"}, {"PendingCoPayee", "@n_6"},
    {"PendingHandCheck", "@s12"}, {"PendingHandCheckDate", "@d17"}, {"PendingCheckingAccount", "@s12"},
    {"HoldPayment", "@n3"}, {"OneCheck", "@n3"}, {"ApprovalUserID1", "@s3"}, {"ApprovalUserID2", "@s3"},
    {"UPBInvoiceID", "@n13"}, {"HoldReason", "@s30"}, {"Terms", "@s15"},
};
// JobID and CostCode here are the line's own. The cost record is joined by the invoice's fields of
// the same names.
const Field kLineFields[] = {
    {"DetailID", "@n13"}, {"InvoiceID", "@n10"}, {"ControlAccount", "@s12"}, {"DetailType", "@s11"},
    {"JobID", "@s10"}, {"CostCode", "@s14"}, {"EquipmentID", "@s10"}, {"CostCategory", "@s10"},
    {"AccountDisplay", "@s26"}, {"Amount", "@n-21.2"}, {"UnitCost", "@n10.3"}, {"Taxable", "@n3"},
    {"TaxAmount", "@n14.2"}, {"TotalAmount", "@n-21.2"}, {"Quantity", "@n-20.4"}, {"RecInvID", "@n10"},
    {"AmtRec", "@n-21.2"}, {"PayAmount", "@n-21.2"}, {"CoPayee", "@n6"}, {"Payments", "@n-21.2"},
    {"PendingPayments", "@n-21.2"}, {"LocationID", "@s10"}, {"BinID", "@s10"}, {"SerialID", "@n13"},
    {"ItemID", "@s15"}, {"GLTID", "@n13"}, {"Description", "@s100"}, {"ConversionID", "@n13"},
    {"INVQuantity", "@n-21.2"}, {"UnitName", "@s8"},
};
// These describe the job and cost code on the invoice, so all lines of an invoice show the same
// cost values.
const Field kCostFields[] = {
    {"EntryMask", "@s14"}, {"JobID", "@s10"}, {"CostCode", "@s10"}, {"CostType", "@s1"},
    {"OriginalBudget", "@n14.2"}, {"ChangeOrders", "@n-21.2"}, {"CurrentBudget", "@n14.2"},
    {"CostToDate", "@n-14.2"}, {"UnitName", "@s8"}, {"OriginalUnitBudget", "@n14.2"},
    {"ChangeOrderUnits", "@n-21.2"}, {"CurrentUnitBudget", "@n14.2"}, {"UnitsToDate", "@n14.2"},
    {"Description", "@s100"},
};

// The captions that do not follow the word rule.
const std::map<std::string, std::string> kCaptions{
    {"APV:DBA", "Vendor is an individual Doing Business As a company name"},
    {"APV:WarnInvoice", "Warn when Invoice Date exceeds Expiration Date"},
    {"APV:WarnAdvance", "Warn 30 Days in Advance of Expiration"},
    {"API:PrePaid", "Type"},
    {"API:CheckingAccount", "Checking Account number for Paid Invoices"},
    {"APD:ItemID", "Item ID Number"},
    {"JCC:ChangeOrders", "Change Order Total"},
};

// Turns one field table into a dictionary file, giving each field its prefixed name, a caption and
// its picture.
template <std::size_t N>
DictionaryFile file(const char* shown, int depth, int kind, const char* prefix, const Field (&fields)[N]) {
    DictionaryFile f{shown, depth, {}, kind};
    for (const Field& field : fields) {
        const std::string name = std::string(prefix) + ":" + field.name;
        // kCaptions is searched by the full prefixed name, such as "APV:DBA". A key spelled
        // differently is never found, and the field then gets its word caption without any error.
        const auto caption = kCaptions.find(name);
        f.fields.push_back(
            {name, caption != kCaptions.end() ? caption->second : formmaker::wordCaptionOf(name), field.picture});
    }
    return f;
}

// Puts together the four files and the one value that belongs to no file. The prefixes have to
// agree with those used in the joins, since a layout refers to fields by these names.
FieldDictionary buildAgingDictionary() {
    FieldDictionary d{"PrintAPAgingFM", {}, {}};
    d.files.push_back(file("APVendor", 1, 2, "APV", kVendorFields));
    d.files.push_back(file("APInv", 2, 4, "API", kInvoiceFields));
    d.files.push_back(file("APDetail", 3, 4, "APD", kLineFields));
    // Has the same depth as APDetail because both hang from the invoice; the cost record is not a
    // level below the line.
    d.files.push_back(file("JCCost", 3, 3, "JCC", kCostFields));
    d.values.push_back({"CompanyName", formmaker::wordCaptionOf("CompanyName"), "@s50"});
    return d;
}

// Supplies the files, joins and bound value that are particular to this report; the run itself is
// left to FormMakerReport.
class AgingFormMaker : public formmaker::FormMakerReport {
public:
    // The company's name as the call found it, bound for the layout.
    AgingFormMaker() : FormMakerReport("PrintAPAgingFM", AgingDictionary()), companyName_(COMPANYNAME()) {
        // The name is the same as that of the value in buildAgingDictionary, which is how a
        // layout's CompanyName finds its content. Change both together.
        boundValue("CompanyName", companyName_);
    }

protected:
    std::vector<cl::RelationManager*> relations() override {
        return {&Relate.APDETAIL, &Relate.APINV, &Relate.APVENDOR, &Relate.JCCOST};
    }
    // The vendor file stands first because it is the root to which joinView attaches the others.
    std::vector<rt::FileBase*> viewFiles() override { return {&APV, &API, &APD, &JCC}; }
    void joinView(rt::View& view) override {
        // Each list gives the parent fields that fill the leading parts of the joined file's key,
        // in the key's order. The cost join supplies job and cost code only, and takes both from
        // the invoice.
        view.join(API, API.key("KEYVENDORID"), {"APV:VendorID"})
            .join(APD, APD.key("KEYINVOICEID"), {"API:InvoiceID"})
            .join(JCC, JCC.key("KEYJOBCODETYPE"), {"API:JobID", "API:CostCode"});
    }
    // Invoice lines are counted, although the view starts from the vendors.
    rt::FileBase& countedFile() override { return APD; }
    long previewFlag() override { return 1; }

private:
    // Members are initialised before the constructor body runs, so the name is already filled in
    // when boundValue is called, and it lasts as long as the report object.
    rt::Text<40> companyName_;
};

}  // namespace

const formmaker::FieldDictionary& AgingDictionary() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // C++ runs this initialisation once even if several threads arrive together. The build reads
    // kCaptions, so the first call has to come after this file's globals are set up.
    static const FieldDictionary dictionary = buildAgingDictionary();
    return dictionary;
}

}  // namespace vlmap

void PrintAPAgingFM() {
    // A new report object for each call, so the company name is read again every time.
    vlmap::AgingFormMaker report;
    report.Main();
}
